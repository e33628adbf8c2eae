// A first start with the season files an installation leaves beside the program. The program
// folder is the running program's own folder, so the test runs a link to itself from a folder
// that holds the shipped files and reads back what its start-up did.
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/temporadaenviada.h"
#include "support/waits.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <array>
#include <unistd.h>

using Cuadro = CuadroBase::Controles;
using Principal = VentanaPrincipal::Controles;

namespace {

// The one argument that turns a run of this program into the child. The test passes it to the link
// and main() compares it, so both sides use this constant.
const char *const ArgumentoArranque = "--arranque";

// Every file of a folder with its bytes and permissions.
QMap<QString, QByteArray> foto(const QString &carpeta)
{
    // Maps each entry's name to its bytes, a space and its permissions as a number: a file holding
    // "ab" with 0x4444 gives "ab 17476". Comparing two of these maps shows a file added, removed
    // or rewritten, and also one whose permissions alone changed.
    QMap<QString, QByteArray> r;
    for (const QFileInfo &i :
         QDir(carpeta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        r.insert(i.fileName(),
                 readFile(i.filePath()) + ' ' + QByteArray::number(int(i.permissions())));
    return r;
}

// The child: the main window's load as the program runs it after its splash has made the data
// folder, then what a test looks at, one "name=value" a line.
int arrancar()
{
    QDir().mkpath(RutaTrabajo());
    // Made before the window loads, so that the text of a box shown during the load reaches the
    // "cajas" line.
    FakeUi ui;
    VentanaPrincipal ventana;
    ventana.Cargar({});
    const QComboBox &lista = *control(ventana.cuadroBase, Cuadro::listaJornadas);
    QStringList jornadas;
    for (int i = 0; i < lista.count(); ++i)
        jornadas << lista.itemText(i);
    const QString valores = QStringLiteral("Valores");
    QTextStream salida(stdout);
    // The parent cuts each line at its first "=", so a value may hold that sign but no line break.
    // The stream writes out what it still buffers when it is destroyed on return.
    salida << "programa=" << programFolder() << '\n'
           << "carpeta=" << ventana.CarpetaTemporada << '\n'
           << "NEq1=" << Settings::get(Settings::kMainApp, valores, QStringLiteral("NEq1")) << '\n'
           << "NEq2=" << Settings::get(Settings::kMainApp, valores, QStringLiteral("NEq2")) << '\n'
           << "MaxJor1=" << Settings::get(Settings::kMainApp, valores, QStringLiteral("MaxJor1ª"))
           << '\n'
           << "MaxJor2=" << Settings::get(Settings::kMainApp, valores, QStringLiteral("MaxJor2ª"))
           << '\n'
           << "etiquetaTemporada=" << control(ventana, Principal::etiquetaTemporada)->text() << '\n'
           << "listaJornadas=" << jornadas.join(QLatin1Char(',')) << '\n'
           << "Seleccion=" << lista.currentIndex() << '\n'
           << "cajas=" << ui.texts().join(QLatin1Char('|')) << '\n';
    return 0;
}

} // namespace

// The parent's side of the test: it lays out a program folder, runs the child from it and judges
// the start by the child's output, the data folder and the state of the program folder.
class TestTemporadaInicial : public QObject
{
    Q_OBJECT
private slots:
    void primerArranqueConLaTemporadaIncluida()
    {
        // Parent and child share the data folder, so removing it here is what makes the child's
        // run a first start.
        QDir(RutaTrabajo()).removeRecursively();
        QTemporaryDir programa;
        const QString programaHijo = programa.filePath(QStringLiteral("Corvanta"));
        const QByteArray propio = QFile::encodeName(QCoreApplication::applicationFilePath());
        // A hard link keeps the test quick; another file system needs a copy.
        if (::link(propio.constData(), QFile::encodeName(programaHijo).constData()) != 0)
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), programaHijo));
        for (const QString &archivo : archivosTemporada)
            QVERIFY(QFile::copy(enviado(archivo), programa.filePath(archivo)));
        // Installed for the whole system: read-only files in a read-only folder.
        const auto soloLectura =
            QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        for (const QString &archivo : archivosTemporada)
            QVERIFY(QFile::setPermissions(programa.filePath(archivo), soloLectura));
        QVERIFY(QFile::setPermissions(programa.path(), soloLectura | QFile::ExeOwner |
                                                           QFile::ExeUser | QFile::ExeGroup |
                                                           QFile::ExeOther));
        // Taken after the permissions are cut down, so the later comparison is against the
        // read-only state.
        const auto instalado = foto(programa.path());

        QProcess hijo;
        hijo.start(programaHijo, {QString::fromLatin1(ArgumentoArranque)});
        // The outcome is only kept here. A failed check would leave the function at once, and the
        // folder must first get its write permission back so that QTemporaryDir can delete what is
        // in it.
        const bool terminado = hijo.waitForFinished(kLongWaitMs);
        const auto despues = foto(programa.path());
        QFile::setPermissions(programa.path(), soloLectura | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(terminado);
        QCOMPARE(hijo.exitStatus(), QProcess::NormalExit);
        QVERIFY2(hijo.exitCode() == 0, hijo.readAllStandardError().constData());
        QMap<QString, QString> visto;
        for (const QString &linea : QString::fromUtf8(hijo.readAllStandardOutput()).split('\n')) {
            // "NEq1=20" has its sign at 4 and gives "NEq1" and "20". The empty piece after the
            // last line break gives -1 and is dropped.
            const qsizetype igual = linea.indexOf(QLatin1Char('='));
            if (igual > 0)
                visto.insert(linea.left(igual), linea.mid(igual + 1));
        }

        // The temporary path may pass through a symbolic link, so it is resolved before it is
        // compared.
        QCOMPARE(visto.value("programa"), QDir(programa.path()).canonicalPath());
        QCOMPARE(visto.value("cajas"), QString());
        QCOMPARE(visto.value("carpeta"), QString("Temporada1516"));
        const QString temporada = joinPath(RutaTrabajo(), QStringLiteral("Temporada1516"));
        QCOMPARE(despues, instalado);
        for (const QString &archivo : archivosTemporada) {
            QCOMPARE(readFile(joinPath(temporada, archivo)), readFile(enviado(archivo)));
            // QFile::copy hands the source's permissions on to the copy, so copies of these
            // read-only files need write permission given to them before the player can change the
            // season.
            QVERIFY(QFileInfo(joinPath(temporada, archivo)).isWritable());
        }
        QCOMPARE(visto.value("NEq1"), QString("20"));
        QCOMPARE(visto.value("NEq2"), QString("22"));
        QCOMPARE(visto.value("MaxJor1"), QString("38"));
        QCOMPARE(visto.value("MaxJor2"), QString("42"));
        QCOMPARE(visto.value("etiquetaTemporada"), QString("Temporada 15/16"));

        QStringList jornadas;
        for (const RegJornada &r : readRecords<RegJornada>(enviado(ArchivoJornadas)))
            jornadas << QString::number(r.Jornada);
        // Keeps the next comparison from passing on two empty lists.
        QVERIFY(jornadas.size() >= 30);
        QCOMPARE(visto.value("listaJornadas"), jornadas.join(QLatin1Char(',')));
        QCOMPARE(visto.value("Seleccion"), QString("-1"));
    }
};

// The child's argument is looked at before QtTest sees the command line, since QtTest would refuse
// an option it doesn't know. Both roles create widgets, so the application object comes before the
// choice.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], ArgumentoArranque) == 0)
        return arrancar();
    TestTemporadaInicial test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_temporadainicial.moc"
