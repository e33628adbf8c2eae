#include "season/ui/ventanaresultadosquiniela.h"

#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "season/registros.h"
#include "season/resultadosquiniela.h"
#include "season/ui/controlescomunes.h"
#include "season/ui/resultadoscontroles.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace resultadosquiniela;
using namespace resultadoscontroles;

namespace {

constexpr int ColumnaResultado = 3;
constexpr int FilaPleno = Partidos - 1;

QColor fondoNumero(int fila)
{
    if (fila == FilaPleno)
        return QColor(255, 192, 192);
    const bool primerGrupo = fila <= 3 || (fila >= 8 && fila <= 10);
    return primerGrupo ? QColor(255, 128, 0) : QColor(255, 192, 128);
}

QColor fondoPartido(int fila)
{
    if (fila == FilaPleno)
        return QColor(255, 192, 192);
    const bool primerGrupo = fila <= 3 || (fila >= 8 && fila <= 10);
    return primerGrupo ? QColor(255, 255, 128) : QColor(255, 255, 192);
}

} // namespace

VentanaResultadosQuiniela::VentanaResultadosQuiniela(const QString &rutaTemporada,
                                                     const QString &temporada,
                                                     const QString &jornadaPrincipal,
                                                     QWidget *parent)
    : PanelResultados(12, parent), m_rutaTemporada(rutaTemporada), m_temporada(temporada),
      m_jornadaPrincipal(jornadaPrincipal)
{
    prepararPanel(this, "Form7", 6510, 7215);
    const QColor morado = colorFromBgr(0x800080);
    titulos(this, QStringLiteral("Jornadas de Quinielas "), twips(1080, 120, 4335, 375));
    Label4 = casillaFecha(this, twips(1080, 1155, 1095, 285));
    etiqueta(this, "Label1", QStringLiteral("Jornada: "), twips(3480, 1155, 1215, 255),
             letra(QStringLiteral("Arial"), 11.25, true), morado, Qt::AlignRight | Qt::AlignTop);

    Combo2 = comboJornada(this, twips(4680, 1080, 852, 444));
    connect(Combo2, &QComboBox::activated, this, &VentanaResultadosQuiniela::Combo2_Click);

    MSFlexGrid2 = cuadriculaResultados(this);
    MSFlexGrid2->setRows(Partidos);
    MSFlexGrid2->setFixedCols(1);
    const int anchoGrid = 5415;
    const int anchoEquipo = (anchoGrid - 900) / 2 - 12;
    MSFlexGrid2->setColWidth(0, 400);
    MSFlexGrid2->setColWidth(1, anchoEquipo);
    MSFlexGrid2->setColWidth(2, anchoEquipo);
    MSFlexGrid2->setColWidth(3, 500);
    MSFlexGrid2->setGeometry(twipsToPixels(540), twipsToPixels(1680), twipsToPixels(anchoGrid),
                             twipsToPixels(Partidos * (MSFlexGrid2->rowHeightTwips(0) + 1)) +
                                 2 * MSFlexGrid2->frameWidth());

    std::tie(Command1, Command2, Command3) = botonesResultados(this, 960, 1560, 6360);
    connect(Command1, &QPushButton::clicked, this, &VentanaResultadosQuiniela::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VentanaResultadosQuiniela::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &VentanaResultadosQuiniela::Command3_Click);

    std::tie(mnuPeliminar, mnuEliminar) = menuEliminar(this);
    connect(mnuEliminar, &QAction::triggered, this, &VentanaResultadosQuiniela::mnuEliminar_Click);

    runGuarded(
        this, [this] { cargarVentana(); }, Messages::ErrorIcon::None);
}

void VentanaResultadosQuiniela::cargarVentana()
{
    BusyGuard ocupada(m_ocupada);
    m_jornadaTomada = false;
    for (int fila = 0; fila < Partidos; ++fila) {
        MSFlexGrid2->setText(fila, 0, QString::number(fila + 1));
        MSFlexGrid2->setCellBackColor(fila, 0, fondoNumero(fila));
        for (int columna = 1; columna <= ColumnaResultado; ++columna)
            MSFlexGrid2->setCellBackColor(fila, columna, fondoPartido(fila));
        MSFlexGrid2->setCellBold(fila, ColumnaResultado, fila < FilaPleno);
    }
    MSFlexGrid2->setColAlignment(ColumnaResultado, Qt::AlignLeft | Qt::AlignBottom);
    MSFlexGrid2->setCurrentCell(0, ColumnaResultado);

    const auto jquin = readRecords<RegPartidoQuiniela>(joinPath(m_rutaTemporada, ArchivoQuiniela));
    for (int jornada : jornadasListadas(jquin))
        Combo2->addItem(QString::number(jornada));
    Combo2->setCurrentIndex(-1);
}

