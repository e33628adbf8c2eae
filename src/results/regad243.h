#pragma once

#include "common/regcolumna.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

// The AD243 bet file (read only): records of 124 bytes, a header record ("C", "243" and the
// jornada) and one record a slip of eight bets sharing the slip's Pleno al 15.
namespace RegAD243 {

constexpr int Longitud = 124;
constexpr int ApuestasPorRegistro = 8;

enum class Comprobacion
{
    Correcto,
    LongitudIncorrecta,
    CabeceraIncorrecta,
    OtraJornada
};

// Checks the length, the header and the jornada (in that order) of the file's bytes.
Comprobacion Comprobar(QByteArrayView contenido, int jornada);
// The message of a failed check; jornadaTexto is the jornada as the selector shows it.
QString Mensaje(Comprobacion comprobacion, const QString &jornadaTexto);

// Every bet place of records 2 to the last, blank ones included, with its ordinal
// ((record - 2) x 8 + place) and as a column of its 14 signs and the slip's Pleno al 15.
void RecorrerApuestas(QByteArrayView contenido,
                      const std::function<void(qint64 ordinal, const RegColumna &apuesta)> &visita);

} // namespace RegAD243
