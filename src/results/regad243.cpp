/*
 * Validates the bytes of an AD243 file and walks through its bets. Comprobar has to accept the
 * content before RecorrerApuestas reads it, since the walk looks at neither the header nor the
 * jornada.
 */
#include "regad243.h"

#include <cstring>

namespace RegAD243 {

Comprobacion Comprobar(QByteArrayView contenido, int jornada)
{
    if (contenido.size() % Longitud != 0)
        return Comprobacion::LongitudIncorrecta;
    // Empty content passes the length test, 0 % 124 being 0, so the size is tested again before
    // the first byte is read.
    if (contenido.size() < Longitud || contenido[0] != 'C' || contenido.sliced(3, 3) != "243")
        return Comprobacion::CabeceraIncorrecta;
    // Jornada 7 is compared as "07"; a number of three digits never equals the two bytes.
    const QByteArray esperada = QByteArray::number(jornada).rightJustified(2, '0');
    if (contenido.sliced(6, 2) != esperada)
        return Comprobacion::OtraJornada;
    return Comprobacion::Correcto;
}

QString Mensaje(Comprobacion comprobacion, const QString &jornadaTexto)
{
    switch (comprobacion) {
    case Comprobacion::LongitudIncorrecta:
        return QStringLiteral(
            "El archivo que se quiere importar no es un archivo AD243 o es erróneo.");
    case Comprobacion::CabeceraIncorrecta:
        return QStringLiteral(
            "El archivo que se quiere importar no es un archivo AD243 o es erróneo");
    case Comprobacion::OtraJornada:
        return QStringLiteral("El archivo no corresponde a la Jornada nº ") + jornadaTexto;
    case Comprobacion::Correcto:
        break;
    }
    return QString();
}

void RecorrerApuestas(QByteArrayView contenido,
                      const std::function<void(qint64 ordinal, const RegColumna &apuesta)> &visita)
{
    const qint64 registros = contenido.size() / Longitud;
    qint64 ordinal = 0;
    // One object serves all the calls, so a visitor must copy whatever it wants to keep.
    RegColumna apuesta;
    apuesta.Estado = '0';
    for (qint64 r = 2; r <= registros; ++r) {
        const char *registro = contenido.data() + (r - 1) * Longitud;
        std::memcpy(apuesta.Pleno.data(), registro + 122, 2);
        for (int i = 0; i < ApuestasPorRegistro; ++i) {
            // The eight bets fill bytes 10 to 121 (10 + 14 x 8 = 122), right up to the Pleno.
            std::memcpy(apuesta.Signos.data(), registro + 10 + 14 * i, 14);
            visita(++ordinal, apuesta);
        }
    }
}

} // namespace RegAD243
