// Saves of several files killed at every write and every step of them: creating a syndicate,
// starting a new season, adding a pools jornada. After the next start the data folder holds the
// set as it was or wholly as saved, never a part of it, and doing it again goes through. And
// syndicate saves killed in the commit of their file: the next start removes the temporary file
// they left, and nothing else.
#include "app/inicio.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "season/jornadasquiniela.h"
#include "season/nuevatemporada.h"
#include "season/registros.h"
#include "season/temporada.h"
#include "support/barridoguardado.h"
#include "support/files.h"
#include "support/usuariocomun.h"
#include "support/waits.h"
#include "syndicates/hojajornada.h"
#include "syndicates/pena.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const char *const ArgumentoHijo = "--cortar";
const char *const ArgumentoMorir = "--morir-guardando";
const QString Carpeta = QStringLiteral("Temporada1516");
const QString Etiqueta = QStringLiteral("Temporada 15/16");

enum class Operacion
{
    CrearPena,
    NuevaTemporada,
    NuevaJornada
};

QString carpetaTemporada(const QString &trabajo)
{
    return joinPath(trabajo, Carpeta);
}

QString raizNueva(const QString &trabajo)
{
    return joinPath(pena::CarpetaTemporadaPena(trabajo, Etiqueta), QStringLiteral("nueva"));
}

RegPena cabecera(const QString &nombre, const QString &reducido)
{
    pena::TextosCabecera t;
    t.fill(QString());
    t[0] = nombre;
    t[1] = reducido;
    return pena::CabeceraDe(t, Etiqueta.right(5));
}

// The first pools jornada the shipped season does not have yet.
int jornadaLibre(const QString &trabajo)
{
    const QList<int> hay = jornadasquiniela::jornadasGuardadas(carpetaTemporada(trabajo));
    int j = 1;
    while (hay.contains(j))
        ++j;
    return j;
}

jornadasquiniela::DatosJornada jornadaNueva(const QString &trabajo)
{
    const QList<RegEquipo> equipos =
        readRecords<RegEquipo>(joinPath(carpetaTemporada(trabajo), ArchivoEquipos));
    jornadasquiniela::DatosJornada d;
    d.jornada = jornadaLibre(trabajo);
    d.fecha = QDate(2016, 3, 6);
    d.liga1 = 27;
    for (int r = 0; r < jornadasquiniela::PartidosQuiniela; ++r) {
        d.celdas.push_back({equipos.value((2 * r) % equipos.size()).Equipo.trimmed(),
                            equipos.value((2 * r + 1) % equipos.size()).Equipo.trimmed()});
        d.marcas.append(QStringLiteral("1"));
    }
    return d;
}

// The shipped season, its pools jornadas cut down to the first two so that a kill at every
// record written stays quick, as the data folder's current season; and a syndicate already made
// beside where the new one goes.
void preparar(const QString &trabajo)
{
    QDir(trabajo).removeRecursively();
    QVERIFY(QDir().mkpath(carpetaTemporada(trabajo)));
    const QString origen = QStringLiteral(CORVANTA_SOURCE_DIR "/resources/temporada/");
    writeRecords(joinPath(carpetaTemporada(trabajo), ArchivoEquipos),
                 readRecords<RegEquipo>(origen + ArchivoEquipos));
    writeRecords(joinPath(carpetaTemporada(trabajo), ArchivoJornadas),
                 readRecords<RegJornada>(origen + ArchivoJornadas));
    QList<RegPartidoQuiniela> partidos = readRecords<RegPartidoQuiniela>(origen + ArchivoQuiniela);
    const QList<int> jornadas = jornadasquiniela::jornadasGuardadas(partidos);
    QVERIFY(jornadas.size() > 2);
    partidos.removeIf([&](const RegPartidoQuiniela &p) { return p.Jornada > jornadas[1]; });
    writeRecords(joinPath(carpetaTemporada(trabajo), ArchivoQuiniela), partidos);
    RegTemporada t;
    t.Carpeta = Carpeta;
    writeRecords(joinPath(trabajo, ArchivoTemporada), QList<RegTemporada>{t});
    const QString penas = pena::CarpetaTemporadaPena(trabajo, Etiqueta);
    pena::CrearCarpetaPrivada(penas);
    pena::CrearPena(joinPath(penas, QStringLiteral("vieja")),
                    cabecera(QStringLiteral("LA VIEJA"), QStringLiteral("vieja")));
}

