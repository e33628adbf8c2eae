/*
 * Converts the syndicate records to and from bytes and judges whole files of them. Each defecto
 * takes the decoded records in file order and returns the words for the first fault it meets, or
 * an empty text. Repeated members and amounts are found with a set that lives for one call.
 */
#include "regpena.h"

#include <cmath>
#include <set>
#include <tuple>

namespace {

// Strips only blanks at both ends; a tab, which QString::trimmed() would remove, stays part of the
// name. An all-blank text ends with b == e and gives an empty string.
QString nombre(const FixedText<35> &t)
{
    QString s = t.text();
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

bool importeValido(float v)
{
    return std::isfinite(v) && v >= 0;
}

} // namespace

QByteArray RegPena::encode() const
{
    return encodeRecord(*this);
}

RegPena RegPena::decode(QByteArrayView data)
{
    return decodeRecord<RegPena>(data);
}

QByteArray RegParticipe::encode() const
{
    return encodeRecord(*this);
}

RegParticipe RegParticipe::decode(QByteArrayView data)
{
    return decodeRecord<RegParticipe>(data);
}

QByteArray RegJornadaPena::encode() const
{
    return encodeRecord(*this);
}

RegJornadaPena RegJornadaPena::decode(QByteArrayView data)
{
    return decodeRecord<RegJornadaPena>(data);
}

QString RegPena::defecto(const QList<RegPena> &registros)
{
    // An empty file ends here too, with 0 records; past this test first() has a record to return.
    if (registros.size() != 1)
        return QStringLiteral("tiene %1 registros donde la cabecera de una Peña tiene uno")
            .arg(registros.size());
    // The short name names the files: 1 to 15 letters a to z, then blanks.
    const QString corto = registros.first().NombreReducido.trimmed();
    // all_of holds for an empty range, so emptiness needs its own test.
    if (corto.isEmpty() ||
        !std::all_of(corto.begin(), corto.end(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
        return QStringLiteral("su nombre reducido no es válido");
    return {};
}

QString RegParticipe::defecto(const QList<RegParticipe> &registros)
{
    std::set<QString> vistos;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegParticipe &p = registros[i];
        const auto n = i + 1;
        const QString apostante = nombre(p.Apostante);
        if (apostante.isEmpty() || apostante.front() == QChar(0))
            return QStringLiteral("el registro %1 no tiene nombre de apostante").arg(n);
        // The set holds upper-case names, so "Ana" and "ANA" collide; insert gives false in second
        // for a name already there.
        if (!vistos.insert(apostante.toUpper()).second)
            return QStringLiteral("el apostante %1 está dos veces").arg(apostante);
        // Slot 0 is checked too, though no jornada uses it.
        for (std::size_t j = 0; j < p.Jugado.size(); ++j) {
            if (!importeValido(p.Jugado[j]) || !importeValido(p.Obtenido[j]))
                return QStringLiteral("el apostante %1 tiene un importe imposible en la jornada %2")
                    .arg(apostante)
                    .arg(j);
        }
    }
    return {};
}

QString RegJornadaPena::defecto(const QList<RegJornadaPena> &registros)
{
    if (registros.size() != JornadasPena)
        return QStringLiteral("tiene %1 jornadas donde una Peña tiene %2")
            .arg(registros.size())
            .arg(JornadasPena);
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegJornadaPena &r = registros[i];
        const int jornada = r.Jornada;
        // Zero is accepted at any place; otherwise the record at index 3 must say 4.
        if (jornada != 0 && jornada != i + 1)
            return QStringLiteral("el registro %1 dice ser la jornada %2").arg(i + 1).arg(jornada);
        // Positive infinity in Columnas passes this test and is caught by the isfinite one below.
        const bool cuentas = r.Columnas >= 0 && std::all_of(r.Acertadas.begin(), r.Acertadas.end(),
                                                            [](qint16 v) { return v >= 0; });
        if (!cuentas)
            return QStringLiteral("la jornada %1 tiene una cuenta negativa").arg(i + 1);
        // These amounts and the prizes need only be finite: a negative one is accepted, unlike a
        // member's stake or share.
        const std::array<float, 4> importes = {r.Importe, r.TotalCobrado, r.Gastos, r.ARepartir};
        auto finito = [](float v) { return std::isfinite(v); };
        if (!std::isfinite(r.Columnas) || !std::all_of(importes.begin(), importes.end(), finito) ||
            !std::all_of(r.Premio.begin(), r.Premio.end(), finito))
            return QStringLiteral("la jornada %1 tiene un importe imposible").arg(i + 1);
    }
    return {};
}

QByteArray RegImportePena::encode() const
{
    return encodeRecord(*this);
}

RegImportePena RegImportePena::decode(QByteArrayView data)
{
    return decodeRecord<RegImportePena>(data);
}

QString RegImportePena::defecto(const QList<RegImportePena> &registros)
{
    std::set<std::tuple<QByteArray, qint16, qint16>> vistos;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegImportePena &r = registros[i];
        const auto n = i + 1;
        // The seal is handled first because its Jornada and Campo of 0 would fail the tests for
        // amounts. Its Centimos is tested only for sign here, not compared with the other records.
        if (r.esSello()) {
            if (i != 0 || r.Apostante.trimmed().isEmpty() || r.Centimos < 0)
                return QStringLiteral("el registro %1 es un sello fuera de su sitio").arg(n);
            continue;
        }
        // A blank name means a jornada's own amount, with Campo 1 to 10; a named member takes 11
        // or 12. Campo 4 with a blank name is Premio[2], the 13-hit prize; with a member's name it
        // is refused.
        const bool deJornada = r.Apostante.trimmed().isEmpty();
        const bool campo = deJornada ? r.Campo >= qint16(CampoImporte::Importe) &&
                                           r.Campo <= qint16(CampoImporte::ARepartir)
                                     : r.Campo == qint16(CampoImporte::Jugado) ||
                                           r.Campo == qint16(CampoImporte::Obtenido);
        if (r.Jornada < 1 || r.Jornada > JornadasPena || !campo)
            return QStringLiteral("el registro %1 no es de ningún importe").arg(n);
        if (r.Centimos < 0 || r.Centimos > 1'000'000'000'000'000)
            return QStringLiteral("el registro %1 tiene un importe imposible").arg(n);
        // The key holds the 35 raw name bytes, so names differing only in case are different here,
        // unlike in RegParticipe::defecto.
        if (!vistos.insert({QByteArray(r.Apostante.data(), 35), r.Jornada, r.Campo}).second)
            return QStringLiteral("el registro %1 repite un importe").arg(n);
    }
    return {};
}
