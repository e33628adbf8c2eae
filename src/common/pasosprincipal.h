#pragma once

#include "comandosdocumento.h"
#include "operacionescondiciones.h"

// How a step of the main window driven by another window ended.
enum class ResultadoPaso
{
    Hecho,
    Detenido,
    Fallido
};

// The steps the quick windows drive, each as its own button or menu entry would run it. Those
// windows also set the conditions and save the combination on their way.
class PasosPrincipal : public virtual ComandosDocumento, public virtual OperacionesCondiciones
{
public:
    // The five step buttons, 0 "Quin. Base" to 4 "Boletos".
    virtual void PulsarPaso(int indice) = 0;
    // "&Generar" of the generation panel into "Cmb.tmp".
    virtual ResultadoPaso Generar() = 0;
    // "&Reducir" at level nivel (0 al 13 .. 2 al 11), the level's option selected first.
    virtual ResultadoPaso Reducir(int nivel) = 0;
    // "&Guardar...".
    virtual ResultadoPaso GuardarMenu() = 0;
    // "Condicionada" / "Reducida" of the slips panel selected, so that their handlers run.
    virtual ResultadoPaso ElegirCondicionada() = 0;
    virtual ResultadoPaso ElegirReducida() = 0;
    // "Ajustar" of the slips panel to that many bets.
    virtual ResultadoPaso Ajustar(int columnas) = 0;
    // The statistics window; esperar: modal until it closes.
    virtual void MostrarEstadisticas(bool esperar) = 0;
};
