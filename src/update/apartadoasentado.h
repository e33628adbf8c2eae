#pragma once

#include "comprobaciondiario.h"

#include <QString>
#include <functional>

namespace diario {

// A record set aside that still can't be followed, at `ruta` in `carpeta`, whose set now stands
// whole on one side (every target it names in reach and holding the bytes the set wrote there,
// or every one those it found: a later install of the same version, say): nothing will ever put
// its hidden copies back, so they go (the earlier program kept beside it among them), only the
// running user's plain files under the set's own names beside its targets, holding bytes the set
// knows, and the record last. True when it went. Anything else (a target out of reach, mixed or
// holding other bytes, a copy holding other bytes, a name it may not give) leaves it all as it
// stands. `staging` is the staging folder of the record's kind of set.
bool RetirarApartadoAsentado(const QString &staging, const QString &carpeta, const QString &ruta,
                             const LugarDelDiario &fueraDeLugar,
                             const std::function<QString(const QString &ruta)> &ausente);

} // namespace diario
