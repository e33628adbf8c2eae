// Syndicate money to the cent at any size: the record fields keep the nearest floats, for any
// reader that knows only them, and the companion ".cnt" the exact cents while they agree.
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/pathlooks.h"
#include "platform/settings.h"
#include "platform/systemreason.h"
#include "platform/ui/grid.h"
#include "support/control.h"
#include "support/errorde.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/registrospena.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "syndicates/hojajornada.h"
#include "syndicates/informes.h"
#include "syndicates/pena.h"
#include "syndicates/ui/ventanainformepena.h"
#include "syndicates/ui/ventanapena.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <map>
#include <sys/stat.h>

using namespace pena;
using Pena = VentanaPena::Controles;
using InformeDePena = VentanaInformePena::Controles;

namespace {

const QString Etiqueta = QStringLiteral("Temporada 14/15");

TextosParticipe datos(const QString &nombre)
{
    TextosParticipe t;
    t[0] = nombre;
    return t;
}

} // namespace

class TestImportesExactos : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_temporada;

    // A new syndicate of that short name, in the season folder given or the test's own, with
    // these members (Ana and Luis unless told) and no stakes.
    QString nuevaPena(const QString &corto, const QStringList &socios = {"Ana", "Luis"},
                      QString temporada = {}) const
    {
        if (temporada.isEmpty())
            temporada = m_temporada;
        const QString raiz = temporada + u'/' + corto;
        for (const QString &a : {ArchivoCabecera(raiz), ArchivoJornadas(raiz),
                                 ArchivoParticipes(raiz), ArchivoImportes(raiz)})
            QFile::remove(a);
        QDir(ArchivoImportes(raiz)).removeRecursively();
        TextosCabecera t;
        t[0] = QStringLiteral("PEÑA ") + corto.toUpper();
        t[1] = corto;
        CrearPena(raiz, CabeceraDe(t, QStringLiteral("14-15")));
        AbrirParticipes(raiz);
        for (const QString &n : socios)
            AnadirParticipe(raiz, QStringLiteral("14-15"), datos(n));
        return raiz;
    }

    // The jornada (5 unless told) saved with the stakes of the members (in this order) and one
    // column of 14 hits that wins the prize, shared by "Distribuir"; closed when the columns
    // given cost what the stakes add up to.
    static void hojaRepartida(const QString &raiz, const QStringList &socios,
                              const QList<qint64> &cuotas, const QString &premio,
                              const QString &columnas = QStringLiteral("1"), bool cerrada = false,
                              int jornada = 5)
    {
        for (qsizetype i = 0; i < socios.size(); ++i)
            QVERIFY(IntroducirCuotas(raiz, socios[i], cuotas[i], jornada, jornada, {}));
        HojaJornada h = LlenarHoja(raiz, jornada, {});
        PanelJornada p = PanelDe(h.registro, h.exactos);
        p.columnas = columnas;
        p.importe = ImporteColumnas(p.columnas, PrecioColumna());
        p.abierta = !cerrada;
        p.acertadas[1] = QStringLiteral("1");
        p.premios[1] = premio;
        const Recalculo r = ReCalculo(p.acertadas, p.premios, p.gastos);
        p.totalCobrado = r.totalCobrado;
        p.aRepartir = r.aRepartir;
        Distribuir(h.filas, LeerImporteCaja(p.aRepartir));
        GuardarHoja(raiz, jornada, p, h.filas);
    }

    static VentanaPena *abrirVentana(const QString &raiz)
    {
        const DatosPrincipal principal{nullptr, RutaTrabajo(), Etiqueta, {}, {}};
        return VentanaPena::abrir(raiz, LeerCabecera(raiz), principal);
    }

    // Ana and Luis stake the amount in jornada 5, where two columns of 14 hits win it each and
    // the expenses are the amount too: the amount is shared, Ana getting the odd cent.
    static void hojaGuardada(const QString &raiz, const QString &texto, qint64 centimos)
    {
        QVERIFY(IntroducirCuotas(raiz, QStringLiteral("Ana"), centimos, 5, 5, {}));
        QVERIFY(IntroducirCuotas(raiz, QStringLiteral("Luis"), centimos, 5, 5, {}));
        HojaJornada h = LlenarHoja(raiz, 5, {});
        PanelJornada p = PanelDe(h.registro, h.exactos);
        p.columnas = QStringLiteral("1");
        p.importe = ImporteColumnas(p.columnas, PrecioColumna());
        p.acertadas[1] = QStringLiteral("2");
        p.premios[1] = texto;
        p.gastos = texto;
        const Recalculo r = ReCalculo(p.acertadas, p.premios, p.gastos);
        p.totalCobrado = r.totalCobrado;
        p.aRepartir = r.aRepartir;
        QCOMPARE(p.aRepartir, texto + u' ');
        Distribuir(h.filas, centimos);
        GuardarHoja(raiz, 5, p, h.filas);
    }

    static void importes()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("centimos");
        QTest::newRow("131.072,01") << "131.072,01" << qint64(13107201);
        QTest::newRow("254.326,18") << "254.326,18" << qint64(25432618);
        QTest::newRow("1.234.567,89") << "1.234.567,89" << qint64(123456789);
        QTest::newRow("99.999.999,99") << "99.999.999,99" << qint64(9999999999);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_temporada = CarpetaTemporadaPena(m_dir.path(), Etiqueta);
        CrearCarpetaPrivada(m_temporada);
    }

    void cleanup() { cerrarTodo(); }

    // Saved, read again and reported: every amount to the cent, every field its nearest float.
    void guardadoYLeido_data() { importes(); }
    void guardadoYLeido()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, centimos);
        const QString raiz = nuevaPena(QStringLiteral("logica"));
        hojaGuardada(raiz, texto, centimos);

        const RegJornadaPena j = LeerJornada(raiz, 5);
        QCOMPARE(j.Premio[1], ImporteSimple(centimos));
        QCOMPARE(j.Gastos, ImporteSimple(centimos));
        QCOMPARE(j.TotalCobrado, ImporteSimple(2 * centimos));
        QCOMPARE(j.ARepartir, ImporteSimple(centimos));
        const QList<RegParticipe> socios = AbrirParticipes(raiz);
        const qint64 ana = centimos - centimos / 2;
        const qint64 luis = centimos / 2;
        QCOMPARE(socios[0].Jugado[5], ImporteSimple(centimos));
        QCOMPARE(socios[0].Obtenido[5], ImporteSimple(ana));
        QCOMPARE(socios[1].Obtenido[5], ImporteSimple(luis));

        const HojaJornada h = LlenarHoja(raiz, 5, {});
        const PanelJornada p = PanelDe(h.registro, h.exactos);
        QCOMPARE(p.premios[1], texto);
        QCOMPARE(p.gastos, texto + u' ');
        QCOMPARE(p.totalCobrado, TextoCentimos(2 * centimos) + u' ');
        QCOMPARE(p.aRepartir, texto + u' ');
        QCOMPARE(h.filas.size(), qsizetype(2));
        QCOMPARE(h.filas[0].nombre, QStringLiteral("Ana"));
        QCOMPARE(h.filas[0].jugado, centimos);
        QCOMPARE(h.filas[1].jugado, centimos);
        QCOMPARE(h.filas[0].obtenido, ana);
        QCOMPARE(h.filas[1].obtenido, luis);
        QCOMPARE(FilasOrdenadas(socios, LeerImportes(raiz))[0].jugado[5], centimos);

        const InformePena informe = CalcularInformePena(raiz);
        QCOMPARE(TextoValorInforme(informe.obtenido), TextoCentimos(2 * centimos) + u' ');
        QCOMPARE(TextoValorInforme(informe.gastos), texto + u' ');
        QCOMPARE(TextoValorInforme(informe.resultado()),
                 TextoCentimos(centimos - PrecioColumna()) + u' ');
        const InformeApostante deAna = CalcularInformeApostante(raiz, QStringLiteral("Ana"));
        QCOMPARE(TextoValorInforme(deAna.invertido), texto + u' ');
        QCOMPARE(TextoValorInforme(deAna.obtenido), TextoCentimos(ana) + u' ');
        QCOMPARE(deAna.filas[0].jugado, centimos);
        QCOMPARE(CalcularInformeApostante(raiz, QStringLiteral("Luis")).obtenido, luis);
    }

    // The same amounts typed into the window's boxes, saved, and shown again once the syndicate
    // is opened anew: in the boxes, both grids and the syndicate's report.
    void ventana_data() { importes(); }
    void ventana()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, centimos);
        FakeUi ui;
        const QString raiz = nuevaPena(QStringLiteral("ventana"));
        const DatosPrincipal principal{nullptr, m_dir.path(), Etiqueta, {}, {}};
        VentanaPena *v = VentanaPena::abrir(raiz, LeerCabecera(raiz), principal);
        pulsarBoton(v, Pena::botonCambiarVista);
        control(v, Pena::listaApostantes)->setCurrentIndex(0);
        QTest::keyClicks(control(v, Pena::textoImporte), texto);
        QTest::keyClicks(control(v, Pena::textoPrimeraJornada), "5");
        QTest::keyClicks(control(v, Pena::textoUltimaJornada), "5");
        pulsarBoton(v, Pena::botonIntroducir);
        QCOMPARE(ui.texts(), QStringList());
        pulsarBoton(v, Pena::botonCambiarVista);

        control(v, Pena::listaJornadas)->setCurrentIndex(4);
        QCOMPARE(v->jornadaElegida(), 5);
        const auto teclear = [&](QLineEdit *caja, const QString &teclas) {
            caja->clear();
            caja->setFocus();
            QTest::keyClicks(caja, teclas);
            QCOMPARE(caja->text(), teclas);
        };
        teclear(control(v, Pena::textoColumnas), QStringLiteral("1"));
        teclear(control(v, Pena::textosAcertadas, 1), QStringLiteral("2"));
        teclear(control(v, Pena::textosPremios, 1), texto);
        teclear(control(v, Pena::textoGastos), texto);
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), TextoCentimos(2 * centimos) + u' ');
        QCOMPARE(control(v, Pena::textoARepartir)->text(), texto + u' ');
        pulsarBoton(v, Pena::botonGuardar);
        QCOMPARE(ui.texts(), QStringList());
        cerrarTodo();

        v = VentanaPena::abrir(raiz, LeerCabecera(raiz), principal);
        control(v, Pena::listaJornadas)->setCurrentIndex(4);
        QCOMPARE(control(v, Pena::textosPremios, 1)->text(), texto);
        QCOMPARE(control(v, Pena::textoGastos)->text(), texto + u' ');
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), TextoCentimos(2 * centimos) + u' ');
        QCOMPARE(control(v, Pena::textoARepartir)->text(), texto + u' ');
        QCOMPARE(control(v, Pena::rejillaHoja)->text(1, 1), texto);
        QCOMPARE(control(v, Pena::rejillaCuotas)->text(1, 5).trimmed(), texto);
        control(v, Pena::botonInformePena)->click();
        VentanaInformePena *informe = VentanaInformePena::abierta();
        QVERIFY(informe);
        QCOMPARE(control(informe, InformeDePena::casillasValores, 2)->text(),
                 TextoCentimos(2 * centimos) + u' ');
        QCOMPARE(control(informe, InformeDePena::casillasValores, 5)->text(), texto + u' ');
        QCOMPARE(ui.texts(), QStringList());
    }

    // Stakes of over 131.072 € that their floats give back but that stand for other amounts too,
    // entered in this release and closed in the window: the exact cents decide, not the floats'
    // rounding. Refused where they differ by a cent from the amount played, closed where equal.
    void cierreExacto_data()
    {
        QTest::addColumn<qint64>("ana");
        QTest::addColumn<qint64>("luis");
        QTest::addColumn<qint64>("importe");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("300.000,01 contra 300.000,00")
            << qint64(30000000) << qint64(1) << qint64(30000000) << false;
        QTest::newRow("449.999,98 contra 450.000,00")
            << qint64(30000000) << qint64(14999998) << qint64(45000000) << false;
        QTest::newRow("10.000.000,00 + 2.000.001,00 contra 12.000.000,00")
            << qint64(1000000000) << qint64(200000100) << qint64(1200000000) << false;
        QTest::newRow("10.000.000,00 + 2.000.000,00 contra 12.000.000,00")
            << qint64(1000000000) << qint64(200000000) << qint64(1200000000) << true;
    }
    void cierreExacto()
    {
        QFETCH(qint64, ana);
        QFETCH(qint64, luis);
        QFETCH(qint64, importe);
        QFETCH(bool, cierra);
        QCOMPARE(importe % PrecioColumna(), 0);
        const QString raiz = nuevaPena(QStringLiteral("cierre"));
        QVERIFY(IntroducirCuotas(raiz, QStringLiteral("Ana"), ana, 5, 5, {}));
        QVERIFY(IntroducirCuotas(raiz, QStringLiteral("Luis"), luis, 5, 5, {}));
        QVERIFY(HolguraDe(ImporteSimple(ana)) > 0);

        FakeUi ui;
        VentanaPena *v = abrirVentana(raiz);
        control(v, Pena::listaJornadas)->setCurrentIndex(4);
        QLineEdit *columnas = control(v, Pena::textoColumnas);
        columnas->setFocus();
        columnas->selectAll();
        QTest::keyClicks(columnas, QString::number(importe / PrecioColumna()));
        QCOMPARE(control(v, Pena::casillaImporte)->text(), TextoCentimos(importe) + u' ');
        QCOMPARE(control(v, Pena::casillasTotales, 0)->text(), TextoCentimos(ana + luis));
        control(v, Pena::opcionCerrada)->click();
        QCOMPARE(LeerJornada(raiz, 5).Cerrada, cierra);
        QCOMPARE(control(v, Pena::opcionCerrada)->isChecked(), cierra);
        QCOMPARE(ui.texts(), cierra ? QStringList()
                                    : QStringList{QStringLiteral(
                                          "El importe que juegan los apostantes tiene que ser "
                                          "igual al importe de las columnas jugadas.")});
    }

    // The same stakes with their exact cents lost: the floats' rounding is allowed, and the
    // close says that the amounts it closed on are not equal.
    void cierreSinCentimosExactos()
    {
        const qint64 ana = 30000000, luis = 1, importe = 30000000;
        const QString raiz = nuevaPena(QStringLiteral("sincentimos"));
        QVERIFY(IntroducirCuotas(raiz, QStringLiteral("Ana"), ana, 5, 5, {}));
        QVERIFY(IntroducirCuotas(raiz, QStringLiteral("Luis"), luis, 5, 5, {}));
        QVERIFY(QFile::remove(ArchivoImportes(raiz)));

        FakeUi ui;
        VentanaPena *v = abrirVentana(raiz);
        control(v, Pena::listaJornadas)->setCurrentIndex(4);
        QLineEdit *columnas = control(v, Pena::textoColumnas);
        columnas->setFocus();
        columnas->selectAll();
        QTest::keyClicks(columnas, QString::number(importe / PrecioColumna()));
        QCOMPARE(control(v, Pena::casillasTotales, 0)->text(), TextoCentimos(ana + luis));
        const qsizetype dichos = ui.texts().size();
        control(v, Pena::opcionCerrada)->click();
        QVERIFY(LeerJornada(raiz, 5).Cerrada);
        QCOMPARE(ui.texts().mid(dichos),
                 QStringList{QStringLiteral("La Jornada se ha cerrado aunque el importe que juegan "
                                            "los apostantes (%1) no es igual al de las columnas "
                                            "jugadas (%2): los céntimos exactos de sus importes "
                                            "no se conocen y la diferencia cabe en el redondeo "
                                            "con que se guardaron.")
                                 .arg(TextoCentimos(ana + luis), TextoCentimos(importe))});
    }

    // 6.666.667 columns at 0,75 € played 5.000.000,25 €, kept exact beside the float that can't
    // hold it; the price is 1 € when the jornada is opened again. The amount played shown is
    // the one kept, and closing compares the stakes with it to the cent: the float's rounding
    // (50 cents there) is allowed only where the cents are not known.
    void cierreConImporteGuardado_data()
    {
        QTest::addColumn<qint64>("luis");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("un céntimo menos") << qint64(24) << false;
        QTest::newRow("igual") << qint64(25) << true;
    }
    void cierreConImporteGuardado()
    {
        QFETCH(qint64, luis);
        QFETCH(bool, cierra);
        const qint64 importe = 500000025;
        QVERIFY(ExactoFueraDeCampo(importe));
        const QString raiz = nuevaPena(QStringLiteral("precio"));
        hojaRepartida(raiz, {"Ana", "Luis"}, {500000000, luis}, QStringLiteral("0,00"),
                      QStringLiteral("6666667"));
        QCOMPARE(LeerJornada(raiz, 5).Importe, ImporteSimple(importe));
        const QString opciones = QStringLiteral("Opciones"), precio = QStringLiteral("PrecioApu15");
        Settings::save(Settings::kMainApp, opciones, precio, QStringLiteral("1,00"));
        const auto precioPorDefecto =
            qScopeGuard([&] { Settings::remove(Settings::kMainApp, opciones, precio); });

        FakeUi ui;
        VentanaPena *v = abrirVentana(raiz);
        control(v, Pena::listaJornadas)->setCurrentIndex(4);
        QCOMPARE(control(v, Pena::casillaImporte)->text(), TextoCentimos(importe) + u' ');
        QCOMPARE(control(v, Pena::casillasTotales, 0)->text(), TextoCentimos(500000000 + luis));
        control(v, Pena::opcionCerrada)->click();
        QCOMPARE(LeerJornada(raiz, 5).Cerrada, cierra);
        QCOMPARE(control(v, Pena::opcionCerrada)->isChecked(), cierra);
        QCOMPARE(ui.texts(), cierra ? QStringList()
                                    : QStringList{QStringLiteral(
                                          "El importe que juegan los apostantes tiene que ser "
                                          "igual al importe de las columnas jugadas.")});
    }

    // Three columns of 15 hits win 254.326,18 € each and the amount to share is typed over as
    // 500.000,00. With the companion lost, the prize shows as its float's 254.326,19, the total
    // as three of those, and the typed amount stands. A stake entered in another jornada then
    // writes the companion again: jornada 5, not saved since, still shows what it showed.
    void companeroReescritoConservaLoMostrado()
    {
        const QString raiz = nuevaPena(QStringLiteral("reescrito"));
        QVERIFY(IntroducirCuotas(raiz, QStringLiteral("Ana"), 75, 5, 5, {}));
        HojaJornada h = LlenarHoja(raiz, 5, {});
        PanelJornada p = PanelDe(h.registro, h.exactos);
        p.columnas = QStringLiteral("1");
        p.importe = ImporteColumnas(p.columnas, PrecioColumna());
        p.acertadas[0] = QStringLiteral("3");
        p.premios[0] = QStringLiteral("254.326,18");
        p.totalCobrado = ReCalculo(p.acertadas, p.premios, p.gastos).totalCobrado;
        p.aRepartir = QStringLiteral("500.000,00");
        GuardarHoja(raiz, 5, p, h.filas);
        QVERIFY(QFile::remove(ArchivoImportes(raiz)));

        FakeUi ui;
        const auto mostrado = [&] {
            VentanaPena *v = abrirVentana(raiz);
            control(v, Pena::listaJornadas)->setCurrentIndex(4);
            const QStringList textos{control(v, Pena::casillaTotalCobrado)->text(),
                                     control(v, Pena::textoARepartir)->text()};
            cerrarTodo();
            return textos;
        };
        const QStringList antes{QStringLiteral("762.978,57 "), QStringLiteral("500.000,00 ")};
        QCOMPARE(mostrado(), antes);
        QVERIFY(IntroducirCuotas(raiz, QStringLiteral("Luis"), 75, 6, 6, {}));
        QCOMPARE(AvisoImportes(raiz), QString());
        QCOMPARE(mostrado(), antes);
    }

    // A syndicate written before the companion: floats only. It reads as it always did, and
    // saving it again with amounts no float of which stands for another adds no file beside it.
    // A float that stands for two amounts is said once (the companion that would tell which is
    // missing) and, once the sheet showing it is saved, the companion written says it is the one
    // shown.
    void archivoAnterior()
    {
        const QString raiz = nuevaPena(QStringLiteral("anterior"));
        writeRecords(ArchivoParticipes(raiz), QList<RegParticipe>{socio("Ana", {{5, 0.75f}})});
        HojaJornada sencilla = LlenarHoja(raiz, 5, {});
        PanelJornada q = PanelDe(sencilla.registro, sencilla.exactos);
        q.premios[1] = QStringLiteral("200.000,00");
        q.acertadas[1] = QStringLiteral("1");
        GuardarHoja(raiz, 5, q, sencilla.filas);
        QVERIFY(!QFile::exists(ArchivoImportes(raiz)));
        QCOMPARE(AvisoImportes(raiz), QString());

        RegJornadaPena j = jugada(5, 1, 0.75f, 254326.1875f, 0);
        j.Acertadas[1] = 1;
        j.Premio[1] = 254326.1875f;
        j.ARepartir = 254326.1875f;
        QList<RegJornadaPena> jornadas = readRecords<RegJornadaPena>(ArchivoJornadas(raiz));
        jornadas[4] = j;
        writeRecords(ArchivoJornadas(raiz), jornadas);
        const QByteArray antes = readFile(ArchivoJornadas(raiz));
        QVERIFY(AvisoImportes(raiz).contains(QDir::toNativeSeparators(ArchivoImportes(raiz)) +
                                             QStringLiteral(": no existe.")));

        const HojaJornada h = LlenarHoja(raiz, 5, {});
        QCOMPARE(h.exactos, ExactosJornada{});
        const PanelJornada p = PanelDe(h.registro, h.exactos);
        QCOMPARE(p.premios[1], QStringLiteral("254.326,19"));
        QCOMPARE(p.totalCobrado, QStringLiteral("254.326,19 "));
        QCOMPARE(p.aRepartir, QStringLiteral("254.326,19 "));
        QCOMPARE(TextoValorInforme(CalcularInformePena(raiz).obtenido),
                 QStringLiteral("254.326,19 "));
        GuardarHoja(raiz, 5, p, h.filas);
        QCOMPARE(readFile(ArchivoJornadas(raiz)), antes);
        // Its seal, and the total and the amount to share as shown: the cents that tell whether
        // the amount to share was typed over, for a float that stands for more than one.
        const QList<RegImportePena> escritos = readRecords<RegImportePena>(ArchivoImportes(raiz));
        QCOMPARE(escritos.size(), 3);
        QCOMPARE(escritos[1].Centimos, qint64(25432619));
        QCOMPARE(escritos[2].Centimos, qint64(25432619));
        QCOMPARE(AvisoImportes(raiz), QString());
        QCOMPARE(
            PanelDe(LlenarHoja(raiz, 5, {}).registro, LlenarHoja(raiz, 5, {}).exactos).premios[1],
            QStringLiteral("254.326,19"));
    }

    // Fields changed by a program that knows only the record files, and a companion damaged:
    // the floats win there, the agreeing amounts stay exact.
    void companeroQueNoConcuerda()
    {
        const QString raiz = nuevaPena(QStringLiteral("ajeno"));
        hojaGuardada(raiz, QStringLiteral("254.326,18"), 25432618);
        QList<RegJornadaPena> jornadas = readRecords<RegJornadaPena>(ArchivoJornadas(raiz));
        jornadas[4].Premio[1] = 254000.5f;
        writeRecords(ArchivoJornadas(raiz), jornadas);
        QList<RegParticipe> socios = AbrirParticipes(raiz);
        socios[1].Jugado[5] = 3;
        writeRecords(ArchivoParticipes(raiz), socios);

        HojaJornada h = LlenarHoja(raiz, 5, {});
        PanelJornada p = PanelDe(h.registro, h.exactos);
        QCOMPARE(p.premios[1], QStringLiteral("254.000,50"));
        QCOMPARE(p.gastos, QStringLiteral("254.326,18 "));
        QCOMPARE(h.filas[0].jugado, qint64(25432618));
        QCOMPARE(h.filas[1].jugado, qint64(300));
        QCOMPARE(FilasOrdenadas(socios, LeerImportes(raiz))[1].jugado[5], qint64(300));

        // A companion cut short is no companion.
        QFile cnt(ArchivoImportes(raiz));
        QVERIFY(cnt.open(QIODevice::Append));
        QCOMPARE(cnt.write("x"), qint64(1));
        cnt.close();
        h = LlenarHoja(raiz, 5, {});
        p = PanelDe(h.registro, h.exactos);
        QCOMPARE(p.gastos, QStringLiteral("254.326,19 "));
        QCOMPARE(h.filas[0].jugado, qint64(25432619));
    }

    // Whatever stands at the companion's place: the sheet opens at once with the floats, never
    // waiting on a fifo nor reading a huge file, and a save either puts a sound companion there
    // or, where what is there is no file to replace, says so naming it and changes nothing, in
    // the words every data file gives. The companion is the program's own file: a link at its
    // place is followed neither in the data folder nor in a syndicate opened from elsewhere.
    void companeroQueNoEsArchivo_data()
    {
        QTest::addColumn<QString>("cosa");
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<bool>("apartada"); // the syndicate outside the data folder
        QTest::newRow("vacío") << "vacío" << true << false;
        QTest::newRow("basura") << "basura" << true << false;
        QTest::newRow("enorme") << "enorme" << true << false;
        QTest::newRow("fifo") << "fifo" << false << false;
        QTest::newRow("carpeta") << "carpeta" << false << false;
        QTest::newRow("enlace") << "enlace" << false << false;
        QTest::newRow("enlace fuera de la carpeta de datos") << "enlace" << false << true;
    }
    void companeroQueNoEsArchivo()
    {
        QFETCH(QString, cosa);
        QFETCH(bool, guarda);
        QFETCH(bool, apartada);
        const QString temporada =
            apartada ? m_temporada : CarpetaTemporadaPena(RutaTrabajo(), Etiqueta);
        QCOMPARE(inDataFolder(temporada), !apartada);
        CrearCarpetaPrivada(temporada);
        const QString raiz = temporada + QStringLiteral("/sitio");
        for (const QString &a : {ArchivoCabecera(raiz), ArchivoJornadas(raiz),
                                 ArchivoParticipes(raiz), ArchivoImportes(raiz)})
            QFile::remove(a);
        QDir(ArchivoImportes(raiz)).removeRecursively();
        TextosCabecera t;
        t[0] = QStringLiteral("PEÑA SITIO");
        t[1] = QStringLiteral("sitio");
        CrearPena(raiz, CabeceraDe(t, QStringLiteral("14-15")));
        for (const QString &n : {QStringLiteral("Ana"), QStringLiteral("Luis")})
            AnadirParticipe(raiz, QStringLiteral("14-15"), datos(n));
        hojaGuardada(raiz, QStringLiteral("254.326,18"), 25432618);

        const QString cnt = ArchivoImportes(raiz);
        const QByteArray sano = readFile(cnt);
        QVERIFY(!sano.isEmpty());
        const QString fuera = m_dir.filePath(QStringLiteral("fuera.cnt"));
        writeFile(fuera, sano);
        QVERIFY(QFile::remove(cnt));
        if (cosa == QStringLiteral("vacío")) {
            writeFile(cnt, {});
        } else if (cosa == QLatin1String("basura")) {
            writeFile(cnt, randomBytes(3 * RegImportePena::Longitud, 7));
        } else if (cosa == QLatin1String("enorme")) {
            // Sound records at its head, and then a gigabyte no disk is asked for.
            writeFile(cnt, sano);
            QFile f(cnt);
            QVERIFY(f.resize(qint64(RegImportePena::Longitud) * 22'000'000));
        } else if (cosa == QLatin1String("fifo")) {
            QCOMPARE(mkfifo(QFile::encodeName(cnt).constData(), 0600), 0);
        } else if (cosa == QLatin1String("carpeta")) {
            QVERIFY(QDir().mkdir(cnt));
        } else {
            // A sound companion behind the link: it is not followed, not even to be read.
            QVERIFY(QFile::link(fuera, cnt));
        }
        const QByteArray jrn = readFile(ArchivoJornadas(raiz));
        const QByteArray ptc = readFile(ArchivoParticipes(raiz));

        HojaJornada h = LlenarHoja(raiz, 5, {});
        const PanelJornada p = PanelDe(h.registro, h.exactos);
        QCOMPARE(h.exactos, ExactosJornada{});
        QCOMPARE(p.gastos, QStringLiteral("254.326,19 "));
        QCOMPARE(h.filas[0].jugado, qint64(25432619));
        QCOMPARE(FilasOrdenadas(AbrirParticipes(raiz), LeerImportes(raiz))[0].jugado[5],
                 qint64(25432619));
        QCOMPARE(CalcularInformeApostante(raiz, QStringLiteral("Ana")).filas[0].jugado,
                 qint64(25432619));

        PanelJornada tecleado = p;
        tecleado.gastos = QStringLiteral("254.326,18");
        const QString error = errorDe([&] { GuardarHoja(raiz, 5, tecleado, h.filas); });
        if (guarda) {
            QCOMPARE(error, QString());
            QVERIFY(QFileInfo(cnt).isFile());
            QVERIFY(!QFileInfo(cnt).isSymLink());
            QCOMPARE(
                PanelDe(LlenarHoja(raiz, 5, {}).registro, LlenarHoja(raiz, 5, {}).exactos).gastos,
                QStringLiteral("254.326,18 "));
        } else {
            const QString motivo = cosa == QLatin1String("carpeta") ? systemReason(EISDIR)
                                   : cosa == QLatin1String("enlace") && !apartada
                                       ? linkReason()
                                       : notDataFileReason(cnt);
            QCOMPARE(error, QStringLiteral("No se pudo escribir el archivo %1: %2.")
                                .arg(QDir::toNativeSeparators(cnt), motivo));
            QVERIFY2(AvisoImportes(raiz).contains(QDir::toNativeSeparators(cnt) +
                                                  QStringLiteral(": ") + motivo + u'.'),
                     qPrintable(AvisoImportes(raiz)));
            QCOMPARE(readFile(ArchivoJornadas(raiz)), jrn);
            QCOMPARE(readFile(ArchivoParticipes(raiz)), ptc);
            QCOMPARE(QFileInfo(cnt).isDir(), cosa == QLatin1String("carpeta"));
            QCOMPARE(QFileInfo(cnt).isSymLink(), cosa == QLatin1String("enlace"));
        }
        QCOMPARE(readFile(fuera), sano);
        if (QFileInfo(cnt).isDir())
            QVERIFY(QDir(cnt).removeRecursively());
        else
            QFile::remove(cnt);
    }

    // Beto, Carla and Zoe stake 131.072,01 € each in jornada 5, whose 3.000.000,02 € are shared
    // 1.000.000,01 / 1.000.000,01 / 1.000.000,00, and Zoe 254.326,18 € in jornada 6. Beto's stake
    // is then set to 0 and the row's operation follows. Opened again, every amount the window
    // shows and the reports give is the decimal model's: no member ever shows another's cents.
    void operacionesDeApostantes_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::newRow("cuota a 0") << "cuota";
        QTest::newRow("eliminado") << "eliminar";
        QTest::newRow("eliminado y añadido de nuevo") << "readmitir";
        QTest::newRow("renombrado con el nombre de un eliminado") << "renombrar";
        QTest::newRow("renombrado con el nombre de uno que otra versión quitó") << "quitado";
        QTest::newRow("importado de otra Peña") << "importar";
    }
    void operacionesDeApostantes()
    {
        QFETCH(QString, operacion);
        const QString beto = QStringLiteral("Beto");
        const QStringList socios{beto, QStringLiteral("Carla"), QStringLiteral("Zoe")};
        const QString raiz = nuevaPena(QStringLiteral("socios"), socios);
        const qint64 cuota = 13107201;
        hojaRepartida(raiz, socios, {cuota, cuota, cuota}, QStringLiteral("3.000.000,02"));
        QVERIFY(IntroducirCuotas(raiz, QStringLiteral("Zoe"), 25432618, 6, 6, {}));

        // The model: each member's stakes of jornadas 5 and 6 and share of jornada 5, in cents.
        struct Socio
        {
            qint64 jugado5 = 0;
            qint64 jugado6 = 0;
            qint64 obtenido5 = 0;
        };
        std::map<QString, Socio> modelo{{beto, {cuota, 0, 100000001}},
                                        {QStringLiteral("Carla"), {cuota, 0, 100000001}},
                                        {QStringLiteral("Zoe"), {cuota, 25432618, 100000000}}};
        const HojaJornada repartida = LlenarHoja(raiz, 5, {});
        for (const FilaHoja &f : repartida.filas)
            QCOMPARE(f.obtenido, modelo[f.nombre].obtenido5);

        const AvisosCuotas sustituir{{}, [](int, qint64) { return Sustitucion::Si; }};
        QVERIFY(IntroducirCuotas(raiz, beto, 0, 5, 5, sustituir));
        modelo[beto].jugado5 = 0;
        if (operacion == QLatin1String("quitado")) {
            // An earlier release removed Beto from the members file alone: his exact share of
            // jornada 5 is still in the companion.
            QList<RegParticipe> quedan = AbrirParticipes(raiz);
            quedan.removeAt(BuscarApostante(quedan, beto));
            writeRecords(ArchivoParticipes(raiz), quedan);
            modelo.erase(beto);
        } else if (operacion != QLatin1String("cuota")) {
            QCOMPARE(EliminarParticipe(raiz, beto), Resultado::Hecho);
            modelo.erase(beto);
        }
        if (operacion == QLatin1String("readmitir")) {
            QCOMPARE(AnadirParticipe(raiz, QStringLiteral("14-15"), datos(beto)), Resultado::Hecho);
        } else if (operacion == QLatin1String("renombrar") ||
                   operacion == QLatin1String("quitado")) {
            QCOMPARE(ModificarParticipe(raiz, QStringLiteral("Zoe"), datos(beto)),
                     Resultado::Hecho);
            modelo[beto] = modelo[QStringLiteral("Zoe")];
            modelo.erase(QStringLiteral("Zoe"));
        } else if (operacion == QLatin1String("importar")) {
            const QString otra = nuevaPena(QStringLiteral("vecina"), {beto});
            hojaRepartida(otra, {beto}, {cuota}, QStringLiteral("1.000.000,01"));
            QVERIFY(ImportarParticipes(raiz, QStringLiteral("14-15"),
                                       ListarParticipes(ArchivoParticipes(otra)), {}));
        }
        if (operacion == QLatin1String("readmitir") || operacion == QLatin1String("importar")) {
            QVERIFY(IntroducirCuotas(raiz, beto, cuota, 5, 5, {}));
            modelo[beto] = {cuota, 0, 0};
        }

        FakeUi ui;
        VentanaPena *v = abrirVentana(raiz);
        const Grid *cuotas = control(v, Pena::rejillaCuotas);
        QCOMPARE(cuotas->rows(), int(modelo.size()) + 1);
        control(v, Pena::listaJornadas)->setCurrentIndex(4);
        const Grid *hoja = control(v, Pena::rejillaHoja);
        qint64 jugado = 0;
        qint64 obtenido = 0;
        int filas = 0;
        for (const auto &[nombre, socio] : modelo) {
            int f = 1;
            while (f < cuotas->rows() && cuotas->text(f, 0) != nombre)
                ++f;
            QVERIFY2(f < cuotas->rows(), qPrintable(nombre));
            QCOMPARE(cuotas->text(f, 5), TextoCentimos(socio.jugado5) + u' ');
            QCOMPARE(cuotas->text(f, 6), TextoCentimos(socio.jugado6) + u' ');
            const InformeApostante informe = CalcularInformeApostante(raiz, nombre);
            QVERIFY(informe.encontrado);
            if (socio.jugado5 == 0) {
                QCOMPARE(informe.obtenido, qint64(0));
                continue;
            }
            ++filas;
            jugado += socio.jugado5;
            obtenido += socio.obtenido5;
            f = 1;
            while (f < hoja->rows() && hoja->text(f, 0) != nombre)
                ++f;
            QVERIFY2(f < hoja->rows(), qPrintable(nombre));
            QCOMPARE(hoja->text(f, 1), TextoCentimos(socio.jugado5));
            QCOMPARE(hoja->text(f, 3), TextoCentimos(socio.obtenido5));
            QCOMPARE(informe.invertido, socio.jugado5);
            QCOMPARE(informe.obtenido, socio.obtenido5);
            QCOMPARE(informe.filas[0].obtenido, socio.obtenido5);
        }
        QCOMPARE(hoja->rows(), filas + 1);
        QCOMPARE(control(v, Pena::casillasTotales, 0)->text(), TextoCentimos(jugado));
        QCOMPARE(control(v, Pena::casillasTotales, 2)->text(), TextoCentimos(obtenido));
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), QStringLiteral("3.000.000,02 "));
        QCOMPARE(CalcularInformePena(raiz).obtenido, qint64(300000002));
        QCOMPARE(ui.texts(), QStringList());
    }

    // The companion missing or spoilt in each way, beside two closed jornadas whose three stakes
    // of over 131.072 € add up, to the cent, to their columns (524.290, and 1.000.000 that the
    // stakes' floats make 750.000,02): each time the player is told once, naming the file and
    // why, while the window shows the jornada, the members and the jornada again. Viewing writes
    // nothing and leaves the jornada closed, though the stakes' floats no longer add up exactly.
    // "Guardar" then writes a sound companion or says why it can't, naming what stands in its
    // place. A new window then shows every jornada: the closed ones stay closed, nothing is
    // written, and only a companion still unwritten is named again.
    void companeroPerdido_data()
    {
        QTest::addColumn<QString>("cosa");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("alGuardar"); // the reason the save gives, or none
        QTest::newRow("falta") << "falta"
                               << "no existe"
                               << "";
        QTest::newRow("cortado") << "cortado"
                                 << "está dañado (sus "
                                 << "";
        QTest::newRow("cortado entre registros") << "registro"
                                                 << "está dañado (cortado o cambiado"
                                                 << "";
        QTest::newRow("cambiado") << "cambiado"
                                  << "está dañado (cortado o cambiado"
                                  << "";
        QTest::newRow("vacío") << "vacío"
                               << "está vacío"
                               << "";
        QTest::newRow("enorme") << "enorme"
                                << "es mayor de lo que pueden ocupar"
                                << "";
        QTest::newRow("basura") << "basura"
                                << "está dañado ("
                                << "";
        QTest::newRow("de otra Peña") << "otra"
                                      << "es de otra Peña (\"vecina\")"
                                      << "";
        QTest::newRow("fifo") << "fifo"
                              << "es una tubería con nombre"
                              << "es una tubería con nombre";
        QTest::newRow("carpeta") << "carpeta"
                                 << "hay una carpeta con ese nombre"
                                 << "hay una carpeta con ese nombre";
    }
    void companeroPerdido()
    {
        QFETCH(QString, cosa);
        QFETCH(QString, motivo);
        QFETCH(QString, alGuardar);
        const QString temporada = CarpetaTemporadaPena(RutaTrabajo(), Etiqueta);
        CrearCarpetaPrivada(temporada);
        const QStringList socios{"Ana", "Luis", "Zoe"};
        const QList<qint64> cuotas{13107213, 13107263, 13107274};
        const QString raiz = nuevaPena(QStringLiteral("perdido"), socios, temporada);
        hojaRepartida(raiz, socios, cuotas, QStringLiteral("1.234.567,89"),
                      QStringLiteral("524.290"), true);
        const QList<qint64> redondeadas{25000001, 25000001, 24999998};
        hojaRepartida(raiz, socios, redondeadas, QStringLiteral("1.000,00"),
                      QStringLiteral("1.000.000"), true, 7);
        qint64 suma = 0;
        for (const qint64 c : redondeadas)
            suma += CentimosDe(ImporteSimple(c));
        QCOMPARE(suma, qint64(75000002));
        QVERIFY(LeerJornada(raiz, 5).Cerrada);
        QVERIFY(LeerJornada(raiz, 7).Cerrada);
        QCOMPARE(AvisoImportes(raiz), QString());

        const QString cnt = ArchivoImportes(raiz);
        const QByteArray sano = readFile(cnt);
        QVERIFY(sano.size() > RegImportePena::Longitud); // its seal and amounts
        QVERIFY(QFile::remove(cnt));
        if (cosa == QLatin1String("cortado")) {
            writeFile(cnt, sano.chopped(20));
        } else if (cosa == QLatin1String("registro")) {
            writeFile(cnt, sano.chopped(RegImportePena::Longitud));
        } else if (cosa == QLatin1String("cambiado")) {
            QByteArray cambiado = sano;
            cambiado[RegImportePena::Longitud + 40] =
                char(cambiado[RegImportePena::Longitud + 40] ^ 1);
            writeFile(cnt, cambiado);
        } else if (cosa == QStringLiteral("vacío")) {
            writeFile(cnt, {});
        } else if (cosa == QLatin1String("enorme")) {
            writeFile(cnt, sano + QByteArray(1 << 20, '\0'));
        } else if (cosa == QLatin1String("basura")) {
            writeFile(cnt, randomBytes(sano.size(), 11));
        } else if (cosa == QLatin1String("otra")) {
            const QString otra = nuevaPena(QStringLiteral("vecina"), socios, temporada);
            hojaRepartida(otra, socios, cuotas, QStringLiteral("1.234.567,89"));
            QVERIFY(QFile::copy(ArchivoImportes(otra), cnt));
        } else if (cosa == QLatin1String("fifo")) {
            QCOMPARE(mkfifo(QFile::encodeName(cnt).constData(), 0600), 0);
        } else if (cosa == QLatin1String("carpeta")) {
            QVERIFY(QDir().mkdir(cnt));
        }
        const auto huella = [&] {
            QStringList h;
            for (const QFileInfo &i : QDir(temporada).entryInfoList(
                     QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                h << i.fileName() + u' ' + QString::number(i.isFile()) + u' ' +
                         (i.isFile() ? QString::fromLatin1(readFile(i.filePath()).toHex())
                                     : QString());
            return h;
        };
        const QStringList antes = huella();

        FakeUi ui;
        VentanaPena *v = abrirVentana(raiz);
        control(v, Pena::listaJornadas)->setCurrentIndex(4);
        pulsarBoton(v, Pena::botonCambiarVista);
        pulsarBoton(v, Pena::botonCambiarVista);
        control(v, Pena::listaJornadas)->setCurrentIndex(3);
        control(v, Pena::listaJornadas)->setCurrentIndex(4);
        QCOMPARE(ui.texts().size(), 1);
        const QString aviso = ui.texts()[0];
        QVERIFY2(aviso.contains(QDir::toNativeSeparators(cnt) + QStringLiteral(": ") + motivo),
                 qPrintable(aviso));
        QVERIFY(control(v, Pena::opcionCerrada)->isChecked());
        QVERIFY(LeerJornada(raiz, 5).Cerrada);
        QCOMPARE(huella(), antes);
        // The floats are shown as what they are.
        const Grid *hoja = control(v, Pena::rejillaHoja);
        for (int f = 1; f < hoja->rows(); ++f) {
            const qint64 exacta = cuotas[socios.indexOf(hoja->text(f, 0))];
            QCOMPARE(hoja->text(f, 1), TextoCentimos(CentimosDe(ImporteSimple(exacta))));
        }

        pulsarBoton(v, Pena::botonGuardar);
        if (alGuardar.isEmpty()) {
            QCOMPARE(ui.texts().size(), 1);
            QCOMPARE(AvisoImportes(raiz), QString());
            QVERIFY(LeerJornada(raiz, 5).Cerrada);
        } else {
            QCOMPARE(ui.texts().size(), 2);
            QCOMPARE(ui.texts()[1],
                     QStringLiteral("Error: No se pudo escribir el archivo %1: %2.")
                         .arg(QDir::toNativeSeparators(cnt))
                         .arg(ui.texts()[1].section(QStringLiteral(": "), 2).chopped(1)));
            QVERIFY2(ui.texts()[1].contains(alGuardar), qPrintable(ui.texts()[1]));
            QCOMPARE(huella(), antes);
        }
        cerrarTodo();

        const QStringList guardada = huella();
        const QStringList vistos = ui.texts();
        v = abrirVentana(raiz);
        for (int j = 1; j <= Jornadas; ++j) {
            control(v, Pena::listaJornadas)->setCurrentIndex(j - 1);
            QCOMPARE(control(v, Pena::opcionCerrada)->isChecked(), j == 5 || j == 7);
        }
        cerrarTodo();
        QVERIFY(LeerJornada(raiz, 5).Cerrada);
        QVERIFY(LeerJornada(raiz, 7).Cerrada);
        QCOMPARE(huella(), guardada);
        QCOMPARE(ui.texts(), alGuardar.isEmpty() ? vistos : vistos + QStringList{aviso});
        if (QFileInfo(cnt).isDir())
            QVERIFY(QDir(cnt).removeRecursively());
        else
            QFile::remove(cnt);
    }

    // A member's exact stakes follow its new name, and a backup carries the companion, never
    // leaving an older one beside copies it was not written with.
    void nombreNuevoYCopia()
    {
        const QString raiz = nuevaPena(QStringLiteral("copia"));
        hojaGuardada(raiz, QStringLiteral("1.234.567,89"), 123456789);
        QCOMPARE(
            ModificarParticipe(raiz, QStringLiteral("Ana"), datos(QStringLiteral("Ana María"))),
            Resultado::Hecho);
        const QList<FilaParticipe> filas =
            FilasOrdenadas(AbrirParticipes(raiz), LeerImportes(raiz));
        QCOMPARE(filas[0].nombre, QStringLiteral("Ana María"));
        QCOMPARE(filas[0].jugado[5], qint64(123456789));
        QCOMPARE(LlenarHoja(raiz, 5, {}).filas[0].obtenido, qint64(61728395));

        const QString carpeta = m_dir.filePath(QStringLiteral("copias"));
        QVERIFY(QDir().mkpath(carpeta));
        QCOMPARE(CopiaSeguridad(raiz, carpeta), ResultadoCopia::Hecho);
        const QString copia = carpeta + QStringLiteral("/copia");
        QCOMPARE(readFile(ArchivoImportes(copia)), readFile(ArchivoImportes(raiz)));
        QCOMPARE(LlenarHoja(copia, 5, {}).filas[0].jugado, qint64(123456789));

        const QString otra = nuevaPena(QStringLiteral("otra"));
        writeFile(carpeta + QStringLiteral("/otra.cnt"), readFile(ArchivoImportes(raiz)));
        QCOMPARE(CopiaSeguridad(otra, carpeta), ResultadoCopia::Hecho);
        QVERIFY(QFile::exists(carpeta + QStringLiteral("/otra.nmp")));
        QVERIFY(!QFile::exists(carpeta + QStringLiteral("/otra.cnt")));
    }
};

CORVANTA_TEST_MAIN(TestImportesExactos)
#include "tst_importesexactos.moc"
