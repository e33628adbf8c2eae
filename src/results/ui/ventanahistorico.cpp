/*
 * Looks up past results by team, by pairing or by jornada and lists them in a grid. The three
 * radio buttons decide which drop-downs are enabled, and their handlers clear choices belonging to
 * the other searches. ver then checks that the active search is complete, reads the history file
 * of the work folder, the league file of the season folder or both, lets Historico pick the
 * matches and refills the grid. The constructor must connect the radio buttons before it checks
 * the first one, since that signal sets the initial state.
 */
#include "results/ui/ventanahistorico.h"

#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "results/historico.h"
#include "season/registros.h"

#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int AyudaHistorico = 200;

// Takes the name as plain text because the three team boxes get theirs from one indexed name. Not
// being editable, a box's text is either one of its entries or empty, and ver relies on that to
// detect a missing choice.
QComboBox *lista(QWidget *padre, const QString &nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setEditable(false);
    return c;
}

// Reads a whole number from the "Valores" settings. A missing entry gives 0 through the default,
// and so does text that is no number or does not fit a short: "38" gives 38, while "abc" and
// "40000" give 0.
int ajusteMaxJor(const char *clave)
{
    // The key is decoded as UTF-8 because the names passed in contain "ª", which Latin-1 decoding
    // would split into two characters.
    const QString v =
        Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Valores"),
                      QString::fromUtf8(clave), QStringLiteral("0"));
    return v.trimmed().toShort();
}

} // namespace

// The list is built and sorted once, on the first call, and the reference stays valid afterwards.
// New teams can be added anywhere in the initializer, since their place comes from the sort.
const QStringList &VentanaHistorico::Equipos()
{
    static const QStringList equipos = [] {
        QStringList l{
            "At. Madrid",     "Barcelona",     "Real Zaragoza", "Mallorca",    "Ath. Bilbao",
            "Espanyol",       "Real Sociedad", "Celta",         "Real Betis",  "Osasuna",
            "Rac. Santander", "Real Madrid",   "Dep. Coruña",   "Valencia",    "Sevilla",
            "Levante",        "Villarreal",    "Albacete",      "Alavés",      "Alcorcón",
            "Algeciras",      "Almería",       "Barcelona B",   "Badajoz",     "Ciudad Murcia",
            "Cádiz",          "Castellón",     "Compostela",    "Córdoba",     "Eibar",
            "Ejido",          "Elche",         "Ferrol",        "Getafe",      "Girona",
            "Gim. Tarragona", "Guadalajara",   "Hércules",      "Huesca",      "Jaén",
            "Las Palmas",     "Leganés",       "Lorca",         "Lleida",      "Lugo",
            "Málaga",         "Málaga B",      "Mirandés",      "Numancia",    "Ponferradina",
            "Rayo Vallecano", "R. Madrid B",   "Real Murcia",   "Rec. Huelva", "RM Castilla",
            "Sabadell",       "Salamanca",     "Sport. Gijón",  "Tenerife",    "Terrassa",
            "Valladolid",     "Vecindario",    "Xerez"};
        // Spanish collation puts accented letters beside their plain forms: "Cádiz" comes before
        // "Castellón", whereas plain character order would put it after "Compostela".
        QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
        orden.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(l.begin(), l.end(), orden);
        return l;
    }();
    return equipos;
}

// Fifteen seasons, from "00/01" to "14/15". Both halves are padded to two digits, so k = 9 gives
// "09/10". ver compares this text with the current season's, so the two must be written alike.
QStringList VentanaHistorico::Temporadas()
{
    QStringList l;
    for (int k = 0; k <= 14; ++k)
        l.append(QStringLiteral("%1/%2").arg(k, 2, 10, QChar(u'0')).arg(k + 1, 2, 10, QChar(u'0')));
    return l;
}

