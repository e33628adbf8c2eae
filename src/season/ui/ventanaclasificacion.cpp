/*
 * Shows the league table of one división and can have it recounted. The constructor lays out the
 * controls and ends in FFlex, which runs rellenar inside the error guard; a new división or a
 * finished recount comes back to it. rellenar sizes the grid for the team count in the settings,
 * colours the zones and puts the stored counters of the teams on the rows of their positions.
 * recalcular goes through the jornadas one by one and holds m_ocupada, so cambiarDivision does
 * nothing meanwhile.
 */
#include "season/ui/ventanaclasificacion.h"

#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "season/clasificacion.h"
#include "season/registros.h"
#include "season/ui/resultadoscontroles.h"
#include "season/ui/ventanaresultadosliga.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

using namespace resultadoscontroles;

namespace {

constexpr int AnchoTabla = 5700;
constexpr int Columnas = 10;

const QColor Amarillo(255, 255, 192);
const QColor Verde(128, 255, 128);
const QColor Azul(192, 192, 255);
const QColor Rojo(255, 128, 128);

// The zone a position falls in; the limits are fixed and do not follow the team count.
QColor colorZona(bool primera, int posicion)
{
    // In 1ª the zones are 1 to 4, 5 and 6, 7 to 17, and 18 on; with 20 teams the last holds three.
    if (primera) {
        if (posicion <= 4)
            return Verde;
        if (posicion <= 6)
            return Azul;
        return posicion >= 18 ? Rojo : Amarillo;
    }
    // In 2ª they are 1 and 2, 3 to 6, 7 to 18, and 19 on, which is four teams of 22.
    if (posicion <= 2)
        return Verde;
    if (posicion <= 6)
        return Azul;
    return posicion >= 19 ? Rojo : Amarillo;
}

// True at 15 twips per pixel, that is 96 dots per inch (1440 / 96), on a screen wider than 640.
// Without a primary screen the width counts as 0 and the answer is false.
bool pantallaNormal()
{
    const QScreen *pantalla = QGuiApplication::primaryScreen();
    const int ancho = pantalla ? pantalla->geometry().width() : 0;
    return std::lround(twipsPerPixel()) == 15 && ancho > 640;
}

} // namespace

