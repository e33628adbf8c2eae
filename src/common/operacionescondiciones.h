#pragma once

#include "estadoprincipal.h"

// What ReiniciarCondiciones empties: every kind of condition, and
enum class Reinicio
{
    Todas,          // every group, the first group of each kind shown again
    NuevaJornada,   // the same, keeping Repeticiones and Int. consecutivas
    GruposMostrados // of the groups only the one each tab shows; the others keep their state
};

// What keeps the main window's condition pages in step with the condition state.
class OperacionesCondiciones : public virtual EstadoPrincipal
{
public:
    // The base summary after the base changed at cell (fila, columna) of the base grid (a sign
    // cell of rows 0..13, columns 2..4, or a goal cell of row 14): counts and enables the steps,
    // takes the Pleno al 15, and brings the general counts, the runs and, for that match, the
    // groups, hit groups and comparisons inside what the base allows, with their messages.
    virtual void QuinComp(int fila, int columna) = 0;

    // Condition resets.
    virtual void ReiniciarGenerales() = 0;
    virtual void ReiniciarSeguidos() = 0;
    virtual void ReiniciarInterrupciones() = 0;
    virtual void ReiniciarParejas() = 0;
    virtual void ReiniciarTrios() = 0;
    virtual void ReiniciarSumas() = 0;
    virtual void ReiniciarComparaciones() = 0;
    virtual void ReiniciarRepeticiones() = 0;
    virtual void ReiniciarIntConsecutivas() = 0;
    // Empties group `grupo` (0 to NumGrupos - 1) and shows it.
    virtual void ReiniciarGrupo(int grupo) = 0;
    virtual void ReiniciarGrupoAciertos(int grupo) = 0;
    // The resets above run in one go, each kind in turn.
    virtual void ReiniciarCondiciones(Reinicio reinicio) = 0;

    // The condition pages drawn again from the condition state.
    virtual void RefrescarCondiciones() = 0;
};
