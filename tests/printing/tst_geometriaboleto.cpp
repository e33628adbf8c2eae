/*
 * Checks how four distances held as text become the origin and pitches of the grid printed on a
 * slip, in landscape and in portrait. The first tests hand the texts straight to the calculation;
 * the later ones go through the settings store, writing keys under "Valores" and comparing the
 * orientation, distances or geometry read back. That store is shared by the whole class, so the
 * calibration keys are cleared before each test function and data row, and a test that needs a
 * stored value must write it itself.
 */
#include "platform/error.h"
#include "platform/settings.h"
#include "printing/geometriaboleto.h"
#include "support/testregistry.h"

#include <QtTest>

namespace {

void guardar(const char *clave, const char *valor)
{
    Settings::save(Settings::kMainApp, "Valores", clave, valor);
}

// The "(nada)" default shows up only when the key is missing, which lets a test prove that a key
// was left unwritten.
QString leer(const char *clave)
{
    return Settings::get(Settings::kMainApp, "Valores", clave, "(nada)");
}

void olvidarAjuste()
{
    for (const char *clave : {"Imp", "HX0", "HY0", "HX14", "HY14", "VX0", "VY0", "VX14", "VY14"})
        Settings::remove(Settings::kMainApp, "Valores", clave);
}

} // namespace

// QTest data columns handle their values by metatype, and this macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(OrientacionBoleto)
Q_DECLARE_METATYPE(DistanciasBoleto)

class TestGeometriaBoleto : public QObject
{
    Q_OBJECT
private slots:
    void init() { olvidarAjuste(); }

    void geometry_data()
    {
        QTest::addColumn<OrientacionBoleto>("orientacion");
        QTest::addColumn<DistanciasBoleto>("cajas");
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("y0");
        QTest::addColumn<double>("ch");
        QTest::addColumn<double>("cv");
        // The texts come in the order a, b, c, d. Landscape starts at (a, b), and its pitches are
        // (9072 - a - c) / 23 and (5897 - b - d) / 13. With a = 2340 and c = 1850 the first is
        // 4882 / 23.
        QTest::newRow("landscape defaults") << OrientacionBoleto::Apaisada << DistanciasLeidas()
                                            << 2340 << 1040 << 4882.0 / 23 << 3727.0 / 13;
        QTest::newRow("portrait factory")
            << OrientacionBoleto::Vertical << DistanciasFabrica(OrientacionBoleto::Vertical) << 275
            << 2270 << 3692.0 / 13 << 4902.0 / 23;
        // Portrait swaps the divisors, 13 across and 23 down, and takes origenX from c: the same
        // texts now start at 1850 instead of 2340.
        QTest::newRow("portrait read defaults") << OrientacionBoleto::Vertical << DistanciasLeidas()
                                                << 1850 << 1040 << 3707.0 / 13 << 6902.0 / 23;
        // 32767 is the largest origin a qint16 holds. The 99999 in d enters only a pitch, so the
        // distances stay in range even though both pitches come out negative.
        QTest::newRow("extremes") << OrientacionBoleto::Apaisada
                                  << DistanciasBoleto{"32767", "0", "0", "99999"} << 32767 << 0
                                  << (9072.0 - 32767) / 23 << (5897.0 - 99999) / 13;
    }

    void geometry()
    {
        QFETCH(OrientacionBoleto, orientacion);
        QFETCH(DistanciasBoleto, cajas);
        QFETCH(int, x0);
        QFETCH(int, y0);
        QFETCH(double, ch);
        QFETCH(double, cv);
        const GeometriaBoleto g = GeometriaDeDistancias(orientacion, cajas);
        QCOMPARE(g.origenX, qint16(x0));
        QCOMPARE(g.origenY, qint16(y0));
        // Double arithmetic kept in single precision.
        QCOMPARE(g.pasoX, float(ch));
        QCOMPARE(g.pasoY, float(cv));
        QVERIFY(AjusteEnRango(orientacion, cajas));
    }

    // The same empty texts have two outcomes: the pitch calculation counts them as 0 and divides
    // the full 9072 and 5897, while building the whole geometry throws.
    void emptyTextsCountZeroInThePitches()
    {
        float ch = 0;
        float cv = 0;
        PasosBoleto(OrientacionBoleto::Apaisada, {}, ch, cv);
        QCOMPARE(ch, float(9072.0 / 23));
        QCOMPARE(cv, float(5897.0 / 13));
        QVERIFY_THROWS_EXCEPTION(Error, GeometriaDeDistancias(OrientacionBoleto::Apaisada, {}));
    }

