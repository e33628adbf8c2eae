/*
 * Page for editing groups of hits: a grid of signs per match, and a grid with the allowed number
 * of hits and misses. All of it works on the group selected by NAGrup in the shared condition
 * state, so moving to another group means changing that index and painting again. A click changes
 * the state first, then recounts the groups and conditions, and repaints last from the stored
 * values. Hits and misses are two views of one choice, so both rows are always written together.
 * The two grid handlers ignore clicks while the page is busy and hold a busy guard while they
 * work.
 */
#include "paginaaciertos.h"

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

// Position signo of an entry holds either its own sign or something else, such as a blank; only
// its own sign counts as named.
bool nombrado(const std::array<char, 3> &s, int signo)
{
    return s[signo] == "1X2"[signo];
}

} // namespace

// Builds the controls and connects them; the headings, the tolerance values and the first painting
// are left to disponer.
PaginaAciertos::PaginaAciertos(ContenedorPaginas &pestanas)
    : PaginaCondicion(pestanas, CondAciertos, QStringLiteral("Aciertos o fallos"),
                      QStringLiteral("Seleccione los Partidos del Grupo, marcando el resultado "
                                     "de cada Partido, e indique los aciertos o fallos que puede "
                                     "haber en dichos pronósticos respecto a la quiniela "
                                     "ganadora"))
{
    etiquetaGrupoAciertos =
        Paginas::etiqueta(this, QStringLiteral("Grupo nº 1"), QRect(300, 450, 2000, 300));
    setControlName(etiquetaGrupoAciertos, Controles::etiquetaGrupoAciertos);
    rejillaSignosAciertos = Paginas::rejilla(this, Controles::rejillaSignosAciertos.text(), 14, 4,
                                             0, 1, QRect(300, 800, 1600, 0));
    // Wide enough for fifteen columns of two digits, each with its line and margins.
    rejillaAciertosFallos = Paginas::rejilla(this, Controles::rejillaAciertosFallos.text(), 3, 16,
                                             1, 1, QRect(2100, 800, 4290, 0));
    // Column 0 is let through on purpose of the check on rows alone, so pulsarSigno has to tell it
    // apart from the sign columns.
    connect(rejillaSignosAciertos, &Grid::mousePressed, this,
            [this](int fila, int columna, Qt::MouseButton boton) {
                if (boton == Qt::LeftButton && fila >= 0)
                    pulsarSigno(fila, columna);
            });
    connect(rejillaAciertosFallos, &Grid::mousePressed, this,
            [this](int fila, int columna, Qt::MouseButton) {
                if (fila >= 0 && columna >= 0)
                    pulsarAciertosFallos(fila, columna);
            });
    const char *const navegacion[] = {"|<<", "<<", ">>", ">>|"};
    for (int i = 0; i < 4; ++i) {
        botonesGrupoAciertos[i] = new QPushButton(QString::fromLatin1(navegacion[i]), this);
        setControlName(botonesGrupoAciertos[i], Controles::botonesGrupoAciertos, i);
        botonesGrupoAciertos[i]->setGeometry(rectTwips(2100 + 560 * i, 1800, 520, 350));
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(botonesGrupoAciertos[i], &QPushButton::clicked, this,
                [this, i] { navegarGruposAciertos(i); });
    }
    botonDesactivarAciertos = new QPushButton(QStringLiteral("Desactivar todos"), this);
    setControlName(botonDesactivarAciertos, Controles::botonDesactivarAciertos);
    botonDesactivarAciertos->setGeometry(rectTwips(4400, 1800, 1600, 350));
    connect(botonDesactivarAciertos, &QPushButton::clicked, this,
            &PaginaAciertos::desactivarAciertos);
    Paginas::etiqueta(this, QStringLiteral("Tolerancia Grupos Ac. fallados"),
                      QRect(2100, 2400, 2950, 300));
    listaToleranciaAciertos = Paginas::lista(this, Controles::listaToleranciaAciertos.text(),
                                             QRect(5100, 2360, 700, 315));
    connect(listaToleranciaAciertos, &QComboBox::activated, this,
            &PaginaAciertos::elegirToleranciaAciertos);
    botonReiniciarGrupoAciertos = botonReiniciar(Controles::botonReiniciarGrupoAciertos);
    // NAGrup is read at the moment of the click, so the button resets the group then selected and
    // not the one present at construction.
    connect(botonReiniciarGrupoAciertos, &QPushButton::clicked, this,
            [this] { ReiniciarGrupoAciertos(estado().NAGrup); });
}

