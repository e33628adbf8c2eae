#pragma once

#include <QByteArray>
#include <QFile>
#include <linux/capability.h>

// Whether this process holds the capability `cap` (CAP_CHOWN, CAP_SETUID...) in its effective
// set, as the system shows it. Root with its capabilities dropped (as the test command runs the
// permission tests a second time) has none: a row that needs one skips on it, not on the user id.
inline bool tieneCapacidad(int cap)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    // The system gives such a file no size: read until it ends.
    if (!estado.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linea : estado.readAll().split('\n')) {
        if (!linea.startsWith("CapEff:"))
            continue;
        bool ok = false;
        const qulonglong bits = linea.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && cap >= 0 && cap < 64 && (bits >> cap & 1U) != 0;
    }
    return false;
}

// Whether the test can make files of another user: give them away with chown.
inline bool puedeCederArchivos()
{
    return tieneCapacidad(CAP_CHOWN);
}

// Whether every file's mode is passed over, as for root with its capabilities: a mode that
// refuses the owner refuses nothing then.
inline bool pasaPorEncimaDeLosPermisos()
{
    return tieneCapacidad(CAP_DAC_OVERRIDE);
}
