/*
 * Lets the user tick circumstances for both teams of each match and turns the ticks into one
 * weight per team. The sums go straight into the caller's two Ponderaciones, while
 * m_circunstancias keeps the ticks so that a match can be revisited. Every change of match goes
 * through mover, which saves the current match with FijarVar before loading the next with
 * DevolverVar. mover has to be called once before the window is shown, and done saves the last
 * open match.
 */
#include "ventanaponderacion.h"

#include "common/pronosticobase.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <tuple>

namespace {

constexpr int AyudaPonderar = 1022;

// Each text is used twice, once per team. The position is also the index into Pesos, so texts and
// weights have to keep the same order.
const char *const Circunstancias[6] = {
    "Bajas importantes",
    "El equipo contrario se le da mal",
    "Estado del campo le perjudica",
    "El árbitro no le favorece",
    "Otras circunstancias desfavorables",
    "Circunstancias favorables",
};

QFrame *linea(QWidget *padre, QRect twips, QFrame::Shape forma, const QColor &color = {})
{
    auto *l = new QFrame(padre);
    l->setFrameShape(forma);
    l->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    // With a valid colour the frame becomes a plain filled bar: its own shape is removed and the
    // background painted, which needs autoFillBackground. The default QColor is invalid and keeps
    // the given shape.
    if (color.isValid()) {
        l->setFrameShape(QFrame::NoFrame);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, color);
        l->setPalette(p);
    }
    return l;
}

} // namespace

VentanaPonderacion::VentanaPonderacion(const PronosticoBase &base, Ponderaciones &local,
                                       Ponderaciones &visitante, QWidget *parent)
    : QDialog(parent), m_base(base), m_local(local), m_visitante(visitante)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, AyudaPonderar);
    setWindowTitle(QStringLiteral("Corvanta [Ponderar equipos]"));
    setFixedSize(twipsToPixels(7600), twipsToPixels(4300));

    etiquetaPartido = new QLabel(QStringLiteral("0"), this);
    setControlName(etiquetaPartido, Controles::etiquetaPartido);
    etiquetaPartido->setFrameShape(QFrame::Box);
    etiquetaPartido->setAlignment(Qt::AlignCenter);
    QFont negrita = etiquetaPartido->font();
    negrita.setBold(true);
    etiquetaPartido->setFont(negrita);
    etiquetaPartido->setGeometry(rectTwips(3450, 120, 700, 360));
    for (int i = 0; i < 2; ++i) {
        etiquetasEquipos[i] = new QLabel(this);
        setControlName(etiquetasEquipos[i], Controles::etiquetasEquipos, i);
        etiquetasEquipos[i]->setFont(negrita);
        etiquetasEquipos[i]->setGeometry(rectTwips(240 + 3700 * i, 600, 3400, 300));
    }
    for (int k = 0; k < Casillas; ++k) {
        // Boxes 0 to 5 form the home column and the next six the away column. Box 8 gives column
        // 1, row 2, at x 3940 and y 1780. The last row is moved down 80 more, to 3000, to leave
        // room for the red line at 2940.
        const int columna = k / 6, fila = k % 6;
        auto *c = new QCheckBox(QString::fromUtf8(Circunstancias[fila]), this);
        setControlName(c, Controles::casillas, k);
        c->setGeometry(
            rectTwips(240 + 3700 * columna, 1020 + 380 * fila + (fila == 5 ? 80 : 0), 3450, 320));
        casillas[k] = c;
        // clicked, unlike toggled, isn't emitted by setChecked, so loading a match in DevolverVar
        // doesn't trigger marcarCasilla.
        connect(c, &QCheckBox::clicked, this, [this, k] { marcarCasilla(k); });
    }
    linea(this, QRect(3780, 960, 20, 2450), QFrame::VLine);
    for (int columna = 0; columna < 2; ++columna)
        linea(this, QRect(240 + 3700 * columna, 2940, 3300, 20), QFrame::HLine, Qt::red);

    // Holds the addresses of the member pointers, so that the loop can store each new button in
    // its member.
    const std::tuple<QPushButton **, ControlName<QPushButton>, const char *> botones[] = {
        {&botonAyuda, Controles::botonAyuda, "Ay&uda"},
        {&botonPrimero, Controles::botonPrimero, "<<"},
        {&botonAnterior, Controles::botonAnterior, "&Anterior"},
        {&botonSiguiente, Controles::botonSiguiente, "&Siguiente"},
        {&botonUltimo, Controles::botonUltimo, ">>"},
        {&botonTerminar, Controles::botonTerminar, "&Terminar"}};
    for (int i = 0; i < 6; ++i) {
        const auto &[miembro, nombre, caption] = botones[i];
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        setControlName(b, nombre);
        b->setGeometry(rectTwips(200 + 1200 * i, 3640, 1100, 400));
        *miembro = b;
    }
    setKeyRole(botonAyuda, KeyRole::Help);
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, AyudaPonderar); });
    connect(botonPrimero, &QPushButton::clicked, this, [this] { mover(1, false); });
    connect(botonAnterior, &QPushButton::clicked, this, [this] { mover(m_partido - 1, false); });
    connect(botonSiguiente, &QPushButton::clicked, this, &VentanaPonderacion::siguiente);
    connect(botonUltimo, &QPushButton::clicked, this,
            [this] { mover(PronosticoBase::Partidos, true); });
    connect(botonTerminar, &QPushButton::clicked, this, &QDialog::accept);
}

