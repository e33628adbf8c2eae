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
    for (int j = 1; j <= Jornadas && j <= registros.size(); ++j)
        jornadas[j] = registros[j - 1];
    return jornadas;
}

} // namespace

quint32 ColorResultado(double resultado)
{
    return resultado > 0 ? ColorGanancia : ColorPerdida;
}

QString TextoJornadasJugadas(int jornadas)
{
    return QString::number(jornadas) + u' ';
}

QString TextoValorInforme(double valor)
{
    return TextoImporte(valor) + u' ';
}

QString TextoRentabilidad(double resultado, double invertido)
{
    if (!(invertido > 0))
        return {};
    return TextoImporte(resultado * 100 / invertido) + QStringLiteral("% ");
}

InformePena CalcularInformePena(const QString &raiz)
{
    InformePena informe;
    const auto jornadas = LeerJornadas(raiz);
    for (int j = 1; j <= Jornadas; ++j) {
        const RegJornadaPena &r = jornadas[j];
        if (!(r.Columnas > 0))
            continue;
        ++informe.jornadas;
        informe.invertido += r.Importe;
        informe.obtenido += r.TotalCobrado;
        informe.gastos += r.Gastos;
        const float resultado = r.TotalCobrado - r.Gastos - r.Importe;
        informe.filas.append({r.Jornada, r.Importe, r.TotalCobrado, r.Gastos, resultado});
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
    for (int j = 1; j <= Jornadas; ++j) {
        if (jornadas[j].Columnas > 0 && p.Jugado[j] > 0) {
            ++informe.jornadas;
            informe.invertido += p.Jugado[j];
            informe.obtenido += p.Obtenido[j];
        }
    }
    if (informe.jornadas > 0) {
        for (int j = 1; j <= Jornadas; ++j) {
            if (p.Jugado[j] > 0)
                informe.filas.append({j, p.Jugado[j], p.Obtenido[j], p.Obtenido[j] - p.Jugado[j]});
        }
    }
    return informe;
}

} // namespace pena
