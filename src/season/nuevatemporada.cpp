#include "nuevatemporada.h"

#include "common/recordfile.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "season/registros.h"
#include "season/temporada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

namespace nuevatemporada {

bool textoTemporadaValido(const QString &texto)
{
    static const QRegularExpression patron(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{2}/[0-9]{2}")));
    // A season spans two years in a row ("99/00" too).
    return patron.match(texto).hasMatch() &&
           (texto.left(2).toInt() + 1) % 100 == texto.right(2).toInt();
}

QString carpetaDeTemporada(const QString &texto)
{
    return QStringLiteral("Temporada") + texto.left(2) + texto.right(2);
}

NumeroEquipos leerNumeroEquipos(const QString &respuesta)
{
    bool ok = false;
    const int valor = respuesta.trimmed().toInt(&ok);
    // A división may be left without teams, but a count is never negative.
    if (!ok || valor < 0)
        return {std::nullopt, QStringLiteral("El número de equipos introducido no es correcto.")};
    if (valor > MaxEquipos)
        return {std::nullopt, QStringLiteral("El número de equipos no puede ser mayor que 23.")};
    return {valor, {}};
}

} // namespace nuevatemporada

namespace nuevatemporada {

namespace {

// Undoes a partly created season folder unless the run got through.
class CarpetaProvisional
{
public:
    CarpetaProvisional(const QString &ruta, bool creada) : m_ruta(ruta), m_creada(creada) {}
    ~CarpetaProvisional()
    {
        if (m_terminada)
            return;
        if (m_creada)
            QDir().rmdir(m_ruta);
    }
    void terminada() { m_terminada = true; }

private:
    QString m_ruta;
    bool m_creada;
    bool m_terminada = false;
};

} // namespace

QString comprobarCarpetaNueva(const QString &rutaTrabajo, const QString &carpetaActual,
                              const QString &texto)
{
    const QString carpeta = carpetaDeTemporada(texto);
    if (carpeta == carpetaActual)
        return QStringLiteral("La Temporada %1 es la Temporada actual.").arg(texto);
    const QDir dir(joinPath(rutaTrabajo, carpeta));
    // What a creation cut short left is undone first: it is no season.
    FileSetSave::recoverFolder(rutaTrabajo);
    // A link there, even to an empty folder, is not made into a season: it is not written through.
    const bool enlace = isLinkInDataFolder(dir.path());
    if (QFileInfo(dir.path()).isDir() && !enlace) {
        FileSetSave::recoverFolder(dir.path());
        removeInterruptedSaves(dir.path());
    }
    const bool ocupada =
        QFileInfo(dir.path()).exists() &&
        (!QFileInfo(dir.path()).isDir() ||
         !dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
              .isEmpty());
    if (enlace || ocupada)
        return QStringLiteral("Ya existe la Temporada %1 y no se puede volver a crear.").arg(texto);
    return {};
}

QString crearNuevaTemporada(const QString &rutaTrabajo, const QString &carpetaActual,
                            const QString &texto)
{
    const QString origen = RutaTemporada(rutaTrabajo, carpetaActual);
    const QString carpeta = carpetaDeTemporada(texto);
    const QString destino = joinPath(rutaTrabajo, carpeta);
    for (const QString &archivo : {ArchivoEquipos, ArchivoJornadas}) {
        if (!DataFile::exists(joinPath(origen, archivo)))
            throw Error(QStringLiteral("No se encuentra el archivo %1 de la Temporada actual.")
                            .arg(archivo));
    }

    QList<RegEquipo> equipos = readRecords<RegEquipo>(joinPath(origen, ArchivoEquipos));
    for (RegEquipo &e : equipos) {
        RegEquipo limpio;
        limpio.Temporada = texto;
        limpio.Equipo = e.Equipo;
        limpio.Division = e.Division;
        limpio.Valoracion = e.Valoracion;
        e = limpio;
    }
    const QList<RegJornada> jornadas = readRecords<RegJornada>(joinPath(origen, ArchivoJornadas));
    const QString rutaTempor = joinPath(rutaTrabajo, ArchivoTemporada);
    // "Tempor.rar" becomes this one record: the file it replaces is not read, whatever its length.
    RegTemporada t;
    t.Carpeta = carpeta;

    if (isLinkInDataFolder(destino))
        throw Error(withReason(QStringLiteral("No se pudo crear la carpeta %1.").arg(carpeta),
                               linkReason()));
    const bool creada = !DataFile::exists(destino);
    if (creada && !QDir().mkdir(destino))
        throw Error(withReason(QStringLiteral("No se pudo crear la carpeta %1.").arg(carpeta),
                               systemReason(errno)));
    CarpetaProvisional provisional(destino, creada);
    // The new season's files and the pointer to it land together: a failure leaves the current
    // season as the only one.
    RecordFileSet conjunto;
    conjunto.add(joinPath(destino, ArchivoEquipos), equipos);
    conjunto.add(joinPath(destino, ArchivoJornadas), jornadas);
    conjunto.add(rutaTempor, QList<RegTemporada>{t});
    conjunto.commit();
    provisional.terminada();
    return carpeta;
}

} // namespace nuevatemporada
