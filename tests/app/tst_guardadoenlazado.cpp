// Saves of several files in folders the player keeps behind a link: the league results with the
// season folder linked to another disk, a syndicate sheet with "Peñas" linked, and a document in
// a linked folder opened by its link and by its real path. Killed at every step, then started
// again, each reads wholly as before or as after, and the same save goes through again; as the
// user the test runs as and as an ordinary user. The same with the home then reached somewhere
// else: copied, or its disk mounted again through another device. A disk that fills up there
// says why, and the next save writes.
#include "app/documento.h"
#include "app/inicio.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "common/regpena.h"
#include "conditions/estadocondiciones.h"
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/systemreason.h"
#include "season/registros.h"
#include "season/resultadosliga.h"
#include "support/barridoguardado.h"
#include "support/capacidades.h"
#include "support/files.h"
#include "support/registroshistorico.h"
#include "support/registrosquiniela.h"
#include "support/temporadasana.h"
#include "support/usuariocomun.h"
#include "support/waits.h"
#include "syndicates/hojajornada.h"
#include "syndicates/pena.h"
#include "update/archivostemporada.h"
#include "update/datostemporada.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace {

const char *const ArgumentoHijo = "--cortar";
// Set in the copy of the test that runs in a mount namespace of its own.
const char *const VariableImagen = "CORVANTA_IMAGEN_DISCO";
const QString Temporada = QStringLiteral("15/16");
const QString TemporadaPena = QStringLiteral("2015/2016");

enum class Guardado
{
    Liga,            // the season folder is a link
    Hoja,            // "Peñas" is a link
    DocumentoEnlace, // a document saved and read through a linked folder
    DocumentoReal,   // saved through the link, read by the folder's real path
    Descarga,        // the season data installed into the linked season folder
};

// Everything of a row lives below `base`: the data folder, and what its links lead to, by
// relative links, so that the home copied or mounted elsewhere keeps them.
QString datos(const QString &base)
{
    return base + QStringLiteral("/xdg/Corvanta");
}

QString fuera(const QString &base)
{
    return base + QStringLiteral("/otro");
}

QString temporada(const QString &base)
{
    return joinPath(datos(base), QStringLiteral("Temporada1516"));
}

QString raizPena(const QString &base)
{
    return joinPath(pena::CarpetaPenas(datos(base)), QStringLiteral("T1516/pen"));
}

QString documento(const QString &base, bool real)
{
    return base +
           (real ? QStringLiteral("/otro/docs/red13.tqr") : QStringLiteral("/enl/red13.tqr"));
}

template <class R> QString registros(const QString &ruta)
{
    QStringList out;
    for (const R &r : readRecords<R>(ruta))
        out.append(QString::fromLatin1(r.encode().toHex()));
    return out.join(QLatin1Char(' '));
}

resultadosliga::Fila fila(const QString &local, const QString &visitante, const QString &gl,
                          const QString &gv)
{
    return {local.leftJustified(15), visitante.leftJustified(15), gl, gv};
}

pena::TextosParticipe participe(const QString &nombre)
{
    pena::TextosParticipe t;
    t.fill(QString());
    t[0] = nombre;
    t[2] = QStringLiteral("Lugo");
    return t;
}

QByteArray columnas(int n, char signo)
{
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        RegColumna c;
        for (int m = 0; m < 14; ++m)
            c.Signos[m] = "1X2"[(i >> m) % 3];
        c.Signos[13] = signo;
        c.Pleno = {'1', '2'};
        c.Estado = '0';
        out += c.encode();
    }
    return out;
}

// A document of `cnd` conditioned and `red` reduced columns, its work files in `trabajo`.
void guardarDocumento(const QString &base, int cnd, int red, char signo)
{
    const QString trabajo = base + QStringLiteral("/trabajo");
    QDir().mkpath(trabajo);
    writeFile(trabajo + QStringLiteral("/Cmb.tmp"), columnas(cnd, signo));
    writeFile(trabajo + QStringLiteral("/Red.tmp"), columnas(red, signo));
    Documento::ContenidoCombinacion c;
    c.nombre = QStringLiteral("red13");
    c.jornada = QStringLiteral("12");
    c.alDirecto = 1; // one sign a match
    c.dobles = 0;
    c.triples = 0;
    c.condicionadas = cnd;
    c.reducidas[1] = red;
    for (int m = 0; m < 14; ++m)
        c.marcas[m][m % 3] = true;
    c.pleno15Base = QStringLiteral("1M");
    c.NumRegCnd = cnd;
    c.NumRegRed = red;
    EstadoCondiciones e;
    e.activas[0] = 1;
    e.MaxV = quint8(4 + cnd % 5);
    e.NCond = NumeroDeCondiciones(e);
    Documento::Guardar(documento(base, false), c, e, trabajo, false);
}

