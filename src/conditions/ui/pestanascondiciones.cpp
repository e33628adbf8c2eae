/*
 * Builds the eleven condition pages, keeps them in an array indexed by condition kind, and carries
 * activations, repaints and resets between them and the shared condition state. A tick by the user
 * enters through pulsarActivar and one made by code through ponerActivacion; both write activas
 * first and, unless the main window is busy, meet in aplicarActivacion, which marks the
 * combination changed and recounts the conditions. NGrup and NAGrup in the state say which group
 * the two group pages show, so they are stored before those pages repaint.
 */
#include "pestanascondiciones.h"

#include "common/bandas.h"
#include "common/combinacion.h"
#include "common/estadoprincipal.h"
#include "conditions/ui/paginaaciertos.h"
#include "conditions/ui/paginacomparaciones.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginagrupos.h"
#include "conditions/ui/paginaintconsecutivas.h"
#include "conditions/ui/paginainterrupciones.h"
#include "conditions/ui/paginarepeticiones.h"
#include "conditions/ui/paginasecuencias.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/paginasumas.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/wholetabs.h"

namespace {

// Titles by condition kind, in the same order as paginas: the constructor pairs the two by index
// alone. The accented "Tríos" is why they are read as UTF-8.
const char *const Titulos[NumTiposCondicion] = {
    "Generales",     "Seguidos",     "Interrupciones",   "Parejas",
    "Tríos",         "Grupos",       "Aciertos",         "Sumas",
    "Comparaciones", "Repeticiones", "Int. consecutivas"};
// Help context of tab 0; tab i takes 81 + i, so the last of the eleven has 91.
constexpr int AyudaPrimeraPestana = 81;

} // namespace

PestanasCondiciones::PestanasCondiciones(EstadoPrincipal &principal, BusyState &ocupado,
                                         QWidget *parent)
    : ContenedorPaginas(principal, ocupado, parent), m_estado(principal.condiciones())
{
    setObjectName(QStringLiteral("SSTab2"));
    setHelpContext(this, 80);

    // The pages receive this object while paginas still holds null pointers, so their constructors
    // cannot reach one another through that array.
    paginaGenerales = new PaginaGenerales(*this);
    paginaSeguidos = new PaginaSeguidos(*this);
    paginaInterrupciones = new PaginaInterrupciones(*this);
    paginaParejas = new PaginaParejas(*this);
    paginaTrios = new PaginaTrios(*this);
    paginaSumas = new PaginaSumas(*this);
    paginaRepeticiones = new PaginaRepeticiones(*this);
    paginaIntConsecutivas = new PaginaIntConsecutivas(*this);
    paginaGrupos = new PaginaGrupos(*this);
    paginaAciertos = new PaginaAciertos(*this);
    paginaComparaciones = new PaginaComparaciones(*this);
    // This order, not the order of creation above, ties page i to activas[i] and to title i;
    // "Sumas" sits at index 7, the box that aplicarActivacion validates.
    paginas = {paginaGenerales,     paginaSeguidos,     paginaInterrupciones, paginaParejas,
               paginaTrios,         paginaGrupos,       paginaAciertos,       paginaSumas,
               paginaComparaciones, paginaRepeticiones, paginaIntConsecutivas};
    for (int i = 0; i < NumTiposCondicion; ++i) {
        addTab(paginas[i], QString::fromUtf8(Titulos[i]));
        // Each tab opens its own part of the conditions' page.
        setHelpContext(paginas[i], AyudaPrimeraPestana + i);
    }
    // Connected after the tabs are added: QTabWidget already signals a current tab when it gets
    // its first one, and that must not overwrite Tabi.
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        // The index is -1 when no tab is current; Tabi then keeps its last value.
        if (i >= 0)
            m_estado.Tabi = i;
        paginaComparaciones->subirFilas();
    });
    // A click on the tab already in front changes no index and raises no currentChanged, so the
    // clicks are followed as well.
    connect(this, &QTabWidget::tabBarClicked, this, [this] { paginaComparaciones->subirFilas(); });

    // Eleven tabs are more than the strip holds.
    new WholeTabs(this);
}

void PestanasCondiciones::disponer()
{
    paginaGenerales->disponer();
    paginaInterrupciones->disponer();
    // The upper limit that restricts nothing: the report prints MaxInt only when it is below 13.
    m_estado.MaxInt = 13;
    paginaGrupos->disponer();
    paginaAciertos->disponer();
    paginaSumas->disponer();
    paginaComparaciones->disponer();
}

void PestanasCondiciones::toleranciasACero()
{
    paginaGrupos->toleranciaACero();
    paginaAciertos->toleranciaACero();
}

void PestanasCondiciones::mostrar()
{
    for (PaginaCondicion *pagina : paginas)
        pagina->mostrar();
}

void PestanasCondiciones::pulsarActivar(int i, bool marcada)
{
    // Stored even while the window is busy, so only the handling is skipped and the state still
    // agrees with the box.
    m_estado.activas[i] = marcada ? 1 : 0;
    if (principal().ocupada())
        return;
    aplicarActivacion(i);
}

void PestanasCondiciones::ponerActivacion(int i, bool activa)
{
    // The box is set even when the state already holds the value; only the handling depends on a
    // real change.
    paginas[i]->marcarCasilla(activa);
    const quint8 valor = activa ? 1 : 0;
    if (m_estado.activas[i] == valor)
        return;
    m_estado.activas[i] = valor;
    if (!principal().ocupada())
        aplicarActivacion(i);
}

