/*
 * Holds the choice of general counts mainly as cell colours: a click recolours one cell, and
 * recalcular then reads the green cells back into the chosen limits of the state. In the other
 * direction mostrar paints the whole grid from the state, and pintarPosibles adapts the colours
 * already there to new possible limits. A reset derives the possible limits from the base again,
 * clears the chosen ones and repaints. Because the grid is read as well as written, the colours
 * and the state must be kept in step.
 */
#include "paginagenerales.h"

#include "common/estadoprincipal.h"
#include "common/pronosticobase.h"
#include "conditions/resumenbase.h"
#include "conditions/ui/contenedorpaginas.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

namespace {
// These three colours are data, not only decoration: clicks and recalcular compare cells with
// them, so a cell painted in another shade would count as neither possible nor chosen.
const QColor Verde = colorFromBgr(0x00FF00);
const QColor Gris = colorFromBgr(0xC0C0C0);
const QColor Blanco = colorFromBgr(0xFFFFFF);
constexpr int MaxCuenta = 14;

// One grid column with pointers to its four limits in the state, so that one loop can serve all
// three columns. The names ending in F are the chosen limits, the others the possible ones.
struct Columna
{
    int columna;
    quint8 EstadoCondiciones::*minimo;
    quint8 EstadoCondiciones::*maximo;
    quint8 EstadoCondiciones::*minimoF;
    quint8 EstadoCondiciones::*maximoF;
};

const Columna Columnas[] = {
    {1, &EstadoCondiciones::MinV, &EstadoCondiciones::MaxV, &EstadoCondiciones::MinVF,
     &EstadoCondiciones::MaxVF},
    {2, &EstadoCondiciones::MinX, &EstadoCondiciones::MaxX, &EstadoCondiciones::MinXF,
     &EstadoCondiciones::MaxXF},
    {3, &EstadoCondiciones::Min2, &EstadoCondiciones::Max2, &EstadoCondiciones::Min2F,
     &EstadoCondiciones::Max2F},
};
} // namespace

PaginaGenerales::PaginaGenerales(ContenedorPaginas &pestanas)
    : PaginaCondicion(pestanas, CondGenerales, QStringLiteral("Nº de Variantes, Equis y Doses"),
                      QStringLiteral("Indique el número mínimo o máximo de Variantes, Equis o "
                                     "Doses, que es probable que salgan en la Quiniela, pinchando "
                                     "en las casillas correspondientes."),
                      0)
{
    // Sixteen rows are the header and the counts 0 to 14; four columns are the count itself and
    // the three values.
    Grid *g = Paginas::rejilla(this, Controles::rejillaGenerales.text(), 16, 4, 1, 1,
                               QRect(300, 500, 2400, 0));
    rejillaGenerales = g;
    connect(g, &Grid::mousePressed, this, [this](int fila, int columna, Qt::MouseButton boton) {
        if (boton == Qt::LeftButton && fila >= 0)
            pulsarCasilla(fila, columna);
    });
    botonReiniciarGenerales = botonReiniciar(Controles::botonReiniciarGenerales);
    connect(botonReiniciarGenerales, &QPushButton::clicked, this,
            &PaginaGenerales::ReiniciarGenerales);
}

void PaginaGenerales::disponer()
{
    Grid &g = *rejillaGenerales;
    const int h1 = g.rowHeightTwips(1);
    g.setRowHeightTwips(0, qRound(h1 * 1.25));
    const char *const cabecera[] = {"Nº", "V", "X", "2"};
    for (int c = 0; c < 4; ++c) {
        g.setText(0, c, QString::fromUtf8(cabecera[c]));
        g.setCellBold(0, c, true);
        g.setCellAlignment(0, c, Qt::AlignCenter);
    }
    for (int c = 1; c <= 3; ++c)
        g.setColWidth(c, h1);
    // The count column takes the width left by the three square value columns.
    g.setColWidth(0, pixelsToTwips(g.width()) - 3 * h1);
    for (int fila = 1; fila <= 15; ++fila)
        g.setText(fila, 0, QString::number(fila - 1));
}