    void outOfRange_data()
    {
        QTest::addColumn<OrientacionBoleto>("orientacion");
        QTest::addColumn<DistanciasBoleto>("cajas");
        QTest::addColumn<bool>("valida");
        QTest::newRow("a too big")
            << OrientacionBoleto::Apaisada << DistanciasBoleto{"32768", "1", "1", "1"} << false;
        QTest::newRow("b too big")
            << OrientacionBoleto::Vertical << DistanciasBoleto{"1", "40000", "1", "1"} << false;
        // In portrait origenX is c: a big a is no 16-bit value.
        QTest::newRow("portrait a")
            << OrientacionBoleto::Vertical << DistanciasBoleto{"40000", "1", "1", "1"} << true;
        // This value does not fit in 32 bits either, and the range check still has to answer false
        // rather than throw or wrap round.
        QTest::newRow("portrait c") << OrientacionBoleto::Vertical
                                    << DistanciasBoleto{"1", "1", "99999999999", "1"} << false;
    }

    void outOfRange()
    {
        QFETCH(OrientacionBoleto, orientacion);
        QFETCH(DistanciasBoleto, cajas);
        QFETCH(bool, valida);
        QCOMPARE(AjusteEnRango(orientacion, cajas), valida);
        if (!valida)
            QVERIFY_THROWS_EXCEPTION(Error, GeometriaDeDistancias(orientacion, cajas));
    }

    void storedCalibration()
    {
        // A missing "Imp" means landscape; the empty optional is kept for a stored text that is
        // not recognised.
        QCOMPARE(OrientacionGuardada(), std::optional(OrientacionBoleto::Apaisada));
        QCOMPARE(GeometriaGuardada(), std::optional(GeometriaDeDistancias(
                                          OrientacionBoleto::Apaisada, DistanciasLeidas())));

        // "Vertical" with no portrait keys: the read defaults, not the factory values.
        guardar("Imp", "Vertical");
        QCOMPARE(DistanciasGuardadas(OrientacionBoleto::Vertical), DistanciasLeidas());
        const GeometriaBoleto v = *GeometriaGuardada();
        QCOMPARE(v.origenX, qint16(1850));
        QCOMPARE(v.pasoX, float(3707.0 / 13));

        // The comparison is case-sensitive, and an unrecognised text does not fall back to
        // landscape.
        guardar("Imp", "apaisada");
        QCOMPARE(OrientacionGuardada(), std::nullopt);
        QCOMPARE(GeometriaGuardada(), std::nullopt);

        // Stored whole, with "Imp"; the other orientation's keys stay as they were.
        GuardarAjuste(OrientacionBoleto::Vertical, {"0300", "2270", "275", "1900"});
        QCOMPARE(leer("Imp"), QString("Vertical"));
        // The distance is stored as a number, so the leading zero of "0300" is gone.
        QCOMPARE(leer("VX0"), QString("300"));
        QCOMPARE(leer("VY14"), QString("1900"));
        QCOMPARE(leer("HX0"), QString("(nada)"));

        // GuardarAjuste left "Imp" at "Vertical", so "VX14" is among the keys read. A text that is
        // not a number throws instead of counting as 0.
        guardar("VX14", "abc");
        QVERIFY_THROWS_EXCEPTION(Error, GeometriaGuardada());
    }

    void loadTakesX0FromTheSettings()
    {
        guardar("HX0", "2000");
        guardar("HY0", "900");
        // The origin comes from the settings and the pitches from the boxes. Empty boxes count 0
        // here and do not throw, unlike in GeometriaDeDistancias.
        const GeometriaBoleto g = GeometriaDeCarga(OrientacionBoleto::Apaisada, {});
        QCOMPARE(g.origenX, qint16(2000));
        QCOMPARE(g.origenY, qint16(900));
        QCOMPARE(g.pasoX, float(9072.0 / 23));
        const GeometriaBoleto v = GeometriaDeCarga(OrientacionBoleto::Vertical, {});
        QCOMPARE(v.origenX, qint16(1850)); // "VX14" read default
        QCOMPARE(v.origenY, qint16(1040));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestGeometriaBoleto)
#include "tst_geometriaboleto.moc"
