/*
 * Presses the download button of the season data window against a local server and checks what is
 * left on disk, what the player is told and what was asked of the server. Escenario builds the old
 * files, the signed new ones and the context the window works with; a test then spoils one thing,
 * in the server, the disk or the staging folder, before the click. The click returns only when the
 * download has ended, so the checks follow it without waiting. Nearly all the failures share one
 * rule: the old season and history stay byte for byte, and DatosActualizados stays false.
 */
#include "common/combinacion.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "support/apartados.h"
#include "support/barridoguardado.h"
#include "support/control.h"
#include "support/downloadstop.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/firmaprueba.h"
#include "support/loopbackserver.h"
#include "support/preparacionajena.h"
#include "support/preparacionsembrada.h"
#include "support/temporadasana.h"
#include "support/testregistry.h"
#include "support/waits.h"
#include "update/datostemporada.h"
#include "update/rutasactualizacion.h"
#include "update/servidor.h"
#include "update/ui/ventanadatosinternet.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using Datos = VentanaDatosInternet::Controles;

namespace {

// The new content of a file, chosen by its name. An installed file is recognised by being equal to
// this, and an untouched one by the filler letters that Escenario writes.
QByteArray nuevo(const ArchivoDescargado &a)
{
    return archivoSano(QString::fromLatin1(a.nombre));
}

// A data folder with a season folder and a history, and a server offering new files.
struct Escenario
{
    // Has to stay declared before temporada, whose initializer calls dir.filePath: members are
    // initialized in the order of their declaration.
    QTemporaryDir dir;
    LoopbackServer server;
    EstadoCombinacion estado;
    // Counts the calls to activarComprobacion, which the window makes on closing after a download
    // that set NuevaV.
    int activaciones = 0;
    QString temporada = dir.filePath("Temporada1516");
    QMap<QString, QByteArray> ofrecidos; // by file name

    Escenario()
    {
        QDir().mkpath(temporada);
        for (const ArchivoDescargado &a : ArchivosTemporada) {
            // The old file is as long as one record and filled with 'v', so temporadaIntacta can
            // tell a change of a single byte or of the length.
            writeFile(temporada + "/" + a.nombre, QByteArray(a.tamanoRegistro, 'v'));
            ofrecer(a.nombre, nuevo(a));
        }
        writeFile(dir.filePath("Hist.rar"), QByteArray(51, 'h'));
        ofrecer(ArchivoHistoria.nombre, nuevo(ArchivoHistoria));
        // The part after # names the folder the files are asked from: datos1516 leads to
        // /datos1516/Corvanta/.
        server.setPage("/CVdatos.asp?a=c", "1#datos1516");
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", server.host());
        // The test key must be the trusted one before any download, or what firmar signs would be
        // refused as signed with another key.
        confiarEnClavePrueba();
        firmar();
    }

    // Puts the bytes on the server and remembers them for the next firmar, but does not sign
    // again. A test that wants valid data with other content calls firmar afterwards; one that
    // wants a file that no longer matches its hash calls server.set directly and leaves the signed
    // list as it was.
    void ofrecer(const QString &nombre, const QByteArray &bytes)
    {
        ofrecidos[nombre] = bytes;
        server.set("/datos1516/Corvanta/" + nombre, bytes);
    }

    // Signs the data the server offers (the history when asked); returns the hash list.
    QByteArray firmar(bool conHistoria = true)
    {
        QList<QPair<QString, QByteArray>> archivos;
        for (const ArchivoDescargado &a : ArchivosTemporada)
            archivos.append({a.nombre, ofrecidos[a.nombre]});
        // Left out of the list, the history is still on the server, so a download that asks for it
        // anyway shows up in the requests.
        if (conHistoria)
            archivos.append({ArchivoHistoria.nombre, ofrecidos[ArchivoHistoria.nombre]});
        const QByteArray hashes = listaDeHashes(archivos);
        server.set("/datos1516/Corvanta/Datos.sha256", hashes);
        // The signature covers the bytes of the list, not the files; each file is tied to it
        // through its hash. The list is returned so that a test can sign the very same bytes with
        // a different key.
        server.set("/datos1516/Corvanta/Datos.sig", firmarConPrueba(hashes));
        return hashes;
    }