void PaginaGenerales::mostrar()
{
    const EstadoCondiciones &e = estado();
    struct Rango
    {
        int min, max, minF, maxF;
    };
    const Rango rangos[] = {{e.MinV, e.MaxV, e.MinVF, e.MaxVF},
                            {e.MinX, e.MaxX, e.MinXF, e.MaxXF},
                            {e.Min2, e.Max2, e.Min2F, e.Max2F}};
    Grid &g = *rejillaGenerales;
    g.hide();
    for (int c = 0; c < 3; ++c) {
        const Rango &r = rangos[c];
        // A chosen pair equal to the possible one, or 0 to 0 after a reset, marks nothing.
        const bool elegido = !(r.minF == 0 && r.maxF == 0) && (r.minF != r.min || r.maxF != r.max);
        for (int n = 0; n <= 14; ++n) {
            // With possible limits 2 to 9 and chosen 4 to 6, counts 0, 1 and 10 to 14 turn silver,
            // 4 to 6 green, and 2, 3, 7, 8 and 9 white.
            QColor color = Blanco;
            if (n < r.min || n > r.max)
                color = Gris;
            else if (elegido && n >= r.minF && n <= r.maxF)
                color = Verde;
            g.setCellBackColor(n + 1, c + 1, color);
        }
    }
    g.show();
    PaginaCondicion::mostrar();
}

void PaginaGenerales::pulsarCasilla(int fila, int columna)
{
    Grid &g = *rejillaGenerales;
    QCoreApplication::processEvents();
    if (columna >= 1 && columna <= 3) {
        const QColor color = g.cellBackColor(fila, columna);
        // A silver cell matches neither test and keeps its colour, so a click cannot choose an
        // impossible count.
        if (color == Blanco)
            g.setCellBackColor(fila, columna, Verde);
        else if (color == Verde)
            g.setCellBackColor(fila, columna, Blanco);
        QCoreApplication::processEvents();
        marcarCambiada();
        activar(true);
        QCoreApplication::processEvents();
        // recalcular has the last word on the tick set above: it takes it away again when the
        // click removed the last green cell. It also closes gaps, so with 4 to 7 green a click on
        // 5 changes nothing in the end, one on 7 leaves 4 to 6, and one on 9 stretches the choice
        // to 4 to 9.
        recalcular();
    }
    casillaActivar->setFocus();
}

void PaginaGenerales::ReiniciarGenerales()
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoCondiciones &e = estado();
        derivarGenerales(marcasDe(m_pestanas.principal().base().marcas()), e);
        // Zeroed after derivarGenerales, so the zeros stand whatever that call writes. mostrar
        // reads 0 to 0 as no choice and leaves the possible cells white.
        e.MinVF = e.MaxVF = e.MinXF = e.MaxXF = e.Min2F = e.Max2F = 0;
        activar(false);
        mostrar();
        m_pestanas.NumeroDeCondiciones();
    });
}

// Needs the new possible limits in the state before it is called. It leaves the chosen limits
// alone: they follow the colours only when recalcular runs.
bool PaginaGenerales::pintarPosibles()
{
    const EstadoCondiciones &e = estado();
    Grid &g = *rejillaGenerales;
    bool perdido = false;
    g.hide();
    for (const Columna &c : Columnas) {
        for (int n = 0; n <= MaxCuenta; ++n) {
            // Read before painting, because silver would wipe out the sign that the count was
            // chosen. With 3 to 6 green and new limits 0 to 4, counts 5 and 6 turn silver, 3 and 4
            // stay green, and the result is true.
            const bool verde = g.cellBackColor(n + 1, c.columna) == Verde;
            if (n < e.*c.minimo || n > e.*c.maximo) {
                g.setCellBackColor(n + 1, c.columna, Gris);
                perdido = perdido || verde;
            } else if (!verde) {
                g.setCellBackColor(n + 1, c.columna, Blanco);
            }
        }
    }
    g.show();
    return perdido;
}

void PaginaGenerales::recalcular()
{
    EstadoCondiciones &e = estado();
    Grid &g = *rejillaGenerales;
    g.hide();
    bool alguna = false;
    for (const Columna &c : Columnas) {
        // The possible limits are written first, so a column without green cells can simply be
        // skipped below and still holds a valid range.
        e.*c.minimoF = e.*c.minimo;
        e.*c.maximoF = e.*c.maximo;
        int primera = -1;
        int ultima = -1;
        for (int fila = 1; fila <= MaxCuenta + 1; ++fila) {
            if (g.cellBackColor(fila, c.columna) != Verde)
                continue;
            if (primera < 0)
                primera = fila;
            ultima = fila;
        }
        if (primera < 0)
            continue;
        // Rows are one ahead of counts because of the header: green rows 4 to 7 give the limits 3
        // to 6.
        e.*c.minimoF = quint8(primera - 1);
        e.*c.maximoF = quint8(ultima - 1);
        for (int fila = primera; fila <= ultima; ++fila)
            g.setCellBackColor(fila, c.columna, Verde);
        alguna = true;
    }
    // Unticked, then ticked again when a column has a green cell, as the box's own clicks do.
    activar(false);
    if (alguna)
        activar(true);
    g.show();
}
