#pragma once

#include <QString>

// What a start settles before the program reads anything of its folders: an update or a season
// download cut short (a crash, a logout, a power cut) is finished or undone, or the set that
// waits is told, in its one box, with the way out where it offers one; an update set aside whose
// files still stand mixed is told again.
void RecuperarInstalacionesAlArrancar(const QString &rutaTrabajo, const QString &carpetaPrograma);
