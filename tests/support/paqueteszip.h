#pragma once

// Update packages for tests: header only, for test programs that link QuaZip.

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

// The bytes of a ZIP archive holding the given entries, in order.
inline QByteArray zip(const QList<QPair<QString, QByteArray>> &entradas)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("a.zip");
    QuaZip z(ruta);
    z.open(QuaZip::mdCreate);
    for (const auto &[nombre, datos] : entradas) {
        QuaZipFile f(&z);
        f.open(QIODevice::WriteOnly, QuaZipNewInfo(nombre));
        f.write(datos);
        f.close();
    }
    z.close();
    QFile leido(ruta);
    leido.open(QIODevice::ReadOnly);
    return leido.readAll();
}

// The bytes of a ZIP archive holding one entry, nombre, with datos.
inline QByteArray zip(const QString &nombre, const QByteArray &datos)
{
    return zip(QList<QPair<QString, QByteArray>>{{nombre, datos}});
}

// The SHA-256 of datos in lowercase hex, as the version list carries it.
inline QByteArray sha(const QByteArray &datos)
{
    return QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex();
}
