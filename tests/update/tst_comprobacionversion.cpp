/*
 * Runs the program's version check against a local server and looks at what the player would see.
 * Each test stores the server's address in the settings, calls comprobar, and then reads the boxes
 * FakeUi caught and, where it matters, the requests received and the windows opened under the main
 * window. The table covers the replies that do arrive; the other two tests cover failed
 * connections and the answer Yes. The settings are shared, so a key left by one test is seen by
 * the next.
 */
#include "platform/settings.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/loopbackserver.h"
#include "support/testregistry.h"
#include "update/ui/comprobacionversioninternet.h"
#include "update/ui/ventanaactualizarversion.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Actualizar = VentanaActualizarVersion::Controles;

namespace {

ContextoActualizacion contexto(const QString &ruta)
{
    ContextoActualizacion c;
    c.rutaTrabajo = ruta;
    c.carpetaPrograma = ruta;
    return c;
}

} // namespace

class TestComprobacionVersion : public QObject
{
    Q_OBJECT

private slots:
    // An empty mensajes means that no box may appear. The replies 160000 and 150000 stay silent
    // while 160100 asks; a stored refusal silences just the version it names, so with 160100
    // refused, 160200 still asks.
    void tablaDeDecision_data()
    {
        QTest::addColumn<QByteArray>("pagina");
        QTest::addColumn<QString>("noActualizar");
        QTest::addColumn<QStringList>("mensajes");

        const QString pregunta =
            "Hay disponible nueva versión del programa, ¿desea actualizar ahora?";
        QTest::newRow("servidor falla")
            << LoopbackServer::page("2") << QString() << QStringList{"Error al comprobar versión"};
        QTest::newRow("igual") << LoopbackServer::page("160000") << QString() << QStringList();
        QTest::newRow("anterior") << LoopbackServer::page("150000") << QString() << QStringList();
        QTest::newRow("nueva") << LoopbackServer::page("160100") << QString()
                               << QStringList{pregunta};
        QTest::newRow("rechazada") << LoopbackServer::page("160100") << "160100" << QStringList();
        QTest::newRow("otra nueva")
            << LoopbackServer::page("160200") << "160100" << QStringList{pregunta};
        QTest::newRow("sin etiquetas")
            << QByteArray("<HTML>160100</HTML>") << QString()
            << QStringList{"Error: La respuesta del servidor no es válida."};
        QTest::newRow("no numero")
            << LoopbackServer::page("abc") << QString()
            << QStringList{"Error: La versión recibida no es un número: abc"};
        // The version comes after 3000 blanks and before 500 more, so it is found only if the
        // reply is read well past its start.
        QTest::newRow("3 KB") << QByteArray("<HTML><HEAD>" + QByteArray(3000, ' ') + "</HEAD>" +
                                            LoopbackServer::page("160100") + QByteArray(500, ' '))
                              << QString() << QStringList{pregunta};
    }
    void tablaDeDecision()
    {
        QFETCH(QByteArray, pagina);
        QFETCH(QString, noActualizar);
        QFETCH(QStringList, mensajes);
        LoopbackServer server;
        LoopbackServer::Reply reply;
        reply.body = pagina;
        reply.chunked = true;
        server.set("/VersionActual.asp?a=c&PP=Corva", reply);
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", server.host());
        // A row without a refusal has to remove the key: the row before may have stored 160100,
        // and the check would then say nothing about that version.
        if (noActualizar.isEmpty())
            Settings::remove(Settings::kMainApp, "Opciones", "NoActualizar");
        else
            Settings::save(Settings::kMainApp, "Opciones", "NoActualizar", noActualizar);

        QTemporaryDir datos;
        QWidget principal;
        ComprobacionVersionInternet comprobacion(contexto(datos.path()), &principal);
        FakeUi ui;
        // An answer is queued only where the question is due. The answer is No, so no update
        // window may be left under the main window afterwards.
        if (!mensajes.isEmpty() && mensajes.first().startsWith("Hay disponible"))
            ui.answer(Answer::No);
        comprobacion.comprobar();
        QCOMPARE(ui.texts(), mensajes);
        QCOMPARE(server.requests, QStringList{"/VersionActual.asp?a=c&PP=Corva"});
        QVERIFY(principal.findChild<VentanaActualizarVersion *>() == nullptr);
        if (!mensajes.isEmpty() && mensajes.first().startsWith("Hay disponible")) {
            QCOMPARE(ui.boxes.first().message.icon, Icon::Question);
            QCOMPARE(ui.boxes.first().message.defaultAnswer, Answer::Yes);
        }
    }

    void fallosSilenciosos()
    {
        LoopbackServer server;
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", server.host());
        QTemporaryDir datos;
        QWidget principal;
        ComprobacionVersionInternet comprobacion(contexto(datos.path()), &principal);
        FakeUi ui;
        comprobacion.comprobar(); // 404
        // Port 1 takes the running server's place, so the second call on the same object fails
        // while connecting. A reply of 2 shows an error box, but neither of these failures may.
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", "127.0.0.1:1");
        comprobacion.comprobar(); // refused
        QCOMPARE(ui.texts(), QStringList());
    }

    // Needs 160100 not to be stored as refused. The last row of the table removes NoActualizar; a
    // row that left 160100 there would silence this check.
    void siAbreLaActualizacionConSuConsulta()
    {
        LoopbackServer server;
        server.setPage("/VersionActual.asp?a=c&PP=Corva", "160100");
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", server.host());
        QTemporaryDir datos;
        QWidget principal;
        ComprobacionVersionInternet comprobacion(contexto(datos.path()), &principal);
        FakeUi ui;
        ui.answer(Answer::Yes);
        comprobacion.comprobar();
        auto *actualizacion = principal.findChild<VentanaActualizarVersion *>();
        QVERIFY(actualizacion != nullptr);
        QVERIFY(actualizacion->isVisible());
        // The main window takes no input, its closing included, while the update works.
        QCOMPARE(actualizacion->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QGuiApplication::modalWindow(), actualizacion->windowHandle());
        QVERIFY(control(actualizacion, Actualizar::temporizadorConsulta)->isActive());
        // Stopped while still pending, so the timer's handler does not run before the window is
        // closed and destroyed.
        control(actualizacion, Actualizar::temporizadorConsulta)->stop();
        actualizacion->close();
    }
};

CORVANTA_TEST_MAIN(TestComprobacionVersion)
#include "tst_comprobacionversion.moc"
