// A season file beside the copies a season-data download cut short left is not read as it
// stands without a word, wherever that download's journal is: the reader is told whose the
// copies are and who can finish them, and nothing is touched.
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "support/capacidades.h"
#include "support/files.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"

#include <QDir>
#include <QtTest>

class TestCopiasDescarga : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir().mkpath(RutaTrabajo())); }

    void lectorAvisado_data()
    {
        QTest::addColumn<bool>("conDiario");
        QTest::addColumn<bool>("copiaDeOtro");
        QTest::addColumn<QString>("dice");
        // The download's journal is that of another data folder sharing the season folder.
        QTest::newRow("su diario en otra carpeta de datos")
            << false << false << QStringLiteral("Su registro no está en esta carpeta de datos");
        QTest::newRow("copia de otro usuario") << true << true << QStringLiteral("otro usuario");
    }

    void lectorAvisado()
    {
        QFETCH(bool, conDiario);
        QFETCH(bool, copiaDeOtro);
        QFETCH(QString, dice);
        if (copiaDeOtro && !puedeCederArchivos())
            QSKIP("hace falta poder dar los archivos a otro usuario");
        const QString datos = RutaTrabajo();
        QDir(datos).removeRecursively();
        const QString jlig2 = datos + QStringLiteral("/Temporada1516/Jlig2.rar");
        const QString copia =
            datos + QStringLiteral("/Temporada1516/.Jlig2.rar.anterior-0123456789abcdef");
        writeFile(jlig2, "nuevo");
        writeFile(copia, "viejo");
        if (copiaDeOtro)
            ComoUsuarioComun::ceder(copia);
        if (conDiario)
            writeFile(datos + QStringLiteral("/Actualizacion/Instalacion.diario"), "pendiente");
        FileSetSave::recover(jlig2);
        const QStringList avisos = FileSetSave::takeNotices();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0].contains(dice), qPrintable(avisos[0]));
        QVERIFY2(avisos[0].contains(QStringLiteral(".Jlig2.rar.anterior-0123456789abcdef")),
                 qPrintable(avisos[0]));
        QCOMPARE(readFile(jlig2), QByteArray("nuevo"));
        QCOMPARE(readFile(copia), QByteArray("viejo"));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestCopiasDescarga)
#include "tst_copiasdescarga.moc"
