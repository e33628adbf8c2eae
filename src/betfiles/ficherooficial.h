#pragma once

#include "betfiles/jsonbag.h"
#include "common/avance.h"
#include "common/regcolumna.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One slip of the official bet file, as it is written and as it is read.
struct RegBoleto
{
    qint32 seqBoleto = 0;
    QString combinacion;
    qint32 importe = 0; // euro cents
    qint32 numApuestas = 0;
    qint32 tipoSorteo = 0;
    qint32 metodo = 0;

    bool operator==(const RegBoleto &) const = default;
};

// The header ("cabecera") of an official bet file.
struct RegCabecera
{
    qint32 idJuego = 0;
    QString idSorteo; // 8 characters once read: year, "/", jornada in three digits
    qint32 idReceptor = 0;
    qint32 totalBoletos = 0;
    qint32 totalApuestasSencillas = 0;
    qint64 importeTotal = 0; // euro cents
    QString hash;

    bool operator==(const RegCabecera &) const = default;
};

// Hands out the next column and returns true, or returns false at the end.
using FuenteColumnas = std::function<bool(RegColumna &)>;
// Called now and then during a long job so the window can let its events through.
using Progreso = std::function<void()>;

namespace FicheroOficial {

constexpr int MaxBoletos = 65535;
constexpr int ApuestasPorBoleto = 8;

// The price of one bet in whole cents: the single-precision setting becomes cents once, so no
// amount carries a fraction.
qint64 CentimosApuesta(float precio);
qint64 BoletosNecesarios(qint64 apuestas);
QString IdSorteo(int anio, int jornada);

// The receiving establishment a player typed: five to nine ASCII digits, leading zeros dropped
// ("01234" is 1234); nothing for any other text.
std::optional<qint32> LeerReceptor(QStringView texto);
// A pools jornada a season can have.
bool JornadaValida(int jornada);
// A year of four digits that a draw can carry.
bool AnioValido(int anio);

// Groups the columns of the source into slips of eight bets; with soloJugadas a column whose
// Estado is not "0" is skipped. Refuses a column that is not a valid bet and a set of more
// than MaxBoletos slips.
QList<RegBoleto> FormarBoletos(const FuenteColumnas &fuente, bool soloJugadas,
                               qint64 centimosApuesta, const Progreso &progreso = {});

// The header of a new file for these slips (the hash is set by Documento).
RegCabecera CabeceraNueva(int anio, int jornada, qint32 idReceptor, const QList<RegBoleto> &boletos,
                          qint64 centimosApuesta);

// The header of a new file for `apuestas` bets, with the counts the slips will have (the hash is
// set by Documento).
RegCabecera CabeceraPara(int anio, int jornada, qint32 idReceptor, qint64 apuestas,
                         qint64 centimosApuesta);

// Writes the file for the columns of the source straight to `ruta` as the bytes of Documento
// would be, slip by slip, so no more than one block of the text is held at a time: the header
// from `cabecera` (CabeceraPara; its hash is set), then each slip as it forms. Refuses a source
// whose bets are not those the header counts, and what FormarBoletos refuses. avance gets the
// slips written; when it asks to stop, nothing is written (a file already at ruta stays as it
// was) and false comes back. Throws Error.
bool EscribirBoletos(const QString &ruta, RegCabecera &cabecera, const FuenteColumnas &fuente,
                     bool soloJugadas, qint64 centimosApuesta, const AvanceDetenible &avance = {});

// The text that the hash digests, from the six header values in their order.
QString TextoHash(const RegCabecera &cabecera);

// The document of the file: header values as given, the hash computed from them, one element
// of "apuestas" per slip. Writes the hash it computed into cabecera.
JsonBagPtr Documento(RegCabecera &cabecera, const QList<RegBoleto> &boletos);
// The file's bytes: the compact text, one byte a character, nothing before or after it.
QByteArray Bytes(const JsonBag &documento);
// Writes the bytes whole beside the target and renames them into place.
void Escribir(const QString &ruta, const QByteArray &bytes);

// What a reading gives.
struct Lectura
{
    RegCabecera cabecera;
    QList<RegBoleto> boletos;
    JsonBagPtr arbol;
    // The hash of the header's values as the file holds them, to hold against cabecera.hash.
    QString hashCalculado;
};

constexpr qint64 TamanoMaximo = 64LL * 1024 * 1024;

// Reads the file's text into lectura. An empty text changes nothing and returns false. On any
// error lectura keeps what it held.
bool Leer(QByteArrayView bytes, Lectura &lectura, const Progreso &progreso = {});
bool LeerArchivo(const QString &ruta, Lectura &lectura, const Progreso &progreso = {});

// The bets of a slip's "combinacion": after every "=" at position p the signs at p+1, p+3 ...
// p+27; the slip's Pleno al 15 at the last but two and the last character; ":" ends the slip.
// A text too short for a bet gives only the bets that fit. Estado is "0".
QList<RegColumna> Columnas(QStringView combinacion);
// Where the header of a file read contradicts its slips: the number of slips, the bets written
// in them and the sum of their amounts against "totalBoletos", "totalApuestasSencillas" and
// "importeTotal". One Spanish phrase each; none for a file as the program writes it.
QStringList CuentasDiscrepantes(const Lectura &lectura);
// Those, and a stored hash that is missing or is not the one of the header's values.
QStringList Discrepancias(const Lectura &lectura);

// Whether every slip with a "combinacion" has the same Pleno al 15: "SI" or "NO"; empty when
// no slip has one.
QString PlenoUnico(const QList<RegBoleto> &boletos);

} // namespace FicheroOficial
