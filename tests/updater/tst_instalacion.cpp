/*
 * Drives Instalar, PlanificarInstalacion and RecuperarInstalacion against throwaway folders and
 * checks what they return, what they tell the user, what they start and what is left on disk.
 * Escenario builds the folders and hands out an environment whose callbacks record instead of
 * acting, so a typical test stages a release, takes a snapshot, installs and compares. The fault
 * tests first measure one clean run to learn its possible failure points, then repeat the
 * installation with a fault at each point. For the kill test the same executable serves as the
 * child process: main turns to the installing branch when it sees the child's argument.
 */
#include "platform/singleinstance.h"
#include "support/barridoguardado.h"
#include "support/files.h"
#include "support/firmaprueba.h"
#include "support/hijoprueba.h"
#include "support/paqueteszip.h"
#include "support/preparacionajena.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"
#include "support/waits.h"
#include "update/carpetaactualizacion.h"
#include "update/diarioinstalacion.h"
#include "update/instalacion.h"
#include "update/regversion.h"
#include "update/rutasactualizacion.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <optional>

namespace {

// Holds no %1 mark, so listaRechazada can pass it through arg() like its other messages and get it
// back unchanged.
const QString NoValida = "La lista de actualización recibida no es válida.";

// A program folder and a data folder with its staging folder; records what the installation
// starts, waits and shows.
struct Escenario
{
    // Must stay the first member: the initializers of programa, datos and staging below read it,
    // and members are built in order of declaration.
    QTemporaryDir raiz;
    QString programa = raiz.filePath("programa");
    QString datos = raiz.filePath("datos");
    QString staging = Actualizacion::Carpeta(datos);
    QStringList sucesos; // "iniciar <path> en <folder>", "esperar <ms>", with "+lista" when listed
    QStringList avisos;
    // Lets a test act in the middle of an installation, for instance to free the program's lock;
    // it runs after the wait has been recorded, and an empty one is skipped.
    std::function<void(int)> alEsperar;
    // Copied into the environment when entorno() is called, so a test that wants the other way of
    // replacing files has to set it before that.
    bool intercambio = true;

    Escenario() { crear(); }
    explicit Escenario(const QString &plantillaRaiz) : raiz(plantillaRaiz) { crear(); }

    // Writes the old release. The program gets full access for its owner, read and execute for the
    // group and nothing for others, a mode that instalaLaVersion later expects the replaced file
    // to keep.
    void crear()
    {
        QDir().mkpath(programa);
        QDir().mkpath(staging);
        writeFile(programa + "/Corvanta", "#!/bin/sh\nvieja\n");
        QFile::setPermissions(programa + "/Corvanta", QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ReadUser |
                                                          QFile::WriteUser | QFile::ExeUser |
                                                          QFile::ReadGroup | QFile::ExeGroup);
    }

    // Looks for the list at the moment of the call, so each recorded event also tells whether the
    // list was still staged then. This is how the tests prove that the list outlives the start of
    // the program and the wait after it.
    QString conLista(const QString &texto) const
    {
        return texto + (QFile::exists(staging + "/VersionCVPr.txt") ? " +lista" : "");
    }

    // The callbacks capture this object, so the Escenario has to outlive the environment and stay
    // where it is. Nothing is really started or waited for: iniciar records the call and reports
    // success, and esperar returns at once. The public key and the check for a running program
    // keep their defaults here.
    EntornoInstalacion entorno()
    {
        EntornoInstalacion e;
        e.carpetaPrograma = programa;
        e.rutaTrabajo = datos;
        e.esperar = [this](int ms) {
            sucesos << conLista("esperar " + QString::number(ms));
            if (alEsperar)
                alEsperar(ms);
        };
        e.iniciar = [this](const QString &p, const QString &c) {
            sucesos << conLista("iniciar " + p + " en " + c);
            return true;
        };
        e.avisar = [this](const QString &t) { avisos << t; };
        e.intercambioAtomico = intercambio;
        return e;
    }

    // Puts a record with empty names before the given ones, so the list on disk has one record
    // more than the test passes in.
    void lista(const QList<RegVersion> &registros)
    {
        QByteArray bytes = RegVersion{"", "", "", 160100}.encode();
        for (const RegVersion &r : registros)
            bytes += r.encode();
        writeFile(staging + "/VersionCVPr.txt", bytes);
    }
    void preparar(const QString &nombre, const QByteArray &datosArchivo)
    {
        writeFile(staging + "/" + nombre, datosArchivo);
    }
    // Writes one line per file, the hash, two spaces and the name. It reads the bytes staged at
    // that moment, so call it after the files and the list are in place; a file changed later no
    // longer matches.
    void hashes(const QStringList &nombres)
    {
        QByteArray texto;
        for (const QString &n : nombres)
            texto += sha(readFile(staging + "/" + n, "<falta>")) + "  " + n.toLatin1() + "\n";
        writeFile(staging + "/VersionCVPr.sha256", texto);
    }

    // Every file and folder under the root with its bytes and permissions, hidden ones included.
    QMap<QString, QByteArray> foto() const
    {
        QMap<QString, QByteArray> r;
        // Hidden entries are included so that a leftover hidden copy or a lock shows up as a
        // difference. Links to folders are not followed, so what lies behind one appears only if
        // it is under the root itself.
        QDirIterator it(raiz.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            // Cuts the root off the key, so the program is "/programa/Corvanta" in every scenario
            // and snapshots of two different temporary folders can be compared. A folder's entry
            // carries no permissions; a file's has them as a number after its bytes.
            r.insert(ruta.mid(raiz.path().size()),
                     it.fileInfo().isDir() ? QByteArray("<carpeta>")
                                           : readFile(ruta, "<falta>") + " " +
                                                 QByteArray::number(int(QFile::permissions(ruta))));
        }
        return r;
    }

