/*
 * Finds the folder of the current season and the highest jornada with goals in each división.
 * LeerCarpetaTemporada and RutaTemporada both put the name through EsCarpetaTemporadaValida before
 * handing back a name or a path. MaxJornada reads the league file of that folder, leaves the count
 * to CalculaMaxJornada and keeps the two numbers in the settings.
 */
#include "temporada.h"

#include "common/recordfile.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/settings.h"
#include "registros.h"

#include <QDir>
#include <QFileInfo>

bool EsCarpetaTemporadaValida(const QString &carpeta)
{
    // "." and ".." would lead to the working folder itself or to its parent.
    if (carpeta.isEmpty() || carpeta == QLatin1String(".") || carpeta == QLatin1String(".."))
        return false;
    for (QChar c : carpeta) {
        // Both slashes are refused on every platform, so the name cannot span several folders;
        // codes below 0x20 are control characters.
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString LeerCarpetaTemporada(const QString &rutaTrabajo)
{
    const QString path = rutaTrabajo + u'/' + ArchivoTemporada;
    if (!DataFile::exists(path) && !isLinkInDataFolder(path)) {
        throw Error(QStringLiteral("No se encuentra la temporada actual en el archivo %1.")
                        .arg(QDir::toNativeSeparators(path)));
    }
    // The check refuses anything but one season named as the program names it.
    const QString carpeta = readRecords<RegTemporada>(path).first().Carpeta.text();
    if (!EsCarpetaTemporadaValida(carpeta)) {
        throw Error(QStringLiteral("El archivo %1 no contiene un nombre de temporada válido.")
                        .arg(QDir::toNativeSeparators(path)));
    }
    return carpeta;
}

QString RutaTemporada(const QString &rutaTrabajo, const QString &carpeta)
{
    if (!EsCarpetaTemporadaValida(carpeta)) {
        throw Error(QStringLiteral("El nombre de la carpeta de temporada \"%1\" no es válido.")
                        .arg(carpeta));
    }
    return rutaTrabajo + u'/' + carpeta;
}

MaxJornadas CalculaMaxJornada(const QList<RegPartidoLiga> &partidos)
{
    MaxJornadas max;
    for (const RegPartidoLiga &p : partidos) {
        // With matches listed up to jornada 38 but goals only up to 12, the result is 12.
        if (!p.tieneGoles())
            continue;
        if (p.Division == 1)
            max.primera = std::max<int>(max.primera, p.Jornada);
        else if (p.Division == 2)
            max.segunda = std::max<int>(max.segunda, p.Jornada);
    }
    return max;
}

MaxJornadas MaxJornada(const QString &rutaTemporada)
{
    // A missing league file reads as empty and gives 0 for both, so without this test a missing
    // folder would overwrite the stored numbers with zeros.
    if (!QDir(rutaTemporada).exists()) {
        throw Error(QStringLiteral("No se encuentra la carpeta de la temporada %1.")
                        .arg(QDir::toNativeSeparators(rutaTemporada)));
    }
    const MaxJornadas max =
        CalculaMaxJornada(readRecords<RegPartidoLiga>(rutaTemporada + u'/' + ArchivoLiga));
    const QString app = QString::fromLatin1(Settings::kMainApp);
    Settings::save(app, QStringLiteral("Valores"), QStringLiteral("MaxJor1ª"),
                   QString::number(max.primera));
    Settings::save(app, QStringLiteral("Valores"), QStringLiteral("MaxJor2ª"),
                   QString::number(max.segunda));
    return max;
}
