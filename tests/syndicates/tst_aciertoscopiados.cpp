// Hit counts copied into a syndicate's jornada by "A Peña" of "Comprobación de Aciertos": from
// the first look the sheet shows, shares and reports the total its boxes make, and an amount to
// share typed over and saved comes back as typed while the boxes still make its total.
#include "common/pleno.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/grid.h"
#include "results/ui/ventanacomprobacionaciertos.h"
#include "season/registros.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/principalsimulada.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "syndicates/hojajornada.h"
#include "syndicates/informes.h"
#include "syndicates/pena.h"
#include "syndicates/ui/ventanapena.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using Aciertos = VentanaComprobacionAciertos::Controles;
using Pena = VentanaPena::Controles;

namespace {

const QString Etiqueta = QStringLiteral("Temporada 14/15");

class Principal : public PrincipalSimulada
{
public:
    QString ruta;
    QString rutaTemporada() const override { return ruta; }
    QString temporada() const override { return QStringLiteral("25/26"); }
};

pena::TextosParticipe datos(const QString &nombre)
{
    pena::TextosParticipe t;
    t[0] = nombre;
    return t;
}

} // namespace

class TestAciertosCopiados : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static VentanaPena *abrirEnJornada5(const QString &raiz)
    {
        VentanaPena *v = VentanaPena::abrir(raiz, pena::LeerCabecera(raiz),
                                            {nullptr, RutaTrabajo(), Etiqueta, {}, {}});
        control(v, Pena::listaJornadas)->setCurrentIndex(4);
        return v;
    }

    static QString texto(VentanaPena *v, ControlName<QLabel> casilla, int i = -1)
    {
        return (i < 0 ? control(v, casilla) : control(v, casilla, i))->text();
    }

    // "Distri&buir" pressed: the shares shown add up to what it shared, which the sheet's total
    // of shares shows.
    static void distribuir(VentanaPena *v, const QString &importe)
    {
        QVERIFY(control(v, Pena::botonDistribuir)->isEnabled());
        pulsarBoton(v, Pena::botonDistribuir);
        const Grid *hoja = control(v, Pena::rejillaHoja);
        qint64 suma = 0;
        for (int f = 1; f < hoja->rows(); ++f)
            suma += pena::LeerImporteCaja(hoja->text(f, 3));
        QCOMPARE(pena::TextoCentimos(suma), importe);
        QCOMPARE(texto(v, Pena::casillasTotales, 2), importe);
    }

    static void teclearARepartir(VentanaPena *v, const QString &teclas)
    {
        QLineEdit *caja = control(v, Pena::textoARepartir);
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, teclas);
    }

    // "A Peña" of a check of 8 columns played for jornada 5 (1, 1, 2 and 5 of 15 to 12 hits),
    // into the syndicate at raiz.
    void aPena(const QString &raiz, FakeUi &ui)
    {
        Principal principal;
        principal.ruta = m_dir.path();
        principal.jornada.jornada = QStringLiteral("5");
        principal.jornada.fecha = QStringLiteral("14/12/2026");
        const RegColumna ganadora = columnaNumerada(1);
        RegJornada jornada;
        jornada.Temporada = u"25/26";
        jornada.Jornada = 5;
        jornada.Columna =
            QString::fromLatin1(QByteArray(ganadora.Signos.data(), 14)) + CodigoGoles("1", "0");
        writeRecords(QDir(m_dir.path()).filePath(ArchivoJornadas), QList<RegJornada>{jornada});
        documentoJugado(principal.estadoComb, m_dir.path(), true, 9, {4});
        {
            VentanaComprobacionAciertos aciertos(principal);
            pulsarBoton(aciertos, Aciertos::botonAciertos);
            ui.answer(Answer::Yes).openFile(pena::ArchivoCabecera(raiz));
            pulsarBoton(aciertos, Aciertos::botonAPena);
        }
        QCOMPARE(ui.texts().last(), QStringLiteral("Datos copiados."));
        QCOMPARE(pena::LeerJornada(raiz, 5).Acertadas, (std::array<qint16, 6>{1, 1, 2, 5, 0, 0}));
    }

    // A new syndicate in the data folder with Ana and Luis, who stake 0,75 € each in jornada 5.
    static QString nuevaPena(const QString &corto)
    {
        const QString temporada = pena::CarpetaTemporadaPena(RutaTrabajo(), Etiqueta);
        pena::CrearCarpetaPrivada(temporada);
        const QString raiz = temporada + u'/' + corto;
        pena::TextosCabecera t;
        t[0] = QStringLiteral("PEÑA ") + corto.toUpper();
        t[1] = corto;
        pena::CrearPena(raiz, pena::CabeceraDe(t, QStringLiteral("14-15")));
        pena::AbrirParticipes(raiz);
        for (const QString &n : {QStringLiteral("Ana"), QStringLiteral("Luis")}) {
            pena::AnadirParticipe(raiz, QStringLiteral("14-15"), datos(n));
            [&] { QVERIFY(pena::IntroducirCuotas(raiz, n, 75, 5, 5, {})); }();
        }
        return raiz;
    }