    QString iniciarPrincipal() const { return "iniciar " + programa + "/Corvanta en " + programa; }
};

// A patch either installs the new program and runs it, or is refused with `mensaje`, leaving
// every file as it was and starting the old program again.
void comprobarParche(const Escenario &e, ResultadoInstalacion r,
                     const QMap<QString, QByteArray> &antes, const QString &mensaje)
{
    // An empty message means the patch is expected to install. The checks here return only from
    // this helper, so a caller has to make it its last step or test for failure itself.
    if (mensaje.isEmpty()) {
        QCOMPARE(r, ResultadoInstalacion::Instalada);
        QCOMPARE(e.avisos, QStringList());
        QCOMPARE(readFile(e.programa + "/Corvanta", "<falta>"), QByteArray("#!/bin/sh\nnueva\n"));
        // The patch in the staging folder has to be the first thing started, in place of the main
        // program. Later events, such as the wait, are left unchecked.
        QCOMPARE(e.sucesos.first(), "iniciar " + e.staging + "/Parche en " + e.staging + " +lista");
        return;
    }
    QCOMPARE(r, ResultadoInstalacion::Fallida);
    QCOMPARE(e.avisos, QStringList{mensaje});
    // The snapshot covers the staging folder too, so a refused release must also leave the list,
    // the hashes and the staged files untouched.
    QCOMPARE(e.foto(), antes);
    QCOMPARE(e.sucesos, QStringList{e.iniciarPrincipal() + " +lista"});
}

// Passed as the first argument by interrumpidaEnCadaPaso and recognised by main, which then
// installs instead of running the tests.
const char ArgumentoHijo[] = "--instalar-hasta-el-fallo";

// A release touching every kind of target: the main program replaced, a file into a new
// subfolder, a data file replaced through "MisDoc" and a new file beside the program.
void prepararVersion(Escenario &e)
{
    // The old data file has to exist beforehand, or the "MisDoc" record would add a file rather
    // than replace one.
    writeFile(e.datos + "/Datos.mdb", "datos viejos");
    e.lista({{"Corvanta", "Corvanta", "", 160100},
             {"Leeme.txt", "Leeme.txt", "Nueva", 160100},
             {"datos.zip", "Datos.mdb", "MisDoc", 160100},
             {"Ayudante", "Ayudante", "", 160100}});
    e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
    e.preparar("Leeme.txt", "léeme");
    // Both the archive and its extracted file are staged, because the installation copies the
    // extracted one and not the archive.
    e.preparar("datos.zip", zip("Datos.mdb", "datos nuevos"));
    e.preparar("Datos.mdb", "datos nuevos");
    e.preparar("Ayudante", "ayudante");
}

// What an installation changes: the program folder and the data folder, hidden files included,
// without the staging folder and the program's lock.
QMap<QString, QByteArray> instalados(const Escenario &e)
{
    QMap<QString, QByteArray> r = e.foto();
    // erase returns the following element, so the iterator moves on by itself only when the entry
    // is kept. The prefix drops the staging folder's own entry as well as everything in it.
    for (auto it = r.begin(); it != r.end();) {
        if (it.key().startsWith("/datos/Actualizacion") || it.key() == "/datos/Corvanta.lock")
            it = r.erase(it);
        else
            ++it;
    }
    return r;
}

// An installation run whole: the folders before and after it, and the points to fail at (every
// step, and the first, middle and last byte of every write).
struct Medida
{
    // Both snapshots come from instalados, so they can be compared with any other scenario
    // prepared by prepararVersion, whatever its temporary folder.
    QMap<QString, QByteArray> antes;
    QMap<QString, QByteArray> despues;
    QList<PuntoDeFallo> puntos;
};

// Makes one installation without faults and notes the state before, the state after and the points
// where it could have failed. intercambio has to match the runs compared with it, since the way of
// replacing files decides which steps there are.
Medida medir(bool intercambio)
{
    Medida m;
    Escenario e;
    e.intercambio = intercambio;
    prepararVersion(e);
    m.antes = instalados(e);
    // No fault is set on it, so during this run it only counts the writes and steps that go by;
    // puntosDeFallo then turns those counts into the points.
    FalloGuardado cuenta;
    {
        // The block limits the counting to Instalar, so the snapshot taken afterwards is outside
        // it.
        ConFallo con(cuenta);
        // Ends the whole program, since without a good reference run neither the rows built from
        // it nor the comparisons would mean anything. It is also called from a data function,
        // before any row exists that could fail.
        if (Instalar(e.entorno()) != ResultadoInstalacion::Instalada)
            qFatal("la instalación sin fallos no se hizo: %s", qPrintable(e.avisos.join(" | ")));
    }
    m.despues = instalados(e);
    m.puntos = puntosDeFallo(cuenta);
    return m;
}

// The child of the kill test: installs the release staged under `raiz` and stops for good at
// the given fault, where the test kills it.
int instalarHastaElFallo(const QString &raiz, const QString &modo, qint64 n, bool intercambio)
{
    // The parent's Escenario lives in another process, so the environment is built again from the
    // root alone. The two folder names must stay equal to those in Escenario, or the child would
    // find nothing staged.
    EntornoInstalacion e;
    e.carpetaPrograma = raiz + "/programa";
    e.rutaTrabajo = raiz + "/datos";
    e.esperar = [](int) {};
    // Answers the question directly instead of leaving it to the default that the other tests use,
    // so the child goes straight on to installing.
    e.programaEnUso = [] { return false; };
    e.iniciar = [](const QString &, const QString &) { return true; };
    // Goes to the error output, which the parent adds to its failure text, and so stays apart from
    // the standard output that the parent searches for "parado".
    e.avisar = [](const QString &t) { std::fprintf(stderr, "%s\n", qPrintable(t)); };
    e.intercambioAtomico = intercambio;
    // modo is "bytes" or "paso" and says whether n counts written bytes or steps; both come from a
    // PuntoDeFallo that medir found in the parent.
    FalloGuardado parada = paradaDefinitiva(modo, n);
    ConFallo con(parada);
    Instalar(e);
    // Reached only if the installation ran past the chosen point. The text does not contain
    // "parado", so the parent's check does not take it for a stop.
    std::fputs("terminado\n", stdout);
    return 0;
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the "_data" slot with the same name.
// Each test builds its own Escenario, so tests share no files; the names and types given to QFETCH
// must match those of addColumn.
class TestInstalacion : public QObject
{
    Q_OBJECT

private slots:
    // Each row plans a single record and gives the step it should yield. In destino "P/" stands
    // for the program folder and "D/" for the data folder, because the real paths are not known
    // until the test creates them.
    void plan_data()
    {
        QTest::addColumn<RegVersion>("registro");
        QTest::addColumn<QStringList>("preparados");
        QTest::addColumn<QString>("origen");  // "" = no step
        QTest::addColumn<QString>("destino"); // P/ program folder, D/ data folder
        QTest::addColumn<bool>("crearCarpeta");
        QTest::addColumn<QString>("parche");

        QTest::newRow("programa") << RegVersion{"Corvanta", "Corvanta", "", 1}
                                  << QStringList{"Corvanta"} << "Corvanta"
                                  << "P/Corvanta" << false << "";
        QTest::newRow("zip: se instala lo descomprimido")
            << RegVersion{"ayuda.zip", "Corvanta.qch", "", 1}
            << QStringList{"ayuda.zip", "Corvanta.qch"} << "Corvanta.qch"
            << "P/Corvanta.qch" << false << "";
        // The archive ending is told by its exact case: "AYUDA.ZIP" is copied as it is, under the
        // installed name, although "ayuda.zip" in the row above gives way to its extracted file.
        QTest::newRow("ZIP en mayúsculas no es archivo")
            << RegVersion{"AYUDA.ZIP", "Corvanta.qch", "", 1} << QStringList{"AYUDA.ZIP"}
            << "AYUDA.ZIP"
            << "P/Corvanta.qch" << false << "";
        // A listed file that was not staged is no error; it yields no step and no patch.
        QTest::newRow("ausente") << RegVersion{"Viejo.so", "Viejo.so", "", 1} << QStringList{} << ""
                                 << "" << false << "";
        QTest::newRow("subcarpeta nueva") << RegVersion{"Ayuda.txt", "Leeme.txt", "Ayuda", 1}
                                          << QStringList{"Ayuda.txt"} << "Ayuda.txt"
                                          << "P/Ayuda/Leeme.txt" << true << "";
        // "MisDoc" stands for the data folder itself, so no subfolder of that name appears in the
        // destination.
        QTest::newRow("MisDoc al de datos") << RegVersion{"datos.zip", "Datos.mdb", "MisDoc", 1}
                                            << QStringList{"datos.zip", "Datos.mdb"} << "Datos.mdb"
                                            << "D/Datos.mdb" << false << "";
        // A patch is handed back in plan.parche and is not copied, hence the empty origin with a
        // file that is staged.
        QTest::newRow("parche") << RegVersion{"Parche", "Parche", "Parche", 1}
                                << QStringList{"Parche"} << ""
                                << "" << false << "Parche";
        // Together with the next row it fixes the exact spelling: the name with a small "v" is
        // skipped, the one with a capital "V" is planned like any other file.
        QTest::newRow("versionCVPr.txt se salta")
            << RegVersion{"versionCVPr.txt", "versionCVPr.txt", "", 1}
            << QStringList{"versionCVPr.txt"} << ""
            << "" << false << "";
        QTest::newRow("VersionCVPr.txt no")
            << RegVersion{"VersionCVPr.txt", "VersionCVPr.txt", "", 1}
            << QStringList{"VersionCVPr.txt"} << "VersionCVPr.txt"
            << "P/VersionCVPr.txt" << false << "";
    }
    void plan()
    {
        QFETCH(RegVersion, registro);
        QFETCH(QStringList, preparados);
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        QFETCH(bool, crearCarpeta);
        QFETCH(QString, parche);
        Escenario e;
        QDir().mkpath(e.staging);
        for (const QString &n : preparados)
            e.preparar(n, "x");
        // The leading record with empty names is like the one Escenario::lista writes. It must
        // give no step, or the size checks below would find one too many.
        const PlanInstalacion plan = PlanificarInstalacion({RegVersion{"", "", "", 1}, registro},
                                                           e.staging, e.programa, e.datos);
        QCOMPARE(plan.parche, parche.isEmpty() ? QString() : e.staging + "/" + parche);
        if (origen.isEmpty()) {
            QCOMPARE(plan.pasos.size(), 0);
            return;
        }
        QCOMPARE(plan.pasos.size(), 1);
        const PasoInstalacion &paso = plan.pasos.first();
        QCOMPARE(paso.origen, e.staging + "/" + origen);
        // Takes off the two-character mark and puts the real folder before the rest:
        // "P/Ayuda/Leeme.txt" becomes "Ayuda/Leeme.txt" and then that path under e.programa.
        QString esperado = destino.mid(2);
        esperado.prepend(destino.startsWith("P/") ? e.programa + "/" : e.datos + "/");
        QCOMPARE(paso.destino, esperado);
        QCOMPARE(paso.crearCarpeta, crearCarpeta);
        // The flag belongs to the main program's own destination, so a file of the same folder
        // such as "P/Corvanta.qch" must not carry it.
        QCOMPARE(paso.esProgramaPrincipal, destino == "P/Corvanta");
    }

    void instalaLaVersion()
    {
        Escenario e;
        // Makes the target subfolder exist with a file the release does not name, to show that
        // installing adds to a folder and does not replace it.
        writeFile(e.programa + "/Ayuda/Viejo.txt", "se queda");
        writeFile(e.datos + "/Datos.mdb", "datos viejos");
        // "Falta.so" is listed but not staged below; the installation has to pass over it without
        // a warning and without creating it.
        e.lista({{"Corvanta", "Corvanta", "", 160100},
                 {"datos.zip", "Datos.mdb", "MisDoc", 160100},
                 {"Leeme.txt", "Leeme.txt", "Ayuda", 160100},
                 {"Ayudante", "Ayudante", "Extra", 160100},
                 {"Falta.so", "Falta.so", "", 160100}});
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.preparar("datos.zip", zip("Datos.mdb", "datos nuevos"));
        e.preparar("Datos.mdb", "datos nuevos");
        e.preparar("Leeme.txt", "léeme");
        // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
        // follows, and the "E" of "ELF" is one.
        e.preparar("Ayudante", "\x7f"
                               "ELF programa");
        // Read before installing, since the file is replaced and the new one must end up with the
        // permissions of the old.
        const auto permisosPrincipal = QFile::permissions(e.programa + "/Corvanta");

        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Instalada);
        QCOMPARE(e.avisos, QStringList());
        QCOMPARE(readFile(e.programa + "/Corvanta", "<falta>"), QByteArray("#!/bin/sh\nnueva\n"));
        QCOMPARE(QFile::permissions(e.programa + "/Corvanta"), permisosPrincipal);
        QCOMPARE(readFile(e.datos + "/Datos.mdb", "<falta>"), QByteArray("datos nuevos"));
        QCOMPARE(readFile(e.programa + "/Ayuda/Leeme.txt", "<falta>"), QByteArray("léeme"));
        QCOMPARE(readFile(e.programa + "/Ayuda/Viejo.txt", "<falta>"), QByteArray("se queda"));
        // New files have no old permissions to keep. The one that starts with the ELF mark must
        // become executable even for others, while the plain text checked next must not.
        QVERIFY(QFile::permissions(e.programa + "/Extra/Ayudante") & QFile::ExeOther);
        QVERIFY(!(QFile::permissions(e.programa + "/Ayuda/Leeme.txt") & QFile::ExeOwner));
        // Installed sources leave the staging folder; the archive and the hash-less rest stay.
        QCOMPARE(QDir(e.staging).entryList(QDir::Files | QDir::Hidden), QStringList{"datos.zip"});
        // The full listing, hidden entries included, shows at once that no temporary copy stayed
        // behind and that "Falta.so" was not created.
        QCOMPARE(QDir(e.programa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"Ayuda", "Corvanta", "Extra"}));
        // Started with the list still there; deleted after the 6 s wait.
        QCOMPARE(e.sucesos, (QStringList{e.iniciarPrincipal() + " +lista", "esperar 6000 +lista"}));
    }