void PestanasCondiciones::aplicarActivacion(int i)
{
    EstadoCombinacion &combinacion = principal().estado();
    combinacion.marcarCambiada();
    combinacion.setPasoHabilitado(4, false);
    const bool marcada = m_estado.activas[i] == 1;
    // Box 5 speaks for the group on show, so its flag goes under NGrup before MaxGr is given the
    // state. Box 6 does the same with NAGrup.
    if (i == CondGrupos) {
        m_estado.GrupoActivo[m_estado.NGrup] = marcada;
        MaxGr(m_estado);
    } else if (i == CondAciertos) {
        m_estado.AciertoActivo[m_estado.NAGrup] = marcada;
        MaxAGr(m_estado);
    } else if (i == CondSumas && marcada && !paginaSumas->validarYPonerEnVigor()) {
        // Unticking changes the state from 1 to 0 and so re-enters this method, where marcada is
        // now false and this branch is skipped; the recursion ends there. The box is already off
        // while the message is open.
        ponerActivacion(CondSumas, false);
        Messages::information(this,
                              QStringLiteral("Debe indicar la Suma mínima y máxima dentro de los "
                                             "límites. La mínima debe ser menor o igual que la "
                                             "máxima."));
    }
    // Comes last so that the count sees the final activas, including a box 7 that has just been
    // refused.
    NumeroDeCondiciones();
}

void PestanasCondiciones::NumeroDeCondiciones()
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no argument.
    m_estado.NCond = ::NumeroDeCondiciones(m_estado);
}

// The moves stop at both ends: from group 0 a -1 stays at 0. Other values are taken as an index
// without a range check, and index 1 can only be shown through MostrarGrupo.
void PestanasCondiciones::MoverGrup(int inc)
{
    if (inc == 1)
        MostrarGrupo(std::min(m_estado.NGrup + 1, NumGrupos - 1));
    else if (inc == -1)
        MostrarGrupo(std::max(m_estado.NGrup - 1, 0));
    else
        MostrarGrupo(inc);
}

void PestanasCondiciones::MostrarGrupo(int n)
{
    m_estado.NGrup = n;
    paginaGrupos->mostrar();
}

void PestanasCondiciones::MoverAGrup(int inc)
{
    if (inc == 1)
        MostrarAGrupo(std::min(m_estado.NAGrup + 1, NumGrupos - 1));
    else if (inc == -1)
        MostrarAGrupo(std::max(m_estado.NAGrup - 1, 0));
    else
        MostrarAGrupo(inc);
}

void PestanasCondiciones::MostrarAGrupo(int n)
{
    m_estado.NAGrup = n;
    paginaAciertos->mostrar();
}

void PestanasCondiciones::ConSumas()
{
    paginaSumas->ConSumas();
}

void PestanasCondiciones::ReiniciarGenerales()
{
    paginaGenerales->ReiniciarGenerales();
}

void PestanasCondiciones::ReiniciarSeguidos()
{
    paginaSeguidos->ReiniciarSeguidos();
}

void PestanasCondiciones::ReiniciarInterrupciones()
{
    paginaInterrupciones->ReiniciarInterrupciones();
}

void PestanasCondiciones::ReiniciarParejas()
{
    paginaParejas->ReiniciarParejas();
}

void PestanasCondiciones::ReiniciarTrios()
{
    paginaTrios->ReiniciarTrios();
}

void PestanasCondiciones::ReiniciarSumas()
{
    paginaSumas->ReiniciarSumas();
}

void PestanasCondiciones::ReiniciarRepeticiones()
{
    paginaRepeticiones->ReiniciarRepeticiones();
}

void PestanasCondiciones::ReiniciarIntConsecutivas()
{
    paginaIntConsecutivas->ReiniciarIntConsecutivas();
}

void PestanasCondiciones::ReiniciarComparaciones()
{
    paginaComparaciones->ReiniciarComparaciones();
}

void PestanasCondiciones::ReiniciarGrupo(int grupo)
{
    paginaGrupos->ReiniciarGrupo(grupo);
}

void PestanasCondiciones::ReiniciarGrupoAciertos(int grupo)
{
    paginaAciertos->ReiniciarGrupoAciertos(grupo);
}

// Repetitions and consecutive interruptions survive a NuevaJornada reset. GruposMostrados clears
// just the two groups on show and leaves both tolerances alone; the other kinds clear every group.
void PestanasCondiciones::ReiniciarCondiciones(Reinicio reinicio)
{
    ReiniciarGenerales();
    ReiniciarSeguidos();
    ReiniciarInterrupciones();
    ReiniciarParejas();
    ReiniciarTrios();
    ReiniciarSumas();
    ReiniciarComparaciones();
    if (reinicio != Reinicio::NuevaJornada) {
        ReiniciarRepeticiones();
        ReiniciarIntConsecutivas();
    }
    if (reinicio == Reinicio::GruposMostrados) {
        ReiniciarGrupo(m_estado.NGrup);
        ReiniciarGrupoAciertos(m_estado.NAGrup);
        return;
    }
    for (int g = 0; g < NumGrupos; ++g)
        ReiniciarGrupo(g);
    m_estado.TolGrupos = 0;
    m_estado.TolAciertos = 0;
    for (int g = 0; g < NumGrupos; ++g)
        ReiniciarGrupoAciertos(g);
    // Back to the first group once all are cleared; the early return above keeps the user's place
    // instead.
    m_estado.NGrup = 0;
    m_estado.NAGrup = 0;
}
