// Saves on a disk that is really full: a small memory file system mounted in a mount namespace
// of the test's own (as root, or as an ordinary user through a user namespace), filled to the
// last page, and one mounted read-only. Every save path says why in its message and leaves what
// was saved before as it was; so do the installations, onto a full disk and into folders
// mounted read-only.
#include "betfiles/archivotxt.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "generation/ajuste.h"
#include "generation/archivocolumnas.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "support/capacidades.h"
#include "support/control.h"
#include "support/errorde.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/firmaprueba.h"
#include "support/loopbackserver.h"
#include "support/paqueteszip.h"
#include "support/temporadasana.h"
#include "support/testregistry.h"
#include "support/waits.h"
#include "update/carpetaactualizacion.h"
#include "update/datostemporada.h"
#include "update/instalacion.h"
#include "update/regversion.h"
#include "update/ui/ventanaactualizarversion.h"
#include "update/ui/ventanadatosinternet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>
#include <functional>
#include <unistd.h>

using Actualizar = VentanaActualizarVersion::Controles;
using Datos = VentanaDatosInternet::Controles;

namespace {

const char *const VariableDisco = "CORVANTA_DISCO_LLENO";
const QString Lleno = QStringLiteral(": no queda espacio en el disco.");
const QString SoloLectura = QStringLiteral(": el disco es de solo lectura.");
const QString NingunArchivo = QStringLiteral(" No se ha instalado ningún archivo.");

QList<QByteArray> registros(int n, int largo, char c)
{
    return QList<QByteArray>(n, QByteArray(largo, c));
}

// Every file in `carpeta`, hidden ones included, with its bytes.
QMap<QString, QByteArray> contenido(const QString &carpeta)
{
    QMap<QString, QByteArray> r;
    for (const QString &nombre : QDir(carpeta).entryList(QDir::Files | QDir::Hidden))
        r.insert(nombre, readFile(carpeta + "/" + nombre));
    return r;
}

// Mounts `carpeta` read-only over itself, with what it holds.
bool montarSoloLectura(const QString &carpeta)
{
    return QProcess::execute("mount", {"--bind", carpeta, carpeta}) == 0 &&
           QProcess::execute("mount", {"-o", "remount,bind,ro", carpeta}) == 0;
}

QByteArray listaVersion(const QList<RegVersion> &registros)
{
    QByteArray lista;
    for (const RegVersion &r : registros)
        lista += r.encode();
    return lista;
}

} // namespace