    void programaEnUso_data()
    {
        // The count is of waits, not attempts: with 3 the lock goes during the third wait, so the
        // fourth attempt finds the program closed and three waits are recorded.
        QTest::addColumn<int>("liberarTras"); // waits before the program ends; -1 never
        QTest::addColumn<bool>("sinPrograma");
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<int>("esperas");
        QTest::newRow("en uso las 10 esperas") << -1 << false << false << 10;
        QTest::newRow("libre al 4.º intento") << 3 << false << true << 3;
        QTest::newRow("libre al primero") << 0 << false << true << 0;
        // The lock is held for the whole run here, since -1 never frees it, and yet the
        // installation goes ahead without waiting: with no program file there is nothing in use to
        // protect.
        QTest::newRow("sin archivo del programa") << -1 << true << true << 0;
    }
    void programaEnUso()
    {
        QFETCH(int, liberarTras);
        QFETCH(bool, sinPrograma);
        QFETCH(bool, instalado);
        QFETCH(int, esperas);
        Escenario e;
        if (sinPrograma)
            QFile::remove(e.programa + "/Corvanta");
        e.lista({{"Leeme.txt", "Leeme.txt", "", 160100}, {"Corvanta", "Corvanta", "", 160100}});
        e.preparar("Leeme.txt", "léeme");
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        // Holds the program's lock in place of a running program. It is optional so that the wait
        // callback can let the lock go halfway, and it stays empty when the row says 0.
        std::optional<SingleInstance> principal;
        if (liberarTras != 0) {
            principal.emplace(e.datos);
            QVERIFY(principal->isFirst());
        }
        int dosSegundos = 0;
        e.alEsperar = [&](int ms) {
            // Counts only the waits of 2000 ms, so the one of 6000 ms after a start does not add
            // to them. The counter starts at 1 on the first wait and therefore never equals -1.
            if (ms == 2000 && ++dosSegundos == liberarTras)
                principal.reset();
        };
        // Taken with the lock already held, so whatever the lock adds to the data folder is in
        // both snapshots.
        const auto antes = e.foto();

        const ResultadoInstalacion r = Instalar(e.entorno());
        QCOMPARE(dosSegundos, esperas);
        if (!instalado) {
            QCOMPARE(r, ResultadoInstalacion::ProgramaEnUso);
            QCOMPARE(e.avisos, QStringList{"Error. Por favor, realice de nuevo el proceso."});
            QCOMPARE(e.foto(), antes);
            // The running program is not started a second time.
            QCOMPARE(e.sucesos.filter("iniciar"), QStringList());
            return;
        }
        QCOMPARE(r, ResultadoInstalacion::Instalada);
        QCOMPARE(e.avisos, QStringList());
        QCOMPARE(readFile(e.programa + "/Corvanta", "<falta>"), QByteArray("#!/bin/sh\nnueva\n"));
        QCOMPARE(readFile(e.programa + "/Leeme.txt", "<falta>"), QByteArray("léeme"));
        QCOMPARE(e.sucesos.filter("iniciar"), QStringList{e.iniciarPrincipal() + " +lista"});
    }

