/*
 * Checks the life of the paper print window opened from the slips panel: pressing again while it
 * is open adds no second one, and closing it destroys it so that the next press builds another.
 */
#include "app/ui/ventanaprincipal.h"
#include "generation/ui/panelboletos.h"
#include "printing/ui/ventanaimprimirpapel.h"
#include "support/control.h"
#include "support/testregistry.h"
#include "support/ventanas.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using Boletos = PanelBoletos::Controles;
using Papel = VentanaImprimirPapel::Controles;

class TestImprimirPapelPrincipal : public QObject
{
    Q_OBJECT
private slots:
    void paperButtonShowsOneModelessWindow()
    {
        VentanaPrincipal w;
        QCOMPARE(control(w.panelBoletos, Boletos::botonImprimirDorso)->text(),
                 QString("Imp. dorso &Boletos o papel"));
        // No combination is loaded here, and click() does nothing on a disabled button.
        control(w.panelBoletos, Boletos::botonImprimirDorso)->setEnabled(true);
        control(w.panelBoletos, Boletos::botonImprimirDorso)->click();
        control(w.panelBoletos, Boletos::botonImprimirDorso)->click();
        QCOMPARE(ventanasVisibles<VentanaImprimirPapel>().size(), 1);
        // A QPointer turns null when its window is destroyed, which the check after closing relies
        // on.
        QPointer<VentanaImprimirPapel> ventana = ventanasVisibles<VentanaImprimirPapel>().first();
        QVERIFY(!ventana->isModal());
        QCOMPARE(ventana->numeroBoletos(), 0);
        control(ventana, Papel::botonSalir)->click();
        // A deferred delete waits for an event loop, and none runs here, so it is delivered by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ventana.isNull());
        // Opening again after the destruction shows that the main window does not hold on to the
        // old one.
        control(w.panelBoletos, Boletos::botonImprimirDorso)->click();
        QCOMPARE(ventanasVisibles<VentanaImprimirPapel>().size(), 1);
    }
};

CORVANTA_TEST_MAIN(TestImprimirPapelPrincipal)
#include "tst_imprimirpapelprincipal.moc"
