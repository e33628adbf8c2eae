/*
 * Converts the four calibration distances of a slip, held as text, into the grid on which its
 * marks are printed. The texts come from the settings, with separate keys for each orientation, or
 * from the calibration boxes. One of the two horizontal distances and b become the 16-bit origin,
 * and all four go into the pitches. The origin is read strictly and throws on a bad text, whereas
 * the pitches count it as 0, so AjusteEnRango lets a caller test the origin first.
 */
#include "geometriaboleto.h"

#include "common/conversiones.h"
#include "platform/error.h"
#include "platform/settings.h"

#include <cmath>

namespace {

QString leer(const QString &clave, const QString &porDefecto)
{
    return Settings::get(QString::fromLatin1(Settings::kMainApp),
                         QString::fromLatin1(SeccionAjuste), clave, porDefecto);
}

void guardar(const QString &clave, const QString &valor)
{
    Settings::save(QString::fromLatin1(Settings::kMainApp), QString::fromLatin1(SeccionAjuste),
                   clave, valor);
}

double valor(const QString &texto)
{
    return valorNumerico(texto);
}

} // namespace

QString TextoOrientacion(OrientacionBoleto orientacion)
{
    return orientacion == OrientacionBoleto::Vertical ? QStringLiteral("Vertical")
                                                      : QStringLiteral("Apaisada");
}

std::array<QString, 4> ClavesAjuste(OrientacionBoleto orientacion)
{
    const QChar p = orientacion == OrientacionBoleto::Vertical ? u'V' : u'H';
    return {p + QStringLiteral("X0"), p + QStringLiteral("Y0"), p + QStringLiteral("X14"),
            p + QStringLiteral("Y14")};
}

DistanciasBoleto DistanciasLeidas()
{
    return {QStringLiteral("2340"), QStringLiteral("1040"), QStringLiteral("1850"),
            QStringLiteral("1130")};
}

DistanciasBoleto DistanciasFabrica(OrientacionBoleto orientacion)
{
    if (orientacion == OrientacionBoleto::Vertical) {
        return {QStringLiteral("3930"), QStringLiteral("2270"), QStringLiteral("275"),
                QStringLiteral("1900")};
    }
    return DistanciasLeidas();
}

std::optional<OrientacionBoleto> OrientacionGuardada()
{
    const QString imp = leer(QString::fromLatin1(ClaveOrientacion), QStringLiteral("Apaisada"));
    // The match is exact and case-sensitive, so a stored "vertical" gives no orientation instead
    // of falling back to landscape.
    if (imp == TextoOrientacion(OrientacionBoleto::Vertical))
        return OrientacionBoleto::Vertical;
    if (imp == TextoOrientacion(OrientacionBoleto::Apaisada))
        return OrientacionBoleto::Apaisada;
    return std::nullopt;
}

DistanciasBoleto DistanciasGuardadas(OrientacionBoleto orientacion,
                                     const DistanciasBoleto &porDefecto)
{
    // Without an explicit porDefecto a missing portrait key takes the read default, not the
    // factory one: "VX0" gives 2340, not 3930.
    const std::array<QString, 4> claves = ClavesAjuste(orientacion);
    DistanciasBoleto d;
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = leer(claves[i], porDefecto[i]);
    return d;
}

void GuardarAjuste(OrientacionBoleto orientacion, const DistanciasBoleto &distancias)
{
    guardar(QString::fromLatin1(ClaveOrientacion), TextoOrientacion(orientacion));
    const std::array<QString, 4> claves = ClavesAjuste(orientacion);
    // The fraction is cut off, not rounded: 275.9 is stored as 275. The 'f' format keeps large
    // values out of exponent notation.
    for (size_t i = 0; i < claves.size(); ++i)
        guardar(claves[i], QString::number(std::trunc(valor(distancias[i])), 'f', 0));
}

void PasosBoleto(OrientacionBoleto orientacion, const DistanciasBoleto &d, float &pasoX,
                 float &pasoY)
{
    const double a = valor(d[0]);
    const double b = valor(d[1]);
    const double c = valor(d[2]);
    const double dd = valor(d[3]);
    // The first and last boxes lie 13 steps apart over 14 matches and 23 apart over the 24 signs
    // of 8 columns. The read defaults in landscape give pasoX = (9072 - 1850 - 2340) / 23 = 212.26
    // and pasoY = (5897 - 1130 - 1040) / 13 = 286.69.
    if (orientacion == OrientacionBoleto::Vertical) {
        pasoX = float((7897 - a - c) / 13);
        pasoY = float((9072 - dd - b) / 23);
    } else {
        pasoX = float((9072 - c - a) / 23);
        pasoY = float((5897 - dd - b) / 13);
    }
}

int IndiceX0(OrientacionBoleto orientacion)
{
    // In portrait match 14 lies at the left, so c, the distance on that side, is the origin.
    return orientacion == OrientacionBoleto::Vertical ? 2 : 0;
}

bool AjusteEnRango(OrientacionBoleto orientacion, const DistanciasBoleto &d)
{
    for (const int i : {IndiceX0(orientacion), IndiceY0}) {
        try {
            // Only the sign needs a test here: above 32767 the conversion throws, and the catch
            // turns that into false, as it does for a text that is no number.
            if (Entero16DeTexto(d[size_t(i)]) < 0)
                return false;
        } catch (const Error &) {
            return false;
        }
    }
    return true;
}

qint16 Entero16DeTexto(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("No coinciden los tipos"));
    return aEntero16(v);
}

GeometriaBoleto GeometriaDeDistancias(OrientacionBoleto orientacion, const DistanciasBoleto &d)
{
    GeometriaBoleto g;
    g.origenX = Entero16DeTexto(d[size_t(IndiceX0(orientacion))]);
    g.origenY = Entero16DeTexto(d[IndiceY0]);
    PasosBoleto(orientacion, d, g.pasoX, g.pasoY);
    return g;
}

std::optional<GeometriaBoleto> GeometriaGuardada()
{
    const std::optional<OrientacionBoleto> orientacion = OrientacionGuardada();
    if (!orientacion)
        return std::nullopt;
    return GeometriaDeDistancias(*orientacion, DistanciasGuardadas(*orientacion));
}

GeometriaBoleto GeometriaDeCarga(OrientacionBoleto orientacion, const DistanciasBoleto &cajas)
{
    // The boxes may differ from what is stored, so the origin and the pitches can belong to
    // different calibrations.
    const DistanciasBoleto guardadas = DistanciasGuardadas(orientacion);
    GeometriaBoleto g;
    g.origenX = Entero16DeTexto(guardadas[size_t(IndiceX0(orientacion))]);
    g.origenY = Entero16DeTexto(guardadas[IndiceY0]);
    PasosBoleto(orientacion, cajas, g.pasoX, g.pasoY);
    return g;
}
