/*
 * Tells the player why an installation waits and, when it has a way out, asks before DarPorPerdido
 * gives it up; No is the default answer and changes nothing.
 */
#include "avisoespera.h"

#include "platform/ui/messages.h"
#include "update/recuperacioninstalacion.h"

void AvisarEspera(QWidget *parent, const InstalacionEnEspera &espera, const QString &rutaTrabajo,
                  const QString &carpetaPrograma, const SingleInstance *cerrojo)
{
    if (!espera.salida()) {
        Messages::information(parent, espera.description());
        return;
    }
    if (Messages::question(parent, espera.description() + QStringLiteral("\n\n¿Lo hace ahora?"),
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    try {
        const QString hecho = DarPorPerdido(rutaTrabajo, carpetaPrograma, cerrojo);
        if (!hecho.isEmpty())
            Messages::information(parent, hecho);
    } catch (const InstalacionEnEspera &e) {
        // The attempt can end in a wait again, which is told as information; other failures get
        // the error box.
        Messages::information(parent, e.description());
    } catch (const Error &e) {
        Messages::error(parent, e.description());
    }
}
