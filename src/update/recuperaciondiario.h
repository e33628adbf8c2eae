#pragma once

#include "update/comprobaciondiario.h"

#include <QString>
#include <functional>

class SingleInstance;

// Finishes or undoes a set left by an interrupted installation in `carpetaStaging`, whose
// journal may name only what `fueraDeLugar` allows, under the staging folder's lock: `cerrojo`
// when the caller holds it, otherwise taken here. False when there was none (or another
// process is installing it right now); true when one was recovered. Throws Error when it could
// not be (its lock could not be taken, among others), and when the journal failed its checks
// (then set aside, nothing touched).
// `carpetaDiario` is the folder the journal sits in, when not the staging folder. A journal in
// the staging folder that `deOtraInstalacion` says was written by another installation sharing
// the data folder (one of an earlier release) is left for that one: false, nothing touched.
// A journal naming a file `ausente` says can't be reached now (its folder on a disk not
// plugged in, or where its link no longer leads; the function says why), or whose folder the
// user can't open now, is left pending, nothing touched: InstalacionEnEspera telling the
// player what is waiting, why, and the way out, at every recovery until the folder is back.
// A journal of the program folder that is another user's is left to that user, nothing
// touched: InstalacionEnEspera naming the user, and saying whether that user's installation
// is running now. `programaMovido`, the running program's folder: a journal of another
// installation's program folder that no longer exists, whose hidden copies lie in this one,
// is this folder's, moved after the cut, and is followed here.
// With `registro`, the player gave up what the set waits for: the targets out of reach are left
// as they are and the others settled as the set goes, a journal of another installation whose
// program folder is gone is left whole, and the journal is then kept apart under a name of its
// own (nombreApartado), given in `registro`; a set waiting for any other reason still waits.
bool RecuperarDiario(const QString &carpetaStaging, const LugarDelDiario &fueraDeLugar,
                     const SingleInstance *cerrojo = nullptr, const QString &carpetaDiario = {},
                     const std::function<bool(const QString &ruta)> &deOtraInstalacion = {},
                     const std::function<QString(const QString &ruta)> &ausente = {},
                     const QString &programaMovido = {}, QString *registro = nullptr);

// Follows again, at a start, each journal once set aside in the journal's folder (its records,
// "<journal>.apartado[-…]", the running user's own) whose every check now passes and whose every
// target can be reached: a folder given up that came back, a staging folder whose mode was
// changed for one start. Each such set is settled as its journal says, its hidden copies go
// and its record last. A record that still fails a check, or waits, is left as it is; while
// its files stand half old and half new, the text returned for it, one a record, tells so at
// every start, in the words of its kind of set, with the program's own way to make them whole.
// Nothing is done while a journal is pending in that folder, or while another process holds the
// staging folder's lock. A record that can't be read at all is known by its set's hidden copies,
// in the program folder (`programa` for the staging folder's records) or beside the season's
// files: told while they stand mixed, settled with its copies once they stand whole.
QStringList AsentarApartados(const QString &carpetaStaging, const LugarDelDiario &fueraDeLugar,
                             const SingleInstance *cerrojo, const QString &carpetaDiario = {},
                             const std::function<bool(const QString &ruta)> &deOtraInstalacion = {},
                             const std::function<QString(const QString &ruta)> &ausente = {},
                             const QString &programa = {});
