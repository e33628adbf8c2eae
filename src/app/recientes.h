#pragma once

#include <QString>
#include <array>

// The recently used documents: settings "Ult1" (most recent) to "Ult3" of section "Valores",
// each a full path or empty. Repeats are kept.
namespace Recientes {

inline constexpr int Numero = 3;

// The three paths, most recent first.
std::array<QString, Numero> Leer();

// Puts a path at the top; the others move down one place and the last one drops off.
void Poner(const QString &ruta);

// Entry k (1 to 3) goes to the top; the ones above it move down one place.
void Subir(int k);

} // namespace Recientes