    // The context points to estado and its callback captures this, so the scenario must outlive
    // the window. The tests ensure it by declaring the scenario first, since locals are destroyed
    // in reverse order.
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
            if (readFile(temporada + "/" + a.nombre, "<falta>") !=
                QByteArray(a.tamanoRegistro, 'v'))
                return false;
        }
        // Catches extra files left beside the four season files. Hidden files and folders are not
        // counted here, and the number has to follow ArchivosTemporada.
        return QDir(temporada).entryList(QDir::Files).size() == 4;
    }

    // Lists the visible files in the staging folder. The result is also empty when the folder does
    // not exist; hidden files and subfolders do not show.
    QStringList enPreparacion()
    {
        return QDir(dir.filePath("Actualizacion")).entryList(QDir::Files);
    }
};

// A disk that fills up once the four season files are copied beside their targets: the
// history's copy is the one that fails.
class LlenoTrasLaTemporada : public SaveFaultHook
{
public:
    // Four finished copies close the disk: with m_copias at 3 a write still gets all it wants, and
    // at 4 it gets 0 bytes. This depends on the season files being copied before the history.
    qint64 allowBytes(qint64 wanted) override { return m_copias < 4 ? wanted : 0; }
    bool allowStep() override { return true; }
    void noted(SaveEvent event, const QString &path) override
    {
        // The comparison adds 1 or 0. Only setting the mode of a file whose name contains .nuevo-
        // counts, so writes under other names do not bring the disk closer to full.
        m_copias += event == SaveEvent::ModeSet && QFileInfo(path).fileName().contains(".nuevo-");
    }

private:
    int m_copias = 0;
};

// Stops an installation where a kill would, past its point of no return: at its first step
// once its journal says it is switching.
struct Parada
{
};

// Leaves by an exception instead of returning false, which would be a failed step the installer
// could answer by undoing its work. Parada derives from nothing, so a handler for std::exception
// does not catch it.
class AlCambiar : public SaveFaultHook
{
public:
    explicit AlCambiar(const QString &diario) : m_diario(diario) {}
    qint64 allowBytes(qint64 wanted) override { return wanted; }
    bool allowStep() override
    {
        // The journal is read again at every step, because its state changes during the
        // installation. Until it says cambiando, or while there is no journal, the steps go on.
        if (readFile(m_diario, {}).contains("estado\tcambiando"))
            throw Parada();
        return true;
    }

private:
    QString m_diario;
};

} // namespace

class TestDatosInternet : public QObject
{
    Q_OBJECT

private slots:
    // The way everything should go: the four season files and the history are replaced, the
    // staging folder is left without files and the third progress label appears, with the mark at
    // its height. The later tests use that third label, index 2, as the sign of a finished
    // download.
    void actualizacionCompleta()
    {
        Escenario e;
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        QCOMPARE(ventana.windowTitle(), QString("Corvanta [Actualización por Internet]"));
        FakeUi ui;
        control(ventana, Datos::botonBajar)->click();
        QCOMPARE(ui.texts(), QStringList());
        for (const ArchivoDescargado &a : ArchivosTemporada)
            QCOMPARE(readFile(e.temporada + "/" + a.nombre, "<falta>"), nuevo(a));
        QCOMPARE(readFile(e.dir.filePath("Hist.rar"), "<falta>"), nuevo(ArchivoHistoria));
        QVERIFY(e.estado.DatosActualizados);
        QVERIFY(control(ventana, Datos::etiquetasProgreso, 2)->isVisible());
        QCOMPARE(control(ventana, Datos::etiquetaMarca)->y(),
                 control(ventana, Datos::etiquetasProgreso, 2)->y());
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(ventana.NuevaV);
        QCOMPARE(e.server.requests.first(), QString("/CVdatos.asp?a=c"));

        // Leaving after a download that set NuevaV calls the callback, and exactly once.
        control(ventana, Datos::botonSalir)->click();
        QCOMPARE(e.activaciones, 1);
    }

    // The callback needs both a finished download and an option that allows it. The first window
    // downloads with Actualizar set to NO and the second closes without downloading; neither may
    // raise the count.
    void sinComprobacionSiNoSeActualiza()
    {
        Escenario e;
        Settings::save(Settings::kMainApp, "Opciones", "Actualizar", "NO");
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        control(ventana, Datos::botonBajar)->click();
        QVERIFY(!ventana.NuevaV);
        ventana.close();
        QCOMPARE(e.activaciones, 0);
        // Removed before the second window opens, so that its silence comes from the missing
        // download and not from the option.
        Settings::remove(Settings::kMainApp, "Opciones", "Actualizar");

        VentanaDatosInternet otra(e.contexto());
        otra.show();
        otra.close();
        QCOMPARE(e.activaciones, 0);
    }

