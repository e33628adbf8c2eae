#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "generation/ui/panelboletos.h"
#include "printing/ui/dialogoimpresora.h"
#include "support/fakeprinters.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QtTest>

class TestImpresionPrincipal : public QObject
{
    Q_OBJECT
private slots:
    void selectPrinterEntryShowsTheDialog()
    {
        FakePrinters printers({"Casa", "Oficina"}, "Casa");
        VentanaPrincipal w;
        QCOMPARE(w.menus->mnuSelecImp->text(), QString("&Seleccionar Impresora"));
        w.menus->mnuSelecImp->trigger();
        w.menus->mnuSelecImp->trigger();
        int abiertos = 0;
        for (QWidget *v : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<DialogoImpresora *>(v);
            if (d && d->isVisible()) {
                ++abiertos;
                QVERIFY(!d->isModal());
                QCOMPARE(d->Combo1->count(), 3);
                d->close();
            }
        }
        QCOMPARE(abiertos, 1);
    }

    void playedSetFollowsCondicionada()
    {
        VentanaPrincipal w;
        OperacionesPrincipal &principal = w;
        w.Picture4->Option2->setEnabled(true);
        w.Picture4->Option3->setEnabled(true);
        w.Picture4->Option2->setChecked(true);
        QVERIFY(principal.juegaCondicionada());
        w.Picture4->Option2->setChecked(false);
        w.Picture4->Option3->setChecked(true);
        QVERIFY(!principal.juegaCondicionada());
    }
};

QTEST_MAIN(TestImpresionPrincipal)
#include "tst_impresionprincipal.moc"
