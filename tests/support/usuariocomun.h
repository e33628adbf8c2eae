#pragma once

#include "support/capacidades.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

// A process that passes over every file's mode (root with its capabilities) sees a read-only
// folder as writable. While alive, such a process works as "nobody" and keeps its own ids as
// saved ids to come back; any other process already meets the modes as an ordinary user, and
// nothing changes.
class ComoUsuarioComun
{
public:
    ComoUsuarioComun()
    {
        if (!m_cambia)
            return;
        (void)!getresuid(&m_uid[0], &m_uid[1], &m_uid[2]);
        (void)!getresgid(&m_gid[0], &m_gid[1], &m_gid[2]);
        m_activo =
            setresgid(kNadie, kNadie, m_gid[1]) == 0 && setresuid(kNadie, kNadie, m_uid[1]) == 0;
    }
    ~ComoUsuarioComun()
    {
        if (m_cambia) {
            (void)!setresuid(m_uid[0], m_uid[1], m_uid[2]);
            (void)!setresgid(m_gid[0], m_gid[1], m_gid[2]);
        }
    }
    ComoUsuarioComun(const ComoUsuarioComun &) = delete;
    ComoUsuarioComun &operator=(const ComoUsuarioComun &) = delete;

    bool activo() const { return !m_cambia || m_activo; }

    // Whether the test can run a part as "nobody", another user than its own: it needs to
    // change its user and group.
    static bool puedeSerOtroUsuario()
    {
        return tieneCapacidad(CAP_SETUID) && tieneCapacidad(CAP_SETGID);
    }

    // Where folders for such a test go: one "nobody" can reach as root's own temp folder may not
    // be.
    static QString plantillaCarpeta(const QString &nombre)
    {
        return (pasaPorEncimaDeLosPermisos() ? QStringLiteral("/tmp/")
                                             : QDir::tempPath() + QLatin1Char('/')) +
               nombre + QStringLiteral("-XXXXXX");
    }

    // Opens a folder made by root to "nobody": readable and passable, or writable too.
    static void abrir(const QString &carpeta, bool escritura)
    {
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadUser | QFile::WriteUser | QFile::ExeUser |
                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                               QFile::ExeOther;
        if (escritura)
            p |= QFile::WriteGroup | QFile::WriteOther;
        QFile::setPermissions(carpeta, p);
    }

    // Gives a file or folder to "nobody" where the test may (CAP_CHOWN): as that user's own for
    // a part run as "nobody", or as another user's. Otherwise it stays the test's own, which for
    // a part run as "nobody" is the same.
    static void ceder(const QString &ruta)
    {
        if (puedeCederArchivos())
            (void)!chown(QFile::encodeName(ruta).constData(), kNadie, kNadie);
    }

    static constexpr uid_t kNadie = 65534;

private:
    const bool m_cambia = pasaPorEncimaDeLosPermisos();
    bool m_activo = false;
    uid_t m_uid[3] = {};
    gid_t m_gid[3] = {};
};
