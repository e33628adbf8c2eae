#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSet>
#include <QString>

// The file steps an installation journal is made of, each through the save seam (savefault.h):
// a durable copy beside its target under a hidden name, and the swap that puts it in place
// while the old file stays at hand. They know nothing of journals; the journal decides which
// of them to take and in what order.

// Whether `parte` holds the first bytes, and fewer than all, of `entero`: a copy cut short.
bool EsPrincipioDe(const QString &parte, const QString &entero);

// A free hidden name beside `ruta` of the kind `clase` (".<name>.<clase>-<8 hex digits>"),
// unlikely to clash and not yet in `usados`, where it is added.
QString NombreAuxiliar(const QString &ruta, const char *clase, QSet<QString> &usados);

// Whether `ruta` is such a hidden name of the kind `clase` beside `destino`.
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
