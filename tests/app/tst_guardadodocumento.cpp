// Saving a combination document (".tqr" with its ".cnd" and ".red") failed at each byte and each
// step, and cut short by killing the process: the document opens as it was, or wholly as saved,
// opening it leaves nothing of the save cut short beside it, and its next save goes through.
#include "app/documento.h"
#include "common/lectorcolumnas.h"
#include "common/regcolumna.h"
#include "conditions/estadocondiciones.h"
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "support/barridoguardado.h"
#include "support/capacidades.h"
#include "support/files.h"
#include "support/usuariocomun.h"
#include "support/waits.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

using namespace Documento;

namespace {

const char *const ArgumentoHijo = "--guardar-hasta";

// What one save of the document holds: its name, columns conditioned and reduced (0: none).
struct Version
{
    QString nombre;
    int cnd = 0;
    int red = 0;
    char signo = '1';
};

QByteArray columnas(int n, char signo)
{
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        RegColumna c;
        for (int m = 0; m < 14; ++m)
            c.Signos[m] = "1X2"[(i >> m) % 3];
        c.Signos[13] = signo;
        c.Pleno = {'1', '2'};
        c.Estado = i % 7 == 3 ? '1' : '0';
        out += c.encode();
    }
    return out;
}

EstadoCondiciones condiciones(const Version &v)
{
    EstadoCondiciones e;
    e.activas[0] = 1;
    e.MaxV = quint8(4 + v.cnd % 5);
    e.NCond = NumeroDeCondiciones(e);
    return e;
}

ContenidoCombinacion contenido(const Version &v)
{
    ContenidoCombinacion c;
    c.nombre = v.nombre;
    c.jornada = QStringLiteral("12");
    c.alDirecto = 1; // one sign a match
    c.dobles = 0;
    c.triples = 0;
    c.condicionadas = v.cnd;
    if (v.red > 0)
        c.reducidas[1] = v.red;
    for (int m = 0; m < 14; ++m)
        c.marcas[m][m % 3] = true;
    c.pleno15Base = QStringLiteral("1M");
    c.NumRegCnd = v.cnd;
    c.NumRegRed = v.red;
    return c;
}

// The work files a save of `v` copies beside the document.
void trabajoDe(const QString &trabajo, const Version &v)
{
    writeFile(trabajo + QStringLiteral("/Cmb.tmp"), columnas(v.cnd, v.signo));
    if (v.red > 0)
        writeFile(trabajo + QStringLiteral("/Red.tmp"), columnas(v.red, v.signo));
    else
        QFile::remove(trabajo + QStringLiteral("/Red.tmp"));
}

void guardar(const QString &carpeta, const Version &v, bool desdeCero = false)
{
    Guardar(carpeta + QStringLiteral("/docs/semana.tqr"), contenido(v), condiciones(v),
            carpeta + QStringLiteral("/trabajo"), desdeCero);
}

QString md5(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("ausente");
    return QString::fromLatin1(
        QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
}

// The document as the open command reads it, into work files of its own.
QString abierto(const QString &carpeta)
{
    const QString lectura = carpeta + QStringLiteral("/lectura");
    // As opening does, an interrupted save is put back first.
    FileSetSave::recover(carpeta + QStringLiteral("/docs/semana.tqr"));
    if (!QFileInfo::exists(carpeta + QStringLiteral("/docs/semana.tqr")))
        return QDir(carpeta + QStringLiteral("/docs"))
            .entryList(QDir::Files | QDir::Hidden)
            .join(u' ');
    QDir(lectura).removeRecursively();
    QDir().mkpath(lectura);
    EstadoCondiciones e;
    const DocumentoAbierto d = Abrir(carpeta + QStringLiteral("/docs/semana.tqr"), e, lectura);
    const ContenidoCombinacion &c = d.contenido;
    return QStringLiteral("%1 cnd %2/%3 red %4/%5 maxV %6 Cmb %7 Red %8")
        .arg(c.nombre)
        .arg(c.NumRegCnd)
        .arg(d.NumColCnd)
        .arg(c.NumRegRed)
        .arg(d.NumColRed)
        .arg(e.MaxV)
        .arg(md5(lectura + QStringLiteral("/Cmb.tmp")), md5(lectura + QStringLiteral("/Red.tmp")));
}

QStringList archivos(const QString &carpeta)
{
    const QString docs = carpeta + QStringLiteral("/docs/semana");
    return {docs + QStringLiteral(".tqr"), docs + QStringLiteral(".cnd"),
            docs + QStringLiteral(".red")};
}

// The saved document of `antes` (none for a save as a new file) and, in the work folder, what
// the next save of `despues` takes.
void preparar(const QString &carpeta, const Version &antes, const Version &despues,
              bool nuevo = false)
{
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta + QStringLiteral("/docs"));
    QDir().mkpath(carpeta + QStringLiteral("/trabajo"));
    trabajoDe(carpeta + QStringLiteral("/trabajo"), antes);
    if (!nuevo)
        guardar(carpeta, antes);
    trabajoDe(carpeta + QStringLiteral("/trabajo"), despues);
}

