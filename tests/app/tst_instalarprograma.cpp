// The built tree installed into a prefix of its own, as a user or a package would install it:
// the program folder the start-up expects, the launcher, the menu entry, the document type and
// the icon; then the real start-up run from the installed folder, writable as a per-user
// install leaves it and read-only as a system-wide one does.
#include "app/ui/ventanaprincipal.h"
#include "platform/doctype.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "season/registros.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/hijoprueba.h"
#include "support/temporadaenviada.h"
#include "support/usuariocomun.h"
#include "support/waits.h"
#include "update/ui/contextoactualizacion.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtTest>
#include <array>
#include <memory>
#include <unistd.h>

namespace {

const char *const ArgumentoArranque = "--arranque";
const char *const ArgumentoComoUsuarioComun = "--como-usuario-comun";
const char *const ArgumentoTipo = "--tipo";

// The keys of a desktop entry's main group.
QMap<QString, QString> entrada(const QString &ruta)
{
    QMap<QString, QString> claves;
    bool principal = false;
    for (const QString &linea : QString::fromUtf8(readFile(ruta)).split(QLatin1Char('\n'))) {
        if (linea.startsWith(QLatin1Char('[')))
            principal = linea == QLatin1String("[Desktop Entry]");
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (principal && igual > 0)
            claves.insert(linea.left(igual), linea.mid(igual + 1));
    }
    return claves;
}

QString ejecutar(const QString &programa, const QStringList &argumentos, int *codigo)
{
    QProcess proceso;
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(programa, argumentos);
    const bool terminado = proceso.waitForFinished(300000);
    *codigo = terminado && proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    return QString::fromUtf8(proceso.readAll());
}

// The child: the main window's load as the installed program runs it, then what the test looks
// at, one "name=value" a line.
int arrancar(bool comoUsuarioComun)
{
    std::unique_ptr<ComoUsuarioComun> usuario;
    if (comoUsuarioComun) {
        usuario = std::make_unique<ComoUsuarioComun>();
        if (!usuario->activo())
            return 2;
    }
    QDir().mkpath(RutaTrabajo());
    FakeUi ui;
    VentanaPrincipal ventana;
    ventana.Cargar({});
    const QString temporada = joinPath(RutaTrabajo(), ventana.CarpetaTemporada);
    QStringList escribibles;
    for (const QString &archivo : archivosTemporada) {
        if (QFileInfo(joinPath(temporada, archivo)).isWritable())
            escribibles << archivo;
    }
    const QString valores = QStringLiteral("Valores");
    QTextStream salida(stdout);
    salida << "programa=" << programFolder() << '\n'
           << "temporada=" << temporada << '\n'
           << "NEq1=" << Settings::get(Settings::kMainApp, valores, QStringLiteral("NEq1")) << '\n'
           << "NEq2=" << Settings::get(Settings::kMainApp, valores, QStringLiteral("NEq2")) << '\n'
           << "escribibles=" << escribibles.join(QLatin1Char(',')) << '\n'
           << "cajas=" << ui.texts().join(QLatin1Char('|')) << '\n';
    return 0;
}

// The uninstall commands of the README, run from the top of the repository.
QStringList ordenesDesinstalar()
{
    const QStringList lineas =
        QString::fromUtf8(readFile(QStringLiteral(CORVANTA_SOURCE_DIR "/README.md")))
            .split(QLatin1Char('\n'));
    QStringList ordenes;
    bool bloque = false;
    for (qsizetype i = lineas.indexOf(QRegularExpression(".*To uninstall.*"));
         i >= 0 && i < lineas.size(); ++i) {
        const QString linea = lineas[i].trimmed();
        if (linea.startsWith(QLatin1String("```"))) {
            if (bloque)
                break;
            bloque = true;
        } else if (bloque) {
            ordenes << linea;
        }
    }
    return ordenes;
}

} // namespace

class TestInstalarPrograma : public QObject
{
    Q_OBJECT

    // A space in the prefix goes through the menu entry's quoting.
    QTemporaryDir m_prefijo{ComoUsuarioComun::plantillaCarpeta(QStringLiteral("corvanta prefijo"))};