    void parcheEnLugarDelPrograma()
    {
        Escenario e;
        // "Parche1" is not staged and "Parche3" comes after a usable patch, so "Parche2" is the
        // one to run. Its destination has trailing spaces and must still be read as "Parche".
        e.lista({{"Parche1", "Parche1", "Parche", 160100},
                 {"Leeme.txt", "Leeme.txt", "", 160100},
                 {"Parche2", "Parche2", "Parche              ", 160100},
                 {"Parche3", "Parche3", "Parche", 160100}});
        e.preparar("Leeme.txt", "léeme");
        e.preparar("Parche2", "#!/bin/sh\n");
        e.preparar("Parche3", "#!/bin/sh\n");
        // Takes away the right to execute, which the installation has to give back before it can
        // start the patch.
        QFile::setPermissions(e.staging + "/Parche2", QFile::ReadOwner | QFile::WriteOwner);

        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Instalada);
        QCOMPARE(readFile(e.programa + "/Leeme.txt", "<falta>"), QByteArray("léeme"));
        // The patch runs from the staging folder, and the main program is not started as well. The
        // ordinary file of the same release is installed all the same.
        QCOMPARE(e.sucesos,
                 (QStringList{"iniciar " + e.staging + "/Parche2 en " + e.staging + " +lista",
                              "esperar 6000 +lista"}));
        QVERIFY(QFile::permissions(e.staging + "/Parche2") & QFile::ExeOwner);
        // The list goes after the wait, but the patch that was started stays in place.
        QVERIFY(QFile::exists(e.staging + "/Parche2"));
        QVERIFY(!QFile::exists(e.staging + "/VersionCVPr.txt"));
    }

    // Staged by the program update, whose list names files that never reached the folder.
    void nadaQueInstalarLoDice()
    {
        // Nothing is staged besides the list, so no record yields a step. The result still counts
        // as installed, and the notice is what tells the user that nothing changed.
        Escenario e;
        e.lista({{"Corvanta", "Corvanta", "", 160100}, {"Leeme.txt", "Leeme.txt", "", 160100}});
        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Instalada);
        QCOMPARE(e.avisos, QStringList{NadaInstalado});
        QCOMPARE(e.sucesos.first(), e.iniciarPrincipal() + " +lista");
        QCOMPARE(readFile(e.programa + "/Corvanta", "<falta>"), QByteArray("#!/bin/sh\nvieja\n"));
    }

    // With the maker's key set, as the installed updater runs, a release must be signed.
    void firmaObligatoria_data()
    {
        // An empty message means the release must be accepted, the convention comprobarParche
        // follows.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("firmada") << "firmada"
                                 << "";
        QTest::newRow("sin firma")
            << "sin firma"
            << "La actualización del servidor no está firmada. Por seguridad no se instalará.";
        QTest::newRow("otra clave")
            << "otra clave"
            << "La firma de la actualización del servidor no es válida. Por seguridad no se "
               "instalará.";
    }
    void firmaObligatoria()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        Escenario e;
        e.lista({{"Corvanta", "Corvanta", "", 160100}, {"Parche", "Parche", "Parche", 160100}});
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.preparar("Parche", "#!/bin/sh\n");
        // The signature is made over the bytes of the hash file, so it covers the list and both
        // programs through their hashes. The order is therefore fixed: files, then hashes, then
        // signature.
        e.hashes({"VersionCVPr.txt", "Corvanta", "Parche"});
        const QByteArray hashes = readFile(e.staging + "/VersionCVPr.sha256", "<falta>");
        if (caso == "firmada")
            e.preparar("VersionCVPr.sig", firmarConPrueba(hashes));
        // The signature is well made and over the right bytes, but with a key created on the spot,
        // so only the comparison with the expected public key can refuse it. The case "sin firma"
        // takes neither branch.
        if (caso == "otra clave")
            e.preparar("VersionCVPr.sig",
                       Signature::sign(Signature::generate().privateKey, hashes));
        const auto antes = e.foto();
        EntornoInstalacion entorno = e.entorno();
        // Escenario leaves the key unset, and with it unset the other tests install releases that
        // have no signature.
        entorno.clavePublica = clavePrueba().publicKey;
        const ResultadoInstalacion r = Instalar(entorno);
        comprobarParche(e, r, antes, mensaje);
    }

    void sinListaSoloReinicia()
    {
        Escenario e;
        // With no list the folders must come out identical, so not even a lock file may be left
        // behind. The events carry no "+lista" for the same reason.
        const auto antes = e.foto();
        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Instalada);
        QCOMPARE(e.sucesos, (QStringList{e.iniciarPrincipal(), "esperar 6000"}));
        QCOMPARE(e.avisos, QStringList{NadaInstalado});
        QCOMPARE(e.foto(), antes);
    }

    // A link in place of the staging folder is refused before anything is locked, read or
    // written through it: the folder it points to keeps what it had.
    void carpetaEnlazadaNoSeToca()
    {
        Escenario e;
        const QString fuera = e.raiz.filePath("fuera");
        // The real folder has to go first, because a link cannot be created under a name that
        // exists.
        QVERIFY(QDir(e.staging).removeRecursively());
        QVERIFY(QDir().mkpath(fuera));
        QVERIFY(QFile::link(fuera, e.staging));
        // These writes pass through the link and land in the outside folder. The release is
        // complete and its hashes match, so the link is the one reason left to refuse it.
        e.lista({{"Corvanta", "Corvanta", "", 160100}});
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.hashes({"VersionCVPr.txt", "Corvanta"});
        const auto antes = e.foto();
        // No lock is even looked for through the link.
        static QStringList cerrojos;
        cerrojos.clear();
        SingleInstance::setStepHook(
            [](SingleInstance::Step, const QString &ruta) { cerrojos << ruta; });
        const ResultadoInstalacion resultado = Instalar(e.entorno());
        // Taken away before the checks: a failed QCOMPARE leaves the function at once, and the
        // hook would then stay set for the tests that follow.
        SingleInstance::setStepHook(nullptr);
        QCOMPARE(cerrojos, QStringList());
        QCOMPARE(resultado, ResultadoInstalacion::Fallida);
        QCOMPARE(e.avisos.size(), 1);
        // Only the start is compared, up to the colon; the reason that follows it is left open.
        QVERIFY2(e.avisos.first().startsWith("Error: No se puede instalar desde la carpeta " +
                                             e.staging + ":"),
                 qPrintable(e.avisos.first()));
        // The list is still found by way of the link, hence "+lista": the old program starts and
        // nothing behind the link has been deleted.
        QCOMPARE(e.sucesos, QStringList{e.iniciarPrincipal() + " +lista"});
        QCOMPARE(e.foto(), antes);
    }

    // Anything at the staging folder's path but the player's own folder with only the
    // player's entries is refused before any lock or read, by its path and what stands there,
    // and the old program starts again; another user's folder keeps its entries and its mode,
    // whether root or an ordinary user runs the updater.
    void carpetaAjena_data() { PreparacionAjena::filas(true); }
    void carpetaAjena()
    {
        QFETCH(QString, caso);
        QFETCH(bool, usuarioComun);
        // Some rows need rights that an ordinary account lacks; they are skipped, not failed, so
        // the test can run under either kind of user.
        if (!PreparacionAjena::posible(caso, usuarioComun))
            QSKIP("making another user's files, or working as another user, needs a capability "
                  "this test lacks");
        Escenario e(ComoUsuarioComun::plantillaCarpeta("corvanta-preparacion"));
        ComoUsuarioComun::abrir(e.raiz.path(), false);
        QVERIFY(QDir(e.staging).removeRecursively());
        const QString fuera = e.raiz.filePath("fuera");
        PreparacionAjena::sembrar(caso, usuarioComun, e.staging, fuera);
        // A failed check inside a helper returns only from the helper, so the test has to stop
        // here itself or it would go on with a half-prepared folder.
        if (QTest::currentTestFailed())
            return;
        // A list is added in those cases where it can be staged. When the run is not under an
        // ordinary user the file is also handed over with dar, like the rest of what the case
        // prepares.
        if (caso.startsWith("carpeta") || caso == "entrada ajena") {
            e.lista({{"Corvanta", "Corvanta", "", 160100}});
            if (!usuarioComun)
                PreparacionAjena::dar(e.staging + "/VersionCVPr.txt");
        }
        // Escenario::foto notes a folder without its mode, so it could not show that the staging
        // folder's own permissions had changed.
        const auto antes = PreparacionAjena::foto({e.raiz.path()});
        // A lambda without captures can reach a static variable, which is why this is not a plain
        // local. It outlives the row, so it must be emptied each time.
        static QStringList cerrojos;
        cerrojos.clear();
        SingleInstance::setStepHook(
            [](SingleInstance::Step, const QString &ruta) { cerrojos << ruta; });
        std::optional<ResultadoInstalacion> r;
        {
            // The change of user lasts only for this block; the snapshot and the comparisons after
            // it run as the original user again.
            std::optional<ComoUsuarioComun> usuario;
            if (usuarioComun)
                usuario.emplace();
            QVERIFY(!usuario || usuario->activo());
            r = Instalar(e.entorno());
        }
        SingleInstance::setStepHook(nullptr);
        QCOMPARE(cerrojos, QStringList());
        QCOMPARE(r, ResultadoInstalacion::Fallida);
        QCOMPARE(e.avisos, QStringList{"Error: No se puede instalar desde la carpeta " + e.staging +
                                       ": " + PreparacionAjena::motivo(caso, e.staging) +
                                       ". No se ha instalado ningún archivo."});
        // The suffix is worked out after the run, since only some cases have a list. A refusal
        // must not delete it, so what is there now was there at the start too.
        QCOMPARE(e.sucesos, QStringList{e.conLista(e.iniciarPrincipal())});
        QCOMPARE(PreparacionAjena::foto({e.raiz.path()}), antes);
    }

    // A fault at every write and every rename, link or removal of an installation, once as a
    // single failure and once as a device that dies there: the installation reports that it
    // installed nothing and leaves the old release, or installs the new one; after the next
    // start (the recovery) the folders hold one of the two whole, without hidden copies.
    void falloEnCadaPaso_data()
    {
        QTest::addColumn<bool>("intercambio");
        QTest::addColumn<bool>("persistente");
        QTest::newRow("intercambio, un fallo") << true << false;
        QTest::newRow("intercambio, dispositivo muerto") << true << true;
        QTest::newRow("sin intercambio, un fallo") << false << false;
        QTest::newRow("sin intercambio, dispositivo muerto") << false << true;
    }
    void falloEnCadaPaso()
    {
        QFETCH(bool, intercambio);
        QFETCH(bool, persistente);
        const Medida m = medir(intercambio);
        // Every point gets a fresh scenario, so one fault's leftovers cannot influence the next.
        // The snapshots in m come from another temporary folder, which works because their keys
        // are relative to the root.
        for (const PuntoDeFallo &punto : m.puntos) {
            Escenario e;
            e.intercambio = intercambio;
            prepararVersion(e);
            const auto fotoAntes = e.foto();
            FalloGuardado fallo;
            punto.aplicar(fallo);
            // Set after the point has been applied: false makes that one operation fail and lets
            // the undoing work, true makes everything from there on fail as well.
            fallo.persistente = persistente;
            ResultadoInstalacion r;
            {
                ConFallo con(fallo);
                r = Instalar(e.entorno());
            }
            const QString caso = punto.nombre() + ": " + e.avisos.join(" | ");
            // Without this a point that the run does not reach would count as passed, although no
            // fault had happened.
            QVERIFY2(fallo.alcanzado, qPrintable(caso));
            // The closing sentence is a promise to the user that nothing was installed, so it is
            // picked out here and held against the real state of the folders below.
            const bool nada = r == ResultadoInstalacion::Fallida && e.avisos.size() == 1 &&
                              e.avisos.first().endsWith("No se ha instalado ningún archivo.");
            QVERIFY2(r == ResultadoInstalacion::Instalada || e.avisos.size() == 1,
                     qPrintable(caso));
            // A single failure that was undone leaves every byte as it was, the list included.
            if (nada && !persistente)
                QVERIFY2(e.foto() == fotoAntes, qPrintable(caso));
            // Runs once the fault is out of scope, as the next start would on a working disk.
            // After it a reported success must show the new release and a promise of nothing
            // installed the old one; any other failure may show either, but whole.
            RecuperarInstalacion(e.datos, e.programa);
            const auto visto = instalados(e);
            if (r == ResultadoInstalacion::Instalada)
                QVERIFY2(visto == m.despues, qPrintable(caso));
            else if (nada)
                QVERIFY2(visto == m.antes, qPrintable(caso));
            else
                QVERIFY2(visto == m.antes || visto == m.despues, qPrintable(caso));
            // The journal has to be gone after the recovery, or a later start would find an
            // installation to recover again.
            QVERIFY2(!QFile::exists(e.staging + "/" + DiarioInstalacion), qPrintable(caso));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The updater killed at every write and every rename, link or removal, one kill a row: the
    // main program's file is there at that instant, old or new, and the next start of the
    // program leaves the old release or the new one whole, byte for byte, without hidden
    // copies (the old one when killed at its first byte, the new one at its last step); the
    // next start of the updater finishes the release.
    void interrumpidaEnCadaPaso_data()
    {
        QTest::addColumn<bool>("intercambio");
        QTest::addColumn<bool>("arrancaTessaron");
        QTest::addColumn<bool>("porBytes");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("queda"); // "vieja", "nueva" or "" for either
        const struct
        {
            const char *nombre;
            bool intercambio;
            bool arrancaTessaron;
        } casos[] = {{"intercambio, arranca el programa", true, false},
                     {"sin intercambio, arranca el programa", false, false},
                     {"intercambio, arranca Tessaron", true, true}};
        // Measures once per case and makes a row of every point. The third case repeats the points
        // of the first, but has the updater itself started after the kill instead of the program.
        for (const auto &caso : casos) {
            const QList<PuntoDeFallo> puntos = medir(caso.intercambio).puntos;
            for (qsizetype k = 0; k < puntos.size(); ++k) {
                // With five points, the rows for k = 0 to 4 expect "vieja", three times nothing in
                // particular, and "nueva". When the updater is started afterwards every row
                // expects "nueva", since it completes the release.
                const QString queda = caso.arrancaTessaron     ? "nueva"
                                      : k == 0                 ? "vieja"
                                      : k + 1 == puntos.size() ? "nueva"
                                                               : "";
                QTest::addRow("%s, %s", caso.nombre, qPrintable(puntos[k].nombre()))
                    << caso.intercambio << caso.arrancaTessaron << puntos[k].porBytes << puntos[k].n
                    << queda;
            }
        }
    }
    void interrumpidaEnCadaPaso()
    {
        QFETCH(bool, intercambio);
        QFETCH(bool, arrancaTessaron);
        QFETCH(bool, porBytes);
        QFETCH(qint64, n);
        QFETCH(QString, queda);
        // Measured again for each row, because the test needs the snapshots before and after and
        // the data function passes on only the points.
        const Medida m = medir(intercambio);
        // Keeps the default intercambio, whatever the row says, because the child gets the value
        // as an argument. The scenario's own environment is used only when the updater starts
        // again, and those rows all have it true.
        Escenario e;
        prepararVersion(e);
        QProcess hijo;
        acabaConLaPrueba(hijo);
        // The order must match what main reads: the child's mark, the root, the mode, the number
        // and the flag. With the program's name that makes the six arguments main asks for.
        hijo.start(QCoreApplication::applicationFilePath(),
                   {ArgumentoHijo, e.raiz.path(), porBytes ? "bytes" : "paso", QString::number(n),
                    intercambio ? "1" : "0"});
        QVERIFY(hijo.waitForStarted(kLongWaitMs));
        const QByteArray salida = matarAlPararse(hijo);
        // Shows that the child really stopped at its point; a child that finished or broke off
        // earlier would leave folders that say nothing about the kill.
        QVERIFY2(salida.contains("parado"), qPrintable(salida + hijo.readAllStandardError()));
        const QByteArray principal = readFile(e.programa + "/Corvanta", "<falta>");
        // Checked before any recovery, since the user may start the program right after the kill.
        // A missing or half-written file matches neither text.
        QVERIFY2(principal == "#!/bin/sh\nvieja\n" || principal == "#!/bin/sh\nnueva\n",
                 principal.constData());

        if (arrancaTessaron)
            QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Instalada);
        else
            RecuperarInstalacion(e.datos, e.programa);
        const auto visto = instalados(e);
        QVERIFY(visto == m.antes || visto == m.despues);
        // Rows from the middle have an empty queda and are content with either release, as checked
        // above; the others must end in the given one.
        if (!queda.isEmpty())
            QCOMPARE(QString(visto == m.despues ? "nueva" : "vieja"), queda);
        QVERIFY(!QFile::exists(e.staging + "/" + DiarioInstalacion));
    }

    // A program folder installed for the whole system: the user can't write there, and is told
    // so before anything is installed, the data folder included.
    void carpetaDelProgramaSoloLectura_data()
    {
        QTest::addColumn<QList<RegVersion>>("registros");
        // The data record comes first on purpose: the user may write in that folder, so an
        // installation that copied before looking at the program folder would already have
        // replaced the data.
        QTest::newRow("datos y programa") << QList<RegVersion>{
            {"datos.zip", "Datos.mdb", "MisDoc", 160100}, {"Corvanta", "Corvanta", "", 160100}};
        // Here no existing file is replaced; what has to be refused is the creation of a subfolder
        // in the program folder.
        QTest::newRow("carpeta nueva")
            << QList<RegVersion>{{"Leeme.txt", "Leeme.txt", "Ayuda", 160100}};
    }
    void carpetaDelProgramaSoloLectura()
    {
        QFETCH(QList<RegVersion>, registros);
        Escenario e(ComoUsuarioComun::plantillaCarpeta("corvanta-solo-lectura"));
        writeFile(e.datos + "/Datos.mdb", "datos viejos");
        e.lista(registros);
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.preparar("datos.zip", zip("Datos.mdb", "datos nuevos"));
        e.preparar("Datos.mdb", "datos nuevos");
        e.preparar("Leeme.txt", "léeme");
        ComoUsuarioComun::abrir(e.raiz.path(), false);
        ComoUsuarioComun::abrir(e.datos, true);
        // The staging folder and each of its files go to the user who will run the installation.
        // Entries of another owner would be refused earlier, with a different message from the one
        // expected here.
        ComoUsuarioComun::ceder(e.staging);
        for (const QString &n : QDir(e.staging).entryList(QDir::Files))
            ComoUsuarioComun::ceder(e.staging + "/" + n);
        const auto soloLectura = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser |
                                 QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                                 QFile::ReadOther | QFile::ExeOther;
        // Done last among the preparations, because the scenario itself still had to write under
        // the root. The snapshot follows it, so it holds the final permissions.
        QVERIFY(QFile::setPermissions(e.programa, soloLectura));
        const auto antes = e.foto();

        // Stays empty when the folder turns out to be writable after all; the check further down
        // then fails with a clear text instead of judging an installation that had nothing to
        // refuse.
        std::optional<ResultadoInstalacion> r;
        {
            ComoUsuarioComun usuario;
            QVERIFY(usuario.activo());
            if (!QFileInfo(e.programa).isWritable())
                r = Instalar(e.entorno());
        }
        // Write permission comes back before the result is checked, so the temporary folder can be
        // removed even when one of the checks below ends the test.
        QVERIFY(
            QFile::setPermissions(e.programa, soloLectura | QFile::WriteOwner | QFile::WriteUser));
        QVERIFY2(r, "la carpeta del programa no es de solo lectura");
        QCOMPARE(*r, ResultadoInstalacion::Fallida);
        // The refusal names the way out: whose the folder is, when it is not the player's.
        const QString salida =
            pasaPorEncimaDeLosPermisos()
                ? " Esa carpeta es del usuario root: para actualizar Corvanta, ábralo como ese "
                  "usuario, o pídale que dé a su grupo permiso para escribir en ella."
                : "";
        // The message shows the canonical path, so the expected text is built the same way and
        // agrees even if the temporary folder is reached through a link.
        QCOMPARE(e.avisos, QStringList{"Error: No tiene permiso para escribir en la carpeta " +
                                       QFileInfo(e.programa).canonicalFilePath() + "." + salida +
                                       " No se ha instalado ningún archivo."});
        QCOMPARE(e.foto(), antes);
        QCOMPARE(e.sucesos, QStringList{e.iniciarPrincipal() + " +lista"});
    }

    // The package's installation is refused whoever runs the updater, root too, before any
    // file is touched: the files belong to the package manager.
    void instalacionDePaqueteNoSeToca()
    {
        Escenario e;
        prepararVersion(e);
        // An empty file is enough: its presence marks the package's installation. The release is a
        // good one that would otherwise install, so the marker is the only reason for the refusal.
        writeFile(e.programa + "/" + MarcaPaquete, "");
        const auto antes = e.foto();
        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Fallida);
        QCOMPARE(e.avisos, QStringList{InstalacionDePaquete});
        QCOMPARE(e.foto(), antes);
        QCOMPARE(e.sucesos, QStringList{e.iniciarPrincipal() + " +lista"});
    }

    // The first three rows break the rules for names and are refused as an invalid list. The last
    // has a harmless name, and it takes the real folder to see that it leads outside.
    void listaRechazada_data()
    {
        QTest::addColumn<RegVersion>("registro");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("instalado que sube") << RegVersion{"Leeme.txt", "../x", "", 1} << NoValida;
        QTest::newRow("destino que sube")
            << RegVersion{"Leeme.txt", "Leeme.txt", "../../bin", 1} << NoValida;
        QTest::newRow("destino absoluto")
            << RegVersion{"Leeme.txt", "Leeme.txt", "/usr/bin", 1} << NoValida;
        QTest::newRow("subcarpeta enlazada fuera")
            << RegVersion{"Leeme.txt", "Leeme.txt", "Enlace", 1}
            << "Error: La carpeta %1/Enlace no está dentro de la carpeta del programa.";
    }
    void listaRechazada()
    {
        QFETCH(RegVersion, registro);
        QFETCH(QString, mensaje);
        Escenario e;
        QDir().mkpath(e.raiz.filePath("fuera"));
        // Made for every row, although only the last one names it; for the others it is just one
        // more entry in the snapshot.
        QVERIFY(QFile::link(e.raiz.filePath("fuera"), e.programa + "/Enlace"));
        // The bad record comes last: nothing before it may be installed either.
        e.lista({{"Corvanta", "Corvanta", "", 160100}, registro});
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.preparar("Leeme.txt", "léeme");
        const auto antes = e.foto();
        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Fallida);
        // arg() puts the program folder in place of %1 in the last row's message and leaves
        // NoValida as it is.
        QCOMPARE(e.avisos, QStringList{mensaje.arg(e.programa)});
        QCOMPARE(e.foto(), antes);
        QCOMPARE(e.sucesos, QStringList{e.iniciarPrincipal() + " +lista"});
    }

    void sumasDeComprobacion_data()
    {
        QTest::addColumn<QString>("alterado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("todo correcto") << ""
                                       << "";
        QTest::newRow("programa")
            << "Corvanta"
            << "Error: El archivo descargado Corvanta no coincide con su suma de comprobación.";
        // The hashes name datos.zip but not Datos.mdb, and yet a change in the extracted file has
        // to be noticed and reported under its own name, since that is the file to be copied.
        QTest::newRow("descomprimido")
            << "Datos.mdb"
            << "Error: El archivo descargado Datos.mdb no coincide con su suma de comprobación.";
        QTest::newRow("parche")
            << "Parche"
            << "Error: El archivo descargado Parche no coincide con su suma de comprobación.";
        QTest::newRow("lista") << "VersionCVPr.txt"
                               << "Error: El archivo descargado VersionCVPr.txt no coincide con "
                                  "su suma de comprobación.";
    }
    void sumasDeComprobacion()
    {
        QFETCH(QString, alterado);
        QFETCH(QString, mensaje);
        Escenario e;
        e.lista({{"Corvanta", "Corvanta", "", 160100},
                 {"datos.zip", "Datos.mdb", "MisDoc", 160100},
                 {"Parche", "Parche", "Parche", 160100}});
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.preparar("datos.zip", zip("Datos.mdb", "datos nuevos"));
        e.preparar("Datos.mdb", "datos nuevos");
        e.preparar("Parche", "#!/bin/sh\n");
        // Taken while everything is still intact; the change below comes after it, so the altered
        // file is the one that no longer agrees. No public key is set, so no signature is needed.
        e.hashes({"VersionCVPr.txt", "Corvanta", "datos.zip", "Parche"});
        // One byte at the end is enough to change the hash and leaves the rest of the file as it
        // was. The row with an empty name alters nothing and has to install.
        if (!alterado.isEmpty()) {
            QFile f(e.staging + "/" + alterado);
            QVERIFY(f.open(QIODevice::Append));
            f.write("!");
        }
        const auto antes = e.foto();
        const ResultadoInstalacion r = Instalar(e.entorno());
        comprobarParche(e, r, antes, mensaje);
    }
};

int main(int argc, char **argv)
{
    // Created before the choice below, since both branches use it: the kill test asks it for the
    // path of this executable, and the child installs under it.
    QCoreApplication app(argc, argv);
    // Both the count and the mark must match, so ordinary test options go on to Qt Test. The child
    // returns here without creating the test object, and so cannot run the tests again.
    if (argc == 6 && qstrcmp(argv[1], ArgumentoHijo) == 0)
        return instalarHastaElFallo(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]),
                                    QByteArray(argv[4]).toLongLong(), qstrcmp(argv[5], "1") == 0);
    TestInstalacion test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_instalacion.moc"