// Saves the boxes into the slot of m_partido, both as ticks and as sums. A match number out of
// range has no slot and is ignored.
void VentanaPonderacion::FijarVar()
{
    const int m = m_partido;
    if (m < 1 || m > PronosticoBase::Partidos)
        return;
    // The sums restart from 0 on each save; otherwise revisiting a match would add its weights
    // again.
    m_local[m - 1] = 0;
    m_visitante[m - 1] = 0;
    for (int k = 0; k < Casillas; ++k)
        m_circunstancias[m - 1][k] = casillas[k]->isChecked() ? 1 : 0;
    for (int k = 0; k < 6; ++k) {
        if (casillas[k]->isChecked())
            m_local[m - 1] += Pesos[k];
        if (casillas[k + 6]->isChecked())
            m_visitante[m - 1] += Pesos[k];
    }
}

void VentanaPonderacion::DevolverVar()
{
    if (m_partido < 1)
        return;
    for (int k = 0; k < Casillas; ++k)
        casillas[k]->setChecked(m_circunstancias[m_partido - 1][k] != 0);
}

// Changes to match `nuevo`, counted from 1; a number out of range does nothing. `adelante` tells
// which end can be reached: moving forward may disable "Siguiente", moving back "Anterior", and
// the opposite button is enabled.
void VentanaPonderacion::mover(int nuevo, bool adelante)
{
    if (nuevo < 1 || nuevo > PronosticoBase::Partidos)
        return;
    // Has to precede the change of m_partido, or the boxes on screen would be saved as those of
    // the new match.
    FijarVar();
    m_partido = nuevo;
    etiquetaPartido->setText(QString::number(nuevo));
    DevolverVar();
    // The base counts from 0. A match without teams leaves both names empty, but its boxes can
    // still be ticked.
    const auto &p = m_base.partido(nuevo - 1);
    etiquetasEquipos[0]->setText(p ? u' ' + p->local + u' ' : QString());
    etiquetasEquipos[1]->setText(p ? u' ' + p->visitante : QString());
    if (adelante) {
        botonSiguiente->setEnabled(nuevo != PronosticoBase::Partidos);
        botonAnterior->setEnabled(true);
    } else {
        botonAnterior->setEnabled(nuevo != 1);
        botonSiguiente->setEnabled(true);
    }
}

void VentanaPonderacion::siguiente()
{
    mover(m_partido + 1, true);
}

// Ticking a circumstance for one team clears it for the other: box 2 clears 8, and box 9 clears 3.
// Unticking leaves the other box alone.
void VentanaPonderacion::marcarCasilla(int k)
{
    if (casillas[k]->isChecked())
        casillas[k < 6 ? k + 6 : k - 6]->setChecked(false);
}

// QDialog's accept and reject both end here, so closing with Escape keeps the weights as well. The
// save has to come before the clearing, which empties the ticks of every match but leaves the sums
// in the caller's data.
void VentanaPonderacion::done(int resultado)
{
    FijarVar();
    for (auto &fila : m_circunstancias)
        fila.fill(0);
    QDialog::done(resultado);
}
