/*
 * Decides whether a list of season records is one the program could have written, and turns single
 * records into bytes and back through the shared record codec. Each `defecto` walks its list in
 * file order and returns a Spanish message for the first problem it meets, so an empty string
 * means the list passed. Positions in those messages count from 1. Each `maximoRegistros` gives
 * the largest record count for its file, worked out from the limits in the header. The checks keep
 * no state between calls; what must be remembered from one record to the next lives in local sets
 * and counters.
 */
#include "registros.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <set>
#include <tuple>

namespace {

QString vacio()
{
    return QStringLiteral("está vacío");
}

// A match's result as the program stores it: a sign, a blank or nothing yet.
bool signoValido(char c)
{
    // Only the capital X counts as a draw: a lowercase "x" is refused.
    return c == 0 || c == ' ' || c == '1' || c == 'X' || c == '2';
}

// The Pleno al 15's result: its letter, a blank or nothing yet.
bool letraPlenoValida(char c)
{
    return c == 0 || c == ' ' || (c >= 'A' && c <= 'P');
}

QString sinMarca(qsizetype n, QStringView marca, const char *partido)
{
    return QStringLiteral("el registro %1 no tiene la marca \"%2\" de un partido de %3")
        .arg(n)
        .arg(marca)
        .arg(QLatin1String(partido));
}

QString sinSigno(qsizetype n)
{
    return QStringLiteral("el registro %1 tiene un signo que no existe").arg(n);
}

// Dates are days since 1899, whatever the calendar shows.
QString fechaImposible(qsizetype n, double fecha)
{
    // isfinite turns away NaN and the infinities. The bound leaves some 8,200 years on either side
    // of day 0, so negative days pass too: 45000 is accepted, 3000000 is not.
    if (std::isfinite(fecha) && std::abs(fecha) < 3e6)
        return {};
    return QStringLiteral("el registro %1 tiene una fecha imposible").arg(n);
}

QString texto(const QByteArray &bytes)
{
    // Latin-1 gives every byte a character, so a damaged season text can still be shown in a
    // message.
    return QString::fromLatin1(bytes).trimmed();
}

// Record n's jornada when it is outside `desde` to 70; empty when it is inside.
QString jornadaFuera(qsizetype n, int jornada, int desde)
{
    // `desde` is 1 for pools matches and 0 for result columns, so jornada 0 passes only in the
    // latter; 71 fails in both.
    if (jornada >= desde && jornada <= MaxJornadaQuiniela)
        return {};
    return QStringLiteral("el registro %1 es de la jornada %2, fuera de %3 a %4")
        .arg(n)
        .arg(jornada)
        .arg(desde)
        .arg(MaxJornadaQuiniela);
}

} // namespace

QByteArray RegTemporada::encode() const
{
    return encodeRecord(*this);
}

RegTemporada RegTemporada::decode(QByteArrayView data)
{
    return decodeRecord<RegTemporada>(data);
}

QByteArray RegEquipo::encode() const
{
    return encodeRecord(*this);
}

RegEquipo RegEquipo::decode(QByteArrayView data)
{
    return decodeRecord<RegEquipo>(data);
}

QByteArray RegPartidoLiga::encode() const
{
    return encodeRecord(*this);
}

RegPartidoLiga RegPartidoLiga::decode(QByteArrayView data)
{
    return decodeRecord<RegPartidoLiga>(data);
}

QByteArray RegPartidoQuiniela::encode() const
{
    return encodeRecord(*this);
}

RegPartidoQuiniela RegPartidoQuiniela::decode(QByteArrayView data)
{
    return decodeRecord<RegPartidoQuiniela>(data);
}

QByteArray RegJornada::encode() const
{
    return encodeRecord(*this);
}

RegJornada RegJornada::decode(QByteArrayView data)
{
    return decodeRecord<RegJornada>(data);
}

qint64 RegEquipo::maximoRegistros(const QString &)
{
    return 2 * MaxEquiposDivision;
}

qint64 RegPartidoLiga::maximoRegistros(const QString &ruta)
{
    // 2 x 48 x 12 = 1152 matches a season.
    const qint64 temporada = 2 * MaxJornadaLiga * MaxPartidoLiga;
    // Only the file name is compared, whatever the folder. The history file gets 100 x 1152 =
    // 115200 records, any other name a single season's worth.
    return QFileInfo(ruta).fileName() == ArchivoHistorico ? MaxTemporadas * temporada : temporada;
}

qint64 RegPartidoQuiniela::maximoRegistros(const QString &)
{
    return MaxJornadaQuiniela * PartidosJornadaQuiniela;
}

