#pragma once

#include "platform/singleinstance.h"
#include "support/files.h"
#include "update/rutasactualizacion.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>

// Puts in the staging folder what a download finds there before it starts, by kind: "archivo"
// (an old file), "carpeta" (a folder with a file in it), "enlace" (a link at the first file the
// download writes, to `fuera` outside the folder), "carpeta en el cerrojo" (a folder where the
// installer's lock goes) or "cerrojo sostenido" (an old file, and the lock held in `otro` as by
// another installer). Any other kind leaves the folder empty.
inline void sembrarPreparacion(const QString &caso, const QString &staging, const QString &fuera,
                               const QString &primeraDescarga, std::optional<SingleInstance> &otro)
{
    QVERIFY(QDir().mkpath(staging));
    writeFile(fuera, "fuera");
    if (caso == "archivo" || caso == "cerrojo sostenido")
        writeFile(staging + "/viejo.txt", "viejo");
    if (caso == "carpeta") {
        QVERIFY(QDir().mkpath(staging + "/sub"));
        writeFile(staging + "/sub/dentro.txt", "dentro");
    }
    // Written through, the first download would change the file outside.
    if (caso == "enlace")
        QVERIFY(QFile::link(fuera, staging + "/" + primeraDescarga));
    if (caso == "carpeta en el cerrojo") {
        QVERIFY(QDir().mkpath(staging + "/" + CerrojoInstalacion));
        writeFile(staging + "/" + CerrojoInstalacion + "/dentro.txt", "dentro");
    }
    if (caso == "cerrojo sostenido") {
        otro.emplace(staging, CerrojoInstalacion);
        QVERIFY(otro->isFirst());
    }
}
