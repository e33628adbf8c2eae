#pragma once

#include "textodiario.h"

// What a recovery will do to an interrupted set, planned against the files before any is
// touched.
namespace diario {

// A file removed only while it holds `hash`, or, when `entero` is set, while it holds the
// first bytes of that file (a copy cut short).
struct Borrado
{
    QString ruta;
    QByteArray hash;
    QString entero;
};

// `desde` renamed over `hacia` only while each holds its hash (empty: missing).
struct Renombre
{
    QString desde;
    QString hacia;
    QByteArray hashDesde;
    QByteArray hashHacia;
};

// Every step of a recovery, checked against the files before the first of them is taken.
struct Recuperacion
{
    bool completar = false;
    QList<Borrado> parciales;
    QList<Renombre> renombres;
    QList<Borrado> destinos;
    QList<Borrado> copias;
    QStringList carpetas;
    QStringList sincronizar;
    Base base;
};

// What target `p` holds now against what the journal recorded, for the judgement of the set
// (saveset::classify): read by digest; out of reach when `lejos` says why, or when its folder
// can't be opened by the running user.
saveset::Target objetivo(const Paso &p, const Base &b, saveset::Direction sentido,
                         const QString &lejos);

// Plans finishing (`completar`) or undoing the set against the files as they are; why not,
// when a file is not what the journal says. A committed set is only tidied: its targets are
// left as they are.
QString planificar(const Diario &d, const QString &staging, bool completar, Recuperacion &r,
                   const Base &base = {});

} // namespace diario