// The current season is passed as a function, not a text, so that each search asks for it anew.
// The body builds and connects the controls, then fills the lists and sets the first search.
VentanaHistorico::VentanaHistorico(const QString &rutaTrabajo, const QString &rutaTemporada,
                                   std::function<QString()> temporadaActual, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_rutaTrabajo(rutaTrabajo), m_rutaTemporada(rutaTemporada),
      m_temporadaActual(std::move(temporadaActual))
{
    setHelpContext(this, AyudaHistorico);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Histórico]"));
    // Closing, by the Cancel button too, destroys the window; no pointer to it may be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    etiquetaTitulo = new QLabel(QStringLiteral("Histórico de Resultados"), this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    QFont titulo = etiquetaTitulo->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 4);
    etiquetaTitulo->setFont(titulo);

    marcoSeleccion = new QGroupBox(QStringLiteral("Seleccione"), this);
    setControlName(marcoSeleccion, Controles::marcoSeleccion);
    // The three radio buttons share the group box as parent, which makes Qt keep them mutually
    // exclusive.
    opcionEquipos = new QRadioButton(QStringLiteral("Equipos"), marcoSeleccion);
    setControlName(opcionEquipos, Controles::opcionEquipos);
    opcionPartidos = new QRadioButton(QStringLiteral("Partidos"), marcoSeleccion);
    setControlName(opcionPartidos, Controles::opcionPartidos);
    opcionJornadas = new QRadioButton(QStringLiteral("Jornadas"), marcoSeleccion);
    setControlName(opcionJornadas, Controles::opcionJornadas);
    // Box 0 is the team of the search by team; boxes 1 and 2 are the two teams of a pairing.
    for (int i = 0; i < 3; ++i)
        combosEquipos[std::size_t(i)] = lista(marcoSeleccion, Controles::combosEquipos.element(i));
    comboTemporada = lista(marcoSeleccion, Controles::comboTemporada.text());
    comboDivision = lista(marcoSeleccion, Controles::comboDivision.text());
    comboJornada = lista(marcoSeleccion, Controles::comboJornada.text());

    auto *seleccion = new QGridLayout(marcoSeleccion);
    seleccion->addWidget(opcionEquipos, 0, 0);
    seleccion->addWidget(combosEquipos[0], 0, 1, 1, 3);
    seleccion->addWidget(opcionPartidos, 1, 0);
    seleccion->addWidget(new QLabel(QStringLiteral("Eq. 1"), marcoSeleccion), 1, 1);
    seleccion->addWidget(combosEquipos[1], 1, 2, 1, 2);
    seleccion->addWidget(new QLabel(QStringLiteral("Eq. 2"), marcoSeleccion), 2, 1);
    seleccion->addWidget(combosEquipos[2], 2, 2, 1, 2);
    seleccion->addWidget(opcionJornadas, 3, 0);
    seleccion->addWidget(new QLabel(QStringLiteral("Temporada"), marcoSeleccion), 3, 1);
    seleccion->addWidget(comboTemporada, 3, 2);
    seleccion->addWidget(new QLabel(QStringLiteral("División"), marcoSeleccion), 4, 1);
    seleccion->addWidget(comboDivision, 4, 2);
    seleccion->addWidget(new QLabel(QStringLiteral("Jornada"), marcoSeleccion), 5, 1);
    seleccion->addWidget(comboJornada, 5, 2);

    rejillaResultados = new Grid(this);
    setControlName(rejillaResultados, Controles::rejillaResultados);
    rejillaResultados->setFixedSize(520, 300);
    botonVer = new QPushButton(QStringLiteral("&Ver"), this);
    setControlName(botonVer, Controles::botonVer);
    botonAyuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    setControlName(botonAyuda, Controles::botonAyuda);
    setKeyRole(botonAyuda, KeyRole::Help);
    botonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    setControlName(botonCancelar, Controles::botonCancelar);
    setKeyRole(botonCancelar, KeyRole::Escape);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonVer);
    botones->addWidget(botonAyuda);
    botones->addWidget(botonCancelar);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(etiquetaTitulo, 0, Qt::AlignHCenter);
    capa->addWidget(marcoSeleccion);
    capa->addWidget(rejillaResultados);
    capa->addLayout(botones);

    // toggled fires for the button being switched off as well as for the one switched on. Only the
    // latter may act, or the search being left would set the boxes too.
    connect(opcionEquipos, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            elegirEquipos();
    });
    connect(opcionPartidos, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            elegirPartidos();
    });
    connect(opcionJornadas, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            elegirJornadas();
    });
    connect(botonVer, &QPushButton::clicked, this, &VentanaHistorico::ver);
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            showHelp(this, AyudaHistorico);
    });
    connect(botonCancelar, &QPushButton::clicked, this, &QWidget::close);

    // Form_Load
    rejillaResultados->setRows(1);
    rejillaResultados->setCols(6);
    rejillaResultados->setFixedRows(1);
    rejillaResultados->setFixedCols(0);
    const QStringList cabeceras{"Fecha", "Local", "Visitante", "Gol.", "Gol.", ""};
    for (int c = 0; c < 6; ++c)
        rejillaResultados->setText(0, c, cabeceras[c]);
    // Widths are in twips. The 1680 is the date column's 880 plus twice 400 for the goals, and the
    // scroll bar's width is set aside as well; the two team columns share the rest equally. A
    // change to one of the fixed widths must be carried into this sum.
    const int barra = pixelsToTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int resto = pixelsToTwips(rejillaResultados->width()) - 1680 - 15 - barra;
    rejillaResultados->setColWidth(0, 880);
    rejillaResultados->setColWidth(1, qRound(resto / 2.0));
    rejillaResultados->setColWidth(2, qRound(resto / 2.0));
    rejillaResultados->setColWidth(3, 400);
    rejillaResultados->setColWidth(4, 400);
    // Zero width keeps the column out of sight, though ver still writes the day into it.
    rejillaResultados->setColWidth(5, 0);
    // The number is read back from the entry's text by ver, so the entries must stay plain
    // numbers.
    for (int j = 1; j <= 42; ++j)
        comboJornada->addItem(QString::number(j));
    comboJornada->setCurrentIndex(-1);
    comboTemporada->addItems(Temporadas());
    comboTemporada->setCurrentIndex(-1);
    comboDivision->addItems({QStringLiteral("1ª"), QStringLiteral("2ª")});
    comboDivision->setCurrentIndex(-1);
    for (QComboBox *c : combosEquipos) {
        c->addItems(Equipos());
        c->setCurrentIndex(-1);
    }
    // Fires toggled and so runs elegirEquipos, which enables the team box and disables the others.
    // It has to follow the connections above, or all the boxes would stay enabled.
    opcionEquipos->setChecked(true);

    // Taken after the lists are filled, because their entries count in the size hint.
    setFixedSize(sizeHint());
    centerOnScreen(this);
}