void operar(Operacion op, const QString &trabajo)
{
    switch (op) {
    case Operacion::CrearPena:
        pena::CrearPena(raizNueva(trabajo),
                        cabecera(QStringLiteral("LA NUEVA"), QStringLiteral("nueva")));
        break;
    case Operacion::NuevaTemporada:
        nuevatemporada::crearNuevaTemporada(trabajo, Carpeta, QStringLiteral("16/17"));
        break;
    case Operacion::NuevaJornada:
        jornadasquiniela::agregarJornadaQuiniela(carpetaTemporada(trabajo), Etiqueta.right(5),
                                                 jornadaNueva(trabajo));
        break;
    }
}

// What the player is shown before doing it (again), through the checks the windows make.
QString visto(Operacion op, const QString &trabajo)
{
    switch (op) {
    case Operacion::CrearPena: {
        const QString raiz = raizNueva(trabajo);
        if (!pena::ExistePena(raiz))
            return QStringLiteral("sin peña");
        return pena::LeerCabecera(raiz).Nombre.trimmed() + QStringLiteral(", jornadas ") +
               QString::number(readRecords<RegJornadaPena>(pena::ArchivoJornadas(raiz)).size());
    }
    case Operacion::NuevaTemporada:
        return nuevatemporada::comprobarCarpetaNueva(trabajo, Carpeta, QStringLiteral("16/17")) +
               QLatin1Char('|') + LeerCarpetaTemporada(trabajo);
    case Operacion::NuevaJornada:
        return Inicio::JornadasQuiniela(carpetaTemporada(trabajo)).join(u',') + QLatin1Char('|') +
               QString::number(
                   readRecords<RegJornada>(joinPath(carpetaTemporada(trabajo), ArchivoJornadas))
                       .size());
    }
    return {};
}

// Every file of the data folder by its path in it, with its bytes. An empty folder is nothing.
using Archivos = QMap<QString, QByteArray>;
Archivos archivos(const QString &trabajo)
{
    Archivos out;
    QDirIterator it(trabajo, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly))
            out.insert(QDir(trabajo).relativeFilePath(ruta), f.readAll());
    }
    return out;
}

// The prepared folder put back from its bytes, without a save of its own.
void restaurar(const QString &trabajo, const Archivos &a)
{
    QDir(trabajo).removeRecursively();
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString ruta = joinPath(trabajo, it.key());
        QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(it.value()) == it.value().size());
    }
}

QString lista(const Archivos &a)
{
    return QStringList(a.keys()).join(QStringLiteral(", "));
}

// The child: does the operation and stops for good at the fault point, telling the parent.
int cortarEn(Operacion op, const QString &trabajo, const QString &modo, int n)
{
    return operarHastaLaParada(modo, n, [&] { operar(op, trabajo); });
}

pena::TextosParticipe socio(const QString &domicilio)
{
    pena::TextosParticipe t;
    t.fill(QString());
    t[0] = QStringLiteral("ANA");
    t[1] = domicilio;
    return t;
}

// The syndicate saves that each replace one file whole: its header, its members, its jornadas.
enum class GuardadoPena
{
    Cabecera,
    Participes,
    Jornadas
};

QString raizVieja(const QString &trabajo)
{
    return joinPath(pena::CarpetaTemporadaPena(trabajo, Etiqueta), QStringLiteral("vieja"));
}

void guardarPena(GuardadoPena guardado, const QString &trabajo)
{
    switch (guardado) {
    case GuardadoPena::Cabecera:
        pena::EscribirCabecera(raizVieja(trabajo),
                               cabecera(QStringLiteral("LA VIEJA"), QStringLiteral("vieja")));
        break;
    case GuardadoPena::Participes:
        pena::ModificarParticipe(raizVieja(trabajo), QStringLiteral("ANA"),
                                 socio(QStringLiteral("Calle Nueva")));
        break;
    case GuardadoPena::Jornadas:
        pena::PonerCerrada(raizVieja(trabajo), 3, true);
        break;
    }
}

// Arms the kill at the first step a save asks the seam for: the commit of its SaveFile.
class MatarEnElCommit : public SaveFaultHook
{
public:
    qint64 allowBytes(qint64 wanted) override { return wanted; }
    bool allowStep() override
    {
        if (!matarAlRenombrar()) {
            std::fputs("no se pudo preparar la parada\n", stderr);
            std::exit(3);
        }
        return true;
    }
};

// The child: the save, killed by the kernel in its commit. Getting past it is a failure.
int morirGuardando(GuardadoPena guardado, const QString &trabajo)
{
    MatarEnElCommit parada;
    ConFallo con(parada);
    try {
        guardarPena(guardado, trabajo);
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 2;
    }
    std::fputs("terminado\n", stderr);
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Operacion)
Q_DECLARE_METATYPE(GuardadoPena)

