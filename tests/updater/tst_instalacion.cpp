#include "platform/singleinstance.h"
#include "support/firmaprueba.h"
#include "support/paqueteszip.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"
#include "update/carpetaactualizacion.h"
#include "update/instalacion.h"
#include "update/regversion.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

const QString NoValida = "La lista de actualización recibida no es válida.";

void escribir(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<falta>");
}

// A program folder and a data folder with its staging folder; records what the installation
// starts, waits and shows, and can fail the n-th copy or rename.
struct Escenario
{
    QTemporaryDir raiz;
    QString programa = raiz.filePath("programa");
    QString datos = raiz.filePath("datos");
    QString staging = Actualizacion::Carpeta(datos);
    QStringList sucesos; // "iniciar <path> en <folder>", "esperar <ms>", with "+lista" when listed
    QStringList avisos;
    std::function<void(int)> alEsperar;
    int copias = 0;
    int fallarCopia = 0;
    int renombres = 0;
    int fallarRenombre = 0;

    Escenario() { crear(); }
    explicit Escenario(const QString &plantillaRaiz) : raiz(plantillaRaiz) { crear(); }

    void crear()
    {
        QDir().mkpath(programa);
        QDir().mkpath(staging);
        escribir(programa + "/Corvanta", "#!/bin/sh\nvieja\n");
        QFile::setPermissions(programa + "/Corvanta", QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ReadUser |
                                                          QFile::WriteUser | QFile::ExeUser |
                                                          QFile::ReadGroup | QFile::ExeGroup);
    }

    QString conLista(const QString &texto) const
    {
        return texto + (QFile::exists(staging + "/VersionCVPr.txt") ? " +lista" : "");
    }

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
        e.copiar = [this](const QString &a, const QString &b) {
            return ++copias != fallarCopia && QFile::copy(a, b);
        };
        e.renombrar = [this](const QString &a, const QString &b) {
            return ++renombres != fallarRenombre && QFile::rename(a, b);
        };
        return e;
    }

    void lista(const QList<RegVersion> &registros)
    {
        QByteArray bytes = RegVersion{"", "", "", 160100}.encode();
        for (const RegVersion &r : registros)
            bytes += r.encode();
        escribir(staging + "/VersionCVPr.txt", bytes);
    }
    void preparar(const QString &nombre, const QByteArray &datosArchivo)
    {
        escribir(staging + "/" + nombre, datosArchivo);
    }
    void hashes(const QStringList &nombres)
    {
        QByteArray texto;
        for (const QString &n : nombres)
            texto += sha(leer(staging + "/" + n)) + "  " + n.toLatin1() + "\n";
        escribir(staging + "/VersionCVPr.sha256", texto);
    }

    // Every file and folder under the root with its bytes and permissions, hidden ones included.
    QMap<QString, QByteArray> foto() const
    {
        QMap<QString, QByteArray> r;
        QDirIterator it(raiz.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            r.insert(ruta.mid(raiz.path().size()),
                     it.fileInfo().isDir()
                         ? QByteArray("<carpeta>")
                         : leer(ruta) + " " + QByteArray::number(int(QFile::permissions(ruta))));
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
    if (mensaje.isEmpty()) {
        QCOMPARE(r, ResultadoInstalacion::Instalada);
        QCOMPARE(e.avisos, QStringList());
        QCOMPARE(leer(e.programa + "/Corvanta"), QByteArray("#!/bin/sh\nnueva\n"));
        QCOMPARE(e.sucesos.first(), "iniciar " + e.staging + "/Parche en " + e.staging + " +lista");
        return;
    }
    QCOMPARE(r, ResultadoInstalacion::Fallida);
    QCOMPARE(e.avisos, QStringList{mensaje});
    QCOMPARE(e.foto(), antes);
    QCOMPARE(e.sucesos, QStringList{e.iniciarPrincipal() + " +lista"});
}

} // namespace