class TestDiscoLleno : public QObject
{
    Q_OBJECT
private slots:
    void guardadosEnUnDiscoLleno()
    {
        const QString disco = discoPropio("guardadosEnUnDiscoLleno");
        if (disco.isEmpty())
            return;

        // What each save would replace, written while there was room.
        const QString temporada = disco + "/Jlig2.rar";
        const QString documento = disco + "/jornada.tqr";
        const QString columnas = disco + "/jornada.cnd";
        RecordFile(temporada, 51).writeAll(registros(2, 51, 'v'));
        RecordFile(documento, 20).writeAll(registros(1, 20, 'd'));
        RecordFile(columnas, 17).writeAll(registros(3, 17, 'c'));
        Settings::save(Settings::kMainApp, "Valores", "Anterior", "SI");
        const QByteArray configuracion = readFile(Settings::filePath(Settings::kMainApp));
        LoopbackServer servidor;
        servidor.set("/Jquin.rar", QByteArray(300 * 1024, 'q'));

        // A program update and a season-data update staged, each file larger than the room an
        // installation is given below, so its journal fits and its copies do not.
        const QString programa = disco + "/programa";
        const QString datos = disco + "/datos";
        const QString staging = Actualizacion::Carpeta(datos);
        const QString carpetaTemporada = datos + "/Temporada";
        QVERIFY(QDir().mkpath(programa) && QDir().mkpath(staging) &&
                QDir().mkpath(carpetaTemporada));
        writeFile(programa + "/Corvanta", "#!/bin/sh\nvieja\n");
        writeFile(staging + "/Corvanta", "#!/bin/sh\n" + QByteArray(48 * 1024, '#'));
        writeFile(staging + "/VersionCVPr.txt",
                  RegVersion{"", "", "", 160100}.encode() +
                      RegVersion{"Corvanta", "Corvanta", "", 160100}.encode());
        // The downloaded files must pass the checks of an opened file; the history is a whole
        // season's, too big for the room the install is given once the four season files are
        // copied.
        QByteArray liga;
        for (int j = 1; j <= 48; ++j) {
            for (int n = 1; n <= 12; ++n) {
                RegPartidoLiga r = partido(QStringLiteral("15/16"), 1, j, QDate(2015, 8, 23),
                                           QStringLiteral("Local%1").arg(n),
                                           QStringLiteral("Visitante%1").arg(n), n % 4, 1);
                r.Marca = QStringLiteral("15");
                r.Partido = quint8(n);
                liga += r.encode();
            }
        }
        for (const ArchivoDescargado &a : ArchivosTemporada) {
            const QString nombre = QString::fromLatin1(a.nombre);
            writeFile(carpetaTemporada + "/" + a.nombre, QByteArray(a.tamanoRegistro * 2, 'v'));
            writeFile(staging + "/" + a.nombre, archivoSano(nombre));
        }
        writeFile(datos + "/Hist.rar", QByteArray(51 * 2, 'v'));
        writeFile(staging + "/Hist.rar", liga);
        const QMap<QString, QByteArray> programaAntes = contenido(programa);
        const QMap<QString, QByteArray> temporadaAntes = contenido(carpetaTemporada);
        const QMap<QString, QByteArray> datosAntes = contenido(datos);
        writeFile(disco + "/hueco0", QByteArray(8 * 1024, 'h'));
        writeFile(disco + "/hueco1", QByteArray(32 * 1024, 'h'));
        // A played set of 100 columns of the first nine matches, every fifth excluded, to grow.
        const QString ajustada = disco + "/Red.tmp";
        QByteArray conjunto;
        for (int n = 0; n < 100; ++n) {
            QByteArray r = QByteArray(14, '1') + "1M" + (n % 5 == 0 ? '1' : '0');
            for (int m = 0, resto = n; m < 9; ++m, resto /= 3)
                r[m] = "1X2"[resto % 3];
            conjunto += r;
        }
        writeFile(ajustada, conjunto);

        QVERIFY(fillDisk(disco + "/relleno"));

        struct Caso
        {
            const char *nombre;
            QString archivo;
            std::function<QString()> guardar;
        };
        const QList<Caso> casos = {
            {"registros de la temporada", temporada,
             [&] {
                 return errorDe(
                     [&] { RecordFile(temporada, 51).writeAll(registros(40, 51, 'n')); });
             }},
            {"documento con sus columnas", documento,
             [&] {
                 return errorDe([&] {
                     RecordFileSet juntos;
                     juntos.add(documento, 20, registros(1, 20, 'D'));
                     juntos.add(columnas, 17, registros(500, 17, 'C'));
                     juntos.commit();
                 });
             }},
            {"configuración", Settings::filePath(Settings::kMainApp),
             [&] {
                 return errorDe([&] {
                     Settings::save(Settings::kMainApp, "Valores", "Nuevo",
                                    QString(64 * 1024, 'x'));
                 });
             }},
            {"columnas generadas", disco + "/Cmb.tmp",
             [&] {
                 return errorDe([&] {
                     EscritorColumnas escritor(disco + "/Cmb.tmp", 64);
                     const QByteArray columna(LongitudColumna, '1');
                     for (int i = 0; i < 20000; ++i)
                         escritor.anadir(columna.constData());
                     escritor.cerrar();
                 });
             }},
            {"archivo de texto de apuestas", disco + "/apuestas.txt",
             [&] {
                 return errorDe([&] {
                     int quedan = 20000;
                     ArchivoTxt::Escribir(disco + "/apuestas.txt",
                                          [&](RegColumna &c) {
                                              c = RegColumna();
                                              return quedan-- > 0;
                                          },
                                          ArchivoTxt::Formato::ConSeparadores, false, {});
                 });
             }},
            {"ajuste hacia arriba", ajustada,
             [&] {
                 PronosticoBase::Marcas marcas{};
                 for (int m = 0; m < 14; ++m)
                     marcas[m] = {true, m < 9, m < 9};
                 ConjuntoAjuste c{ajustada, 100, 80};
                 QRandomGenerator azar(3);
                 const QString mensaje = errorDe([&] {
                     CrecerConjunto(c, 9000, marcas, {'1', 'M'}, azar);
                 });
                 // The counts stay with the file: no draw of the run reached it.
                 return c.registros == 100 && c.jugadas == 80 ? mensaje : QString();
             }},
            {"descarga", disco + "/Jquin.rar",
             [&] {
                 const Http::Response r =
                     Http::download(servidor.url("/Jquin.rar"), disco + "/Jquin.rar", {});
                 return r.reason;
             }},
        };
        for (const Caso &caso : casos) {
            const QString mensaje = caso.guardar();
            QVERIFY2(mensaje.startsWith("No se pudo ") && mensaje.endsWith(Lleno),
                     qPrintable(QString::fromUtf8(caso.nombre) + ": " + mensaje));
        }
        QCOMPARE(RecordFile(temporada, 51).readAll(), registros(2, 51, 'v'));
        QCOMPARE(RecordFile(documento, 20).readAll(), registros(1, 20, 'd'));
        QCOMPARE(RecordFile(columnas, 17).readAll(), registros(3, 17, 'c'));
        QCOMPARE(readFile(ajustada), conjunto);
        QCOMPARE(readFile(Settings::filePath(Settings::kMainApp)), configuracion);
        QVERIFY(!QFile::exists(disco + "/Jquin.rar"));

        // Installations onto the full disk, each given a little room: the old files stay, with
        // no copy left beside them.
        const auto darSitio = [&](int i) {
            QVERIFY(QFile::remove(disco + "/hueco" + QString::number(i)));
        };
        darSitio(0);
        QStringList avisos;
        EntornoInstalacion entorno;
        entorno.carpetaPrograma = programa;
        entorno.rutaTrabajo = datos;
        entorno.esperar = [](int) {};
        entorno.programaEnUso = [] { return false; };
        entorno.iniciar = [](const QString &, const QString &) { return true; };
        entorno.avisar = [&](const QString &t) { avisos << t; };
        QCOMPARE(Instalar(entorno), ResultadoInstalacion::Fallida);
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos.first() == "Error: No se pudo copiar Corvanta en la carpeta " +
                                       QFileInfo(programa).canonicalFilePath() + Lleno +
                                       NingunArchivo,
                 qPrintable(avisos.first()));
        QCOMPARE(contenido(programa), programaAntes);

