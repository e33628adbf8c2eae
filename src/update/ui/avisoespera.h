#pragma once

#include "update/instalacionenespera.h"

#include <QString>

class QWidget;
class SingleInstance;

// Tells the player of a set that waits. When it offers to give up what it waits for (a disk
// lost for good), the box asks, and on "Sí" the program does it (DarPorPerdido) and says what it
// did; the player never has to delete a file of the program's by hand. `cerrojo` is the staging
// folder's lock when the caller holds it.
void AvisarEspera(QWidget *parent, const InstalacionEnEspera &espera, const QString &rutaTrabajo,
                  const QString &carpetaPrograma, const SingleInstance *cerrojo = nullptr);
