/*
 * Describes one jornada's analysis as a record of fixed length: fields lists the members in a set
 * order, and encode and decode leave the conversion to the shared record codec.
 */
#pragma once

#include "common/fieldcodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>

// How the played combination fared in one jornada: one record a jornada in the season's
// analysis file.
struct RegAnalisis
{
    // The three qint16 take 6 bytes, the eight qint32 take 32 and Resultado 130, which leaves 10
    // for the five flags.
    static constexpr int Longitud = 178;

    qint16 Jornada = 0;
    qint32 Columnas = 0;
    qint16 Dobles = 0;
    qint16 Triples = 0;
    qint32 Aciertos15 = 0;
    qint32 Aciertos14 = 0;
    qint32 Aciertos13 = 0;
    qint32 Aciertos12 = 0;
    qint32 Aciertos11 = 0;
    qint32 Aciertos10 = 0;
    qint32 Aciertos9 = 0;
    bool Al13 = false;
    bool Al12 = false;
    bool Al11 = false;
    bool Al10 = false;
    bool Condicionada = false;
    std::array<FixedText<10>, 13> Resultado{};

    // The order of these calls defines the record's layout, so moving, adding or removing one
    // makes existing files unreadable or misread. R is a template parameter so that one list
    // serves both a const record and one being filled.
    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.Jornada);
        io(r.Columnas);
        io(r.Dobles);
        io(r.Triples);
        io(r.Aciertos15);
        io(r.Aciertos14);
        io(r.Aciertos13);
        io(r.Aciertos12);
        io(r.Aciertos11);
        io(r.Aciertos10);
        io(r.Aciertos9);
        io(r.Al13);
        io(r.Al12);
        io(r.Al11);
        io(r.Al10);
        io(r.Condicionada);
        io(r.Resultado);
    }

    QByteArray encode() const { return encodeRecord(*this); }
    static RegAnalisis decode(QByteArrayView data) { return decodeRecord<RegAnalisis>(data); }

    bool operator==(const RegAnalisis &) const = default;
};