qint64 RegJornada::maximoRegistros(const QString &)
{
    // The extra one is jornada 0, which `defecto` accepts here: 100 x 71 = 7100 records.
    return MaxTemporadas * (MaxJornadaQuiniela + 1);
}

QString RegTemporada::defecto(const QList<RegTemporada> &registros)
{
    // An empty list is refused here as well, which `first()` below relies on.
    if (registros.size() != 1)
        return QStringLiteral("tiene %1 registros donde la temporada actual tiene uno")
            .arg(registros.size());
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("Temporada([0-9]{2})([0-9]{2})")));
    const QString carpeta = registros.first().Carpeta.text();
    const QRegularExpressionMatch m = forma.match(carpeta);
    // The remainder lets the century turn: 99 and 00 give (99 + 1) % 100 = 0 and pass, while 15
    // and 17 fail because 16 is expected. For the message, NULs in the name become blanks and the
    // ends are trimmed.
    if (!m.hasMatch() || (m.captured(1).toInt() + 1) % 100 != m.captured(2).toInt())
        return QStringLiteral("\"%1\" no es el nombre de una temporada")
            .arg(QString(carpeta).replace(QChar(0), QLatin1Char(' ')).trimmed());
    return {};
}

QString RegEquipo::defecto(const QList<RegEquipo> &registros)
{
    // Keyed by división and name, so the same name may appear once in each división.
    std::set<std::pair<int, QString>> vistos;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegEquipo &e = registros[i];
        const auto n = i + 1;
        if (e.Division != 1 && e.Division != 2)
            return QStringLiteral("el registro %1 es de la división %2").arg(n).arg(e.Division);
        const QString nombre = e.Equipo.trimmed();
        // A name starting with NUL counts as missing, like a blank one. The empty test must come
        // first because `front()` needs a character.
        if (nombre.isEmpty() || nombre.front() == QChar(0))
            return QStringLiteral("el registro %1 no tiene nombre de equipo").arg(n);
        if (!vistos.insert({e.Division, nombre}).second)
            return QStringLiteral("el equipo %1 está dos veces en %2ª División")
                .arg(nombre)
                .arg(e.Division);
    }
    return {};
}

QString RegPartidoLiga::defecto(const QList<RegPartidoLiga> &registros)
{
    if (registros.isEmpty())
        return vacio();
    // The season is part of the key because the history file holds the same jornada and match
    // numbers for many seasons.
    std::set<std::tuple<QByteArray, int, int, int>> vistos;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegPartidoLiga &p = registros[i];
        const auto n = i + 1;
        if (!p.Marca.textIs(MarcaLiga))
            return sinMarca(n, MarcaLiga, "Liga");
        if (p.Division != 1 && p.Division != 2)
            return QStringLiteral("el registro %1 es de la división %2").arg(n).arg(p.Division);
        if (p.Jornada < 1 || p.Jornada > MaxJornadaLiga)
            return QStringLiteral("el registro %1 es de la jornada %2, fuera de 1 a %3")
                .arg(n)
                .arg(p.Jornada)
                .arg(MaxJornadaLiga);
        // Match 0 gets through: it stands for an unnumbered match, which the repetition test below
        // leaves out.
        if (p.Partido > MaxPartidoLiga)
            return QStringLiteral("el registro %1 es el partido %2 de una jornada de %3")
                .arg(n)
                .arg(p.Partido)
                .arg(MaxPartidoLiga);
        // Exactly 30 goals pass. The message shows the larger side, so 31 against 2 reports 31.
        if (p.GolesLocal > MaxGoles || p.GolesVisitante > MaxGoles)
            return QStringLiteral("el registro %1 tiene %2 goles")
                .arg(n)
                .arg(std::max(p.GolesLocal, p.GolesVisitante));
        if (QString fecha = fechaImposible(n, p.Fecha); !fecha.isEmpty())
            return fecha;
        if (!signoValido(p.Signo[0]))
            return sinSigno(n);
        // The explicit length keeps all five bytes, NULs included, so seasons are compared byte by
        // byte.
        const QByteArray temporada(p.Temporada.data(), 5);
        // Testing for 0 first keeps unnumbered matches out of the set, so a jornada may hold
        // several of them.
        if (p.Partido != 0 && !vistos.insert({temporada, p.Division, p.Jornada, p.Partido}).second)
            return QStringLiteral("el partido %1 de la jornada %2 de %3ª de %4 está repetido")
                .arg(p.Partido)
                .arg(p.Jornada)
                .arg(p.Division)
                .arg(texto(temporada));
    }
    return {};
}

