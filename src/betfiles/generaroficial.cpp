/*
 * Vets a bet file's name and size and then writes it from a column file. The checks give a flag or
 * a message and leave showing it to the caller, while the played records are counted in a pass of
 * their own. Escribir builds the header from the caller's bet count and passes a source that is
 * read as the slips are written.
 */
#include "generaroficial.h"

#include "betfiles/fuentecolumnas.h"
#include "common/lectorcolumnas.h"
#include "common/numberformat.h"

namespace GenerarOficial {

bool NombreValido(const QString &nombre)
{
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return false;
    // Dots inside a longer name pass: "a.b" is accepted.
    for (QChar c : nombre) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

QString MensajeNombreNoValido()
{
    return QStringLiteral("El nombre del archivo no es válido.");
}

qint64 ContarJugadas(const QString &rutaColumnas)
{
    LectorColumnas lector(rutaColumnas, LectorColumnas::TodoElArchivo{});
    qint64 n = 0;
    // Offset 16 is the last byte of a 17-byte record, its Estado: three records ending in 0, 1 and
    // 0 count as 2.
    while (const char *c = lector.siguiente())
        n += c[16] == '0';
    return n;
}

QString MensajeNoCoinciden()
{
    return QStringLiteral(
        "Las columnas guardadas no coinciden con la combinación. Guárdela de nuevo.");
}

QString MensajeDemasiadosBoletos(qint64 apuestas)
{
    const qint64 boletos = FicheroOficial::BoletosNecesarios(apuestas);
    // A total equal to the maximum still fits.
    if (boletos <= FicheroOficial::MaxBoletos)
        return {};
    return QStringLiteral("Las ") + formatNumber(double(apuestas), u"#,##0") +
           QStringLiteral(" apuestas necesitan ") + formatNumber(double(boletos), u"#,##0") +
           QStringLiteral(" boletos y el número máximo de boletos permitidos en el fichero es "
                          "de 65.535.");
}

bool Escribir(const QString &destino, const QString &rutaColumnas, bool soloJugadas,
              qint64 apuestas, int anio, int jornada, qint32 receptor, float precio,
              const AvanceDetenible &avance)
{
    // Converted once, so that header and slips work from the same price in cents.
    const qint64 centimos = FicheroOficial::CentimosApuesta(precio);
    RegCabecera cabecera =
        FicheroOficial::CabeceraPara(anio, jornada, receptor, apuestas, centimos);
    return FicheroOficial::EscribirBoletos(destino, cabecera, FuenteArchivoColumnas(rutaColumnas),
                                           soloJugadas, centimos, avance);
}

} // namespace GenerarOficial
