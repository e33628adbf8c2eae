// The settings survive a device that fails part way through their save and a process killed
// while saving them; a save of several files is put back only by its own journal.
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/savefile.h"
#include "platform/settings.h"
#include "support/files.h"
#include "support/waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

namespace {

const char *const ArgumentoHijo = "--guardar-siempre";
const QString App = QStringLiteral("Guardado");

// Files written past `bytes` fail with "file too large" instead of ending the process: a
// device that fills up after that many bytes of any file, QSettings' own included.
class DispositivoLleno
{
public:
    explicit DispositivoLleno(rlim_t bytes)
    {
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit limite = m_antes;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DispositivoLleno()
    {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_senal);
    }

private:
    rlimit m_antes{};
    void (*m_senal)(int) = nullptr;
};

// The child: saves two keys over and over, each time the pair of one round, until killed.
int guardarSiempre()
{
    for (qint64 vuelta = 1;; ++vuelta) {
        const QString valor = QString::number(vuelta).repeated(40);
        Settings::save(App, QStringLiteral("Valores"), QStringLiteral("A"), valor);
        Settings::save(App, QStringLiteral("Valores"), QStringLiteral("B"), valor);
        if (vuelta == 1) {
            std::fputs("guardando\n", stdout);
            std::fflush(stdout);
        }
    }
}

bool valorDeUnaVuelta(const QString &valor)
{
    bool ok = false;
    if (valor.isEmpty() || valor.size() % 40 != 0)
        return false;
    const QString una = valor.left(valor.size() / 40);
    una.toLongLong(&ok);
    return ok && una.repeated(40) == valor;
}

} // namespace

class TestSettingsSave : public QObject
{
    Q_OBJECT

    void previas()
    {
        QFile::remove(Settings::filePath(App));
        Settings::save(App, QStringLiteral("Valores"), QStringLiteral("NPeña"), "Los del bar");
        Settings::save(App, QStringLiteral("Opciones"), QStringLiteral("PrecioApu15"), "0,75");
        Settings::save(App, QStringLiteral("Valores"), QStringLiteral("Ult1"),
                       "/home/pepe/Quinielas/j12.tqr");
    }

    void sonLasPrevias()
    {
        QCOMPARE(Settings::get(App, QStringLiteral("Valores"), QStringLiteral("NPeña")),
                 QStringLiteral("Los del bar"));
        QCOMPARE(Settings::get(App, QStringLiteral("Opciones"), QStringLiteral("PrecioApu15")),
                 QStringLiteral("0,75"));
        QCOMPARE(Settings::get(App, QStringLiteral("Valores"), QStringLiteral("Ult1")),
                 QStringLiteral("/home/pepe/Quinielas/j12.tqr"));
        QCOMPARE(Settings::get(App, QStringLiteral("Valores"), QStringLiteral("Ult2"), "ninguno"),
                 QStringLiteral("ninguno"));
    }

private slots:
    // The device fills at every byte of the new file: the save says so and the file before it
    // is there byte for byte.
    void dispositivoLlenoAlGuardar()
    {
        previas();
        const QString ruta = Settings::filePath(App);
        const QByteArray antes = readFile(ruta);
        const QString largo = QStringLiteral("/home/pepe/Quinielas/una carpeta larga/j13.tqr");
        Settings::save(App, QStringLiteral("Valores"), QStringLiteral("Ult2"), largo);
        const qint64 nuevo = QFileInfo(ruta).size();
        writeFile(ruta, antes);

        for (qint64 k = 0; k < nuevo; k += 1 + k / 4) {
            {
                const DispositivoLleno lleno{rlim_t(k)};
                QVERIFY_THROWS_EXCEPTION(Error, Settings::save(App, QStringLiteral("Valores"),
                                                               QStringLiteral("Ult2"), largo));
            }
            QCOMPARE(readFile(ruta), antes);
            sonLasPrevias();
            if (QTest::currentTestFailed())
                return;
        }
        Settings::save(App, QStringLiteral("Valores"), QStringLiteral("Ult2"), largo);
        QCOMPARE(Settings::get(App, QStringLiteral("Valores"), QStringLiteral("Ult2")), largo);
    }