QString RegPartidoQuiniela::defecto(const QList<RegPartidoQuiniela> &registros)
{
    if (registros.isEmpty())
        return vacio();
    // The season is not in this key, so a jornada number can occur for one season only in the
    // file.
    std::set<std::pair<int, int>> vistos;
    int partido = 0;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegPartidoQuiniela &p = registros[i];
        const auto n = i + 1;
        if (!p.Marca.textIs(MarcaQuiniela))
            return sinMarca(n, MarcaQuiniela, "Quiniela");
        if (QString fuera = jornadaFuera(n, p.Jornada, 1); !fuera.isEmpty())
            return fuera;
        if (p.Partido > PartidosJornadaQuiniela)
            return QStringLiteral("el registro %1 es el partido %2 de una Quiniela de %3")
                .arg(n)
                .arg(p.Partido)
                .arg(PartidosJornadaQuiniela);
        // Placed before the order check so that matches 1, 2, 2 are reported as a repetition and
        // not as a 2 where 3 belongs.
        if (!vistos.insert({p.Jornada, p.Partido}).second)
            return QStringLiteral("el partido %1 de la jornada %2 está repetido (registro %3)")
                .arg(p.Partido)
                .arg(p.Jornada)
                .arg(n);
        // A jornada's 15 matches are written together and in order, and its rows are read back
        // in file order: record k of a jornada must be its match k. A jornada found again later
        // starts at a match it already has.
        partido = i > 0 && registros[i - 1].Jornada == p.Jornada ? partido + 1 : 1;
        // Also catches match 0, since the expected number starts at 1. Matches 1, 2, 4 stop at the
        // third record, with 4 found where 3 goes.
        if (p.Partido != partido)
            return QStringLiteral("el registro %1 es el partido %2 de la jornada %3, donde va el "
                                  "partido %4")
                .arg(n)
                .arg(p.Partido)
                .arg(p.Jornada)
                .arg(partido);
        // True on the last record of a jornada's run. The size test comes first so that the look
        // ahead never goes past the end of the list. A run that stops at match 14 is refused as 14
        // of 15.
        const bool termina = i + 1 == registros.size() || registros[i + 1].Jornada != p.Jornada;
        if (termina && partido != PartidosJornadaQuiniela)
            return QStringLiteral("la jornada %1 tiene %2 partidos de %3")
                .arg(p.Jornada)
                .arg(partido)
                .arg(PartidosJornadaQuiniela);
        // The match number picks the rule: "X" is refused in match 15, and "C" in matches 1 to 14.
        if (p.Partido == PartidosJornadaQuiniela ? !letraPlenoValida(p.Signo[0])
                                                 : !signoValido(p.Signo[0]))
            return sinSigno(n);
        if (p.Division > 2)
            return QStringLiteral("el registro %1 es de la división %2").arg(n).arg(p.Division);
        if (p.JornadaLiga1 > MaxJornadaLiga || p.JornadaLiga2 > MaxJornadaLiga)
            return QStringLiteral("el registro %1 es de la jornada de Liga %2")
                .arg(n)
                .arg(std::max(p.JornadaLiga1, p.JornadaLiga2));
        if (QString fecha = fechaImposible(n, p.Fecha); !fecha.isEmpty())
            return fecha;
    }
    return {};
}

QString RegJornada::defecto(const QList<RegJornada> &registros)
{
    if (registros.isEmpty())
        return vacio();
    // Keyed by season and jornada, because the file carries earlier seasons along and each has its
    // own jornada 1.
    std::set<std::pair<QByteArray, int>> vistas;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegJornada &j = registros[i];
        const auto n = i + 1;
        if (QString fuera = jornadaFuera(n, j.Jornada, 0); !fuera.isEmpty())
            return fuera;
        // The column is indexed from 0, so k = 14 is the fifteenth match and takes a letter, while
        // 0 to 13 take signs.
        for (int k = 0; k < decltype(j.Columna)::Size; ++k) {
            if (k == PartidosJornadaQuiniela - 1 ? !letraPlenoValida(j.Columna[k])
                                                 : !signoValido(j.Columna[k]))
                return sinSigno(n);
        }
        const QByteArray temporada(j.Temporada.data(), 5);
        if (!vistas.insert({temporada, j.Jornada}).second)
            return QStringLiteral("la jornada %1 de %2 está repetida")
                .arg(j.Jornada)
                .arg(texto(temporada));
    }
    return {};
}