const Version Anterior{QStringLiteral("Anterior"), 20, 9, '1'};
const Version Nueva{QStringLiteral("Nueva"), 33, 12, 'X'};

// The child: saves Nueva over what the parent prepared and stops for good at the fault point,
// telling the parent, which kills it there.
int guardarHasta(const QString &carpeta, const QString &modo, int n)
{
    return operarHastaLaParada(modo, n, [&] { guardar(carpeta, Nueva); });
}

} // namespace

Q_DECLARE_METATYPE(Version)

class TestGuardadoDocumento : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void fallaCadaPasoDelGuardado_data()
    {
        QTest::addColumn<Version>("antes");
        QTest::addColumn<Version>("despues");
        QTest::addColumn<bool>("nuevo"); // saved as a file that did not exist
        QTest::newRow("las tres sustituidas") << Anterior << Nueva << false;
        QTest::newRow("la reducida quitada")
            << Anterior << Version{QStringLiteral("Sin reducir"), 25, 0, '2'} << false;
        QTest::newRow("la reducida añadida")
            << Version{QStringLiteral("Sin reducir"), 25, 0, '2'} << Nueva << false;
        QTest::newRow("guardar como, con sus dos archivos de columnas")
            << Anterior << Nueva << true;
    }

    void fallaCadaPasoDelGuardado()
    {
        QFETCH(Version, antes);
        QFETCH(Version, despues);
        QFETCH(bool, nuevo);
        const QString carpeta = m_dir.filePath(QStringLiteral("barrido"));
        BarridoGuardado b;
        b.archivos = archivos(carpeta);
        b.preparar = [&] { preparar(carpeta, antes, despues, nuevo); };
        b.guardar = [&] { guardar(carpeta, despues, nuevo); };
        b.leer = [&] { return abierto(carpeta); };
        b.ejecutar();
    }

    // The child is killed where the save stands, at one write or step of it a row, or by the
    // kernel at the rename after a step (a file written whole, under its temporary name).
    // Reopened, the document is the previous one up to the moment the save is done (killed at
    // the first write), the new one after (at the last step), and only its three files are left.
    void muereAMitadDeGuardar_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("lectorPrimero"); // the column reader, which puts the set back too
        QTest::addColumn<QString>("queda");      // "antes", "después" or "" for either
        const QString carpeta = m_dir.filePath(QStringLiteral("medida"));
        preparar(carpeta, Anterior, Nueva);
        // The last step that a rename follows: the switch of the last target.
        struct Cuenta : FalloGuardado
        {
            int ultimoRenombre = 0;
            void noted(SaveEvent event, const QString &) override
            {
                if (event == SaveEvent::Renamed)
                    ultimoRenombre = pasosDados - 1;
            }
        } cuenta;
        {
            ConFallo con(cuenta);
            guardar(carpeta, Nueva);
        }
        QList<QPair<QString, qint64>> puntos;
        qint64 desde = 0;
        for (const qint64 n : cuenta.escrituras) {
            puntos.append({QStringLiteral("bytes"), desde + n / 2});
            desde += n;
        }
        for (int j = 0; j < cuenta.pasosDados; ++j)
            puntos.append({QStringLiteral("paso"), j});
        const qsizetype pasos = puntos.size();
        for (int j = 0; j <= cuenta.ultimoRenombre; ++j)
            puntos.append({QStringLiteral("renombre"), j});
        for (qsizetype k = 0; k < puntos.size(); ++k) {
            const auto &[modo, n] = puntos[k];
            const QString queda = k == 0 ? "antes" : k + 1 == pasos ? "después" : "";
            QTest::addRow("%s %lld", qPrintable(modo), n)
                << modo << int(n) << (k % 2 == 1) << queda;
        }
    }
    void muereAMitadDeGuardar()
    {
        QFETCH(QString, modo);
        QFETCH(int, n);
        QFETCH(bool, lectorPrimero);
        QFETCH(QString, queda);
        const QString carpeta = m_dir.filePath(QStringLiteral("hijo"));
        BarridoGuardado b;
        b.archivos = archivos(carpeta);
        b.leer = [&] { return abierto(carpeta); };
        preparar(carpeta, Anterior, Nueva);
        const FotoGuardado antes = b.foto();
        guardar(carpeta, Nueva);
        const FotoGuardado despues = b.foto();

        preparar(carpeta, Anterior, Nueva);
        QProcess hijo;
        hijo.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(ArgumentoHijo), carpeta, modo, QString::number(n)});
        QVERIFY(hijo.waitForStarted(kLongWaitMs));
        if (modo == QLatin1String("renombre")) {
            QVERIFY(hijo.waitForFinished(kLongWaitMs));
            QVERIFY2(hijo.exitStatus() == QProcess::CrashExit,
                     (hijo.readAllStandardOutput() + hijo.readAllStandardError()).constData());
        } else {
            const QByteArray salida = matarAlPararse(hijo);
            QVERIFY2(salida.startsWith("parado"),
                     qPrintable(QString::fromUtf8(salida + hijo.readAllStandardError())));
            QCOMPARE(hijo.state(), QProcess::NotRunning);
            QCOMPARE(hijo.exitStatus(), QProcess::CrashExit);
        }
        const QStringList soloElDocumento{"semana.cnd", "semana.red", "semana.tqr"};

        if (lectorPrimero) {
            const LectorColumnas lector(archivos(carpeta)[2], LectorColumnas::TodoElArchivo{});
        }
        const FotoGuardado visto = b.foto();
        QVERIFY2(visto == antes || visto == despues, qPrintable(visto.leido));
        if (!queda.isEmpty())
            QCOMPARE(QString(visto == despues ? "después" : "antes"), queda);
        QCOMPARE(QDir(carpeta + QStringLiteral("/docs")).entryList(QDir::Files | QDir::Hidden),
                 soloElDocumento);
        guardar(carpeta, Nueva);
        QVERIFY(b.foto() == despues);
        QCOMPARE(QDir(carpeta + QStringLiteral("/docs")).entryList(QDir::Files | QDir::Hidden),
                 soloElDocumento);
    }

    // What a save cut before its switch leaves goes at the next open; what only looks like it,
    // or may be the last copy of old bytes, stays byte for byte: a kept copy, a staged copy a
    // damaged journal still names, another user's, a link and what it leads to, a player's name.
    void abrirQuitaSoloLoDelGuardadoCortado()
    {
        const QString carpeta = m_dir.filePath(QStringLiteral("restos"));
        preparar(carpeta, Anterior, Nueva);
        const QString docs = carpeta + QStringLiteral("/docs/");
        const FotoGuardado antes = [&] {
            BarridoGuardado b;
            b.archivos = archivos(carpeta);
            b.leer = [&] { return abierto(carpeta); };
            return b.foto();
        }();
        const QStringList restos{"semana.tqr.corvanta-nuevo-00112233445566aa",
                                 "semana.cnd.corvanta-nuevo-00112233445566aa.corvanta-tmp",
                                 "semana.red.corvanta-nuevo-00112233445566aa.corvanta-tmp.Ab12Cd",
                                 "semana.red.corvanta-guardando.corvanta-tmp",
                                 "semana.cnd.corvanta-guardando.corvanta-tmp.x1Y2z3"};
        QStringList quedan{"semana.tqr.corvanta-anterior-00112233445566aa",
                           "semana.cnd.corvanta-nuevo-77112233445566bb",
                           "otra.tqr.corvanta-guardando",
                           "semana.tqr.corvanta-nuevo-1234",
                           "semana.tqr.corvanta-guardando.corvanta-tmp.Ab12",
                           "semana.red.corvanta-nuevo-00112233445566aa.copia"};
        for (const QString &n : restos + quedan)
            writeFile(docs + n, "bytes de " + n.toUtf8());
        // A journal cut by hand that still names the id of a staged copy.
        writeFile(docs + "otra.tqr.corvanta-guardando", "corvanta-guardado\n77112233445566bb\n");
        QTemporaryDir fuera;
        writeFile(fuera.filePath("ajeno"), "del jugador");
        QVERIFY(QFile::link(fuera.filePath("ajeno"),
                            docs + "semana.tqr.corvanta-nuevo-99112233445566cc"));
        if (puedeCederArchivos()) {
            const QString deOtro = "semana.cnd.corvanta-nuevo-88112233445566dd";
            writeFile(docs + deOtro, "bytes de " + deOtro.toUtf8());
            ComoUsuarioComun::ceder(docs + deOtro);
            quedan.append(deOtro);
        }

        BarridoGuardado b;
        b.archivos = archivos(carpeta);
        b.leer = [&] { return abierto(carpeta); };
        QCOMPARE(b.foto(), antes);
        for (const QString &n : restos)
            QVERIFY2(!QFileInfo::exists(docs + n), qPrintable(n));
        for (const QString &n : quedan) {
            const QByteArray bytes = n == QLatin1String("otra.tqr.corvanta-guardando")
                                         ? "corvanta-guardado\n77112233445566bb\n"
                                         : "bytes de " + n.toUtf8();
            QCOMPARE(readFile(docs + n), bytes);
        }
        QVERIFY(QFileInfo(docs + "semana.tqr.corvanta-nuevo-99112233445566cc").isSymLink());
        QCOMPARE(readFile(fuera.filePath("ajeno")), QByteArray("del jugador"));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], ArgumentoHijo) == 0)
        return guardarHasta(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]),
                            QByteArray(argv[4]).toInt());
    TestGuardadoDocumento test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guardadodocumento.moc"
