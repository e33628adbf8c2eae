#include "app/ui/botonespaso.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "generation/ui/panelboletos.h"
#include "platform/folders.h"
#include "printing/ui/dialogoimpresora.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "printing/ui/vistaboleto.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

using Impresora = DialogoImpresora::Controles;
using Boletos = VentanaImprimirBoletos::Controles;
using Menu = MenuPrincipal::Controles;
using Panel = PanelBoletos::Controles;
using Paso = BotonesPaso::Controles;

// A saved combination "q.tqr" with 16 conditioned bets that plays the 8 reduced from them, its
// work files holding what its column files hold: the "Boletos" step offers both sets and the
// outputs.
void combinacionJugada(VentanaPrincipal &w)
{
    QVERIFY(QDir().mkpath(RutaTrabajo()));
    const QString documento = joinPath(RutaTrabajo(), QStringLiteral("q.tqr"));
    RegCombinacion r;
    r.Juega.assign(u"red");
    writeRecord(documento, 1, r);
    EstadoCombinacion &e = w.estado();
    e.ArchivoCombinacion = documento;
    e.setNombre(QStringLiteral("q"));
    w.base().setJornada(QStringLiteral("1"));
    // A complete base, which saving asks for: "1" on every match, three of them triples.
    PronosticoBase::Marcas m{};
    for (int p = 0; p < 14; ++p) {
        m[p][0] = true;
        m[p][1] = m[p][2] = p < 3;
    }
    w.base().setMarcas(m);
    e.Pleno15Base = QStringLiteral("1M");
    // These repeat what the marks give: three triples and no doubles make 3 x 3 x 3 = 27 columns.
    // Change them together with the p < 3 above.
    e.setAlDirecto(27);
    e.setDobles(0);
    e.setTriples(3);
    for (const char *archivo : {"q.cnd", "Cmb.tmp"})
        escribirColumnas(joinPath(RutaTrabajo(), QString::fromLatin1(archivo)), 16);
    for (const char *archivo : {"q.red", "Red.tmp"})
        escribirColumnas(joinPath(RutaTrabajo(), QString::fromLatin1(archivo)), 8);
    // The counts must match the columns just written, 16 in each conditioned file and 8 in each
    // reduced one.
    e.NumRegCnd = e.NumColCnd = 16;
    e.setCondicionadas(16);
    e.NumRegRed = e.NumColRed = 8;
    e.setReducidas(0, 8);
    // The steps open as opening such a document opens them.
    for (int paso = 1; paso < EstadoCombinacion::NumPasos; ++paso)
        e.setPasoHabilitado(paso, true);
}

} // namespace

class TestImpresionPrincipal : public QObject
{
    Q_OBJECT
private slots:
    void selectPrinterEntryShowsTheDialog()
    {
        FakePrinters printers({"Casa", "Oficina"}, "Casa");
        VentanaPrincipal w;
        QCOMPARE(control(w, Menu::accionSeleccionarImpresora)->text(),
                 QString("&Seleccionar Impresora"));
        control(w, Menu::accionSeleccionarImpresora)->trigger();
        // The second trigger must bring no second dialog, which the count of visible ones below
        // shows.
        control(w, Menu::accionSeleccionarImpresora)->trigger();
        int abiertos = 0;
        for (QWidget *v : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<DialogoImpresora *>(v);
            if (d && d->isVisible()) {
                ++abiertos;
                QVERIFY(!d->isModal());
                // Two printers were given, so the list holds one row more than there are printers.
                QCOMPARE(control(d, Impresora::listaImpresoras)->count(), 3);
                d->close();
            }
        }
        QCOMPARE(abiertos, 1);
    }

    void playedSetFollowsCondicionada()
    {
        VentanaPrincipal w;
        // The same window seen through its OperacionesPrincipal side, which tells the set in play.
        OperacionesPrincipal &principal = w;
        combinacionJugada(w);
        FakeUi ui;
        w.show();
        pulsarBoton(w, Paso::botones, 4);
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        QVERIFY(control(w.panelBoletos, Panel::opcionReducida)->isChecked());
        QVERIFY(!principal.juegaCondicionada());
        // Queued before the click, because the question comes up while the click is being handled.
        ui.answer(Answer::Yes); // the reduced set goes
        QTest::mouseClick(control(w.panelBoletos, Panel::opcionCondicionada), Qt::LeftButton);
        QVERIFY(control(w.panelBoletos, Panel::opcionCondicionada)->isChecked());
        QVERIFY(principal.juegaCondicionada());
        // The whole list is compared, so a second question or any other box fails too.
        QCOMPARE(ui.texts(), QStringList{"Si juega la combinación Condicionada se borrará la "
                                         "combinación Reducida. ¿Desea continuar?"});
    }

    void slipFaceButtonOpensTheWindowModally()
    {
        VentanaPrincipal w;
        QCOMPARE(control(w.panelBoletos, Panel::botonImprimirCara)->text(),
                 QString("Imp. en &cara de Boletos"));
        combinacionJugada(w);
        FakeUi ui;
        // Set inside the handler and checked after it: QVERIFY returns without a value, which a
        // handler that returns an int cannot do.
        bool vista = false;
        // Runs in place of the dialog's own loop, so it must be set before the button is pressed.
        // The cast to a reference throws if another kind of dialog arrives.
        ui.modal([&](QDialog &d) {
            auto &ventana = dynamic_cast<VentanaImprimirBoletos &>(d);
            // The played set's one slip in the preview, the calibration loaded.
            vista = ventana.numeroBoletos() == 1 && ventana.geometria().origenX == 2340;
            // Leaves as a player would, so the result handed back is the one the window itself
            // set.
            control(ventana, Boletos::botonSalir)->click();
            return d.result();
        });
        pulsarBoton(w, Paso::botones, 4);
        pulsarBoton(w.panelBoletos, Panel::botonImprimirCara);
        QCOMPARE(ui.modals, QStringList{Boletos::ventana.text()});
        QVERIFY(vista);
        QCOMPARE(ui.texts(), QStringList());
    }
};

CORVANTA_TEST_MAIN(TestImpresionPrincipal)
#include "tst_impresionprincipal.moc"