        // The season files fit, the history does not: none of the five goes in.
        darSitio(1);
        QCOMPARE(errorDe([&] { InstalarArchivosTemporada(staging, carpetaTemporada, datos); }),
                 "No se pudo copiar Hist.rar en la carpeta " +
                     QFileInfo(datos).canonicalFilePath() + Lleno + NingunArchivo);
        QCOMPARE(contenido(carpetaTemporada), temporadaAntes);
        QCOMPARE(contenido(datos), datosAntes);

        // A read-only disk says that instead.
        const QString soloLectura = errorDe([&] {
            RecordFile(disco + "/solo-lectura/Jlig2.rar", 51).writeAll(registros(1, 51, 'n'));
        });
        QVERIFY2(soloLectura.endsWith(": el disco es de solo lectura."), qPrintable(soloLectura));
    }

    // Saves of a set of season files and an update's check of its archive, on a disk left with
    // one to twelve pages of room: whatever part of a write the disk takes, the message says the
    // disk is full, and the files stay as they were.
    void conPocoSitio()
    {
        const QString disco = discoPropio("conPocoSitio");
        if (disco.isEmpty())
            return;
        const QString temporada = disco + "/Temporada1516";
        QVERIFY(QDir().mkpath(temporada));
        const QStringList archivos = {temporada + "/Jlig2.rar", disco + "/Hist.rar",
                                      temporada + "/Jquin.rar"};
        for (const QString &a : archivos)
            RecordFile(a, 51).writeAll(registros(2, 51, 'v'));
        const QString staging = disco + "/Actualizacion";
        QVERIFY(QDir().mkpath(staging));
        writeFile(staging + "/Corvanta.zip", zip("Corvanta", QByteArray(96 * 1024, 'c')));
        writeFile(staging + "/Corvanta", QByteArray(96 * 1024, 'c'));
        const QHash<QString, QByteArray> hashes{
            {"Corvanta.zip", sha(readFile(staging + "/Corvanta.zip"))}};
        PlanInstalacion plan;
        plan.pasos << PasoInstalacion{"Corvanta.zip", staging + "/Corvanta",
                                      disco + "/programa/Corvanta", false, true};
        for (int paginas = 1; paginas <= 12; ++paginas)
            writeFile(disco + "/hueco" + QString::number(paginas), QByteArray(paginas * 4096, 'h'));
        QVERIFY(fillDisk(disco + "/relleno"));
        for (int paginas = 1; paginas <= 12; ++paginas) {
            QVERIFY(QFile::remove(disco + "/hueco" + QString::number(paginas)));
            const QString caso = QStringLiteral("%1 páginas más: ").arg(paginas);
            const QString mensaje = errorDe([&] {
                RecordFileSet juntos;
                for (const QString &a : archivos)
                    juntos.add(a, 51, registros(1000, 51, 'n'));
                juntos.commit();
            });
            QVERIFY2(mensaje.startsWith("No se pudo ") && mensaje.endsWith(Lleno),
                     qPrintable(caso + mensaje));
            for (const QString &a : archivos)
                QCOMPARE(RecordFile(a, 51).readAll(), registros(2, 51, 'v'));
            const QString comprobacion = errorDe([&] { VerificarPlan(plan, staging, hashes); });
            QVERIFY2(comprobacion.endsWith(Lleno), qPrintable(caso + comprobacion));
            // Each round has only the room its own hole gave.
            QVERIFY(fillDisk(disco + "/relleno" + QString::number(paginas)));
        }
    }

    // A program update and a season-data install into folders on a read-only disk say so in
    // the system's words, as a save does, and change nothing; the program update's window says
    // it before it downloads the release.
    void instalacionesEnUnDiscoDeSoloLectura()
    {
        const QString disco = discoPropio("instalacionesEnUnDiscoDeSoloLectura");
        if (disco.isEmpty())
            return;
        const QString programa = disco + "/programa";
        const QString datos = disco + "/datos";
        const QString staging = Actualizacion::Carpeta(datos);
        const QString carpetaTemporada = datos + "/Temporada";
        QVERIFY(QDir().mkpath(programa) && QDir().mkpath(staging) &&
                QDir().mkpath(carpetaTemporada));
        writeFile(programa + "/Corvanta", "#!/bin/sh\nvieja\n");
        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(carpetaTemporada + "/" + a.nombre, QByteArray(a.tamanoRegistro, 'v'));
        writeFile(datos + "/Hist.rar", QByteArray(51, 'v'));
        QVERIFY(montarSoloLectura(programa) && montarSoloLectura(carpetaTemporada));
        const QString rutaPrograma = QFileInfo(programa).canonicalFilePath();
        const QMap<QString, QByteArray> programaAntes = contenido(programa);
        const QMap<QString, QByteArray> temporadaAntes = contenido(carpetaTemporada);
        const QMap<QString, QByteArray> datosAntes = contenido(datos);

        // A file replaced, and a folder made, in the program folder.
        const QList<QPair<QList<RegVersion>, QString>> versiones = {
            {{{"", "", "", 160100}, {"Corvanta", "Corvanta", "", 160100}},
             "No se pudo copiar Corvanta en la carpeta " + rutaPrograma},
            {{{"", "", "", 160100}, {"Leeme.txt", "Leeme.txt", "Ayuda", 160100}},
             "No se pudo crear la carpeta " + rutaPrograma + "/Ayuda"}};
        for (const auto &[registros, error] : versiones) {
            writeFile(staging + "/VersionCVPr.txt", listaVersion(registros));
            writeFile(staging + "/Corvanta", "#!/bin/sh\nnueva\n");
            writeFile(staging + "/Leeme.txt", "léeme");
            QStringList avisos;
            EntornoInstalacion entorno;
            entorno.carpetaPrograma = programa;
            entorno.rutaTrabajo = datos;
            entorno.esperar = [](int) {};
            entorno.programaEnUso = [] { return false; };
            entorno.iniciar = [](const QString &, const QString &) { return true; };
            entorno.avisar = [&](const QString &t) { avisos << t; };
            QCOMPARE(Instalar(entorno), ResultadoInstalacion::Fallida);
            QCOMPARE(avisos, QStringList{"Error: " + error + SoloLectura + NingunArchivo});
            QCOMPARE(contenido(programa), programaAntes);
            Actualizacion::Preparacion(datos, programa);
        }

        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(staging + "/" + a.nombre, archivoSano(a.nombre));
        writeFile(staging + "/Hist.rar", archivoSano("Hist.rar"));
        QCOMPARE(errorDe([&] { InstalarArchivosTemporada(staging, carpetaTemporada, datos); }),
                 "No se pudo copiar Jlig2.rar en la carpeta " +
                     QFileInfo(carpetaTemporada).canonicalFilePath() + SoloLectura + NingunArchivo);
        QCOMPARE(contenido(carpetaTemporada), temporadaAntes);
        QCOMPARE(contenido(datos), datosAntes);

        LoopbackServer servidor;
        const QByteArray lista =
            listaVersion({{"", "", "", 160100}, {"Corvanta", "Corvanta", "", 160100}});
        const QByteArray hashes = listaDeHashes({{"VersionCVPr.txt", lista}});
        servidor.setPage("/CVactualizar.asp?a=c", "1#v1601");
        servidor.set("/v1601/Corvanta/VersionCVPr.txt", lista);
        servidor.set("/v1601/Corvanta/VersionCVPr.sha256", hashes);
        servidor.set("/v1601/Corvanta/VersionCVPr.sig", firmarConPrueba(hashes));
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", servidor.host());
        confiarEnClavePrueba();
        ContextoActualizacion contexto;
        contexto.rutaTrabajo = datos;
        contexto.carpetaPrograma = programa;
        VentanaActualizarVersion ventana(contexto);
        ventana.show();
        FakeUi ui;
        QTest::mouseClick(control(ventana, Actualizar::botonActualizar), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui.texts().size(), 1, kLongWaitMs);
        QCOMPARE(ui.texts().first(),
                 "Hay una nueva versión de Corvanta, pero esta instalación no puede actualizarse "
                 "desde el programa: no se puede escribir en la carpeta " +
                     programa + SoloLectura);
        QVERIFY(!servidor.requests.contains("/v1601/Corvanta/Corvanta"));
        QCOMPARE(contenido(programa), programaAntes);
    }

    // A staging folder on a read-only disk: both downloads say so in the system's words,
    // naming the folder, before anything is asked of the server or removed.
    void descargasEnUnaPreparacionDeSoloLectura()
    {
        const QString disco = discoPropio("descargasEnUnaPreparacionDeSoloLectura");
        if (disco.isEmpty())
            return;
        const QString datos = disco + "/datos";
        const QString staging = Actualizacion::Carpeta(datos);
        ContextoActualizacion contexto;
        contexto.rutaTrabajo = datos;
        contexto.carpetaPrograma = disco + "/programa";
        contexto.carpetaTemporada = datos + "/Temporada";
        QVERIFY(QDir().mkpath(staging) && QDir().mkpath(contexto.carpetaPrograma) &&
                QDir().mkpath(contexto.carpetaTemporada));
        writeFile(staging + "/viejo.txt", "viejo");
        QVERIFY(montarSoloLectura(staging));
        LoopbackServer servidor;
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", servidor.host());
        const QString mensaje =
            "Error: No se puede escribir en la carpeta " + staging + SoloLectura;
        {
            VentanaDatosInternet ventana(contexto);
            ventana.show();
            FakeUi ui;
            QTest::mouseClick(control(ventana, Datos::botonBajar), Qt::LeftButton);
            QCOMPARE(ui.texts(), QStringList{mensaje});
        }
        {
            VentanaActualizarVersion ventana(contexto);
            ventana.show();
            FakeUi ui;
            QTest::mouseClick(control(ventana, Actualizar::botonActualizar), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(ui.texts().size(), 1, kLongWaitMs);
            QCOMPARE(ui.texts().first(), mensaje);
        }
        QCOMPARE(servidor.requests, QStringList());
        QCOMPARE(readFile(staging + "/viejo.txt", "<falta>"), QByteArray("viejo"));
    }

private:
    // The small disk the test `funcion` runs on, in the copy of this program that runs it there;
    // elsewhere that copy is started and "" returned, its result being the test's.
    QString discoPropio(const QString &funcion)
    {
        const QString disco = qEnvironmentVariable(VariableDisco);
        if (disco.isEmpty())
            enUnDiscoPropio(funcion);
        return disco;
    }

    // Runs the test function `funcion` again in a mount namespace of its own, over a small
    // memory file system.
    void enUnDiscoPropio(const QString &funcion)
    {
        const QString unshare = QStandardPaths::findExecutable("unshare");
        QVERIFY2(!unshare.isEmpty(), "unshare (util-linux) no está instalado");
        const QString disco = QDir::tempPath() + "/disco";
        QVERIFY(QDir().mkpath(disco));
        QStringList argumentos;
        // Mounting needs CAP_SYS_ADMIN: without it, in a user namespace of the test's own, which
        // the system lets map user 0 (root with its capabilities dropped) only with CAP_SETFCAP.
        if (!tieneCapacidad(CAP_SYS_ADMIN)) {
            if (geteuid() == 0 && !tieneCapacidad(CAP_SETFCAP))
                QSKIP("mounting a memory disk needs CAP_SYS_ADMIN, or CAP_SETFCAP for user 0's "
                      "own user namespace");
            argumentos << "--map-root-user";
        }
        argumentos << "--mount"
                   << "/bin/sh"
                   << "-c"
                   << "mount -t tmpfs -o size=512k,mode=700 corvanta \"$0\" && "
                      "mkdir \"$0/solo-lectura\" && "
                      "mount -t tmpfs -o ro,size=64k corvanta \"$0/solo-lectura\" && "
                      "exec \"$1\" tst_discolleno \"$2\""
                   << disco << QCoreApplication::applicationFilePath() << funcion;
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(VariableDisco, disco);
        entorno.insert("XDG_CONFIG_HOME", disco + "/config");
        hijo.setProcessEnvironment(entorno);
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        hijo.start(unshare, argumentos);
        QVERIFY(hijo.waitForFinished(kLongWaitMs));
        const QByteArray salida = hijo.readAll();
        QVERIFY2(hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0,
                 salida.constData());
        QVERIFY2(salida.contains("PASS   : TestDiscoLleno::" + funcion.toLatin1() + "()"),
                 salida.constData());
    }
};

CORVANTA_TEST_MAIN(TestDiscoLleno)
#include "tst_discolleno.moc"
