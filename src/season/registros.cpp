#include "registros.h"

#include "jornadasquiniela.h"

#include <set>
#include <tuple>

namespace {

using jornadasquiniela::MaxJornadaListada;
using jornadasquiniela::PartidosQuiniela;

QString vacio()
{
    return QStringLiteral("está vacío");
}

// A result as the program stores it: a sign, a Pleno al 15 letter, a blank or nothing yet.
bool signoValido(char c)
{
    return c == 0 || c == ' ' || c == '1' || c == 'X' || c == '2' || (c >= 'A' && c <= 'P');
}

QString texto(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).trimmed();
}

// Record n's jornada when it is outside `desde` to 70; empty when it is inside.
QString jornadaFuera(qsizetype n, int jornada, int desde)
{
    if (jornada >= desde && jornada <= MaxJornadaListada)
        return {};
    return QStringLiteral("el registro %1 es de la jornada %2, fuera de %3 a %4")
        .arg(n)
        .arg(jornada)
        .arg(desde)
        .arg(MaxJornadaListada);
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

QString RegEquipo::defecto(const QList<RegEquipo> &)
{
    return {};
}

QString RegPartidoLiga::defecto(const QList<RegPartidoLiga> &registros)
{
    if (registros.isEmpty())
        return vacio();
    std::set<std::tuple<QByteArray, int, int, int>> vistos;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegPartidoLiga &p = registros[i];
        const auto n = i + 1;
        if (p.Division != 1 && p.Division != 2)
            return QStringLiteral("el registro %1 es de la división %2").arg(n).arg(p.Division);
        if (p.Jornada < 1)
            return QStringLiteral("el registro %1 es de la jornada 0").arg(n);
        if (!signoValido(p.Signo[0]))
            return QStringLiteral("el registro %1 tiene un signo que no existe").arg(n);
        const QByteArray temporada(p.Temporada.data(), 5);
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
    std::set<std::pair<int, int>> vistos;
    std::set<int> cerradas;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegPartidoQuiniela &p = registros[i];
        const auto n = i + 1;
        if (QString fuera = jornadaFuera(n, p.Jornada, 1); !fuera.isEmpty())
            return fuera;
        if (p.Partido > PartidosQuiniela)
            return QStringLiteral("el registro %1 es el partido %2 de una Quiniela de %3")
                .arg(n)
                .arg(p.Partido)
                .arg(PartidosQuiniela);
        if (p.Partido != 0 && !vistos.insert({p.Jornada, p.Partido}).second)
            return QStringLiteral("el partido %1 de la jornada %2 está repetido (registro %3)")
                .arg(p.Partido)
                .arg(p.Jornada)
                .arg(n);
        // A jornada's matches are written together: one found again after another jornada
        // began is a stray record.
        if (i > 0 && registros[i - 1].Jornada != p.Jornada)
            cerradas.insert(registros[i - 1].Jornada);
        if (cerradas.count(p.Jornada))
            return QStringLiteral("la jornada %1 tiene un partido fuera de su sitio (registro %2)")
                .arg(p.Jornada)
                .arg(n);
        if (!signoValido(p.Signo[0]))
            return QStringLiteral("el registro %1 tiene un signo que no existe").arg(n);
    }
    return {};
}

QString RegJornada::defecto(const QList<RegJornada> &registros)
{
    if (registros.isEmpty())
        return vacio();
    std::set<std::pair<QByteArray, int>> vistas;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegJornada &j = registros[i];
        const auto n = i + 1;
        if (QString fuera = jornadaFuera(n, j.Jornada, 0); !fuera.isEmpty())
            return fuera;
        for (int k = 0; k < decltype(j.Columna)::Size; ++k) {
            if (!signoValido(j.Columna[k]))
                return QStringLiteral("el registro %1 tiene un signo que no existe").arg(n);
        }
        const QByteArray temporada(j.Temporada.data(), 5);
        if (!vistas.insert({temporada, j.Jornada}).second)
            return QStringLiteral("la jornada %1 de %2 está repetida")
                .arg(j.Jornada)
                .arg(texto(temporada));
    }
    return {};
}