// The previous saved state of the row, from scratch.
void preparar(Guardado g, const QString &base)
{
    QDir(base).removeRecursively();
    QVERIFY(QDir().mkpath(datos(base)) && QDir().mkpath(fuera(base)));
    switch (g) {
    case Guardado::Liga:
    case Guardado::Descarga: {
        const QString real = joinPath(fuera(base), QStringLiteral("Temporada1516"));
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QFile::link(QStringLiteral("../../otro/Temporada1516"), temporada(base)));
        QList<RegPartidoLiga> jlig2{partidoLiga(Temporada, 1, 3, 1, "Alba", "Boira"),
                                    partidoLiga(Temporada, 1, 3, 2, "Cierzo", "Dolmen"),
                                    partidoLiga(Temporada, 1, 3, 3, "Eira", "Fraga")};
        jlig2[0].GolesLocal = 2;
        writeRecords(joinPath(temporada(base), ArchivoLiga), jlig2);
        writeRecords(joinPath(datos(base), ArchivoHistorico), QList<RegPartidoLiga>{jlig2[0]});
        escribirJornadasQuiniela(joinPath(temporada(base), ArchivoQuiniela), {7},
                                 [](RegPartidoQuiniela &r) {
                                     r.Temporada = Temporada;
                                     if (r.Partido == 3) {
                                         r.EquipoLocal = QStringLiteral("Alba");
                                         r.EquipoVisitante = QStringLiteral("Boira");
                                     }
                                 });
        RegJornada j;
        j.Temporada = Temporada;
        j.Jornada = 7;
        j.Columna = QString(15, QLatin1Char(' '));
        writeRecords(joinPath(temporada(base), ArchivoJornadas), QList<RegJornada>{j});
        break;
    }
    case Guardado::Hoja: {
        const QString real = joinPath(fuera(base), QStringLiteral("Penas"));
        QVERIFY(QDir().mkpath(real + QStringLiteral("/T1516")));
        QVERIFY(QFile::link(QStringLiteral("../../otro/Penas"), pena::CarpetaPenas(datos(base))));
        pena::TextosCabecera t;
        t.fill(QString());
        t[0] = QStringLiteral("La Peña");
        t[1] = QStringLiteral("pen");
        pena::CrearPena(raizPena(base), pena::CabeceraDe(t, TemporadaPena));
        for (const QString &n : {QStringLiteral("Ana"), QStringLiteral("Marta")})
            QCOMPARE(pena::AnadirParticipe(raizPena(base), TemporadaPena, participe(n)),
                     pena::Resultado::Hecho);
        // 254.326,18 €: no float holds it to the cent, only the exact cents do.
        QVERIFY(
            pena::IntroducirCuotas(raizPena(base), QStringLiteral("Marta"), 25432618, 1, 3, {}));
        pena::PanelJornada panel;
        panel.columnas = QStringLiteral("16");
        panel.importe = QStringLiteral("12");
        pena::GuardarHoja(raizPena(base), 2, panel, {{QStringLiteral("Marta"), 25432618, 100, 0}});
        QVERIFY(QFileInfo::exists(pena::ArchivoImportes(raizPena(base))));
        break;
    }
    case Guardado::DocumentoEnlace:
    case Guardado::DocumentoReal:
        QVERIFY(QDir().mkpath(fuera(base) + QStringLiteral("/docs")));
        QVERIFY(QFile::link(QStringLiteral("otro/docs"), base + QStringLiteral("/enl")));
        guardarDocumento(base, 288, 288, '1');
        break;
    }
}

// The save under test.
void operar(Guardado g, const QString &base)
{
    switch (g) {
    case Guardado::Liga:
        resultadosliga::guardarResultados(
            temporada(base), datos(base), 3, 1, Temporada,
            {fila("Alba", "Boira", "1", "0"), fila("Cierzo", "Dolmen", "2", "2")});
        break;
    case Guardado::Descarga: {
        // Its staging folder is made by whoever installs, as the program makes it.
        const QString staging = joinPath(datos(base), QStringLiteral("Actualizacion"));
        QDir().mkpath(staging);
        ::chmod(QFile::encodeName(staging).constData(), 0700);
        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(joinPath(staging, QString::fromLatin1(a.nombre)),
                      archivoSano(QString::fromLatin1(a.nombre)));
        InstalarArchivosTemporada(staging, temporada(base));
        break;
    }
    case Guardado::Hoja: {
        pena::PanelJornada panel;
        panel.columnas = QStringLiteral("32");
        panel.importe = QStringLiteral("24");
        panel.totalCobrado = QStringLiteral("130");
        pena::GuardarHoja(raizPena(base), 3, panel,
                          {{QStringLiteral("Marta"), 25432618, 100, 13107201}});
        break;
    }
    case Guardado::DocumentoEnlace:
    case Guardado::DocumentoReal:
        guardarDocumento(base, 48, 48, 'X');
        break;
    }
}

QString md5(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(
                     QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex())
               : QStringLiteral("ausente");
}

// What the player sees, through the readers the program opens these files with.
QString leer(Guardado g, const QString &base)
{
    switch (g) {
    case Guardado::Liga:
    case Guardado::Descarga:
        return registros<RegPartidoLiga>(joinPath(temporada(base), ArchivoLiga)) +
               QLatin1Char('|') +
               registros<RegPartidoLiga>(joinPath(datos(base), ArchivoHistorico)) +
               QLatin1Char('|') +
               registros<RegPartidoQuiniela>(joinPath(temporada(base), ArchivoQuiniela)) +
               QLatin1Char('|') + registros<RegJornada>(joinPath(temporada(base), ArchivoJornadas));
    case Guardado::Hoja: {
        const QString raiz = raizPena(base);
        QString out = registros<RegPena>(pena::ArchivoCabecera(raiz)) + QLatin1Char('|') +
                      registros<RegJornadaPena>(pena::ArchivoJornadas(raiz)) + QLatin1Char('|');
        for (const RegParticipe &p : pena::AbrirParticipes(raiz))
            out += QString::fromLatin1(p.encode().toHex()) + QLatin1Char(' ');
        return out + QLatin1Char('|') + registros<RegImportePena>(pena::ArchivoImportes(raiz));
    }
    case Guardado::DocumentoEnlace:
    case Guardado::DocumentoReal: {
        const QString lectura = base + QStringLiteral("/lectura");
        QDir(lectura).removeRecursively();
        QDir().mkpath(lectura);
        EstadoCondiciones e;
        const Documento::DocumentoAbierto d =
            Documento::Abrir(documento(base, g == Guardado::DocumentoReal), e, lectura);
        return QStringLiteral("%1 cnd %2/%3 red %4/%5 Cmb %6 Red %7")
            .arg(d.contenido.nombre)
            .arg(d.contenido.NumRegCnd)
            .arg(d.NumColCnd)
            .arg(d.contenido.NumRegRed)
            .arg(d.NumColRed)
            .arg(md5(lectura + QStringLiteral("/Cmb.tmp")),
                 md5(lectura + QStringLiteral("/Red.tmp")));
    }
    }
    return {};
}

