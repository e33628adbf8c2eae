#pragma once

#include "columns/boletos.h"
#include "common/combinacion.h"
#include "common/estadoprincipal.h"

#include <QString>
#include <functional>

// What the slip windows read of the main window, asked again at every act: the played set (the
// main window's choice of "Condicionada" may change meanwhile) and the combination's name.
struct FuenteBoletos
{
    std::function<ConjuntoJugado()> conjunto;
    std::function<QString()> nombre;
};

inline FuenteBoletos fuenteDe(EstadoPrincipal &principal)
{
    return {
        [&principal] { return conjuntoJugado(principal.estado(), principal.juegaCondicionada()); },
        [&principal] { return principal.estado().nombre(); }};
}
