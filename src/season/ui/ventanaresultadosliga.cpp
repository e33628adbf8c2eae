#include "season/ui/ventanaresultadosliga.h"

#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "season/calendario.h"
#include "season/clasificacion.h"
#include "season/registros.h"
#include "season/resultadosliga.h"
#include "season/ui/controlescomunes.h"
#include "season/ui/resultadoscontroles.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cmath>

using namespace resultadoscontroles;

namespace {

constexpr int AnchoResultados = 4335;
constexpr int ColumnaLocal = 2;
constexpr int ColumnaVisitante = 3;

QString clave(const QString &texto)
{
    return QStringLiteral("MaxJor") + texto;
}

int equiposDeDivision(const QString &division)
{
    const bool primera = division == QStringLiteral("1ª");
    return Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                         primera ? QStringLiteral("NEq1") : QStringLiteral("NEq2"),
                         primera ? QStringLiteral("20") : QStringLiteral("22"))
        .toInt();
}

} // namespace

VentanaResultadosLiga::VentanaResultadosLiga(const QString &rutaTemporada, const QString &temporada,
                                             const QString &fechaQuiniela, QWidget *parent)
    : PanelResultados(11, parent), m_rutaTemporada(rutaTemporada), m_temporada(temporada),
      m_fechaQuiniela(fechaQuiniela)
{
    prepararPanel(this, "Form9", 6510, 7215);
    const QColor morado = colorFromBgr(0x800080);
    titulos(this, QStringLiteral("Jornadas de Liga "), twips(1320, 120, 3735, 375));

    Combo1 = comboDivision(this);
    Combo1->setGeometry(twips(720, 1080, 735, 405));
    Combo1->setFont(letra(QStringLiteral("Comic Sans MS"), 10.5, true));
    connect(Combo1, &QComboBox::activated, this, &VentanaResultadosLiga::Combo1_Click);

    Label1[0] =
        etiqueta(this, "Label1_0", QStringLiteral("División"), twips(1560, 1155, 975, 255),
                 letra(QStringLiteral("Arial"), 11.25, true), morado, Qt::AlignLeft | Qt::AlignTop);
    Label4 = casillaFecha(this, twips(2640, 1155, 1095, 285));
    Label1[1] = etiqueta(this, "Label1_1", QStringLiteral("Jornada: "),
                         twips(3720, 1155, 1215, 255), letra(QStringLiteral("Arial"), 11.25, true),
                         morado, Qt::AlignRight | Qt::AlignTop);

    Combo2 = comboJornada(this, twips(4920, 1080, 852, 444));
    connect(Combo2, &QComboBox::activated, this, &VentanaResultadosLiga::Combo2_Click);
    for (QComboBox *lista : {Combo1, Combo2}) {
        QPalette rojoOscuro = lista->palette();
        rojoOscuro.setColor(QPalette::ButtonText, colorFromBgr(0x0000C0));
        rojoOscuro.setColor(QPalette::Text, colorFromBgr(0x0000C0));
        lista->setPalette(rojoOscuro);
    }

    MSFlexGrid2 = cuadriculaResultados(this);
    MSFlexGrid2->setGeometry(twips(1080, 1920, AnchoResultados, 3375));

    // The ranking table of the standings computation; never shown.
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(13);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setGeometry(twips(120, 5520, 1455, 495));
    MSFlexGrid1->hide();

    std::tie(Command1, Command2, Command3) = botonesResultados(this, 1200, 1440, 6120);
    connect(Command1, &QPushButton::clicked, this, &VentanaResultadosLiga::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VentanaResultadosLiga::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &VentanaResultadosLiga::Command3_Click);

    std::tie(mnuPeliminar, mnuEliminar) = menuEliminar(this);
    connect(mnuEliminar, &QAction::triggered, this, &VentanaResultadosLiga::mnuEliminar_Click);

    m_preseleccionada = false;
    elegirDivision(QStringLiteral("1ª"));
    const int anchoEquipo = int(std::lround((AnchoResultados - 800) / 2.0 - 12));
    MSFlexGrid2->setColWidth(0, anchoEquipo);
    MSFlexGrid2->setColWidth(1, anchoEquipo);
    MSFlexGrid2->setColWidth(ColumnaLocal, 400);
    MSFlexGrid2->setColWidth(ColumnaVisitante, 400);
}