void VentanaResultadosQuiniela::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Combo2->setFocus();
    if (!m_jornadaTomada && !m_jornadaPrincipal.isEmpty()) {
        const int indice = Combo2->findText(m_jornadaPrincipal);
        if (indice >= 0) {
            Combo2->setCurrentIndex(indice);
            Combo2_Click();
        }
    }
    m_jornadaTomada = true;
}

void VentanaResultadosQuiniela::vaciarCuadricula()
{
    for (int fila = 0; fila < Partidos; ++fila) {
        MSFlexGrid2->setText(fila, 0, QString::number(fila + 1));
        for (int columna = 1; columna <= ColumnaResultado; ++columna)
            MSFlexGrid2->setText(fila, columna, QString());
    }
}

void VentanaResultadosQuiniela::Combo2_Click()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_ocupada);
        vaciarCuadricula();
        Label4->clear();
        const int jornada = Combo2->currentText().toInt();
        const JornadaCargada cargada = cargarJornada(
            readRecords<RegPartidoQuiniela>(joinPath(m_rutaTemporada, ArchivoQuiniela)), jornada);
        for (int fila = 0; fila < cargada.partidos; ++fila) {
            MSFlexGrid2->setText(fila, 1, cargada.locales[fila]);
            MSFlexGrid2->setText(fila, 2, cargada.visitantes[fila]);
            ponerResultado(MSFlexGrid2, fila, ColumnaResultado, cargada.resultados[fila]);
        }
        if (cargada.fecha.isValid())
            Label4->setText(formatShortDate(cargada.fecha));
        MSFlexGrid2->setCurrentCell(0, ColumnaResultado);
        MSFlexGrid2->setFocus();
    });
}

void VentanaResultadosQuiniela::Command1_Click()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_ocupada);
        if (Combo2->currentIndex() < 0) {
            Messages::information(this,
                                  QStringLiteral("Tiene que seleccionar la Jornada de Quinielas."));
            Combo2->setFocus();
            return;
        }
        Celdas resultados;
        for (int fila = 0; fila < Partidos; ++fila)
            resultados[fila] = MSFlexGrid2->text(fila, ColumnaResultado);
        const QString aviso = comprobarResultados(resultados);
        if (!aviso.isEmpty()) {
            Messages::information(this, aviso);
            return;
        }
        guardarColumna(m_rutaTemporada, Combo2->currentText().toInt(), m_temporada,
                       columnaGanadora(resultados));
    });
}

void VentanaResultadosQuiniela::Command2_Click()
{
    salir();
}

void VentanaResultadosQuiniela::Command3_Click()
{
    showHelp(this, 400);
}

void VentanaResultadosQuiniela::mnuEliminar_Click()
{
    MSFlexGrid2->setText(Fila2, ColumnaResultado, QStringLiteral(" "));
}

bool VentanaResultadosQuiniela::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSFlexGrid2 && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab)
            return false;
        MSFlexGrid2->setCurrentCell(std::max(MSFlexGrid2->currentRow(), 0), ColumnaResultado);
        if (tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Backspace) {
            teclaAbajo(tecla);
            return true;
        }
        if (!tecla->text().isEmpty()) {
            teclaPulsada(tecla->text());
            return true;
        }
        return false;
    }
    if (watched == MSFlexGrid2->viewport() && event->type() == QEvent::MouseButtonPress) {
        pulsarCuadricula(MSFlexGrid2, *mnuPeliminar, *static_cast<QMouseEvent *>(event), Fila2,
                         Columna2);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void VentanaResultadosQuiniela::teclaAbajo(QKeyEvent *event)
{
    const int fila = MSFlexGrid2->currentRow();
    if (event->key() == Qt::Key_Delete || !MSFlexGrid2->text(fila, ColumnaResultado).isEmpty())
        MSFlexGrid2->setText(fila, ColumnaResultado, QString());
}

void VentanaResultadosQuiniela::teclaPulsada(const QString &texto)
{
    const int fila = MSFlexGrid2->currentRow();
    const QString tecla = texto.toUpper();
    if (fila < FilaPleno) {
        if (tecla != QLatin1String("1") && tecla != QLatin1String("X") &&
            tecla != QLatin1String("2"))
            return;
        ponerResultado(MSFlexGrid2, fila, ColumnaResultado, tecla);
        MSFlexGrid2->setCurrentCell(fila + 1, ColumnaResultado);
        return;
    }
    // Two goal keys in a row make the Pleno al 15, home first; a third key starts over.
    const QString pleno = MSFlexGrid2->text(fila, ColumnaResultado);
    const bool gol = tecla == QLatin1String("0") || tecla == QLatin1String("1") ||
                     tecla == QLatin1String("2") || tecla == QLatin1String("M");
    MSFlexGrid2->setText(fila, ColumnaResultado,
                         gol && pleno.size() < 2 ? pleno + tecla : QString());
}
