#pragma once

#include "support/capacidades.h"
#include "support/files.h"
#include "support/usuariocomun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

// What a download or an installation may find at the staging folder's path that is not the
// player's own, and a look at all of it, owners and modes included, to show it untouched.
//
// Kinds: "carpeta 0755" and "carpeta 0777" (a folder holding a file and a subfolder with a
// file, all of another user: "nobody" when the test gives them away, else the test's own user
// for a part run as "nobody"), "entrada ajena" (the user's own folder with another user's file
// in it), "enlace" (a link to a folder outside, with a file), "archivo" and "tuberia".
namespace PreparacionAjena {

// The rows every table of these takes: the kind, and whether the part under test runs as
// "nobody" (ComoUsuarioComun) with the things made by the test's own user as another user's.
inline void filas(bool comoUsuarioComun)
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("usuarioComun");
    for (const char *caso : {"carpeta 0755", "carpeta 0777"}) {
        QTest::newRow(caso) << QString::fromLatin1(caso) << false;
        if (comoUsuarioComun)
            QTest::newRow((QByteArray(caso) + ", como usuario común").constData())
                << QString::fromLatin1(caso) << true;
    }
    for (const char *caso : {"entrada ajena", "enlace", "archivo", "tuberia"})
        QTest::newRow(caso) << QString::fromLatin1(caso) << false;
}

// Skips the row when this test can't make it: another user's things need chown, a part run as
// "nobody" needs a change of user.
inline bool posible(const QString &caso, bool usuarioComun)
{
    if (usuarioComun)
        return ComoUsuarioComun::puedeSerOtroUsuario();
    return !(caso.startsWith(QLatin1String("carpeta")) || caso == QLatin1String("entrada ajena")) ||
           puedeCederArchivos();
}

inline void dar(const QString &ruta)
{
    QVERIFY(::lchown(QFile::encodeName(ruta).constData(), ComoUsuarioComun::kNadie,
                     ComoUsuarioComun::kNadie) == 0);
}

// Puts `caso` at `staging`; `fuera` is a free path beside it for the link's folder.
inline void sembrar(const QString &caso, bool usuarioComun, const QString &staging,
                    const QString &fuera)
{
    if (caso.startsWith(QLatin1String("carpeta"))) {
        QVERIFY(QDir().mkpath(staging + "/sub"));
        writeFile(staging + "/viejo.txt", "viejo");
        writeFile(staging + "/sub/dentro.txt", "dentro");
        QVERIFY(::chmod(QFile::encodeName(staging).constData(),
                        caso.endsWith(QLatin1String("0777")) ? 0777 : 0755) == 0);
        if (!usuarioComun) {
            for (const char *r : {"/sub/dentro.txt", "/sub", "/viejo.txt", ""})
                dar(staging + QLatin1String(r));
        }
    } else if (caso == QLatin1String("entrada ajena")) {
        writeFile(staging + "/ajeno.txt", "ajeno");
        dar(staging + "/ajeno.txt");
    } else if (caso == QLatin1String("enlace")) {
        writeFile(fuera + "/fuera.txt", "fuera");
        QVERIFY(QFile::link(fuera, staging));
    } else if (caso == QLatin1String("archivo")) {
        writeFile(staging, "archivo");
    } else if (caso == QLatin1String("tuberia")) {
        QVERIFY(::mkfifo(QFile::encodeName(staging).constData(), 0644) == 0);
    }
}

// Why the staging folder is refused, as the messages give it after its path.
inline QString motivo(const QString &caso, const QString &staging)
{
    if (caso.startsWith(QLatin1String("carpeta")))
        return QStringLiteral("es una carpeta de otro usuario");
    if (caso == QLatin1String("entrada ajena"))
        return QStringLiteral("contiene %1/ajeno.txt, que es de otro usuario").arg(staging);
    if (caso == QLatin1String("enlace"))
        return QStringLiteral("es un enlace simbólico, no una carpeta");
    if (caso == QLatin1String("archivo"))
        return QStringLiteral("es un archivo, no una carpeta");
    return QStringLiteral("es una tubería con nombre, no una carpeta");
}

// Every entry at and below each path, links not followed: its kind, owner, mode and bytes.
inline QMap<QString, QString> foto(const QStringList &rutas)
{
    QMap<QString, QString> r;
    const auto ver = [&r](const QString &ruta) {
        struct stat st = {};
        if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
            return;
        QString que = QStringLiteral("%1 %2").arg(st.st_uid).arg(st.st_mode, 0, 8);
        if (S_ISREG(st.st_mode))
            que += QLatin1Char(' ') + QString::fromUtf8(readFile(ruta, "<ilegible>"));
        r.insert(ruta, que);
    };
    for (const QString &ruta : rutas) {
        ver(ruta);
        QDirIterator it(ruta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ver(it.next());
    }
    return r;
}

} // namespace PreparacionAjena