int VentanaResultadosLiga::division() const
{
    return Combo1->currentText().left(1).toInt();
}

void VentanaResultadosLiga::elegirDivision(const QString &division)
{
    Combo1->setCurrentIndex(Combo1->findText(division));
    Combo1_Click();
}

void VentanaResultadosLiga::elegirJornada(int jornada)
{
    Combo2->setCurrentIndex(Combo2->findText(QString::number(jornada)));
    Combo2_Click();
}

void VentanaResultadosLiga::Combo1_Click()
{
    if (m_ocupada.isBusy())
        return;
    int recordada = -1;
    const bool hecho = runGuarded(this, [&] {
        BusyGuard ocupada(m_ocupada);
        if (Combo2->currentIndex() >= 0)
            recordada = Combo2->currentText().toInt();
        const int equipos = equiposDeDivision(Combo1->currentText());
        MSFlexGrid1->setRows(equipos + 1);
        Combo2->clear();
        for (int j = 1; j <= 2 * equipos - 2; ++j)
            Combo2->addItem(QString::number(j));
        Combo2->setCurrentIndex(-1);
        const int filas = std::max(calendario::partidosPorJornada(std::max(equipos, 0)), 0);
        MSFlexGrid2->setRows(filas);
        MSFlexGrid2->resize(MSFlexGrid2->width(),
                            twipsToPixels((MSFlexGrid2->rowHeightTwips(0) + 1) * filas) +
                                2 * MSFlexGrid2->frameWidth());
        vaciarResultados();
        Command1->setEnabled(false);
    });
    // A jornada beyond the new división's list stays unchosen: there is nothing to show.
    if (hecho && recordada > 0 && Combo2->findText(QString::number(recordada)) >= 0)
        elegirJornada(recordada);
}

void VentanaResultadosLiga::vaciarResultados()
{
    MSFlexGrid2->clearTexts();
    Label4->clear();
}

void VentanaResultadosLiga::Combo2_Click()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_ocupada);
        Command1->setEnabled(false);
        vaciarResultados();
        if (Combo2->currentIndex() < 0)
            return;
        const auto cargada = resultadosliga::cargarJornada(
            readRecords<RegPartidoLiga>(joinPath(m_rutaTemporada, ArchivoLiga)),
            Combo2->currentText().toInt(), division(), MSFlexGrid2->rows());
        for (int fila = 0; fila < int(cargada.filas.size()); ++fila) {
            const resultadosliga::Fila &f = cargada.filas[std::size_t(fila)];
            if (f.local.isEmpty() && f.golesLocal.isEmpty())
                break;
            MSFlexGrid2->setText(fila, 0, f.local);
            MSFlexGrid2->setText(fila, 1, f.visitante);
            ponerResultado(MSFlexGrid2, fila, ColumnaLocal, f.golesLocal);
            ponerResultado(MSFlexGrid2, fila, ColumnaVisitante, f.golesVisitante);
        }
        if (cargada.fecha.isValid())
            Label4->setText(formatShortDate(cargada.fecha));
        if (MSFlexGrid2->rows() > 0)
            MSFlexGrid2->setCurrentCell(0, ColumnaLocal);
    });
}

void VentanaResultadosLiga::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Combo2->setFocus();
    if (!m_preseleccionada)
        runGuarded(
            this, [this] { preseleccionarJornada(); }, Messages::ErrorIcon::None);
}

void VentanaResultadosLiga::preseleccionarJornada()
{
    if (!m_fechaQuiniela.isEmpty()) {
        const QDate fecha = parseShortDate(m_fechaQuiniela);
        if (!fecha.isValid())
            throw Error(QStringLiteral("La fecha de la jornada de quinielas no es válida: %1")
                            .arg(m_fechaQuiniela));
        const auto jornada = resultadosliga::jornadaDeFecha(
            readRecords<RegPartidoLiga>(joinPath(m_rutaTemporada, ArchivoLiga)), fecha);
        if (jornada)
            elegirJornada(*jornada);
    }
    m_preseleccionada = true;
}

