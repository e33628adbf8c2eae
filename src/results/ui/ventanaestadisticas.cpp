/*
 * Draws a bar chart of how often each value of a chosen measure occurred in a season, and keeps it
 * in step with the drop-downs. The handlers for season, measure, pair, trio and group store what
 * was chosen and go on to mostrarMedida, which runs calcular; that rereads the season's records,
 * shows the pattern list the measure needs, and sets bars and title. m_ocupada is held during a
 * calculation, and handlers that find it set return at once. The pair and trio are taken from the
 * fields Pareja and Trio, not from the boxes, so they must be stored before calculating.
 */
#include "results/ui/ventanaestadisticas.h"

#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/number.h"
#include "platform/ui/barchart.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/windowkeys.h"
#include "results/estadisticasganadoras.h"
#include "season/registros.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace EstadisticasGanadoras;

namespace {

constexpr int AyudaEstadisticas = 130;

// Common set-up of the five drop-downs. Only an editable one accepts text that is not in its list.
QComboBox *lista(QWidget *padre, ControlName<QComboBox> nombre, bool editable)
{
    auto *c = new QComboBox(padre);
    setControlName(c, nombre);
    c->setEditable(editable);
    // By default Qt adds typed text to the list on Enter; NoInsert keeps the list to the entries
    // it was given.
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A run of a sign is at most as long as the column's matches.
constexpr int MaxGrupo = 14;

// The number the text is, 0 when it is empty.
int numeroDe(const QString &texto)
{
    // Text that yields no number becomes 0, which calcular turns down as below the smallest group.
    return readNumber(texto.trimmed(), 9999).value_or(0);
}

} // namespace

// Builds the controls, lays them out, connects them and only then makes the first selections,
// because those call the same handlers the user's choices do.
VentanaEstadisticas::VentanaEstadisticas(const QString &rutaTemporada, QWidget *parent)
    // Above its owner as a tool window, not above every window.
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_ruta(rutaTemporada)
{
    setHelpContext(this, AyudaEstadisticas);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Estadísticas]"));
    // Closing destroys the window, so a holder needs a pointer that notices it, as the QPointer
    // given to Mostrar does.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    etiquetaTemporada = new QLabel(QStringLiteral("Temporada"), this);
    setControlName(etiquetaTemporada, Controles::etiquetaTemporada);
    etiquetaClase = new QLabel(QStringLiteral("Clase"), this);
    setControlName(etiquetaClase, Controles::etiquetaClase);
    comboTemporada = lista(this, Controles::comboTemporada, false);
    comboMedida = lista(this, Controles::comboMedida, false);
    comboMedida->addItems(NombresMedidas());
    // With no measure selected, the calculations started further down by elegirTrio and
    // elegirPareja draw no bars and leave the title empty.
    comboMedida->setCurrentIndex(-1);
    comboTrio = lista(this, Controles::comboTrio, false);
    comboTrio->addItems(Trios());
    comboPareja = lista(this, Controles::comboPareja, true);
    comboPareja->addItems(Parejas());
    comboGrupo = lista(this, Controles::comboGrupo, true);
    comboGrupo->addItems({"2", "3", "4", "5"});
    // A pair is two signs long.
    comboPareja->lineEdit()->setMaxLength(2);
    // Every group it takes reads as one: only an empty box is no group, and reads 0.
    comboGrupo->lineEdit()->setMaxLength(2);
    setBoxRule(*comboPareja, BoxKind::Sign);
    setBoxRule(*comboGrupo, BoxKind::Digits);
    // calcular shows the one list that belongs to the measure, if it has one.
    for (QComboBox *c : {comboTrio, comboPareja, comboGrupo})
        c->hide();
    etiquetaPatron = new QLabel(this);
    setControlName(etiquetaPatron, Controles::etiquetaPatron);
    textoTitulo = new QLineEdit(this);
    setControlName(textoTitulo, Controles::textoTitulo);
    textoTitulo->setReadOnly(true);
    textoTitulo->setAlignment(Qt::AlignCenter);
    QFont titulo = textoTitulo->font();
    titulo.setBold(true);
    titulo.setUnderline(true);
    textoTitulo->setFont(titulo);
    graficoFrecuencias = new BarChart(this);
    setControlName(graficoFrecuencias, Controles::graficoFrecuencias);
    graficoFrecuencias->setMinimumSize(560, 380);
    botonAyuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    setControlName(botonAyuda, Controles::botonAyuda);
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir = new QPushButton(QStringLiteral("&Salir"), this);
    setControlName(botonSalir, Controles::botonSalir);
    setKeyRole(botonSalir, KeyRole::Escape);
    // Enter in a drop-down chooses in it; it never closes the window.
    botonSalir->setAutoDefault(false);

