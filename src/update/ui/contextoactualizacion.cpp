/*
 * Holds the one replaceable action that ends the program, and builds the updater's path.
 */
#include "contextoactualizacion.h"

#include "platform/folders.h"

#include <cstdlib>

namespace SalidaPrograma {
namespace {

std::function<void()> &actual()
{
    // _Exit runs no destructors and no atexit handlers, so whatever must be kept or undone has to
    // be done before terminar().
    static std::function<void()> salida = [] { std::_Exit(0); };
    return salida;
}

} // namespace

void terminar()
{
    actual()();
}

std::function<void()> instalar(std::function<void()> salida)
{
    std::function<void()> anterior = std::move(actual());
    actual() = std::move(salida);
    return anterior;
}

} // namespace SalidaPrograma

QString RutaActualizador(const QString &carpetaPrograma)
{
    return joinPath(carpetaPrograma, QStringLiteral("Tessaron"));
}
