#include "app/ui/barraherramientas.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "condreport/ui/informecondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/reportdocument.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {

QList<PreviewWindow *> informes()
{
    QList<PreviewWindow *> abiertos;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *v = qobject_cast<PreviewWindow *>(w);
        if (v && v->objectName() == InformeCondiciones::Vista.text())
            abiertos << v;
    }
    return abiertos;
}

} // namespace

class TestMenuInformeCondiciones : public QObject
{
    Q_OBJECT
private slots:
    void menuYBotonSeisAbrenElMismoInforme()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.cuadroBase->setJornadas({"4", "5"});
        w.cuadroBase->listaJornadas->setCurrentIndex(1);
        w.cuadroBase->textoFecha->setText("13/12/2015");
        w.menus->accionResumenCondiciones->trigger();
        QCOMPARE(informes().size(), 1);
        QPointer<PreviewWindow> informe = informes().first();
        QVERIFY(informe->isVisible());
        QCOMPARE(informe->windowTitle(), QStringLiteral("Corvanta [Condiciones]"));
        QCOMPARE(informe->document().header(),
                 QStringLiteral("||Jornada: 5    Fecha: 13/12/2015    "));
        QCOMPARE(informe->document().pageCount(), 2);

        w.barraHerramientas->boton(6)->trigger();
        QCOMPARE(informes(), QList<PreviewWindow *>{informe.data()});

        informe->quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(informe.isNull());
        QVERIFY(ui.boxes.isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestMenuInformeCondiciones)
#include "tst_menuinformecondiciones.moc"
