/*
 * Drives the window that prints on official slips through its own buttons and boxes, then compares
 * what reached the settings, the geometry the window works with and a recorded printer surface.
 * Every test builds its own window, because stored values are read while the window loads;
 * anything a test wants loaded has to be stored before that. Typing or choosing an orientation
 * only changes the boxes, while the print, test print and accept buttons check the boxes, store
 * them and recompute the geometry. The settings are shared between tests, so the adjustment keys
 * are cleared before each one. Message boxes and dialogs are answered by a scripted FakeUi.
 */
#include "platform/settings.h"
#include "platform/ui/jobprogress.h"
#include "printing/importacionabierta.h"
#include "printing/ui/dialogoimpresora.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "printing/ui/vistaboleto.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/midjobcheck.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"
#include "support/ventanasimpresion.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using Boletos = VentanaImprimirBoletos::Controles;
using Vista = VistaBoleto::Controles;
using Rango = DialogoRangoImpresion::Controles;
using Impresora = DialogoImpresora::Controles;
using Avance = JobProgress::Controls;

namespace {

// The order counts: ajusteGuardado returns the values by position, orientation first, then the
// four H keys and the four V keys. A key missing here would also escape the clearing in init and
// carry over into the next test.
const char *const Claves[] = {"Imp", "HX0", "HY0", "HX14", "HY14", "VX0", "VY0", "VX14", "VY14"};

// The fallback word keeps a key that was never stored apart from one stored with some other text,
// which the "stores nothing" checks depend on.
QString leer(const char *clave)
{
    return valorGuardado(clave, "(nada)");
}

const auto guardar = guardarValor;

QStringList ajusteGuardado()
{
    QStringList s;
    for (const char *clave : Claves)
        s << leer(clave);
    return s;
}

QStringList cajas(const VentanaImprimirBoletos &v)
{
    QStringList s;
    for (int i = 0; i < 4; ++i)
        s << control(v, Boletos::textosDistancias, i)->text();
    return s;
}

// Needs four values, since at() asserts on a shorter list. setText does not go through the
// keyboard, so a test can put in text that typing might not allow, such as an empty box or 32768.
void ponerCajas(VentanaImprimirBoletos &v, const QStringList &valores)
{
    for (int i = 0; i < 4; ++i)
        control(v, Boletos::textosDistancias, i)->setText(valores.at(i));
}

// Joins the labels in a fixed order, so "badc" means that the first label reads b and the second
// a. The labels swap with the orientation while the boxes keep their places.
QString letras(const VentanaImprimirBoletos &v)
{
    return control(v, Boletos::letraPrimera)->text() + control(v, Boletos::letraSegunda)->text() +
           control(v, Boletos::letraTercera)->text() + control(v, Boletos::letraCuarta)->text();
}

// Compared whole with the text of the message box, so a change of wording in the window has to be
// made here too.
const QString AvisoVacia =
    QStringLiteral("Tiene que introducir un valor en cada uno de los cuatro parámetros de ajuste "
                   "de la impresora. Puede restaurar a los valores predeterminados.");
const QString AvisoOrientacion = QStringLiteral(
    "Al modificar la orientación del papel se cambiarán los valores de a, b, c y d.");

using Importacion = ImportacionRegistrada;

} // namespace

