#pragma once

#include <QString>

namespace pena {

// Whether member name a goes before b as Spanish orders names: accents with their letter, Ñ
// after N, case aside. Names the collation holds equal go by code point, so that a sort never
// depends on the order the names came in.
bool AntesEnNombre(const QString &a, const QString &b);

} // namespace pena
