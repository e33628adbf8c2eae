#pragma once

#include "fieldcodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>

// The three record files of a syndicate ("Peña"): the header ".nmp", the members ".ptc" and the
// jornadas ".jrn". Their bytes are read by the hit check and the reports too, so every byte
// belongs to a field.

// The header, one record.
struct RegPena
{
    static constexpr int Longitud = 319;

    FixedText<50> Nombre; // upper case
    FixedText<15> NombreReducido;
    FixedText<5> Temporada; // "14-15"
    FixedText<35> Direccion;
    FixedText<5> CP;
    FixedText<35> Ciudad;
    FixedText<25> Provincia;
    FixedText<9> Telefono;
    FixedText<40> Titular;
    FixedText<50> Email;
    FixedText<50> Web;

    QByteArray encode() const;
    static RegPena decode(QByteArrayView data);
    // The file holds exactly one header, its short name 1 to 15 letters a to z.
    static QString defecto(const QList<RegPena> &registros);
    static qint64 maximoRegistros(const QString &) { return 1; }
    bool operator==(const RegPena &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.Nombre);
        io(r.NombreReducido);
        io(r.Temporada);
        io(r.Direccion);
        io(r.CP);
        io(r.Ciudad);
        io(r.Provincia);
        io(r.Telefono);
        io(r.Titular);
        io(r.Email);
        io(r.Web);
    }
};

// One member, in the order they were added.
struct RegParticipe
{
    static constexpr int Longitud = 805;

    FixedText<5> Temporada;
    FixedText<35> Apostante; // the member's key, unique ignoring case and end blanks
    FixedText<9> DNI;
    FixedText<35> Domicilio;
    FixedText<5> CP;
    FixedText<35> Ciudad;
    FixedText<25> Provincia;
    FixedText<9> Telefono1;
    FixedText<9> Telefono2;
    FixedText<50> Email;
    FixedText<20> Cuenta;
    std::array<float, 71> Jugado{};   // stake of jornada i at i; 0 unused
    std::array<float, 71> Obtenido{}; // prize share of jornada i at i; 0 unused

    QByteArray encode() const;
    static RegParticipe decode(QByteArrayView data);
    // Any number of members, none included; each one named, no name twice, stakes and shares
    // finite and not negative.
    static QString defecto(const QList<RegParticipe> &registros);
    bool operator==(const RegParticipe &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.Temporada);
        io(r.Apostante);
        io(r.DNI);
        io(r.Domicilio);
        io(r.CP);
        io(r.Ciudad);
        io(r.Provincia);
        io(r.Telefono1);
        io(r.Telefono2);
        io(r.Email);
        io(r.Cuenta);
        io(r.Jugado);
        io(r.Obtenido);
    }
};

// Record n is jornada n; the file has 70 of them from the syndicate's creation on.
inline constexpr int JornadasPena = 70;
struct RegJornadaPena
{
    static constexpr int Longitud = 73;

    FixedText<5> Temporada;
    qint16 Jornada = 0; // 0 until the sheet is first saved
    double Fecha = 0;   // written as 0 and never changed
    bool Cerrada = false;
    float Columnas = 0;
    float Importe = 0;
    std::array<qint16, 6> Acertadas{}; // columns with 15, 14, 13, 12, 11 and 10 hits
    std::array<float, 6> Premio{};     // prize of one column with 15 .. 10 hits
    float TotalCobrado = 0;
    float Gastos = 0;
    float ARepartir = 0;

    QByteArray encode() const;
    static RegJornadaPena decode(QByteArrayView data);
    // All 70 jornadas, each one at its own place, its counts not negative and its amounts
    // finite.
    static QString defecto(const QList<RegJornadaPena> &registros);
    static qint64 maximoRegistros(const QString &) { return JornadasPena; }
    bool operator==(const RegJornadaPena &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.Temporada);
        io(r.Jornada);
        io(r.Fecha);
        io(r.Cerrada);
        io(r.Columnas);
        io(r.Importe);
        io(r.Acertadas);
        io(r.Premio);
        io(r.TotalCobrado);
        io(r.Gastos);
        io(r.ARepartir);
    }
};

// The companion ".cnt" of the three files above: the exact cents of the amounts that their
// floats do not give back (a float has 24 bits, so above 131.072 € not every cent). One record
// per amount; readers that know only the three files read the nearest float there and are not
// told of this file. The program writes a seal first: the syndicate's short name in Apostante,
// Jornada and Campo 0 and, in Centimos, a check of that name and every record after it, so that
// a companion cut short, changed or of another syndicate is told from a sound one. Companions
// written without a seal, as earlier releases did, are read as they are.
enum class CampoImporte : qint16
{
    Sello = 0,
    // A jornada's own amounts, Apostante blank.
    Importe = 1,
    Premio = 2, // Premio[k] is Premio + k, k from 0 (15 hits) to 5 (10 hits)
    TotalCobrado = 8,
    Gastos = 9,
    ARepartir = 10,
    // A member's, of the jornada.
    Jugado = 11,
    Obtenido = 12
};

struct RegImportePena
{
    static constexpr int Longitud = 47;

    FixedText<35> Apostante; // the member as its record stores the name; blanks for a jornada's
    qint16 Jornada = 0;      // 1 to 70; 0 in the seal
    qint16 Campo = 0;        // CampoImporte
    qint64 Centimos = 0;     // 0 to 10^15; the check in the seal

    QByteArray encode() const;
    static RegImportePena decode(QByteArrayView data);
    // A seal at most, and first; then each amount once, of a jornada that exists, its field one
    // of its kind (a member's or a jornada's) and its cents within what any amount is read to.
    static QString defecto(const QList<RegImportePena> &registros);
    bool operator==(const RegImportePena &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.Apostante);
        io(r.Jornada);
        io(r.Campo);
        io(r.Centimos);
    }

    bool esSello() const { return Jornada == 0 && Campo == qint16(CampoImporte::Sello); }
};
