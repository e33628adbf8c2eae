/*
 * Works out the sign grid of a slip replica from two mark distances and two margins. extremos
 * places the first and last sign box as fractions of those distances plus the margins;
 * GeometriaReplica narrows them to 16 bits and divides the gap into pitches, while
 * GeometriaReplicaEnRango only tests them. The stored form keeps its margins in millimetres, so it
 * has to pass through enTwips before either can use it.
 */
#include "geometriareplica.h"

#include "common/conversiones.h"
#include "common/numberformat.h"
#include "platform/error.h"
#include "platform/settings.h"

namespace {

QString leer(const char *clave, const QString &porDefecto)
{
    return Settings::get(QString::fromLatin1(Settings::kMainApp),
                         QString::fromLatin1(SeccionAjuste), QString::fromLatin1(clave),
                         porDefecto);
}

qint32 entero(const QString &texto)
{
    return aEntero32(valorNumerico(texto));
}

struct Extremos
{
    double x0, y0, x14, y14;
};

Extremos extremos(const CalibracionReplica &c, DisposicionReplica disposicion, bool antes)
{
    // R(producto) + margen, or R(producto + margen) for the import window.
    const auto r = [antes](double producto, double margen) {
        // The two orders differ when the product ends in a half, since ties go to the even number:
        // 62.5 with margin 2267 gives 62 + 2267 = 2329 one way, and 2329.5 rounded to 2330 the
        // other.
        return antes ? roundHalfEven(producto + margen) : roundHalfEven(producto) + margen;
    };
    const double DH = c.DH;
    const double DV = c.DV;
    if (disposicion == DisposicionReplica::Vertical) {
        // The layout is turned: DV runs across the page and the top margin counts back from 8300,
        // so a larger MgSup moves the grid left. The defaults give origenX = 62 + 8300 - 2268 =
        // 6094.
        return {r(DV * 0.015, 8300.0 - c.MgSup), r(DH * 0.27, double(c.MgIzq) - 1350),
                r(DV * 0.9, 8300.0 - c.MgSup), r(DH * 0.86, double(c.MgIzq) - 1350)};
    }
    return {r(DH * 0.278, c.MgIzq), r(DV * 0.015, c.MgSup), r(DH * 0.8651, c.MgIzq),
            r(DV * 0.9, c.MgSup)};
}

} // namespace

qint32 MargenEnTwips(double milimetros)
{
    return aEntero32(milimetros * 56.7);
}

GeometriaBoleto GeometriaReplica(const CalibracionReplica &c, DisposicionReplica disposicion,
                                 bool margenAntesDeRedondear)
{
    const Extremos e = extremos(c, disposicion, margenAntesDeRedondear);
    // All four values are narrowed before a pitch is taken, so an overflow throws and no geometry
    // is returned. The landscape defaults give 4018 and 8912 across, hence pasoX = 4894 / 23 =
    // 212.78.
    const qint16 x14 = aEntero16(e.x14);
    const qint16 y14 = aEntero16(e.y14);
    GeometriaBoleto g;
    g.origenX = aEntero16(e.x0);
    g.origenY = aEntero16(e.y0);
    const bool vertical = disposicion == DisposicionReplica::Vertical;
    g.pasoX = float(double(x14 - g.origenX) / (vertical ? 13 : 23));
    g.pasoY = float(double(y14 - g.origenY) / (vertical ? 23 : 13));
    return g;
}

bool GeometriaReplicaEnRango(const CalibracionReplica &c, DisposicionReplica disposicion)
{
    const Extremos e = extremos(c, disposicion, false);
    // The values are still double, so one beyond 16 bits gives false here where GeometriaReplica
    // would throw.
    for (const double v : {e.x0, e.y0, e.x14, e.y14}) {
        if (!(v >= 0 && v <= 32767))
            return false;
    }
    return true;
}

CalibracionReplica CalibracionGuardada::enTwips() const
{
    return {DH, DV, MargenEnTwips(margenIzq), MargenEnTwips(margenSup)};
}

CalibracionGuardada LeerCalibracionReplica(qint32 dvPorDefecto)
{
    CalibracionGuardada c;
    c.DH = entero(leer(ClaveDH, QString::number(DHFabrica)));
    c.DV = entero(leer(ClaveDV, QString::number(dvPorDefecto)));
    c.margenIzq = entero(leer(ClaveMgIzq, QString::number(MgIzqFabrica)));
    c.margenSup = entero(leer(ClaveMgSup, QString::number(MgSupFabrica)));
    return c;
}

void GuardarCalibracionReplica(const CalibracionGuardada &c)
{
    GuardarReplica(ClaveDH, QString::number(c.DH));
    GuardarReplica(ClaveDV, QString::number(c.DV));
    GuardarReplica(ClaveMgIzq, QString::number(c.margenIzq));
    GuardarReplica(ClaveMgSup, QString::number(c.margenSup));
}

CalibracionGuardada CalibracionDeCajas(const QString &a, const QString &b, const QString &margenIzq,
                                       const QString &margenSup)
{
    return {entero(a), entero(b), entero(margenIzq), entero(margenSup)};
}

bool LeerDorso()
{
    return leer(ClaveDorso, QStringLiteral("0")) == QLatin1String("1");
}

QString LeerDorsoBoleto()
{
    return leer(ClaveDorsoBoleto, QStringLiteral("V"));
}

double LeerPorPagina()
{
    return valorNumerico(leer(ClavePorPagina, QStringLiteral("1")));
}

void GuardarReplica(const char *clave, const QString &valor)
{
    Settings::save(QString::fromLatin1(Settings::kMainApp), QString::fromLatin1(SeccionAjuste),
                   QString::fromLatin1(clave), valor);
}
