#pragma once

// The entry points for outside data, run on arbitrary bytes by the fuzz targets and by the
// seeded mutation test. Each returns an empty text, or what went wrong. Errors the readers
// raise on bad input are expected; crashes, out-of-bounds reads and broken round trips are not.

#include "betfiles/archivotxt.h"
#include "betfiles/ficherooficial.h"
#include "results/regad243.h"

#include <QByteArrayView>
#include <QString>

namespace Entradas {

// Whatever parses serializes to text that parses to the same tree. A header that agrees with its
// slips, sealed again as the viewer saves it, gives a file in which nothing disagrees.
inline QString json(QByteArrayView bytes)
{
    FicheroOficial::Lectura l;
    try {
        if (!FicheroOficial::Leer(bytes, l))
            return QString();
    } catch (const Error &) {
        return QString();
    }
    for (const RegBoleto &b : l.boletos)
        FicheroOficial::Columnas(b.combinacion);
    FicheroOficial::PlenoUnico(l.boletos);
    try {
        const QString texto = l.arbol->JSON();
        JsonBag otra;
        otra.setJSON(texto);
        if (otra.JSON() != texto)
            return QStringLiteral("round trip changed the tree: ") + texto.left(200);
    } catch (const Error &e) {
        return QStringLiteral("round trip failed: ") + e.description();
    }
    if (FicheroOficial::CuentasDiscrepantes(l).isEmpty()) {
        RegCabecera c = l.cabecera;
        FicheroOficial::Lectura sellada;
        try {
            FicheroOficial::Leer(FicheroOficial::Bytes(*FicheroOficial::Documento(c, l.boletos)),
                                 sellada);
        } catch (const Error &e) {
            return QStringLiteral("a sealed file does not read: ") + e.description();
        }
        const QStringList d = FicheroOficial::Discrepancias(sellada);
        if (!d.isEmpty())
            return QStringLiteral("a sealed file disagrees: ") + d.join(QStringLiteral("; "));
    }
    return QString();
}

inline QString txt(QByteArrayView bytes)
{
    for (int ancho : {14, 15, 16}) {
        const int longitud = ArchivoTxt::DetectarLongitud(bytes, ancho);
        const QByteArray falta = ArchivoTxt::TerminadorQueFalta(bytes.size(), longitud, ancho);
        const QByteArray completo = bytes.toByteArray() + falta;
        const qint64 lineas = ArchivoTxt::NumeroLineas(completo.size(), longitud);
        try {
            if (ancho == 16) {
                if (ArchivoTxt::Columnas(completo, longitud).size() != lineas)
                    return QStringLiteral("line count differs");
            } else if (ArchivoTxt::ConvertirAntiguo(completo, longitud, {'1', 'M'}).size() !=
                       lineas * 18) {
                return QStringLiteral("converted length differs");
            }
        } catch (const Error &) {
            if (lineas >= 0)
                return QStringLiteral("an exact file was refused");
        }
    }
    return QString();
}

inline QString ad243(QByteArrayView bytes)
{
    RegAD243::Comprobar(bytes, 7);
    qint64 ultimo = 0;
    RegAD243::RecorrerApuestas(bytes, [&](qint64 n, const RegColumna &) { ultimo = n; });
    const qint64 registros = bytes.size() / RegAD243::Longitud;
    if (ultimo != (registros > 1 ? (registros - 1) * 8 : 0))
        return QStringLiteral("bet count differs");
    return QString();
}

} // namespace Entradas