void PaginaAciertos::disponer()
{
    Paginas::disponerSignos(*rejillaSignosAciertos);
    Grid &g = *rejillaAciertosFallos;
    // Two-digit values must show whole in the narrow cells.
    g.setTextElideMode(Qt::ElideNone);
    g.setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    // Sets aside 950 twips for the title column and the edges, and shares the rest among the
    // fifteen value columns. The loop also sizes column 0, so its own width of 900 has to be set
    // afterwards.
    const int ancho = qRound((pixelsToTwips(g.width()) - 950) / 15.0);
    for (int c = 0; c < 16; ++c)
        g.setColWidth(c, ancho);
    g.setColWidth(0, 900);
    // Column c stands for the count c - 1, giving headings 0 to 14; pulsarAciertosFallos relies on
    // the same shift.
    for (int c = 1; c <= 15; ++c)
        g.setText(0, c, QString::number(c - 1));
    const char *const filas[] = {"Aciertos", "Fallos"};
    for (int fila = 1; fila <= 2; ++fila) {
        g.setText(fila, 0, QString::fromLatin1(filas[fila - 1]));
        // The row titles get their own font because the narrow one set on the grid is meant for
        // the numbers.
        g.setCellFont(fila, 0, QFont(QStringLiteral("Arial"), 8));
    }
    Paginas::llenar(*listaToleranciaAciertos, 0, 10);
    // Comes last because it paints into the grids prepared above.
    mostrar();
}

void PaginaAciertos::mostrar()
{
    EstadoCondiciones &e = estado();
    const int a = e.NAGrup;
    etiquetaGrupoAciertos->setText(QStringLiteral("Grupo nº %1").arg(a + 1));
    const QColor texto = palette().color(QPalette::WindowText);
    // The grid is hidden while its 42 sign cells are repainted, so the intermediate steps do not
    // show.
    rejillaSignosAciertos->hide();
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            Paginas::pintarSigno(*rejillaSignosAciertos, m, s, nombrado(e.AciertoSignos(m, a), s),
                                 texto);
    }
    rejillaSignosAciertos->show();
    pintarRangos();
    mostrarActivacion();
    // A hidden box cannot usefully take the focus, for instance when another tab is in front.
    if (casillaActivar->isVisible())
        casillaActivar->setFocus();
}

void PaginaAciertos::mostrarTolerancia()
{
    Paginas::seleccionar(*listaToleranciaAciertos, estado().TolAciertos);
}

// Fills in a tolerance only when the list shows none, and sets list and state together; a value
// already chosen is left alone.
void PaginaAciertos::toleranciaACero()
{
    if (listaToleranciaAciertos->currentText().isEmpty()) {
        listaToleranciaAciertos->setCurrentText(QStringLiteral("0"));
        estado().TolAciertos = 0;
    }
}

void PaginaAciertos::mostrarActivacion()
{
    EstadoCondiciones &e = estado();
    // The state has one activation entry for this whole kind of condition, while each group has
    // its own flag. The entry therefore follows the selected group and must be refreshed whenever
    // the group or its flag changes.
    e.activas[CondAciertos] = e.AciertoActivo[e.NAGrup] ? 1 : 0;
    // The base class must be named: a plain mostrar() would call this page's own version, which
    // calls back here without end.
    PaginaCondicion::mostrar();
}

void PaginaAciertos::pintarRangos()
{
    const EstadoCondiciones &e = estado();
    const int a = e.NAGrup;
    rejillaAciertosFallos->hide();
    Paginas::pintarFilaRango(*rejillaAciertosFallos, 1, e.AciertoMin[a], e.AciertoMax[a],
                             e.AciertoMinF[a], e.AciertoMaxF[a]);
    Paginas::pintarFilaRango(*rejillaAciertosFallos, 2, e.FalloMin[a], e.FalloMax[a],
                             e.FalloMinF[a], e.FalloMaxF[a]);
    rejillaAciertosFallos->show();
}

void PaginaAciertos::pulsarSigno(int fila, int columna)
{
    if (ocupada() || fila < 0 || fila >= NumPartidos)
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoCondiciones &e = estado();
        const int a = e.NAGrup;
        // A click on column 0 changes no sign, but the steps after this block still run: the
        // ranges are reset and the group is deactivated.
        if (columna >= 1 && columna <= 3) {
            const int s = columna - 1;
            char &c = e.AciertoSignos(fila, a)[s];
            // A named sign can always be removed, but a new one is accepted only if the base
            // forecast marks it for that match.
            if (nombrado(e.AciertoSignos(fila, a), s))
                c = ' ';
            else if (m_pestanas.principal().base().marcado(fila, s))
                c = "1X2"[s];
        }
        casillaActivar->setFocus();
        // Needs the sign already changed, because the ranges come from the number of matches that
        // name one. The chosen limits go back to 0..n, so the group is also deactivated until a
        // range is picked again.
        componerGrupoAciertos(e, a);
        e.AciertoActivo[a] = false;
        MaxAGr(e);
        m_pestanas.NumeroDeCondiciones();
        mostrar();
    });
}

