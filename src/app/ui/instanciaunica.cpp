#include "instanciaunica.h"

#include "platform/singleinstance.h"
#include "platform/ui/messages.h"

#include <QFileInfo>

bool ComprobarInstanciaUnica(const SingleInstance &instancia, const QString &rutaTrabajo)
{
    if (instancia.isFirst())
        return true;
    // The lock lives in the data folder: without that folder no lock can be taken, and that is
    // not another instance.
    if (!QFileInfo(rutaTrabajo).isDir()) {
        Messages::information(nullptr, QStringLiteral("No se pudo crear el directorio de trabajo"));
        return false;
    }
    if (!instancia.problem().isEmpty()) {
        Messages::error(nullptr, instancia.problem());
        return false;
    }
    Messages::information(nullptr, QStringLiteral("Ya está cargado el programa."));
    return false;
}
