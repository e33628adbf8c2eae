#include "instanciaunica.h"

#include "platform/singleinstance.h"
#include "platform/ui/messages.h"

#include <QFileInfo>

bool ComprobarInstanciaUnica(SingleInstance &instancia, const QString &rutaTrabajo)
{
    if (instancia.isFirst())
        return true;
    // The lock lives in the data folder: without that folder no lock can be taken, and that is
    // not another instance.
    if (!QFileInfo(rutaTrabajo).isDir()) {
        Messages::information(nullptr, QStringLiteral("No se pudo crear el directorio de trabajo"));
        return false;
    }
    // Only the player knows whether another computer runs the program on this folder: the
    // file is set aside on his word, never removed.
    if (instancia.holderUnknown()) {
        const QString pregunta =
            instancia.problem() +
            QStringLiteral("\n\nSi ningún otro Corvanta usa ahora la carpeta %1 (en este "
                           "ordenador ni en otro que la comparta), Corvanta puede apartar ese "
                           "archivo, que se queda en la misma carpeta con otro nombre, y "
                           "empezar. Si no, se cierra sin tocar nada.\n\n¿Lo aparta ahora?")
                .arg(rutaTrabajo);
        if (Messages::question(nullptr, pregunta, Buttons::YesNo, Answer::No) != Answer::Yes)
            return false;
        if (instancia.takeOver())
            return true;
    }
    if (!instancia.problem().isEmpty()) {
        Messages::error(nullptr, instancia.problem());
        return false;
    }
    Messages::information(nullptr, QStringLiteral("Ya está cargado el programa."));
    return false;
}
