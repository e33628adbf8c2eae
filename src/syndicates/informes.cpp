/*
 * Builds the season's figures of a whole syndicate and of one member, and formats them for the
 * report's boxes. Each report loads the record files and the companion, then walks the jornadas in
 * order. ImportesDe gives a jornada's amounts from its record and the exact cents kept for it;
 * Obtenidos then divides the amount to share among the members. Sums stay in whole cents until
 * they are turned into text.
 */
#include "syndicates/informes.h"

#include "common/recordfile.h"
#include "common/regpena.h"
#include "syndicates/hojajornada.h"
#include "syndicates/pena.h"

#include <array>

namespace pena {

namespace {

// Records 1 to 70; a missing file reads as zeros, as jornadas never saved.
std::array<RegJornadaPena, Jornadas + 1> LeerJornadas(const QString &raiz)
{
    std::array<RegJornadaPena, Jornadas + 1> jornadas{};
    const QList<RegJornadaPena> registros = readRecords<RegJornadaPena>(ArchivoJornadas(raiz));
    // Record n sits at list index n - 1 and goes to slot n, so callers index by jornada number. A
    // file of 40 records leaves slots 41 to 70 zeroed.
    for (int j = 1; j <= Jornadas && j <= registros.size(); ++j)
        jornadas[j] = registros[j - 1];
    return jornadas;
}

} // namespace

quint32 ColorResultado(qint64 resultado)
{
    return resultado > 0 ? ColorGanancia : ColorPerdida;
}

QString TextoJornadasJugadas(int jornadas)
{
    return QString::number(jornadas) + u' ';
}

QString TextoValorInforme(qint64 centimos)
{
    return TextoCentimos(centimos) + u' ';
}

QString TextoRentabilidad(qint64 resultado, qint64 invertido)
{
    if (invertido <= 0)
        return {};
    // The cents cancel out: a result of 500 over 2000 invested is 500 * 100 / 2000 = 25. The
    // double keeps the fraction that integer division would drop.
    return TextoImporte(double(resultado) * 100 / double(invertido)) + QStringLiteral("% ");
}

InformePena CalcularInformePena(const QString &raiz)
{
    InformePena informe;
    const auto jornadas = LeerJornadas(raiz);
    const ImportesExactos importes = LeerImportes(raiz);
    const qint64 precio = PrecioColumna();
    for (int j = 1; j <= Jornadas; ++j) {
        const RegJornadaPena &r = jornadas[j];
        if (!(r.Columnas > 0))
            continue;
        const ImportesJornada im = ImportesDe(r, precio, importes.jornada(j, r));
        ++informe.jornadas;
        informe.invertido += im.importe;
        informe.obtenido += im.totalCobrado;
        informe.gastos += im.gastos;
        // With 2000 staked, 5000 collected and 500 of expenses the row's result is 2500. The rows'
        // results add up to InformePena::resultado().
        informe.filas.append({r.Jornada, im.importe, im.totalCobrado, im.gastos,
                              im.totalCobrado - im.gastos - im.importe});
    }
    return informe;
}

InformeApostante CalcularInformeApostante(const QString &raiz, const QString &apostante)
{
    InformeApostante informe;
    const auto jornadas = LeerJornadas(raiz);
    // Read only: a members file not made yet has no members.
    const QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    const int i = BuscarApostante(participes, apostante);
    if (i < 0)
        return informe;
    const RegParticipe &p = participes[i];
    informe.encontrado = true;
    informe.dni = p.DNI.trimmed();
    const ImportesExactos importes = LeerImportes(raiz);
    const qint64 precio = PrecioColumna();
    QList<FilaInformeApostante> filas;
    for (int j = 1; j <= Jornadas; ++j) {
        if (!(p.Jugado[j] > 0))
            continue;
        const qint64 jugado = importes.jugado(p, j).value_or(CentimosDe(p.Jugado[j]));
        const ImportesJornada im =
            ImportesDe(jornadas[j], precio, importes.jornada(j, jornadas[j]));
        // Obtenidos answers for the whole list, so index i is this member's only while participes
        // keeps the order it was searched in.
        const qint64 obtenido = Obtenidos(participes, j, im.aRepartirGuardado, importes)[i];
        filas.append({j, jugado, obtenido, obtenido - jugado});
        // A stake in a jornada without columns gets its row but stays out of the totals.
        if (jornadas[j].Columnas > 0) {
            ++informe.jornadas;
            informe.invertido += jugado;
            informe.obtenido += obtenido;
        }
    }
    if (informe.jornadas > 0)
        informe.filas = filas;
    return informe;
}

} // namespace pena