QString leerSinError(Guardado g, const QString &base)
{
    try {
        return leer(g, base);
    } catch (const Error &e) {
        return QStringLiteral("error: ") + e.description();
    }
}

// The save's tagged files left anywhere below `base` and their bytes, links not followed (what
// they lead to is below `base` too).
QMap<QString, QByteArray> restos(const QString &base)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (ruta.contains(QLatin1String(".corvanta-")))
            out.insert(QDir(base).relativeFilePath(ruta), readFile(ruta));
    }
    return out;
}

// The hidden copies a season-data install leaves beside its targets, below `base`.
QMap<QString, QByteArray> copiasDeInstalacion(const QString &base)
{
    static const QRegularExpression copia(QStringLiteral("^\\..+\\.(nuevo|anterior)-[0-9a-f]+$"));
    QMap<QString, QByteArray> out;
    QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (copia.match(QFileInfo(ruta).fileName()).hasMatch())
            out.insert(QDir(base).relativeFilePath(ruta), readFile(ruta));
    }
    return out;
}

// The child: the save, stopped for good at step `n`.
int cortarEn(Guardado g, const QString &base, int n)
{
    return operarHastaLaParada(QStringLiteral("paso"), n, [&] { operar(g, base); });
}

} // namespace

// Where the folders are reached after the kill.
enum class Lugar
{
    Mismo,        // where they were
    Copia,        // the home copied with "cp -a" to another folder, the original gone
    Restaurada,   // the home copied away with "cp -a" and restored to the same path
    Remontado,    // the disk holding the home mounted again through another loop device
    DiscoAusente, // what the link leads to away at the next start, back at the one after
    // Arrangements of the next start, undone at the one after:
    Renombrada,   // the linked folder's link renamed in the data folder, as the file manager does
    CarpetaVacia, // an empty folder where the link leads (a mount point with no disk in it)
    Clon,         // the folder as it was before the save where the link leads (a cloned disk)
    OtroUsuario,  // another user, who saved the files last, starts, opens and saves there
    DatosSinPermiso, // the data folder can't be opened for a moment while the files are read
};

// Whether the arrangement `lugar` applies to the save `g`.
bool aplica(Lugar lugar, Guardado g)
{
    switch (lugar) {
    case Lugar::Renombrada:
    case Lugar::DatosSinPermiso:
        return g == Guardado::Liga || g == Guardado::Hoja;
    case Lugar::CarpetaVacia:
    case Lugar::Clon:
    case Lugar::OtroUsuario:
        return g != Guardado::DocumentoReal;
    default:
        return true;
    }
}

// The contents of the files below `base`, links not followed: of the copies of old bytes the
// saves keep, or of every file.
QSet<QByteArray> contenidosBajo(const QString &base, bool soloCopias)
{
    QSet<QByteArray> out;
    QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (soloCopias && !QFileInfo(ruta).fileName().contains(QLatin1String(".corvanta-anterior")))
            continue;
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly))
            out.insert(f.readAll());
    }
    return out;
}

// Whether a journal below `base` says its save was done: its kept copies may go.
bool algunoHecho(const QString &base)
{
    QDirIterator it(base, {QStringLiteral("*.corvanta-guardando")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("fase hecho"))
            return true;
    }
    return false;
}

// What a message told while a set waits must say: that nothing was lost, and the way out.
bool avisoVerdadero(const QString &aviso)
{
    // A wait: nothing deleted, no file the player is asked to delete, and the way back named.
    return (aviso.contains(QLatin1String("no se ha borrado nada")) &&
            !aviso.contains(QLatin1String("borre")) &&
            aviso.contains(QStringLiteral("vuelva a abrir Corvanta: entonces se terminará"))) ||
           aviso.contains(QLatin1String("solo ese usuario puede terminar")) ||
           aviso.contains(QStringLiteral("se terminará cuando se abra Corvanta con la carpeta de "
                                         "datos desde la que se hizo")) ||
           aviso.contains(QLatin1String("No existe")) ||
           aviso.contains(QLatin1String("No se pudo"));
}

// The folder on the other disk that the row's link leads to.
QString enlazada(Guardado g, const QString &base)
{
    switch (g) {
    case Guardado::Liga:
    case Guardado::Descarga:
        return joinPath(fuera(base), QStringLiteral("Temporada1516"));
    case Guardado::Hoja:
        return joinPath(fuera(base), QStringLiteral("Penas"));
    case Guardado::DocumentoEnlace:
    case Guardado::DocumentoReal:
        break;
    }
    return fuera(base) + QStringLiteral("/docs");
}

