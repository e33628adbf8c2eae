#pragma once

#include "textodiario.h"

// A journal a recovery does not follow now, and what the player is told of it.
namespace diario {

QString queSeInterrumpio(bool temporada);

// Sets a journal that failed its checks aside, in a folder of the user's own or in the program
// folder, and says why nothing was done.
[[noreturn]] void apartar(const QString &carpeta, const QString &rutaDiario, const QString &motivo,
                          bool programa = false, bool temporada = false);

// A set that waits, `por` saying for what, told with the way out the player can take.
[[noreturn]] void esperar(const Diario &d, const QString &por, const QString &rutaDiario);

} // namespace diario
