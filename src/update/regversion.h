#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One record of the update list "VersionCVPr.txt" (64 bytes): the file name on the server, the
// name it is installed under, where it goes and its version. Record 1 is the header: only its
// NumVersion (the latest program version) means something. Text fields are Windows-1252 padded
// with blanks; decoding trims them.
struct RegVersion
{
    static constexpr int Tamano = 64;
    static constexpr int AnchoTexto = 20;

    QString Archivo;
    QString Instalado;
    QString Destino;
    qint32 NumVersion = 0;

    // Decodes 64 bytes (fewer is a programming error; callers cut whole records).
    static RegVersion decode(QByteArrayView bytes);
    QByteArray encode() const;
};

// Every whole record of a list's bytes: length div 64, a tail is ignored.
QList<RegVersion> DecodificarListaVersion(const QByteArray &bytes);

// Reads the list file; throws Error when it cannot be opened.
QList<RegVersion> LeerListaVersion(const QString &ruta);

// The update list and change list file names.
inline constexpr char ListaVersion[] = "VersionCVPr.txt";
inline constexpr char ListaCambios[] = "CambiosCVPr.txt";
// The release's hash list (sha256sum lines naming the update list and every file of the release)
// and its detached Ed25519 signature (64 raw bytes).
inline constexpr char ListaHashes[] = "VersionCVPr.sha256";
inline constexpr char FirmaHashes[] = "VersionCVPr.sig";
// The same pair for the season data, optional there.
inline constexpr char HashesDatos[] = "Datos.sha256";
inline constexpr char FirmaDatos[] = "Datos.sig";

// The patch program's and the data-folder destinations.
inline constexpr char DestinoParche[] = "Parche";
inline constexpr char DestinoMisDoc[] = "MisDoc";

// True when the name ends in the three lower-case letters "zip": an archive unpacked on
// download ("ZIP" in capitals is not).
bool EsArchivoZip(const QString &archivo);

// The name of the file the updater takes from the staging folder: Instalado for an archive
// (the file unpacked from it), Archivo otherwise.
QString NombreOrigen(const RegVersion &registro);

// True when any record from 2 on goes to "Parche".
bool TieneParche(const QList<RegVersion> &lista);
