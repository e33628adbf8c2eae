/*
 * Marks the window busy for as long as a job object lives, and reads the on/off display settings.
 */
#include "generation/ui/trabajolargo.h"

#include "common/combinacion.h"
#include "common/estadoprincipal.h"
#include "platform/settings.h"

#include <QPushButton>
#include <QWidget>

TrabajoLargo::TrabajoLargo(EstadoPrincipal &principal, QWidget *panel, QPushButton *detener)
    : m_estado(principal.estado()),
      m_ocupado(principal.estadoOcupado(), BusyGuard::Look::OwnPointers), m_panel(panel),
      m_detener(detener), m_pump(&principal.estado().Parar)
{
    m_panel->window()->setCursor(Qt::WaitCursor);
    m_panel->setCursor(Qt::WaitCursor);
    m_estado.Generando = true;
    // A stop left over from before would end this job at its first check, since the pump watches
    // this flag.
    m_estado.Parar = false;
    m_detener->setEnabled(true);
}

TrabajoLargo::~TrabajoLargo()
{
    m_panel->unsetCursor();
    m_panel->window()->unsetCursor();
    m_estado.Parar = false;
    m_estado.Generando = false;
    m_detener->setEnabled(false);
}

void TrabajoLargo::detener(EstadoCombinacion &estado, QWidget *panel)
{
    if (!estado.Parar)
        estado.Parar = true;
    // With no job running, no destructor would follow to unset this pointer, so it is left alone.
    if (estado.Generando)
        panel->setCursor(Qt::ArrowCursor);
}

bool AjusteVer(const char *clave)
{
    const QString valor =
        Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Opciones"),
                      QString::fromLatin1(clave), QStringLiteral("True"))
            .trimmed();
    bool numero = false;
    // A stored "-1" gives true and " 0 " gives false; a missing setting falls back to "True".
    const int n = valor.toInt(&numero);
    if (numero)
        return n != 0;
    return valor.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}
