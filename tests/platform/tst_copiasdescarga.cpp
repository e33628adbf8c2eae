// A season file beside the copies a season-data download cut short left is not read as it
// stands without a word: the reader is told whose the copies are and who can finish them, and
// nothing is touched. Copies of the player's own whose record nobody can follow any more are
// settled from what they hold, told once, and the next save writes.
#include "platform/error.h"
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

    // The player's own download cut short, its journal in this data folder, in a season folder
    // shared with another user who saved its files last: the files' owner does not make it that
    // user's. A reader is not told (the start settles it); a save is refused saying so.
    void suDescargaEntreArchivosDeOtro()
    {
        if (!puedeCederArchivos())
            QSKIP("hace falta poder dar los archivos a otro usuario");
        const QString datos = RutaTrabajo();
        QDir(datos).removeRecursively();
        const QString jlig2 = datos + QStringLiteral("/Temporada1516/Jlig2.rar");
        const QString copia =
            datos + QStringLiteral("/Temporada1516/.Jlig2.rar.anterior-0123456789abcdef");
        writeFile(jlig2, "viejo");
        writeFile(copia, "viejo");
        writeFile(datos + QStringLiteral("/Actualizacion/Instalacion.diario"),
                  "corvanta\nid\t0123456789abcdef\n");
        ComoUsuarioComun::ceder(jlig2);
        ComoUsuarioComun::ceder(copia);
        FileSetSave::recover(jlig2);
        QCOMPARE(FileSetSave::takeNotices(), QStringList());
        QString negado;
        try {
            FileSetSave guardado({jlig2});
            writeFile(guardado.staging(0), "tarde");
            guardado.commit();
        } catch (const Error &e) {
            negado = e.description();
        }
        QVERIFY2(negado.contains(QStringLiteral("Corvanta la terminará o la deshará al abrirse")) &&
                     !negado.contains(QStringLiteral("otro usuario")),
                 qPrintable(negado));
        QCOMPARE(readFile(jlig2), QByteArray("viejo"));
        QCOMPARE(readFile(copia), QByteArray("viejo"));
    }

    // A download cut short whose record nobody can follow: the season folder copied to a new
    // disk and its link repointed, the record set aside, or lost by a power cut while the synced
    // copies stayed. With its journal set aside here, its copies go at the first look; with no
    // journal of it here, the box says so truly and offers the way out, which the player takes.
    // Either way, told once: a copy holding its file's bytes removed, any other kept whole in a
    // folder beside, named once; the files stay as they stand, the next look says nothing, and
    // a save writes.
    void copiasQueNadiePuedeTerminar_data()
    {
        QTest::addColumn<QString>("diario");
        QTest::addColumn<QString>("id");
        QTest::newRow("diario apartado aquí")
            << QStringLiteral("Instalacion.diario.apartado-20260101-000000-0123456789abcdef")
            << QStringLiteral("0123456789abcdef");
        QTest::newRow("sin diario, por su salida")
            << QString() << QStringLiteral("1123456789abcdef");
        QTest::newRow("diario de otra descarga, por su salida")
            << QStringLiteral("Instalacion.diario") << QStringLiteral("00112233aabbccdd");
    }

    void copiasQueNadiePuedeTerminar()
    {
        QFETCH(QString, diario);
        QFETCH(QString, id);
        const QString datos = RutaTrabajo();
        QDir(datos).removeRecursively();
        const QString temporada = datos + QStringLiteral("/Temporada1516");
        const QString jlig2 = temporada + QStringLiteral("/Jlig2.rar");
        const QString jquin = temporada + QStringLiteral("/Jquin.rar");
        writeFile(jlig2, "nuevo");
        writeFile(jquin, "nuevo");
        writeFile(temporada + QStringLiteral("/.Jlig2.rar.anterior-") + id, "viejo");
        writeFile(temporada + QStringLiteral("/.Jquin.rar.nuevo-") + id, "nuevo");
        const bool apartado = diario.contains(QLatin1String("apartado"));
        if (!diario.isEmpty())
            writeFile(datos + QStringLiteral("/Actualizacion/") + diario,
                      "corvanta\nid\t" + (apartado ? id.toLatin1() : "fedcba9876543210") + '\n');
        for (int vez = 1; vez <= 2; ++vez) {
            FileSetSave::recover(jlig2);
            FileSetSave::recover(jquin);
            QStringList avisos = FileSetSave::takeNotices();
            if (vez == 2) {
                QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(u'\n')));
                break;
            }
            QCOMPARE(avisos.size(), 1);
            if (!apartado) {
                QVERIFY2(avisos[0].contains(QStringLiteral("Su registro no está")),
                         qPrintable(avisos[0]));
                const QString en = FileSetSave::wayOutAt(avisos[0]);
                QVERIFY2(!en.isEmpty(), qPrintable(avisos[0]));
                avisos = {FileSetSave::takeWayOut(en)};
            }
            // The season folder named once, the set-aside folder inside it by its name.
            QVERIFY2(avisos[0].count(QDir::toNativeSeparators(temporada)) == 1 &&
                         avisos[0].contains(QLatin1String("ya nadie puede terminar")) &&
                         avisos[0].contains(QLatin1String("en la carpeta corvanta-apartado-")),
                     qPrintable(avisos[0]));
        }
        QCOMPARE(readFile(jlig2), QByteArray("nuevo"));
        QCOMPARE(readFile(jquin), QByteArray("nuevo"));
        const QStringList quedan = QDir(temporada).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(quedan, (QStringList{"Jlig2.rar", "Jquin.rar"}));
        const QStringList apartadas =
            QDir(temporada).entryList({QStringLiteral("corvanta-apartado-*")}, QDir::Dirs);
        QCOMPARE(apartadas.size(), 1);
        QCOMPARE(readFile(temporada + QLatin1Char('/') + apartadas[0] +
                          QStringLiteral("/.Jlig2.rar.anterior-") + id),
                 QByteArray("viejo"));
        FileSetSave guardado({jlig2, jquin});
        for (int i = 0; i < 2; ++i)
            writeFile(guardado.staging(i), "tarde");
        guardado.commit();
        QCOMPARE(readFile(jlig2), QByteArray("tarde"));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestCopiasDescarga)
#include "tst_copiasdescarga.moc"
