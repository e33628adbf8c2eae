#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// The file steps an installation journal is made of, each through the save seam (savefault.h):
// a durable copy beside its target under a hidden name, and the swap that puts it in place
// while the old file stays at hand. They know nothing of journals; the journal decides which
// of them to take and in what order.

// Whether `parte` holds the first bytes, and fewer than all, of `entero`: a copy cut short.
bool EsPrincipioDe(const QString &parte, const QString &entero);

// The hidden name beside `ruta` of the kind `clase` that the installation `id` (16 hex
// digits) gives it: ".<name>.<clase>-<id>".
QString NombreAuxiliar(const QString &ruta, const char *clase, const QByteArray &id);

// Whether `ruta` is such a hidden name of the kind `clase` beside `destino`, or one an earlier
// release gave (8 random hex digits in place of the id).
bool EsAuxiliarDe(const QString &ruta, const QString &destino, const char *clase);

// Copies a file whole and durably, never through an existing file or link at `destino`; its
// mode is set before its bytes are synced, so both are durable together. False with the
// system's reason in `motivo` on failure.
bool CopiarArchivo(const QString &origen, const QString &destino, QFileDevice::Permissions permisos,
                   QString &motivo);

// Puts `nuevo` in place at `destino`. When `reemplaza` (the target exists) the old file is
// kept: swapped into `nuevo` with renameat2(RENAME_EXCHANGE) when `intercambioAtomico` and the
// file system has it, otherwise linked or copied to `aparte` before the rename. Empty on
// success, else what went wrong, with the system's reason also in `motivo`.
QString ColocarArchivo(const QString &nuevo, const QString &destino, const QString &aparte,
                       bool reemplaza, bool intercambioAtomico, QString &motivo);
