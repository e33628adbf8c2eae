#include "app/ui/barraherramientas.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/ui/reportdocument.h"
#include "platform/ui/ventanavistaprevia.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {

QList<VentanaVistaPrevia *> informes()
{
    QList<VentanaVistaPrevia *> abiertos;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *v = qobject_cast<VentanaVistaPrevia *>(w);
        if (v && v->objectName() == QLatin1String("Form47"))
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
        QPointer<VentanaVistaPrevia> informe = informes().first();
        QVERIFY(informe->isVisible());
        QCOMPARE(informe->windowTitle(), QStringLiteral("Corvanta [Condiciones]"));
        QCOMPARE(informe->documento().header(),
                 QStringLiteral("||Jornada: 5    Fecha: 13/12/2015    "));
        QCOMPARE(informe->documento().pageCount(), 2);

        w.barraHerramientas->boton(6)->trigger();
        QCOMPARE(informes(), QList<VentanaVistaPrevia *>{informe.data()});

        informe->salir();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(informe.isNull());
        QVERIFY(ui.boxes.isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestMenuInformeCondiciones)
#include "tst_menuinformecondiciones.moc"
