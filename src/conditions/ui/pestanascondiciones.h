#pragma once

#include "common/operacionescondiciones.h"
#include "conditions/estadocondiciones.h"
#include "conditions/ui/contenedorpaginas.h"

#include <array>

class BusyState;
class EstadoPrincipal;
class PaginaCondicion;
class PaginaGenerales;
class PaginaSeguidos;
class PaginaInterrupciones;
class PaginaParejas;
class PaginaTrios;
class PaginaSumas;
class PaginaRepeticiones;
class PaginaIntConsecutivas;
class PaginaGrupos;
class PaginaAciertos;
class PaginaComparaciones;

// The conditions tab set: tab i is the page of condition kind i, with its "Activar" box.
class PestanasCondiciones : public ContenedorPaginas
{
    Q_OBJECT
public:
    // `ocupado` is the main window's busy state: the guarded handlers of the pages hold it.
    PestanasCondiciones(EstadoPrincipal &principal, BusyState &ocupado, QWidget *parent = nullptr);

    std::array<PaginaCondicion *, NumTiposCondicion> paginas{};
    PaginaGenerales *paginaGenerales = nullptr;
    PaginaSeguidos *paginaSeguidos = nullptr;
    PaginaInterrupciones *paginaInterrupciones = nullptr;
    PaginaParejas *paginaParejas = nullptr;
    PaginaTrios *paginaTrios = nullptr;
    PaginaSumas *paginaSumas = nullptr;
    PaginaRepeticiones *paginaRepeticiones = nullptr;
    PaginaIntConsecutivas *paginaIntConsecutivas = nullptr;
    PaginaGrupos *paginaGrupos = nullptr;
    PaginaAciertos *paginaAciertos = nullptr;
    PaginaComparaciones *paginaComparaciones = nullptr;

    // A click on the "Activar" box of page i by the user: the state takes the box's value, then,
    // unless the window is busy, the click handling runs.
    void pulsarActivar(int i, bool marcada) override;
    // A box ticked or unticked by code: when its value really changes, the state takes it and,
    // unless the window is busy, the click handling runs.
    void ponerActivacion(int i, bool activa) override;
    // The click handling of box i once the state holds its value: the combination is changed
    // and "Boletos" off, boxes 5 and 6 activate the group shown, a ticked box 7 validates the
    // sum limits and takes them into force (or unticks itself with a message), then the count.
    void aplicarActivacion(int i);
    // NCond := the count of active conditions.
    void NumeroDeCondiciones() override;

    // The start-up layout of the grids and the tolerance lists.
    void disponer();
    // The tolerance lists that show nothing show 0, and their tolerances become 0.
    void toleranciasACero();

    // Lowest and highest sum of percentages any column can reach.
    void ConSumas();
    // Every page painted again from the condition state.
    void mostrar();
    // Shows a group of matches (1 next, -1 previous, else that group) or of hits.
    void MoverGrup(int inc) override;
    void MoverAGrup(int inc) override;
    // Shows group n itself, whatever its number (MoverGrup takes 1 and -1 as moves).
    void MostrarGrupo(int n) override;
    void MostrarAGrupo(int n) override;

    // The "&Reiniciar" buttons.
    void ReiniciarGenerales();
    void ReiniciarSeguidos();
    void ReiniciarInterrupciones();
    void ReiniciarParejas();
    void ReiniciarTrios();
    void ReiniciarSumas();
    void ReiniciarComparaciones();
    void ReiniciarRepeticiones();
    void ReiniciarIntConsecutivas();
    void ReiniciarGrupo(int grupo);
    void ReiniciarGrupoAciertos(int grupo);
    void ReiniciarCondiciones(Reinicio reinicio);

private:
    EstadoCondiciones &m_estado;
};