    QString programa() const { return m_prefijo.filePath(QStringLiteral("lib/corvanta")); }
    QString compartido(const QString &ruta) const
    {
        return m_prefijo.filePath(QStringLiteral("share/") + ruta);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefijo.isValid());
        int codigo = 0;
        const QString salida =
            ejecutar(QStringLiteral(CORVANTA_CMAKE_COMMAND),
                     {"--install", CORVANTA_BINARY_DIR, "--prefix", m_prefijo.path()}, &codigo);
        QVERIFY2(codigo == 0, qPrintable(salida));
        ComoUsuarioComun::abrir(m_prefijo.path(), false);
    }

    void carpetaDelPrograma()
    {
        QCOMPARE(QDir(programa())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"Corvanta", "Jlig2.rar", "Jornadas.rar", "Jquin.rar", "Nomeq.rar",
                              "Tessaron"}));
        for (const QString &ejecutable :
             {RutaActualizador(programa()), joinPath(programa(), QStringLiteral("Corvanta"))}) {
            QVERIFY2(QFileInfo(ejecutable).isExecutable(), qPrintable(ejecutable));
            QVERIFY(readFile(ejecutable)
                        .startsWith("\x7f"
                                    "ELF"));
        }
        for (const QString &archivo : archivosTemporada)
            QCOMPARE(readFile(joinPath(programa(), archivo)), readFile(enviado(archivo)));

        // A relative link: the package puts the same tree under another prefix.
        const QFileInfo lanzador(m_prefijo.filePath(QStringLiteral("bin/corvanta")));
        QVERIFY(lanzador.isSymLink());
        char destino[256] = {};
        QVERIFY(::readlink(QFile::encodeName(lanzador.filePath()).constData(), destino,
                           sizeof destino - 1) > 0);
        QCOMPARE(QString::fromLocal8Bit(destino), QString("../lib/corvanta/Corvanta"));
        QCOMPARE(lanzador.canonicalFilePath(),
                 QFileInfo(joinPath(programa(), QStringLiteral("Corvanta"))).canonicalFilePath());
    }

    // The guide, where the program looks for it from its folder: share/corvanta of the prefix.
    void ayudaInstalada()
    {
        const QString ayuda = compartido(QStringLiteral("corvanta/Corvanta.qch"));
        QCOMPARE(readFile(ayuda), readFile(QStringLiteral(CORVANTA_AYUDA_QCH)));
        QCOMPARE(QFileInfo(programa() + QStringLiteral("/../../share/corvanta/Corvanta.qch"))
                     .canonicalFilePath(),
                 QFileInfo(ayuda).canonicalFilePath());
    }

    void entradaDeEscritorio()
    {
        const QString ruta =
            compartido(QStringLiteral("applications/" CORVANTA_DESKTOP_ID ".desktop"));
        const auto claves = entrada(ruta);
        QCOMPARE(claves.value("Type"), QString("Application"));
        QCOMPARE(claves.value("Name"), QString("Corvanta"));
        QVERIFY(!claves.value("Comment").isEmpty());
        QCOMPARE(claves.value("Exec"),
                 desktopExecArgument(m_prefijo.filePath(QStringLiteral("bin/corvanta"))) +
                     QStringLiteral(" %f"));
        QVERIFY(claves.value("MimeType").split(';').contains(QLatin1String(kDocumentMimeType)));
        QCOMPARE(claves.value("Icon"), QString("corvanta"));
        QVERIFY(QFileInfo(compartido(QStringLiteral("icons/hicolor/scalable/apps/corvanta.svg")))
                    .isFile());
        // The program's first start registers documents in the user's folder with a hidden
        // entry; under the same name it would hide this one from the menu.
        QVERIFY(QFileInfo(ruta).fileName() !=
                QFileInfo(desktopEntryPath(QDir::tempPath())).fileName());

        // scripts/setup installs it, so a missing validator fails rather than passing unchecked.
        const QString validador = QStandardPaths::findExecutable("desktop-file-validate");
        QVERIFY2(!validador.isEmpty(), "desktop-file-validate is not installed");
        int codigo = 0;
        const QString salida = ejecutar(validador, {ruta}, &codigo);
        QVERIFY2(codigo == 0 && salida.trimmed().isEmpty(), qPrintable(salida));
    }

    void tipoDeDocumento()
    {
        QFile paquete(compartido(QStringLiteral("mime/packages/corvanta-tqr.xml")));
        QVERIFY(paquete.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&paquete);
        QStringList visto;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("mime-type"))
                visto << "tipo " + xml.attributes().value("type").toString();
            else if (xml.name() == QLatin1String("glob"))
                visto << "patrón " + xml.attributes().value("pattern").toString();
            if (xml.name() != QLatin1String("mime-info") &&
                xml.name() != QLatin1String("mime-type"))
                xml.skipCurrentElement();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(visto, (QStringList{"tipo " + QLatin1String(kDocumentMimeType), "patrón *.tqr"}));
        // The per-user registration writes the same file name and type, so on a per-user
        // install it replaces this definition with an equal one.
        QCOMPARE(QFileInfo(mimePackagePath(QDir::tempPath())).fileName(),
                 QFileInfo(paquete).fileName());

        const QString actualizar = QStandardPaths::findExecutable("update-mime-database");
        QVERIFY2(!actualizar.isEmpty(), "update-mime-database is not installed");
        int codigo = 0;
        const QString salida = ejecutar(actualizar, {compartido(QStringLiteral("mime"))}, &codigo);
        QVERIFY2(codigo == 0, qPrintable(salida));
        QVERIFY(readFile(compartido(QStringLiteral("mime/globs2")))
                    .contains(":" + QByteArray(kDocumentMimeType) + ":*.tqr\n"));
    }

    // Read-only first, as a package leaves it: the per-user row then takes the files away.
    void arranque_data()
    {
        QTest::addColumn<bool>("soloLectura");
        QTest::newRow("para todo el sistema") << true;
        QTest::newRow("por usuario") << false;
    }
    void arranque()
    {
        QFETCH(bool, soloLectura);
        // The test itself, linked into the installed folder, runs the start-up from there.
        const QString hijo = joinPath(programa(), QStringLiteral("arranque-prueba"));
        const QByteArray propio = QFile::encodeName(QCoreApplication::applicationFilePath());
        QFile::remove(hijo);
        if (::link(propio.constData(), QFile::encodeName(hijo).constData()) != 0)
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), hijo));

        // The user's own folders, which "nobody" can write when the test runs as root.
        QTemporaryDir usuario(
            ComoUsuarioComun::plantillaCarpeta(QStringLiteral("corvanta-usuario")));
        QVERIFY(usuario.isValid());
        ComoUsuarioComun::abrir(usuario.path(), true);
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char *variable :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString carpeta = usuario.filePath(QString::fromLatin1(variable));
            QVERIFY(QDir().mkpath(carpeta));
            ComoUsuarioComun::abrir(carpeta, true);
            entorno.insert(QString::fromLatin1(variable), carpeta);
        }
        entorno.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        entorno.insert(QStringLiteral("TMPDIR"), usuario.path());

        const auto permisos = QFile::permissions(programa());
        if (soloLectura)
            QVERIFY(QFile::setPermissions(programa(),
                                          permisos & ~(QFile::WriteOwner | QFile::WriteUser |
                                                       QFile::WriteGroup | QFile::WriteOther)));
        QProcess proceso;
        acabaConLaPrueba(proceso);
        proceso.setProcessEnvironment(entorno);
        QStringList argumentos{QString::fromLatin1(ArgumentoArranque)};
        if (soloLectura)
            argumentos << QString::fromLatin1(ArgumentoComoUsuarioComun);
        proceso.start(hijo, argumentos);
        const bool terminado = proceso.waitForFinished(kLongWaitMs);
        QFile::setPermissions(programa(), permisos);
        QFile::remove(hijo);
        QVERIFY(terminado);
        QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
        QVERIFY2(proceso.exitCode() == 0, proceso.readAllStandardError().constData());
        QMap<QString, QString> visto;
        for (const QString &linea :
             QString::fromUtf8(proceso.readAllStandardOutput()).split('\n')) {
            const qsizetype igual = linea.indexOf(QLatin1Char('='));
            if (igual > 0)
                visto.insert(linea.left(igual), linea.mid(igual + 1));
        }

        QCOMPARE(visto.value("programa"), QDir(programa()).canonicalPath());
        QCOMPARE(visto.value("cajas"), QString());
        QCOMPARE(visto.value("NEq1"), QString("20"));
        QCOMPARE(visto.value("NEq2"), QString("22"));
        // The season windows write these files: the user's copies must be writable.
        QCOMPARE(visto.value("escribibles"), QString("Nomeq.rar,Jlig2.rar,Jquin.rar,Jornadas.rar"));
        for (const QString &archivo : archivosTemporada) {
            QCOMPARE(readFile(joinPath(visto.value("temporada"), archivo)),
                     readFile(enviado(archivo)));
            // The installed copies stay as installed, whoever may write the folder.
            QCOMPARE(readFile(joinPath(programa(), archivo)), readFile(enviado(archivo)));
        }
    }

    // Last, as it takes the installation away: the README's uninstall, after a first start
    // registered ".tqr" for the user of a per-user install (whose data folder is the prefix's
    // "share"), leaves no file of either and ".tqr" unknown to that user; the next first start
    // registers it again.
    void desinstalar()
    {
        const QString datos = m_prefijo.filePath(QStringLiteral("share"));
        auto tipo = [&] {
            QProcess proceso;
            acabaConLaPrueba(proceso);
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert(QStringLiteral("XDG_DATA_HOME"), datos);
            proceso.setProcessEnvironment(entorno);
            proceso.start(QCoreApplication::applicationFilePath(),
                          {QString::fromLatin1(ArgumentoTipo), QStringLiteral("semana.tqr")});
            return proceso.waitForFinished(kLongWaitMs)
                       ? QString::fromUtf8(proceso.readAllStandardOutput()).trimmed()
                       : QStringLiteral("<sin respuesta>");
        };
        QVERIFY(registerDocumentType(joinPath(programa(), QStringLiteral("Corvanta")), datos));
        Settings::save(Settings::kProgramApp, "Valores", "Extension", "SI");
        if (!QStandardPaths::findExecutable("update-mime-database").isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(compartido(QStringLiteral("mime/version"))),
                                     kLongWaitMs);
        QCOMPARE(tipo(), QString::fromLatin1(kDocumentMimeType));

        const QStringList ordenes = ordenesDesinstalar();
        QVERIFY2(ordenes.size() >= 2, qPrintable(ordenes.join('\n')));
        QProcess shell;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("XDG_DATA_HOME"), datos);
        shell.setProcessEnvironment(entorno);
        shell.setProcessChannelMode(QProcess::MergedChannels);
        // The README's "build/" is this build's folder.
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-ec"), ordenes.join(QLatin1Char('\n'))
                                                .replace(QStringLiteral("build/"),
                                                         QStringLiteral(CORVANTA_BINARY_DIR "/"))});
        QVERIFY(shell.waitForFinished(kLongWaitMs));
        const QString salida = QString::fromUtf8(shell.readAll());
        QVERIFY2(shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0,
                 qPrintable(salida));
        QVERIFY2(salida.contains("Se ha quitado el tipo de documento .tqr de este usuario."),
                 qPrintable(salida));

        QStringList quedan;
        QDirIterator it(m_prefijo.path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (!it.fileInfo().isDir() || it.fileInfo().isSymLink())
                quedan << it.filePath();
        }
        QCOMPARE(quedan, QStringList());
        QVERIFY(!QFileInfo::exists(compartido(QStringLiteral("mime"))));
        QVERIFY(!QFileInfo::exists(compartido(QStringLiteral("applications"))));
        QVERIFY(tipo() != QString::fromLatin1(kDocumentMimeType));
        QCOMPARE(Settings::get(Settings::kProgramApp, "Valores", "Extension", "NO"), QString("NO"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], ArgumentoTipo) == 0) {
        QTextStream(stdout) << QMimeDatabase()
                                   .mimeTypeForFile(QString::fromLocal8Bit(argv[2]),
                                                    QMimeDatabase::MatchExtension)
                                   .name()
                            << '\n';
        return 0;
    }
    if (argc >= 2 && qstrcmp(argv[1], ArgumentoArranque) == 0)
        return arrancar(argc == 3 && qstrcmp(argv[2], ArgumentoComoUsuarioComun) == 0);
    TestInstalarPrograma test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instalarprograma.moc"