    auto *controles = new QGridLayout;
    controles->addWidget(etiquetaTemporada, 0, 0);
    controles->addWidget(comboTemporada, 0, 1);
    controles->addWidget(etiquetaClase, 1, 0);
    controles->addWidget(comboMedida, 1, 1);
    controles->addWidget(etiquetaPatron, 2, 0);
    auto *patrones = new QHBoxLayout;
    patrones->addWidget(comboTrio);
    patrones->addWidget(comboPareja);
    patrones->addWidget(comboGrupo);
    patrones->addStretch();
    controles->addLayout(patrones, 2, 1);
    // The window's size is fixed: the row of the pattern lists keeps their height while they are
    // hidden, or showing one would push the chart over the buttons.
    int alturaPatrones = 0;
    for (QComboBox *c : {comboTrio, comboPareja, comboGrupo})
        alturaPatrones = std::max(alturaPatrones, c->sizeHint().height());
    controles->setRowMinimumHeight(2, alturaPatrones);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonAyuda);
    botones->addWidget(botonSalir);
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(controles);
    capa->addWidget(textoTitulo);
    capa->addWidget(graficoFrecuencias, 1);
    capa->addLayout(botones);

    // activated is emitted for the user's choices only, not for setCurrentIndex. Code that selects
    // an entry itself must therefore call the handler too, as the first load below and
    // SeleccionarMedida do.
    connect(comboTemporada, &QComboBox::activated, this, &VentanaEstadisticas::elegirTemporada);
    connect(comboMedida, &QComboBox::activated, this, &VentanaEstadisticas::mostrarMedida);
    connect(comboTrio, &QComboBox::activated, this, &VentanaEstadisticas::elegirTrio);
    connect(comboPareja, &QComboBox::activated, this, &VentanaEstadisticas::elegirPareja);
    connect(comboGrupo, &QComboBox::activated, this, &VentanaEstadisticas::elegirGrupo);
    // A group typed that is not in the list is chosen by Enter too.
    connect(comboGrupo->lineEdit(), &QLineEdit::returnPressed, this,
            &VentanaEstadisticas::elegirGrupo);
    // An editable drop-down has a line edit inside it, so both objects are watched for the pair;
    // the trio's list is not editable and needs one filter.
    comboTrio->installEventFilter(this);
    comboPareja->installEventFilter(this);
    comboPareja->lineEdit()->installEventFilter(this);
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            showHelp(this, AyudaEstadisticas);
    });
    connect(botonSalir, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            close();
    });

    // Form_Load
    comboTrio->setCurrentIndex(0);
    // Called by hand to copy the first trio into Trio; the same goes for the pair below.
    elegirTrio();
    comboPareja->setCurrentIndex(0);
    elegirPareja();
    comboTemporada->addItems(
        ListaTemporadas(readRecords<RegJornada>(joinPath(m_ruta, ArchivoJornadas))));
    comboTemporada->addItem(Todas);
    if (comboTemporada->count() >= 3) {
        // Counted back from the end, where Todas stands: with four seasons there are five entries,
        // and index 2 selects the third season. With fewer than two seasons nothing is selected.
        comboTemporada->setCurrentIndex(comboTemporada->count() - 3);
        // No measure is chosen yet, so this only resets the group flag and calculates nothing.
        elegirTemporada();
    } else {
        comboTemporada->setCurrentIndex(-1);
    }
    graficoFrecuencias->setAxisTitles(QStringLiteral("Veces en Temporada"),
                                      QStringLiteral("Número"));
    QFont fuenteTitulos(QStringLiteral("Arial"), 10, QFont::Bold);
    QFont fuenteRotulos(QStringLiteral("Arial"), 9, QFont::Bold);
    graficoFrecuencias->setFonts(fuenteTitulos, fuenteRotulos);

    // Fixed last, since the size hint depends on the controls and list entries added above;
    // centring then works with the final size.
    setFixedSize(sizeHint());
    centerOnScreen(this);
}

// The path is used only when a window is created; one already open keeps the season folder it was
// opened with. The visibility test covers a window that is closed but not yet destroyed, when the
// QPointer is still set.
VentanaEstadisticas *VentanaEstadisticas::Mostrar(QPointer<VentanaEstadisticas> &abierta,
                                                  QWidget *principal, const QString &rutaTemporada,
                                                  int medida)
{
    // A window closed by the user is on its way out.
    if (!abierta || !abierta->isVisible())
        abierta = new VentanaEstadisticas(rutaTemporada, principal);
    VentanaEstadisticas *v = abierta;
    // The default of -1 leaves the measure alone, so an open window comes to the front with the
    // chart it had.
    if (medida >= 0) {
        QCoreApplication::processEvents();
        v->SeleccionarMedida(medida);
    }
    v->show();
    v->raise();
    v->activateWindow();
    return v;
}