void PaginaAciertos::navegarGruposAciertos(int i)
{
    if (ocupada())
        return;
    // The middle entries are steps relative to the current group and the outer ones are group
    // indexes, which is why two different calls use them.
    const int destinos[] = {0, -1, 1, NumGrupos - 1};
    if (i == 1 || i == 2)
        m_pestanas.MoverAGrup(destinos[i]);
    else
        m_pestanas.MostrarAGrupo(destinos[i]);
}

void PaginaAciertos::pulsarAciertosFallos(int fila, int columna)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        casillaActivar->setFocus();
        rejillaAciertosFallos->setCurrentCell(fila, columna);
        // Title cells still become the current cell but change nothing; leaving the lambda here
        // also releases the busy guard.
        if (fila < 1 || fila > 2 || columna < 1 || columna > 15)
            return;
        EstadoCondiciones &e = estado();
        const int a = e.NAGrup;
        const int n = partidosAciertos(e, a);
        const bool aciertos = fila == 1;
        quint8 &minF = aciertos ? e.AciertoMinF[a] : e.FalloMinF[a];
        quint8 &maxF = aciertos ? e.AciertoMaxF[a] : e.FalloMaxF[a];
        // References to the opposite row, so that one click updates both rows whichever was
        // clicked.
        quint8 &otroMinF = aciertos ? e.FalloMinF[a] : e.AciertoMinF[a];
        quint8 &otroMaxF = aciertos ? e.FalloMaxF[a] : e.AciertoMaxF[a];
        // The cell's column gives the count directly: column 4 means 3 hits or misses, tested
        // against 0..n.
        const RangoPulsado p = pulsarRango(0, n, minF, maxF, columna - 1,
                                           Paginas::conMagenta(*rejillaAciertosFallos, fila));
        if (p.activa)
            e.AciertoActivo[a] = true;
        // Handled after p.activa so that an empty selection wins: both rows return to the full
        // 0..n and the group ends up inactive.
        if (p.vacia) {
            minF = otroMinF = 0;
            maxF = otroMaxF = quint8(n);
            e.AciertoActivo[a] = false;
        } else {
            minF = quint8(p.minimo);
            maxF = quint8(p.maximo);
            // The opposite row is the complement with its ends swapped: with n = 6 and hits 4..5,
            // the misses become 1..2.
            otroMinF = quint8(n - p.maximo);
            otroMaxF = quint8(n - p.minimo);
        }
        MaxAGr(e);
        marcarCambiada();
        m_pestanas.NumeroDeCondiciones();
        // Both rows are repainted because both ranges have moved, whichever row was clicked.
        Paginas::pintarFilaRango(*rejillaAciertosFallos, 1, 0, n, e.AciertoMinF[a],
                                 e.AciertoMaxF[a], !p.vacia);
        Paginas::pintarFilaRango(*rejillaAciertosFallos, 2, 0, n, e.FalloMinF[a], e.FalloMaxF[a],
                                 !p.vacia);
        mostrarActivacion();
    });
}

// Clears the flags of all the groups, not just the selected one; their signs and chosen ranges
// stay stored.
void PaginaAciertos::desactivarAciertos()
{
    if (ocupada())
        return;
    EstadoCondiciones &e = estado();
    e.AciertoActivo.fill(false);
    e.MaxAGrup = 0;
    activar(false);
    m_pestanas.NumeroDeCondiciones();
}

void PaginaAciertos::elegirToleranciaAciertos()
{
    // MaxAGrup is passed as the limit for the tolerance, and TolAciertos as the stored value that
    // goes with the list.
    Paginas::corregirTolerancia(
        this, *listaToleranciaAciertos, estado().MaxAGrup, estado().TolAciertos,
        QStringLiteral("No tiene sentido que el número de Grupos de Aciertos fallados pueda ser "
                       "mayor que el número de Grupos creados."));
}

void PaginaAciertos::ReiniciarGrupoAciertos(int a)
{
    runGuarded(this, [&] {
        EstadoCondiciones &e = estado();
        for (int m = 0; m < NumPartidos; ++m)
            e.AciertoSignos(m, a) = {' ', ' ', ' '};
        e.AciertoActivo[a] = false;
        // Zero is the full range of a group without signs, the same result componerGrupoAciertos
        // gives when n is 0.
        e.AciertoMin[a] = e.AciertoMax[a] = e.FalloMin[a] = e.FalloMax[a] = 0;
        e.AciertoMinF[a] = e.AciertoMaxF[a] = e.FalloMinF[a] = e.FalloMaxF[a] = 0;
        MaxAGr(e);
        // Shows the group once its state is fully cleared, so the tab set finds the new values.
        m_pestanas.MostrarAGrupo(a);
    });
}
