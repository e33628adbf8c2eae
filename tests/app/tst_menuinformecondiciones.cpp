/*
 * Fills in a jornada and a date on the forecast panel, opens the conditions report from the menu
 * and then again from toolbar button 6, and expects the same preview window both times. The header
 * must carry the values typed, and quitting the report must delete its window.
 */
#include "app/ui/barraherramientas.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "condreport/ui/informecondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/reportdocument.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using Herramientas = BarraHerramientas::Controles;
using Cuadro = CuadroBase::Controles;
using Menu = MenuPrincipal::Controles;

namespace {

// Preview windows are shared by type, so the object name picks out the conditions report. Hidden
// ones are listed too, which is why visibility is checked apart.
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
        control(w.cuadroBase, Cuadro::listaJornadas)->setCurrentIndex(1);
        control(w.cuadroBase, Cuadro::textoFecha)->setText("13/12/2015");
        control(w, Menu::accionResumenCondiciones)->trigger();
        QCOMPARE(informes().size(), 1);
        // A QPointer turns null when the window is deleted, which the last step relies on.
        QPointer<PreviewWindow> informe = informes().first();
        QVERIFY(informe->isVisible());
        QCOMPARE(informe->windowTitle(), QStringLiteral("Corvanta [Condiciones]"));
        QCOMPARE(informe->document().header(),
                 QStringLiteral("||Jornada: 5    Fecha: 13/12/2015    "));
        QCOMPARE(informe->document().pageCount(), 2);

        control(w, Herramientas::botones, 6)->trigger();
        // Comparing the list of pointers proves that the button neither opened a second report nor
        // replaced the first.
        QCOMPARE(informes(), QList<PreviewWindow *>{informe.data()});

        informe->quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(informe.isNull());
        QVERIFY(ui.boxes.isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestMenuInformeCondiciones)
#include "tst_menuinformecondiciones.moc"
