#pragma once

#include "update/instalacionenespera.h"

#include <QString>
#include <QStringList>

class SingleInstance;

// Finishes or undoes a set left by an interrupted installation in the staging folder of
// `rutaTrabajo`, for the program running from `carpetaPrograma`, through its journal
// (RecuperarDiario). Besides the journal's own checks, every file it names must lie, without
// links, in the running program's folder (never one a system package installed) or in the data
// folder (its own files and the season files of its season folders, one a link among its
// entries leads to included), and every folder it made
// in the program's folder. Run at every start of the updater and of the program, and before
// the staging folder is emptied (then under the lock `cerrojo` its caller holds). False when
// there was none (or another process is installing it right now); true when one was recovered.
// Throws Error when it could not be (its lock could not be taken, among others), and when the
// journal failed its checks (then set aside, nothing touched); InstalacionEnEspera when a set
// waits for a folder or files, or is another user's (nothing touched). A journal once set aside
// that still can't be followed, while its files stand half old and half new, adds to `avisos`
// what the player is told of it at every start.
bool RecuperarInstalacion(const QString &rutaTrabajo, const QString &carpetaPrograma,
                          const SingleInstance *cerrojo = nullptr, QStringList *avisos = nullptr);

// What the player gives up when a set waits for what can't be reached (a disk lost for good,
// InstalacionEnEspera::salida()), at that player's word: the targets that can be reached are
// settled as the set goes, the others left as they are, and the journal kept apart under a name
// of its own; the journal of a copy of the program that no longer exists is kept apart whole,
// nothing of it touched. What the player is told of it ("" when there was nothing to give up).
// Throws as RecuperarInstalacion does; a set that waits for anything else still waits.
QString DarPorPerdido(const QString &rutaTrabajo, const QString &carpetaPrograma,
                      const SingleInstance *cerrojo = nullptr);
