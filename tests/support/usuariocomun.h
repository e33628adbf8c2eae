#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

// Root passes every permission check, so a read-only folder only shows as one to an ordinary
// user. While alive, a process running as root works as "nobody" and keeps root as its saved
// ids to come back; for any other user nothing changes.
class ComoUsuarioComun
{
public:
    ComoUsuarioComun()
    {
        if (!m_eraRaiz)
            return;
        m_activo = setresgid(kNadie, kNadie, 0) == 0 && setresuid(kNadie, kNadie, 0) == 0;
    }
    ~ComoUsuarioComun()
    {
        if (m_eraRaiz) {
            (void)!setresuid(0, 0, 0);
            (void)!setresgid(0, 0, 0);
        }
    }
    ComoUsuarioComun(const ComoUsuarioComun &) = delete;
    ComoUsuarioComun &operator=(const ComoUsuarioComun &) = delete;

    bool activo() const { return !m_eraRaiz || m_activo; }

    // Where folders for such a test go: one "nobody" can reach as root's own temp folder may not
    // be.
    static QString plantillaCarpeta(const QString &nombre)
    {
        return (geteuid() == 0 ? QStringLiteral("/tmp/") : QDir::tempPath() + QLatin1Char('/')) +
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

    // Gives a file or folder made by root to "nobody", as that user's own would be.
    static void ceder(const QString &ruta)
    {
        if (geteuid() == 0)
            (void)!chown(QFile::encodeName(ruta).constData(), kNadie, kNadie);
    }

private:
    static constexpr uid_t kNadie = 65534;
    const bool m_eraRaiz = geteuid() == 0;
    bool m_activo = false;
};
