#pragma once

#include <QString>

// The Pleno al 15 result as one letter, home goals first: "0"-"0" is "A", "0"-"M" is "D",
// "M"-"0" is "M", "M"-"M" is "P". Anything outside the table gives an empty string.
QString CodigoGoles(const QString &local, const QString &visitante);
QString GolesDeCodigo(const QString &codigo);
