#include "common/pronosticobase.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/grid.h"
#include "platform/ui/uiservices.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

// 100,000 characters arriving by each road (a paste from the menu, the middle button's
// selection, a drop, an input method's commit) into a box of each kind and into a grid: the
// time until the window answers again, its own messages included, beside Qt's own insert of the
// same text into a box with no rule.

namespace {

constexpr int kCaracteres = 100000;

// Messages answered at once, as a player's OK would.
class Respuestas : public UiServices
{
public:
    Answer showMessage(QWidget *, const Message &) override { return Answer::Ok; }
    QString openFileName(QWidget *, const FileRequest &) override { return {}; }
    QString saveFileName(QWidget *, const FileRequest &) override { return {}; }
    QString folderName(QWidget *, const QString &) override { return {}; }
    QString inputText(QWidget *, const InputRequest &) override { return {}; }
    int runModal(QDialog &) override { return 0; }
    QAction *runPopupMenu(QMenu &, const QPoint &) override { return nullptr; }
    bool openUrl(const QUrl &) override { return false; }
};

enum Via
{
    Pegar,
    BotonCentral,
    Soltar,
    MetodoEntrada,
    InsertarDeQt
};

QString texto(BoxKind tipo)
{
    const char c = tipo == BoxKind::Sign ? 'X' : tipo == BoxKind::ShortName ? 'a' : '7';
    return QString(kCaracteres, QLatin1Char(c));
}

void enviar(QWidget &destino, QLineEdit *caja, const QString &t, Via via)
{
    switch (via) {
    case Pegar:
        QGuiApplication::clipboard()->setText(t);
        caja->paste();
        break;
    case BotonCentral: {
        QGuiApplication::clipboard()->setText(t, QClipboard::Selection);
        const QPointF en(caja->width() - 3, caja->height() / 2);
        QMouseEvent baja(QEvent::MouseButtonPress, en, caja->mapToGlobal(en), Qt::MiddleButton,
                         Qt::MiddleButton, Qt::NoModifier);
        QCoreApplication::sendEvent(caja, &baja);
        QMouseEvent sube(QEvent::MouseButtonRelease, en, caja->mapToGlobal(en), Qt::MiddleButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(caja, &sube);
        break;
    }
    case Soltar: {
        QMimeData datos;
        datos.setText(t);
        const QPoint en(caja->width() - 3, caja->height() / 2);
        QDragEnterEvent entra(en, Qt::CopyAction, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &entra);
        QDropEvent suelta(QPointF(en), Qt::CopyAction, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &suelta);
        break;
    }
    case MetodoEntrada: {
        QInputMethodEvent fin;
        fin.setCommitString(t);
        QCoreApplication::sendEvent(&destino, &fin);
        break;
    }
    case InsertarDeQt:
        caja->insert(t);
        break;
    }
    // The window answers once its queued work (a refusal's message) is done.
    QCoreApplication::processEvents();
}

void BM_Caja(benchmark::State &state)
{
    const auto tipo = BoxKind(state.range(0));
    const auto via = Via(state.range(1));
    Respuestas respuestas;
    UiServices *antes = installUiServices(&respuestas);
    QLineEdit caja;
    if (via != InsertarDeQt)
        setBoxRule(caja, tipo);
    caja.show();
    const QString t = texto(tipo);
    for (auto _ : state) {
        state.PauseTiming();
        caja.clear();
        caja.setFocus();
        state.ResumeTiming();
        enviar(caja, &caja, t, via);
    }
    state.counters["caracteres"] = double(caja.text().size());
    installUiServices(antes);
}

// A grid the window types into: the commit's characters are its keys.
void BM_Rejilla(benchmark::State &state)
{
    Respuestas respuestas;
    UiServices *antes = installUiServices(&respuestas);
    Grid rejilla;
    rejilla.setRows(15);
    rejilla.setCols(3);
    QObject::connect(&rejilla, &Grid::keyTyped, &rejilla, [&rejilla](const QString &c) {
        rejilla.setText(rejilla.currentRow(), rejilla.currentColumn(), c);
        rejilla.setCurrentCell((rejilla.currentRow() + 1) % 15, rejilla.currentColumn());
    });
    rejilla.show();
    rejilla.setCurrentCell(0, 1);
    const QString t(kCaracteres, QLatin1Char('1'));
    for (auto _ : state)
        enviar(rejilla, nullptr, t, MetodoEntrada);
    installUiServices(antes);
}

// The base's grid, whose keys go on to the main window: in the Pleno al 15 row each one sets the
// goal of the side, as the main window does, and the grid shows it.
void BM_RejillaBase(benchmark::State &state)
{
    Respuestas respuestas;
    UiServices *antes = installUiServices(&respuestas);
    PronosticoBase base;
    CuadroBase cuadro(base);
    QObject::connect(&cuadro, &CuadroBase::tecla, &cuadro, [&base](const QString &tecla) {
        base.setGol(0, PronosticoBase::golDeTecla(tecla));
    });
    cuadro.show();
    cuadro.disponer();
    Grid &rejilla = *cuadro.rejillaBase;
    rejilla.setCurrentCell(PronosticoBase::FilaPleno, CuadroBase::ColPrimerSigno);
    rejilla.setFocus();
    const QString t(kCaracteres, QLatin1Char('2'));
    for (auto _ : state)
        enviar(rejilla, nullptr, t, MetodoEntrada);
    state.counters["gol"] = base.goles().isEmpty() ? 0 : double(base.goles().at(0).unicode());
    installUiServices(antes);
}

// The middle button pastes the selection only where the display has one (X11, not off-screen).
void Tipos(benchmark::internal::Benchmark *b)
{
    const bool seleccion = QGuiApplication::clipboard()->supportsSelection();
    for (const BoxKind tipo : {BoxKind::Digits, BoxKind::Telephone, BoxKind::Amount, BoxKind::Sign,
                               BoxKind::Date, BoxKind::Name, BoxKind::ShortName, BoxKind::Document,
                               BoxKind::Jornada, BoxKind::Division}) {
        for (int via = Pegar; via <= InsertarDeQt; ++via) {
            if (via != BotonCentral || seleccion)
                b->Args({int(tipo), via});
        }
    }
    b->ArgNames({"tipo", "via"})->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_Caja", BM_Caja)->Apply(Tipos);
    benchmark::RegisterBenchmark("BM_Rejilla", BM_Rejilla)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RejillaBase", BM_RejillaBase)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
