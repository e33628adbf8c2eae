#include "app/ui/ventanaprincipal.h"
#include "generation/ui/panelboletos.h"
#include "printing/ui/ventanaimprimirpapel.h"
#include "support/control.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

QList<VentanaImprimirPapel *> abiertas()
{
    QList<VentanaImprimirPapel *> v;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *p = qobject_cast<VentanaImprimirPapel *>(w); p && p->isVisible())
            v.append(p);
    }
    return v;
}

} // namespace

class TestImprimirPapelPrincipal : public QObject
{
    Q_OBJECT
private slots:
    void paperButtonShowsOneModelessWindow()
    {
        VentanaPrincipal w;
        QCOMPARE(control<QPushButton>(w.panelBoletos, "Command21")->text(),
                 QString("Imp. dorso &Boletos o papel"));
        control<QPushButton>(w.panelBoletos, "Command21")->setEnabled(true);
        control<QPushButton>(w.panelBoletos, "Command21")->click();
        control<QPushButton>(w.panelBoletos, "Command21")->click();
        QCOMPARE(abiertas().size(), 1);
        QPointer<VentanaImprimirPapel> ventana = abiertas().first();
        QVERIFY(!ventana->isModal());
        QCOMPARE(ventana->numeroBoletos(), 0);
        ventana->findChild<QPushButton *>("Command8")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ventana.isNull());
        control<QPushButton>(w.panelBoletos, "Command21")->click();
        QCOMPARE(abiertas().size(), 1);
    }
};

CORVANTA_TEST_MAIN(TestImprimirPapelPrincipal)
#include "tst_imprimirpapelprincipal.moc"