class TestCortesGuardado : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The data folder of a row, `nombre` below the test's folder; the killed children inherit it.
    QString carpetaDeDatos(const QString &nombre)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(nombre)));
        return RutaTrabajo();
    }

private slots:
    // One kill a row, at a write or a step of the operation. Every other row is looked at
    // straight after the kill, through the checks the windows make before they list, create or
    // read; the others after the next start. Killed at the first write the set is as it was,
    // at the last step it is wholly saved.
    void muereEnCadaPaso_data()
    {
        QTest::addColumn<Operacion>("op");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("trasArrancar");
        QTest::addColumn<QString>("queda"); // "antes", "después" or "" for either
        const std::pair<const char *, Operacion> ops[] = {
            {"peña nueva", Operacion::CrearPena},
            {"temporada nueva", Operacion::NuevaTemporada},
            {"jornada de quiniela nueva", Operacion::NuevaJornada}};
        for (const auto &[nombre, op] : ops) {
            const QList<QPair<QString, qint64>> puntos = puntosDe(op);
            for (qsizetype k = 0; k < puntos.size(); ++k) {
                const auto &[modo, n] = puntos[k];
                const QString queda = k == 0 ? "antes" : k + 1 == puntos.size() ? "después" : "";
                QTest::addRow("%s, %s %lld", nombre, qPrintable(modo), n)
                    << op << modo << int(n) << (k % 2 == 0) << queda;
            }
        }
    }

    void muereEnCadaPaso()
    {
        QFETCH(Operacion, op);
        QFETCH(QString, modo);
        QFETCH(int, n);
        QFETCH(bool, trasArrancar);
        QFETCH(QString, queda);
        const QString trabajo = carpetaDeDatos(QStringLiteral("datos"));
        preparar(trabajo);
        const Archivos antes = archivos(trabajo);
        const QString vistoAntes = visto(op, trabajo);
        QCOMPARE(archivos(trabajo), antes);
        operar(op, trabajo);
        const Archivos despues = archivos(trabajo);
        const QString vistoDespues = visto(op, trabajo);
        QVERIFY(vistoAntes != vistoDespues);

        restaurar(trabajo, antes);
        QProcess hijo;
        hijo.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(ArgumentoHijo), QString::number(int(op)), trabajo, modo,
                    QString::number(n)});
        QVERIFY(hijo.waitForStarted(kLongWaitMs));
        const QByteArray salida = matarAlPararse(hijo);
        QVERIFY2(salida.startsWith("parado"),
                 qPrintable(QString::fromUtf8(salida + hijo.readAllStandardError())));
        QCOMPARE(hijo.state(), QProcess::NotRunning);

        bool hecho = false;
        if (trasArrancar) {
            Inicio::RecuperarGuardados(trabajo);
            const Archivos tras = archivos(trabajo);
            QVERIFY2(tras == antes || tras == despues,
                     qPrintable(QLatin1String("tras arrancar: ") + lista(tras)));
            hecho = tras == despues;
            QCOMPARE(visto(op, trabajo), hecho ? vistoDespues : vistoAntes);
        } else {
            const QString ahora = visto(op, trabajo);
            QVERIFY2(ahora == vistoAntes || ahora == vistoDespues, qPrintable(ahora));
            hecho = ahora == vistoDespues;
        }
        if (!queda.isEmpty())
            QCOMPARE(QString(hecho ? "después" : "antes"), queda);
        // Done again, it goes through; and the next start finds exactly the saved set.
        if (!hecho)
            operar(op, trabajo);
        QCOMPARE(visto(op, trabajo), vistoDespues);
        Inicio::RecuperarGuardados(trabajo);
        QVERIFY2(archivos(trabajo) == despues, qPrintable(lista(archivos(trabajo))));
    }

    void restosDeGuardadosMatadosSeQuitanAlArrancar_data()
    {
        QTest::addColumn<GuardadoPena>("guardado");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("cabecera") << GuardadoPena::Cabecera << QStringLiteral("vieja.nmp");
        QTest::newRow("partícipes") << GuardadoPena::Participes << QStringLiteral("vieja.ptc");
        QTest::newRow("jornadas") << GuardadoPena::Jornadas << QStringLiteral("vieja.jrn");
    }

    // A syndicate save killed as its file has its tagged name beside the target: the next start
    // removes that file and only such files, not a link, a folder, another user's file or a
    // name of the player's however like one they look, and the syndicate reads as before.
    void restosDeGuardadosMatadosSeQuitanAlArrancar()
    {
        QFETCH(GuardadoPena, guardado);
        QFETCH(QString, archivo);
        const QString trabajo = carpetaDeDatos(QStringLiteral("datos"));
        preparar(trabajo);
        const QString penas = pena::CarpetaTemporadaPena(trabajo, Etiqueta);
        QCOMPARE(pena::AnadirParticipe(raizVieja(trabajo), Etiqueta.right(5), socio(QString())),
                 pena::Resultado::Hecho);
        const QByteArray antes = readFile(joinPath(penas, archivo));

        QTemporaryDir fuera;
        const QString ajeno = fuera.filePath(QStringLiteral("ajeno"));
        writeFile(ajeno, "del jugador\n");
        const QString enlace = archivo + QStringLiteral(".EnLace");
        QVERIFY(QFile::link(ajeno, joinPath(penas, enlace)));
        const QString carpeta = archivo + QStringLiteral(".Carpet");
        QVERIFY(QDir().mkdir(joinPath(penas, carpeta)));
        const QString deOtro = archivo + QStringLiteral(".OtroUs");
        const QStringList delJugador = {QStringLiteral("notas.txt.AbCdEf"),
                                        archivo + QStringLiteral(".Ab12"),
                                        archivo + QStringLiteral(".Copia1"), deOtro};
        for (const QString &nombre : delJugador)
            writeFile(joinPath(penas, nombre), "del jugador\n");
        ComoUsuarioComun::ceder(joinPath(penas, deOtro));
        QStringList previos = QDir(penas).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                    QDir::NoDotAndDotDot);

        QProcess hijo;
        hijo.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(ArgumentoMorir), QString::number(int(guardado)), trabajo});
        QVERIFY(hijo.waitForFinished(kLongWaitMs));
        QVERIFY2(hijo.exitStatus() == QProcess::CrashExit, hijo.readAllStandardError().constData());
        QStringList nuevos = QDir(penas).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                   QDir::NoDotAndDotDot);
        nuevos.removeIf([&](const QString &n) { return previos.contains(n); });
        QCOMPARE(nuevos.size(), 1);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(
                                        QRegularExpression::escape(archivo) +
                                        QStringLiteral("\\.corvanta-tmp(\\.[A-Za-z0-9]{6})?")))
                     .match(nuevos.first())
                     .hasMatch(),
                 qPrintable(nuevos.first()));

        Inicio::RecuperarGuardados(trabajo);

        QCOMPARE(QDir(penas).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                       QDir::NoDotAndDotDot),
                 previos);
        QVERIFY(QFileInfo(joinPath(penas, enlace)).isSymLink());
        QCOMPARE(readFile(ajeno), QByteArray("del jugador\n"));
        QVERIFY(QFileInfo(joinPath(penas, carpeta)).isDir());
        QCOMPARE(readFile(joinPath(penas, archivo)), antes);
        pena::ComprobarArchivos(raizVieja(trabajo));
    }