    // The last, buffered part of a file that the device takes only in part still fails the
    // save, whichever file it is.
    void dispositivoLlenoConArchivoPropio()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Jornadas.rar"));
        writeFile(ruta, QByteArray(40, 'a'));
        for (const rlim_t k : {rlim_t(0), rlim_t(1), rlim_t(60), rlim_t(99)}) {
            {
                const DispositivoLleno lleno{k};
                SaveFile f(ruta);
                QVERIFY(f.open(QIODevice::WriteOnly));
                QCOMPARE(f.write(QByteArray(100, 'b')), qint64(100));
                QVERIFY2(!f.commit(), qPrintable(QString::number(k)));
            }
            QCOMPARE(readFile(ruta), QByteArray(40, 'a'));
        }
    }

    // Killed at random moments of a stream of saves, the file always reads whole: every key
    // there, each with a value some save wrote in full.
    void muereMientrasGuarda()
    {
        QFile::remove(Settings::filePath(App));
        for (int i = 0; i < 12; ++i) {
            QProcess hijo;
            hijo.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(ArgumentoHijo)});
            QVERIFY(hijo.waitForStarted(kLongWaitMs));
            QByteArray salida;
            while (!salida.contains('\n') && hijo.state() == QProcess::Running) {
                hijo.waitForReadyRead(1000);
                salida += hijo.readAllStandardOutput();
            }
            QVERIFY2(salida.startsWith("guardando"), hijo.readAllStandardError().constData());
            QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
            hijo.kill();
            QVERIFY(hijo.waitForFinished(kLongWaitMs));

            QSettings leido(Settings::filePath(App), QSettings::IniFormat);
            QCOMPARE(leido.status(), QSettings::NoError);
            for (const char *clave : {"A", "B"}) {
                const QString valor = Settings::get(App, QStringLiteral("Valores"), clave);
                QVERIFY2(valorDeUnaVuelta(valor), qPrintable(clave + QLatin1String("=") + valor));
            }
        }
    }

    // A journal names the files of its own set; one it names that carries no mark of the set
    // is left alone, whatever the journal says.
    void unDiarioSoloTocaSuConjunto()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.tqr"));
        const QString ajeno = dir.filePath(QStringLiteral("ajeno.txt"));
        writeFile(a, "documento");
        writeFile(ajeno, "de otro");
        writeFile(a + ".corvanta-guardando",
                  "corvanta-guardado\n1\t" + a.toUtf8() + "\n0\t" + ajeno.toUtf8() + "\n");
        FileSetSave::recover(a);
        QCOMPARE(readFile(ajeno), QByteArray("de otro"));
        QCOMPARE(readFile(a), QByteArray("documento"));
        QVERIFY(!QFileInfo::exists(a + ".corvanta-guardando"));

        // A journal that is not one is not acted on.
        writeFile(a + ".corvanta-guardando", "otra cosa");
        FileSetSave::recover(a);
        QCOMPARE(readFile(a), QByteArray("documento"));
    }

    // A folder put back whole: its pending sets, this release's and an earlier one's, then the
    // staged and kept files no set uses. Files moved aside by a replacement of another kind,
    // other files, and an earlier release's staged and kept names no journal names stay.
    void unaCarpetaEntera()
    {
        QTemporaryDir dir;
        const auto en = [&](const char *nombre) { return dir.filePath(QString::fromUtf8(nombre)); };
        QVERIFY(QDir().mkpath(en("sub")));
        // Sets cut between the two renames of their first file: nothing in its place, its old
        // bytes kept aside; the second staged.
        const auto cortado = [&](const QString &a, const QString &b, bool deOtraVersion) {
            const QByteArray etiqueta = deOtraVersion ? "" : "corvanta-";
            writeFile(a + "." + etiqueta + "anterior", "viejo A");
            writeFile(b, "viejo B");
            writeFile(b + "." + etiqueta + "nuevo", "nuevo B");
            writeFile(a + "." + etiqueta + "guardando",
                      "corvanta-guardado\n1\t" + a.toUtf8() + "\n1\t" + b.toUtf8() + "\n");
            writeFile(b + "." + etiqueta + "guardando", "corvanta-parte\n" + a.toUtf8() + "\n");
        };
        cortado(en("a.rar"), en("b.rar"), false);
        cortado(en("i.rar"), en("j.rar"), true);
        writeFile(en("c.rar"), "C");
        writeFile(en("c.rar.corvanta-nuevo"), "staged, never committed");
        writeFile(en("d.rar.corvanta-nuevo"), "staged for a file that never was");
        writeFile(en("e.rar"), "E");
        writeFile(en("e.rar.corvanta-anterior"), "left by a finished save");
        writeFile(en("f.rar.corvanta-anterior"), "the only copy of f");
        writeFile(en("f.rar.corvanta-nuevo"), "new f");
        writeFile(en("g.txt"), "G");
        writeFile(en("h.rar"), "H");
        writeFile(en("h.rar.nuevo"), "an earlier release's, or the player's");
        writeFile(en("h.rar.anterior"), "an earlier release's, or the player's");
        writeFile(en("sub/k.rar"), "K");
        writeFile(en("sub/k.rar.corvanta-nuevo"), "staged");

        FileSetSave::recoverFolder(dir.path());
        for (const char *n : {"a.rar", "i.rar"})
            QCOMPARE(readFile(en(n)), QByteArray("viejo A"));
        for (const char *n : {"b.rar", "j.rar"})
            QCOMPARE(readFile(en(n)), QByteArray("viejo B"));
        const QStringList quedan = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(quedan, (QStringList{"a.rar", "b.rar", "c.rar", "e.rar", "g.txt", "h.rar",
                                      "h.rar.anterior", "h.rar.nuevo", "i.rar", "j.rar"}));
        // Kept copies no mark stands beside may be the only old bytes: set aside, never removed.
        QStringList apartados;
        for (const QString &carpeta :
             QDir(dir.path()).entryList({QStringLiteral("corvanta-apartado-*")}, QDir::Dirs))
            apartados += QDir(en(carpeta.toUtf8().constData())).entryList(QDir::Files);
        apartados.sort();
        QCOMPARE(apartados, (QStringList{"e.rar.corvanta-anterior", "f.rar.corvanta-anterior",
                                         "f.rar.corvanta-nuevo"}));
        QVERIFY(QFileInfo::exists(en("sub/k.rar.corvanta-nuevo")));
        FileSetSave::recoverFolder(dir.path(), true);
        QCOMPARE(QDir(en("sub")).entryList(QDir::Files | QDir::Hidden), QStringList{"k.rar"});
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], ArgumentoHijo) == 0)
        return guardarSiempre();
    TestSettingsSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingssave.moc"
