/*
 * Edits one group at a time, the one whose index is NGrup, in state arrays that hold a slot for
 * each group. A click on a match changes the membership, has the group composed again and switches
 * it off; a click on a range cell changes the chosen limits and may switch it on. Each change of
 * these activity flags is followed by bringing MaxGrup up to date, through MaxGr or directly, and
 * the tick box mirrors the flag of the group shown. Most handlers leave at once while the page is
 * busy and hold a BusyGuard for the rest of their work.
 */
#include "paginagrupos.h"

#include "common/estadoprincipal.h"
#include "common/pronosticobase.h"
#include "conditions/edicioncondiciones.h"
#include "conditions/resumenbase.h"
#include "conditions/ui/contenedorpaginas.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Points at whole arrays, one element per group, so the caller picks the group by index and can
// write through the pointers into the state.
struct Rango
{
    std::array<quint8, NumGrupos> *min, *max, *minF, *maxF;
};

// Index k is 0 for "1", 1 for "X", 2 for "2", and any other value means V. The ranges grid shows k
// in row k + 1. The pointers lead into e and are good only as long as it lives.
Rango rango(EstadoCondiciones &e, int k)
{
    switch (k) {
    case 0:
        return {&e.GrupoMin1, &e.GrupoMax1, &e.GrupoMin1F, &e.GrupoMax1F};
    case 1:
        return {&e.GrupoMinX, &e.GrupoMaxX, &e.GrupoMinXF, &e.GrupoMaxXF};
    case 2:
        return {&e.GrupoMin2, &e.GrupoMax2, &e.GrupoMin2F, &e.GrupoMax2F};
    default:
        return {&e.GrupoMinV, &e.GrupoMaxV, &e.GrupoMinVF, &e.GrupoMaxVF};
    }
}

} // namespace

PaginaGrupos::PaginaGrupos(ContenedorPaginas &pestanas)
    : PaginaCondicion(pestanas, CondGrupos, QStringLiteral("Grupos de Partidos"),
                      QStringLiteral("Seleccione los Partidos del Grupo e indique el máximo y el "
                                     "mínimo de Unos, Equis, Doses o Variantes que se pueden "
                                     "dar."))
{
    etiquetaGrupo =
        Paginas::etiqueta(this, QStringLiteral("Grupo nº 1"), QRect(300, 450, 2000, 300));
    setControlName(etiquetaGrupo, Controles::etiquetaGrupo);
    // This grid has no header row, so its row number is the match index itself. The ranges grid
    // below has a header row and a label column, and both its indexes are shifted by one.
    rejillaPartidosGrupo = Paginas::rejilla(this, Controles::rejillaPartidosGrupo.text(), 14, 4, 0,
                                            1, QRect(300, 800, 1600, 0));
    rejillaRangosGrupo = Paginas::rejilla(this, Controles::rejillaRangosGrupo.text(), 5, 16, 1, 1,
                                          QRect(2100, 800, 4200, 0));
    connect(rejillaPartidosGrupo, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton boton) {
                // The column is ignored: a left click anywhere in a row switches that match.
                if (boton == Qt::LeftButton && fila >= 0)
                    pulsarPartido(fila);
            });
    connect(rejillaRangosGrupo, &Grid::mousePressed, this,
            [this](int fila, int columna, Qt::MouseButton) {
                if (fila >= 0 && columna >= 0)
                    pulsarRangoGrupo(fila, columna);
            });

    const char *const navegacion[] = {"|<<", "<<", ">>", ">>|"};
    for (int i = 0; i < 4; ++i) {
        botonesGrupo[i] = new QPushButton(QString::fromLatin1(navegacion[i]), this);
        setControlName(botonesGrupo[i], Controles::botonesGrupo, i);
        botonesGrupo[i]->setGeometry(rectTwips(2100 + 560 * i, 2300, 520, 350));
        // The index goes to navegarGrupos, which relies on this order: first, previous, next,
        // last.
        connect(botonesGrupo[i], &QPushButton::clicked, this, [this, i] { navegarGrupos(i); });
    }
    const char *const todos[] = {"Selec. todos", "Borrar todos"};
    for (int i = 0; i < 2; ++i) {
        botonesMarcarTodos[i] = new QPushButton(QString::fromLatin1(todos[i]), this);
        setControlName(botonesMarcarTodos[i], Controles::botonesMarcarTodos, i);
        botonesMarcarTodos[i]->setGeometry(rectTwips(300 + 1150 * i, 4400, 1100, 350));
        connect(botonesMarcarTodos[i], &QPushButton::clicked, this, [this, i] { marcarTodos(i); });
    }
    botonDesactivarGrupos = new QPushButton(QStringLiteral("Desactivar todos"), this);
    setControlName(botonDesactivarGrupos, Controles::botonDesactivarGrupos);
    botonDesactivarGrupos->setGeometry(rectTwips(4400, 2300, 1600, 350));
    connect(botonDesactivarGrupos, &QPushButton::clicked, this, &PaginaGrupos::desactivarGrupos);

    Paginas::etiqueta(this, QStringLiteral("Tolerancia Grupos fallados"),
                      QRect(2100, 2900, 2950, 300));
    listaToleranciaGrupos =
        Paginas::lista(this, Controles::listaToleranciaGrupos.text(), QRect(5100, 2860, 700, 315));
    connect(listaToleranciaGrupos, &QComboBox::activated, this,
            &PaginaGrupos::elegirToleranciaGrupos);
    botonReiniciarGrupo = botonReiniciar(Controles::botonReiniciarGrupo);
    connect(botonReiniciarGrupo, &QPushButton::clicked, this,
            [this] { ReiniciarGrupo(estado().NGrup); });
}