    // An empty archivo leaves all the files good and spoils only the first reply, in which case
    // estado and contenido are not used. A 404 gives the bare message, while a 200 with an error
    // page or no bytes also names the damaged file.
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
            << "Jquin.rar" << 200 << QByteArray("<HTML>No existe</HTML>")
            << QStringList{descarga.first() + " El archivo Jquin.rar ha llegado dañado."};
        QTest::newRow("Nomeq.rar vacio")
            << "1#datos1516"
            << "Nomeq.rar" << 200 << QByteArray()
            << QStringList{descarga.first() + " El archivo Nomeq.rar ha llegado dañado."};
        QTest::newRow("no empieza por 1") << "0#datos1516"
                                          << "" << 0 << QByteArray() << QStringList();
        QTest::newRow("carpeta que sube")
            << "1#../datos1516"
            << "" << 0 << QByteArray()
            << QStringList{"Los datos de temporada recibidos del servidor no son válidos. No "
                           "se ha cambiado nada."};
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
            // Set behind the scenario's back, so the signed list still describes the good file.
            // The expected message speaks of damage and not of a checksum, so the form of the file
            // is judged before its hash.
            e.server.set("/datos1516/Corvanta/" + archivo, reply);
        }
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        control(ventana, Datos::botonBajar)->click();
        QCOMPARE(ui.texts(), mensajes);
        QVERIFY(e.temporadaIntacta());
        QVERIFY(!e.estado.DatosActualizados);
        QCOMPARE(readFile(e.dir.filePath("Hist.rar"), "<falta>"), QByteArray(51, 'h'));
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!control(ventana, Datos::etiquetasProgreso, 2)->isVisible());
        QVERIFY(!ventana.NuevaV);
        // The history is asked for after the season files, so a failure in one of them must end
        // the download before reaching it.
        QVERIFY(!e.server.requests.contains("/datos1516/Corvanta/Hist.rar"));
    }

    // Signed and whole, but what the program would refuse to open at the next start: refused
    // now, naming the file, and nothing installed.
    void contenidoDanadoRechazado_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("defecto");
        const QByteArray quiniela = archivoSano("Jquin.rar");
        // Cuts 15 matches to 14 at a record boundary, so the length is still a whole number of
        // records and only reading the content shows the gap.
        QTest::newRow("Jquin.rar sin el Pleno")
            << "Jquin.rar" << quiniela.left(14 * RegPartidoQuiniela::Longitud)
            << "la jornada 1 tiene 14 partidos de 15";
        const QByteArray equipos = archivoSano("Nomeq.rar");
        QByteArray repetido = equipos;
        // The second record becomes a copy of the first. The length does not change, and the same
        // team now appears twice.
        repetido.replace(RegEquipo::Longitud, RegEquipo::Longitud,
                         equipos.left(RegEquipo::Longitud));
        QTest::newRow("Nomeq.rar con un equipo dos veces")
            << "Nomeq.rar" << repetido << "el equipo Local1 está dos veces en 1ª División";
        QTest::newRow("Jornadas.rar con una jornada dos veces")
            << "Jornadas.rar" << archivoSano("Jornadas.rar").repeated(2)
            << "la jornada 1 de 15/16 está repetida";
        QByteArray liga = archivoSano("Hist.rar");
        // Offset 16 lies in the first record, and a 9 there makes it belong to division 9, as the
        // expected message says.
        liga[16] = char(9);
        QTest::newRow("Hist.rar de la división 9")
            << "Hist.rar" << liga << "el registro 1 es de la división 9";
    }
    void contenidoDanadoRechazado()
    {
        QFETCH(QString, archivo);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, defecto);
        Escenario e;
        e.ofrecer(archivo, contenido);
        // The constructor signed the good bytes. Without signing again, the download would stop at
        // the checksum and never reach the check of the content that each row is about.
        e.firmar();
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        control(ventana, Datos::botonBajar)->click();
        QCOMPARE(ui.texts(), QStringList{"No ha sido posible realizar la descarga. El archivo " +
                                         archivo + " ha llegado dañado: " + defecto + "."});
        QVERIFY(e.temporadaIntacta());
        QCOMPARE(readFile(e.dir.filePath("Hist.rar"), "<falta>"), QByteArray(51, 'h'));
        QVERIFY(!e.estado.DatosActualizados);
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!control(ventana, Datos::etiquetasProgreso, 2)->isVisible());
        QVERIFY(!ventana.NuevaV);
    }

    // Cut at a whole number of records, so only the transfer itself can tell.
    void descargaCortadaRechazada_data()
    {
        QTest::addColumn<bool>("sinLongitud");
        QTest::newRow("longitud anunciada") << false;
        QTest::newRow("sin longitud") << true;
    }
    void descargaCortadaRechazada()
    {
        QFETCH(bool, sinLongitud);
        Escenario e;
        LoopbackServer::Reply corto;
        corto.body = QByteArray(153, 'n');
        // The server stops after 102 of 153 bytes, 2 and 3 times 51. With noLength there is no
        // announced size to compare with, yet the same message is expected. The filler would not
        // match the signed hash either, so the cut has to be noticed before the checksum is looked
        // at.
        corto.cutAfter = 102;
        corto.noLength = sinLongitud;
        e.server.set("/datos1516/Corvanta/Jlig2.rar", corto);
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        control(ventana, Datos::botonBajar)->click();
        QCOMPARE(ui.texts(), QStringList{"No ha sido posible realizar la descarga. La respuesta "
                                         "del servidor ha llegado incompleta: la conexión se "
                                         "cortó antes del final."});
        QVERIFY(e.temporadaIntacta());
        QVERIFY(!e.estado.DatosActualizados);
        QVERIFY(!control(ventana, Datos::etiquetasProgreso, 2)->isVisible());
    }

    // The data must carry the maker's signature, and every file it lists must match it; a file
    // that does not is named and nothing changes.
    void datosFirmados_data()
    {
        // caso picks what is spoiled and an empty mensaje means that the download must succeed. A
        // missing signature and a missing hash list give the same message, since either one leaves
        // the data unsigned.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        const QString sinFirma =
            "La actualización del servidor no está firmada. Por seguridad no se instalará.";
        QTest::newRow("firmados") << "firmados"
                                  << "";
        QTest::newRow("otra clave")
            << "otra clave"
            << "La firma de la actualización del servidor no es válida. Por seguridad no se "
               "instalará.";
        QTest::newRow("sin firma") << "sin firma" << sinFirma;
        QTest::newRow("sin lista de hashes") << "sin hashes" << sinFirma;
        QTest::newRow("archivo cambiado")
            << "archivo cambiado"
            << "Error: El archivo descargado Jquin.rar no coincide con su suma de comprobación.";
        QTest::newRow("historia cambiada")
            << "historia cambiada"
            << "Error: El archivo descargado Hist.rar no coincide con su suma de comprobación.";
        QTest::newRow("historia dañada")
            << "historia dañada"
            << "No ha sido posible realizar la descarga. El archivo Hist.rar ha llegado dañado.";
        // Once the signed list names the history, its absence fails the whole download; only a
        // list without it lets the old history stay while the season changes.
        QTest::newRow("historia que falta") << "historia que falta"
                                            << "No ha sido posible realizar la descarga.";
        QTest::newRow("clave vacía: la del fabricante")
            << "clave vacía"
            << "La firma de la actualización del servidor no es válida. Por seguridad no se "
               "instalará.";
    }
    void datosFirmados()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        Escenario e;
        // The files are the same as in the constructor, so the signed list does not change; the
        // call is made to get its bytes for the row signed with another key.
        const QByteArray hashes = e.firmar();
        LoopbackServer::Reply falta;
        falta.status = 404;
        falta.reason = "Not Found";
        if (caso == "otra clave")
            e.server.set("/datos1516/Corvanta/Datos.sig",
                         Signature::sign(Signature::generate().privateKey, hashes));
        if (caso == "sin firma")
            e.server.set("/datos1516/Corvanta/Datos.sig", falta);
        if (caso == "sin hashes")
            e.server.set("/datos1516/Corvanta/Datos.sha256", falta);
        // With 51 bytes the file passes the check of its form and fails on its hash. The history
        // shows both sides: 51 bytes give the checksum message and 50 the damaged one.
        if (caso == "archivo cambiado")
            e.server.set("/datos1516/Corvanta/Jquin.rar", QByteArray(51, 'x'));
        if (caso == "historia cambiada")
            e.server.set("/datos1516/Corvanta/Hist.rar", QByteArray(51, 'x'));
        if (caso == "historia dañada")
            e.server.set("/datos1516/Corvanta/Hist.rar", QByteArray(50, 'x'));
        if (caso == "historia que falta")
            e.server.set("/datos1516/Corvanta/Hist.rar", falta);
        // Must come after the scenario is built, because its constructor is what makes the test
        // key trusted; the next scenario does that again.
        if (caso == "clave vacía")
            Settings::save(Settings::kMainApp, "Opciones", "ClaveFirma", "");
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        control(ventana, Datos::botonBajar)->click();
        // The good row ends here, because the checks below demand the opposite: old files still in
        // place and no third progress label.
        if (mensaje.isEmpty()) {
            QCOMPARE(ui.texts(), QStringList());
            QCOMPARE(readFile(e.temporada + "/Jquin.rar", "<falta>"), nuevo(ArchivosTemporada[1]));
            QCOMPARE(readFile(e.dir.filePath("Hist.rar"), "<falta>"), nuevo(ArchivoHistoria));
            return;
        }
        QCOMPARE(ui.texts(), QStringList{mensaje});
        QVERIFY(e.temporadaIntacta());
        QVERIFY(!e.estado.DatosActualizados);
        QCOMPARE(readFile(e.dir.filePath("Hist.rar"), "<falta>"), QByteArray(51, 'h'));
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!control(ventana, Datos::etiquetasProgreso, 2)->isVisible());
    }

    // The very first request fails, so the player sees the status and its reason, 500:Internal
    // Server Error, and not even the first progress label may appear.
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
        control(ventana, Datos::botonBajar)->click();
        QCOMPARE(ui.texts(), QStringList{"Error: 500:Internal Server Error"});
        QCOMPARE(ui.boxes.first().message.icon, Icon::None);
        QVERIFY(e.temporadaIntacta());
        QVERIFY(!control(ventana, Datos::etiquetasProgreso, 0)->isVisible());
    }

    // "Salir", Escape or closing the window while a file hangs: the download stops at once,
    // nothing changes, the player is told so and the window closes.
    void descargaQueElJugadorDetiene_data() { addDownloadStopRows(); }
    void descargaQueElJugadorDetiene()
    {
        QFETCH(QString, como);
        Escenario e;
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        // The stop arrives as input to the window, so the window has to be on screen before the
        // download begins.
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        FakeUi ui;
        // Arranged before the click, because the click does not return until the download is over
        // and nothing after it could stop the download in time.
        stopDownloadWhenRequested(e.server, "/datos1516/Corvanta/Jquin.rar",
                                  nuevo(ArchivosTemporada[1]), 10, ventana, Datos::botonSalir.name,
                                  como);
        QTest::mouseClick(control(ventana, Datos::botonBajar), Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{"Descarga cancelada. No se ha cambiado nada."});
        QVERIFY(e.temporadaIntacta());
        QCOMPARE(readFile(e.dir.filePath("Hist.rar"), "<falta>"), QByteArray(51, 'h'));
        QVERIFY(!e.estado.DatosActualizados);
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!ventana.isVisible());
        // Jornadas.rar follows Jquin.rar in the order of the downloads, so a request for it would
        // mean that the stop took effect only after going on to another file.
        QVERIFY(!e.server.requests.contains("/datos1516/Corvanta/Jornadas.rar"));
    }

    // A server that stops sending, or sends a byte now and then, is given up with a message
    // that says which (the limits shortened for the test).
    void servidorQueNoRespondeOLento_data()
    {
        QTest::addColumn<bool>("goteo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("se para") << false
                                 << "No ha sido posible realizar la descarga. El servidor no "
                                    "responde: lleva 2 segundos sin enviar datos.";
        QTest::newRow("gotea") << true
                               << "No ha sido posible realizar la descarga. El servidor envía "
                                  "los datos demasiado despacio: menos de 1024 bytes por "
                                  "segundo.";
    }
    void servidorQueNoRespondeOLento()
    {
        QFETCH(bool, goteo);
        QFETCH(QString, mensaje);
        // The limits are shared by the whole process, so the usual ones are kept here to be put
        // back after the click.
        const Servidor::Plazos normales = Servidor::plazos();
        // The 2000 is the 2 seconds of the first message and the 1024 the bytes per second of the
        // second. For the server that falls silent the minimum speed is 0, so slowness cannot be
        // blamed before the silence is.
        Servidor::plazos() =
            goteo ? Servidor::Plazos{2000, 1024, 1000} : Servidor::Plazos{2000, 0, 1000};
        Escenario e;
        LoopbackServer::Reply lento;
        lento.body = nuevo(ArchivosTemporada[2]);
        if (goteo)
            lento.trickleMs = 200;
        else
            lento.stallAfter = 10;
        e.server.set("/datos1516/Corvanta/Jornadas.rar", lento);
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        QTest::mouseClick(control(ventana, Datos::botonBajar), Qt::LeftButton);
        // Put back before the first check: a failing QCOMPARE returns from the test at once and
        // would leave the short limits to the tests that follow.
        Servidor::plazos() = normales;
        QCOMPARE(ui.texts(), QStringList{mensaje});
        QVERIFY(e.temporadaIntacta());
        QVERIFY(!e.estado.DatosActualizados);
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(ventana.isVisible());
    }

    // The history goes in with the season files or none of them does: a history that can't be
    // written keeps the old season too, and the player is told why.
    void historiaQueNoCabeDejaLaTemporada()
    {
        Escenario e;
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        LlenoTrasLaTemporada lleno;
        {
            // The full disk lasts only for this block, so the checks below run with the hook
            // already gone.
            ConFallo con(lleno);
            QTest::mouseClick(control(ventana, Datos::botonBajar), Qt::LeftButton);
        }
        // The message gives the folder's canonical path, which differs from the plain one when the
        // temporary folder is reached through a link.
        QCOMPARE(ui.texts(), QStringList{"Error: No se pudo copiar Hist.rar en la carpeta " +
                                         QFileInfo(e.dir.path()).canonicalFilePath() +
                                         ": no queda espacio en el disco. No se ha instalado "
                                         "ningún archivo."});
        QVERIFY(e.temporadaIntacta());
        // Hidden files are counted here, unlike in temporadaIntacta, so a leftover copy with a
        // name starting with a dot is noticed too. The line below does the same for the history's
        // folder.
        QCOMPARE(QDir(e.temporada).entryList(QDir::Files | QDir::Hidden).size(), 4);
        QCOMPARE(QDir(e.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Hist.rar"});
        QCOMPARE(readFile(e.dir.filePath("Hist.rar"), "<falta>"), QByteArray(51, 'h'));
        QVERIFY(!e.estado.DatosActualizados);
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!control(ventana, Datos::etiquetasProgreso, 2)->isVisible());
        QVERIFY(!ventana.NuevaV);
    }

    // A season download cut past its point of no return whose season folder is on a disk that
    // is away: the next download writes nothing and its box offers the way out; taken, the
    // history at hand is settled as the set went, the lost disk's files stay as they were, the
    // journal is kept apart, and the next download writes.
    void temporadaEnEsperaOfreceLaSalida()
    {
        Escenario e;
        const QString disco = e.dir.filePath("otroDisco/Temporada1516");
        QVERIFY(QDir().mkpath(QFileInfo(disco).path()));
        QVERIFY(QDir().rename(e.temporada, disco));
        // The season folder becomes a link to a folder that plays the other disk. Renaming that
        // folder later leaves the link pointing to nothing, as when a disk is taken away.
        QVERIFY(QFile::link(disco, e.temporada));
        const QString staging = Actualizacion::Carpeta(e.dir.path());
        QVERIFY(QDir().mkpath(staging));
        // Gives the folder to its owner alone whatever the umask is, as mkpath creates it with a
        // mode that depends on it.
        QVERIFY(
            QFile::setPermissions(staging, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(staging + "/" + a.nombre, nuevo(a));
        writeFile(staging + "/" + ArchivoHistoria.nombre, nuevo(ArchivoHistoria));
        AlCambiar parada(staging + "/" + DiarioInstalacion);
        try {
            // Built inside the try, so the exception destroys it on the way out and the steps
            // after the catch run without the hook.
            ConFallo con(parada);
            // Called directly instead of through the window, to leave behind a journal in the
            // state cambiando with all five files prepared. Reaching the next line means that the
            // hook never saw that state.
            InstalarArchivosTemporada(staging, e.temporada, e.dir.path());
            QFAIL("La instalación no se paró.");
        } catch (const Parada &) {
        }
        QVERIFY(QDir().rename(disco, disco + ".perdido"));

        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        // Accepts the offer in the first box. The second box only reports the outcome, and the
        // count is checked before either text is read.
        ui.answer(Answer::Yes);
        QTest::mouseClick(control(ventana, Datos::botonBajar), Qt::LeftButton);
        const QStringList dicho = ui.texts();
        QCOMPARE(dicho.size(), 2);
        QVERIFY2(dicho[0].startsWith("Una descarga de datos de temporada que se interrumpió no se "
                                     "puede terminar ni deshacer todavía: ") &&
                     dicho[0].endsWith("¿Lo hace ahora?") && !dicho[0].contains("borre"),
                 qPrintable(dicho[0]));
        QVERIFY2(dicho[1].startsWith("Lo que estaba a mano de la descarga de datos de temporada "
                                     "interrumpida ha quedado como debía"),
                 qPrintable(dicho[1]));
        QVERIFY(!QFileInfo::exists(staging + "/" + DiarioInstalacion));
        // The journal is no longer under its own name, which would hold up the next download, but
        // one copy is kept under the set-aside name.
        QCOMPARE(QDir(staging).entryList({QString(DiarioApartado) + "-*"}, QDir::Files).size(), 1);
        // The interrupted set had passed its point of no return, so the history goes forward to
        // the new version instead of back to the old one.
        QCOMPARE(readFile(e.dir.filePath("Hist.rar"), "<falta>"), nuevo(ArchivoHistoria));
        for (const ArchivoDescargado &a : ArchivosTemporada)
            QCOMPARE(readFile(disco + ".perdido/" + a.nombre, "<falta>"),
                     QByteArray(a.tamanoRegistro, 'v'));
        // Settling the interrupted set is not a download: this click wrote no season file, so the
        // data do not count as updated.
        QVERIFY(!e.estado.DatosActualizados);

        // A new disk where the lost one was: the next download writes.
        QVERIFY(QDir().mkpath(disco));
        // Creating the folder again at the old path makes the link in e.temporada lead somewhere
        // once more; the old filler shows that the files really get replaced.
        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(disco + "/" + a.nombre, QByteArray(a.tamanoRegistro, 'v'));
        QTest::mouseClick(control(ventana, Datos::botonBajar), Qt::LeftButton);
        // Still the two boxes from before: the second download goes through without asking or
        // reporting anything.
        QCOMPARE(ui.texts().size(), 2);
        for (const ArchivoDescargado &a : ArchivosTemporada)
            QCOMPARE(readFile(disco + "/" + a.nombre, "<falta>"), nuevo(a));
        QVERIFY(e.estado.DatosActualizados);
    }

    // The staging folder is taken with the installation lock before it is emptied: what an
    // earlier run left there goes (a link, not what it points to), what stood at the lock's
    // path is set aside and kept, and another installer's lock refuses the download before
    // anything is touched or asked of the server.
    void loQueHabiaEnLaPreparacion_data()
    {
        // queda lists what must remain in the staging folder. It is empty where the leftovers are
        // simply removed, holds the renamed folder where something stood at the lock's path, and
        // holds everything when another installer has the lock.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QStringList>("queda");
        QTest::newRow("un archivo") << "archivo" << QStringList() << QStringList();
        QTest::newRow("una carpeta") << "carpeta" << QStringList() << QStringList();
        QTest::newRow("un enlace a un archivo de fuera")
            << "enlace" << QStringList() << QStringList();
        QTest::newRow("una carpeta donde va el cerrojo")
            << "carpeta en el cerrojo" << QStringList()
            << QStringList{"Instalacion.cerrojo.apartado"};
        QTest::newRow("el cerrojo de otro instalador")
            << "cerrojo sostenido"
            << QStringList{"Error: Se está instalando una actualización del programa. Espere a "
                           "que termine y vuelva a intentarlo."}
            << QStringList{CerrojoInstalacion, "viejo.txt"};
    }
    void loQueHabiaEnLaPreparacion()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, mensajes);
        QFETCH(QStringList, queda);
        Escenario e;
        const QString staging = e.dir.filePath("Actualizacion");
        // Filled only in the row where another installer holds the lock, so having a value stands
        // for a refused download in the checks below. It lives until the end of the test, which
        // keeps the lock held during the click.
        std::optional<SingleInstance> otro;
        sembrarPreparacion(caso, staging, e.dir.filePath("fuera.txt"),
                           QStringLiteral("Datos.sha256"), otro);
        // A failed check inside a helper returns only from the helper, so the test has to ask and
        // stop by itself.
        if (QTest::currentTestFailed())
            return;
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        QTest::mouseClick(control(ventana, Datos::botonBajar), Qt::LeftButton);
        QCOMPARE(ui.texts(), mensajes);
        QCOMPARE(entradasConApartados(staging), queda);
        // This file is outside the staging folder and is what the link row points to; emptying the
        // folder must not follow the link and touch it.
        QCOMPARE(readFile(e.dir.filePath("fuera.txt"), "<falta>"), QByteArray("fuera"));
        QCOMPARE(e.temporadaIntacta(), otro.has_value());
        QCOMPARE(e.estado.DatosActualizados, !otro.has_value());
        if (otro)
            QCOMPARE(e.server.requests, QStringList());
        if (caso == "carpeta en el cerrojo")
            QCOMPARE(
                readFile(apartadosDe(staging + "/" + CerrojoInstalacion).value(0) + "/dentro.txt",
                         "<falta>"),
                QByteArray("dentro"));
    }

    // Anything at the staging folder's path but the player's own folder with only the
    // player's entries is refused, by its path and what stands there, before anything is
    // locked, removed or asked of the server: the season and what was there stay as they were.
    void carpetaAjena_data() { PreparacionAjena::filas(false); }
    void carpetaAjena()
    {
        QFETCH(QString, caso);
        QFETCH(bool, usuarioComun);
        // Some rows need files that belong to another user, which an ordinary account cannot
        // create; those are skipped, not failed.
        if (!PreparacionAjena::posible(caso, usuarioComun))
            QSKIP("making another user's files needs CAP_CHOWN");
        Escenario e;
        const QString staging = e.dir.filePath("Actualizacion");
        const QString fuera = e.dir.filePath("fuera");
        PreparacionAjena::sembrar(caso, usuarioComun, staging, fuera);
        if (QTest::currentTestFailed())
            return;
        // Taken after the seeding and before the window exists, so a change made by the window's
        // constructor would count as well as one made by the download. It covers the folder
        // outside too, where a link could lead.
        const auto antes = PreparacionAjena::foto({staging, fuera});
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        QTest::mouseClick(control(ventana, Datos::botonBajar), Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{"Error: No se puede usar la carpeta de descargas " +
                                         staging + ": " + PreparacionAjena::motivo(caso, staging) +
                                         ". No se ha cambiado nada."});
        QCOMPARE(PreparacionAjena::foto({staging, fuera}), antes);
        QCOMPARE(e.server.requests, QStringList());
        QVERIFY(e.temporadaIntacta());
        QVERIFY(!e.estado.DatosActualizados);
    }

    // A staging folder that takes no more bytes is named with the file and the system's reason,
    // and nothing changes.
    void preparacionQueNoAdmiteMas()
    {
        Escenario e;
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        FalloGuardado lleno;
        // No byte is accepted from the first write on, and the failure persists, so a retry cannot
        // succeed. The message names Datos.sha256, the first file the download saves.
        lleno.bytes = 0;
        lleno.persistente = true;
        {
            ConFallo con(lleno);
            QTest::mouseClick(control(ventana, Datos::botonBajar), Qt::LeftButton);
        }
        QCOMPARE(ui.texts(),
                 QStringList{"No ha sido posible realizar la descarga. No se pudo escribir el "
                             "archivo " +
                             e.dir.filePath("Actualizacion/Datos.sha256") +
                             ": no queda espacio en el disco."});
        QVERIFY(e.temporadaIntacta());
        QVERIFY(!e.estado.DatosActualizados);
        QCOMPARE(e.enPreparacion(), QStringList());
    }

    // Data signed without the history leaves the history as it was and never asks for it.
    void sinHistoriaFirmadaSeConservaLaAnterior()
    {
        Escenario e;
        // Replaces the list signed by the constructor with one of the four season files alone. The
        // history is still offered, so its absence from the requests shows that the signed list
        // decides what is asked for.
        e.firmar(false);
        VentanaDatosInternet ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        control(ventana, Datos::botonBajar)->click();
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(readFile(e.dir.filePath("Hist.rar"), "<falta>"), QByteArray(51, 'h'));
        QCOMPARE(readFile(e.temporada + "/Jquin.rar", "<falta>"), nuevo(ArchivosTemporada[1]));
        QVERIFY(e.estado.DatosActualizados);
        QVERIFY(!e.server.requests.contains("/datos1516/Corvanta/Hist.rar"));
    }
};

CORVANTA_TEST_MAIN(TestDatosInternet)
#include "tst_datosinternet.moc"
