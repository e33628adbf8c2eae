/*
 * Implements the main window's operations over plain public fields. The getters hand out
 * references to state this object owns, so a test prepares a field, the window under test reads or
 * changes it through the interface, and the test looks at the field afterwards. The commands do
 * nothing and the steps report Hecho at once, so no call here alters that state by itself. The one
 * exception is adding columns by hand, which runs a hook the test may set.
 */
#pragma once

// A stand-in for the main window's operations, for windows of the areas above the conditions
// that are tested without the main window. Header only: it needs the areas the test links.

#include "common/combinacion.h"
#include "common/operacionesprincipal.h"
#include "common/pronosticobase.h"
#include "conditions/estadocondiciones.h"
#include "platform/ui/busy.h"

#include <functional>

class PrincipalSimulada : public OperacionesPrincipal
{
public:
    EstadoCombinacion estadoComb;
    EstadoCondiciones estadoCond;
    PronosticoBase pronostico;
    DatosJornada jornada;
    BusyState ocupacion;
    // Answers ocupada() and nothing else. It is not tied to `ocupacion`, so a test that wants both
    // to tell the same has to set both.
    bool ocupadaPrincipal = false;
    bool condicionada = true;

    EstadoCombinacion &estado() override { return estadoComb; }
    EstadoCondiciones &condiciones() override { return estadoCond; }
    PronosticoBase &base() override { return pronostico; }
    // Returned by value, unlike the references above: a caller that keeps the result does not see
    // later changes to `jornada`.
    DatosJornada datosJornada() override { return jornada; }
    bool ocupada() const override { return ocupadaPrincipal; }
    BusyState &estadoOcupado() override { return ocupacion; }
    void Guardar() override {}
    void GuardarComo() override {}
    void Abrir() override {}
    void AbrirCombinacion(const QString &) override {}
    // True with nothing reset: the fields a test prepared are still there after the call.
    bool Nueva() override { return true; }
    bool PreguntarGuardar() override { return true; }
    bool juegaCondicionada() const override { return condicionada; }
    void PrecioComb() override {}
    void AleatoriaCon() override {}
    void AleatoriaRed() override {}
    std::function<void()> anadirManual;
    void AnadirColumnasManual() override
    {
        // Calling an empty std::function throws, so this check is what makes the hook optional.
        if (anadirManual)
            anadirManual();
    }
    void QuinComp(int, int) override {}
    void PulsarPaso(int) override {}
    void ReiniciarGenerales() override {}
    void ReiniciarSeguidos() override {}
    void ReiniciarInterrupciones() override {}
    void ReiniciarParejas() override {}
    void ReiniciarTrios() override {}
    void ReiniciarSumas() override {}
    void ReiniciarComparaciones() override {}
    void ReiniciarRepeticiones() override {}
    void ReiniciarIntConsecutivas() override {}
    void ReiniciarGrupo(int) override {}
    void ReiniciarGrupoAciertos(int) override {}
    void ReiniciarCondiciones(Reinicio) override {}
    ResultadoPaso Generar() override { return ResultadoPaso::Hecho; }
    ResultadoPaso Reducir(int) override { return ResultadoPaso::Hecho; }
    ResultadoPaso GuardarMenu() override { return ResultadoPaso::Hecho; }
    ResultadoPaso ElegirCondicionada() override { return ResultadoPaso::Hecho; }
    ResultadoPaso ElegirReducida() override { return ResultadoPaso::Hecho; }
    ResultadoPaso Ajustar(int) override { return ResultadoPaso::Hecho; }
    void MostrarEstadisticas(bool) override {}
    void RefrescarCondiciones() override {}
    void MostrarAvisoBoletos() override {}
    void MostrarVentanaDatos(QDialog *) override {}
    void SoltarBotonBarra(int) override {}
};
