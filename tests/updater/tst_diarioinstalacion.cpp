#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/savefile.h"
#include "platform/singleinstance.h"
#include "support/apartados.h"
#include "support/barridoguardado.h"
#include "support/cortedeluz.h"
#include "support/files.h"
#include "support/hijoprueba.h"
#include "support/paqueteszip.h"
#include "support/temporadasana.h"
#include "support/usuariocomun.h"
#include "support/waits.h"
#include "update/carpetaactualizacion.h"
#include "update/datostemporada.h"
#include "update/diarioinstalacion.h"
#include "update/ejecucionrecuperacion.h"
#include "update/instalacion.h"
#include "update/planrecuperacion.h"
#include "update/recuperacioninstalacion.h"
#include "update/regversion.h"
#include "update/rutasactualizacion.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char HijoTemporada[] = "--temporada-hasta-el-fallo";

const QByteArray Vieja = "#!/bin/sh\nvieja\n";
const QByteArray Nueva = "#!/bin/sh\nnueva\n";
const QString Apartado = "Una actualización de Corvanta que se interrumpió no se ha terminado ni "
                         "deshecho, porque su registro no se puede seguir sin riesgo (";
// The same of a journal that does not say what kind of set it is, as it can't be read.
const QString ApartadoIlegible =
    "Una instalación de Corvanta que se interrumpió no se ha terminado "
    "ni deshecho, porque su registro no se puede seguir sin riesgo (";

// A program folder with its main program and a document, a data folder with its staging
// folder and a season folder, and a player's document elsewhere.
struct Carpetas
{
    QTemporaryDir raiz;
    QString programa = raiz.filePath("programa");
    QString datos;
    QString staging = Actualizacion::Carpeta(datos);
    QString temporada = datos + "/Temporada";
    QString documento = raiz.filePath("Documentos/quiniela.tqr");

    // `nombreDatos`: the data folder's name, "Corvanta" where the save layer is to see it as
    // the data folder of a home at the root.
    explicit Carpetas(const QString &plantilla = QDir::tempPath() + "/corvanta-XXXXXX",
                      const QString &nombreDatos = "datos")
        : raiz(plantilla), datos(raiz.filePath(nombreDatos))
    {
        QDir().mkpath(staging);
        QFile::setPermissions(staging, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(temporada);
        writeFile(programa + "/Corvanta", Vieja);
        writeFile(programa + "/Docs/LEEME.txt", "léeme");
        writeFile(documento, "las apuestas del jugador");
    }

    // Every file and folder under the root but the staging folder, with its bytes.
    QMap<QString, QByteArray> foto() const
    {
        return fotoDe(raiz.path(), QFileInfo(datos).fileName());
    }

    // The same of a copy of the root, or of the root reached by another path.
    static QMap<QString, QByteArray> fotoDe(const QString &raiz,
                                            const QString &nombreDatos = "datos")
    {
        const QString datos = raiz + "/" + nombreDatos;
        const QString staging = Actualizacion::Carpeta(datos);
        QMap<QString, QByteArray> r;
        QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            if (ruta.startsWith(staging) || ruta == datos + "/Corvanta.lock")
                continue;
            r.insert(ruta.mid(raiz.size()),
                     it.fileInfo().isSymLink()
                         ? "-> " + it.fileInfo().symLinkTarget().replace(raiz, "<raíz>").toUtf8()
                     : it.fileInfo().isDir() ? QByteArray("<carpeta>")
                                             : readFile(ruta, "<falta>"));
        }
        return r;
    }

    // A release replacing the main program, staged with its list.
    void prepararVersion() const
    {
        QByteArray lista = RegVersion{"", "", "", 160100}.encode();
        lista += RegVersion{"Corvanta", "Corvanta", "", 160100}.encode();
        writeFile(staging + "/VersionCVPr.txt", lista);
        writeFile(staging + "/Corvanta", Nueva);
    }

    EntornoInstalacion entorno(QStringList &avisos, int &esperas) const
    {
        EntornoInstalacion e;
        e.carpetaPrograma = programa;
        e.rutaTrabajo = datos;
        e.esperar = [&esperas](int ms) { esperas += ms == 2000; };
        e.iniciar = [](const QString &, const QString &) { return true; };
        e.avisar = [&avisos](const QString &t) { avisos << t; };
        return e;
    }
};

// A journal line of a step, with the hidden names an installation gives.
struct PasoDiario
{
    QString destino;
    QByteArray hashNuevo;
    QByteArray hashAnterior; // "" for "-"
    QString nuevo;
    QString aparte;
};

QString oculto(const QString &destino, const char *clase, const char *sufijo)
{
    const QFileInfo info(destino);
    return info.path() + "/." + info.fileName() + "." + clase + "-" + sufijo;
}

PasoDiario paso(const QString &destino, const QByteArray &hashNuevo,
                const QByteArray &hashAnterior = {})
{
    return {destino, hashNuevo, hashAnterior, oculto(destino, "nuevo", "0000000a"),
            oculto(destino, "anterior", "0000000b")};
}

QByteArray textoDiario(const char *estado, const QList<PasoDiario> &pasos,
                       const QStringList &carpetas = {})
{
    QByteArray t = "corvanta-instalacion\nestado\t" + QByteArray(estado) + "\n";
    for (const QString &c : carpetas)
        t += "carpeta\t" + c.toUtf8().toPercentEncoding() + "\n";
    for (const PasoDiario &p : pasos)
        t += "paso\t" + p.destino.toUtf8().toPercentEncoding() + "\t" +
             p.nuevo.toUtf8().toPercentEncoding() + "\t" + p.aparte.toUtf8().toPercentEncoding() +
             "\t" + p.hashNuevo + "\t" + (p.hashAnterior.isEmpty() ? "-" : p.hashAnterior) + "\n";
    return t + "fin\n";
}

void escribirDiario(const Carpetas &c, const QByteArray &texto)
{
    const QString ruta = c.staging + "/" + DiarioInstalacion;
    writeFile(ruta, texto);
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
}

// Gives the whole tree to "nobody" when the test works as "nobody" for the user's part
// (ComoUsuarioComun), as a normal user's own files.
void cederTodo(const QString &raiz)
{
    if (!pasaPorEncimaDeLosPermisos())
        return;
    QFile::setPermissions(raiz, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadOther | QFile::ExeOther);
    (void)!lchown(QFile::encodeName(raiz).constData(), 65534, 65534);
    QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        (void)!lchown(QFile::encodeName(it.next()).constData(), 65534, 65534);
}

QString recuperar(const Carpetas &c, const QString &programa = {})
{
    try {
        RecuperarInstalacion(c.datos, programa.isEmpty() ? c.programa : programa);
    } catch (const Error &e) {
        return e.description();
    }
    return {};
}

// A process that holds a lock until it is killed, as a running program or updater does. It is
// forked without exec: it acts as whoever the test acts as at that moment (an ordinary user's
// rows included), and needs no path to the test program, which that user can't reach in a
// checkout inside a folder only its owner may enter.
struct Poseedor
{
    HijoPrueba hijo;

    bool sostener(const QString &carpeta, const QString &nombre)
    {
        const bool iniciado = hijo.iniciar([&] {
            SingleInstance cerrojo(carpeta, nombre);
            if (!cerrojo.isFirst())
                ::_exit(1);
            const char sostenido[] = "sostenido\n";
            (void)!::write(STDOUT_FILENO, sostenido, sizeof sostenido - 1);
            for (;;)
                ::pause();
        });
        return iniciado && hijo.primeraLinea().contains("sostenido");
    }
    void matar() { hijo.matar(); }
};

// The season data of `c`: four old files in the season folder and the old history, the new ones
// staged.
void prepararTemporada(const Carpetas &c)
{
    for (const ArchivoDescargado &a : ArchivosTemporada) {
        writeFile(c.temporada + "/" + a.nombre, QByteArray(a.tamanoRegistro, 'v'));
        writeFile(c.staging + "/" + a.nombre, archivoSano(a.nombre));
    }
    writeFile(c.datos + "/Hist.rar", QByteArray(51, 'v'));
    writeFile(c.staging + "/Hist.rar", archivoSano("Hist.rar"));
}

int temporadaHastaElFallo(const QString &raiz, const QString &modo, qint64 n)
{
    return operarHastaLaParada(modo, n, [&] {
        InstalarArchivosTemporada(raiz + "/datos/Actualizacion", raiz + "/datos/Temporada",
                                  raiz + "/datos");
    });
}

// The season data of a fresh `Carpetas` installed whole: the folders before and after, and the
// writes and steps it took.
struct TemporadaInstalada
{
    QMap<QString, QByteArray> antes;
    QMap<QString, QByteArray> despues;
    FalloGuardado cuenta;
};

TemporadaInstalada instalarTemporada()
{
    TemporadaInstalada r;
    Carpetas c;
    prepararTemporada(c);
    r.antes = c.foto();
    ConFallo con(r.cuenta);
    InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
    r.despues = c.foto();
    return r;
}

// Stops an installation where a kill would, without the process: nothing after runs, not even
// its undoing.
struct Parada
{
};

// Runs `f` as an ordinary user when `usuario` (ComoUsuarioComun), else as the test runs.
template <typename F> void comoQuien(bool usuario, F &&f)
{
    std::optional<ComoUsuarioComun> comun;
    if (usuario) {
        comun.emplace();
        QVERIFY(comun->activo());
    }
    f();
}

// A new main program and a helper installed, cut by `corte` at step `paso`: by default after the
// first was swapped in, past the point of no return, so recovery finishes the set.
void instalacionCortada(const Carpetas &c, FalloGuardado &corte, int paso = 3)
{
    writeFile(c.staging + "/Corvanta", Nueva);
    writeFile(c.staging + "/Ayudante", "ayudante");
    corte.paso = paso;
    corte.alFallar = [] { throw Parada(); };
    try {
        ConFallo con(corte);
        InstalarArchivos(c.staging,
                         {{c.staging + "/Corvanta", c.programa + "/Corvanta",
                           QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
                          {c.staging + "/Ayudante", c.programa + "/Ayudante",
                           QFile::ReadOwner | QFile::WriteOwner}},
                         {});
    } catch (const Parada &) {
    }
    QVERIFY(corte.alcanzado);
}

void instalacionCortada(const Carpetas &c)
{
    FalloGuardado corte;
    instalacionCortada(c, corte);
}

// The program folder of `c` holds the whole set instalacionCortada() began, and no hidden copy.
void instalacionCompleta(const Carpetas &c)
{
    QCOMPARE(readFile(c.programa + "/Corvanta"), Nueva);
    QCOMPARE(readFile(c.programa + "/Ayudante"), QByteArray("ayudante"));
    QCOMPARE(QDir(c.programa).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({"Ayudante", "Corvanta"}));
}

// Puts at `ruta`, where a lock goes, what a row names: what a crash leaves of a lock file, or
// something no lock file is. `documento` is a player's file a link may lead to.
void ocupar(const QString &ruta, const QString &clase, const QString &documento)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    if (clase == "vacío") {
        writeFile(ruta, {});
    } else if (clase == "basura") {
        writeFile(ruta, randomBytes(300, 7));
    } else if (clase == "de un proceso que ya no existe" || clase == "de otro usuario") {
        writeFile(ruta, "99999999\nCorvanta\nequipo\n");
    } else if (clase == "de un proceso matado") {
        Poseedor p;
        QVERIFY(p.sostener(QFileInfo(ruta).path(), QFileInfo(ruta).fileName()));
        p.matar();
    } else if (clase == "ilegible") {
        writeFile(ruta, "99999999\n");
        QVERIFY(::chmod(nativa.constData(), 0) == 0);
    } else if (clase == "carpeta vacía") {
        QVERIFY(QDir().mkpath(ruta));
    } else if (clase == "carpeta con archivos") {
        writeFile(ruta + "/Partidos/jornada.txt", "del jugador");
    } else if (clase == "enlace duro a un documento") {
        QVERIFY(::link(QFile::encodeName(documento).constData(), nativa.constData()) == 0);
    } else if (clase == "enlace simbólico a un documento") {
        QVERIFY(QFile::link(documento, ruta));
    } else if (clase == "enlace simbólico a nada") {
        QVERIFY(QFile::link(documento + ".nuevo", ruta));
    } else if (clase == "fifo") {
        QVERIFY(::mkfifo(nativa.constData(), 0644) == 0);
    } else {
        QFAIL(qPrintable("clase desconocida: " + clase));
    }
}

bool hayAlgo(const QString &ruta)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0;
}

// Every event of the save seam, in order, with its path.
class Registro : public FalloGuardado
{
public:
    QStringList sucesos;
    void noted(SaveEvent event, const QString &path) override
    {
        static const char *const nombres[] = {"renombrado",    "borrado",  "enlazado",
                                              "intercambiado", "permisos", "sincronizado"};
        sucesos << QString::fromLatin1(nombres[int(event)]) + " " + path;
    }
};

// What lies under `prefijo` in a foto, named from there.
QMap<QString, QByteArray> bajo(const QMap<QString, QByteArray> &foto, const QString &prefijo)
{
    QMap<QString, QByteArray> r;
    for (auto it = foto.cbegin(); it != foto.cend(); ++it) {
        if (it.key().startsWith(prefijo))
            r.insert(it.key().mid(prefijo.size()), it.value());
    }
    return r;
}

// A foto without the folders `prefijos` ("/<name>/") and what lies under them.
QMap<QString, QByteArray> fuera(QMap<QString, QByteArray> foto, const QStringList &prefijos)
{
    foto.removeIf([&prefijos](const auto &it) {
        return std::any_of(prefijos.begin(), prefijos.end(), [&it](const QString &p) {
            return it.key().startsWith(p) || it.key() == p.chopped(1);
        });
    });
    return foto;
}

// A release replacing the main program and bringing a file in a folder of its own, staged with
// its list in `staging`.
void prepararVersionConCarpeta(const QString &staging, const QByteArray &principal = Nueva,
                               const QByteArray &ayuda = "ayuda de la versión")
{
    QByteArray lista = RegVersion{"", "", "", 160100}.encode();
    lista += RegVersion{"Corvanta", "Corvanta", "", 160100}.encode();
    lista += RegVersion{"Ayuda.txt", "Ayuda.txt", "Ayuda", 160100}.encode();
    writeFile(staging + "/VersionCVPr.txt", lista);
    writeFile(staging + "/Corvanta", principal);
    writeFile(staging + "/Ayuda.txt", ayuda);
}

void prepararVersionConCarpeta(const Carpetas &c, const QByteArray &principal = Nueva)
{
    prepararVersionConCarpeta(c.staging, principal);
}

