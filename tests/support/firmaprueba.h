#pragma once

// Signed releases for tests: a key pair made once per test program, trusted through the setting
// the program reads its release key from.

#include "platform/settings.h"
#include "platform/signature.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QPair>
#include <QString>

inline const Signature::KeyPair &clavePrueba()
{
    static const Signature::KeyPair par = Signature::generate();
    return par;
}

// Makes the program accept what clavePrueba() signs.
inline void confiarEnClavePrueba()
{
    Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("ClaveFirma"),
                   QString::fromLatin1(clavePrueba().publicKey));
}

// sha256sum lines for the named contents.
inline QByteArray listaDeHashes(const QList<QPair<QString, QByteArray>> &archivos)
{
    QByteArray lista;
    for (const auto &[nombre, datos] : archivos)
        lista += QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex() + "  " +
                 nombre.toLatin1() + '\n';
    return lista;
}

inline QByteArray firmarConPrueba(const QByteArray &texto)
{
    return Signature::sign(clavePrueba().privateKey, texto);
}
