#pragma once

#include "platform/eventpump.h"
#include "platform/ui/busy.h"

class EstadoCombinacion;
class EstadoPrincipal;
class QPushButton;
class QWidget;

// The frame of a long job of the step panels, on the window thread: the main window busy, the
// hourglass over the window and the panel while the job runs and no stop was asked (the
// "&Detener" button keeps the default pointer), `Generando` set and `Parar` cleared, the
// button enabled; all undone on every way out.
class TrabajoLargo
{
public:
    TrabajoLargo(EstadoPrincipal &principal, QWidget *panel, QPushButton *detener);
    ~TrabajoLargo();
    TrabajoLargo(const TrabajoLargo &) = delete;
    TrabajoLargo &operator=(const TrabajoLargo &) = delete;

    // Lets events through at most every 20 ms; true when a stop was asked.
    bool pasar() { return m_pump(); }
    bool toca() const { return m_pump.due(); }
    // Lets events through now.
    bool dejarPasar() { return m_pump.flush(); }

    // "&Detener": asks the running job to stop; the panel's pointer is the default one again.
    static void detener(EstadoCombinacion &estado, QWidget *panel);

private:
    EstadoCombinacion &m_estado;
    BusyGuard m_ocupado;
    QWidget *m_panel;
    QPushButton *m_detener;
    EventPump m_pump;
};

// The settings "VerAp1", "VerBar1", "VerR" and "VerBar2" (section "Opciones"): true unless stored
// as "0" or "False".
bool AjusteVer(const char *clave);