class TestVentanaImprimirBoletos : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and again before each data row, so no row sees
    // what the previous one stored.
    void init() { borrarValores(Claves); }

    void views()
    {
        VentanaImprimirBoletos v(sinDocumento());
        QCOMPARE(v.objectName(), QString("Form12"));
        QCOMPARE(v.windowTitle(), QString("Corvanta [Imprimir en Boletos oficiales]"));
        // One string per view and one character per control, x for shown. The position of a
        // character is tied to the order in which vistasRecorridas visits the controls.
        QCOMPARE(vistasRecorridas(v), (QStringList{"x-xxx-x--", "-x---xx--", "-x-----xx"}));
        // isVisibleTo asks whether the control would show if the panel did. isVisible would be
        // false here whatever the layout, because the window is never shown.
        QVERIFY(
            control(v, Boletos::dibujoAjuste)->isVisibleTo(control(v, Boletos::panelAjuste)) &&
            control(v, Boletos::marcoOrientacion)->isVisibleTo(control(v, Boletos::panelAjuste)));

        QCOMPARE(control(v, Boletos::botonAyudaAjuste)->text(), QString("Ay&uda"));
        QCOMPARE(control(v, Boletos::botonSeleccionarImpresora)->text(),
                 QString("S&eleccionar Impresora"));
        QCOMPARE(control(v, Boletos::marcoOrientacion)->title(), QString("Impresión"));
        // The boxes a to d down the panel, each on the row of its letter and right of it.
        for (int i = 0; i < 4; ++i) {
            const QRect etiqueta = control(v, Boletos::etiquetasDistancias, i)->geometry();
            const QRect caja = control(v, Boletos::textosDistancias, i)->geometry();
            // The letter is counted up from a, so i = 2 expects "c =".
            QCOMPARE(control(v, Boletos::etiquetasDistancias, i)->text(),
                     QChar(u'a' + i) + QString(" ="));
            QVERIFY(caja.left() > etiqueta.right());
            // The middle of the letter must fall within the height of its box, which allows the
            // two to differ in height and still share a row.
            QVERIFY(caja.top() <= etiqueta.center().y() && etiqueta.center().y() <= caja.bottom());
            if (i > 0)
                QVERIFY(caja.top() >
                        control(v, Boletos::textosDistancias, i - 1)->geometry().bottom());
        }
    }

    void loadWithoutDocument()
    {
        FakeUi ui;
        VentanaImprimirBoletos v(sinDocumento());
        QVERIFY(ui.boxes.isEmpty());
        QCOMPARE(v.numeroBoletos(), 0);
        QCOMPARE(control(v, Vista::etiquetaNumeroBoleto)->text(), QString());
        QVERIFY(control(v, Boletos::opcionApaisada)->isChecked());
        QCOMPARE(cajas(v), (QStringList{"2340", "1040", "1850", "1130"}));
        QCOMPARE(letras(v), QString("abcd"));
        // Default-constructed distances must lead to the same geometry as a load with nothing
        // stored, so both paths have to agree on the starting values.
        QCOMPARE(v.geometria(),
                 GeometriaDeDistancias(OrientacionBoleto::Apaisada, DistanciasLeidas()));
    }

    void loadOfTheStoredOrientation_data()
    {
        QTest::addColumn<QString>("imp");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("etiquetas");
        QTest::addColumn<int>("x0");
        QTest::addColumn<double>("ch");
        // Portrait with no portrait keys still shows the landscape numbers. The origin is then c
        // and b, 1850 and 1040, and the step is 7897 - 2340 - 1850 = 3707 over 13.
        QTest::newRow("Vertical without portrait keys")
            << "Vertical" << true << QStringList{"2340", "1040", "1850", "1130"} << "badc" << 1850
            << 3707.0 / 13;
        // Any word other than the two known ones is tried here with "Horizontal": landscape is
        // chosen and the boxes stay empty, yet the origin is still 2340 and 1040.
        QTest::newRow("another word") << "Horizontal" << false << QStringList{"", "", "", ""}
                                      << "abcd" << 2340 << 9072.0 / 23;
    }

    void loadOfTheStoredOrientation()
    {
        QFETCH(QString, imp);
        QFETCH(bool, vertical);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, etiquetas);
        QFETCH(int, x0);
        QFETCH(double, ch);
        // Has to come before the window is built, because the orientation is read during
        // construction.
        guardar("Imp", imp.toUtf8());
        FakeUi ui; // no orientation message while loading
        VentanaImprimirBoletos v(sinDocumento());
        QCOMPARE(control(v, Boletos::opcionVertical)->isChecked(), vertical);
        QCOMPARE(cajas(v), esperadas);
        QCOMPARE(letras(v), etiquetas);
        QCOMPARE(v.geometria().origenX, qint16(x0));
        QCOMPARE(v.geometria().origenY, qint16(1040));
        QCOMPARE(v.geometria().pasoX, float(ch));
        QVERIFY(ui.boxes.isEmpty());
    }

    void orientationChoices()
    {
        // Only one landscape key is stored, so the return to landscape below can show a stored
        // value next to three default ones.
        guardar("HX0", "2000");
        VentanaImprimirBoletos v(sinDocumento());
        control(v, Boletos::botonAjustar)->click();
        FakeUi ui;
        // Throwaway values: changing the orientation must replace them, and none of them may
        // reappear on the way back.
        ponerCajas(v, {"1", "2", "3", "4"});
        control(v, Boletos::opcionVertical)->click();
        QCOMPARE(letras(v), QString("badc"));
        QCOMPARE(cajas(v), (QStringList{"3930", "2270", "275", "1900"}));
        control(v, Boletos::opcionApaisada)->click();
        QCOMPARE(letras(v), QString("abcd"));
        // 2000 comes from the settings and the other three are defaults. The typed 1 to 4 are
        // gone.
        QCOMPARE(cajas(v), (QStringList{"2000", "1040", "1850", "1130"}));
        QCOMPARE(ui.texts(), (QStringList{AvisoOrientacion, AvisoOrientacion}));
        // Neither stores nor recomputes.
        QCOMPARE(leer("Imp"), QString("(nada)"));
        // The origin is still the one computed at load, although the boxes were refilled twice.
        QCOMPARE(v.geometria().origenX, qint16(2000));
    }

    void restoreThenLeaveStoresNothing()
    {
        guardar("HX0", "2500");
        const QStringList antes = ajusteGuardado();
        VentanaImprimirBoletos v(sinDocumento());
        // Taken before the restore button is clicked, so the last check proves that the 2500
        // loaded from the settings is still in force after leaving.
        const GeometriaBoleto g = v.geometria();
        control(v, Boletos::botonAjustar)->click();
        control(v, Boletos::botonRestaurar)->click();
        QCOMPARE(cajas(v), (QStringList{"2340", "1040", "1850", "1130"}));
        v.show();
        control(v, Boletos::botonSalir)->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(ajusteGuardado(), antes);
        QCOMPARE(v.geometria(), g);
    }

    void storeChecksTheBoxesFirst_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("empty box") << QStringList{"2340", "", "1850", "1130"} << AvisoVacia;
        // The first value past the top of the range, 32767, which is also the largest that the
        // qint16 origin can hold.
        QTest::newRow("a above 32767") << QStringList{"32768", "1040", "1850", "1130"}
                                       << "Los valores de ajuste tienen que estar entre 0 y 32767.";
    }

    void storeChecksTheBoxesFirst()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, aviso);
        // None of these three objects is passed to the window, so they have to exist before the
        // buttons are clicked for anything to be recorded.
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        Importacion importacion;
        VentanaImprimirBoletos v(sinDocumento());
        const GeometriaBoleto g = v.geometria();
        control(v, Boletos::botonAjustar)->click();
        ponerCajas(v, valores);
        FakeUi ui;
        control(v, Boletos::botonImprimir)->click();
        control(v, Boletos::botonPrueba)->click();
        // The accept button belongs to the view with the adjustment alone, so the view is switched
        // only after the other two buttons have been tried.
        v.setVista(VentanaImprimirBoletos::Vista::SoloAjuste);
        v.show();
        control(v, Boletos::botonAceptar)->click();
        // One notice per button: each of the three runs the check itself and stops there, leaving
        // the window open with nothing stored, printed or handed over.
        QCOMPARE(ui.texts(), (QStringList{aviso, aviso, aviso}));
        QVERIFY(v.isVisible());
        QCOMPARE(leer("Imp"), QString("(nada)"));
        QCOMPARE(leer("HX0"), QString("(nada)"));
        QCOMPARE(v.geometria(), g);
        QVERIFY(superficie.sent.isEmpty());
        QVERIFY(importacion.recibidas.isEmpty());
    }

    void printStoresAndGoesBack()
    {
        VentanaImprimirBoletos v(sinDocumento());
        control(v, Boletos::botonAjustar)->click();
        {
            // The inner scope takes the orientation message, which would otherwise need an answer
            // from a real box.
            FakeUi ui;
            control(v, Boletos::opcionVertical)->click();
        }
        // These go in after the orientation is chosen, since that choice refills the boxes. The
        // leading zero of 0300 checks that a number is stored, not the text as typed.
        ponerCajas(v, {"3900", "2200", "0300", "1900"});
        control(v, Boletos::botonImprimir)->click();
        QCOMPARE(v.vista(), VentanaImprimirBoletos::Vista::Impresion);
        // Only the keys of the chosen orientation are written. The four H keys stay unset.
        QCOMPARE(ajusteGuardado(), (QStringList{"Vertical", "(nada)", "(nada)", "(nada)", "(nada)",
                                                "3900", "2200", "300", "1900"}));
        QCOMPARE(v.geometria().origenX, qint16(300));
        QCOMPARE(v.geometria().pasoX, float((7897.0 - 3900 - 300) / 13));
    }

    void testPrint_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QPointF>("primera");
        QTest::addColumn<QPointF>("segunda");
        // The first mark lies at a and b. The second is measured back from the far edges: 9072 -
        // 1850 = 7222 and 5897 - 1130 = 4767.
        QTest::newRow("landscape") << false << QStringList{"2340", "1040", "1850", "1130"}
                                   << QPointF(2340, 1040) << QPointF(7222, 4767);
        // Upright, a and d count from the far sides: 7897 - 3930 = 3967 across for the first mark,
        // and 9072 - 1900 = 7172 down for the second.
        QTest::newRow("portrait") << true << QStringList{"3930", "2270", "275", "1900"}
                                  << QPointF(3967, 2270) << QPointF(275, 7172);
    }

    void testPrint()
    {
        QFETCH(bool, vertical);
        QFETCH(QStringList, valores);
        QFETCH(QPointF, primera);
        QFETCH(QPointF, segunda);
        FakePrinters impresoras({"Casa", "Oficina"}, "Casa");
        // Differs from the default printer "Casa", so the later check shows that the stored name
        // wins.
        guardar("Impresora", "Oficina");
        RecordingSurface superficie;
        VentanaImprimirBoletos v(sinDocumento());
        control(v, Boletos::botonAjustar)->click();
        {
            FakeUi ui;
            (vertical ? control(v, Boletos::opcionVertical) : control(v, Boletos::opcionApaisada))
                ->click();
        }
        ponerCajas(v, valores);
        // A second FakeUi starts with an empty list, so the orientation message does not count
        // against the test print, which must raise no box.
        FakeUi ui;
        control(v, Boletos::botonPrueba)->click();
        QVERIFY(ui.boxes.isEmpty());
        QCOMPARE(currentPrinterName(), QString("Oficina"));
        QCOMPARE(superficie.sent.size(), 1);
        const QList<PrintOp> x = RecordingSurface::texts(superficie.sent.first());
        QCOMPARE(x.size(), 2);
        QCOMPARE(x[0].text, QString("X"));
        QCOMPARE(x[0].font, (PrintFont{"Arial", 8, true}));
        QCOMPARE(x[0].from, primera);
        QCOMPARE(x[1].from, segunda);
        QCOMPARE(leer("Imp"), QString(vertical ? "Vertical" : "Apaisada"));
        QCOMPARE(leer(vertical ? "VX14" : "HX14"), valores.at(2));
        // Unlike the print button, a test print stays in the calibration view, so the user can
        // measure, correct and try again.
        QCOMPARE(v.vista(), VentanaImprimirBoletos::Vista::Calibracion);
        QVERIFY(!v.ocupada());
    }

    void adjustOnlyHandsTheGeometryOnAccept()
    {
        Importacion importacion;
        {
            VentanaImprimirBoletos v(sinDocumento());
            v.setVista(VentanaImprimirBoletos::Vista::SoloAjuste);
            v.show();
            FakeUi ui;
            control(v, Boletos::opcionVertical)
                ->click(); // the orientation alone hands nothing over
            QVERIFY(importacion.recibidas.isEmpty());
            control(v, Boletos::botonCancelar)->click();
            QCOMPARE(v.result(), int(QDialog::Rejected));
            QCOMPARE(leer("Imp"), QString("(nada)"));
        }
        VentanaImprimirBoletos v(sinDocumento());
        v.setVista(VentanaImprimirBoletos::Vista::SoloAjuste);
        v.show();
        {
            FakeUi ui;
            control(v, Boletos::opcionVertical)->click();
        }
        control(v, Boletos::botonAceptar)->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(leer("Imp"), QString("Vertical"));
        // No box was edited, so accepting must use the default portrait distances that the
        // orientation choice put into the boxes.
        const GeometriaBoleto esperada = GeometriaDeDistancias(
            OrientacionBoleto::Vertical, DistanciasFabrica(OrientacionBoleto::Vertical));
        QCOMPARE(v.geometria(), esperada);
        // Comparing the whole list also proves that the geometry was handed over once and not
        // twice.
        QCOMPARE(importacion.recibidas, QList<GeometriaBoleto>{esperada});
    }

    void boxesTakeDigitsOnly()
    {
        VentanaImprimirBoletos v(sinDocumento());
        // The letter, the dash and the line break are dropped. The backspace removes the 3 before
        // the 4 arrives, which leaves 124.
        QCOMPARE(tecleado(v, control(v, Boletos::textosDistancias, 0), "1a2-\n3\b4"),
                 QString("124"));
    }

    void printButtonsOnThePreview()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        escribirColumnas(ruta, 20);
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        // The callback captures ruta by reference, so the path and its temporary directory are
        // declared before the window and outlive it.
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{ruta, 20, 20};
                                  },
                                  [] { return QString("Q"); }});
        // Eight columns go on a slip, so 20 columns need three: 8, 8 and 4.
        QCOMPARE(v.numeroBoletos(), 3);
        control(v, Vista::barraBoletos)->setValue(2);
        FakeUi ui;
        ui.answer(Answer::Ok);
        control(v, Boletos::botonImprimirUno)->click();
        QCOMPARE(superficie.sent.size(), 1);
        QCOMPARE(superficie.sent.first().size(), 1);
        // The title joins the name from the second callback with the slip chosen on the scroll
        // bar. Index 14 depends on the order in which the page draws its texts.
        QCOMPARE(RecordingSurface::texts(superficie.sent.first()).at(14).text, QString("Q Nº 2"));

        ui.modal([](QDialog &d) {
            control(d, Rango::botonAceptar)->click(); // "Todos los boletos"
            return d.result();
        });
        ui.answer(Answer::Ok);
        control(v, Boletos::botonImprimirTodos)->click();
        QCOMPARE(ui.modals, QStringList{Rango::ventana.text()});
        QCOMPARE(superficie.sent.size(), 2);
        QCOMPARE(superficie.sent.last().size(), 3);

        // The printer dialog is left without a click. It only has to open, so that its title
        // appears in the list of modals.
        ui.modal([](QDialog &d) { return d.result(); });
        control(v, Boletos::botonAjustar)->click();
        control(v, Boletos::botonSeleccionarImpresora)->click();
        QCOMPARE(ui.modals, (QStringList{Rango::ventana.text(), Impresora::ventana.text()}));
        control(v, Boletos::botonAyudaAjuste)->click(); // no help file beside the test program
        QVERIFY(ui.texts().last().startsWith("La ayuda de Corvanta no está instalada"));
    }

    // A print of more than 200 pages asks first with its slips and pages. Each page goes to the
    // printer as it is drawn; "&Detener" between pages cancels the job there and sends no page
    // after it, so nothing is printed.
    void bigPrintAsksAndStopsBetweenPages()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        // 201 full slips at one per page, just past the 200 pages that print without asking.
        escribirColumnas(ruta, 201 * 8);
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{ruta, 201 * 8, 201 * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        const auto todos = [](QDialog &d) {
            control(d, Rango::botonAceptar)->click(); // "Todos los boletos"
            return d.result();
        };
        const QString pregunta =
            QStringLiteral("Se van a imprimir 201 boletos en 201 páginas. ¿Desea continuar?");
        FakeUi ui;
        // Replies are queued before the click, because the click does not return until the dialog
        // and the question have been dealt with.
        ui.modal(todos).answer(Answer::No);
        control(v, Boletos::botonImprimirTodos)->click();
        QCOMPARE(ui.texts(), QStringList{pregunta});
        QVERIFY(superficie.sent.isEmpty());

        ui.modal(todos).answer(Answer::Yes).answer(Answer::Ok);
        qsizetype enviadasAlParar = 0;
        // Set up before the click for the same reason: the job runs inside it. The test for a
        // shown progress window comes first, so the action can dereference the pointer.
        const MidJobCheck enMedio(
            [&] { return JobProgress::shown() && superficie.receiving().size() >= 10; },
            [&] {
                enviadasAlParar = superficie.receiving().size();
                pulsarBoton(*JobProgress::shown(), Avance::stopButton);
            });
        control(v, Boletos::botonImprimirTodos)->click();
        // Without this check, a job that ended before the tenth page would never have tried the
        // stop button.
        QVERIFY(enMedio.ran());
        QCOMPARE(enviadasAlParar, 10);
        QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        QVERIFY(superficie.sent.isEmpty());
        QCOMPARE(superficie.cancelled.size(), 1);
        // The cancelled job holds exactly the pages it had when the button was pressed, so no
        // eleventh page followed.
        QCOMPARE(superficie.cancelled.first().size(), enviadasAlParar);
        QVERIFY(!v.ocupada());
    }
};

CORVANTA_TEST_MAIN(TestVentanaImprimirBoletos)
#include "tst_ventanaimprimirboletos.moc"
