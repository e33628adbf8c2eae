#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// An amount of euros as a player types it into any price box: digits with "," or "." before the
// cents (two at most), points grouping the thousands ("1.234,50", "12.345"), blanks and a "€"
// at the end. "1,5" and "1.5" are both 1,50 €; signs, exponents and anything else are refused.
struct ImporteLeido
{
    std::optional<qint64> centimos; // nothing for an empty text or one that is no amount
    QString aviso;                  // why it is no amount, in Spanish; empty for an empty text
};
ImporteLeido LeerImporte(QStringView texto);

// The same reading for a box whose amount is kept in a single-precision field (a stake, a
// prize, the expenses): an amount that field would not give back to the cent is refused too,
// telling what it would have become, rather than stored as another amount.
ImporteLeido LeerImporteSimple(QStringView texto);
// The amount as such a field keeps it.
float ImporteSimple(qint64 centimos);

// The price of one bet: the setting "Opciones"/"PrecioApu15" read as an amount, as a
// single-precision number; 0.75 when unset, unreadable or not above 0. Read again for every
// price shown.
double PrecioApuesta();
