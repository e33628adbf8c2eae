/*
 * Drives the printer dialog over a fake printer list and follows a choice from the list to the
 * label, the settings and a newly opened dialog. The list serves only to choose: it starts with
 * nothing selected, and the label shows the printer in force. A second test covers the modeless
 * way of opening, where one dialog is reused until it is closed.
 */
#include "platform/settings.h"
#include "printing/ui/dialogoimpresora.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using Impresora = DialogoImpresora::Controles;

class TestDialogoImpresora : public QObject
{
    Q_OBJECT
private slots:
    void listsPrintersAndStoresTheChoice()
    {
        FakePrinters printers({"Zeta", "Alfa"}, "Alfa");
        DialogoImpresora dialogo;
        QCOMPARE(dialogo.objectName(), QString("Form31"));
        QCOMPARE(dialogo.windowTitle(), QString("Corvanta [Seleccionar Impresora]"));
        QStringList entradas;
        for (int i = 0; i < control(dialogo, Impresora::listaImpresoras)->count(); ++i)
            entradas << control(dialogo, Impresora::listaImpresoras)->itemText(i);
        // The printers keep the order they were given in, unsorted, and the system default comes
        // last.
        QCOMPARE(entradas, (QStringList{"Zeta", "Alfa", "Predeterminada del sistema"}));
        QVERIFY(!control(dialogo, Impresora::listaImpresoras)->isEditable());
        QCOMPARE(control(dialogo, Impresora::listaImpresoras)->currentIndex(), -1);
        QCOMPARE(control(dialogo, Impresora::etiquetaImpresora)->text(),
                 QString("Predeterminada del sistema"));
        QVERIFY(control(dialogo, Impresora::etiquetaImpresora)->font().bold());
        QCOMPARE(control(dialogo, Impresora::botonAceptar)->text(), QString("&Aceptar"));

        dialogo.show();
        control(dialogo, Impresora::listaImpresoras)->setCurrentIndex(1);
        // Qt emits activated only when the user chooses, not on setCurrentIndex, so the test emits
        // it itself.
        emit control(dialogo, Impresora::listaImpresoras)->activated(1);
        QCOMPARE(control(dialogo, Impresora::etiquetaImpresora)->text(), QString("Alfa"));
        dialogo.close(); // the close box keeps the choice
        QCOMPARE(Settings::get(Settings::kMainApp, "Valores", "Impresora"), QString("Alfa"));

        DialogoImpresora otra;
        // The stored name reaches the label of a new dialog, while its list still has no
        // selection.
        QCOMPARE(control(otra, Impresora::etiquetaImpresora)->text(), QString("Alfa"));
        QCOMPARE(control(otra, Impresora::listaImpresoras)->currentIndex(), -1);
    }

    void modelessOnce()
    {
        FakePrinters printers({"Casa"}, "Casa");
        QPointer<DialogoImpresora> primero = DialogoImpresora::mostrarSinEsperar();
        QVERIFY(primero->isVisible());
        QVERIFY(!primero->isModal());
        // Asking again while the dialog is open returns the same one.
        QCOMPARE(DialogoImpresora::mostrarSinEsperar(), primero.data());
        QTest::mouseClick(control(*primero, Impresora::botonAceptar), Qt::LeftButton);
        // The pointer turns null once the dialog is destroyed. That may happen only after control
        // returns to the event loop, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(primero.isNull(), kLongWaitMs);
    }
};

CORVANTA_TEST_MAIN(TestDialogoImpresora)
#include "tst_dialogoimpresora.moc"
