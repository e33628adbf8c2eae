#pragma once

#include "comandosdocumento.h"

// The slips panel's operations on the played set, for the windows that make or edit it. Such a
// window saves the combination after its change, hence the document commands.
class OperacionesBoletos : public virtual ComandosDocumento
{
public:
    virtual void PrecioComb() = 0;
    // Complete the last slip of the conditioned or reduced set with a random column the set does
    // not hold; a set holding every column is left as it is, with a message saying so.
    virtual void AleatoriaCon() = 0;
    virtual void AleatoriaRed() = 0;
    // "Añadir columnas manual." of the slips panel: returns once the manual-addition window has
    // closed, `Anadida` telling whether it added a column.
    virtual void AnadirColumnasManual() = 0;
    // The notice shown after a generation or a reduction ("AvBoletos").
    virtual void MostrarAvisoBoletos() = 0;
};
