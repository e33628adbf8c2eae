/*
 * Opens the season's windows from the main window in three ways, through menu actions, a toolbar
 * button and the statistics buttons of the condition pages, and checks what appears. init()
 * prepares a season folder and its record before each row, then each test builds its own
 * VentanaPrincipal, loads it and searches its children for the opened window. The menu and
 * condition page tests trigger their control twice, so they also prove that a second request does
 * not create a second window. For statistics, the measure selected in the combo box depends on the
 * way in.
 */
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "conditions/ui/paginacondicion.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "results/ui/ventanaanalisisdatos.h"
#include "results/ui/ventanacolumnasganadoras.h"
#include "results/ui/ventanaestadisticas.h"
#include "results/ui/ventanahistorico.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

using Menu = MenuPrincipal::Controles;
using Pagina = PaginaCondicion::Controles;
using Estadisticas = VentanaEstadisticas::Controles;

const QString Carpeta = QStringLiteral("Temporada1516");

} // namespace

// The season views open from the main window's menus, one instance each.
class TestVistasTemporada : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(joinPath(RutaTrabajo(), Carpeta));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
        RegTemporada t;
        t.Carpeta = Carpeta;
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
    }

    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isWindow() && w->isVisible())
                w->close();
        }
    }

    void menusOpenTheirWindow_data()
    {
        QTest::addColumn<QString>("accion");
        // The class is passed as text because the rows cover unrelated window types. className()
        // yields the same string that inherits() compares with later.
        QTest::addColumn<QString>("clase");
        QTest::newRow("análisis") << Menu::accionAnalisisDatos.name
                                  << VentanaAnalisisDatos::staticMetaObject.className();
        QTest::newRow("estadísticas")
            << Menu::accionEstadisticas.name << VentanaEstadisticas::staticMetaObject.className();
        QTest::newRow("ganadoras") << Menu::accionColumnasGanadoras.name
                                   << VentanaColumnasGanadoras::staticMetaObject.className();
        QTest::newRow("histórico")
            << Menu::accionHistorico.name << VentanaHistorico::staticMetaObject.className();
    }

    void menusOpenTheirWindow()
    {
        QFETCH(QString, accion);
        QFETCH(QString, clase);
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        auto *a = w.findChild<QAction *>(accion);
        // findChild() gives null when no action has that object name, so this check must come
        // before the pointer is used.
        QVERIFY(a);
        a->trigger();
        // The second trigger is the point of the test: it must leave the number of windows at one.
        a->trigger();
        QList<QWidget *> abiertas;
        // The views are looked for among the direct children of the main window, so they have to
        // be parented to it. inherits() would accept a subclass of the named class too.
        for (QWidget *v : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (v->inherits(qPrintable(clase)))
                abiertas << v;
        }
        QCOMPARE(abiertas.size(), 1);
        QVERIFY(abiertas[0]->isVisible());
        // A child widget is normally embedded in its parent. These must be separate windows, and
        // non-modal so that the main window stays usable beside them.
        QVERIFY(abiertas[0]->isWindow());
        QVERIFY(!abiertas[0]->isModal());
        QCOMPARE(ui.texts(), QStringList());
    }

    void toolbarButtonOpensStatistics()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        w.pulsarBotonBarra(14);
        auto *v = w.findChild<VentanaEstadisticas *>();
        QVERIFY(v && v->isVisible());
        // From the toolbar no measure is preselected, which a combo box reports as index -1. The
        // condition pages below do choose one.
        QCOMPARE(control(v, Estadisticas::comboMedida)->currentIndex(), -1);
    }

    void conditionPagesOpenTheirMeasure_data()
    {
        QTest::addColumn<int>("boton");
        QTest::addColumn<int>("medida");
        // The position is the number of the page's button and the value is the combo index it must
        // select: button 1 selects 3 and button 6 selects 14. The indexes are not consecutive, so
        // they can't be computed from the button.
        const int medidas[] = {0, 3, 7, 8, 9, 10, 14};
        for (int k = 0; k < 7; ++k)
            QTest::addRow("Estadísticas %d", k) << k << medidas[k];
    }

    void conditionPagesOpenTheirMeasure()
    {
        QFETCH(int, boton);
        QFETCH(int, medida);
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        auto *b = control(w, Pagina::botonEstadisticas, boton);
        QVERIFY(b);
        b->click();
        // A repeated click must reuse the open window, with the measure still the one that belongs
        // to this button.
        b->click();
        const auto abiertas = w.findChildren<VentanaEstadisticas *>();
        QCOMPARE(abiertas.size(), 1);
        QVERIFY(abiertas[0]->isVisible());
        QCOMPARE(control(abiertas[0], Estadisticas::comboMedida)->currentIndex(), medida);
    }
};

CORVANTA_TEST_MAIN(TestVistasTemporada)
#include "tst_vistastemporada.moc"