void VentanaEstadisticas::SeleccionarMedida(int m)
{
    comboMedida->setCurrentIndex(m);
    mostrarMedida();
}

// The key is still passed on after the calculation. With "1" in the pair box, typing X calculates
// for "1" and the box then reads "1X"; the next key, Enter for instance, calculates for "1X".
bool VentanaEstadisticas::eventFilter(QObject *watched, QEvent *event)
{
    // The key handlers see the text as it stood before the key.
    if (event->type() == QEvent::KeyPress && !m_ocupada.isBusy()) {
        if (watched == comboTrio) {
            Trio = comboTrio->currentText();
            mostrarMedida();
        } else if (watched == comboPareja || watched == comboPareja->lineEdit()) {
            Pareja = comboPareja->currentText();
            mostrarMedida();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Forgets the chosen group, so the next group measure starts again from the first length in the
// list.
void VentanaEstadisticas::elegirTemporada()
{
    if (m_ocupada.isBusy())
        return;
    m_grupoElegido = false;
    if (!comboMedida->currentText().isEmpty())
        mostrarMedida();
}

// The way in to calcular for all handlers. The busy test stops a second calculation from starting
// inside a running one.
void VentanaEstadisticas::mostrarMedida()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(
        this, [this] { calcular(); }, Messages::ErrorIcon::None);
}

void VentanaEstadisticas::elegirTrio()
{
    if (m_ocupada.isBusy())
        return;
    Trio = comboTrio->currentText();
    mostrarMedida();
}

void VentanaEstadisticas::elegirPareja()
{
    if (m_ocupada.isBusy())
        return;
    Pareja = comboPareja->currentText();
    mostrarMedida();
}

// The flag tells calcular to keep the group in the box. It lasts until the season changes, so a 7
// typed for one group measure also serves the next.
void VentanaEstadisticas::elegirGrupo()
{
    if (m_ocupada.isBusy())
        return;
    m_grupoElegido = true;
    mostrarMedida();
}

// The index in the measure list decides everything here: 8 is pairs, 9 trios, 10 to 13 groups. The
// order of NombresMedidas must agree with these numbers.
void VentanaEstadisticas::calcular()
{
    const BusyGuard ocupada(m_ocupada);
    // Read again for each chart, so results saved since the last one are counted.
    const auto jornadas = readRecords<RegJornada>(joinPath(m_ruta, ArchivoJornadas));
    // Cleared before anything can return early, so a rejected group or a missing measure leaves an
    // empty chart, not the previous one.
    graficoFrecuencias->clear();

    const int m = comboMedida->currentIndex();
    Patrones p;
    p.pareja = Pareja;
    p.trio = Trio;
    comboTrio->setVisible(m == 9);
    comboPareja->setVisible(m == 8);
    comboGrupo->setVisible(m >= 10 && m <= 13);
    etiquetaPatron->setText(m == 8   ? QStringLiteral("Parejas")
                            : m == 9 ? QStringLiteral("Tríos")
                                     : QString());
    if (m >= 10 && m <= 13) {
        // Without a choice by the user the box goes back to its first entry, "2", dropping text
        // typed but not confirmed.
        if (!m_grupoElegido)
            comboGrupo->setCurrentIndex(0);
        p.grupo = numeroDe(comboGrupo->currentText());
        // An empty box gives 0 and "20" exceeds 14, so both end in the message; "7" goes on to the
        // chart.
        if (p.grupo < 1 || p.grupo > MaxGrupo) {
            textoTitulo->clear();
            Messages::information(
                this,
                QStringLiteral("El Grupo tiene que ser un número del 1 al %1.").arg(MaxGrupo));
            return;
        }
    }

    if (m >= 0) {
        QStringList rotulos;
        QList<double> veces;
        // Each bar adds one label and one height, so the two lists stay equal in length and order.
        for (const Barra &b : Frecuencias(jornadas, comboTemporada->currentText(), m, p)) {
            rotulos.append(QString::number(b.valor));
            veces.append(b.veces);
        }
        graficoFrecuencias->setBars(rotulos, veces);
    }

    if (m == 8)
        textoTitulo->setText(QStringLiteral("Pareja '") + Pareja + u'\'');
    else if (m == 9)
        textoTitulo->setText(QStringLiteral("Trío '") + Trio + u'\'');
    else if (m >= 10 && m <= 13)
        textoTitulo->setText(QStringLiteral("Grupos de ") + comboGrupo->currentText() + u' ' +
                             comboMedida->currentText());
    else
        textoTitulo->setText(comboMedida->currentText());
}
