/*
 * Fixes the byte layout of the season's records. Each slot fills a record, encodes it, compares
 * bytes at literal offsets and decodes the result back. Both halves are needed: a round trip alone
 * would still pass if two fields changed places in encoder and decoder alike. Text takes one
 * Latin-1 byte per character, padded with blanks, and numbers of more than one byte are stored low
 * byte first.
 */
#include "season/registros.h"
#include "support/testregistry.h"

#include <QtTest>
#include <cstring>

namespace {

// The cast matters for bytes above 127, which are negative where char is signed.
quint8 at(const QByteArray &data, int offset)
{
    return quint8(data[offset]);
}

// The date begins at offset 3, which is not aligned for a double, so the bytes are copied instead
// of read through a pointer. They are taken in the machine's own byte order.
double dateAt(const QByteArray &data, int offset)
{
    double d = 0;
    std::memcpy(&d, data.constData() + offset, 8);
    return d;
}

} // namespace

class TestRegistros : public QObject
{
    Q_OBJECT
private slots:
    void temporada()
    {
        RegTemporada t;
        t.Carpeta = u"Temporada1516";
        QCOMPARE(t.encode(), QByteArray("Temporada1516"));
        QCOMPARE(RegTemporada::decode(t.encode()), t);
    }

    void equipo()
    {
        RegEquipo e;
        e.Temporada = u"15/16";
        // Eighteen characters for a field of fifteen: the record keeps "Atlético de Mad".
        e.Equipo = u"Atlético de Madrid";
        e.Division = 1;
        e.Valoracion = 10;
        e.Posicion = 3;
        e.Jugados = 38;
        e.Puntos = 88;
        e.GolesContra = 18;
        // Needs two bytes and a sign: 65536 - 300 is 65236, or FED4 in hex, stored as D4 FE.
        e.DiferenciaGoles = -300;
        e.PuntosCasa = 50;
        e.PerdidosFuera = 4;
        e.PosJornada[0] = 7;
        e.PosJornada[44] = 9;
        const QByteArray raw = e.encode();
        QCOMPARE(raw.size(), 85);
        QCOMPARE(raw.left(20), QByteArray("15/16Atl\xe9tico de Mad"));
        QCOMPARE(at(raw, 20), quint8(1));
        QCOMPARE(at(raw, 21), quint8(10));
        QCOMPARE(at(raw, 22), quint8(3));
        QCOMPARE(at(raw, 23), quint8(38));
        QCOMPARE(at(raw, 24), quint8(88));
        QCOMPARE(at(raw, 29), quint8(18));
        QCOMPARE(raw.mid(30, 2), QByteArray("\xd4\xfe"));
        QCOMPARE(at(raw, 32), quint8(50));
        QCOMPARE(at(raw, 39), quint8(4));
        // Jornada n is at offset 39 + n: the first entry at 40 and the 45th at 84, the last of the
        // 85 bytes.
        QCOMPARE(at(raw, 39 + 1), quint8(7));
        QCOMPARE(at(raw, 39 + 45), quint8(9));
        QCOMPARE(RegEquipo::decode(raw), e);
    }

    void partidoLiga()
    {
        RegPartidoLiga p;
        p.Jornada = 12;
        p.Marca = u"15";
        p.Fecha = 42237;
        p.Temporada = u"15/16";
        p.Division = 2;
        p.Partido = 11;
        p.EquipoLocal = u"Cádiz";
        // An empty text that was assigned is stored as blanks, unlike Signo, which is never
        // assigned and stays a null byte.
        p.EquipoVisitante = u"";
        p.GolesLocal = 3;
        p.GolesVisitante = 1;
        const QByteArray raw = p.encode();
        QCOMPARE(raw.size(), 51);
        QCOMPARE(at(raw, 0), quint8(12));
        QCOMPARE(raw.mid(1, 2), QByteArray("15"));
        QCOMPARE(dateAt(raw, 3), 42237.0);
        QCOMPARE(raw.mid(11, 5), QByteArray("15/16"));
        QCOMPARE(at(raw, 16), quint8(2));
        QCOMPARE(at(raw, 17), quint8(11));
        // The literal is split because the d after \xe1 is a hex digit and would be read as part
        // of the escape.
        QCOMPARE(raw.mid(18, 15), QByteArray("C\xe1"
                                             "diz          "));
        QCOMPARE(raw.mid(33, 15), QByteArray(15, ' '));
        QCOMPARE(at(raw, 48), quint8(3));
        QCOMPARE(at(raw, 49), quint8(1));
        QCOMPARE(at(raw, 50), quint8(0)); // Signo never assigned
        QCOMPARE(RegPartidoLiga::decode(raw), p);
    }

    void partidoQuiniela()
    {
        RegPartidoQuiniela p;
        p.Jornada = 70;
        p.Marca = u"14";
        // The half is noon, so the time of day must survive along with the day.
        p.Fecha = 42240.5;
        p.Partido = 15;
        p.Temporada = u"15/16";
        p.JornadaLiga1 = 4;
        p.JornadaLiga2 = 5;
        p.EquipoLocal = u"Peña Sport";
        p.EquipoVisitante = u"Osasuna";
        const QByteArray fresh = p.encode();
        QCOMPARE(at(fresh, 50), quint8(0));
        p.Signo = u"M";
        const QByteArray raw = p.encode();
        QCOMPARE(raw.size(), 51);
        QCOMPARE(at(raw, 0), quint8(70));
        QCOMPARE(raw.mid(1, 2), QByteArray("14"));
        QCOMPARE(dateAt(raw, 3), 42240.5);
        // The match number comes before the season here and after it in a league record. Both
        // records have 51 bytes, so size does not tell them apart.
        QCOMPARE(at(raw, 11), quint8(15));
        QCOMPARE(raw.mid(12, 5), QByteArray("15/16"));
        QCOMPARE(at(raw, 17), quint8(4));
        QCOMPARE(at(raw, 18), quint8(5));
        QCOMPARE(at(raw, 19), quint8(0));
        QCOMPARE(raw.mid(20, 15), QByteArray("Pe\xf1"
                                             "a Sport     "));
        QCOMPARE(raw.mid(35, 15), QByteArray("Osasuna        "));
        QCOMPARE(raw.mid(50, 1), QByteArray("M"));
        QCOMPARE(RegPartidoQuiniela::decode(raw), p);
    }

    void jornada()
    {
        RegJornada j;
        j.Temporada = u"14/15";
        // Too large for one byte: 300 is 012C in hex, stored as 2C 01. The jornada has two bytes
        // in this record and one in the match records.
        j.Jornada = 300;
        j.Columna = u"";
        QCOMPARE(j.encode(), QByteArray("14/15\x2c\x01               "));
        j.Columna = u"1X21X21X21X21XD";
        QCOMPARE(j.encode().mid(7), QByteArray("1X21X21X21X21XD"));
        QCOMPARE(RegJornada::decode(j.encode()), j);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestRegistros)
#include "tst_registros.moc"