void PaginaGrupos::disponer()
{
    Paginas::disponerSignos(*rejillaPartidosGrupo);
    Grid &g = *rejillaRangosGrupo;
    // Two-digit values must show whole in the narrow cells.
    g.setTextElideMode(Qt::ElideNone);
    g.setFont(QFont(QStringLiteral("SMALL FONTS"), 7));
    // Sixteen equal columns share the width after 100 twips are set aside: 4200 twips give 4100 /
    // 16 = 256.25, rounded to 256.
    const int ancho = qRound((pixelsToTwips(g.width()) - 100) / 16.0);
    for (int c = 0; c < 16; ++c)
        g.setColWidth(c, ancho);
    for (int c = 1; c <= 15; ++c)
        g.setText(0, c, QString::number(c - 1));
    const char *const filas[] = {"1", "X", "2", "V"};
    for (int fila = 1; fila <= 4; ++fila)
        g.setText(fila, 0, QString::fromLatin1(filas[fila - 1]));
    Paginas::llenar(*listaToleranciaGrupos, 0, 10);
    mostrar();
}

void PaginaGrupos::mostrar()
{
    EstadoCondiciones &e = estado();
    const int g = e.NGrup;
    etiquetaGrupo->setText(QStringLiteral("Grupo nº %1").arg(g + 1));
    const PronosticoBase &base = m_pestanas.principal().base();
    const QColor texto = palette().color(QPalette::WindowText);
    rejillaPartidosGrupo->hide();
    for (int m = 0; m < NumPartidos; ++m) {
        // A sign is drawn only when the match belongs to the group and the base has that sign
        // marked. A match of the group with "1" and "X" in the base shows those two and not "2"; a
        // match outside the group shows none.
        for (int s = 0; s < 3; ++s)
            Paginas::pintarSigno(*rejillaPartidosGrupo, m, s,
                                 e.GrupoPartido(m, g) && base.marcado(m, s), texto);
    }
    rejillaPartidosGrupo->show();
    pintarRangos();
    mostrarActivacion();
    if (casillaActivar->isVisible())
        casillaActivar->setFocus();
}

// TolGrupos is one value for all groups, so mostrar, which runs at each change of group, does not
// touch this list.
void PaginaGrupos::mostrarTolerancia()
{
    Paginas::seleccionar(*listaToleranciaGrupos, estado().TolGrupos);
}

void PaginaGrupos::toleranciaACero()
{
    // A list that already shows a value keeps it, and TolGrupos stays as it is.
    if (listaToleranciaGrupos->currentText().isEmpty()) {
        listaToleranciaGrupos->setCurrentText(QStringLiteral("0"));
        estado().TolGrupos = 0;
    }
}

void PaginaGrupos::mostrarActivacion()
{
    EstadoCondiciones &e = estado();
    // The page has a single entry in activas but each group has its own flag, so the flag of the
    // group shown is copied there before the base class draws the page. The entry therefore says
    // nothing about the other groups.
    e.activas[CondGrupos] = e.GrupoActivo[e.NGrup] ? 1 : 0;
    PaginaCondicion::mostrar();
}

void PaginaGrupos::pintarRangos()
{
    EstadoCondiciones &e = estado();
    const int g = e.NGrup;
    rejillaRangosGrupo->hide();
    for (int k = 0; k < 4; ++k) {
        const Rango r = rango(e, k);
        Paginas::pintarFilaRango(*rejillaRangosGrupo, k + 1, (*r.min)[g], (*r.max)[g], (*r.minF)[g],
                                 (*r.maxF)[g]);
    }
    rejillaRangosGrupo->show();
}