// Empties the boxes of the other searches, except the jornada, which keeps its number for a later
// return to that search. ver reads only the boxes of the checked option, so what is left in a
// disabled box does no harm.
void VentanaHistorico::elegirEquipos()
{
    for (QComboBox *c : {combosEquipos[1], combosEquipos[2], comboTemporada, comboDivision})
        c->setCurrentIndex(-1);
    combosEquipos[0]->setEnabled(true);
    for (QComboBox *c :
         {combosEquipos[1], combosEquipos[2], comboTemporada, comboDivision, comboJornada})
        c->setEnabled(false);
}

// The second team needs no clearing here: the window starts in the search by team, and both other
// handlers empty that box. The team of box 0 is left as it was, so going straight back to the
// search by team finds it still selected.
void VentanaHistorico::elegirPartidos()
{
    for (QComboBox *c : {combosEquipos[1], comboTemporada, comboDivision})
        c->setCurrentIndex(-1);
    combosEquipos[1]->setEnabled(true);
    combosEquipos[2]->setEnabled(true);
    for (QComboBox *c : {combosEquipos[0], comboTemporada, comboDivision, comboJornada})
        c->setEnabled(false);
}

// Clears all three team boxes, including the one elegirPartidos leaves alone. The jornada may
// still show the number chosen earlier, while season and division come up empty after a visit to
// another search.
void VentanaHistorico::elegirJornadas()
{
    for (QComboBox *c : combosEquipos) {
        c->setCurrentIndex(-1);
        c->setEnabled(false);
    }
    for (QComboBox *c : {comboTemporada, comboDivision, comboJornada})
        c->setEnabled(true);
}

