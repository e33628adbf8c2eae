#pragma once

// The home a save journal test works in, and the cuts, saves and looks its rows share: the data
// folder with a season folder in it, a documents folder and a folder outside both.
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "support/barridoguardado.h"
#include "support/files.h"
#include "support/fotocarpeta.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <sys/stat.h>

inline const QString Anterior = QStringLiteral(".corvanta-anterior");
inline const QString Nuevo = QStringLiteral(".corvanta-nuevo");
inline const QString Guardando = QStringLiteral(".corvanta-guardando");

// A home of its own for a test: the data folder below it, a season folder in that, a documents
// folder and a folder outside both.
struct Casa
{
    QTemporaryDir dir;
    QByteArray xdgAntes = qgetenv("XDG_DATA_HOME");
    bool habia = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QString trabajo = dir.filePath(QStringLiteral("Corvanta"));
    QString temporada = joinPath(trabajo, QStringLiteral("Temporada1516"));
    QString docs = dir.filePath(QStringLiteral("docs"));
    QString fuera = dir.filePath(QStringLiteral("fuera"));

    Casa()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
        QDir().mkpath(temporada);
        QDir().mkpath(docs);
        QDir().mkpath(fuera);
    }
    ~Casa()
    {
        if (habia)
            qputenv("XDG_DATA_HOME", xdgAntes);
        else
            qunsetenv("XDG_DATA_HOME");
        // A folder left without permission would stop the removal.
        QDirIterator it(dir.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ::chmod(QFile::encodeName(it.next()).constData(), 0700);
    }

    // The season folder made a link to a folder on "another disk", below the home.
    void temporadaEnOtroDisco()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("disco/Temporada1516")));
        QDir(temporada).removeRecursively();
        QFile::link(QStringLiteral("../disco/Temporada1516"), temporada);
    }
};

// The save's tagged names left anywhere below `carpeta`, links not followed.
inline QStringList restos(const QString &carpeta)
{
    QStringList out;
    const auto f = foto(carpeta, {});
    for (auto it = f.begin(); it != f.end(); ++it) {
        if (it.key().contains(QLatin1String(".corvanta-")) ||
            it.key().endsWith(QLatin1String(".guardando")) ||
            it.key().endsWith(QLatin1String(".anterior")))
            out << it.key();
    }
    return out;
}

// A file cut short by a save: its new bytes in place and, with `switched`, its old ones kept.
inline void cortado(const QString &ruta, const QByteArray &nombre, bool switched)
{
    writeFile(ruta, switched ? "nuevo " + nombre : "viejo " + nombre);
    if (switched)
        writeFile(ruta + Anterior, "viejo " + nombre);
    else
        writeFile(ruta + Nuevo, "nuevo " + nombre);
}

// Saves the set `rutas` with `contenido(i)` as the bytes of each.
inline void guardarConjunto(const QStringList &rutas,
                            const std::function<QByteArray(int)> &contenido)
{
    FileSetSave conjunto(rutas);
    for (int i = 0; i < rutas.size(); ++i) {
        SaveFile f(conjunto.staging(i));
        const QByteArray b = contenido(i);
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
            throw Error(QStringLiteral("no se pudo escribir"));
    }
    conjunto.commit();
}

// How many steps `operar` takes through the seam.
inline int pasosDe(const std::function<void()> &operar)
{
    FalloGuardado cuenta;
    ConFallo con(cuenta);
    operar();
    return cuenta.pasosDados;
}

// `operar` cut for good at step `n`, as a kill there leaves it: nothing after that step
// happens, its own roll-back included.
inline void cortarEn(int n, const std::function<void()> &operar)
{
    FalloGuardado fallo;
    fallo.paso = n;
    fallo.persistente = true;
    ConFallo con(fallo);
    try {
        operar();
    } catch (const Error &) {
    }
}

// The contents of every kept copy of old bytes below `carpeta`, in place or set aside, sorted.
inline QList<QByteArray> copiasGuardadas(const QString &carpeta)
{
    QList<QByteArray> out;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (QFileInfo(ruta).fileName().contains(QLatin1String("anterior")))
            out.append(readFile(ruta));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The league results' files, one in the data folder and two in the season folder.
inline QStringList rutasLiga(const Casa &casa)
{
    return {joinPath(casa.trabajo, QStringLiteral("Hist.rar")),
            joinPath(casa.temporada, QStringLiteral("Jlig2.rar")),
            joinPath(casa.temporada, QStringLiteral("Jquin.rar"))};
}

// Saves `rutas` together, each holding `como` followed by its place in the list.
inline void guardarNumerados(const QStringList &rutas, const QByteArray &como)
{
    guardarConjunto(rutas, [&](int i) { return como + QByteArray::number(i); });
}

// The contents of `rutas`: each file's, or "" where there is none.
inline QList<QByteArray> contenidos(const QStringList &rutas)
{
    QList<QByteArray> out;
    for (const QString &r : rutas)
        out.append(QFileInfo::exists(r) ? readFile(r) : QByteArray());
    return out;
}

// Whether `leidos` are wholly `prefijo` + the name of each file.
inline bool todosCon(const QList<QByteArray> &leidos, const QByteArray &prefijo)
{
    for (qsizetype i = 0; i < leidos.size(); ++i) {
        if (!leidos[i].startsWith(prefijo))
            return false;
    }
    return true;
}