class TstInstalacion : public QObject
{
    Q_OBJECT

private slots:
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
            << RegVersion{"ayuda.zip", "Corvanta.chm", "", 1}
            << QStringList{"ayuda.zip", "Corvanta.chm"} << "Corvanta.chm"
            << "P/Corvanta.chm" << false << "";
        QTest::newRow("ZIP en mayúsculas no es archivo")
            << RegVersion{"AYUDA.ZIP", "Corvanta.chm", "", 1} << QStringList{"AYUDA.ZIP"}
            << "AYUDA.ZIP"
            << "P/Corvanta.chm" << false << "";
        QTest::newRow("ausente") << RegVersion{"Viejo.so", "Viejo.so", "", 1} << QStringList{} << ""
                                 << "" << false << "";
        QTest::newRow("subcarpeta nueva") << RegVersion{"Ayuda.txt", "Leeme.txt", "Ayuda", 1}
                                          << QStringList{"Ayuda.txt"} << "Ayuda.txt"
                                          << "P/Ayuda/Leeme.txt" << true << "";
        QTest::newRow("MisDoc al de datos") << RegVersion{"datos.zip", "Datos.mdb", "MisDoc", 1}
                                            << QStringList{"datos.zip", "Datos.mdb"} << "Datos.mdb"
                                            << "D/Datos.mdb" << false << "";
        QTest::newRow("parche") << RegVersion{"Parche", "Parche", "Parche", 1}
                                << QStringList{"Parche"} << ""
                                << "" << false << "Parche";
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
        QString esperado = destino.mid(2);
        esperado.prepend(destino.startsWith("P/") ? e.programa + "/" : e.datos + "/");
        QCOMPARE(paso.destino, esperado);
        QCOMPARE(paso.crearCarpeta, crearCarpeta);
        QCOMPARE(paso.esProgramaPrincipal, destino == "P/Corvanta");
    }

    void instalaLaVersion()
    {
        Escenario e;
        escribir(e.programa + "/Ayuda/Viejo.txt", "se queda");
        escribir(e.datos + "/Datos.mdb", "datos viejos");
        e.lista({{"Corvanta", "Corvanta", "", 160100},
                 {"datos.zip", "Datos.mdb", "MisDoc", 160100},
                 {"Leeme.txt", "Leeme.txt", "Ayuda", 160100},
                 {"Ayudante", "Ayudante", "Extra", 160100},
                 {"Falta.so", "Falta.so", "", 160100}});
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.preparar("datos.zip", zip("Datos.mdb", "datos nuevos"));
        e.preparar("Datos.mdb", "datos nuevos");
        e.preparar("Leeme.txt", "léeme");
        e.preparar("Ayudante", "\x7f"
                               "ELF programa");
        const auto permisosPrincipal = QFile::permissions(e.programa + "/Corvanta");

        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Instalada);
        QCOMPARE(e.avisos, QStringList());
        QCOMPARE(leer(e.programa + "/Corvanta"), QByteArray("#!/bin/sh\nnueva\n"));
        QCOMPARE(QFile::permissions(e.programa + "/Corvanta"), permisosPrincipal);
        QCOMPARE(leer(e.datos + "/Datos.mdb"), QByteArray("datos nuevos"));
        QCOMPARE(leer(e.programa + "/Ayuda/Leeme.txt"), QByteArray("léeme"));
        QCOMPARE(leer(e.programa + "/Ayuda/Viejo.txt"), QByteArray("se queda"));
        QVERIFY(QFile::permissions(e.programa + "/Extra/Ayudante") & QFile::ExeOther);
        QVERIFY(!(QFile::permissions(e.programa + "/Ayuda/Leeme.txt") & QFile::ExeOwner));
        // Installed sources leave the staging folder; the archive and the hash-less rest stay.
        QCOMPARE(QDir(e.staging).entryList(QDir::Files | QDir::Hidden), QStringList{"datos.zip"});
        QCOMPARE(QDir(e.programa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"Ayuda", "Corvanta", "Extra"}));
        // Started with the list still there; deleted after the 6 s wait.
        QCOMPARE(e.sucesos, (QStringList{e.iniciarPrincipal() + " +lista", "esperar 6000 +lista"}));
    }

    void programaEnUso_data()
    {
        QTest::addColumn<int>("liberarTras"); // waits before the program ends; -1 never
        QTest::addColumn<bool>("sinPrograma");
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<int>("esperas");
        QTest::newRow("en uso las 10 esperas") << -1 << false << false << 10;
        QTest::newRow("libre al 4.º intento") << 3 << false << true << 3;
        QTest::newRow("libre al primero") << 0 << false << true << 0;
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
        std::optional<SingleInstance> principal;
        if (liberarTras != 0) {
            principal.emplace(e.datos);
            QVERIFY(principal->isFirst());
        }
        int dosSegundos = 0;
        e.alEsperar = [&](int ms) {
            if (ms == 2000 && ++dosSegundos == liberarTras)
                principal.reset();
        };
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
        QCOMPARE(leer(e.programa + "/Corvanta"), QByteArray("#!/bin/sh\nnueva\n"));
        QCOMPARE(leer(e.programa + "/Leeme.txt"), QByteArray("léeme"));
        QCOMPARE(e.sucesos.filter("iniciar"), QStringList{e.iniciarPrincipal() + " +lista"});
    }

    void parcheEnLugarDelPrograma()
    {
        Escenario e;
        e.lista({{"Parche1", "Parche1", "Parche", 160100},
                 {"Leeme.txt", "Leeme.txt", "", 160100},
                 {"Parche2", "Parche2", "Parche              ", 160100},
                 {"Parche3", "Parche3", "Parche", 160100}});
        e.preparar("Leeme.txt", "léeme");
        e.preparar("Parche2", "#!/bin/sh\n");
        e.preparar("Parche3", "#!/bin/sh\n");
        QFile::setPermissions(e.staging + "/Parche2", QFile::ReadOwner | QFile::WriteOwner);

        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Instalada);
        QCOMPARE(leer(e.programa + "/Leeme.txt"), QByteArray("léeme"));
        QCOMPARE(e.sucesos,
                 (QStringList{"iniciar " + e.staging + "/Parche2 en " + e.staging + " +lista",
                              "esperar 6000 +lista"}));
        QVERIFY(QFile::permissions(e.staging + "/Parche2") & QFile::ExeOwner);
        QVERIFY(QFile::exists(e.staging + "/Parche2"));
        QVERIFY(!QFile::exists(e.staging + "/VersionCVPr.txt"));
    }

    // Staged by the program update, whose list names files that never reached the folder.
    void nadaQueInstalarLoDice()
    {
        Escenario e;
        e.lista({{"Corvanta", "Corvanta", "", 160100}, {"Leeme.txt", "Leeme.txt", "", 160100}});
        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Instalada);
        QCOMPARE(e.avisos, QStringList{NadaInstalado});
        QCOMPARE(e.sucesos.first(), e.iniciarPrincipal() + " +lista");
        QCOMPARE(leer(e.programa + "/Corvanta"), QByteArray("#!/bin/sh\nvieja\n"));
    }

    // With the maker's key set, as the installed updater runs, a release must be signed.
    void firmaObligatoria_data()
    {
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
        e.hashes({"VersionCVPr.txt", "Corvanta", "Parche"});
        const QByteArray hashes = leer(e.staging + "/VersionCVPr.sha256");
        if (caso == "firmada")
            e.preparar("VersionCVPr.sig", firmarConPrueba(hashes));
        if (caso == "otra clave")
            e.preparar("VersionCVPr.sig",
                       Signature::sign(Signature::generate().privateKey, hashes));
        const auto antes = e.foto();
        EntornoInstalacion entorno = e.entorno();
        entorno.clavePublica = clavePrueba().publicKey;
        const ResultadoInstalacion r = Instalar(entorno);
        comprobarParche(e, r, antes, mensaje);
    }

    void sinListaSoloReinicia()
    {
        Escenario e;
        const auto antes = e.foto();
        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Instalada);
        QCOMPARE(e.sucesos, (QStringList{e.iniciarPrincipal(), "esperar 6000"}));
        QCOMPARE(e.avisos, QStringList{NadaInstalado});
        QCOMPARE(e.foto(), antes);
    }

    void falloDejaTodoComoEstaba_data()
    {
        QTest::addColumn<int>("fallarCopia");
        QTest::addColumn<int>("fallarRenombre");
        QTest::addColumn<QString>("mensaje");
        // Renames: Corvanta aside, new Corvanta in, Leeme.txt in (new), Datos.mdb aside...
        QTest::newRow("tercera copia")
            << 3 << 0 << "Error: No se pudo copiar Datos.mdb en la carpeta ";
        QTest::newRow("cuarto cambio de nombre") << 0 << 4 << "Error: No se pudo reemplazar ";
        QTest::newRow("quinto cambio de nombre") << 0 << 5 << "Error: No se pudo instalar ";
        QTest::newRow("último cambio de nombre") << 0 << 6 << "Error: No se pudo instalar ";
    }
    void falloDejaTodoComoEstaba()
    {
        QFETCH(int, fallarCopia);
        QFETCH(int, fallarRenombre);
        QFETCH(QString, mensaje);
        Escenario e;
        escribir(e.datos + "/Datos.mdb", "datos viejos");
        e.lista({{"Corvanta", "Corvanta", "", 160100},
                 {"Leeme.txt", "Leeme.txt", "Nueva", 160100},
                 {"datos.zip", "Datos.mdb", "MisDoc", 160100},
                 {"Ayudante", "Ayudante", "", 160100}});
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.preparar("Leeme.txt", "léeme");
        e.preparar("datos.zip", zip("Datos.mdb", "datos nuevos"));
        e.preparar("Datos.mdb", "datos nuevos");
        e.preparar("Ayudante", "ayudante");
        e.fallarCopia = fallarCopia;
        e.fallarRenombre = fallarRenombre;
        const auto antes = e.foto();

        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Fallida);
        QCOMPARE(e.avisos.size(), 1);
        QVERIFY2(e.avisos.first().startsWith(mensaje), qPrintable(e.avisos.first()));
        QVERIFY(e.avisos.first().endsWith("No se ha instalado ningún archivo."));
        // Every file byte-identical, no temporaries, the new subfolder gone, the list kept.
        QCOMPARE(e.foto(), antes);
        QCOMPARE(e.sucesos, QStringList{e.iniciarPrincipal() + " +lista"});
    }

    // A program folder installed for the whole system: the user can't write there, and is told
    // so before anything is installed, the data folder included.
    void carpetaDelProgramaSoloLectura_data()
    {
        QTest::addColumn<QList<RegVersion>>("registros");
        QTest::newRow("datos y programa") << QList<RegVersion>{
            {"datos.zip", "Datos.mdb", "MisDoc", 160100}, {"Corvanta", "Corvanta", "", 160100}};
        QTest::newRow("carpeta nueva")
            << QList<RegVersion>{{"Leeme.txt", "Leeme.txt", "Ayuda", 160100}};
    }
    void carpetaDelProgramaSoloLectura()
    {
        QFETCH(QList<RegVersion>, registros);
        Escenario e(ComoUsuarioComun::plantillaCarpeta("corvanta-solo-lectura"));
        escribir(e.datos + "/Datos.mdb", "datos viejos");
        e.lista(registros);
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.preparar("datos.zip", zip("Datos.mdb", "datos nuevos"));
        e.preparar("Datos.mdb", "datos nuevos");
        e.preparar("Leeme.txt", "léeme");
        ComoUsuarioComun::abrir(e.raiz.path(), false);
        ComoUsuarioComun::abrir(e.datos, true);
        ComoUsuarioComun::abrir(e.staging, true);
        const auto soloLectura = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser |
                                 QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                                 QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(e.programa, soloLectura));
        const auto antes = e.foto();

        std::optional<ResultadoInstalacion> r;
        {
            ComoUsuarioComun usuario;
            QVERIFY(usuario.activo());
            if (!QFileInfo(e.programa).isWritable())
                r = Instalar(e.entorno());
        }
        QVERIFY(
            QFile::setPermissions(e.programa, soloLectura | QFile::WriteOwner | QFile::WriteUser));
        QVERIFY2(r, "la carpeta del programa no es de solo lectura");
        QCOMPARE(*r, ResultadoInstalacion::Fallida);
        QCOMPARE(e.avisos, QStringList{"Error: No tiene permiso para escribir en la carpeta " +
                                       QFileInfo(e.programa).canonicalFilePath() +
                                       ". No se ha instalado ningún archivo."});
        QCOMPARE(e.foto(), antes);
        QCOMPARE(e.sucesos, QStringList{e.iniciarPrincipal() + " +lista"});
    }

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
        QVERIFY(QFile::link(e.raiz.filePath("fuera"), e.programa + "/Enlace"));
        // The bad record comes last: nothing before it may be installed either.
        e.lista({{"Corvanta", "Corvanta", "", 160100}, registro});
        e.preparar("Corvanta", "#!/bin/sh\nnueva\n");
        e.preparar("Leeme.txt", "léeme");
        const auto antes = e.foto();
        QCOMPARE(Instalar(e.entorno()), ResultadoInstalacion::Fallida);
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
        e.hashes({"VersionCVPr.txt", "Corvanta", "datos.zip", "Parche"});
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

CORVANTA_TEST_GUILESS_MAIN(TstInstalacion)
#include "tst_instalacion.moc"
