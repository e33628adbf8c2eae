#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "generation/ui/panelboletos.h"
#include "printing/ui/dialogoimpresora.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "printing/ui/vistaboleto.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

using Impresora = DialogoImpresora::Controles;
using Boletos = VentanaImprimirBoletos::Controles;
using Menu = MenuPrincipal::Controles;
using Panel = PanelBoletos::Controles;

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
        control(w, Menu::accionSeleccionarImpresora)->trigger();
        int abiertos = 0;
        for (QWidget *v : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<DialogoImpresora *>(v);
            if (d && d->isVisible()) {
                ++abiertos;
                QVERIFY(!d->isModal());
                QCOMPARE(control(d, Impresora::listaImpresoras)->count(), 3);
                d->close();
            }
        }
        QCOMPARE(abiertos, 1);
    }

    void playedSetFollowsCondicionada()
    {
        VentanaPrincipal w;
        OperacionesPrincipal &principal = w;
        control(w.panelBoletos, Panel::opcionCondicionada)->setEnabled(true);
        control(w.panelBoletos, Panel::opcionReducida)->setEnabled(true);
        control(w.panelBoletos, Panel::opcionCondicionada)->setChecked(true);
        QVERIFY(principal.juegaCondicionada());
        control(w.panelBoletos, Panel::opcionCondicionada)->setChecked(false);
        control(w.panelBoletos, Panel::opcionReducida)->setChecked(true);
        QVERIFY(!principal.juegaCondicionada());
    }

    void slipFaceButtonOpensTheWindowModally()
    {
        VentanaPrincipal w;
        QCOMPARE(control(w.panelBoletos, Panel::botonImprimirCara)->text(),
                 QString("Imp. en &cara de Boletos"));
        FakeUi ui;
        bool vista = false;
        ui.modal([&](QDialog &d) {
            auto &ventana = dynamic_cast<VentanaImprimirBoletos &>(d);
            // No document open: the preview is empty, the calibration is loaded.
            vista = ventana.numeroBoletos() == 0 && ventana.geometria().origenX == 2340;
            control(ventana, Boletos::botonSalir)->click();
            return d.result();
        });
        control(w.panelBoletos, Panel::botonImprimirCara)->setEnabled(true);
        pulsarBoton(w.panelBoletos, Panel::botonImprimirCara);
        QCOMPARE(ui.modals, QStringList{Boletos::ventana.text()});
        QVERIFY(vista);
    }
};

CORVANTA_TEST_MAIN(TestImpresionPrincipal)
#include "tst_impresionprincipal.moc"
