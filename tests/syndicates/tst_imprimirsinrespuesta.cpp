// Every print path with a print service that takes the connection and never answers: the window
// keeps answering, the progress window offers "&Detener" from the first question to the service,
// and "&Detener" ends the print with nothing handed over. A stand-in service on a socket of the
// test's own, so an ordinary user's run sees it too.

#include "betfiles/ficherooficial.h"
#include "betfiles/ui/ventanaarchivojson.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printer.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "printing/ui/ventanaimprimirpapel.h"
#include "results/ui/ventanacolumnasganadoras.h"
#include "season/registros.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/midjobcheck.h"
#include "support/serviciomudo.h"
#include "support/sondabucle.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"
#include "syndicates/pena.h"
#include "syndicates/ui/ventanapena.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Boletos = VentanaImprimirBoletos::Controles;
using Papel = VentanaImprimirPapel::Controles;
using Rango = DialogoRangoImpresion::Controles;
using Pena = VentanaPena::Controles;
using Ganadoras = VentanaColumnasGanadoras::Controles;
using ArchivoJson = VentanaArchivoJson::Controles;

namespace {

const QString Etiqueta = QStringLiteral("Temporada 14/15");

void escribirOficial(const QString &ruta)
{
    // One bet for 75 cents: the ticket's amount and the total passed to the header are both 75,
    // and the same one-ticket list goes to the header and to the document, so the two agree.
    RegBoleto b;
    b.seqBoleto = 1;
    b.combinacion = QStringLiteral(".1=1,X,2,1,1,1,X,X,2,2,1,X,1,1:1-1");
    b.importe = 75;
    b.numApuestas = 1;
    b.tipoSorteo = 1;
    b.metodo = 1;
    RegCabecera c = FicheroOficial::CabeceraNueva(2015, 38, 1234, {b}, 75);
    FicheroOficial::Escribir(ruta, FicheroOficial::Bytes(*FicheroOficial::Documento(c, {b})));
}

} // namespace