// The journals set aside in `carpeta`, by name.
QStringList apartados(const QString &carpeta)
{
    return QDir(carpeta).entryList(
        {QString(DiarioApartado) + "*", QString(DiarioPrograma) + ".apartado*"},
        QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

// The program folder as `cmake --install` leaves it under a umask of 002.
void abrirAlGrupo(const QString &programa)
{
    QVERIFY(::chmod(QFile::encodeName(programa).constData(), 0775) == 0);
    QVERIFY(::chmod(QFile::encodeName(programa + "/Docs").constData(), 0775) == 0);
    QVERIFY(::chmod(QFile::encodeName(programa + "/Corvanta").constData(), 0775) == 0);
}

// The journal at `ruta`, whose names are relative to `base`, moved to the staging folder with
// whole paths, as an earlier release wrote it there.
void aFormaAnterior(const Carpetas &c, const QString &ruta, const QString &base)
{
    const QByteArray texto = readFile(ruta, {});
    if (texto.isEmpty())
        return;
    const auto entera = [&base](const QByteArray &campo) {
        const QString nombre = QString::fromUtf8(QByteArray::fromPercentEncoding(campo));
        if (nombre.isEmpty() || nombre.startsWith('/'))
            return campo;
        const QString ruta =
            nombre.startsWith("../") ? QFileInfo(base).path() + nombre.mid(2) : base + "/" + nombre;
        return ruta.toUtf8().toPercentEncoding();
    };
    QByteArray anterior;
    for (const QByteArray &linea : texto.split('\n')) {
        QList<QByteArray> campos = linea.split('\t');
        if (campos.first() == "carpeta")
            campos[1] = entera(campos[1]);
        if (campos.first() == "paso") {
            for (int i = 1; i <= 3; ++i)
                campos[i] = entera(campos[i]);
        }
        anterior += campos.join('\t') + '\n';
    }
    anterior.chop(1);
    QVERIFY(QFile::remove(ruta));
    escribirDiario(c, anterior);
}

// Stops an installation at its first step once its journal at `diario` says it is switching,
// past its point of no return, by `alParar`.
class AlCambiar : public FalloGuardado
{
public:
    QString diario;
    std::function<void()> alParar;
    bool allowStep() override
    {
        const QByteArray texto = readFile(diario, {});
        if (!parado &&
            (texto.contains("estado\tcambiando") || texto.contains("estado\tcolocando"))) {
            parado = true;
            alParar();
        }
        return FalloGuardado::allowStep();
    }

private:
    bool parado = false;
};

// A disk that keeps an installation's writes in memory until their folder is synced, watched
// through the save seam: what is not on the disk when the installation stops is what a power
// cut may lose. perder() undoes the last such write: the journal back to its bytes before, a
// folder or hidden copy never made, a switch, link or rename never made.
class CortePorPasos : public FalloGuardado
{
public:
    QString diario;

    qint64 allowBytes(qint64 wanted) override
    {
        mirarDiario();
        return FalloGuardado::allowBytes(wanted);
    }
    bool allowStep() override
    {
        mirarDiario();
        return FalloGuardado::allowStep();
    }
    void noted(SaveEvent event, const QString &path) override
    {
        mirarDiario();
        const QFileInfo info(path);
        if (event == SaveEvent::ModeSet && info.isDir())
            pendientes << Pendiente{Pendiente::Carpeta, path, {}};
        else if (event == SaveEvent::ModeSet && info.fileName().contains(".nuevo-")) {
            pendientes << Pendiente{Pendiente::Copia, path, {}};
            id = info.fileName().section("nuevo-", -1);
        } else if (event == SaveEvent::Exchanged)
            pendientes << Pendiente{Pendiente::Cambio, path, {}};
        else if (event == SaveEvent::Linked)
            pendientes << Pendiente{Pendiente::Enlace, path, {}};
        else if (event == SaveEvent::Renamed)
            pendientes << Pendiente{Pendiente::Renombre, path, {}};
        else if (event == SaveEvent::Synced && info.isDir())
            pendientes.removeIf(
                [&](const Pendiente &p) { return QFileInfo(p.ruta).path() == path; });
    }
    // What was lost, "" when every write was on the disk.
    QString perder()
    {
        mirarDiario();
        if (pendientes.isEmpty())
            return {};
        const Pendiente p = pendientes.takeLast();
        switch (p.clase) {
        case Pendiente::Diario:
            if (p.antes == "<falta>") {
                QFile::remove(diario);
            } else {
                writeFile(diario, p.antes);
                QFile::setPermissions(diario, QFile::ReadOwner | QFile::WriteOwner);
            }
            return "el diario";
        case Pendiente::Carpeta:
            QDir(p.ruta).removeRecursively();
            return "la carpeta " + p.ruta;
        case Pendiente::Copia:
            QFile::remove(p.ruta);
            return "la copia " + p.ruta;
        case Pendiente::Cambio: {
            const QString copia = oculta(p.ruta, "nuevo");
            ::renameat2(AT_FDCWD, QFile::encodeName(copia).constData(), AT_FDCWD,
                        QFile::encodeName(p.ruta).constData(), RENAME_EXCHANGE);
            return "el cambio de " + p.ruta;
        }
        case Pendiente::Enlace:
            QFile::remove(p.ruta);
            return "el enlace " + p.ruta;
        case Pendiente::Renombre: {
            // The new copy back under its hidden name, and the old file, linked aside, back in
            // place.
            ::rename(QFile::encodeName(p.ruta).constData(),
                     QFile::encodeName(oculta(p.ruta, "nuevo")).constData());
            (void)!::link(QFile::encodeName(oculta(p.ruta, "anterior")).constData(),
                          QFile::encodeName(p.ruta).constData());
            return "el cambio de nombre a " + p.ruta;
        }
        }
        return {};
    }

private:
    struct Pendiente
    {
        enum Clase
        {
            Diario,
            Carpeta,
            Copia,
            Cambio,
            Enlace,
            Renombre
        } clase;
        QString ruta;
        QByteArray antes;
    };
    QList<Pendiente> pendientes;
    QByteArray visto = "<falta>";

    QString id; // the set's, from its first hidden copy

    // The hidden name of the kind `clase` the set gives beside `destino`.
    QString oculta(const QString &destino, const char *clase) const
    {
        const QFileInfo info(destino);
        return info.path() + "/." + info.fileName() + "." + clase + "-" + id;
    }

    void mirarDiario()
    {
        const QByteArray ahora = readFile(diario, "<falta>");
        if (ahora != visto)
            pendientes << Pendiente{Pendiente::Diario, diario, visto};
        visto = ahora;
    }
};

// The running user's name, as messages give it.
QString nombreDelUsuario()
{
    const struct passwd *pw = ::getpwuid(::geteuid());
    return pw != nullptr ? QString::fromLocal8Bit(pw->pw_name) : QString::number(::geteuid());
}

// What a season download says while the staging folder holds an unfinished update an earlier
// release wrote for the copy of the program in `programa`: once that folder is gone, it offers
// to keep the update's record apart.
QString otraCopiaPendiente(const QString &programa)
{
    return "Hay una actualización sin terminar de la copia de Corvanta de la carpeta " + programa +
           ", que usa la misma carpeta de datos. Si esa copia sigue en el ordenador, ábrala para "
           "que la termine; si la movió a otra carpeta, abra Corvanta desde allí, y vuelva a "
           "intentarlo." +
           (QFileInfo::exists(programa)
                ? QString()
                : " Si esa copia ya no existe, Corvanta puede guardar aparte el registro de esa "
                  "actualización, sin tocar nada de ella, y seguir.") +
           " No se ha instalado ningún archivo.";
}

// Another installation sharing the data folder, with its program in `programa`, starts and
// downloads the season data: the staging folder emptied, filled, installed from and emptied.
// What it said, if it refused.
QString descargaDeOtra(const Carpetas &c, const QString &programa)
{
    try {
        Actualizacion::Preparacion preparacion(c.datos, programa);
        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(c.staging + "/" + a.nombre, archivoSano(a.nombre));
        writeFile(c.staging + "/Hist.rar", archivoSano("Hist.rar"));
        InstalarArchivosTemporada(c.staging, c.temporada, c.datos, &preparacion.cerrojo());
        preparacion.vaciar();
    } catch (const Error &e) {
        return e.description();
    }
    return {};
}

// The staging folder of `c`, with the season data downloaded, made after what `corte` takes as
// on the disk: a power cut loses it unless its name was synced. None where it could not be.
std::unique_ptr<CorteDeLuz> descargasNuevas(const Carpetas &c, CorteDeLuz::Pierde pierde)
{
    prepararTemporada(c);
    const QString aparte = c.raiz.filePath("descarga");
    std::unique_ptr<CorteDeLuz> corte;
    if (!QDir().rename(c.staging, aparte))
        return corte;
    corte = std::make_unique<CorteDeLuz>(QStringList{c.datos, c.temporada}, pierde);
    if (!QDir().rename(aparte, c.staging))
        corte.reset();
    return corte;
}

// An installation of each kind: the season data staged in `c`, or a release of three files,
// one in a folder it makes, with `principal` as the main program.
void instalarConjunto(const Carpetas &c, bool temporada, bool intercambio = true,
                      const QByteArray &principal = Nueva, bool creadoPrimero = false)
{
    if (temporada) {
        InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
        return;
    }
    writeFile(c.staging + "/Corvanta", principal);
    writeFile(c.staging + "/LEEME.txt", "nuevo léeme");
    writeFile(c.staging + "/Ayuda.txt", "ayuda");
    OpcionesInstalacion o;
    if (!QFileInfo::exists(c.programa + "/Ayuda"))
        o.carpetasNuevas << c.programa + "/Ayuda";
    o.intercambioAtomico = intercambio;
    QList<ArchivoInstalado> archivos{{c.staging + "/Corvanta", c.programa + "/Corvanta",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
                                     {c.staging + "/LEEME.txt", c.programa + "/Docs/LEEME.txt",
                                      QFile::ReadOwner | QFile::WriteOwner},
                                     {c.staging + "/Ayuda.txt", c.programa + "/Ayuda/Ayuda.txt",
                                      QFile::ReadOwner | QFile::WriteOwner}};
    if (creadoPrimero)
        archivos.move(2, 0);
    InstalarArchivos(c.staging, archivos, o);
}

// The next installation of the kind after a cut one: it writes, and the set stands new whole.
void instalarOtraVez(const Carpetas &c, bool temporada)
{
    if (temporada) {
        QCOMPARE(descargaDeOtra(c, c.programa), QString());
        for (const ArchivoDescargado &a : ArchivosTemporada)
            QCOMPARE(readFile(c.temporada + "/" + a.nombre), archivoSano(a.nombre));
        return;
    }
    const QByteArray otra = "#!/bin/sh\notra\n";
    try {
        instalarConjunto(c, false, true, otra);
    } catch (const Error &e) {
        QFAIL(qPrintable("la instalación siguiente no escribe: " + e.description()));
    }
    QCOMPARE(readFile(c.programa + "/Corvanta"), otra);
    QCOMPARE(readFile(c.programa + "/Ayuda/Ayuda.txt"), QByteArray("ayuda"));
}

// What a start of the program says of installations: its recovery's words, or what it tells
// again of a set aside.
QStringList avisosAlArrancar(const Carpetas &c)
{
    QStringList avisos;
    try {
        RecuperarInstalacion(c.datos, c.programa, nullptr, &avisos);
    } catch (const Error &e) {
        avisos << e.description();
    }
    return avisos;
}

// The hidden copies of an installation left in the program's and the season's folders.
QStringList copiasDeInstalacion(const Carpetas &c)
{
    QStringList r;
    for (const QString &carpeta :
         {c.programa, c.programa + "/Docs", c.programa + "/Ayuda", c.datos, c.temporada}) {
        for (const QString &n :
             QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (n.contains(".nuevo-") || n.contains(".anterior-"))
                r << carpeta + "/" + n;
        }
    }
    return r;
}

// The folders an installation of each kind writes in, its staging folder among them.
QStringList carpetasDelCorte(const Carpetas &c, bool temporada)
{
    return temporada ? QStringList{c.datos, c.temporada, c.staging}
                     : QStringList{c.programa, c.programa + "/Docs", c.staging};
}

// The season files and the history as the player's saves and readers reach them.
QStringList archivosDeTemporada(const Carpetas &c)
{
    QStringList r{c.datos + "/Hist.rar"};
    for (const ArchivoDescargado &a : ArchivosTemporada)
        r << c.temporada + "/" + a.nombre;
    return r;
}

// "vieja" or "nueva" where the season files and the history are all of one download, else
// "mezcla".
QString temporadaVista(const Carpetas &c)
{
    bool vieja = true;
    bool nueva = true;
    for (const QString &ruta : archivosDeTemporada(c)) {
        const QString nombre = QFileInfo(ruta).fileName();
        const QByteArray b = readFile(ruta, "<falta>");
        vieja = vieja && b == QByteArray(nombre == "Hist.rar" ? 51 : b.size(), 'v');
        nueva = nueva && b == archivoSano(nombre);
    }
    return vieja ? "vieja" : nueva ? "nueva" : "mezcla";
}

// "vieja" or "nueva" where the files an installation of the kind writes are all as before it
// or all as it leaves them, else "mezcla".
QString conjuntoVisto(const Carpetas &c, bool temporada)
{
    if (temporada)
        return temporadaVista(c);
    const QByteArray principal = readFile(c.programa + "/Corvanta", "<falta>");
    const QByteArray leeme = readFile(c.programa + "/Docs/LEEME.txt", "<falta>");
    const QByteArray ayuda = readFile(c.programa + "/Ayuda/Ayuda.txt", "<falta>");
    if (principal == Vieja && leeme == "léeme" && ayuda == "<falta>")
        return "vieja";
    if (principal == Nueva && leeme == "nuevo léeme" && ayuda == "ayuda")
        return "nueva";
    return "mezcla";
}

// The hidden copies of a download or a save left in the season folder and the data folder.
QStringList copiasDejadas(const Carpetas &c)
{
    QStringList r;
    for (const QString &carpeta : {c.datos, c.temporada}) {
        for (const QString &n :
             QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (n.contains(".nuevo-") || n.contains(".anterior-") || n.contains(".corvanta-"))
                r << carpeta + "/" + n;
        }
    }
    return r;
}

// The home of a row whose data folder the save layer takes as the player's, for its length.
struct CasaDeDatos
{
    QByteArray antes = qgetenv("XDG_DATA_HOME");
    bool habia = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    explicit CasaDeDatos(const Carpetas &c)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(c.raiz.path()));
    }
    ~CasaDeDatos()
    {
        if (habia)
            qputenv("XDG_DATA_HOME", antes);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    CasaDeDatos(const CasaDeDatos &) = delete;
    CasaDeDatos &operator=(const CasaDeDatos &) = delete;
};

// How the record of a cut season download comes to be one nobody can follow.
enum class SinRegistro
{
    CopiaYEnlace,  // the season folder copied (`cp -a`) to a new disk, its link repointed
    DatosDelGrupo, // the data folder made group-writable for one start (`chmod -R g+w`)
    Apagon,        // a power cut loses the new staging folder's entries, the synced copies stay
    // the season folder renamed inside the data folder, the way out of the wait taken, one more
    // start, then the folder put back
    RenombradaYDevuelta,
};

} // namespace

Q_DECLARE_METATYPE(SinRegistro)

class TestDiarioInstalacion : public QObject
{
    Q_OBJECT

private slots:
    // Whatever stands at a lock's path never keeps the program, an install or the recovery of
    // a cut one out, and nothing is written through it: what a crash leaves of a lock file is
    // taken again, anything else is set aside beside it, as root and as an ordinary user.
    void loQueOcupaLosCerrojos_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("usuario");
        QTest::addColumn<bool>("apartado"); // renamed aside rather than taken as the lock file
        const struct
        {
            const char *clase;
            bool apartado;
        } clases[] = {{"vacío", false},
                      {"basura", false},
                      {"de un proceso que ya no existe", false},
                      {"de un proceso matado", false},
                      {"ilegible", false},
                      {"carpeta vacía", true},
                      {"carpeta con archivos", true},
                      {"enlace duro a un documento", true},
                      {"enlace simbólico a un documento", true},
                      {"enlace simbólico a nada", true},
                      {"fifo", true},
                      {"de otro usuario", true}};
        const bool raiz = pasaPorEncimaDeLosPermisos();
        for (const auto &k : clases) {
            const QString clase = QString::fromUtf8(k.clase);
            // Another user's file is made with chown, and as "nobody" it is root's.
            if (clase == "de otro usuario" &&
                !(puedeCederArchivos() && ComoUsuarioComun::puedeSerOtroUsuario()))
                continue;
            if (raiz)
                QTest::newRow(qPrintable(clase + ", root")) << clase << false << k.apartado;
            QTest::newRow(qPrintable(clase + ", el usuario")) << clase << true << k.apartado;
        }
    }
    void loQueOcupaLosCerrojos()
    {
        QFETCH(QString, clase);
        QFETCH(bool, usuario);
        QFETCH(bool, apartado);
        // In `a` both locks are taken in the way of a start and an install; in `b` an install
        // was cut past its point of no return before anything took the place of its lock.
        Carpetas a(ComoUsuarioComun::plantillaCarpeta("corvanta-cerrojo"));
        Carpetas b(ComoUsuarioComun::plantillaCarpeta("corvanta-cerrojo"));
        a.prepararVersion();
        const QByteArray documento = readFile(a.documento);
        if (usuario) {
            cederTodo(a.raiz.path());
            cederTodo(b.raiz.path());
        }
        comoQuien(usuario, [&] { instalacionCortada(b); });
        const QList<std::pair<QString, const Carpetas *>> cerrojos{
            {a.datos + "/Corvanta.lock", &a},
            {a.staging + "/" + CerrojoInstalacion, &a},
            {b.staging + "/" + CerrojoInstalacion, &b}};
        for (const auto &[ruta, c] : cerrojos) {
            comoQuien(usuario, [&, ruta = ruta, c = c] { ocupar(ruta, clase, c->documento); });
            if (clase == "de otro usuario") {
                const uid_t otro = usuario ? 0 : 65534;
                QVERIFY(::lchown(QFile::encodeName(ruta).constData(), otro, otro) == 0);
            }
            QVERIFY(hayAlgo(ruta));
        }
        if (QTest::currentTestFailed())
            return;

        comoQuien(usuario, [&] {
            QVERIFY(!ProgramaPrincipalEnUso(a.datos));
            QVERIFY(!InstalacionEnCurso(a.staging));
            {
                SingleInstance programa(a.datos);
                QVERIFY(programa.isFirst());
            }
            QStringList avisos;
            int esperas = 0;
            QCOMPARE(Instalar(a.entorno(avisos, esperas)), ResultadoInstalacion::Instalada);
            QCOMPARE(avisos, QStringList());
            QCOMPARE(esperas, 0);
            QCOMPARE(readFile(a.programa + "/Corvanta"), Nueva);

            QCOMPARE(recuperar(b), QString());
            instalacionCompleta(b);
        });
        for (const auto &[ruta, c] : cerrojos) {
            const QStringList aparte = apartadosDe(ruta);
            QCOMPARE(aparte.size(), apartado ? 1 : 0);
            QCOMPARE(readFile(c->documento), documento);
            QVERIFY(!hayAlgo(c->documento + ".nuevo"));
            if (clase == "carpeta con archivos")
                QCOMPARE(readFile(aparte.first() + "/Partidos/jornada.txt"),
                         QByteArray("del jugador"));
        }
    }

    // The staging folder's lock file a killed download or updater left goes at the next start,
    // once nobody holds it; a live holder's stays, and keeps refusing.
    void cerrojoDeUnaInstalacionMatada_data()
    {
        QTest::addColumn<bool>("vivo");
        QTest::newRow("su dueño, matado") << false;
        QTest::newRow("su dueño, vivo") << true;
    }
    void cerrojoDeUnaInstalacionMatada()
    {
        QFETCH(bool, vivo);
        Carpetas c;
        const QString cerrojo = c.staging + "/" + CerrojoInstalacion;
        Poseedor poseedor;
        QVERIFY(poseedor.sostener(c.staging, CerrojoInstalacion));
        if (!vivo)
            poseedor.matar();
        QVERIFY(hayAlgo(cerrojo));
        QCOMPARE(recuperar(c), QString());
        QCOMPARE(hayAlgo(cerrojo), vivo);
        QCOMPARE(InstalacionEnCurso(c.staging), vivo);
        if (vivo)
            poseedor.matar();
    }

    // A lock a live process holds keeps refusing whatever its file's mode becomes: the system's
    // lock on the open file is what counts, not whether the file can be opened.
    void cerrojoSostenidoCambiadoDeModo_data()
    {
        QTest::addColumn<bool>("usuario");
        QTest::addColumn<int>("modo");
        for (const int modo : {0, 0200}) {
            const QString nombre = QString::number(modo, 8).rightJustified(3, '0');
            if (pasaPorEncimaDeLosPermisos())
                QTest::newRow(qPrintable(nombre + ", root")) << false << modo;
            QTest::newRow(qPrintable(nombre + ", el usuario")) << true << modo;
        }
    }
    void cerrojoSostenidoCambiadoDeModo()
    {
        QFETCH(bool, usuario);
        QFETCH(int, modo);
        Carpetas c(ComoUsuarioComun::plantillaCarpeta("corvanta-cerrojo"));
        c.prepararVersion();
        if (usuario)
            cederTodo(c.raiz.path());
        comoQuien(usuario, [&] {
            const std::pair<QString, QString> cerrojos[] = {
                {c.datos, "Corvanta.lock"}, {c.staging, QString::fromLatin1(CerrojoInstalacion)}};
            for (const auto &[carpeta, nombre] : cerrojos) {
                const bool instalador = nombre == CerrojoInstalacion;
                Poseedor vivo;
                QVERIFY(vivo.sostener(carpeta, nombre));
                QVERIFY(::chmod(QFile::encodeName(carpeta + "/" + nombre).constData(),
                                mode_t(modo)) == 0);
                QVERIFY(instalador ? InstalacionEnCurso(carpeta) : ProgramaPrincipalEnUso(c.datos));
                {
                    SingleInstance segundo(carpeta, nombre);
                    QVERIFY(!segundo.isFirst());
                    QCOMPARE(segundo.problem(), QString());
                }
                if (instalador) {
                    QStringList avisos;
                    int esperas = 0;
                    EntornoInstalacion entorno = c.entorno(avisos, esperas);
                    entorno.programaEnUso = [] { return false; };
                    QCOMPARE(Instalar(entorno), ResultadoInstalacion::Fallida);
                    QCOMPARE(avisos, QStringList{"Error: Hay otra instalación de Corvanta en "
                                                 "curso. No se ha instalado ningún archivo."});
                    QCOMPARE(readFile(c.programa + "/Corvanta"), Vieja);
                }
                vivo.matar();
                SingleInstance despues(carpeta, nombre);
                QVERIFY(despues.isFirst());
            }
        });
    }

    // Recovery that can't take its lock says why and leaves the cut set to the next start,
    // which finishes it once the lock can be taken.
    void recuperacionSinCerrojo()
    {
        Carpetas c(ComoUsuarioComun::plantillaCarpeta("corvanta-cerrojo"));
        cederTodo(c.raiz.path());
        ComoUsuarioComun usuario;
        QVERIFY(usuario.activo());
        instalacionCortada(c);
        const QString cerrojo = c.staging + "/" + CerrojoInstalacion;
        QVERIFY(QDir().mkdir(cerrojo));
        // The folder can't be set aside from a staging folder its user can't write.
        const QByteArray staging = QFile::encodeName(c.staging);
        QVERIFY(::chmod(staging.constData(), 0500) == 0);
        const auto antes = c.foto();
        const QString mensaje = recuperar(c);
        QVERIFY(::chmod(staging.constData(), 0700) == 0);
        QCOMPARE(mensaje, "No se pudo terminar ni deshacer una instalación interrumpida de "
                          "Corvanta. En el lugar del archivo de bloqueo " +
                              cerrojo +
                              " hay una carpeta y no se pudo apartar: no tiene permiso para "
                              "hacerlo.");
        QCOMPARE(c.foto(), antes);
        QVERIFY(QFile::exists(c.staging + "/" + DiarioInstalacion));

        QCOMPARE(recuperar(c), QString());
        instalacionCompleta(c);
    }

    // A lock another running process holds still refuses, with the words of today.
    void cerrojoDeOtroProceso()
    {
        Carpetas c;
        c.prepararVersion();
        {
            Poseedor principal;
            QVERIFY(principal.sostener(c.datos, "Corvanta.lock"));
            QVERIFY(!SingleInstance(c.datos).isFirst());
            QVERIFY(ProgramaPrincipalEnUso(c.datos));
        }
        Poseedor tessaron;
        QVERIFY(tessaron.sostener(c.staging, CerrojoInstalacion));
        QVERIFY(InstalacionEnCurso(c.staging));
        QString mensaje;
        try {
            Actualizacion::Preparacion(c.datos, c.programa);
        } catch (const Error &e) {
            mensaje = e.description();
        }
        QCOMPARE(mensaje, "Se está instalando una actualización del programa. Espere a que "
                          "termine y vuelva a intentarlo.");
        QStringList avisos;
        int esperas = 0;
        EntornoInstalacion entorno = c.entorno(avisos, esperas);
        entorno.programaEnUso = [] { return false; };
        QCOMPARE(Instalar(entorno), ResultadoInstalacion::Fallida);
        QCOMPARE(avisos, QStringList{"Error: Hay otra instalación de Corvanta en curso. No se ha "
                                     "instalado ningún archivo."});
        QCOMPARE(readFile(c.programa + "/Corvanta"), Vieja);

        tessaron.matar();
        avisos.clear();
        QCOMPARE(Instalar(entorno), ResultadoInstalacion::Instalada);
        QCOMPARE(readFile(c.programa + "/Corvanta"), Nueva);
    }

    // The updater started by hand while a download holds the staging folder refuses without
    // looking at it: the download's files stay as they are, and the program download, once it
    // hands over, gets them installed; the season download installs its own.
    void actualizadorDuranteUnaDescarga_data()
    {
        QTest::addColumn<bool>("temporada");
        QTest::newRow("del programa") << false;
        QTest::newRow("de temporada") << true;
    }
    void actualizadorDuranteUnaDescarga()
    {
        QFETCH(bool, temporada);
        Carpetas c;
        const auto descargado = [&c] {
            QMap<QString, QByteArray> r;
            for (const QString &nombre : QDir(c.staging).entryList(QDir::Files | QDir::Hidden))
                if (nombre != CerrojoInstalacion)
                    r.insert(nombre, readFile(c.staging + "/" + nombre));
            return r;
        };
        Poseedor descarga;
        QVERIFY(descarga.sostener(c.staging, CerrojoInstalacion));
        // Half way through: the program's list is in and its files still coming, or the season
        // files are all in and not yet installed.
        if (temporada) {
            prepararTemporada(c);
        } else {
            c.prepararVersion();
            QVERIFY(QFile::remove(c.staging + "/Corvanta"));
        }
        const auto antes = c.foto();
        const auto enCurso = descargado();

        QStringList avisos;
        int esperas = 0;
        QStringList iniciados;
        EntornoInstalacion entorno = c.entorno(avisos, esperas);
        entorno.programaEnUso = [] { return false; };
        entorno.iniciar = [&iniciados](const QString &programa, const QString &) {
            iniciados << programa;
            return true;
        };
        QCOMPARE(Instalar(entorno), ResultadoInstalacion::Fallida);
        QCOMPARE(avisos, QStringList{"Error: Hay otra instalación de Corvanta en curso. No se ha "
                                     "instalado ningún archivo."});
        // The program the download runs in is not started a second time.
        QCOMPARE(iniciados, QStringList());
        QCOMPARE(descargado(), enCurso);
        QCOMPARE(c.foto(), antes);

        avisos.clear();
        if (temporada) {
            descarga.matar();
            InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
            for (const ArchivoDescargado &a : ArchivosTemporada)
                QCOMPARE(readFile(c.temporada + "/" + a.nombre), archivoSano(a.nombre));
            QCOMPARE(readFile(c.datos + "/Hist.rar"), archivoSano("Hist.rar"));
            return;
        }
        writeFile(c.staging + "/Corvanta", Nueva);
        // The hand-over: the program lets the folder go as it starts the updater and ends.
        descarga.matar();
        QCOMPARE(Instalar(entorno), ResultadoInstalacion::Instalada);
        QCOMPARE(avisos, QStringList());
        QCOMPARE(readFile(c.programa + "/Corvanta"), Nueva);
        QCOMPARE(iniciados, QStringList{c.programa + "/Corvanta"});
        QVERIFY(!QFile::exists(c.staging + "/VersionCVPr.txt"));
    }

    // Journals nobody's installation wrote: each is set aside and nothing is touched, run by
    // the user whose folders they are, and by root where the program is a package's.
    void diarioFalsificado_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("paquete");
        const QStringList casos{"preparando borra un documento",
                                "deshaciendo borra un documento",
                                "preparando borra un archivo del programa",
                                "colocando pone un oculto en lugar de un documento",
                                "colocando pone un guion en lugar de Corvanta",
                                "la limpieza borra un oculto ajeno",
                                "una carpeta vacía de fuera",
                                "una carpeta del programa tras un enlace",
                                "un destino tras un enlace",
                                "la marca del paquete",
                                "una ruta que sube",
                                "un nombre relativo que sale de los datos",
                                "un nombre relativo que sube a mitad",
                                "no es un diario"};
        for (const QString &caso : casos) {
            // The user's own consistent journal for the user's own program may do what the
            // user could; only a package's folder is out of reach there.
            if (caso != "colocando pone un guion en lugar de Corvanta")
                QTest::newRow(qPrintable(caso + ", el usuario")) << caso << false;
            QTest::newRow(qPrintable(caso + ", root con paquete")) << caso << true;
        }
    }
    void diarioFalsificado()
    {
        QFETCH(QString, caso);
        QFETCH(bool, paquete);
        Carpetas c(ComoUsuarioComun::plantillaCarpeta("corvanta-diario"));
        const QByteArray hashDocumento = sha(readFile(c.documento));
        const QByteArray hashCorvanta = sha(Vieja);
        QDir().mkpath(c.raiz.filePath("Fuera/Vacia"));
        QDir().mkpath(c.raiz.filePath("Vacia"));
        writeFile(c.raiz.filePath("Fuera/quiniela.tqr"), "otras apuestas");
        QVERIFY(QFile::link(c.raiz.filePath("Fuera"), c.programa + "/Enlace"));
        if (paquete || caso == "la marca del paquete")
            writeFile(c.programa + "/" + MarcaPaquete, "");

        QByteArray texto;
        if (caso == "preparando borra un documento") {
            texto = textoDiario("preparando", {paso(c.documento, hashDocumento)});
        } else if (caso == "deshaciendo borra un documento") {
            texto = textoDiario("deshaciendo", {paso(c.documento, hashDocumento)});
        } else if (caso == "preparando borra un archivo del programa") {
            texto = textoDiario("preparando", {paso(c.programa + "/Docs/LEEME.txt", sha("léeme"))});
        } else if (caso == "colocando pone un oculto en lugar de un documento") {
            const PasoDiario p = paso(c.documento, sha("escrito por otro"), hashDocumento);
            writeFile(p.nuevo, "escrito por otro");
            texto = textoDiario("colocando", {p});
        } else if (caso == "colocando pone un guion en lugar de Corvanta") {
            const PasoDiario p =
                paso(c.programa + "/Corvanta", sha("#!/bin/sh\nmalo\n"), hashCorvanta);
            writeFile(p.nuevo, "#!/bin/sh\nmalo\n");
            texto = textoDiario("colocando", {p});
        } else if (caso == "la limpieza borra un oculto ajeno") {
            const PasoDiario p = paso(c.programa + "/Corvanta", hashCorvanta, sha("otra"));
            writeFile(p.nuevo, "un archivo oculto del jugador");
            texto = textoDiario("colocando", {p});
        } else if (caso == "una carpeta vacía de fuera") {
            texto = textoDiario("deshaciendo", {}, {c.raiz.filePath("Vacia")});
        } else if (caso == "una carpeta del programa tras un enlace") {
            texto = textoDiario("deshaciendo", {}, {c.programa + "/Enlace/Vacia"});
        } else if (caso == "un destino tras un enlace") {
            const QString destino = c.programa + "/Enlace/quiniela.tqr";
            texto = textoDiario("deshaciendo", {paso(destino, sha("otras apuestas"))});
        } else if (caso == "la marca del paquete") {
            texto = textoDiario("deshaciendo", {paso(c.programa + "/" + MarcaPaquete, sha(""))});
        } else if (caso == "una ruta que sube") {
            texto = textoDiario("deshaciendo",
                                {paso(c.programa + "/../Documentos/quiniela.tqr", hashDocumento)});
        } else if (caso == "un nombre relativo que sale de los datos") {
            texto =
                textoDiario("deshaciendo", {paso("../../Documentos/quiniela.tqr", hashDocumento)});
        } else if (caso == "un nombre relativo que sube a mitad") {
            texto = textoDiario(
                "deshaciendo", {paso("../Temporada/../../Documentos/quiniela.tqr", hashDocumento)});
        } else {
            texto = randomBytes(200, 3);
        }
        escribirDiario(c, texto);
        const auto antes = c.foto();

        QString mensaje;
        if (paquete) {
            mensaje = recuperar(c);
        } else {
            cederTodo(c.raiz.path());
            ComoUsuarioComun usuario;
            QVERIFY(usuario.activo());
            mensaje = recuperar(c);
        }
        QCOMPARE(c.foto(), antes);
        // Before the point of no return no target was touched: one that holds other bytes than
        // the installation found is not its file (another folder where its own was), so the
        // set waits, touching nothing, and says what to do.
        if (caso == "preparando borra un archivo del programa" && !paquete) {
            QVERIFY2(mensaje.contains("LEEME.txt"), qPrintable(mensaje));
            QVERIFY(QFile::exists(c.staging + "/" + DiarioInstalacion));
            QCOMPARE(apartados(c.staging), QStringList());
            return;
        }
        QVERIFY(!QFile::exists(c.staging + "/" + DiarioInstalacion));
        const bool ilegible = caso == "no es un diario" || caso.startsWith("un nombre relativo");
        QVERIFY2(mensaje.startsWith(ilegible ? ApartadoIlegible : Apartado), qPrintable(mensaje));
        // A name that climbs twice is refused by the journal's own rule, not only by the place
        // check after it.
        if (caso == "un nombre relativo que sale de los datos")
            QVERIFY2(mensaje.contains("(el diario no es válido)"), qPrintable(mensaje));
        const QStringList apartado = apartados(c.staging);
        QCOMPARE(apartado.size(), 1);
        QCOMPARE(readFile(c.staging + "/" + apartado.first()), texto);
        QVERIFY2(mensaje.endsWith(" El registro queda guardado en " + c.staging + "/" +
                                  apartado.first() + "."),
                 qPrintable(mensaje));
        // Set aside for good: the next start has nothing to recover.
        QCOMPARE(recuperar(c), QString());
    }

    // Journals set aside one after another each keep a record of their own, which emptying the
    // staging folder keeps; each is told in the words of its kind of set: a season download's
    // never sends the player to install the program again. A set aside only because the
    // staging folder was opened to the group for one start is settled at the next start that
    // can follow it, its hidden copies and its record gone; the record of what is no journal
    // stays.
    void apartadosNoSePisan()
    {
        Carpetas c;
        prepararTemporada(c);
        const QString rutaDiario = c.staging + "/" + DiarioInstalacion;
        AlCambiar parada;
        parada.diario = rutaDiario;
        parada.alParar = [] { throw Parada(); };
        try {
            ConFallo con(parada);
            InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
            QFAIL("La instalación no se paró.");
        } catch (const Parada &) {
        }
        const QByteArray deTemporada = readFile(rutaDiario);
        QVERIFY(::chmod(QFile::encodeName(c.staging).constData(), 0770) == 0);
        const QString primero = recuperar(c);
        QVERIFY(::chmod(QFile::encodeName(c.staging).constData(), 0700) == 0);
        QVERIFY2(primero.startsWith("Una descarga de datos de temporada que se interrumpió no se "
                                    "ha terminado ni deshecho"),
                 qPrintable(primero));
        QVERIFY2(!primero.contains("instale"), qPrintable(primero));

        const QByteArray basura = randomBytes(200, 3);
        escribirDiario(c, basura);
        const QString segundo = recuperar(c);
        QVERIFY2(segundo.startsWith(ApartadoIlegible), qPrintable(segundo));

        const QStringList nombres = apartados(c.staging);
        QCOMPARE(nombres.size(), 2);
        QMap<QByteArray, QString> porContenido;
        for (const QString &n : nombres)
            porContenido.insert(readFile(c.staging + "/" + n), n);
        QCOMPARE(QSet<QByteArray>(porContenido.keyBegin(), porContenido.keyEnd()),
                 QSet<QByteArray>({deTemporada, basura}));

        {
            Actualizacion::Preparacion preparacion(c.datos, c.programa);
            preparacion.vaciar();
        }
        QCOMPARE(apartados(c.staging), QStringList{porContenido.value(basura)});
        for (const ArchivoDescargado &a : ArchivosTemporada)
            QCOMPARE(readFile(c.temporada + "/" + a.nombre), archivoSano(a.nombre));
        QCOMPARE(readFile(c.datos + "/Hist.rar"), archivoSano("Hist.rar"));
        QCOMPARE(QDir(c.temporada).entryList(QDir::Files | QDir::Hidden).size(),
                 qsizetype(std::size(ArchivosTemporada)));
        QCOMPARE(QDir(c.datos).entryList({".Hist.rar*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // An installation cut with its files half old and half new, whose journal a start could not
    // follow (the journal, or the staging folder, opened to the group) and so set aside: every
    // later start that still can't follow it says so, once, in the words of its kind of set,
    // naming its files and the program's own way to make them whole; once it can be followed,
    // it is, and nothing more is said.
    void apartadoMezcladoSeDiceCadaArranque_data()
    {
        QTest::addColumn<bool>("temporada");
        QTest::newRow("actualización, su diario abierto al grupo") << false;
        QTest::newRow("datos de temporada, la carpeta de preparación abierta al grupo") << true;
    }
    void apartadoMezcladoSeDiceCadaArranque()
    {
        QFETCH(bool, temporada);
        std::optional<Carpetas> carpetas;
        QStringList nuevos; // files the cut left new, beside others left old
        if (!temporada) {
            carpetas.emplace();
            instalacionCortada(*carpetas);
            nuevos << "/Corvanta";
        }
        // The first step of the season's installation past which some of its files are new.
        for (int paso = 1; temporada && nuevos.isEmpty() && paso < 100; ++paso) {
            carpetas.emplace();
            prepararTemporada(*carpetas);
            FalloGuardado corte;
            corte.paso = paso;
            corte.alFallar = [] { throw Parada(); };
            try {
                ConFallo con(corte);
                InstalarArchivosTemporada(carpetas->staging, carpetas->temporada, carpetas->datos);
            } catch (const Parada &) {
            }
            for (const ArchivoDescargado &a : ArchivosTemporada) {
                if (readFile(carpetas->temporada + "/" + a.nombre) == archivoSano(a.nombre))
                    nuevos << "/" + QString(a.nombre);
            }
        }
        QVERIFY(!nuevos.isEmpty());
        const Carpetas &c = *carpetas;
        const QString diario = c.staging + "/" + DiarioInstalacion;
        QVERIFY(QFile::exists(diario));
        const QString abierto = temporada ? c.staging : diario;
        QVERIFY(::chmod(QFile::encodeName(abierto).constData(), temporada ? 0770 : 0660) == 0);
        QVERIFY2(!recuperar(c).isEmpty(), "no se apartó");
        const QString carpetaDiario = c.staging;
        const QStringList registro = apartados(carpetaDiario);
        QCOMPARE(registro.size(), 1);
        const auto foto = c.foto();
        const auto arranque = [&] {
            QStringList avisos;
            try {
                RecuperarInstalacion(c.datos, c.programa, nullptr, &avisos);
            } catch (const Error &e) {
                avisos << "Error: " + e.description();
            }
            return avisos;
        };
        for (int vez = 1; vez <= 2; ++vez) {
            const QStringList avisos = arranque();
            QCOMPARE(avisos.size(), 1);
            const QString &aviso = avisos[0];
            QVERIFY2(aviso.startsWith(temporada ? "Una descarga de datos de temporada"
                                                : "Una actualización de Corvanta"),
                     qPrintable(aviso));
            QVERIFY2(aviso.contains(temporada ? "«Actualización por Internet»"
                                              : "«Actualización del programa»"),
                     qPrintable(aviso));
            QVERIFY2(aviso.contains(registro[0]), qPrintable(aviso));
            // Each file by its name, its folder named after it.
            for (const QString &n : std::as_const(nuevos))
                QVERIFY2(
                    !aviso.contains(n + ",") &&
                        aviso.contains(QRegularExpression(
                            " " + QRegularExpression::escape(n.mid(1)) + "[^;:]*, en la carpeta ")),
                    qPrintable(aviso));
            QCOMPARE(c.foto(), foto);
        }
        if (!temporada)
            QVERIFY(::chmod(QFile::encodeName(carpetaDiario + "/" + registro[0]).constData(),
                            0600) == 0);
        else
            QVERIFY(::chmod(QFile::encodeName(abierto).constData(), 0700) == 0);
        QCOMPARE(arranque(), QStringList());
        QCOMPARE(apartados(carpetaDiario), QStringList());
        if (temporada) {
            for (const ArchivoDescargado &a : ArchivosTemporada)
                QCOMPARE(readFile(c.temporada + "/" + a.nombre), archivoSano(a.nombre));
        } else {
            instalacionCompleta(c);
        }
        QCOMPARE(arranque(), QStringList());
    }

    // An update cut at each step past which the program folder holds its hidden copies (the
    // earlier program among them), its journal set aside as it can't be followed (opened to the
    // group): once its files stand whole, cut past its last switch or installed again, the next
    // start removes those copies and the record, and says nothing. While its files stand
    // mixed, everything of it stays, told.
    void apartadoAsentadoSeRetira_data()
    {
        QTest::addColumn<int>("paso");
        QTest::addColumn<bool>("reinstalada");
        QTest::addColumn<bool>("seRetira");
        QTest::newRow("mezclada") << 3 << false << false;
        for (int paso = 3; paso <= 5; ++paso)
            QTest::addRow("cortada en el paso %d, instalada de nuevo", paso)
                << paso << true << true;
        for (int paso = 4; paso <= 5; ++paso)
            QTest::addRow("cortada en el paso %d, ya entera", paso) << paso << false << true;
    }
    void apartadoAsentadoSeRetira()
    {
        QFETCH(int, paso);
        QFETCH(bool, reinstalada);
        QFETCH(bool, seRetira);
        Carpetas c;
        FalloGuardado corte;
        instalacionCortada(c, corte, paso);
        QVERIFY(::chmod(QFile::encodeName(c.staging + "/" + DiarioInstalacion).constData(), 0660) ==
                0);
        QVERIFY(!recuperar(c).isEmpty());
        QCOMPARE(apartados(c.staging).size(), 1);
        const QStringList ocultos =
            QDir(c.programa).entryList({".*-*"}, QDir::Files | QDir::Hidden | QDir::System);
        QVERIFY(!ocultos.isEmpty());
        if (reinstalada) {
            writeFile(c.programa + "/Corvanta", Nueva);
            writeFile(c.programa + "/Ayudante", "ayudante");
        }
        const auto foto = c.foto();
        QStringList avisos;
        RecuperarInstalacion(c.datos, c.programa, nullptr, &avisos);
        if (seRetira) {
            QCOMPARE(avisos, QStringList());
            instalacionCompleta(c);
            QCOMPARE(apartados(c.staging), QStringList());
        } else {
            QCOMPARE(avisos.size(), 1);
            QCOMPARE(c.foto(), foto);
            QCOMPARE(apartados(c.staging).size(), 1);
        }
    }

    // In a program folder its group may write, a folder an update makes takes the group's write
    // bit and group from its parent, whatever the umask: another user of the group updates
    // next, and writes in it.
    void carpetaNuevaParaElGrupo()
    {
        if (!ComoUsuarioComun::puedeSerOtroUsuario() || !puedeCederArchivos())
            QSKIP("Otra usuaria del grupo necesita poder cambiar de usuario y de grupo.");
        Carpetas c(ComoUsuarioComun::plantillaCarpeta("corvanta-grupo"));
        ComoUsuarioComun::abrir(c.raiz.path(), false);
        abrirAlGrupo(c.programa);
        for (const QString &r : {c.programa, c.programa + "/Docs"})
            QVERIFY(::chown(QFile::encodeName(r).constData(), -1, ComoUsuarioComun::kNadie) == 0);
        prepararVersionConCarpeta(c);
        QStringList avisos;
        int esperas = 0;
        const mode_t umaskAnterior = ::umask(022);
        const ResultadoInstalacion r = Instalar(c.entorno(avisos, esperas));
        ::umask(umaskAnterior);
        QCOMPARE(r, ResultadoInstalacion::Instalada);
        struct stat st = {};
        QVERIFY(::stat(QFile::encodeName(c.programa + "/Ayuda").constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0775));
        QCOMPARE(st.st_gid, gid_t(ComoUsuarioComun::kNadie));

        const QString suyos = c.raiz.filePath("datosDeElla");
        QVERIFY(QDir().mkpath(suyos));
        ComoUsuarioComun::ceder(suyos);
        comoQuien(true, [&] {
            const QString staging = Actualizacion::Carpeta(suyos);
            QVERIFY(QDir().mkdir(staging));
            QVERIFY(QFile::setPermissions(staging,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            prepararVersionConCarpeta(staging, "#!/bin/sh\nsuya\n", "su ayuda");
            QStringList suyas;
            EntornoInstalacion e = c.entorno(suyas, esperas);
            e.rutaTrabajo = suyos;
            QCOMPARE(Instalar(e), ResultadoInstalacion::Instalada);
            QCOMPARE(suyas, QStringList());
        });
        QCOMPARE(readFile(c.programa + "/Corvanta"), QByteArray("#!/bin/sh\nsuya\n"));
        QCOMPARE(readFile(c.programa + "/Ayuda/Ayuda.txt"), QByteArray("su ayuda"));
    }

    // A journal anyone but the running user could have written is not followed, however right
    // it looks: root running with a home another user can write.
    void diarioDeOtro_data()
    {
        QTest::addColumn<QString>("caso");
        if (puedeCederArchivos()) {
            QTest::newRow("carpeta de otro usuario") << "carpeta de otro";
            // Each check on its own: the folder another user's, the journal still the running
            // user's; the journal another user's in the running user's folder.
            QTest::newRow("carpeta de otro usuario, diario propio") << "solo la carpeta de otro";
            QTest::newRow("diario de otro usuario") << "diario de otro";
        }
        QTest::newRow("carpeta que otros pueden escribir") << "carpeta abierta";
        QTest::newRow("diario que otros pueden escribir") << "diario abierto";
        QTest::newRow("diario que es un enlace") << "enlace";
    }
    void diarioDeOtro()
    {
        QFETCH(QString, caso);
        Carpetas c;
        const PasoDiario p = paso(c.programa + "/Corvanta", sha("#!/bin/sh\nmalo\n"), sha(Vieja));
        writeFile(p.nuevo, "#!/bin/sh\nmalo\n");
        const QByteArray texto = textoDiario("colocando", {p});
        const QString ruta = c.staging + "/" + DiarioInstalacion;
        if (caso == "enlace") {
            writeFile(c.raiz.filePath("otro.diario"), texto);
            QVERIFY(QFile::link(c.raiz.filePath("otro.diario"), ruta));
        } else {
            escribirDiario(c, texto);
        }
        if (caso == "carpeta de otro" || caso == "solo la carpeta de otro")
            QVERIFY(chown(QFile::encodeName(c.staging).constData(), 65534, 65534) == 0);
        if (caso == "carpeta de otro" || caso == "diario de otro")
            QVERIFY(chown(QFile::encodeName(ruta).constData(), 65534, 65534) == 0);
        if (caso == "carpeta abierta")
            QVERIFY(::chmod(QFile::encodeName(c.staging).constData(), 0777) == 0);
        if (caso == "diario abierto")
            QVERIFY(::chmod(QFile::encodeName(ruta).constData(), 0666) == 0);
        const auto antes = c.foto();

        const QString mensaje = recuperar(c);
        QVERIFY2(mensaje.contains("no es solo del usuario que ejecuta el programa"),
                 qPrintable(mensaje));
        QCOMPARE(c.foto(), antes);
        QCOMPARE(readFile(c.programa + "/Corvanta"), Vieja);
    }

    // Two installations share one data folder. An update of A is stopped at each of its steps;
    // then B starts, then A. B leaves A's set alone, and A comes back old or new whole.
    void dosInstalacionesCompartenDatos()
    {
        const auto arranca = [](const Carpetas &c, const QString &programa) {
            try {
                RecuperarInstalacion(c.datos, programa);
            } catch (const Error &e) {
                return e.description();
            }
            return QString();
        };
        const auto actualizar = [](const Carpetas &c) {
            c.prepararVersion();
            QStringList avisos;
            int esperas = 0;
            EntornoInstalacion e = c.entorno(avisos, esperas);
            return Instalar(e);
        };
        FalloGuardado cuenta;
        QMap<QString, QByteArray> viejo;
        QMap<QString, QByteArray> nuevo;
        {
            Carpetas c;
            viejo = c.foto();
            ConFallo con(cuenta);
            QCOMPARE(actualizar(c), ResultadoInstalacion::Instalada);
            nuevo = c.foto();
        }
        QVERIFY(viejo != nuevo);
        QVERIFY(cuenta.pasosDados > 2);
        const auto soloA = [](QMap<QString, QByteArray> f) {
            f.removeIf([](const auto &it) { return !it.key().startsWith("/programa/"); });
            return f;
        };
        for (int n = 0; n < cuenta.pasosDados; ++n) {
            Carpetas c;
            const QString b = c.raiz.filePath("programaB");
            writeFile(b + "/Corvanta", "Corvanta de B");
            FalloGuardado parada;
            parada.paso = n;
            parada.alFallar = [] { throw Parada(); };
            try {
                ConFallo con(parada);
                actualizar(c);
            } catch (const Parada &) {
            }
            const QString caso = QStringLiteral("paso %1: ").arg(n);
            const auto deA = soloA(c.foto());
            QVERIFY2(arranca(c, b).isEmpty(), qPrintable(caso));
            QCOMPARE(soloA(c.foto()), deA);
            QCOMPARE(readFile(b + "/Corvanta"), QByteArray("Corvanta de B"));
            QVERIFY2(arranca(c, c.programa).isEmpty(), qPrintable(caso + arranca(c, c.programa)));
            const auto visto = soloA(c.foto());
            QVERIFY2(visto == soloA(viejo) || visto == soloA(nuevo),
                     qPrintable(caso + QStringList(visto.keys()).join(' ')));
        }
    }

    // An update of the program or of the season data stopped at each of its steps, then the
    // arrangement of the row, then the starts it brings: the set reads old or new whole with
    // no copy, mark or journal of it left, nothing outside it changes, and the next update of
    // the same kind writes.
    void cortadaEnCadaArreglo_data()
    {
        QTest::addColumn<bool>("temporada");
        QTest::addColumn<QString>("arreglo");
        const QStringList arreglos{"en su sitio",
                                   "otra instalación descarga la temporada",
                                   "carpeta del programa de su grupo",
                                   "copiada tras el corte",
                                   "movida tras el corte",
                                   "cortada por la versión anterior",
                                   "solo lectura",
                                   "copias ajenas",
                                   "carpeta de temporada en otro disco",
                                   "carpeta de temporada en otro disco, ausente al arrancar y "
                                   "de vuelta después",
                                   "carpeta de temporada sin permiso al arrancar",
                                   "carpeta de temporada en otro disco, enlazada a una copia al "
                                   "arrancar",
                                   "movida tras el corte de la versión anterior",
                                   "carpeta del programa de su grupo, otra usuaria arranca"};
        for (const bool temporada : {false, true}) {
            for (const QString &arreglo : arreglos) {
                // A program folder copied, moved or opened to its group is no part of the season.
                if (temporada && (arreglo.contains("tras el corte") || arreglo.contains("grupo")))
                    continue;
                if (!temporada && arreglo.contains("carpeta de temporada"))
                    continue;
                QTest::newRow(qPrintable((temporada ? "temporada, " : "versión, ") + arreglo))
                    << temporada << arreglo;
            }
        }
    }
    void cortadaEnCadaArreglo()
    {
        QFETCH(bool, temporada);
        QFETCH(QString, arreglo);
        const bool usuario = arreglo == "solo lectura" || arreglo.contains("sin permiso");
        if (usuario && pasaPorEncimaDeLosPermisos() && !ComoUsuarioComun::puedeSerOtroUsuario())
            QSKIP("Un disco de solo lectura necesita un usuario sin privilegios.");
        const bool ella = arreglo.contains("otra usuaria");
        if (ella && (!ComoUsuarioComun::puedeSerOtroUsuario() || !puedeCederArchivos()))
            QSKIP("Otra usuaria del grupo necesita poder cambiar de usuario y de grupo.");
        const bool grupo = arreglo.contains("grupo") || arreglo.contains("tras el corte") ||
                           arreglo.contains("anterior") || arreglo == "copias ajenas";
        const bool descargaOtra = arreglo.contains("otra instalación") || grupo;
        const bool otroDisco = arreglo.contains("otro disco");
        const auto preparar = [&](const Carpetas &c) {
            writeFile(c.raiz.filePath("programaB/Corvanta"), "Corvanta de B");
            if (grupo)
                abrirAlGrupo(c.programa);
            if (otroDisco) {
                const QString disco = c.raiz.filePath("otroDisco/Temporada");
                QVERIFY(QDir().mkpath(disco));
                QVERIFY(QDir(c.temporada).removeRecursively());
                QVERIFY(::symlink("../otroDisco/Temporada",
                                  QFile::encodeName(c.temporada).constData()) == 0);
            }
            if (temporada)
                prepararTemporada(c);
            else
                prepararVersionConCarpeta(c);
            if (usuario)
                cederTodo(c.raiz.path());
        };
        const auto instalar = [temporada](const Carpetas &c) {
            if (temporada) {
                InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
                return;
            }
            QStringList avisos;
            int esperas = 0;
            QCOMPARE(Instalar(c.entorno(avisos, esperas)), ResultadoInstalacion::Instalada);
        };
        const QString conjunto = otroDisco ? "/" : temporada ? "/datos/" : "/programa/";
        FalloGuardado cuenta;
        QMap<QString, QByteArray> viejo;
        QMap<QString, QByteArray> nuevo;
        {
            Carpetas c(ComoUsuarioComun::plantillaCarpeta("corvanta-arreglo"));
            preparar(c);
            viejo = bajo(c.foto(), conjunto);
            comoQuien(usuario, [&] {
                ConFallo con(cuenta);
                instalar(c);
            });
            nuevo = bajo(c.foto(), conjunto);
        }
        QVERIFY(viejo != nuevo);
        int casos = 0;
        for (const PuntoDeFallo &punto : puntosDeFallo(cuenta)) {
            Carpetas c(ComoUsuarioComun::plantillaCarpeta("corvanta-arreglo"));
            preparar(c);
            const QString b = c.raiz.filePath("programaB");
            const auto antes = c.foto();
            QString programa = c.programa;
            QString prefijo = conjunto;
            QStringList avisos;
            comoQuien(usuario, [&] {
                FalloGuardado parada;
                punto.aplicar(parada);
                parada.alFallar = [] { throw Parada(); };
                ConFallo con(parada);
                try {
                    instalar(c);
                } catch (const Parada &) {
                }
            });
            const QString caso = punto.nombre() + ": ";
            QMap<QString, QByteArray> ajenas;
            if (arreglo.contains("de la versión anterior")) {
                aFormaAnterior(c, c.programa + "/" + DiarioPrograma, c.programa);
            }
            if (arreglo == "cortada por la versión anterior") {
                if (temporada)
                    aFormaAnterior(c, c.staging + "/" + DiarioInstalacion, c.staging);
                else
                    aFormaAnterior(c, c.programa + "/" + DiarioPrograma, c.programa);
            } else if (arreglo == "copias ajenas") {
                // Hidden names of the kind an installation gives, that no journal names.
                const QString destino =
                    temporada ? c.temporada + "/Jlig2.rar" : c.programa + "/Corvanta";
                for (const char *clase : {"nuevo", "anterior"}) {
                    const QString ruta = oculto(destino, clase, "0badf00d");
                    writeFile(ruta, "de otro");
                    ajenas.insert(ruta.mid(c.raiz.path().size()), "de otro");
                }
            } else if (arreglo.startsWith("copiada tras el corte") ||
                       arreglo.startsWith("movida tras el corte")) {
                const QString otra = c.raiz.filePath(
                    arreglo.startsWith("copiada") ? "programaCopia" : "programaMovido");
                if (arreglo.startsWith("copiada")) {
                    QCOMPARE(QProcess::execute("cp", {"-a", c.programa, otra}), 0);
                    const QString mensaje = recuperar(c, otra);
                    QVERIFY2(mensaje.isEmpty(), qPrintable(caso + mensaje));
                    const auto copia = bajo(c.foto(), "/programaCopia/");
                    QVERIFY2(copia == viejo || copia == nuevo,
                             qPrintable(caso + QStringList(copia.keys()).join(' ')));
                } else {
                    QVERIFY(QDir().rename(c.programa, otra));
                    programa = otra;
                    prefijo = "/programaMovido/";
                }
            }
            const QString rutaDiario =
                temporada ? c.staging + "/" + DiarioInstalacion : c.programa + "/" + DiarioPrograma;
            if (arreglo.contains("sin permiso") || arreglo.contains("enlazada a una copia")) {
                // The season folder can't be opened, or its link leads to a copy of it on another
                // disk: the set waits with the true reason, neither settled nor set aside, the
                // copy untouched; once the folder is back the start settles it.
                const bool pendiente = hayAlgo(rutaDiario);
                const QByteArray diarioCortado = readFile(rutaDiario, "<falta>");
                const QString copia = c.raiz.filePath("otroDisco2/Temporada");
                if (arreglo.contains("sin permiso")) {
                    QVERIFY(::chmod(QFile::encodeName(c.temporada).constData(), 0) == 0);
                } else {
                    QVERIFY(QDir().mkpath(QFileInfo(copia).path()));
                    QCOMPARE(QProcess::execute(
                                 "cp", {"-a", c.raiz.filePath("otroDisco/Temporada"), copia}),
                             0);
                    QVERIFY(QFile::remove(c.temporada));
                    QVERIFY(::symlink("../otroDisco2/Temporada",
                                      QFile::encodeName(c.temporada).constData()) == 0);
                }
                const auto cortada = c.foto();
                QString mensaje;
                comoQuien(usuario, [&] { mensaje = recuperar(c); });
                if (pendiente) {
                    QVERIFY2(mensaje.startsWith("Una descarga de datos de temporada que se "
                                                "interrumpió no se puede terminar ni deshacer "
                                                "todavía: "),
                             qPrintable(caso + mensaje));
                    QVERIFY2(mensaje.contains(arreglo.contains("sin permiso")
                                                  ? "no tiene permiso para abrir la carpeta"
                                                  : "lleva ahora a"),
                             qPrintable(caso + mensaje));
                    QVERIFY2(!mensaje.contains("instale") && !mensaje.contains("enlace o pasa"),
                             qPrintable(caso + mensaje));
                    QCOMPARE(readFile(rutaDiario, "<falta>"), diarioCortado);
                    QCOMPARE(apartados(c.staging), QStringList());
                } else {
                    QVERIFY2(mensaje.isEmpty(), qPrintable(caso + mensaje));
                }
                if (arreglo.contains("sin permiso")) {
                    QVERIFY(::chmod(QFile::encodeName(c.temporada).constData(), 0755) == 0);
                    QCOMPARE(fuera(c.foto(), {"/datos/Temporada/"}),
                             fuera(cortada, {"/datos/Temporada/"}));
                } else {
                    QCOMPARE(c.foto(), cortada);
                    QVERIFY(QDir(QFileInfo(copia).path()).removeRecursively());
                    QVERIFY(QFile::remove(c.temporada));
                    QVERIFY(::symlink("../otroDisco/Temporada",
                                      QFile::encodeName(c.temporada).constData()) == 0);
                }
            }
            if (ella) {
                // Another user in the program folder's group starts the program from it: the
                // owner's cut update is left as it stands, and she is told whose it is.
                const QString suyos = c.raiz.filePath("datosDeElla");
                QVERIFY(QDir().mkpath(suyos));
                ComoUsuarioComun::ceder(suyos);
                ComoUsuarioComun::abrir(c.raiz.path(), false);
                for (const QString &r : {c.programa, c.programa + "/Docs"})
                    QVERIFY(::chown(QFile::encodeName(r).constData(), -1,
                                    ComoUsuarioComun::kNadie) == 0);
                const bool pendiente = hayAlgo(rutaDiario);
                const QByteArray diarioCortado = readFile(rutaDiario, "<falta>");
                const auto cortada = c.foto();
                QString suyo;
                comoQuien(true, [&] {
                    try {
                        RecuperarInstalacion(suyos, c.programa);
                    } catch (const Error &e) {
                        suyo = e.description();
                    }
                });
                if (pendiente) {
                    QVERIFY2(suyo.startsWith("Una actualización de Corvanta que el usuario " +
                                             nombreDelUsuario() + " empezó en la carpeta " +
                                             c.programa + " no ha terminado."),
                             qPrintable(caso + suyo));
                } else {
                    QVERIFY2(suyo.isEmpty(), qPrintable(caso + suyo));
                }
                QCOMPARE(readFile(rutaDiario, "<falta>"), diarioCortado);
                QCOMPARE(fuera(c.foto(), {"/datosDeElla/"}), fuera(cortada, {"/datosDeElla/"}));
            }
            if (arreglo.contains("ausente")) {
                // The disk away: the set waits as the cut left it, its journal kept, told why at
                // each start, and a season download refuses rather than write over it.
                const QString disco = c.raiz.filePath("otroDisco/Temporada");
                const QString lejos = c.raiz.filePath("otroDisco/Temporada.desconectado");
                const bool pendiente = hayAlgo(rutaDiario);
                const QByteArray diarioCortado = readFile(rutaDiario, "<falta>");
                QVERIFY(QDir().rename(disco, lejos));
                const auto cortada = c.foto();
                const QString espera = "Una descarga de datos de temporada que se interrumpió no "
                                       "se puede terminar ni deshacer todavía: ";
                const QString porque =
                    "no se encuentra la carpeta de la temporada " +
                    QFileInfo(c.datos).canonicalFilePath() + "/Temporada, que está en " +
                    QFileInfo(c.raiz.path()).canonicalFilePath() + "/otroDisco/Temporada. ";
                const QString salida = "Si eso ya no va a ser posible (un disco perdido), Corvanta "
                                       "puede dejar ya como deben quedar los archivos que sí "
                                       "están a mano";
                for (int inicio = 0; inicio < 2; ++inicio) {
                    const QString mensaje = recuperar(c);
                    if (!pendiente) {
                        QVERIFY2(mensaje.isEmpty(), qPrintable(caso + mensaje));
                        break;
                    }
                    QVERIFY2(mensaje.startsWith(espera) && mensaje.contains(porque) &&
                                 mensaje.contains(salida) && !mensaje.contains("borre"),
                             qPrintable(caso + mensaje));
                    QCOMPARE(descargaDeOtra(c, c.programa), mensaje);
                    QCOMPARE(readFile(rutaDiario, "<falta>"), diarioCortado);
                    QCOMPARE(apartados(c.staging), QStringList());
                    QCOMPARE(c.foto(), cortada);
                }
                QVERIFY(QDir().rename(lejos, disco));
            }
            if (descargaOtra) {
                // Another installation's journal left in the shared staging folder is never
                // written over: its season download waits for it.
                const bool pendiente = hayAlgo(c.staging + "/" + DiarioInstalacion) && !temporada;
                const auto temporadaAntes = bajo(c.foto(), "/datos/");
                avisos << descargaDeOtra(c, b);
                if (pendiente) {
                    // It names the copy, its folder and the way out, whatever became of it.
                    QCOMPARE(avisos.last(), otraCopiaPendiente(c.programa));
                    QCOMPARE(bajo(c.foto(), "/datos/"), temporadaAntes);
                }
            }
            if (usuario) {
                const QString carpeta = temporada ? c.temporada : c.programa;
                QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0555) == 0);
                comoQuien(true, [&] { avisos << recuperar(c, programa); });
                QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0755) == 0);
            }
            QString mensaje;
            comoQuien(usuario, [&] { mensaje = recuperar(c, programa); });
            QVERIFY2(mensaje.isEmpty(), qPrintable(caso + mensaje + " / " + avisos.join(" / ")));

            auto visto = c.foto();
            for (auto it = ajenas.cbegin(); it != ajenas.cend(); ++it)
                QCOMPARE(visto.take(it.key()), it.value());
            const auto delConjunto = bajo(visto, prefijo);
            QVERIFY2(delConjunto == viejo || delConjunto == nuevo,
                     qPrintable(caso + QStringList(delConjunto.keys()).join(' ') + " / " +
                                avisos.join(" / ")));
            // Nothing outside the set changed but the season another installation installed.
            QStringList suyos{conjunto, prefijo, "/programaCopia/", "/datosDeElla/"};
            if (descargaOtra)
                suyos << "/datos/";
            QCOMPARE(fuera(visto, suyos), fuera(antes, suyos));
            QVERIFY2(!hayAlgo(c.staging + "/" + DiarioInstalacion), qPrintable(caso));
            QCOMPARE(readFile(b + "/Corvanta"), QByteArray("Corvanta de B"));

            // The next update writes.
            comoQuien(usuario, [&] {
                if (temporada) {
                    for (const ArchivoDescargado &a : ArchivosTemporada)
                        writeFile(c.staging + "/" + a.nombre, archivoSano(a.nombre));
                    writeFile(c.staging + "/Hist.rar", archivoSano("Hist.rar"));
                    InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
                    QCOMPARE(readFile(c.temporada + "/Jlig2.rar"), archivoSano("Jlig2.rar"));
                    return;
                }
                const QByteArray otra = "#!/bin/sh\notra\n";
                prepararVersionConCarpeta(c, otra);
                QStringList mas;
                int esperas = 0;
                EntornoInstalacion e = c.entorno(mas, esperas);
                e.carpetaPrograma = programa;
                QCOMPARE(Instalar(e), ResultadoInstalacion::Instalada);
                QCOMPARE(readFile(programa + "/Corvanta"), otra);
            });
            ++casos;
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(casos > 2);
    }

    // The owner's update of a program folder its group may write, running or cut, while another
    // user of the group starts the program from that folder: her start leaves the owner's
    // journal and files alone, says whose the update is, and calls it interrupted only once it
    // is; the owner's next start settles it.
    void actualizacionDeOtroUsuario()
    {
        if (!ComoUsuarioComun::puedeSerOtroUsuario() || !puedeCederArchivos())
            QSKIP("Otra usuaria del grupo necesita poder cambiar de usuario y de grupo.");
        Carpetas c(ComoUsuarioComun::plantillaCarpeta("corvanta-grupo"));
        ComoUsuarioComun::abrir(c.raiz.path(), false);
        abrirAlGrupo(c.programa);
        for (const QString &r : {c.programa, c.programa + "/Docs"})
            QVERIFY(::chown(QFile::encodeName(r).constData(), -1, ComoUsuarioComun::kNadie) == 0);
        const QString suyos = c.raiz.filePath("datosDeElla");
        QVERIFY(QDir().mkpath(suyos));
        ComoUsuarioComun::ceder(suyos);
        prepararVersionConCarpeta(c);
        const QString rutaDiario = c.programa + "/" + DiarioPrograma;

        // The owner's updater, stopped right after its journal said it was switching: it holds
        // there, as a running update does, until it is killed, as a cut one.
        HijoPrueba hijo;
        QVERIFY(hijo.iniciar([&] {
            AlCambiar parada;
            parada.diario = rutaDiario;
            parada.alParar = [] {
                (void)!::write(STDOUT_FILENO, "parado\n", 7);
                for (;;)
                    ::pause();
            };
            ConFallo con(parada);
            QStringList avisos;
            int esperas = 0;
            Instalar(c.entorno(avisos, esperas));
        }));
        QCOMPARE(hijo.primeraLinea(), QByteArray("parado\n"));
        const auto enCurso = c.foto();
        const QByteArray diarioDelDueno = readFile(rutaDiario);

        const auto arrancaElla = [&] {
            QString dicho;
            comoQuien(true, [&] {
                try {
                    RecuperarInstalacion(suyos, c.programa);
                } catch (const Error &e) {
                    dicho = e.description();
                }
            });
            return dicho;
        };
        QString dicho = arrancaElla();
        QCOMPARE(dicho, "El usuario " + nombreDelUsuario() +
                            " está instalando ahora una actualización de Corvanta en la carpeta " +
                            c.programa +
                            ". Corvanta se abre como estaba; cuando termine la actualización, "
                            "vuelva a abrirlo para usar la versión nueva.");
        QCOMPARE(fuera(c.foto(), {"/datosDeElla/"}), fuera(enCurso, {"/datosDeElla/"}));

        hijo.matar();
        dicho = arrancaElla();
        QVERIFY2(dicho.startsWith("Una actualización de Corvanta que el usuario " +
                                  nombreDelUsuario() + " empezó en la carpeta " + c.programa +
                                  " no ha terminado. Solo ese usuario puede terminarla"),
                 qPrintable(dicho));
        QCOMPARE(readFile(rutaDiario), diarioDelDueno);
        QCOMPARE(fuera(c.foto(), {"/datosDeElla/"}), fuera(enCurso, {"/datosDeElla/"}));

        QCOMPARE(recuperar(c), QString());
        QCOMPARE(readFile(c.programa + "/Corvanta"), Nueva);
        QCOMPARE(readFile(c.programa + "/Ayuda/Ayuda.txt"), QByteArray("ayuda de la versión"));
        QCOMPARE(QDir(c.programa).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"Corvanta"});
    }

    // A season-data download cut past its point of no return, whose season folder is on a disk
    // that is away: the start tells of season data and of the way out; a program update goes
    // ahead meanwhile, leaving the season set as it waits; and with the disk lost for good, the
    // way out the message names lets the next season download write.
    void temporadaEnEsperaConElDiscoPerdido()
    {
        Carpetas c;
        const QString disco = c.raiz.filePath("otroDisco/Temporada");
        QVERIFY(QDir().mkpath(disco));
        QVERIFY(QDir(c.temporada).removeRecursively());
        QVERIFY(::symlink("../otroDisco/Temporada", QFile::encodeName(c.temporada).constData()) ==
                0);
        prepararTemporada(c);
        const QString rutaDiario = c.staging + "/" + DiarioInstalacion;
        AlCambiar parada;
        parada.diario = rutaDiario;
        parada.alParar = [] { throw Parada(); };
        try {
            ConFallo con(parada);
            InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
            QFAIL("La instalación no se paró.");
        } catch (const Parada &) {
        }
        QVERIFY(QDir().rename(disco, disco + ".perdido"));
        const QByteArray diarioCortado = readFile(rutaDiario);

        const QString dicho = recuperar(c);
        QVERIFY2(dicho.startsWith("Una descarga de datos de temporada que se interrumpió no se "
                                  "puede terminar ni deshacer todavía: "),
                 qPrintable(dicho));
        QVERIFY2(dicho.endsWith("Si eso ya no va a ser posible (un disco perdido), Corvanta "
                                "puede dejar ya como deben quedar los archivos que sí están a "
                                "mano y guardar aparte el registro del resto, cuyos archivos se "
                                "quedarán como están."),
                 qPrintable(dicho));
        QVERIFY2(!dicho.contains("actualización") && !dicho.contains("borre"), qPrintable(dicho));

        // A season download refuses with the same words; a program download goes ahead.
        QCOMPARE(descargaDeOtra(c, c.programa), dicho);
        try {
            Actualizacion::Preparacion preparacion(c.datos, c.programa, true);
        } catch (const Error &e) {
            QFAIL(qPrintable(e.description()));
        }
        c.prepararVersion();
        QStringList avisos;
        int esperas = 0;
        QCOMPARE(Instalar(c.entorno(avisos, esperas)), ResultadoInstalacion::Instalada);
        QCOMPARE(readFile(c.programa + "/Corvanta"), Nueva);
        QCOMPARE(readFile(rutaDiario), diarioCortado);

        // The disk is not coming back: the player takes the way out the box offers, and the
        // history, at hand, is settled as the set went (on, past its point of no return); the
        // lost disk's files stay as the cut left them, and the journal is kept apart.
        const auto perdido = Carpetas::fotoDe(c.raiz.filePath("otroDisco"));
        const QString hecho = DarPorPerdido(c.datos, c.programa);
        const QStringList registro = apartados(c.staging);
        QCOMPARE(registro.size(), 1);
        QCOMPARE(hecho, "Lo que estaba a mano de la descarga de datos de temporada interrumpida "
                        "ha quedado como debía; lo demás se queda como está, y su registro queda "
                        "guardado en " +
                            c.staging + "/" + registro.first() + ".");
        QCOMPARE(readFile(c.staging + "/" + registro.first()), diarioCortado);
        QVERIFY(!hayAlgo(rutaDiario));
        QCOMPARE(readFile(c.datos + "/Hist.rar"), archivoSano("Hist.rar"));
        QCOMPARE(QDir(c.datos).entryList({".Hist.rar*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
        QCOMPARE(Carpetas::fotoDe(c.raiz.filePath("otroDisco")), perdido);
        // A new disk plugged in where the lost one was.
        QVERIFY(QDir().mkpath(disco));
        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(disco + "/" + a.nombre, QByteArray(a.tamanoRegistro, 'v'));
        QCOMPARE(descargaDeOtra(c, c.programa), QString());
        QCOMPARE(readFile(disco + "/Jlig2.rar"), archivoSano("Jlig2.rar"));
        QCOMPARE(readFile(c.datos + "/Hist.rar"), archivoSano("Hist.rar"));
    }

    // A season-data download whose season folder's disk is pulled once it has begun switching:
    // the step that fails finds the set waiting for that folder, so nothing is undone and its
    // journal stays; with the disk back, the next start settles it, and every file is whole.
    void discoQuitadoAlInstalar()
    {
        Carpetas c;
        const QString disco = c.raiz.filePath("otroDisco/Temporada");
        QVERIFY(QDir().mkpath(disco));
        QVERIFY(QDir(c.temporada).removeRecursively());
        QVERIFY(::symlink("../otroDisco/Temporada", QFile::encodeName(c.temporada).constData()) ==
                0);
        prepararTemporada(c);
        const QString rutaDiario = c.staging + "/" + DiarioInstalacion;
        AlCambiar quitado;
        quitado.diario = rutaDiario;
        quitado.alParar = [&] { QVERIFY(QDir().rename(disco, disco + ".fuera")); };
        {
            ConFallo con(quitado);
            QVERIFY_THROWS_EXCEPTION(Error,
                                     InstalarArchivosTemporada(c.staging, c.temporada, c.datos));
        }
        QVERIFY2(hayAlgo(rutaDiario), "la instalación borró su diario mientras esperaba");
        QVERIFY(QDir().rename(disco + ".fuera", disco));
        QCOMPARE(recuperar(c), QString());
        QVERIFY(!hayAlgo(rutaDiario));
        QStringList nombres{QStringLiteral("Hist.rar")};
        for (const ArchivoDescargado &a : ArchivosTemporada)
            nombres << a.nombre;
        int nuevos = 0;
        int viejos = 0;
        for (const QString &n : std::as_const(nombres)) {
            const bool hist = n == QLatin1String("Hist.rar");
            const QByteArray b = readFile((hist ? c.datos : disco) + "/" + n);
            nuevos += b == archivoSano(n) ? 1 : 0;
            viejos += b == QByteArray(hist ? 51 : qsizetype(b.size()), 'v') ? 1 : 0;
        }
        QVERIFY2(nuevos == nombres.size() || viejos == nombres.size(),
                 qPrintable(QStringLiteral("%1 nuevos, %2 viejos").arg(nuevos).arg(viejos)));
    }

    // A journal an earlier release left in the shared staging folder, for a copy of the program
    // since deleted: the other copy's season download names that copy, its folder and offers
    // the way out, and once the player takes it, the download writes.
    void diarioDeUnaCopiaBorrada()
    {
        Carpetas c;
        const QString b = c.raiz.filePath("programaB");
        writeFile(b + "/Corvanta", "Corvanta de B");
        prepararVersionConCarpeta(c);
        const QString rutaPrograma = c.programa + "/" + DiarioPrograma;
        AlCambiar parada;
        parada.diario = rutaPrograma;
        parada.alParar = [] { throw Parada(); };
        try {
            ConFallo con(parada);
            QStringList avisos;
            int esperas = 0;
            Instalar(c.entorno(avisos, esperas));
            QFAIL("La instalación no se paró.");
        } catch (const Parada &) {
        }
        aFormaAnterior(c, rutaPrograma, c.programa);
        QVERIFY(QDir(c.programa).removeRecursively());
        const auto antes = c.foto();

        QCOMPARE(descargaDeOtra(c, b), otraCopiaPendiente(c.programa));
        QCOMPARE(c.foto(), antes);
        // The way out the box offers: the copy's record kept apart whole, nothing of it touched.
        const QByteArray suDiario = readFile(c.staging + "/" + DiarioInstalacion);
        QVERIFY(!DarPorPerdido(c.datos, b).isEmpty());
        QCOMPARE(c.foto(), antes);
        const QStringList registro = apartados(c.staging);
        QCOMPARE(registro.size(), 1);
        QCOMPARE(readFile(c.staging + "/" + registro.first()), suDiario);
        QCOMPARE(descargaDeOtra(c, b), QString());
        QCOMPARE(readFile(c.temporada + "/Jlig2.rar"), archivoSano("Jlig2.rar"));
        QCOMPARE(readFile(b + "/Corvanta"), QByteArray("Corvanta de B"));
    }

    // Entries that are not the program's, named as the journal's temporary file: an update
    // names what is in the way, not a folder of the release, and installs nothing.
    void algoDondeVaElTemporalDelDiario_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::newRow("carpeta") << "carpeta";
        QTest::newRow("enlace") << "enlace";
    }
    void algoDondeVaElTemporalDelDiario()
    {
        QFETCH(QString, clase);
        Carpetas c;
        prepararVersionConCarpeta(c);
        const QString enMedio =
            c.programa + "/" + DiarioPrograma + QString::fromLatin1(kSaveTemporaryTag);
        if (clase == "carpeta")
            QVERIFY(QDir().mkpath(enMedio + "/dentro"));
        else
            QVERIFY(QFile::link(c.documento, enMedio));
        QStringList avisos;
        int esperas = 0;
        QCOMPARE(Instalar(c.entorno(avisos, esperas)), ResultadoInstalacion::Fallida);
        QVERIFY2(avisos.join(' ').contains(enMedio), qPrintable(avisos.join(" / ")));
        QVERIFY2(!avisos.join(' ').contains(c.programa + "/Ayuda"), qPrintable(avisos.join(" / ")));
        QCOMPARE(readFile(c.programa + "/Corvanta"), Vieja);
        QVERIFY(!hayAlgo(c.programa + "/Ayuda"));
    }

    // A kill while a release's journal was being put in place leaves the save layer's temporary
    // file beside it: the next start removes it and follows the journal in place, or none.
    void temporalDelDiario_data()
    {
        QTest::addColumn<bool>("conDiario");
        QTest::newRow("antes del primer diario") << false;
        QTest::newRow("al pasar a colocando") << true;
    }
    void temporalDelDiario()
    {
        QFETCH(bool, conDiario);
        Carpetas c;
        const PasoDiario p = paso(c.programa + "/Corvanta", sha(Nueva), sha(Vieja));
        const QString ruta = c.programa + "/" + DiarioPrograma;
        if (conDiario) {
            writeFile(p.nuevo, Nueva);
            writeFile(ruta, textoDiario("preparando", {p}));
            QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        }
        writeFile(ruta + kSaveTemporaryTag,
                  textoDiario(conDiario ? "colocando" : "preparando", {p}));
        QCOMPARE(recuperar(c), QString());
        QCOMPARE(readFile(c.programa + "/Corvanta"), Vieja);
        QCOMPARE(QDir(c.programa).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"Corvanta"});
        QStringList avisos;
        int esperas = 0;
        c.prepararVersion();
        QCOMPARE(Instalar(c.entorno(avisos, esperas)), ResultadoInstalacion::Instalada);
        QCOMPARE(readFile(c.programa + "/Corvanta"), Nueva);
    }

    // An installation stopped at each of its steps, then its folders copied with `cp -a` (as a
    // restore from a backup does) or reached through a link, and started from there: old or new
    // whole, nothing left behind, and the folders it was copied from untouched.
    void trasladadaEnCadaPaso_data()
    {
        QTest::addColumn<bool>("temporada");
        QTest::addColumn<bool>("copia");
        QTest::newRow("versión, copiada") << false << true;
        QTest::newRow("versión, por un enlace") << false << false;
        QTest::newRow("temporada, copiada") << true << true;
        QTest::newRow("temporada, por un enlace") << true << false;
    }
    void trasladadaEnCadaPaso()
    {
        QFETCH(bool, temporada);
        QFETCH(bool, copia);
        const auto instalar = [temporada](const Carpetas &c) {
            if (temporada) {
                InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
                return;
            }
            QStringList avisos;
            int esperas = 0;
            QCOMPARE(Instalar(c.entorno(avisos, esperas)), ResultadoInstalacion::Instalada);
        };
        const auto preparar = [temporada](const Carpetas &c) {
            if (temporada)
                prepararTemporada(c);
            else
                c.prepararVersion();
        };
        FalloGuardado cuenta;
        QMap<QString, QByteArray> viejo;
        QMap<QString, QByteArray> nuevo;
        {
            Carpetas c;
            preparar(c);
            viejo = c.foto();
            ConFallo con(cuenta);
            instalar(c);
            nuevo = c.foto();
        }
        QVERIFY(viejo != nuevo);
        for (int n = 0; n < cuenta.pasosDados; ++n) {
            Carpetas c;
            preparar(c);
            FalloGuardado parada;
            parada.paso = n;
            parada.alFallar = [] { throw Parada(); };
            try {
                ConFallo con(parada);
                instalar(c);
            } catch (const Parada &) {
            }
            QTemporaryDir otro;
            const QString raiz = otro.filePath("traslado");
            if (copia) {
                QCOMPARE(QProcess::execute("cp", {"-a", c.raiz.path(), raiz}), 0);
            } else {
                QVERIFY(QFile::link(c.raiz.path(), raiz));
            }
            const auto original = c.foto();
            QString mensaje;
            try {
                RecuperarInstalacion(raiz + "/datos", raiz + "/programa");
            } catch (const Error &e) {
                mensaje = e.description();
            }
            const QString caso = QStringLiteral("paso %1: ").arg(n) + mensaje;
            QVERIFY2(mensaje.isEmpty(), qPrintable(caso));
            const auto visto = Carpetas::fotoDe(copia ? raiz : c.raiz.path());
            QVERIFY2(visto == viejo || visto == nuevo,
                     qPrintable(caso + QStringList(visto.keys()).join(' ')));
            if (copia)
                QCOMPARE(c.foto(), original);
            QVERIFY2(!QFile::exists(raiz + "/datos/Actualizacion/" + DiarioInstalacion),
                     qPrintable(caso));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Journals an earlier release wrote, naming whole paths, in the staging folder or the
    // program folder, are still followed.
    void diarioDeUnaVersionAnterior_data()
    {
        QTest::addColumn<bool>("enElPrograma");
        QTest::newRow("en la carpeta de preparación") << false;
        QTest::newRow("en la carpeta del programa") << true;
    }
    void diarioDeUnaVersionAnterior()
    {
        QFETCH(bool, enElPrograma);
        Carpetas c;
        const PasoDiario p = paso(c.programa + "/Corvanta", sha(Nueva), sha(Vieja));
        writeFile(p.nuevo, Nueva);
        const QString ruta =
            enElPrograma ? c.programa + "/" + DiarioPrograma : c.staging + "/" + DiarioInstalacion;
        writeFile(ruta, textoDiario("colocando", {p}));
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(recuperar(c), QString());
        QCOMPARE(readFile(c.programa + "/Corvanta"), Nueva);
        QVERIFY(!hayAlgo(p.nuevo));
        QVERIFY(!hayAlgo(ruta));
    }

    // What recovery does is what the one judgement of the set says: a target found empty
    // between the two renames of its switch, its copy beside it, is settled the way the set
    // goes, not set aside by a rule of the recovery's own.
    void unSoloJuicio_data()
    {
        QTest::addColumn<QByteArray>("estado");
        QTest::addColumn<bool>(
            "copiaNueva"); // the copy beside it holds the new bytes, else the old
        QTest::addColumn<QByteArray>("queda");
        QTest::newRow("pasado el punto sin vuelta") << QByteArray("colocando") << true << Nueva;
        QTest::newRow("deshaciendo un fallo") << QByteArray("deshaciendo") << false << Vieja;
    }
    void unSoloJuicio()
    {
        QFETCH(QByteArray, estado);
        QFETCH(bool, copiaNueva);
        QFETCH(QByteArray, queda);
        Carpetas c;
        const PasoDiario p = paso(c.programa + "/Corvanta", sha(Nueva), sha(Vieja));
        writeFile(copiaNueva ? p.nuevo : p.aparte, copiaNueva ? Nueva : Vieja);
        QVERIFY(QFile::remove(c.programa + "/Corvanta"));
        escribirDiario(c, textoDiario(estado.constData(), {p}));
        QCOMPARE(recuperar(c), QString());
        QCOMPARE(readFile(c.programa + "/Corvanta", "<falta>"), queda);
        QCOMPARE(QDir(c.programa).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"Corvanta"});
        QVERIFY(!hayAlgo(c.staging + "/" + DiarioInstalacion));
        QCOMPARE(apartados(c.staging), QStringList());
    }

    // Recovery cut at any of its own steps, then run again, leaves the old release or the new
    // one whole, from an installation stopped at any of its steps.
    void recuperacionInterrumpidaEnCadaPaso()
    {
        const auto instalar = [](const Carpetas &c) {
            writeFile(c.staging + "/Corvanta", Nueva);
            writeFile(c.staging + "/LEEME.txt", "nuevo léeme");
            writeFile(c.staging + "/Ayuda.txt", "ayuda");
            OpcionesInstalacion o;
            o.carpetasNuevas << c.programa + "/Ayuda";
            InstalarArchivos(c.staging,
                             {{c.staging + "/Corvanta", c.programa + "/Corvanta",
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
                              {c.staging + "/LEEME.txt", c.programa + "/Docs/LEEME.txt",
                               QFile::ReadOwner | QFile::WriteOwner},
                              {c.staging + "/Ayuda.txt", c.programa + "/Ayuda/Ayuda.txt",
                               QFile::ReadOwner | QFile::WriteOwner}},
                             o);
        };
        QMap<QString, QByteArray> antes;
        QMap<QString, QByteArray> despues;
        FalloGuardado cuenta;
        {
            Carpetas c;
            antes = c.foto();
            ConFallo con(cuenta);
            instalar(c);
            despues = c.foto();
        }
        int recuperaciones = 0;
        for (const PuntoDeFallo &punto : puntosDeFallo(cuenta)) {
            const auto detenida = [&](Carpetas &c) {
                FalloGuardado parada;
                punto.aplicar(parada);
                parada.alFallar = [] { throw Parada(); };
                ConFallo con(parada);
                try {
                    instalar(c);
                } catch (const Parada &) {
                }
            };
            FalloGuardado pasos;
            {
                Carpetas c;
                detenida(c);
                ConFallo con(pasos);
                recuperar(c);
            }
            for (int j = 0; j < pasos.pasosDados; ++j) {
                Carpetas c;
                detenida(c);
                FalloGuardado fallo;
                fallo.paso = j;
                QString primero;
                {
                    ConFallo con(fallo);
                    primero = recuperar(c);
                }
                const QString segundo = recuperar(c);
                const QString caso = punto.nombre() +
                                     QStringLiteral(", recuperación en el paso %1: ").arg(j) +
                                     primero + " / " + segundo;
                QVERIFY2(fallo.alcanzado && !primero.isEmpty() && segundo.isEmpty(),
                         qPrintable(caso));
                const auto visto = c.foto();
                QVERIFY2(visto == antes || visto == despues, qPrintable(caso));
                QVERIFY2(!QFile::exists(c.staging + "/" + DiarioInstalacion), qPrintable(caso));
                ++recuperaciones;
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY(recuperaciones > 0);
    }

    // A power cut emulated at every write and step of an installation: it stops there, and the
    // last write not yet on the disk is lost. The next start leaves the old release or the new
    // one whole, with nothing of the set left and nothing to say; with the swap in one step,
    // where the file system has none, and for the season data.
    void corteDeLuzEnCadaPaso_data()
    {
        QTest::addColumn<bool>("temporada");
        QTest::addColumn<bool>("intercambio");
        QTest::newRow("versión, intercambio") << false << true;
        QTest::newRow("versión, sin intercambio") << false << false;
        QTest::newRow("datos de temporada") << true << true;
    }
    void corteDeLuzEnCadaPaso()
    {
        QFETCH(bool, temporada);
        QFETCH(bool, intercambio);
        const auto preparar = [temporada](const Carpetas &c) {
            if (temporada)
                prepararTemporada(c);
        };
        const auto instalar = [temporada, intercambio](const Carpetas &c) {
            instalarConjunto(c, temporada, intercambio);
        };
        QMap<QString, QByteArray> antes;
        QMap<QString, QByteArray> despues;
        FalloGuardado cuenta;
        {
            Carpetas c;
            preparar(c);
            antes = c.foto();
            ConFallo con(cuenta);
            instalar(c);
            despues = c.foto();
        }
        for (const PuntoDeFallo &punto : puntosDeFallo(cuenta)) {
            Carpetas c;
            preparar(c);
            CortePorPasos corte;
            corte.diario = c.staging + "/" + DiarioInstalacion;
            punto.aplicar(corte);
            corte.alFallar = [] { throw Parada(); };
            try {
                ConFallo con(corte);
                instalar(c);
            } catch (const Parada &) {
            }
            const QString perdido = corte.perder();
            const QString mensaje = recuperar(c);
            const QString caso = punto.nombre() + ", perdido " + perdido + ": " + mensaje;
            QVERIFY2(mensaje.isEmpty(), qPrintable(caso));
            const auto visto = c.foto();
            QVERIFY2(visto == antes || visto == despues,
                     qPrintable(caso + " / " + QStringList(visto.keys()).join(' ')));
            QVERIFY2(!hayAlgo(corte.diario), qPrintable(caso));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A power cut right after each sync of a season download whose staging folder was made
    // for it, its name not yet on the disk: the disk keeps what was synced and loses the rest,
    // the staging folder with its journal among it unless its own folder was synced. The next
    // start finds the season old or new whole, with no copy of the download left beside it.
    void corteDeLuzConLaCarpetaDeDescargasNueva_data()
    {
        QTest::addColumn<int>("pierde");
        QTest::newRow("todo lo no sincronizado") << int(CorteDeLuz::Pierde::Todo);
        QTest::newRow("los nombres nuevos") << int(CorteDeLuz::Pierde::NombresNuevos);
    }
    void corteDeLuzConLaCarpetaDeDescargasNueva()
    {
        QFETCH(int, pierde);
        const TemporadaInstalada medida = instalarTemporada();
        const auto preparar = [pierde](const Carpetas &c) {
            return descargasNuevas(c, CorteDeLuz::Pierde(pierde));
        };
        int sincronias = 0;
        {
            Carpetas c;
            const std::unique_ptr<CorteDeLuz> cuenta = preparar(c);
            QVERIFY(cuenta);
            ConFallo con(*cuenta);
            InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
            sincronias = cuenta->sincroniasDadas;
        }
        QVERIFY(sincronias > 0);
        for (int k = 0; k < sincronias; ++k) {
            Carpetas c;
            const std::unique_ptr<CorteDeLuz> corte = preparar(c);
            QVERIFY(corte);
            corte->sincronia = k;
            try {
                ConFallo con(*corte);
                InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
            } catch (const Error &) {
            }
            corte->apagar();
            const QString mensaje = recuperar(c);
            const QString caso = QStringLiteral("tras la sincronía %1: %2").arg(k).arg(mensaje);
            QVERIFY2(mensaje.isEmpty(), qPrintable(caso));
            const auto visto = c.foto();
            QVERIFY2(visto == medida.antes || visto == medida.despues,
                     qPrintable(caso + " / " + QStringList(visto.keys()).join(' ')));
            QVERIFY2(!hayAlgo(c.staging + "/" + DiarioInstalacion), qPrintable(caso));
        }
    }

    // A season download cut at each of its writes and steps (or, for a power cut, right after
    // each of its syncs), whose record then can't be followed by this data folder. The start,
    // the way out its box offers, and the season's readers with theirs leave the season old or
    // new whole, or say what they kept; a download again makes it new whole, a league save
    // writes, and a later start says nothing, with no copy of the download left.
    void descargaSinRegistroQueSeguir_data()
    {
        QTest::addColumn<SinRegistro>("camino");
        QTest::addColumn<bool>("porBytes");
        QTest::addColumn<qint64>("n");
        const QList<PuntoDeFallo> puntos = puntosDeFallo(instalarTemporada().cuenta);
        int sincronias = 0;
        {
            Carpetas c;
            const std::unique_ptr<CorteDeLuz> cuenta =
                descargasNuevas(c, CorteDeLuz::Pierde::NombresNuevos);
            QVERIFY(cuenta);
            ConFallo con(*cuenta);
            InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
            sincronias = cuenta->sincroniasDadas;
        }
        for (const auto &[camino, nombre] :
             {std::pair{SinRegistro::CopiaYEnlace, "copiada a otro disco y enlazada"},
              std::pair{SinRegistro::DatosDelGrupo, "carpeta de datos abierta al grupo"},
              std::pair{SinRegistro::RenombradaYDevuelta,
                        "salida, carpeta renombrada y devuelta"}}) {
            for (const PuntoDeFallo &p : puntos)
                QTest::addRow("%s, %s", nombre, qPrintable(p.nombre()))
                    << camino << p.porBytes << p.n;
        }
        for (int k = 0; k < sincronias; ++k)
            QTest::addRow("apagón tras la sincronía %d de %d", k, sincronias)
                << SinRegistro::Apagon << false << qint64(k);
    }
    void descargaSinRegistroQueSeguir()
    {
        QFETCH(SinRegistro, camino);
        QFETCH(bool, porBytes);
        QFETCH(qint64, n);
        Carpetas c(QDir::tempPath() + "/corvanta-XXXXXX", "Corvanta");
        const CasaDeDatos casa(c);
        const QString disco = c.raiz.filePath("otroDisco/Temporada");
        if (camino == SinRegistro::CopiaYEnlace) {
            QVERIFY(QDir().mkpath(disco));
            QVERIFY(QDir(c.temporada).removeRecursively());
            QVERIFY(::symlink("../otroDisco/Temporada",
                              QFile::encodeName(c.temporada).constData()) == 0);
        }
        QStringList dicho;
        const auto decir = [&dicho](const QString &t) {
            if (!t.isEmpty())
                dicho << t;
        };
        // What a start and the season's readers say.
        const auto arranque = [&c] {
            QStringList avisos;
            try {
                RecuperarInstalacion(c.datos, c.programa, nullptr, &avisos);
            } catch (const Error &e) {
                avisos << e.description();
            }
            for (const QString &ruta : archivosDeTemporada(c))
                FileSetSave::recover(ruta);
            FileSetSave::tellMixedSetsAside(c.temporada);
            return avisos + FileSetSave::takeNotices();
        };
        // A start whose wait offers the way out, which the player takes ("Sí").
        const auto salida = [&] {
            const QString espera = recuperar(c);
            decir(espera);
            if (espera.isEmpty())
                return;
            try {
                decir(DarPorPerdido(c.datos, c.programa));
            } catch (const Error &e) {
                QFAIL(qPrintable(espera + " / " + e.description()));
            }
        };
        if (camino == SinRegistro::Apagon) {
            const std::unique_ptr<CorteDeLuz> corte =
                descargasNuevas(c, CorteDeLuz::Pierde::NombresNuevos);
            QVERIFY(corte);
            corte->sincronia = int(n);
            try {
                ConFallo con(*corte);
                InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
            } catch (const Error &) {
            }
            corte->apagar();
        } else {
            prepararTemporada(c);
            FalloGuardado parada;
            PuntoDeFallo{porBytes, n}.aplicar(parada);
            parada.alFallar = [] { throw Parada(); };
            try {
                ConFallo con(parada);
                InstalarArchivosTemporada(c.staging, c.temporada, c.datos);
            } catch (const Parada &) {
            }
        }
        if (QTest::currentTestFailed())
            return;
        if (camino == SinRegistro::CopiaYEnlace) {
            const QString copia = c.raiz.filePath("otroDisco2/Temporada");
            QVERIFY(QDir().mkpath(QFileInfo(copia).path()));
            QCOMPARE(QProcess::execute("cp", {"-a", disco, copia}), 0);
            QVERIFY(QFile::remove(c.temporada));
            QVERIFY(::symlink("../otroDisco2/Temporada",
                              QFile::encodeName(c.temporada).constData()) == 0);
            salida();
        } else if (camino == SinRegistro::RenombradaYDevuelta) {
            const QString renombrada = c.temporada + " (2)";
            QVERIFY(QDir().rename(c.temporada, renombrada));
            salida();
            decir(recuperar(c));
            QDir(c.temporada).removeRecursively();
            QVERIFY(QDir().rename(renombrada, c.temporada));
        } else if (camino == SinRegistro::DatosDelGrupo) {
            QCOMPARE(QProcess::execute("chmod", {"-R", "g+w", c.datos}), 0);
            decir(recuperar(c));
            QCOMPARE(QProcess::execute("chmod", {"-R", "g-w", c.datos}), 0);
        }
        if (QTest::currentTestFailed())
            return;
        // The start, then the season's readers, taking each way out offered.
        decir(recuperar(c));
        for (const QString &ruta : archivosDeTemporada(c))
            FileSetSave::recover(ruta);
        for (const QString &aviso : FileSetSave::takeNotices()) {
            decir(aviso);
            if (const QString en = FileSetSave::wayOutAt(aviso); !en.isEmpty())
                decir(FileSetSave::takeWayOut(en));
        }
        // Half old and half new, it is said at every start until a download makes it whole.
        if (temporadaVista(c) == "mezcla")
            QVERIFY2(!arranque().isEmpty(),
                     qPrintable("mezclada sin decirlo: " + dicho.join(" / ")));

        // The download again, then a league save.
        QCOMPARE(descargaDeOtra(c, c.programa), QString());
        QCOMPARE(temporadaVista(c), QString("nueva"));
        const QStringList liga = archivosDeTemporada(c).mid(0, 3);
        try {
            FileSetSave guardado(liga);
            for (int i = 0; i < liga.size(); ++i)
                writeFile(guardado.staging(i), "tarde");
            guardado.commit();
        } catch (const Error &e) {
            QFAIL(qPrintable("el guardado de la liga no escribe: " + e.description()));
        }
        for (const QString &ruta : liga)
            QCOMPARE(readFile(ruta), QByteArray("tarde"));

        // A later start says nothing, and nothing of the download is left.
        const QStringList avisos = arranque();
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join("\n")));
        QCOMPARE(copiasDejadas(c), QStringList());
    }

    // A power cut right after each sync of an installation of each kind, the disk having
    // written back whole none or one of the folders it writes in, whichever: the next start
    // leaves the set old or new whole, with nothing to say and nothing of it left, and the
    // next installation writes.
    void corteDeLuzEntreSincronias_data()
    {
        QTest::addColumn<bool>("temporada");
        QTest::addColumn<int>("entera"); // the folder written back whole, -1 for none
        QTest::addColumn<int>("sincronia");
        for (const bool temporada : {false, true}) {
            int sincronias = 0;
            {
                Carpetas c;
                if (temporada)
                    prepararTemporada(c);
                CorteDeLuz cuenta(carpetasDelCorte(c, temporada), CorteDeLuz::Pierde::Todo);
                ConFallo con(cuenta);
                instalarConjunto(c, temporada);
                sincronias = cuenta.sincroniasDadas;
            }
            for (int entera = -1; entera < 3; ++entera) {
                for (int k = 0; k < sincronias; ++k)
                    QTest::addRow("%s, %s, tras la sincronía %d de %d",
                                  temporada ? "datos de temporada" : "versión",
                                  entera < 0
                                      ? "ninguna carpeta entera"
                                      : qPrintable("entera la carpeta " + QString::number(entera)),
                                  k, sincronias)
                        << temporada << entera << k;
            }
        }
    }
    void corteDeLuzEntreSincronias()
    {
        QFETCH(bool, temporada);
        QFETCH(int, entera);
        QFETCH(int, sincronia);
        QMap<QString, QByteArray> antes;
        QMap<QString, QByteArray> despues;
        {
            Carpetas c;
            if (temporada)
                prepararTemporada(c);
            antes = c.foto();
            instalarConjunto(c, temporada);
            despues = c.foto();
        }
        Carpetas c;
        if (temporada)
            prepararTemporada(c);
        const QStringList carpetas = carpetasDelCorte(c, temporada);
        CorteDeLuz corte(carpetas, CorteDeLuz::Pierde::Todo);
        corte.sincronia = sincronia;
        if (entera >= 0)
            corte.enteras = {carpetas[entera]};
        try {
            ConFallo con(corte);
            instalarConjunto(c, temporada);
        } catch (const Error &) {
        }
        corte.apagar();
        if (QTest::currentTestFailed())
            return;
        const QString mensaje = recuperar(c);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        const auto visto = c.foto();
        QVERIFY2(visto == antes || visto == despues,
                 qPrintable(QStringList(visto.keys()).join(' ')));
        QVERIFY(!hayAlgo(c.staging + "/" + DiarioInstalacion));
        QCOMPARE(copiasDeInstalacion(c), QStringList());
        instalarOtraVez(c, temporada);
        QCOMPARE(avisosAlArrancar(c), QStringList());
    }

    // An installation of each kind cut at each of its writes and steps, its journal then damaged
    // or emptied by hand: the set is old or new whole, or told at every start while it stands
    // mixed; the next installation writes, and then nothing is said and no copy of it is left.
    void diarioDanadoAMano_data()
    {
        QTest::addColumn<bool>("temporada");
        QTest::addColumn<bool>("vaciado");
        QTest::addColumn<bool>("porBytes");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<bool>("creadoPrimero"); // the file a release makes goes in first
        for (const int clase : {0, 1, 2}) {
            const bool temporada = clase == 1;
            const bool creadoPrimero = clase == 2;
            FalloGuardado cuenta;
            {
                Carpetas c;
                if (temporada)
                    prepararTemporada(c);
                ConFallo con(cuenta);
                instalarConjunto(c, temporada, true, Nueva, creadoPrimero);
            }
            for (const bool vaciado : {false, true}) {
                for (const PuntoDeFallo &p : puntosDeFallo(cuenta))
                    QTest::addRow("%s, diario %s, %s",
                                  temporada       ? "datos de temporada"
                                  : creadoPrimero ? "versión, el archivo nuevo primero"
                                                  : "versión",
                                  vaciado ? "vaciado" : "dañado", qPrintable(p.nombre()))
                        << temporada << vaciado << p.porBytes << p.n << creadoPrimero;
            }
        }
    }
    void diarioDanadoAMano()
    {
        QFETCH(bool, temporada);
        QFETCH(bool, vaciado);
        QFETCH(bool, porBytes);
        QFETCH(qint64, n);
        QFETCH(bool, creadoPrimero);
        Carpetas c(QDir::tempPath() + "/corvanta-XXXXXX", "Corvanta");
        const CasaDeDatos casa(c);
        if (temporada)
            prepararTemporada(c);
        FalloGuardado parada;
        PuntoDeFallo{porBytes, n}.aplicar(parada);
        parada.alFallar = [] { throw Parada(); };
        try {
            ConFallo con(parada);
            instalarConjunto(c, temporada, true, Nueva, creadoPrimero);
        } catch (const Parada &) {
        }
        const QString rutaDiario = c.staging + "/" + DiarioInstalacion;
        if (hayAlgo(rutaDiario))
            escribirDiario(c,
                           vaciado ? QByteArray() : QByteArray("corvanta-instalacion\nestado\t"));
        const QString mensaje = recuperar(c);
        if (conjuntoVisto(c, temporada) == "mezcla") {
            // Told at every start while it stands so, in its kind's words, each file named once
            // after its folder, with the program's way to make it whole.
            const QStringList archivos =
                temporada ? archivosDeTemporada(c)
                          : QStringList{c.programa + "/Corvanta", c.programa + "/Docs/LEEME.txt",
                                        c.programa + "/Ayuda/Ayuda.txt"};
            for (const QString &dicho :
                 {mensaje, avisosAlArrancar(c).join('\n'), avisosAlArrancar(c).join('\n')}) {
                bool cadaUno = true;
                for (const QString &a : archivos) {
                    const QString en = QRegularExpression::escape(QFileInfo(a).path());
                    cadaUno = cadaUno && !dicho.contains(a) &&
                              dicho.count(QRegularExpression(
                                  QRegularExpression::escape(QFileInfo(a).fileName()) +
                                  "[^;:]*, en la carpeta " + en + "[;.]")) == 1;
                }
                QVERIFY2(cadaUno &&
                             dicho.startsWith(temporada ? "Una descarga de datos de temporada"
                                                        : "Una actualización de Corvanta") &&
                             dicho.contains(temporada
                                                ? "descargue de nuevo los datos de temporada con "
                                                  "«Actualización por Internet»"
                                                : "instale de nuevo la última versión con "
                                                  "«Actualización del programa»"),
                         qPrintable("mezclado sin decirlo bien: " + dicho));
            }
        }
        instalarOtraVez(c, temporada);
        QStringList avisos = avisosAlArrancar(c);
        if (!temporada)
            QCOMPARE(copiasDeInstalacion(c), QStringList());
        else {
            // The season's readers, and the way out they offer for copies nobody can finish.
            for (const QString &ruta : archivosDeTemporada(c))
                FileSetSave::recover(ruta);
            for (const QString &aviso : FileSetSave::takeNotices()) {
                if (const QString en = FileSetSave::wayOutAt(aviso); !en.isEmpty())
                    FileSetSave::takeWayOut(en);
                else
                    avisos << aviso;
            }
            QCOMPARE(copiasDeInstalacion(c), QStringList());
            for (const QString &ruta : archivosDeTemporada(c))
                FileSetSave::recover(ruta);
            avisos += FileSetSave::takeNotices();
        }
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join('\n')));
    }

    // An installation undone puts the old file back only over what it wrote there, or where
    // nothing stands: a file that arrived there after the judgement (the player's own) stays,
    // with the old one beside it under the set's name, and both are named.
    void deshacerSoloSobreLoSuyo_data()
    {
        QTest::addColumn<QByteArray>("encontrado"); // at the target when the undo comes
        QTest::addColumn<bool>("vuelve");
        QTest::newRow("lo que escribió la instalación") << Nueva << true;
        QTest::newRow("nada") << QByteArray() << true;
        QTest::newRow("otro archivo llegado después") << QByteArray("#!/bin/sh\notro\n") << false;
    }
    void deshacerSoloSobreLoSuyo()
    {
        QFETCH(QByteArray, encontrado);
        QFETCH(bool, vuelve);
        Carpetas c;
        const QString destino = c.programa + "/Corvanta";
        const PasoDiario escrito = paso(destino, sha(Nueva), sha(Vieja));
        writeFile(destino, Nueva);
        writeFile(escrito.aparte, Vieja);
        diario::Diario d;
        d.fase = saveset::Phase::Switching;
        d.atras = true;
        d.pasos << diario::Paso{destino,           escrito.nuevo,        escrito.aparte,
                                escrito.hashNuevo, escrito.hashAnterior, {}};
        const QList<saveset::Target> objetivos{
            diario::objetivo(d.pasos.first(), {}, saveset::Direction::Back, {})};
        const diario::Recuperacion plan = diario::planificar(
            d, objetivos, saveset::classify(d.fase, objetivos, saveset::Direction::Back),
            saveset::Direction::Back, c.staging);
        QCOMPARE(plan.renombres.size(), 1);
        if (encontrado.isEmpty())
            QVERIFY(QFile::remove(destino));
        else
            writeFile(destino, encontrado);
        QString mensaje;
        try {
            diario::ejecutar(plan, {});
        } catch (const Error &e) {
            mensaje = e.description();
        }
        if (vuelve) {
            QCOMPARE(mensaje, QString());
            QCOMPARE(readFile(destino), Vieja);
            QVERIFY(!hayAlgo(escrito.aparte));
            return;
        }
        QCOMPARE(readFile(destino), encontrado);
        QCOMPARE(readFile(escrito.aparte), Vieja);
        QVERIFY2(mensaje.contains(destino) && mensaje.contains(escrito.aparte),
                 qPrintable(mensaje));
    }

    // A hidden copy under the set's name holding what the installation never wrote: its journal
    // names files not its own, and is set aside whole, the copy and the files as they stand,
    // the reason naming the copy by its name after its folder.
    void copiaConOtroContenido_data()
    {
        QTest::addColumn<QByteArray>("estado");
        QTest::addColumn<QByteArray>("destino"); // what the target holds
        QTest::newRow("preparando") << QByteArray("preparando") << Vieja;
        QTest::newRow("cambiando, ya en su sitio") << QByteArray("cambiando") << Nueva;
        QTest::newRow("hecho") << QByteArray("hecho") << Nueva;
    }
    void copiaConOtroContenido()
    {
        QFETCH(QByteArray, estado);
        QFETCH(QByteArray, destino);
        Carpetas c;
        const QString corvanta = c.programa + "/Corvanta";
        const PasoDiario principal = paso(corvanta, sha(Nueva), sha(Vieja));
        writeFile(corvanta, destino);
        writeFile(principal.aparte, "otra cosa");
        escribirDiario(c, textoDiario(estado.constData(), {principal}));
        const auto antes = c.foto();
        const QString mensaje = recuperar(c);
        QVERIFY2(mensaje.startsWith(Apartado) &&
                     mensaje.contains("en la carpeta " + c.programa + ", .Corvanta.anterior-" +
                                      "0000000b no tiene el contenido que anotó la instalación") &&
                     mensaje.count(c.programa) == 1,
                 qPrintable(mensaje));
        QCOMPARE(apartados(c.staging).size(), 1);
        QVERIFY(!hayAlgo(c.staging + "/" + DiarioInstalacion));
        QCOMPARE(fuera(c.foto(), {"/datos/"}), fuera(antes, {"/datos/"}));
    }

    // An installation whose target holds what it neither found nor wrote waits, touching
    // nothing; its reason names the file by its name after its folder, named once.
    void esperaNombraSuCarpeta()
    {
        Carpetas c;
        const QString corvanta = c.programa + "/Corvanta";
        const PasoDiario principal = paso(corvanta, sha(Nueva), sha(Vieja));
        writeFile(corvanta, "otra cosa");
        writeFile(principal.nuevo, Nueva);
        escribirDiario(c, textoDiario("cambiando", {principal}));
        const auto antes = c.foto();
        const QString mensaje = recuperar(c);
        QVERIFY2(mensaje.startsWith("Una actualización de Corvanta que se interrumpió no se puede "
                                    "terminar ni deshacer todavía: en la carpeta " +
                                    c.programa + ", Corvanta no tiene ") &&
                     mensaje.count(c.programa) == 1,
                 qPrintable(mensaje));
        QCOMPARE(c.foto(), antes);
    }

    // A phase found behind is met by what the targets hold: a journal still "preparando" whose
    // first target already holds its new bytes, the old ones kept beside it, had begun to
    // switch, and the start finishes it.
    void faseAtrasada()
    {
        Carpetas c;
        writeFile(c.programa + "/Ayudante", "ayudante viejo");
        const PasoDiario principal = paso(c.programa + "/Corvanta", sha(Nueva), sha(Vieja));
        const PasoDiario ayudante =
            paso(c.programa + "/Ayudante", sha("ayudante nuevo"), sha("ayudante viejo"));
        writeFile(principal.nuevo, Vieja);
        writeFile(c.programa + "/Corvanta", Nueva);
        writeFile(ayudante.nuevo, "ayudante nuevo");
        escribirDiario(c, textoDiario("preparando", {principal, ayudante}));
        QCOMPARE(recuperar(c), QString());
        QCOMPARE(readFile(c.programa + "/Corvanta"), Nueva);
        QCOMPARE(readFile(c.programa + "/Ayudante"), QByteArray("ayudante nuevo"));
        QCOMPARE(QDir(c.programa).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({"Ayudante", "Corvanta"}));
        QVERIFY(!hayAlgo(c.staging + "/" + DiarioInstalacion));
    }

    // Recovery makes its renames and removals durable before the journal goes, and a copy's
    // mode is durable with its bytes; a umask that lets the group write does not make the
    // journal untrusted.
    void recuperacionDuradera()
    {
        Carpetas c;
        const mode_t umaskAnterior = ::umask(0002);
        Registro instalacion; // cut at the second file, after the first was swapped in
        instalacionCortada(c, instalacion);
        ::umask(umaskAnterior);
        if (QTest::currentTestFailed())
            return;
        for (const char *archivo : {"/.Corvanta.nuevo-", "/.Ayudante.nuevo-"}) {
            const QStringList copia = instalacion.sucesos.filter(archivo);
            QVERIFY2(copia.size() >= 2 && copia[0].startsWith("permisos ") &&
                         copia[1].startsWith("sincronizado "),
                     qPrintable(instalacion.sucesos.join('\n')));
        }

        Registro recuperacion;
        {
            ConFallo con(recuperacion);
            QCOMPARE(recuperar(c), QString());
        }
        QCOMPARE(readFile(c.programa + "/Corvanta"), Nueva);
        QCOMPARE(readFile(c.programa + "/Ayudante"), QByteArray("ayudante"));
        const QStringList &s = recuperacion.sucesos;
        const qsizetype colocado = s.indexOf("renombrado " + c.programa + "/Ayudante");
        const qsizetype copiaBorrada = s.indexOf(QRegularExpression(
            "^borrado " + QRegularExpression::escape(c.programa + "/.Corvanta.nuevo-") + ".*"));
        const qsizetype sincronizado = s.lastIndexOf("sincronizado " + c.programa);
        const qsizetype sinDiario = s.indexOf("borrado " + c.staging + "/" + DiarioInstalacion);
        QVERIFY2(colocado >= 0 && copiaBorrada >= 0 && colocado < sincronizado &&
                     copiaBorrada < sincronizado && sincronizado < sinDiario,
                 qPrintable(s.join('\n')));
    }

    // The season data killed at every step of its installation, one kill a row: after the next
    // start the four season files and the history are all old or all new (old when killed at
    // the first byte, new at the last step), and nothing else is left beside them.
    void temporadaInterrumpidaEnCadaPaso_data()
    {
        QTest::addColumn<bool>("porBytes");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("queda"); // "vieja", "nueva" or "" for either
        const QList<PuntoDeFallo> puntos = puntosDeFallo(instalarTemporada().cuenta);
        for (qsizetype k = 0; k < puntos.size(); ++k)
            QTest::newRow(qPrintable(puntos[k].nombre()))
                << puntos[k].porBytes << puntos[k].n
                << QString(k == 0                   ? "vieja"
                           : k + 1 == puntos.size() ? "nueva"
                                                    : "");
    }
    void temporadaInterrumpidaEnCadaPaso()
    {
        QFETCH(bool, porBytes);
        QFETCH(qint64, n);
        QFETCH(QString, queda);
        const TemporadaInstalada medida = instalarTemporada();
        QCOMPARE(medida.despues.keys(), medida.antes.keys());
        for (const QString &archivo : medida.despues.keys()) {
            const bool delJuego =
                archivo.startsWith("/datos/Temporada/") || archivo == "/datos/Hist.rar";
            QVERIFY2((medida.despues[archivo] != medida.antes[archivo]) == delJuego,
                     qPrintable(archivo));
        }
        Carpetas c;
        prepararTemporada(c);
        QProcess hijo;
        acabaConLaPrueba(hijo);
        hijo.start(QCoreApplication::applicationFilePath(),
                   {HijoTemporada, c.raiz.path(), porBytes ? "bytes" : "paso", QString::number(n)});
        QVERIFY(hijo.waitForStarted(kLongWaitMs));
        const QByteArray salida = matarAlPararse(hijo);
        QVERIFY2(salida.contains("parado"), qPrintable(salida + hijo.readAllStandardError()));
        const QString mensaje = recuperar(c);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        const auto visto = c.foto();
        QVERIFY(visto == medida.antes || visto == medida.despues);
        QVERIFY(!QFile::exists(c.staging + "/" + DiarioInstalacion));
        if (!queda.isEmpty())
            QCOMPARE(QString(visto == medida.despues ? "nueva" : "vieja"), queda);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], HijoTemporada) == 0)
        return temporadaHastaElFallo(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]),
                                     QByteArray(argv[4]).toLongLong());
    TestDiarioInstalacion test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_diarioinstalacion.moc"