VentanaClasificacion::VentanaClasificacion(const QString &rutaTemporada, QWidget *parent)
    : PanelResultados(13, parent), m_rutaTemporada(rutaTemporada)
{
    setHelpContext(this, 1511);
    prepararPanel(this, Controles::ventana, 6510, 8400);
    etiquetaTitulo = etiqueta(this, Controles::etiquetaTitulo.text(),
                              QStringLiteral("Clasificación"), twips(1200, 120, 3975, 400),
                              letra(QStringLiteral("Arial"), 15.75, true), colorFromBgr(0xC00000));

    rejillaClasificacion = new Grid(this);
    setControlName(rejillaClasificacion, Controles::rejillaClasificacion);
    rejillaClasificacion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Like the classic grid: a long text is cut at the cell edge, never shortened with "...".
    rejillaClasificacion->setTextElideMode(Qt::ElideNone);
    rejillaClasificacion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaClasificacion->setCols(Columnas);
    rejillaClasificacion->setRows(1);
    rejillaClasificacion->setFixedRows(1);
    rejillaClasificacion->setFont(letra(QStringLiteral("MS SANS SERIF"), 8, false));
    rejillaClasificacion->setDefaultRowHeightTwips(240);

    etiquetaDivision =
        etiqueta(this, Controles::etiquetaDivision.text(), QStringLiteral("División"),
                 twips(360, 7860, 975, 255), letra(QStringLiteral("Arial"), 11.25, true),
                 colorFromBgr(0x800080), Qt::AlignLeft | Qt::AlignTop);
    listaDivisiones = new QComboBox(this);
    setControlName(listaDivisiones, Controles::listaDivisiones);
    listaDivisiones->setGeometry(twips(1380, 7800, 735, 405));
    listaDivisiones->setFont(letra(QStringLiteral("Comic Sans MS"), 10.5, true));
    listaDivisiones->addItems({QStringLiteral("1ª"), QStringLiteral("2ª")});
    // The división can also be typed, as "1ª" or "2ª" only; it is never completed to an item nor
    // added to the list.
    listaDivisiones->setEditable(true);
    listaDivisiones->setInsertPolicy(QComboBox::NoInsert);
    listaDivisiones->setCompleter(nullptr);
    setBoxRule(*listaDivisiones, BoxKind::Division);
    // activated answers only the user's choice, so the setCurrentIndex below fills nothing and the
    // constructor calls FFlex itself.
    connect(listaDivisiones, &QComboBox::activated, this, &VentanaClasificacion::cambiarDivision);

    botonRecalcular = boton(this, Controles::botonRecalcular, QStringLiteral("&Recalcular"),
                            twips(2640, 7800, 1335, 372));
    botonSalir =
        boton(this, Controles::botonSalir, QStringLiteral("&Salir"), twips(4200, 7800, 1335, 372));
    setKeyRole(botonSalir, KeyRole::Escape);
    connect(botonSalir, &QPushButton::clicked, this, [this] { salir(); });
    connect(botonRecalcular, &QPushButton::clicked, this, &VentanaClasificacion::recalcular);

    listaDivisiones->setCurrentIndex(0);
    rejillaClasificacion->hide();
    // The second column takes what the others leave: they use 3238 twips, and 5700 - 3237.5 =
    // 2462.5 rounds up to 2463, so the ten columns come to 5701.
    const int anchos[Columnas] = {
        350, int(std::lround(AnchoTabla - 3237.5)), 438, 350, 350, 350, 350, 350, 350, 350};
    for (int c = 0; c < Columnas; ++c)
        rejillaClasificacion->setColWidth(c, anchos[c]);
    FFlex();
    rejillaClasificacion->show();
}

VentanaClasificacion::~VentanaClasificacion()
{
    // A división typed in the box is chosen as the box loses the focus, which happens again as
    // the window goes: by then there is no table to rebuild.
    listaDivisiones->disconnect(this);
    // Both disconnections belong in this destructor: the child widgets are destroyed later, by
    // QWidget's own, when this class's part of the window is already gone.
    listaDivisiones->lineEdit()->disconnect(this);
}

void VentanaClasificacion::FFlex()
{
    runGuarded(
        this, [this] { rellenar(); }, Messages::ErrorIcon::None);
}

