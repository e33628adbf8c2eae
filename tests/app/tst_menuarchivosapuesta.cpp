#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

namespace {

QList<QWidget *> ventanas(const QString &nombre)
{
    QList<QWidget *> abiertas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible())
            abiertas << w;
    return abiertas;
}

} // namespace

class TestMenuArchivosApuesta : public QObject
{
    Q_OBJECT
private slots:
    void leerJsonCanceladoNoDejaVentanaYVuelveAPreguntar()
    {
        FakeUi ui;
        VentanaPrincipal w;
        ui.openFile(QString()).openFile(QString());
        w.menus->accionArchivoJson->trigger();
        QVERIFY(ventanas("Form40").isEmpty());
        w.menus->accionArchivoJson->trigger();
        QCOMPARE(ui.fileDialogs.size(), 2);
        QVERIFY(ventanas("Form40").isEmpty());
    }

    void refundirAbreUnaVentana()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.show();
        w.menus->accionRefundir->trigger();
        w.menus->accionRefundir->trigger();
        QCOMPARE(ventanas("Form34").size(), 1);
        ventanas("Form34").first()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ventanas("Form34").isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestMenuArchivosApuesta)
#include "tst_menuarchivosapuesta.moc"
