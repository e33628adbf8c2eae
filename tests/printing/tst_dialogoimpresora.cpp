#include "platform/settings.h"
#include "printing/ui/dialogoimpresora.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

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
        for (int i = 0; i < control<QComboBox>(dialogo, "Combo1")->count(); ++i)
            entradas << control<QComboBox>(dialogo, "Combo1")->itemText(i);
        QCOMPARE(entradas, (QStringList{"Zeta", "Alfa", "Predeterminada del sistema"}));
        QVERIFY(!control<QComboBox>(dialogo, "Combo1")->isEditable());
        QCOMPARE(control<QComboBox>(dialogo, "Combo1")->currentIndex(), -1);
        QCOMPARE(control<QLabel>(dialogo, "Label3")->text(), QString("Predeterminada del sistema"));
        QVERIFY(control<QLabel>(dialogo, "Label3")->font().bold());
        QCOMPARE(control<QPushButton>(dialogo, "Command1")->text(), QString("&Aceptar"));

        dialogo.show();
        control<QComboBox>(dialogo, "Combo1")->setCurrentIndex(1);
        emit control<QComboBox>(dialogo, "Combo1")->activated(1);
        QCOMPARE(control<QLabel>(dialogo, "Label3")->text(), QString("Alfa"));
        dialogo.close(); // the close box keeps the choice
        QCOMPARE(Settings::get(Settings::kMainApp, "Valores", "Impresora"), QString("Alfa"));

        DialogoImpresora otra;
        QCOMPARE(control<QLabel>(otra, "Label3")->text(), QString("Alfa"));
        QCOMPARE(control<QComboBox>(otra, "Combo1")->currentIndex(), -1);
    }

    void modelessOnce()
    {
        FakePrinters printers({"Casa"}, "Casa");
        QPointer<DialogoImpresora> primero = DialogoImpresora::mostrarSinEsperar();
        QVERIFY(primero->isVisible());
        QVERIFY(!primero->isModal());
        QCOMPARE(DialogoImpresora::mostrarSinEsperar(), primero.data());
        QTest::mouseClick(control<QPushButton>(*primero, "Command1"), Qt::LeftButton);
        QTRY_VERIFY(primero.isNull());
    }
};

CORVANTA_TEST_MAIN(TestDialogoImpresora)
#include "tst_dialogoimpresora.moc"
