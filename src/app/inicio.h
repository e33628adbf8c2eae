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

// The current season's folder name from record 1 of "Tempor.rar"; on a first start the program's
// own season is written there. The season folder is created when missing. Throws Error.
QString PrepararCarpetaTemporada(const QString &rutaTrabajo);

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
