#pragma once

// A saved combination for the windows that show the played set: the document with its Juega,
// its ".cnd" or ".red" file of columnaNumerada columns and the counts of the state. Header
// only, for test programs that link the common area.

#include "common/combinacion.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "support/columnas.h"

#include <QDir>

// Writes "<carpeta>/prueba.tqr" with Juega "cnd" or "red" and its column file of count records
// (the record numbers in excluidas not played), and points the state at them.
inline void documentoJugado(EstadoCombinacion &estado, const QString &carpeta, bool condicionada,
                            int count, const QList<int> &excluidas = {})
{
    const QString documento = QDir(carpeta).filePath(QStringLiteral("prueba.tqr"));
    RegCombinacion r;
    r.Juega.assign(condicionada ? u"cnd" : u"red");
    writeRecord(documento, 1, r);
    estado.ArchivoCombinacion = documento;
    escribirColumnas(condicionada ? RutaCnd(documento) : RutaRed(documento), count, excluidas);
    int jugadas = count;
    for (int n : excluidas)
        jugadas -= n >= 1 && n <= count;
    if (condicionada) {
        estado.NumRegCnd = count;
        estado.NumColCnd = jugadas;
    } else {
        estado.NumRegRed = count;
        estado.NumColRed = jugadas;
    }
}