private:
    // Where to kill the operation: a file is written a record at a time, so in the first and
    // the last record of each file (records of one file have one size) and at every other
    // write; then at every step.
    QList<QPair<QString, qint64>> puntosDe(Operacion op)
    {
        const QString trabajo = carpetaDeDatos(QStringLiteral("medida"));
        preparar(trabajo);
        FalloGuardado cuenta;
        {
            ConFallo con(cuenta);
            operar(op, trabajo);
        }
        QList<QPair<QString, qint64>> puntos;
        const std::vector<qint64> &w = cuenta.escrituras;
        qint64 desde = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (i == 0 || i + 1 == w.size() || w[i - 1] != w[i] || w[i + 1] != w[i])
                puntos.append({QStringLiteral("bytes"), desde + w[i] / 2});
            desde += w[i];
        }
        for (int j = 0; j < cuenta.pasosDados; ++j)
            puntos.append({QStringLiteral("paso"), j});
        return puntos;
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], ArgumentoMorir) == 0)
        return morirGuardando(GuardadoPena(QByteArray(argv[2]).toInt()),
                              QString::fromLocal8Bit(argv[3]));
    if (argc == 6 && qstrcmp(argv[1], ArgumentoHijo) == 0)
        return cortarEn(Operacion(QByteArray(argv[2]).toInt()), QString::fromLocal8Bit(argv[3]),
                        QString::fromLatin1(argv[4]), QByteArray(argv[5]).toInt());
    TestCortesGuardado test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cortesguardado.moc"
