#pragma once

#include "planrecuperacion.h"

// A recovery's planned steps taken.
namespace diario {

// Takes the planned steps, each checked again right before, then syncs every folder touched
// before the journal goes: it is the journal's going that makes the set done.
void ejecutar(const Recuperacion &r, const QString &rutaDiario);

// The targets not back as they were before the set.
QStringList sinRestaurar(const Diario &d);

} // namespace diario
