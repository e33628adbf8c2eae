// Something that is not the program's own file at the path of the record of stopped prints:
// a print through a real CUPS queue goes all the same, and what stands there is left alone.

#include "platform/settings.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/stoppedjobs.h"
#include "printing/cupsprivado.h"
#include "support/testregistry.h"

#include <QScopeGuard>
#include <sys/stat.h>

class TestImpresoraRegistro : public QObject, private CupsPrivado
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!posible())
            QSKIP("a private cupsd needs root with its capabilities");
        arrancar();
    }

    void imprimeConElRegistroOcupado_data()
    {
        QTest::addColumn<QString>("caso");
        for (const char *caso : {"enlace", "tuberia", "carpeta", "ajeno"})
            QTest::newRow(caso) << QString::fromLatin1(caso);
    }

    // Something that is not the program's own file at the record of stopped jobs' path: the
    // slips print all the same, the player is told what could not be written, and what stands
    // there, and what a link there points to, stay as they were.
    void imprimeConElRegistroOcupado()
    {
        QFETCH(QString, caso);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const QString ruta = stoppedjobs::recordPath();
        QVERIFY(QDir().mkpath(QFileInfo(ruta).absolutePath()));
        const QByteArray nativa = QFile::encodeName(ruta);
        const QString destino = m_dir->filePath("del jugador");
        QVERIFY(escribir(destino, QStringLiteral("del jugador\n")));
        if (caso == QLatin1String("enlace"))
            QVERIFY(::symlink(QFile::encodeName(destino).constData(), nativa.constData()) == 0);
        else if (caso == QLatin1String("tuberia"))
            QVERIFY(::mkfifo(nativa.constData(), 0600) == 0);
        else if (caso == QLatin1String("carpeta"))
            QVERIFY(QDir().mkdir(ruta));
        else
            QVERIFY(escribir(ruta, QStringLiteral("ajeno\n")) &&
                    ::chown(nativa.constData(), 65534, 65534) == 0);
        const auto alFinal = qScopeGuard([&] {
            if (!QDir().rmdir(ruta))
                ::unlink(nativa.constData());
        });
        const QStringList textos = imprimirTres();
        QVERIFY2(textos.size() == 2 &&
                     textos.last().startsWith("No se pudo guardar el archivo " + ruta + ": "),
                 qPrintable(textos.join(" | ")));
        QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + 1, kLongWaitMs);
        QCOMPARE(readFile(destino), QByteArray("del jugador\n"));
        const QFileInfo f(ruta);
        if (caso == QLatin1String("enlace"))
            QCOMPARE(f.symLinkTarget(), destino);
        else if (caso == QLatin1String("tuberia"))
            QVERIFY(!f.isFile() && !f.isDir() && f.exists());
        else if (caso == QLatin1String("carpeta"))
            QVERIFY(f.isDir() && QDir(ruta).isEmpty());
        else
            QVERIFY(f.ownerId() == 65534 && readFile(ruta) == "ajeno\n");
    }
};

CORVANTA_TEST_MAIN(TestImpresoraRegistro)
#include "tst_impresoraregistro.moc"
