#include "common/combinacion.h"
#include "platform/settings.h"
#include "support/fakeui.h"
#include "support/loopbackserver.h"
#include "update/datostemporada.h"
#include "update/ui/ventanadatosinternet.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<falta>");
}

void escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

QByteArray nuevo(const ArchivoDescargado &a)
{
    return QByteArray(3 * a.tamanoRegistro, 'n');
}

// A data folder with a season folder and a history, and a server offering new files.
struct Escenario
{
    QTemporaryDir dir;
    LoopbackServer server;
    EstadoCombinacion estado;
    int activaciones = 0;
    QString temporada = dir.filePath("Temporada1516");

    Escenario()
    {
        QDir().mkpath(temporada);
        for (const ArchivoDescargado &a : ArchivosTemporada) {
            escribir(temporada + "/" + a.nombre, QByteArray(a.tamanoRegistro, 'v'));
            server.set(QString("/datos1516/Corvanta/") + a.nombre, nuevo(a));
        }
        escribir(dir.filePath("Hist.rar"), QByteArray(51, 'h'));
        server.set("/datos1516/Corvanta/Hist.rar", nuevo(ArchivoHistoria));
        server.setPage("/CVdatos.asp?a=c", "1#datos1516");
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", server.host());
    }

    ContextoActualizacion contexto()
    {
        ContextoActualizacion c;
        c.rutaTrabajo = dir.path();
        c.carpetaPrograma = dir.path();
        c.carpetaTemporada = temporada;
        c.estado = &estado;
        c.activarComprobacion = [this] { ++activaciones; };
        return c;
    }

    bool temporadaIntacta()
    {
        for (const ArchivoDescargado &a : ArchivosTemporada) {
            if (leer(temporada + "/" + a.nombre) != QByteArray(a.tamanoRegistro, 'v'))
                return false;
        }
        return QDir(temporada).entryList(QDir::Files).size() == 4;
    }

    QStringList enPreparacion()
    {
        return QDir(dir.filePath("Actualizacion")).entryList(QDir::Files);
    }
};

} // namespace

class TstDatosInternet : public QObject
{
    Q_OBJECT

private slots:
    void actualizacionCompleta()
    {
        Escenario e;
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        QCOMPARE(ventana.windowTitle(), QString("Corvanta [Actualización por Internet]"));
        FakeUi ui;
        ventana.Command4->click();
        QCOMPARE(ui.texts(), QStringList());
        for (const ArchivoDescargado &a : ArchivosTemporada)
            QCOMPARE(leer(e.temporada + "/" + a.nombre), nuevo(a));
        QCOMPARE(leer(e.dir.filePath("Hist.rar")), nuevo(ArchivoHistoria));
        QVERIFY(e.estado.DatosActualizados);
        QVERIFY(ventana.Label3[2]->isVisible());
        QCOMPARE(ventana.Label4->y(), ventana.Label3[2]->y());
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(ventana.NuevaV);
        QCOMPARE(e.server.requests.first(), QString("/CVdatos.asp?a=c"));

        ventana.Command3->click();
        QCOMPARE(e.activaciones, 1);
    }

    void sinComprobacionSiNoSeActualiza()
    {
        Escenario e;
        Settings::save(Settings::kMainApp, "Opciones", "Actualizar", "NO");
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        ventana.Command4->click();
        QVERIFY(!ventana.NuevaV);
        ventana.close();
        QCOMPARE(e.activaciones, 0);
        Settings::remove(Settings::kMainApp, "Opciones", "Actualizar");

        VentanaDatosInternet otra(e.contexto());
        otra.show();
        otra.close();
        QCOMPARE(e.activaciones, 0);
    }

    void fallosNoTocanLaTemporada_data()
    {
        QTest::addColumn<QString>("cuerpo");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QStringList>("mensajes");
        const QStringList descarga{"No ha sido posible realizar la descarga."};
        QTest::newRow("Jornadas.rar falta") << "1#datos1516"
                                            << "Jornadas.rar" << 404 << QByteArray() << descarga;
        QTest::newRow("Jquin.rar con pagina 200")
            << "1#datos1516"
            << "Jquin.rar" << 200 << QByteArray("<HTML>No existe</HTML>") << descarga;
        QTest::newRow("Nomeq.rar vacio") << "1#datos1516"
                                         << "Nomeq.rar" << 200 << QByteArray() << descarga;
        QTest::newRow("no empieza por 1") << "0#datos1516"
                                          << "" << 0 << QByteArray() << QStringList();
        QTest::newRow("carpeta que sube")
            << "1#../datos1516"
            << "" << 0 << QByteArray()
            << QStringList{"La lista de actualización recibida no es válida."};
    }
    void fallosNoTocanLaTemporada()
    {
        QFETCH(QString, cuerpo);
        QFETCH(QString, archivo);
        QFETCH(int, estado);
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, mensajes);
        Escenario e;
        e.server.setPage("/CVdatos.asp?a=c", cuerpo);
        if (!archivo.isEmpty()) {
            LoopbackServer::Reply reply;
            reply.status = estado;
            reply.reason = estado == 404 ? "Not Found" : "OK";
            reply.body = contenido;
            e.server.set("/datos1516/Corvanta/" + archivo, reply);
        }
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        ventana.Command4->click();
        QCOMPARE(ui.texts(), mensajes);
        QVERIFY(e.temporadaIntacta());
        QVERIFY(!e.estado.DatosActualizados);
        QCOMPARE(leer(e.dir.filePath("Hist.rar")), QByteArray(51, 'h'));
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!ventana.Label3[2]->isVisible());
        QVERIFY(!ventana.NuevaV);
        QVERIFY(!e.server.requests.contains("/datos1516/Corvanta/Hist.rar"));
    }

    void longitudIncompletaRechazada()
    {
        Escenario e;
        LoopbackServer::Reply corto;
        corto.body = QByteArray(51, 'n');
        corto.announcedLength = 102;
        e.server.set("/datos1516/Corvanta/Jlig2.rar", corto);
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        ventana.Command4->click();
        QCOMPARE(ui.texts(), QStringList{"No ha sido posible realizar la descarga."});
        QVERIFY(e.temporadaIntacta());
    }

    void peticionFallida()
    {
        Escenario e;
        LoopbackServer::Reply fallo;
        fallo.status = 500;
        fallo.reason = "Internal Server Error";
        e.server.set("/CVdatos.asp?a=c", fallo);
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        ventana.Command4->click();
        QCOMPARE(ui.texts(), QStringList{"Error: 500:Internal Server Error"});
        QCOMPARE(ui.boxes.first().message.icon, Icon::None);
        QVERIFY(e.temporadaIntacta());
        QVERIFY(!ventana.Label3[0]->isVisible());
    }

    void historiaFallidaConservaLaAnterior()
    {
        Escenario e;
        e.server.set("/datos1516/Corvanta/Hist.rar", QByteArray(50, 'x'));
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        ventana.Command4->click();
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(leer(e.dir.filePath("Hist.rar")), QByteArray(51, 'h'));
        QCOMPARE(leer(e.temporada + "/Jquin.rar"), nuevo(ArchivosTemporada[1]));
        QVERIFY(e.estado.DatosActualizados);
        QVERIFY(ventana.Label3[2]->isVisible());
    }
};

QTEST_MAIN(TstDatosInternet)
#include "tst_datosinternet.moc"