class TestImprimirSinRespuesta : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The service has to be listening before the first row prints, and it stays up for all the
        // rows; cleanupTestCase closes the windows first and stops it afterwards.
        QVERIFY(m_servicio.iniciar());
        QVERIFY(m_dir.isValid());
    }

    void cleanupTestCase()
    {
        cerrarTodo();
        QVERIFY(m_servicio.parar());
    }

    void detenerSinRespuesta_data()
    {
        QTest::addColumn<QString>("ventana");
        // The name is decoded as Latin-1 here and again in the comparisons of the test, so the
        // bytes of "ñ" turn into the same characters on both sides. Decoding only one side as
        // UTF-8 would make the syndicate row miss its branch and fall into the last one, which
        // prints tickets.
        for (const char *v :
             {"participes de la peña", "columnas ganadoras", "archivo JSON", "boletos", "papel"})
            QTest::newRow(v) << QString::fromLatin1(v);
    }

    // Whatever the window, "&Detener" shows while the service says nothing, the window thread
    // never stops answering, and the stop leaves no spool file and says "Impresión detenida.".
    void detenerSinRespuesta()
    {
        QFETCH(QString, ventana);
        FakeUi ui;
        SondaBucle sonda;
        bool botonDetener = false;
        // Set up before the click, because the print runs inside click() and the checks at the end
        // start as soon as it returns. The first function says when to act, once a progress window
        // exists; the second presses its button.
        const MidJobCheck detener([] { return JobProgress::shown() != nullptr; },
                                  [&] {
                                      QPushButton *boton = control(
                                          *JobProgress::shown(), JobProgress::Controls::stopButton);
                                      // Read before the click, which ends the print and may take
                                      // the window with it. The value is kept and checked at the
                                      // end of the test, since a QVERIFY in here would only leave
                                      // this lambda.
                                      botonDetener = boton->isVisible() && boton->isEnabled();
                                      boton->click();
                                  });
        const auto imprimir = [&](QPushButton *boton) {
            // The probe covers the click alone, so the time spent building windows and files does
            // not count as a window that stopped answering.
            sonda.empezar();
            boton->click();
            sonda.parar();
        };

        if (ventana == QLatin1String("participes de la peña")) {
            const QString temporada = pena::CarpetaTemporadaPena(m_dir.path(), Etiqueta);
            pena::CrearCarpetaPrivada(temporada);
            const QString raiz = temporada + QStringLiteral("/sin");
            if (!pena::ExistePena(raiz)) {
                pena::TextosCabecera t;
                t[0] = QStringLiteral("PEÑA SIN");
                t[1] = QStringLiteral("sin");
                pena::CrearPena(raiz, pena::CabeceraDe(t, QStringLiteral("14-15")));
            }
            VentanaPena *v = VentanaPena::abrir(raiz, pena::LeerCabecera(raiz),
                                                {nullptr, m_dir.path(), Etiqueta, {}, {}});
            QVERIFY(v);
            // The button's text depends on the view being shown. Unless it already reads
            // "&Imprimir", the view is switched first, so that the click below prints.
            if (control(v, Pena::botonVisorImprimir)->text() != QLatin1String("&Imprimir"))
                pulsarBoton(v, Pena::botonCambiarVista);
            imprimir(control(v, Pena::botonVisorImprimir));
        } else if (ventana == QLatin1String("columnas ganadoras")) {
            writeRecords<RegJornada>(joinPath(m_dir.path(), ArchivoJornadas), {});
            VentanaColumnasGanadoras v(m_dir.path());
            v.show();
            imprimir(control(v, Ganadoras::botonImprimir));
        } else if (ventana == QLatin1String("archivo JSON")) {
            const QString ruta = m_dir.filePath("imprimir.json");
            escribirOficial(ruta);
            // The answer to the open dialog is queued first, because Abrir asks for the file
            // before it returns the window.
            ui.openFile(ruta);
            std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
            QVERIFY(v);
            v->show();
            imprimir(control(*v, ArchivoJson::botonImprimir));
        } else {
            const QString ruta = m_dir.filePath("boletos.cnd");
            escribirColumnas(ruta, 3 * 8);
            // The functions keep a reference to ruta, so it must outlive the window; the windows
            // below live in inner blocks and are gone first.
            const FuenteBoletos fuente{[&] {
                                           return ConjuntoJugado{ruta, 3 * 8, 3 * 8};
                                       },
                                       [] { return QString("Q"); }};
            // Registered before the click that opens the range dialog; without an answer waiting,
            // the print would not get as far as the service.
            ui.modal([](QDialog &d) {
                  control(d, Rango::botonAceptar)->click(); // "Todos los boletos"
                  return d.result();
              }).answer(Answer::Ok);
            if (ventana == QLatin1String("papel")) {
                VentanaImprimirPapel v(fuente);
                v.show();
                imprimir(control(v, Papel::botonImprimirTodos));
            } else {
                VentanaImprimirBoletos v(fuente);
                v.show();
                imprimir(control(v, Boletos::botonImprimirTodos));
            }
        }
        // Checked first: if the progress window never appeared, botonDetener would be false for
        // that reason and not because of the button.
        QVERIFY(detener.ran());
        QVERIFY(botonDetener);
        QVERIFY2(sonda.siguioRespondiendo(), qPrintable(sonda.resumen()));
        QVERIFY(!ui.texts().isEmpty());
        QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        QCOMPARE(
            QDir(QDir::tempPath()).entryList({"corvanta-impresion-*"}, QDir::Files | QDir::Hidden),
            QStringList());
        // Shows that the service was really reached; a print that failed earlier would not
        // exercise the silence.
        QVERIFY(m_servicio.servicio().conexiones() > 0);
    }

private:
    QTemporaryDir m_dir;
    ServicioMudo m_servicio;
};

CORVANTA_TEST_MAIN(TestImprimirSinRespuesta)
#include "tst_imprimirsinrespuesta.moc"
