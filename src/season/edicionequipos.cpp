/*
 * Checks what is typed about the teams of a season and maintains the team file. The checks work on
 * the two lists in memory and answer with a message or an empty optional, leaving the refusal to
 * the caller. The functions that change the file do not run those checks, so they must come first:
 * división and rating are simply narrowed to a byte. Records are found by team name, which is why
 * names have to be unique across both divisiones.
 */
#include "edicionequipos.h"

#include "common/recordfile.h"
#include "platform/datafile.h"
#include "platform/folders.h"
#include "season/registros.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace edicionequipos {

namespace {

std::optional<int> enteroEntre(const QString &texto, int minimo, int maximo)
{
    bool ok = false;
    // Empty text, letters or decimals leave ok false, while spaces around the number are accepted.
    // Both limits are included.
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok || valor < minimo || valor > maximo)
        return std::nullopt;
    return valor;
}

// A team is stored as its first 15 characters, so two names that agree there are the same team.
QString nombreGuardado(const QString &nombre)
{
    // The second trim is needed because the cut can end on a space: "Deportivo Vigo B" is cut
    // after the space that follows "Vigo" and becomes "Deportivo Vigo".
    return nombre.trimmed().left(15).trimmed();
}

} // namespace

bool nombreRepetido(const ListasEquipos &listas, const QString &nombre, int indiceExcluido,
                    int filaExcluida)
{
    const QString buscado = nombreGuardado(nombre);
    for (int i = 0; i < 2; ++i) {
        for (int f = 0; f < listas[i].size(); ++f) {
            // List and row must both coincide, so the default -1 for each excludes nothing.
            if (i == indiceExcluido && f == filaExcluida)
                continue;
            if (nombreGuardado(listas[i][f]) == buscado)
                return true;
        }
    }
    return false;
}

QString comprobarAdicion(const ListasEquipos &listas, int indice, const QString &cuenta,
                         const QString &nombre)
{
    // A count that is not a number reads as 0, and the test below then refuses every addition. A
    // full list is reported before a repeated name.
    const int limite = cuenta.trimmed().toInt();
    if (listas[indice].size() >= limite)
        return QStringLiteral("Ya hay introducidos %1 Equipos.").arg(limite);
    if (nombreRepetido(listas, nombre))
        return QStringLiteral("Este Equipo ya está introducido, en esta División o en la otra.");
    return {};
}

QString comprobarCambioNombre(const ListasEquipos &listas, int indice, int fila,
                              const QString &nombre)
{
    if (nombreRepetido(listas, nombre, indice, fila))
        return QStringLiteral("Este Equipo ya está introducido, en esta División o en la otra.");
    return {};
}

std::optional<int> leerValoracion(const QString &texto)
{
    return enteroEntre(texto, 0, 255);
}

std::optional<int> leerNumeroEquipos(const QString &texto)
{
    return enteroEntre(texto, MinEquipos, MaxEquipos);
}

} // namespace edicionequipos

namespace edicionequipos {

namespace {

QString archivoEquipos(const QString &rutaTemporada)
{
    return joinPath(rutaTemporada, ArchivoEquipos);
}

} // namespace

EquiposTemporada leerEquipos(const QString &rutaTemporada)
{
    EquiposTemporada leidos;
    const QList<RegEquipo> equipos = readRecords<RegEquipo>(archivoEquipos(rutaTemporada));
    // The first record speaks for the whole file; the season of the others is not compared.
    if (!equipos.isEmpty())
        leidos.temporada = equipos.first().Temporada.trimmed();
    for (const RegEquipo &e : equipos) {
        if (e.Division == 1 || e.Division == 2)
            leidos.listas[e.Division - 1] << e.Equipo.trimmed();
    }
    return leidos;
}

void ordenarEquipos(QStringList &equipos)
{
    QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(equipos.begin(), equipos.end(), [&orden](const QString &a, const QString &b) {
        const int c = orden.compare(a, b);
        // Names that differ only in case are equal to the collator, so plain comparison settles
        // them: "BETIS" goes before "Betis" whatever the input order.
        return c != 0 ? c < 0 : a < b;
    });
}

bool calendarioIniciado(const QString &rutaTemporada)
{
    // Looks only at the file's size; no record is decoded.
    return DataFile(joinPath(rutaTemporada, ArchivoLiga)).size() > 0;
}

void agregarEquipo(const QString &rutaTemporada, const QString &temporada, const QString &nombre,
                   int division, int valoracion)
{
    // Fields not set here keep the defaults of RegEquipo. The record goes at the end of the file,
    // so the lists need ordenarEquipos to appear sorted.
    RegEquipo e;
    e.Temporada = temporada;
    e.Equipo = nombre.trimmed();
    e.Division = quint8(division);
    e.Valoracion = quint8(valoracion);
    appendRecord(archivoEquipos(rutaTemporada), e);
}

std::optional<int> valoracionDe(const QString &rutaTemporada, const QString &nombre)
{
    // Cut the way names are stored, so a longer name still finds its record.
    const QString buscado = nombreGuardado(nombre);
    for (const RegEquipo &e : readRecords<RegEquipo>(archivoEquipos(rutaTemporada))) {
        if (e.Equipo.trimmed() == buscado)
            return e.Valoracion;
    }
    return std::nullopt;
}

void modificarEquipo(const QString &rutaTemporada, const QString &anterior, const QString &nuevo,
                     int valoracion)
{
    const QString archivo = archivoEquipos(rutaTemporada);
    QList<RegEquipo> equipos = readRecords<RegEquipo>(archivo);
    // Compared without cutting, so anterior has to be the stored name, as leerEquipos returns it.
    const QString buscado = anterior.trimmed();
    for (RegEquipo &e : equipos) {
        if (e.Equipo.trimmed() == buscado) {
            e.Equipo = nuevo.trimmed();
            e.Valoracion = quint8(valoracion);
        }
    }
    writeRecords(archivo, equipos);
}

void eliminarEquipo(const QString &rutaTemporada, const QString &nombre)
{
    const QString archivo = archivoEquipos(rutaTemporada);
    const QList<RegEquipo> equipos = readRecords<RegEquipo>(archivo);
    const QString buscado = nombreGuardado(nombre);
    RecordFile(archivo, RegEquipo::Longitud)
        .removeRecords([&](qint64 n) { return equipos[n - 1].Equipo.trimmed() != buscado; },
                       joinPath(rutaTemporada, ArchivoEquiposTemporal));
}

} // namespace edicionequipos
