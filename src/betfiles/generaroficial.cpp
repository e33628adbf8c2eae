#include "generaroficial.h"

#include "betfiles/fuentecolumnas.h"
#include "common/lectorcolumnas.h"

namespace GenerarOficial {

bool NombreValido(const QString &nombre)
{
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return false;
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
    while (const char *c = lector.siguiente())
        n += c[16] == '0';
    return n;
}

QString MensajeNoCoinciden()
{
    return QStringLiteral(
        "Las columnas guardadas no coinciden con la combinación. Guárdela de nuevo.");
}

QByteArray Generar(const QString &rutaColumnas, bool soloJugadas, int anio, int jornada,
                   qint32 receptor, float precio, const Progreso &progreso)
{
    const qint64 centimos = FicheroOficial::CentimosApuesta(precio);
    const QList<RegBoleto> boletos = FicheroOficial::FormarBoletos(
        FuenteArchivoColumnas(rutaColumnas), soloJugadas, centimos, progreso);
    RegCabecera cabecera =
        FicheroOficial::CabeceraNueva(anio, jornada, receptor, boletos, centimos);
    return FicheroOficial::Bytes(*FicheroOficial::Documento(cabecera, boletos));
}

} // namespace GenerarOficial
