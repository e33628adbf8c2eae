#include "inicio.h"

#include "common/recordfile.h"
#include "platform/datafile.h"
#include "platform/doctype.h"
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "platform/settings.h"
#include "platform/systemreason.h"
#include "season/registros.h"
#include "season/temporada.h"
#include "syndicates/pena.h"
#include "update/recuperacioninstalacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>

namespace Inicio {

QString CaptionReciente(const QString &ruta)
{
    if (ruta.size() < 25)
        return ruta.chopped(std::min<qsizetype>(4, ruta.size()));
    const qsizetype barra = std::max<qsizetype>(ruta.lastIndexOf(QLatin1Char('/')), 0);
    const qsizetype fin = std::max<qsizetype>(ruta.size() - 4, barra);
    return ruta.left(10) + QStringLiteral("...") + ruta.mid(barra, fin - barra);
}

void RecuperarGuardados(const QString &rutaTrabajo)
{
    FileSetSave::recoverFolder(rutaTrabajo);
    const QStringList temporadas = QDir(rutaTrabajo)
                                       .entryList({QStringLiteral("Temporada*")},
                                                  QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &carpeta : temporadas)
        FileSetSave::recoverFolder(joinPath(rutaTrabajo, carpeta));
    pena::RecuperarGuardados(rutaTrabajo);
    // The lock of the start keeps any other instance out of the folder, so no save is running.
    removeInterruptedSaves(rutaTrabajo);
    for (const QString &carpeta : temporadas)
        removeInterruptedSaves(joinPath(rutaTrabajo, carpeta));
    removeInterruptedSaves(pena::CarpetaPenas(rutaTrabajo), true);
    // A set set aside is not forgotten: while its files stand mixed, every start says so.
    FileSetSave::tellMixedSetsAside(rutaTrabajo);
    for (const QString &carpeta : temporadas)
        FileSetSave::tellMixedSetsAside(joinPath(rutaTrabajo, carpeta));
    const QString penas = pena::CarpetaPenas(rutaTrabajo);
    FileSetSave::tellMixedSetsAside(penas);
    for (const QString &carpeta :
         QDir(penas).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        FileSetSave::tellMixedSetsAside(joinPath(penas, carpeta));
}

QStringList CarpetasTemporada(const QString &rutaTrabajo)
{
    QList<std::pair<int, QString>> carpetas;
    for (const QString &nombre : QDir(rutaTrabajo).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        RegTemporada reg;
        reg.Carpeta = nombre;
        if (nombre.size() != 13 || !RegTemporada::defecto({reg}).isEmpty() ||
            !DataFile::exists(joinPath(joinPath(rutaTrabajo, nombre), ArchivoEquipos)))
            continue;
        // Two-digit years as the date boxes read them: 70 to 99 are the 1900s.
        const int yy = nombre.mid(9, 2).toInt();
        carpetas.append({yy < 70 ? 2000 + yy : 1900 + yy, nombre});
    }
    std::sort(carpetas.begin(), carpetas.end(), std::greater<>());
    QStringList out;
    for (const auto &c : carpetas)
        out.append(c.second);
    return out;
}

TemporadaElegida PrepararCarpetaTemporada(const QString &rutaTrabajo)
{
    const QString tempor = joinPath(rutaTrabajo, ArchivoTemporada);
    const QStringList propias = CarpetasTemporada(rutaTrabajo);
    auto crear = [&](const QString &carpeta) {
        const QString ruta = RutaTemporada(rutaTrabajo, carpeta);
        // A season folder an interrupted save waits for is neither made anew nor read: what
        // stands there (an empty mount point, another folder) is not the season's.
        if (const QString espera = FileSetSave::waitingFor(ruta); !espera.isEmpty())
            throw Error(espera);
        // Nor one a season download waits for: settled now if it came back, else its wait.
        if (!QDir(ruta).exists()) {
            try {
                RecuperarInstalacion(rutaTrabajo, programFolder());
            } catch (const InstalacionEnEspera &e) {
                if (e.temporada())
                    throw;
            } catch (const Error &) {
                // An update's own trouble, told by the start: no reason to leave the season.
            }
        }
        if (!QDir(ruta).exists() && !QDir().mkpath(ruta))
            throw Error(
                withReason(QStringLiteral("No se pudo crear la carpeta de la temporada ") + ruta,
                           systemReason(errno)));
        return TemporadaElegida{carpeta, {}};
    };
    QString problema;
    const bool existe = DataFile::exists(tempor);
    const QFileInfo info(tempor);
    // A link there is read and written by no one: its reading fails, naming it, as for a folder.
    const bool enlace = isLinkInDataFolder(tempor);
    if (!enlace && (!existe || (info.isFile() && info.size() == 0))) {
        if (propias.isEmpty()) {
            RegTemporada reg;
            reg.Carpeta = QString::fromLatin1(CarpetaTemporadaInicial);
            writeRecords(tempor, QList<RegTemporada>{reg});
            return crear(QString::fromLatin1(CarpetaTemporadaInicial));
        }
        problema = QStringLiteral("No se encuentra la temporada actual en el archivo %1.")
                       .arg(QDir::toNativeSeparators(tempor));
    } else {
        QString carpeta;
        try {
            carpeta = LeerCarpetaTemporada(rutaTrabajo);
        } catch (const Error &e) {
            if (propias.isEmpty())
                throw;
            problema = e.description();
        }
        if (problema.isEmpty()) {
            // A season the player never had is not made up in the place of theirs.
            if (propias.isEmpty() || QDir(RutaTemporada(rutaTrabajo, carpeta)).exists())
                return crear(carpeta);
            problema = QStringLiteral("No se encuentra la carpeta %1 de la temporada actual.")
                           .arg(QDir::toNativeSeparators(joinPath(rutaTrabajo, carpeta)));
        }
    }
    TemporadaElegida elegida{propias.first(),
                             problema + QStringLiteral(" Se sigue con la temporada de la carpeta "
                                                       "%1, la más reciente de las que tiene.")
                                            .arg(propias.first())};
    // Only a plain file the player may write is replaced: a folder at its place may hold things
    // of theirs, a link is never written through, and a file whose permissions forbid writing it
    // is theirs to mend. The season is kept all the same, for this session.
    bool guardada = !enlace && (!existe || (info.isFile() && info.isWritable()));
    if (guardada) {
        RegTemporada reg;
        reg.Carpeta = propias.first();
        try {
            writeRecords(tempor, QList<RegTemporada>{reg});
        } catch (const Error &e) {
            guardada = false;
            elegida.aviso += QLatin1Char(' ') + e.description();
        }
    }
    if (!guardada)
        elegida.aviso += QStringLiteral(" Como no se puede guardar en el archivo %1, el próximo "
                                        "arranque volverá a avisar.")
                             .arg(QDir::toNativeSeparators(tempor));
    return elegida;
}

void CopiarArchivosTemporada(const QString &carpetaPrograma, const QString &carpetaTemporada)
{
    const std::array<QString, 4> archivos = {ArchivoLiga, ArchivoQuiniela, ArchivoJornadas,
                                             ArchivoEquipos};
    for (const QString &nombre : archivos) {
        const QString origen = joinPath(carpetaPrograma, nombre);
        const QString destino = joinPath(carpetaTemporada, nombre);
        // A link there counts as the player's file: its reading refuses it, naming it.
        if (!QFileInfo(origen).isFile() || DataFile::exists(destino) || isLinkInDataFolder(destino))
            continue;
        DataFile enviado(origen);
        if (!enviado.copy(destino))
            throw Error(withReason(QStringLiteral("No se pudo copiar el archivo ") + origen +
                                       QStringLiteral(" a la carpeta de la temporada."),
                                   enviado));
        // The player's copy is theirs to change, whatever the installed file allowed.
        QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner);
    }
}

Equipos ContarEquipos(const QString &carpetaTemporada)
{
    Equipos equipos;
    const auto registros = readRecords<RegEquipo>(joinPath(carpetaTemporada, ArchivoEquipos));
    for (const RegEquipo &r : registros) {
        if (r.Division == 1)
            ++equipos.primera;
        else if (r.Division == 2)
            ++equipos.segunda;
    }
    if (!registros.isEmpty())
        equipos.temporada = registros.last().Temporada.text();
    return equipos;
}

QStringList JornadasQuiniela(const QString &carpetaTemporada)
{
    std::array<bool, 71> presente{};
    for (const auto &r :
         readRecords<RegPartidoQuiniela>(joinPath(carpetaTemporada, ArchivoQuiniela))) {
        if (r.Jornada >= 1 && r.Jornada <= 70)
            presente[r.Jornada] = true;
    }
    QStringList jornadas;
    for (int j = 1; j <= 70; ++j) {
        if (presente[j])
            jornadas.append(QString::number(j));
    }
    return jornadas;
}

QString ComprobarDocumento(const QString &ruta)
{
    if (!ruta.endsWith(QLatin1String(".tqr"), Qt::CaseInsensitive))
        return QStringLiteral("El archivo %1 no es una Quiniela de Corvanta (.tqr).").arg(ruta);
    if (!DataFile::exists(ruta) || !QFileInfo(ruta).isFile())
        return QStringLiteral("No se encuentra el archivo %1.").arg(ruta);
    return QString();
}

bool QuitarRegistroDocumentos(const QString &carpetaDatos)
{
    const bool quitado = unregisterDocumentType(carpetaDatos);
    const QString valores = QStringLiteral("Valores");
    const QString extension = QStringLiteral("Extension");
    if (quitado && Settings::get(Settings::kProgramApp, valores, extension) == QLatin1String("SI"))
        Settings::remove(Settings::kProgramApp, valores, extension);
    return quitado;
}

} // namespace Inicio
