#include "instanciaunica.h"

#include "platform/singleinstance.h"
#include "platform/ui/messages.h"

bool ComprobarInstanciaUnica(const SingleInstance &instancia)
{
    if (instancia.isFirst())
        return true;
    Messages::information(nullptr, QStringLiteral("Ya está cargado el programa."));
    return false;
}