private slots:
    void cleanup() { cerrarTodo(); }

    void aPenaYLosTotales()
    {
        // The syndicate: Ana and Luis stake 0,75 € each in jornada 5, closed with 2 columns and
        // saved with one column of 13 hits that won 254.326,18 €, which a float can't hold.
        const QString raiz = nuevaPena(QStringLiteral("aciertos"));
        pena::HojaJornada h = pena::LlenarHoja(raiz, 5, {});
        pena::PanelJornada p = pena::PanelDe(h.registro, h.exactos);
        p.columnas = QStringLiteral("2");
        p.importe = pena::ImporteColumnas(p.columnas, pena::PrecioColumna());
        p.abierta = false;
        p.acertadas[2] = QStringLiteral("1");
        p.premios[2] = QStringLiteral("254.326,18");
        const pena::Recalculo r = pena::ReCalculo(p.acertadas, p.premios, p.gastos);
        p.totalCobrado = r.totalCobrado;
        p.aRepartir = r.aRepartir;
        pena::Distribuir(h.filas, 25432618);
        pena::GuardarHoja(raiz, 5, p, h.filas);

        FakeUi ui;
        // The amount to share typed over and saved comes back as typed, and is what is shared.
        VentanaPena *v = abrirEnJornada5(raiz);
        QCOMPARE(texto(v, Pena::casillaTotalCobrado), QStringLiteral("254.326,18 "));
        QCOMPARE(control(v, Pena::textoARepartir)->text(), QStringLiteral("254.326,18 "));
        teclearARepartir(v, QStringLiteral("200.000,01"));
        pulsarBoton(v, Pena::botonGuardar);
        cerrarTodo();
        v = abrirEnJornada5(raiz);
        QCOMPARE(texto(v, Pena::casillaTotalCobrado), QStringLiteral("254.326,18 "));
        QCOMPARE(control(v, Pena::textoARepartir)->text(), QStringLiteral("200.000,01 "));
        distribuir(v, QStringLiteral("200.000,01"));
        cerrarTodo();

        // "A Peña" copies the counts of a check of 8 columns (1, 1, 2 and 5 of 15 to 12 hits)
        // into the jornada: two columns of 13 hits now.
        aPena(raiz, ui);
        QCOMPARE(ui.texts().size(), 3);

        // From the first look the totals are the boxes' 2 × 254.326,18 €, the typed amount that
        // was shared of the old total gives way to them, and they are what is shared and
        // reported.
        v = abrirEnJornada5(raiz);
        QCOMPARE(control(v, Pena::textosAcertadas, 2)->text(), QStringLiteral("2"));
        QCOMPARE(control(v, Pena::textosPremios, 2)->text(), QStringLiteral("254.326,18"));
        QCOMPARE(texto(v, Pena::casillaTotalCobrado), QStringLiteral("508.652,36 "));
        QCOMPARE(control(v, Pena::textoARepartir)->text(), QStringLiteral("508.652,36 "));
        QVERIFY(control(v, Pena::opcionCerrada)->isChecked());
        distribuir(v, QStringLiteral("508.652,36"));
        QCOMPARE(pena::CalcularInformePena(raiz).obtenido, qint64(50865236));
        pulsarBoton(v, Pena::botonGuardar);
        cerrarTodo();
        QCOMPARE(pena::CalcularInformeApostante(raiz, QStringLiteral("Ana")).obtenido,
                 qint64(25432618));

        // Typed over again with the new counts, saved and opened again: kept.
        v = abrirEnJornada5(raiz);
        teclearARepartir(v, QStringLiteral("500.000"));
        pulsarBoton(v, Pena::botonGuardar);
        cerrarTodo();
        v = abrirEnJornada5(raiz);
        QCOMPARE(texto(v, Pena::casillaTotalCobrado), QStringLiteral("508.652,36 "));
        QCOMPARE(control(v, Pena::textoARepartir)->text(), QStringLiteral("500.000,00 "));
        distribuir(v, QStringLiteral("500.000,00"));
        QCOMPARE(ui.texts().size(), 3);
    }

    // A total of 40.000.000,00 € with the amount to share typed over as 30.000.000,01, then "A
    // Peña" adds a column of 14 hits that won 1,50 €: a total the float can't tell from the old.
    // The amount to share follows the new total, and is what is shared, whichever release saved
    // the sheet: this one, whose companion keeps the total's cents, or the one before, whose
    // companion kept a total only where its float would not give it back.
    void aPenaSigueAlTotal_data()
    {
        QTest::addColumn<bool>("anterior");
        QTest::newRow("guardada por esta versión") << false;
        QTest::newRow("guardada por la versión anterior") << true;
    }
    void aPenaSigueAlTotal()
    {
        QFETCH(bool, anterior);
        const QString raiz =
            nuevaPena(anterior ? QStringLiteral("anterior") : QStringLiteral("actual"));
        pena::HojaJornada h = pena::LlenarHoja(raiz, 5, {});
        pena::PanelJornada p = pena::PanelDe(h.registro, h.exactos);
        p.columnas = QStringLiteral("2");
        p.importe = pena::ImporteColumnas(p.columnas, pena::PrecioColumna());
        p.abierta = false;
        p.acertadas[0] = QStringLiteral("1");
        p.premios[0] = QStringLiteral("40.000.000,00");
        p.acertadas[1] = QStringLiteral("0");
        p.premios[1] = QStringLiteral("1,50");
        const pena::Recalculo r = pena::ReCalculo(p.acertadas, p.premios, p.gastos);
        p.totalCobrado = r.totalCobrado;
        p.aRepartir = r.aRepartir;
        pena::GuardarHoja(raiz, 5, p, h.filas);

        FakeUi ui;
        VentanaPena *v = abrirEnJornada5(raiz);
        teclearARepartir(v, QStringLiteral("30.000.000,01"));
        pulsarBoton(v, Pena::botonGuardar);
        cerrarTodo();
        if (anterior) {
            pena::ExactosJornada e = pena::LlenarHoja(raiz, 5, {}).exactos;
            QCOMPARE(e.totalCobrado, std::optional<qint64>(4000000000));
            e.totalCobrado.reset();
            pena::EscribirJornada(raiz, 5, pena::LeerJornada(raiz, 5), e);
        }
        v = abrirEnJornada5(raiz);
        QCOMPARE(texto(v, Pena::casillaTotalCobrado), QStringLiteral("40.000.000,00 "));
        QCOMPARE(control(v, Pena::textoARepartir)->text(), QStringLiteral("30.000.000,01 "));
        cerrarTodo();

        aPena(raiz, ui);
        QCOMPARE(ImporteSimple(4000000150), pena::LeerJornada(raiz, 5).TotalCobrado);
        v = abrirEnJornada5(raiz);
        QCOMPARE(texto(v, Pena::casillaTotalCobrado), QStringLiteral("40.000.001,50 "));
        QCOMPARE(control(v, Pena::textoARepartir)->text(), QStringLiteral("40.000.001,50 "));
        distribuir(v, QStringLiteral("40.000.001,50"));
        QCOMPARE(ui.texts().size(), 3);
    }
};

CORVANTA_TEST_MAIN(TestAciertosCopiados)
#include "tst_aciertoscopiados.moc"
