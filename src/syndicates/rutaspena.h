#pragma once

#include <QString>

// Where a syndicate's files lie: the folders of the syndicates and of their seasons, and the
// names of the files under a syndicate's path stem.
namespace pena {

// The data folder's "Peñas".
QString CarpetaPenas(const QString &rutaTrabajo);
// "14-15" from the main window's season label "Temporada 14/15" (characters 11-12 and 14-15).
QString TemporadaDeEtiqueta(const QString &etiquetaTemporada);
// "Peñas/Temporada 14-15" inside the data folder.
QString CarpetaTemporadaPena(const QString &rutaTrabajo, const QString &etiquetaTemporada);
// The saves of syndicate files cut short, in "Peñas" and the season folders in it, recovered.
void RecuperarGuardados(const QString &rutaTrabajo);
// Creates a missing folder readable by its owner only (the files hold identity numbers and bank
// accounts); an existing one is left as it is.
void CrearCarpetaPrivada(const QString &ruta);

// The stem of a chosen header file: its path less the last four characters. A header opened
// from any folder (a backup, say) works in place with the files beside it.
QString RaizDeCabecera(const QString &rutaCabecera);
QString ArchivoCabecera(const QString &raiz);           // ".nmp"
QString ArchivoParticipes(const QString &raiz);         // ".ptc"
QString ArchivoJornadas(const QString &raiz);           // ".jrn"
QString ArchivoParticipesTemporal(const QString &raiz); // ".ptb", only while deleting
QString ArchivoImportes(const QString &raiz);           // ".cnt", see RegImportePena

} // namespace pena
