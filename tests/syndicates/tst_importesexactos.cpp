// Syndicate money to the cent at any size: the record fields keep the nearest floats, for any
// reader that knows only them, and the companion ".cnt" the exact cents while they agree.
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/folders.h"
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
#include <QTemporaryDir>
#include <QtTest>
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

    // A new syndicate of that short name with members Ana and Luis and no stakes.
    QString nuevaPena(const QString &corto) const
    {
        const QString raiz = m_temporada + u'/' + corto;
        for (const QString &a : {ArchivoCabecera(raiz), ArchivoJornadas(raiz),
                                 ArchivoParticipes(raiz), ArchivoImportes(raiz)})
            QFile::remove(a);
        TextosCabecera t;
        t[0] = QStringLiteral("PEÑA ") + corto.toUpper();
        t[1] = corto;
        CrearPena(raiz, CabeceraDe(t, QStringLiteral("14-15")));
        AbrirParticipes(raiz);
        for (const QString &n : {QStringLiteral("Ana"), QStringLiteral("Luis")})
            AnadirParticipe(raiz, QStringLiteral("14-15"), datos(n));
        return raiz;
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
        QCOMPARE(readRecords<RegImportePena>(ArchivoImportes(raiz)).size(), 1); // its seal
        QCOMPARE(AvisoImportes(raiz), QString());
        QCOMPARE(PanelDe(LlenarHoja(raiz, 5, {}).registro, LlenarHoja(raiz, 5, {}).exactos).premios[1],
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
    // or, where what is there is no file to replace, says so naming it and changes nothing. The
    // syndicate is in the data folder, which refuses links.
    void companeroQueNoEsArchivo_data()
    {
        QTest::addColumn<QString>("cosa");
        QTest::addColumn<bool>("guarda");
        QTest::newRow("vacío") << "vacío" << true;
        QTest::newRow("basura") << "basura" << true;
        QTest::newRow("enorme") << "enorme" << true;
        QTest::newRow("fifo") << "fifo" << false;
        QTest::newRow("carpeta") << "carpeta" << false;
        QTest::newRow("enlace") << "enlace" << false;
    }
    void companeroQueNoEsArchivo()
    {
        QFETCH(QString, cosa);
        QFETCH(bool, guarda);
        const QString temporada = CarpetaTemporadaPena(RutaTrabajo(), Etiqueta);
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
            QVERIFY2(error.contains(QDir::toNativeSeparators(cnt)), qPrintable(error));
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
