/*
 * Keeps the marked counts in m_marcas, apart from the limits MinInt and MaxInt that follow from
 * them. A click changes the marks, closes them into one stretch and derives the limits; mostrar
 * goes the other way and rebuilds the marks, but only when they no longer agree with the limits.
 * The grid is painted from the marks and never read back.
 */
#include "paginainterrupciones.h"

#include "conditions/edicioncondiciones.h"
#include "conditions/ui/contenedorpaginas.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
const QColor Verde = colorFromBgr(0x00FF00);
constexpr int MaxInterrupciones = 13;
} // namespace

PaginaInterrupciones::PaginaInterrupciones(ContenedorPaginas &pestanas)
    : PaginaCondicion(pestanas, CondInterrupciones, QStringLiteral("Nº de Interrupciones totales"),
                      QStringLiteral("Indique el número de veces que se puede producir un cambio "
                                     "de signo en la Quiniela"),
                      2)
{
    // Fifteen rows are the header and the counts 0 to 13, so count n sits in row n + 1.
    Grid *g = Paginas::rejilla(this, Controles::rejillaInterrupciones.text(), 15, 2, 1, 1,
                               QRect(300, 500, 1400, 0));
    rejillaInterrupciones = g;
    connect(g, &Grid::mousePressed, this, [this](int fila, int columna, Qt::MouseButton boton) {
        if (boton == Qt::LeftButton)
            pulsarCasilla(fila, columna);
    });
    botonReiniciarInterrupciones = botonReiniciar(Controles::botonReiniciarInterrupciones);
    connect(botonReiniciarInterrupciones, &QPushButton::clicked, this,
            &PaginaInterrupciones::ReiniciarInterrupciones);
}

void PaginaInterrupciones::disponer()
{
    Grid &g = *rejillaInterrupciones;
    const int h1 = g.rowHeightTwips(1);
    g.setRowHeightTwips(0, qRound(h1 * 1.25));
    const char *const cabecera[] = {"Nº", "I"};
    for (int c = 0; c < 2; ++c) {
        g.setText(0, c, QString::fromUtf8(cabecera[c]));
        g.setCellBold(0, c, true);
        QFont serif = g.cellFont(0, c);
        serif.setFamily(QStringLiteral("MS Serif"));
        g.setCellFont(0, c, serif);
        g.setCellAlignment(0, c, Qt::AlignCenter);
    }
    g.setColWidth(1, h1);
    g.setColWidth(0, pixelsToTwips(g.width()) - h1);
    for (int fila = 1; fila <= 14; ++fila)
        g.setText(fila, 0, QString::number(fila - 1));
}

void PaginaInterrupciones::mostrar()
{
    const EstadoCondiciones &e = estado();
    // The marks stay as they are while they give the limits in force; otherwise (a document
    // opened, a reset) they are the range of the limits, or none when the range is 0..13.
    const auto rango = rangoMarcado(m_marcas);
    // No marks and all fourteen marks both mean 0 to 13, so the limits alone cannot tell which of
    // them to draw. That is why marks that agree are left untouched.
    const bool coinciden = rango ? (rango->first == e.MinInt && rango->second == e.MaxInt)
                                 : (e.MinInt == 0 && e.MaxInt == MaxInterrupciones);
    if (!coinciden) {
        const bool limitadas = e.MinInt > 0 || e.MaxInt < MaxInterrupciones;
        // With a document opened at 3 to 6 and no marks yet, the two disagree and counts 3 to 6
        // become marked. With 0 to 13 and older marks of 3 to 6, all marks are cleared.
        for (int n = 0; n <= MaxInterrupciones; ++n)
            m_marcas[n] = limitadas && n >= e.MinInt && n <= e.MaxInt;
    }
    Grid &g = *rejillaInterrupciones;
    g.hide();
    for (int n = 0; n <= MaxInterrupciones; ++n)
        g.setCellBackColor(n + 1, 1, m_marcas[n] ? Verde : g.backColor());
    g.show();
    PaginaCondicion::mostrar();
}

void PaginaInterrupciones::pulsarCasilla(int fila, int columna)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        // This leaves only the lambda; the header, the count column and rows out of range change
        // nothing.
        if (columna != 1 || fila < 1 || fila > MaxInterrupciones + 1)
            return;
        m_marcas[fila - 1] = !m_marcas[fila - 1];
        marcarCambiada();
        activar(true);
        EstadoCondiciones &e = estado();
        if (const auto rango = rangoMarcado(m_marcas)) {
            e.MinInt = quint8(rango->first);
            e.MaxInt = rango->second;
            // The stretch is filled so that it has no gaps. With 3 to 6 marked, a click on 4 is
            // undone here, one on 6 leaves 3 to 5, and one on 9 gives 3 to 9.
            for (int n = rango->first; n <= rango->second; ++n)
                m_marcas[n] = true;
        } else {
            // No mark is left, so the limits open to the full range. mostrar takes that as
            // agreeing with empty marks and keeps the grid clear.
            e.MinInt = 0;
            e.MaxInt = MaxInterrupciones;
        }
        mostrar();
        casillaActivar->setFocus();
    });
}

void PaginaInterrupciones::InterAcero()
{
    EstadoCondiciones &e = estado();
    e.MaxInt = MaxInterrupciones;
    e.MinInt = 0;
    // The marks are cleared here and not left to mostrar: if all fourteen were set, they would
    // agree with the reset limits 0 to 13 and stay green.
    m_marcas.fill(false);
    Grid &g = *rejillaInterrupciones;
    g.hide();
    for (int n = 0; n <= MaxInterrupciones; ++n)
        g.setCellBackColor(n + 1, 1, g.backColor());
    g.show();
}

void PaginaInterrupciones::ReiniciarInterrupciones()
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        // InterAcero resets limits, marks and cells but neither the tick nor the count of
        // conditions, so both are brought up to date here.
        InterAcero();
        activar(false);
        mostrar();
        m_pestanas.NumeroDeCondiciones();
    });
}