// A disk image of its own mounted at `punto`, and mounted again through another device.
class DiscoRemontable
{
public:
    DiscoRemontable(QString imagen, QString punto)
        : m_imagen(std::move(imagen)), m_punto(std::move(punto))
    {
    }
    ~DiscoRemontable()
    {
        QProcess::execute(QStringLiteral("umount"), {m_punto});
        if (!m_dispositivo.isEmpty())
            QProcess::execute(QStringLiteral("losetup"), {QStringLiteral("-d"), m_dispositivo});
    }
    DiscoRemontable(const DiscoRemontable &) = delete;
    DiscoRemontable &operator=(const DiscoRemontable &) = delete;

    bool crear()
    {
        QFile f(m_imagen);
        return f.open(QIODevice::WriteOnly) && f.resize(32 << 20) &&
               QProcess::execute(QStringLiteral("mkfs.ext4"),
                                 {QStringLiteral("-q"), QStringLiteral("-F"), m_imagen}) == 0 &&
               QDir().mkpath(m_punto) && montar();
    }

    // Unmounted, then mounted again through a loop device other than the one it was on.
    bool remontar()
    {
        if (QProcess::execute(QStringLiteral("umount"), {m_punto}) != 0)
            return false;
        const QString antes = m_dispositivo;
        const bool montado = montar();
        QProcess::execute(QStringLiteral("losetup"), {QStringLiteral("-d"), antes});
        return montado && m_dispositivo != antes;
    }

    QString dispositivo() const { return m_dispositivo; }

private:
    bool montar()
    {
        QProcess losetup;
        losetup.start(QStringLiteral("losetup"),
                      {QStringLiteral("-f"), QStringLiteral("--show"), m_imagen});
        if (!losetup.waitForFinished(kLongWaitMs) || losetup.exitCode() != 0)
            return false;
        m_dispositivo = QString::fromLocal8Bit(losetup.readAllStandardOutput()).trimmed();
        return QProcess::execute(QStringLiteral("mount"), {m_dispositivo, m_punto}) == 0 &&
               ::chmod(QFile::encodeName(m_punto).constData(), 0755) == 0;
    }

    QString m_imagen;
    QString m_punto;
    QString m_dispositivo;
};

Q_DECLARE_METATYPE(Guardado)
Q_DECLARE_METATYPE(Lugar)

class TestGuardadoEnlazado : public QObject
{
    Q_OBJECT

    QString m_raiz;

    // A folder for the row, open to "nobody" where the row runs as it.
    QString carpeta(bool comun)
    {
        QDir(m_raiz).removeRecursively();
        QDir().mkpath(m_raiz);
        if (comun)
            ComoUsuarioComun::abrir(m_raiz, true);
        return m_raiz + QStringLiteral("/fila");
    }

    // Runs this row again in a mount namespace of its own, where it may mount a disk image
    // through loop devices; skipped where the system lets no test do that.
    void enUnEspacioDeMontajePropio()
    {
        if (!tieneCapacidad(CAP_SYS_ADMIN))
            QSKIP("montar un disco por un dispositivo de bucle necesita CAP_SYS_ADMIN");
        for (const char *programa : {"unshare", "losetup", "mkfs.ext4", "mount", "umount"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty() &&
                QStandardPaths::findExecutable(
                    QString::fromLatin1(programa),
                    {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                    .isEmpty())
                QSKIP("falta un programa para montar un disco");
        }
        if (!QFileInfo::exists(QStringLiteral("/dev/loop-control")))
            QSKIP("el sistema no ofrece dispositivos de bucle");
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(VariableImagen), m_raiz + QStringLiteral("-disco.img"));
        entorno.insert(QStringLiteral("PATH"),
                       entorno.value(QStringLiteral("PATH")) + QStringLiteral(":/usr/sbin:/sbin"));
        hijo.setProcessEnvironment(entorno);
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        const QString fila = QString::fromUtf8(QTest::currentTestFunction()) + QLatin1Char(':') +
                             QString::fromUtf8(QTest::currentDataTag());
        hijo.start(QStringLiteral("unshare"),
                   {QStringLiteral("--mount"), QCoreApplication::applicationFilePath(), fila});
        QVERIFY(hijo.waitForFinished(10 * kLongWaitMs));
        QFile::remove(m_raiz + QStringLiteral("-disco.img"));
        const QByteArray salida = hijo.readAll();
        QVERIFY2(hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0,
                 salida.constData());
        if (salida.contains("SKIP   :"))
            QSKIP(salida.constData());
        QVERIFY2(salida.contains("PASS   : TestGuardadoEnlazado::muereEnCadaPaso("),
                 salida.constData());
    }

    // Works as "nobody" (`comun`) or as the test's own user from here on.
    static void saltarA(std::optional<ComoUsuarioComun> &como, bool comun)
    {
        como.reset();
        if (comun)
            como.emplace();
    }

    // A family folder: everyone may write in it.
    static void abrirATodos(const QString &base)
    {
        QProcess::execute(QStringLiteral("chmod"),
                          {QStringLiteral("-R"), QStringLiteral("a+rwX"), base});
    }

    void ponerDatos(const QString &base)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(base + QStringLiteral("/xdg")));
        QCOMPARE(RutaTrabajo(), datos(base));
    }