// Leaves the busy guard, the count of conditions and the redraw to its callers, which lets
// marcarTodos run it once per match and draw once at the end.
void PaginaGrupos::alternarPartido(int fila)
{
    EstadoCondiciones &e = estado();
    const int g = e.NGrup;
    e.GrupoPartido(fila, g) = !e.GrupoPartido(fila, g);
    // Composed after the membership has changed, since the group's ranges depend on which matches
    // are in it.
    componerGrupo(marcasDe(m_pestanas.principal().base().marcas()), e, g);
    // Any change of matches switches the group off until it is activated again. MaxGr follows so
    // that it works from the new flag.
    e.GrupoActivo[g] = false;
    MaxGr(e);
}

void PaginaGrupos::pulsarPartido(int fila)
{
    if (ocupada() || fila < 0 || fila >= NumPartidos)
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        alternarPartido(fila);
        m_pestanas.NumeroDeCondiciones();
        mostrar();
        casillaActivar->setFocus();
    });
}

void PaginaGrupos::marcarTodos(int i)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoCondiciones &e = estado();
        for (int m = 0; m < NumPartidos; ++m)
            e.GrupoPartido(m, e.NGrup) = i == 1;
        for (int m = 0; m < NumPartidos; ++m)
            alternarPartido(m);
        m_pestanas.NumeroDeCondiciones();
        mostrar();
    });
}

void PaginaGrupos::navegarGrupos(int i)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        // The outer buttons give a group index, 0 or the last one, and the inner two a step of -1
        // or 1. Hence the two different calls below: MostrarGrupo takes an index, MoverGrup a
        // step.
        const int destinos[] = {0, -1, 1, NumGrupos - 1};
        if (i == 1 || i == 2)
            m_pestanas.MoverGrup(destinos[i]);
        else
            m_pestanas.MostrarGrupo(destinos[i]);
    });
}

void PaginaGrupos::pulsarRangoGrupo(int fila, int columna)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        rejillaRangosGrupo->setCurrentCell(fila, columna);
        if (fila >= 1 && fila <= 4 && columna >= 1 && columna <= 15) {
            EstadoCondiciones &e = estado();
            const int g = e.NGrup;
            const Rango r = rango(e, fila - 1);
            // Column c stands for the count c - 1, so a click in column 5 passes 4. The row's
            // present colouring is also an input, and so it must be read before the row is painted
            // again.
            const RangoPulsado p =
                pulsarRango((*r.min)[g], (*r.max)[g], (*r.minF)[g], (*r.maxF)[g], columna - 1,
                            Paginas::conMagenta(*rejillaRangosGrupo, fila));
            (*r.minF)[g] = quint8(p.minimo);
            (*r.maxF)[g] = quint8(p.maximo);
            // A click here can switch the group on but never off.
            if (p.activa) {
                e.GrupoActivo[g] = true;
                MaxGr(e);
            }
            marcarCambiada();
            m_pestanas.NumeroDeCondiciones();
            // Only the clicked row is painted, because whether the choice is empty is known from p
            // alone: the state does not keep it, and pintarRangos could not pass it on.
            Paginas::pintarFilaRango(*rejillaRangosGrupo, fila, (*r.min)[g], (*r.max)[g], p.minimo,
                                     p.maximo, !p.vacia);
            mostrarActivacion();
        }
        if (casillaActivar->isVisible())
            casillaActivar->setFocus();
    });
}

void PaginaGrupos::desactivarGrupos()
{
    if (ocupada())
        return;
    BusyGuard ocupado_(ocupado());
    EstadoCondiciones &e = estado();
    // Matches and ranges of the groups are kept; only their flags go. With no group active MaxGrup
    // is 0, so it is set directly.
    e.GrupoActivo.fill(false);
    e.MaxGrup = 0;
    mostrarActivacion();
    m_pestanas.NumeroDeCondiciones();
}

void PaginaGrupos::elegirToleranciaGrupos()
{
    // MaxGrup is handed over as the bound for the number of failed groups, and TolGrupos as the
    // value in force.
    Paginas::corregirTolerancia(
        this, *listaToleranciaGrupos, estado().MaxGrup, estado().TolGrupos,
        QStringLiteral("No tiene sentido que el número de Grupos fallados pueda ser mayor que el "
                       "número de Grupos creados."));
}

void PaginaGrupos::ReiniciarGrupo(int g)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoCondiciones &e = estado();
        // The matches are cleared directly, not through alternarPartido, so the group is not
        // composed again and its four ranges have to be zeroed by hand below.
        for (int m = 0; m < NumPartidos; ++m)
            e.GrupoPartido(m, g) = false;
        e.GrupoActivo[g] = false;
        for (int k = 0; k < 4; ++k) {
            const Rango r = rango(e, k);
            (*r.min)[g] = (*r.max)[g] = (*r.minF)[g] = (*r.maxF)[g] = 0;
        }
        MaxGr(e);
        // Group g need not be the one on view, so it is shown after the reset instead of only
        // repainting the page.
        m_pestanas.MostrarGrupo(g);
    });
}
