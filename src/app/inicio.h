#pragma once

#include <QString>
#include <QStringList>

// The start-up work on folders and season files, free of windows.
namespace Inicio {

// The season the program creates on a first start, when "Tempor.rar" holds no season yet.
inline constexpr char CarpetaTemporadaInicial[] = "Temporada1516";

// Caption of a recent-document entry: short paths lose their extension, long ones keep their
// first ten characters and their file name.
QString CaptionReciente(const QString &ruta);

// Puts back, or finishes tidying, every save of several files that a kill or a failure cut
// short in the data folder, its season folders and the syndicates' folders, so that nothing
// looks at half a set: run first at start-up. Throws Error.
void RecuperarGuardados(const QString &rutaTrabajo);

// The player's season folders in the data folder: named as the program names them
// ("Temporada1516") and holding a team file, the most recent season first.
QStringList CarpetasTemporada(const QString &rutaTrabajo);

struct TemporadaElegida
{
    QString carpeta;
    QString aviso; // what to tell the player, when the season is not the one "Tempor.rar" named
};

// The current season's folder name from "Tempor.rar". On a first start (no "Tempor.rar" and no
// season folder) the program's own season is written there, and a season folder missing while
// the player has none is created. When "Tempor.rar" is missing, damaged, unreadable, no file (a
// folder or a symbolic link stands there) or names a season with no folder while the player has
// season folders, the most recent of those is kept and the notice says why; it is written to
// "Tempor.rar" when nothing or a file the player may write stands there, else the notice says
// it could not be. Throws Error, changing nothing, when "Tempor.rar" is damaged or a link and
// there is no season folder to keep to, and when an interrupted save waits for the season
// folder; InstalacionEnEspera when a season download does.
TemporadaElegida PrepararCarpetaTemporada(const QString &rutaTrabajo);

// Copies "Jlig2.rar", "Jquin.rar", "Jornadas.rar" and "Nomeq.rar" shipped in the program folder
// into the season folder when the season folder has none. The program folder is left as it was
// installed: its files belong to the installation (a package, another user's first start).
// Throws Error when a copy fails.
void CopiarArchivosTemporada(const QString &carpetaPrograma, const QString &carpetaTemporada);

struct Equipos
{
    int primera = 0;
    int segunda = 0;
    QString temporada; // season text of the last record, "" without records
};
Equipos ContarEquipos(const QString &carpetaTemporada);

// Pools jornadas 1 to 70 present in "Jquin.rar", ascending, each once.
QStringList JornadasQuiniela(const QString &carpetaTemporada);

// Takes back the ".tqr" registration the first start made for the user under `carpetaDatos`
// (the user's data folder, ~/.local/share), so that a later first start makes it again. True
// when nothing of it is left.
bool QuitarRegistroDocumentos(const QString &carpetaDatos);

// A document named on the command line: "" when it can be opened, else the message to show.
QString ComprobarDocumento(const QString &ruta);

} // namespace Inicio