private slots:
    void initTestCase()
    {
        QTemporaryDir plantilla(ComoUsuarioComun::plantillaCarpeta(QStringLiteral("enlazado")));
        plantilla.setAutoRemove(false);
        QVERIFY(plantilla.isValid());
        m_raiz = plantilla.path();
    }

    void cleanupTestCase() { QDir(m_raiz).removeRecursively(); }

    void muereEnCadaPaso_data()
    {
        QTest::addColumn<Guardado>("guardado");
        QTest::addColumn<bool>("comun");
        QTest::addColumn<Lugar>("lugar");
        const std::pair<const char *, Guardado> filas[] = {
            {"resultados de liga, temporada enlazada", Guardado::Liga},
            {"hoja de la peña, Peñas enlazada", Guardado::Hoja},
            {"documento por su enlace", Guardado::DocumentoEnlace},
            {"documento por su ruta real", Guardado::DocumentoReal}};
        for (const auto &[nombre, g] : filas) {
            QTest::addRow("%s", nombre) << g << false << Lugar::Mismo;
            QTest::addRow("%s, usuario común", nombre) << g << true << Lugar::Mismo;
        }
        // Then opened from somewhere else, where a recorded device or inode would no longer
        // match: nothing refuses, and the set is settled from where it sits.
        for (const auto &[nombre, g] : filas) {
            if (g == Guardado::DocumentoReal)
                continue;
            QTest::addRow("%s, casa copiada", nombre) << g << false << Lugar::Copia;
            QTest::addRow("%s, casa copiada, usuario común", nombre) << g << true << Lugar::Copia;
            QTest::addRow("%s, casa restaurada en su sitio", nombre)
                << g << false << Lugar::Restaurada;
            QTest::addRow("%s, disco montado de nuevo", nombre) << g << false << Lugar::Remontado;
            // A USB disk not plugged in at the next start: the set waits, whole, for it.
            QTest::addRow("%s, disco ausente en un arranque", nombre)
                << g << false << Lugar::DiscoAusente;
            QTest::addRow("%s, disco ausente en un arranque, usuario común", nombre)
                << g << true << Lugar::DiscoAusente;
        }
        // The roads by which a set was once read as done, or as another's, and left mixed.
        const std::pair<const char *, Lugar> arreglos[] = {
            {"carpeta renombrada y devuelta", Lugar::Renombrada},
            {"carpeta vacía donde lleva el enlace", Lugar::CarpetaVacia},
            {"copia de antes donde lleva el enlace", Lugar::Clon},
            {"otro usuario abre y guarda", Lugar::OtroUsuario},
            {"datos sin permiso un momento", Lugar::DatosSinPermiso}};
        for (const auto &[nombre, g] : filas) {
            for (const auto &[arreglo, lugar] : arreglos) {
                if (!aplica(lugar, g))
                    continue;
                if (lugar != Lugar::OtroUsuario)
                    QTest::addRow("%s, %s", nombre, arreglo) << g << false << lugar;
                if (lugar != Lugar::DatosSinPermiso && lugar != Lugar::OtroUsuario)
                    continue;
                QTest::addRow("%s, %s, usuario común", nombre, arreglo) << g << true << lugar;
            }
        }
    }

    // The arrangement of the next start: made, then a start, a look and (where the player
    // would) a save, which may be refused but touches nothing of the set; then undone. Returns
    // what was told meanwhile.
    QStringList arreglar(Lugar lugar, Guardado g, const QString &base, bool comun,
                         std::optional<ComoUsuarioComun> &como)
    {
        QStringList dicho;
        const auto guardar = [&] {
            try {
                operar(g, base);
            } catch (const Error &e) {
                dicho << e.description();
            }
        };
        const QString otro = enlazada(g, base);
        const QString enlace =
            g == Guardado::Liga ? temporada(base) : pena::CarpetaPenas(datos(base));
        switch (lugar) {
        case Lugar::Renombrada:
            if (!QFile::rename(enlace, enlace + QStringLiteral("-2"))) {
                dicho << QStringLiteral("no se pudo renombrar");
                return dicho;
            }
            Inicio::RecuperarGuardados(datos(base));
            leerSinError(g, base);
            QFile::rename(enlace + QStringLiteral("-2"), enlace);
            break;
        case Lugar::CarpetaVacia:
        case Lugar::Clon:
            QDir().rename(otro, otro + QStringLiteral("-fuera"));
            if (lugar == Lugar::Clon)
                QDir().rename(otro + QStringLiteral("-clon"), otro);
            else
                QDir().mkpath(otro);
            Inicio::RecuperarGuardados(datos(base));
            leerSinError(g, base);
            QDir(otro).removeRecursively();
            QDir().rename(otro + QStringLiteral("-fuera"), otro);
            break;
        case Lugar::OtroUsuario:
            abrirATodos(base);
            saltarA(como, !comun);
            Inicio::RecuperarGuardados(datos(base));
            leerSinError(g, base);
            guardar();
            QDir(base + QStringLiteral("/lectura")).removeRecursively();
            dicho << FileSetSave::takeNotices();
            saltarA(como, comun);
            break;
        case Lugar::DatosSinPermiso:
            ::chmod(QFile::encodeName(datos(base)).constData(), 0311);
            Inicio::RecuperarGuardados(datos(base));
            leerSinError(g, base);
            // The league results' journal lies in the data folder: a save can't settle their
            // set now, and must leave it whole.
            if (g == Guardado::Liga)
                guardar();
            ::chmod(QFile::encodeName(datos(base)).constData(), 0755);
            break;
        default:
            break;
        }
        return dicho + FileSetSave::takeNotices();
    }

    // One kill a step; then a start, a look, and the same save again, which writes.
    void muereEnCadaPaso()
    {
        QFETCH(Guardado, guardado);
        QFETCH(bool, comun);
        QFETCH(Lugar, lugar);
        if (comun && pasaPorEncimaDeLosPermisos() && !ComoUsuarioComun::puedeSerOtroUsuario())
            QSKIP("hace falta poder ser otro usuario");
        if (lugar == Lugar::OtroUsuario && !ComoUsuarioComun::puedeSerOtroUsuario())
            QSKIP("hace falta poder ser otro usuario");
        if (lugar == Lugar::DatosSinPermiso && pasaPorEncimaDeLosPermisos() && !comun)
            QSKIP("quien pasa por encima de los permisos abre cualquier carpeta");
        if (lugar == Lugar::Remontado && qEnvironmentVariableIsEmpty(VariableImagen))
            return enUnEspacioDeMontajePropio();
        QString base = carpeta(comun);
        std::optional<DiscoRemontable> disco;
        if (lugar == Lugar::Remontado) {
            disco.emplace(qEnvironmentVariable(VariableImagen), m_raiz + QStringLiteral("/disco"));
            QVERIFY(disco->crear());
            base = m_raiz + QStringLiteral("/disco/fila");
        }
        const QString origen = base;
        std::optional<ComoUsuarioComun> como;
        if (comun)
            como.emplace();
        QVERIFY(!como || como->activo());
        ponerDatos(base);

        preparar(guardado, base);
        const QString antes = leer(guardado, base);
        FalloGuardado cuenta;
        {
            ConFallo con(cuenta);
            operar(guardado, base);
        }
        const QString despues = leer(guardado, base);
        QVERIFY(antes != despues);
        QVERIFY(cuenta.pasosDados > 2);

        for (int n = 0; n < cuenta.pasosDados; ++n) {
            const QString paso = QStringLiteral("paso %1: ").arg(n);
            base = origen;
            ponerDatos(base);
            if (lugar == Lugar::OtroUsuario)
                saltarA(como, !comun);
            preparar(guardado, base);
            if (lugar == Lugar::OtroUsuario) {
                // A family folder, and files the other user saved last: the kept copies of
                // their old bytes are that user's files, though the set is not.
                abrirATodos(base);
                saltarA(como, comun);
            }
            if (lugar == Lugar::Clon)
                QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                           {QStringLiteral("-a"), enlazada(guardado, base),
                                            enlazada(guardado, base) + QStringLiteral("-clon")}),
                         0);
            QProcess hijo;
            {
                // "nobody" may not reach the folder of the test program (a clone in a folder only
                // its owner enters): the child starts as the test's own user and becomes "nobody"
                // itself before it saves.
                como.reset();
                hijo.start(QCoreApplication::applicationFilePath(),
                           {QString::fromLatin1(ArgumentoHijo), QString::number(int(guardado)),
                            base, QString::number(n),
                            comun ? QStringLiteral("comun") : QStringLiteral("propio")});
                const bool arrancado = hijo.waitForStarted(kLongWaitMs);
                if (comun)
                    como.emplace();
                QVERIFY(arrancado);
                QVERIFY(!como || como->activo());
            }
            const QByteArray salida = matarAlPararse(hijo);
            QVERIFY2(salida.startsWith("parado"),
                     qPrintable(paso + QString::fromUtf8(salida + hijo.readAllStandardError())));
            como.reset();
            if (lugar == Lugar::Copia) {
                const QString copia = origen + QStringLiteral("-copia");
                QDir(copia).removeRecursively();
                QCOMPARE(
                    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), origen, copia}),
                    0);
                QVERIFY(QDir(origen).removeRecursively());
                base = copia;
            } else if (lugar == Lugar::Restaurada) {
                const QString copia = origen + QStringLiteral("-copia");
                QDir(copia).removeRecursively();
                QCOMPARE(
                    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), origen, copia}),
                    0);
                QVERIFY(QDir(origen).removeRecursively());
                QCOMPARE(
                    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), copia, origen}),
                    0);
                QVERIFY(QDir(copia).removeRecursively());
            } else if (lugar == Lugar::Remontado) {
                QVERIFY2(disco->remontar(), qPrintable(paso + disco->dispositivo()));
            }
            if (comun)
                como.emplace();
            QVERIFY(!como || como->activo());
            ponerDatos(base);

            QStringList esperados;
            if (lugar == Lugar::DiscoAusente) {
                // Away for a start, a look and a save, which may fail but loses nothing; the
                // player is told what waits for the disk.
                const QString otro = enlazada(guardado, base);
                QVERIFY(QDir().rename(otro, otro + QStringLiteral("-fuera")));
                Inicio::RecuperarGuardados(datos(base));
                leerSinError(guardado, base);
                try {
                    operar(guardado, base);
                } catch (const Error &e) {
                    esperados << e.description();
                }
                QVERIFY(QDir().rename(otro + QStringLiteral("-fuera"), otro));
                for (const QString &aviso : FileSetSave::takeNotices() + esperados)
                    QVERIFY2(avisoVerdadero(aviso), qPrintable(paso + aviso));
            }

            if (lugar >= Lugar::Renombrada) {
                // No kept copy of old bytes is lost: each is still kept, or back in its place,
                // unless the save was done.
                const QSet<QByteArray> copias = contenidosBajo(base, true);
                const bool hecho = algunoHecho(base);
                const QMap<QString, QByteArray> piezas = restos(base);
                // A journal or mark of the set: for another user anywhere, and in the data
                // folder when that can't be opened.
                const QString enDatos = QDir(base).relativeFilePath(datos(base)) + u'/';
                const bool pendiente =
                    std::any_of(piezas.keyBegin(), piezas.keyEnd(), [&](const QString &k) {
                        return k.endsWith(QLatin1String(".corvanta-guardando")) &&
                               (lugar == Lugar::OtroUsuario ||
                                (lugar == Lugar::DatosSinPermiso && k.startsWith(enDatos) &&
                                 !k.mid(enDatos.size()).contains(u'/')));
                    });
                const QStringList dicho = arreglar(lugar, guardado, base, comun, como);
                QVERIFY2(hecho || contenidosBajo(base, false).contains(copias),
                         qPrintable(paso + "copias perdidas"));
                if (pendiente) {
                    // Nobody may settle that set now: every piece of it stays as it was, and
                    // the player is told.
                    QVERIFY2(restos(base) == piezas,
                             qPrintable(paso + QStringLiteral("piezas tocadas: ") +
                                        piezas.keys().join(u' ') + QStringLiteral(" -> ") +
                                        restos(base).keys().join(u' ')));
                    QVERIFY2(!dicho.isEmpty(), qPrintable(paso + "nada dicho"));
                }
                if (lugar == Lugar::OtroUsuario && !piezas.isEmpty())
                    QVERIFY2(dicho.join(u' ').contains(QLatin1String("otro usuario")),
                             qPrintable(paso + dicho.join(u' ')));
                // The other user's save refused says so, not only what an open would say.
                if (lugar == Lugar::OtroUsuario && pendiente)
                    QVERIFY2(
                        std::any_of(dicho.begin(), dicho.end(),
                                    [](const QString &d) {
                                        return d.startsWith(QLatin1String("No se ha guardado")) ||
                                               d.startsWith(QLatin1String("No se pudo guardar"));
                                    }),
                        qPrintable(paso + dicho.join(u' ')));
                for (const QString &aviso : dicho)
                    QVERIFY2(avisoVerdadero(aviso), qPrintable(paso + aviso));
            }

            Inicio::RecuperarGuardados(datos(base));
            const QString visto = leerSinError(guardado, base);
            QVERIFY2(visto == antes || visto == despues, qPrintable(paso + visto));
            try {
                operar(guardado, base);
            } catch (const Error &e) {
                QFAIL(
                    qPrintable(paso + QStringLiteral("el guardado de nuevo: ") + e.description()));
            }
            QCOMPARE(leerSinError(guardado, base), despues);
            QVERIFY2(restos(base).isEmpty(), qPrintable(paso + restos(base).keys().join(u' ')));
            const QStringList avisos = FileSetSave::takeNotices();
            QVERIFY2(avisos.isEmpty(), qPrintable(paso + avisos.join(u' ')));
            if (base != origen)
                QVERIFY(QDir(base).removeRecursively());
        }
    }

    // A season folder two users' data folders share by their links: another user's league save
    // or season download cut at each step, then this user's start, a look and a save. Her start
    // and her reader tell her of the other user's set instead of reading its mix without a word,
    // and her save is refused with a true message, touching nothing of that set.
    void temporadaCompartidaPorDosUsuarios_data()
    {
        QTest::addColumn<Guardado>("guardado");
        QTest::addColumn<bool>("otroUsuario");
        QTest::newRow("resultados de liga") << Guardado::Liga << true;
        QTest::newRow("descarga de datos de temporada") << Guardado::Descarga << true;
        // Her own download from her other data folder: its journal lies there, not here.
        QTest::newRow("descarga desde otra carpeta de datos suya") << Guardado::Descarga << false;
    }

    void temporadaCompartidaPorDosUsuarios()
    {
        QFETCH(Guardado, guardado);
        QFETCH(bool, otroUsuario);
        if (otroUsuario && !ComoUsuarioComun::puedeSerOtroUsuario())
            QSKIP("hace falta poder ser otro usuario");
        // A folder a step: each start tells afresh what it finds there.
        const QString raiz = carpeta(true);
        QString base = raiz;
        QString suya;
        const auto prepararAmbas = [&] {
            suya = base + QStringLiteral("/suya");
            preparar(Guardado::Liga, base);
            QVERIFY(QDir().mkpath(datos(suya)));
            QVERIFY(QFile::link(QStringLiteral("../../../otro/Temporada1516"), temporada(suya)));
            QVERIFY(QFile::copy(joinPath(datos(base), ArchivoHistorico),
                                joinPath(datos(suya), ArchivoHistorico)));
            abrirATodos(base);
        };
        ponerDatos(base);
        prepararAmbas();
        const QString antes = leer(Guardado::Liga, suya);
        FalloGuardado cuenta;
        {
            ConFallo con(cuenta);
            operar(guardado, base);
        }
        const QString despues = leer(Guardado::Liga, suya);
        QVERIFY(antes != despues);
        for (int n = 0; n < cuenta.pasosDados; ++n) {
            const QString paso = QStringLiteral("paso %1: ").arg(n);
            base = raiz + QString::number(n);
            ponerDatos(base);
            prepararAmbas();
            QProcess hijo;
            hijo.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(ArgumentoHijo), QString::number(int(guardado)), base,
                        QString::number(n),
                        otroUsuario ? QStringLiteral("comun") : QStringLiteral("propio")});
            QVERIFY(hijo.waitForStarted(kLongWaitMs));
            const QByteArray salida = matarAlPararse(hijo);
            QVERIFY2(salida.startsWith("parado"),
                     qPrintable(paso + QString::fromUtf8(salida + hijo.readAllStandardError())));
            QMap<QString, QByteArray> piezas = restos(base);
            piezas.insert(copiasDeInstalacion(base));

            ponerDatos(suya);
            FileSetSave::takeNotices();
            Inicio::RecuperarGuardados(datos(suya));
            const QString visto = leerSinError(Guardado::Liga, suya);
            QStringList dicho = FileSetSave::takeNotices();
            // Once a mark of the other set stands in the shared folder, its files may be
            // switched: she is told before anything of it is read.
            const bool marcada =
                std::any_of(piezas.keyBegin(), piezas.keyEnd(), [](const QString &k) {
                    return k.startsWith(QLatin1String("otro/")) &&
                           (k.endsWith(QLatin1String(".corvanta-guardando")) ||
                            !k.contains(QLatin1String(".corvanta-")));
                });
            const bool entero = visto == antes || visto == despues;
            const QLatin1String quien(otroUsuario ? "otro usuario" : "descarga de datos");
            QVERIFY2((entero && !marcada) || dicho.join(u' ').contains(quien),
                     qPrintable(paso + QStringLiteral("leído sin aviso: ") + visto));
            const QSet<QByteArray> compartidaAntes = contenidosBajo(fuera(base), false);
            QString negado;
            try {
                operar(Guardado::Liga, suya);
            } catch (const Error &e) {
                negado = e.description();
            }
            dicho << FileSetSave::takeNotices();
            // What the other set left in her own data folder is not hers to mind.
            if (std::none_of(piezas.keyBegin(), piezas.keyEnd(),
                             [](const QString &k) { return k.startsWith(QLatin1String("otro/")); }))
                continue;
            // A save that writes only her own history touches nothing of the other set; one
            // that would write into the shared folder is refused.
            if (negado.isEmpty()) {
                QVERIFY2(contenidosBajo(fuera(base), false) == compartidaAntes,
                         qPrintable(paso + QStringLiteral("guardado encima")));
                continue;
            }
            QVERIFY2(negado.startsWith(QLatin1String("No se ha guardado")) ||
                         negado.startsWith(QLatin1String("No se pudo guardar")),
                     qPrintable(paso + negado));
            QVERIFY2(negado.contains(quien), qPrintable(paso + negado));
            QMap<QString, QByteArray> quedan = restos(base);
            quedan.insert(copiasDeInstalacion(base));
            QVERIFY2(quedan == piezas,
                     qPrintable(paso + QStringLiteral("piezas tocadas: ") +
                                piezas.keys().join(u' ') + QStringLiteral(" -> ") +
                                quedan.keys().join(u' ')));
            for (const QString &aviso : dicho)
                QVERIFY2(avisoVerdadero(aviso), qPrintable(paso + aviso));
        }
    }

    // A disk that fills up while the league results are saved into a linked season folder: the
    // save says why and leaves the season as it was, and the next save, with room, writes.
    void discoLlenoEnTemporadaEnlazada_data()
    {
        QTest::addColumn<bool>("porBytes");
        QTest::newRow("al escribir") << true;
        QTest::newRow("al cambiar los archivos de sitio") << false;
    }

    void discoLlenoEnTemporadaEnlazada()
    {
        QFETCH(bool, porBytes);
        const QString base = carpeta(false);
        ponerDatos(base);
        preparar(Guardado::Liga, base);
        const QString antes = leer(Guardado::Liga, base);
        FalloGuardado cuenta;
        {
            ConFallo con(cuenta);
            operar(Guardado::Liga, base);
        }
        const QString despues = leer(Guardado::Liga, base);
        preparar(Guardado::Liga, base);
        for (int n = 0; n < (porBytes ? 1 : cuenta.pasosDados); ++n) {
            FalloGuardado lleno;
            if (porBytes)
                lleno.bytes = cuenta.bytesEscritos / 2;
            else
                lleno.paso = n;
            lleno.persistente = true;
            QString error;
            {
                ConFallo con(lleno);
                try {
                    operar(Guardado::Liga, base);
                } catch (const Error &e) {
                    error = e.description();
                }
            }
            if (error.isEmpty()) {
                // Failed past the commit point: the save was done, and is.
                QCOMPARE(leer(Guardado::Liga, base), despues);
                preparar(Guardado::Liga, base);
                continue;
            }
            if (porBytes)
                QVERIFY2(error.contains(systemReason(ENOSPC)), qPrintable(error));
            QCOMPARE(leer(Guardado::Liga, base), antes);
            operar(Guardado::Liga, base);
            QCOMPARE(leer(Guardado::Liga, base), despues);
            QVERIFY2(restos(base).isEmpty(), qPrintable(restos(base).keys().join(u' ')));
            preparar(Guardado::Liga, base);
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 6 && qstrcmp(argv[1], ArgumentoHijo) == 0) {
        std::optional<ComoUsuarioComun> como;
        if (qstrcmp(argv[5], "comun") == 0) {
            como.emplace();
            if (!como->activo())
                return 2;
        }
        const QString base = QString::fromLocal8Bit(argv[3]);
        return cortarEn(Guardado(QByteArray(argv[2]).toInt()), base, QByteArray(argv[4]).toInt());
    }
    TestGuardadoEnlazado test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guardadoenlazado.moc"
