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

// `desde` renamed over `hacia` only while each holds its hash (empty: missing). Going back, the
// old file at `desde` goes over `hacia` only where that holds what the set wrote, `hashEscrito`,
// or nothing.
struct Renombre
{
    QString desde;
    QString hacia;
    QByteArray hashDesde;
    QByteArray hashHacia;
    QByteArray hashEscrito;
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

// Whether the hidden copy `copia` of step `p` (its new copy, or its old file kept aside) is
// one the set wrote, as the judgement of the set weighs it (saveset::Target::strayCopy): missing,
// holding bytes the set knows, or the first bytes of them (a copy cut short); a new copy holding
// anything, while the set goes back, is one cut short whose staged source another installation
// sharing the staging folder may have emptied since.
bool copiaDelConjunto(const Paso &p, const QString &copia, const QString &staging,
                      saveset::Direction sentido);

// The steps that carry out `veredicto`, saveset::classify's judgement of the set from
// `objetivos` (objetivo() of each step): Staging undone (no target touched: only the hidden
// copies go), Switching settled in `sentido` (each target not yet there renamed from the hidden
// copy that holds its bytes, a target the set created removed when going back), Committed
// tidied. Every hidden copy of the set goes but one taken to its target; one holding what the
// set did not write stays. Nothing for Waiting, Foreign or Unfollowed.
Recuperacion planificar(const Diario &d, const QList<saveset::Target> &objetivos,
                        const saveset::Verdict &veredicto, saveset::Direction sentido,
                        const QString &staging, const Base &base = {});

} // namespace diario