void VentanaResultadosLiga::Clasifica(int jornada)
{
    const ResultadoClasifica resultado = ClasificaArchivos(m_rutaTemporada, jornada, division());
    if (!resultado.jugada)
        return;
    MSFlexGrid1->clearTexts();
    MSFlexGrid1->setRows(int(resultado.filas.size()) + 1);
    for (int i = 0; i < int(resultado.filas.size()); ++i) {
        const FilaClasificacion &f = resultado.filas[i];
        MSFlexGrid1->setText(i + 1, 1, f.nombre);
        MSFlexGrid1->setText(i + 1, 10, QString::number(f.puntos));
        MSFlexGrid1->setText(i + 1, 11, QString::number(f.enfrentamientos));
        MSFlexGrid1->setText(i + 1, 12, QString::number(f.diferenciaGoles));
    }
}

void VentanaResultadosLiga::Command1_Click()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_ocupada);
        std::vector<resultadosliga::Fila> filas(std::size_t(MSFlexGrid2->rows()));
        for (int i = 0; i < MSFlexGrid2->rows(); ++i)
            filas[std::size_t(i)] = {MSFlexGrid2->text(i, 0), MSFlexGrid2->text(i, 1),
                                     MSFlexGrid2->text(i, ColumnaLocal),
                                     MSFlexGrid2->text(i, ColumnaVisitante)};
        if (resultadosliga::primeraFilaIncompleta(filas) >= 0 &&
            Messages::question(this,
                               QStringLiteral("No están introducidos todos los resultados, ¿desea "
                                              "no obstante continuar?"),
                               Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return;

        const int jornada = Combo2->currentText().toInt();
        resultadosliga::guardarResultados(m_rutaTemporada, RutaTrabajo(), jornada, division(),
                                          m_temporada, filas);

        const QString claveMax = clave(Combo1->currentText());
        const int maxima = Settings::get(Settings::kMainApp, QStringLiteral("Valores"), claveMax,
                                         QStringLiteral("0"))
                               .toInt();
        if (jornada <= maxima) {
            // Jornadas already counted changed: rebuild the división from jornada 1.
            ReclasificaArchivos(m_rutaTemporada, division(), maxima);
        } else {
            Clasifica(jornada);
            Settings::save(Settings::kMainApp, QStringLiteral("Valores"), claveMax,
                           Combo2->currentText());
        }
    });
}

void VentanaResultadosLiga::Command2_Click()
{
    salir();
}

void VentanaResultadosLiga::Command3_Click()
{
    showHelp(this, 390);
}

void VentanaResultadosLiga::mnuEliminar_Click()
{
    if (Columna2 == ColumnaLocal || Columna2 == ColumnaVisitante)
        MSFlexGrid2->setText(Fila2, Columna2, QString());
}

bool VentanaResultadosLiga::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSFlexGrid2 && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Backspace) {
            teclaAbajo(tecla->key());
            return true;
        }
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab ||
            tecla->text().isEmpty())
            return false;
        teclaPulsada(tecla->text());
        return true;
    }
    if (watched == MSFlexGrid2->viewport() && event->type() == QEvent::MouseButtonPress) {
        pulsarCuadricula(MSFlexGrid2, *mnuPeliminar, *static_cast<QMouseEvent *>(event), Fila2,
                         Columna2);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void VentanaResultadosLiga::teclaAbajo(int tecla)
{
    if (m_ocupada.isBusy())
        return;
    const int fila = MSFlexGrid2->currentRow();
    const int columna = MSFlexGrid2->currentColumn();
    if (fila < 0 || columna < ColumnaLocal)
        return;
    if (tecla == Qt::Key_Delete || !MSFlexGrid2->text(fila, columna).isEmpty())
        MSFlexGrid2->setText(fila, columna, QString());
}

void VentanaResultadosLiga::teclaPulsada(const QString &texto)
{
    const int fila = MSFlexGrid2->currentRow();
    const int columna = MSFlexGrid2->currentColumn();
    if (texto.size() != 1 || !texto.at(0).isDigit() || texto.at(0).unicode() > '9' || fila < 0 ||
        columna < ColumnaLocal)
        return;
    if (!MSFlexGrid2->text(fila, 0).trimmed().isEmpty() &&
        texto != MSFlexGrid2->text(fila, columna))
        Command1->setEnabled(true);
    ponerResultado(MSFlexGrid2, fila, columna, texto);
    if (columna == ColumnaLocal)
        MSFlexGrid2->setCurrentCell(fila, ColumnaVisitante);
    else if (fila + 1 < MSFlexGrid2->rows())
        MSFlexGrid2->setCurrentCell(fila + 1, ColumnaLocal);
}