// Runs the search of the checked option. The tests for a missing choice come before the files are
// read and before the grid is touched, so after such a message the previous results are still
// there.
void VentanaHistorico::ver()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        // Held inside the lambda, so each of its returns, the early ones included, releases the
        // busy state.
        const BusyGuard ocupada(m_ocupada);
        Historico::Fuentes f;
        // Without a function the season is empty, and a search by jornada then takes its matches
        // from the history.
        f.temporadaActual = m_temporadaActual ? m_temporadaActual() : QString();
        // Read at each search, so a changed setting takes effect without reopening the window.
        f.maxJor1 = ajusteMaxJor("MaxJor1ª");
        f.maxJor2 = ajusteMaxJor("MaxJor2ª");
        const QString hist = joinPath(m_rutaTrabajo, ArchivoHistorico);
        const QString liga = joinPath(m_rutaTemporada, ArchivoLiga);

        QList<Historico::Fila> filas;
        // Says whether the last, zero-width column gets the day; only the search by jornada turns
        // it off.
        bool conDia = true;
        if (opcionEquipos->isChecked()) {
            const QString t = combosEquipos[0]->currentText();
            if (t.isEmpty()) {
                Messages::information(this, QStringLiteral("Tiene que seleccionar el equipo."));
                combosEquipos[0]->setFocus();
                return;
            }
            // A team's matches may lie in past seasons and in the current one, so both files are
            // read, as they are for a pairing.
            f.historico = readRecords<RegPartidoLiga>(hist);
            f.liga = readRecords<RegPartidoLiga>(liga);
            filas = Historico::PorEquipo(f, t);
        } else if (opcionPartidos->isChecked()) {
            const QString t1 = combosEquipos[1]->currentText();
            const QString t2 = combosEquipos[2]->currentText();
            if (t1.isEmpty() || t2.isEmpty()) {
                Messages::information(this,
                                      QStringLiteral("Tiene que seleccionar a los dos equipos."));
                combosEquipos[1]->setFocus();
                return;
            }
            f.historico = readRecords<RegPartidoLiga>(hist);
            f.liga = readRecords<RegPartidoLiga>(liga);
            filas = Historico::PorPartido(f, t1, t2);
        } else {
            const QString s = comboTemporada->currentText();
            const QString d = comboDivision->currentText();
            const QString j = comboJornada->currentText();
            if (s.isEmpty() || d.isEmpty() || j.isEmpty()) {
                Messages::information(
                    this, QStringLiteral("Tiene que seleccionar Temporada, División y Jornada."));
                return;
            }
            // One season lies in one source, so only that file is read and the other list stays
            // empty. If the current season is "14/15", choosing "14/15" reads the league file and
            // "13/14" the history.
            if (s.trimmed() != f.temporadaActual)
                f.historico = readRecords<RegPartidoLiga>(hist);
            else
                f.liga = readRecords<RegPartidoLiga>(liga);
            // The division is the first character of its entry: "1ª" gives 1 and "2ª" gives 2.
            filas = Historico::PorJornada(f, s, d.left(1).toInt(), j.toInt());
            conDia = false;
        }

        // One row more than the results, for the heading. The count is set anew each time, so a
        // shorter list drops the surplus rows and an empty one leaves the heading alone.
        rejillaResultados->setRows(int(filas.size()) + 1);
        for (int i = 0; i < filas.size(); ++i) {
            const auto &fila = filas[i];
            // Row 0 is the heading, so result 0 goes to row 1.
            const int r = i + 1;
            rejillaResultados->setText(r, 0, Historico::TextoFecha(fila.fecha));
            rejillaResultados->setText(r, 1, fila.local);
            rejillaResultados->setText(r, 2, fila.visitante);
            rejillaResultados->setText(r, 3, QString::number(fila.golesLocal));
            rejillaResultados->setText(r, 4, QString::number(fila.golesVisitante));
            // Written even when empty, so that no day from an earlier search can remain in the
            // row.
            rejillaResultados->setText(
                r, 5, conDia ? QString::number(Historico::DiaFecha(fila.fecha)) : QString());
        }
    });
}
