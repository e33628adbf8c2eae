#pragma once

#include "textodiario.h"

#include <optional>

// A journal a recovery does not follow now, and what the player is told of it.
namespace diario {

QString queSeInterrumpio(bool temporada);

// The words of a set whose files stand half old and half new, told at every start while they
// do: `nuevos` and `viejos` each named once by folder, and the program's own way to make them
// whole.
QString archivosMezclados(bool temporada, const QStringList &nuevos, const QStringList &viejos);

// The name a journal at `rutaDiario` of the set `id` (one is drawn when "") is set aside
// under: "<journal>.apartado-<date>-<time>-<id>", never one that is taken.
QString nombreApartado(const QString &rutaDiario, const QByteArray &id);

// Sets a journal that failed its checks aside, in a folder of the user's own or in the program
// folder, and says why nothing was done, in the words of its kind of set: `temporada` when
// known, else what the journal says of itself, else that of the folder it sits in. `id`, the
// set's where the journal can't say it; `mezcla`, what is told of its files where they stand
// mixed (archivosMezclados), in place of the general words.
[[noreturn]] void apartar(const QString &carpeta, const QString &rutaDiario, const QString &motivo,
                          bool programa = false, std::optional<bool> temporada = std::nullopt,
                          const QByteArray &id = {}, const QString &mezcla = {});

// Renames the journal at `rutaDiario`, of the set `id`, to a name of its own beside it
// (nombreApartado), made durable; that name. Throws Error when it can't be.
QString registrarAparte(const QString &rutaDiario, const QByteArray &id);

// A set that waits, `por` saying for what, told with what brings it back; with `salida`, a set
// waiting for what is out of reach, also with the offer to give that up (DarPorPerdido).
[[noreturn]] void esperar(const Diario &d, const QString &por, bool salida);

} // namespace diario
