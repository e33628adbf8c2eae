/*
 * Calls RecuperarInstalacion at start and turns each outcome into a box without a parent window. A
 * waiting installation goes to AvisarEspera, another Error to a plain message. Notices collected
 * in apartadas come last, even after either exception.
 */
#include "arranque.h"

#include "platform/error.h"
#include "platform/ui/messages.h"
#include "update/recuperacioninstalacion.h"
#include "update/ui/avisoespera.h"

#include <QStringList>

void RecuperarInstalacionesAlArrancar(const QString &rutaTrabajo, const QString &carpetaPrograma)
{
    QStringList apartadas;
    try {
        RecuperarInstalacion(rutaTrabajo, carpetaPrograma, nullptr, &apartadas);
    } catch (const InstalacionEnEspera &e) {
        // Nothing went wrong: a set waits, and the player is told for what.
        AvisarEspera(nullptr, e, rutaTrabajo, carpetaPrograma);
    } catch (const Error &e) {
        Messages::information(nullptr, QStringLiteral("Error: ") + e.description());
    }
    for (const QString &aviso : std::as_const(apartadas))
        Messages::information(nullptr, aviso);
}