void VentanaClasificacion::rellenar()
{
    rejillaClasificacion->hide();
    const bool normal = pantallaNormal();
    const bool primera = listaDivisiones->currentText() == QStringLiteral("1ª");
    // The table of 2ª, two rows taller with the default counts, starts higher up.
    const int arriba = primera ? (normal ? 850 : 950) : (normal ? 600 : 650);
    // A negative count becomes 0, so the grid keeps at least its heading row.
    const int equipos =
        std::max(Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                               primera ? QStringLiteral("NEq1") : QStringLiteral("NEq2"),
                               primera ? QStringLiteral("20") : QStringLiteral("22"))
                     .toInt(),
                 0);
    rejillaClasificacion->setRows(equipos + 1);
    // The height allows one row more than the teams, for the headings, and one twip more per row:
    // 20 teams with rows of 240 give 21 * 241 = 5061 twips, plus the frame above and below.
    rejillaClasificacion->setGeometry(
        twipsToPixels(360), twipsToPixels(arriba), twipsToPixels(AnchoTabla),
        twipsToPixels((equipos + 1) * (rejillaClasificacion->rowHeightTwips(0) + 1)) +
            2 * rejillaClasificacion->frameWidth());

    rejillaClasificacion->clearTexts();
    const QStringList titulos{QStringLiteral("Nº"),    QStringLiteral("EQUIPO"),
                              QStringLiteral("Ptos."), QStringLiteral("J"),
                              QStringLiteral("G"),     QStringLiteral("E"),
                              QStringLiteral("P"),     QStringLiteral("GF"),
                              QStringLiteral("GC"),    QStringLiteral("DG")};
    for (int c = 0; c < Columnas; ++c)
        rejillaClasificacion->setText(0, c, titulos[c]);
    for (int fila = 1; fila <= equipos; ++fila)
        for (int c = 0; c < Columnas; ++c)
            rejillaClasificacion->setCellBackColor(fila, c, colorZona(primera, fila));

    const int division = divisionElegida();
    for (const RegEquipo &e : readRecords<RegEquipo>(joinPath(m_rutaTemporada, ArchivoEquipos))) {
        // Position 0 would land on row 0 and overwrite the headings, so such a team is left out.
        if (e.Division != division || e.Posicion == 0)
            continue;
        // The last row is number equipos, so position 21 among 20 teams has none. The throw skips
        // the final show, and a table being rebuilt for another división stays hidden instead of
        // half filled.
        if (e.Posicion > equipos)
            throw Error(QStringLiteral("La posición %1 de %2 no cabe en una clasificación de %3 "
                                       "equipos.")
                            .arg(e.Posicion)
                            .arg(e.Equipo.trimmed())
                            .arg(equipos));
        // The position alone picks the row, whatever the order in the file; if two records of the
        // división share one, the later overwrites the earlier.
        const int fila = e.Posicion;
        const int valores[] = {e.Posicion,   e.Puntos,      e.Jugados,
                               e.Ganados,    e.Empatados,   e.Perdidos,
                               e.GolesFavor, e.GolesContra, e.DiferenciaGoles};
        rejillaClasificacion->setText(fila, 0, QString::number(valores[0]));
        rejillaClasificacion->setText(fila, 1, e.Equipo.text().trimmed());
        // The name in column 1 has no entry in valores, so the numbers shift by one: column 2
        // shows valores[1], Puntos, and column 9 shows valores[8], DiferenciaGoles.
        for (int c = 2; c < Columnas; ++c)
            rejillaClasificacion->setText(fila, c, QString::number(valores[c - 1]));
    }
    rejillaClasificacion->show();
}

void VentanaClasificacion::cambiarDivision()
{
    if (m_ocupada.isBusy())
        return;
    FFlex();
}

int VentanaClasificacion::divisionElegida() const
{
    const QString texto = listaDivisiones->currentText();
    return texto == QStringLiteral("1ª") ? 1 : texto == QStringLiteral("2ª") ? 2 : 0;
}

void VentanaClasificacion::recalcular()
{
    if (m_ocupada.isBusy())
        return;
    // Standings are rewritten for the división named: a half-typed one names none.
    if (divisionElegida() == 0) {
        Messages::information(this, QStringLiteral("Tiene que elegir la División: 1ª o 2ª."));
        listaDivisiones->setFocus();
        return;
    }
    if (Messages::question(this,
                           QStringLiteral("Este proceso puede ser muy largo y sólo es preciso "
                                          "realizarlo cuando se observa algún error en la "
                                          "clasificación. ¿Desea no obstante hacerlo ahora?"),
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_ocupada);
        const QString texto = listaDivisiones->currentText();
        ReclasificaArchivos(m_rutaTemporada, divisionElegida(), 0);

        // Used here for its calculations; this method does not show it. Its división and a jornada
        // are set before the first call to Clasifica.
        VentanaResultadosLiga resultados(m_rutaTemporada, QString(), QString());
        resultados.elegirDivision(texto);
        resultados.elegirJornada(1);
        // The key ends in the división's text, as in "MaxJor1ª". By default the limit is 0 and the
        // loop makes no call; a limit of 12 takes jornadas 1 to 12 in ascending order.
        const int hasta = Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                        QStringLiteral("MaxJor") + texto, QStringLiteral("0"))
                              .toInt();
        for (int jornada = 1; jornada <= hasta; ++jornada)
            resultados.Clasifica(jornada);
        // Called directly, since cambiarDivision would return while m_ocupada is held; rellenar
        // reads the team file again after the recount.
        FFlex();
    });
}
