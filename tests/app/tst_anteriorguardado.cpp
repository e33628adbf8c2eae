// Sets an earlier release cut short, which know their files by name and recorded nothing of the
// bytes they wrote: followed wherever the home now lies, judged by the bytes they kept, never
// written over what can't be proved theirs; that is told in one box, whose way out keeps it
// beside under a name it tells and leaves the set old whole; their way out with a disk away holds
// once the disk is back.
#include "app/inicio.h"
#include "common/recordfile.h"
#include "platform/bytedigest.h"
#include "platform/datafile.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "support/barridoguardado.h"
#include "support/cajasguardado.h"
#include "support/capacidades.h"
#include "support/casaguardado.h"
#include "support/errorde.h"
#include "support/files.h"
#include "support/fotocarpeta.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>

class TestAnteriorGuardado : public QObject
{
    Q_OBJECT

private slots:
    // A save of the league results cut by an earlier release after it switched every file, its
    // journal naming whole paths, then the home restored from a backup under another path (its
    // season folder a folder, or a link to another disk): the journal is followed from where it
    // sits now. Nothing proves the new files the set's rather than later ones, so the start asks
    // in one box, naming each file, where its old bytes wait and the name it will keep; its way
    // out leaves every file old, each new one kept beside it, and then nothing more is said.
    void anteriorRestauradoEnOtraRuta_data()
    {
        QTest::addColumn<bool>("enlazada");
        QTest::newRow("temporada en su carpeta") << false;
        QTest::newRow("temporada enlazada a otro disco") << true;
    }

    void anteriorRestauradoEnOtraRuta()
    {
        QFETCH(bool, enlazada);
        Casa casa;
        if (enlazada)
            casa.temporadaEnOtroDisco();
        const QByteArray antes = "/home/antes/.local/share/Corvanta/";
        const QString hist = joinPath(casa.trabajo, QStringLiteral("Hist.rar"));
        const QString jlig2 = joinPath(casa.temporada, QStringLiteral("Jlig2.rar"));
        const QString jquin = joinPath(casa.temporada, QStringLiteral("Jquin.rar"));
        writeFile(jlig2 + QStringLiteral(".guardando"),
                  "corvanta-guardado\n1\t" + antes + "Temporada1516/Jlig2.rar\n1\t" + antes +
                      "Hist.rar\n1\t" + antes + "Temporada1516/Jquin.rar\n");
        for (const QString &r : {hist, jquin})
            writeFile(r + QStringLiteral(".guardando"),
                      "corvanta-parte\n" + antes + "Temporada1516/Jlig2.rar\n");
        for (const QString &r : {jlig2, hist, jquin}) {
            writeFile(r, "nuevo " + QFileInfo(r).fileName().toUtf8());
            writeFile(r + QStringLiteral(".anterior"), "viejo " + QFileInfo(r).fileName().toUtf8());
        }

        const QStringList cajas = cajasRespondiendo(Answer::Yes, [&] {
            Inicio::RecuperarGuardados(casa.trabajo);
            for (const QString &r : {jlig2, jquin})
                FileSetSave::recover(r);
        });
        QVERIFY2(cajas.size() == 2, qPrintable(cajas.join(u'\n')));
        for (const char *dicho : {"Hist.rar.anterior", "Jquin.rar.anterior", "Hist (apartado).rar",
                                  "Jlig2 (apartado).rar", "no se pierde"})
            QVERIFY2(cajas[0].contains(QLatin1String(dicho)), qPrintable(cajas[0]));
        QVERIFY2(!cajas[0].contains(jlig2), qPrintable(cajas[0]));
        for (const QString &r : {jlig2, hist, jquin}) {
            QCOMPARE(readFile(r), "viejo " + QFileInfo(r).fileName().toUtf8());
            QCOMPARE(readFile(apartadoDe(r)), "nuevo " + QFileInfo(r).fileName().toUtf8());
            QVERIFY2(cajas[1].contains(QFileInfo(apartadoDe(r)).fileName()), qPrintable(cajas[1]));
        }
        QCOMPARE(restos(casa.dir.path()), QStringList());
        QCOMPARE(cajasDe([&] { Inicio::RecuperarGuardados(casa.trabajo); }), QStringList());
        QCOMPARE(errorDe([&] { RecordFile(hist, 5).writeAll({"otro!"}); }), QString());
    }

    // The same cut left by an earlier release (its journal names no id): opening "otra" tells
    // the player what was found beside it, and touches nothing.
    void documentoRenombradoDeUnaVersionAnterior()
    {
        Casa casa;
        const QStringList ext = {QStringLiteral(".tqr"), QStringLiteral(".cnd")};
        for (int i = 0; i < 2; ++i) {
            const QString ruta = joinPath(casa.docs, QStringLiteral("red13") + ext[i]);
            cortado(ruta, ext[i].toLatin1(), i == 0);
            writeFile(ruta + Guardando, i == 0 ? QByteArray("corvanta-guardado\n1\tred13.tqr\n"
                                                            "1\tred13.cnd\n")
                                               : QByteArray("corvanta-parte\nred13.tqr\n"));
            QVERIFY(QFile::rename(ruta, joinPath(casa.docs, QStringLiteral("otra") + ext[i])));
        }
        const auto antes = foto(casa.docs, {});
        const QString otra = joinPath(casa.docs, QStringLiteral("otra.tqr"));

        FileSetSave::recover(otra);
        FileSetSave::tellSetsBeside(otra);

        const QStringList avisos = FileSetSave::takeNotices();
        QVERIFY2(avisos.size() == 1 && avisos[0].contains(QLatin1String("red13.cnd")) &&
                     avisos[0].contains(
                         QStringLiteral("vuelva a poner a esos archivos el nombre que tenían")),
                 qPrintable(avisos.join(u'\n')));
        QCOMPARE(foto(casa.docs, {}), antes);
    }

    // A save of the league results cut by an earlier release (its journal beside Jlig2.rar in
    // the season folder, the mark beside Hist.rar naming it by its whole path), with the season
    // disk away at the first start of this release: nothing is tidied, the player is told, and
    // once the disk is back the set is told in its box, whose way out leaves every file old,
    // Hist.rar included.
    void anteriorConDiscoAusente()
    {
        Casa casa;
        casa.temporadaEnOtroDisco();
        const QByteArray antes = QFile::encodeName(casa.trabajo) + '/';
        const QString hist = joinPath(casa.trabajo, QStringLiteral("Hist.rar"));
        const QString jlig2 = joinPath(casa.temporada, QStringLiteral("Jlig2.rar"));
        writeFile(jlig2 + QStringLiteral(".guardando"), "corvanta-guardado\n1\t" + antes +
                                                            "Temporada1516/Jlig2.rar\n1\t" + antes +
                                                            "Hist.rar\n");
        writeFile(hist + QStringLiteral(".guardando"),
                  "corvanta-parte\n" + antes + "Temporada1516/Jlig2.rar\n");
        for (const QString &r : {jlig2, hist}) {
            writeFile(r, "nuevo");
            writeFile(r + QStringLiteral(".anterior"), "viejo " + QFileInfo(r).fileName().toUtf8());
        }
        const QString disco = casa.dir.filePath(QStringLiteral("disco"));
        QVERIFY(QDir().rename(disco, disco + QStringLiteral("-fuera")));

        Inicio::RecuperarGuardados(casa.trabajo);
        FileSetSave::recover(hist);
        const QStringList avisos = FileSetSave::takeNotices();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0].contains(QLatin1String("no se ha borrado nada")), qPrintable(avisos[0]));
        QCOMPARE(readFile(hist + QStringLiteral(".anterior")), QByteArray("viejo Hist.rar"));

        QVERIFY(QDir().rename(disco + QStringLiteral("-fuera"), disco));
        const QStringList cajas = cajasRespondiendo(Answer::Yes, [&] {
            Inicio::RecuperarGuardados(casa.trabajo);
            for (const QString &r : {jlig2, hist})
                FileSetSave::recover(r);
        });
        QVERIFY2(cajas.size() == 2, qPrintable(cajas.join(u'\n')));
        for (const QString &r : {jlig2, hist}) {
            QCOMPARE(readFile(r), "viejo " + QFileInfo(r).fileName().toUtf8());
            QCOMPARE(readFile(apartadoDe(r)), QByteArray("nuevo"));
        }
        QCOMPARE(restos(casa.dir.path()), QStringList());
        QVERIFY(FileSetSave::takeNotices().isEmpty());
    }

    // The same set with its journal beside Hist.rar and its season disk away: the wait names
    // each file once and each folder once, after the names of its files, never a whole path.
    void anteriorEsperaNombraCadaCarpetaUnaVez()
    {
        Casa casa;
        casa.temporadaEnOtroDisco();
        const QString hist = joinPath(casa.trabajo, QStringLiteral("Hist.rar"));
        const QString jlig2 = joinPath(casa.temporada, QStringLiteral("Jlig2.rar"));
        writeFile(hist + QStringLiteral(".guardando"),
                  "corvanta-guardado\n1\tHist.rar\n1\tTemporada1516/Jlig2.rar\n");
        writeFile(jlig2 + QStringLiteral(".guardando"), "corvanta-parte\n../Hist.rar\n");
        for (const QString &r : {jlig2, hist}) {
            writeFile(r, "nuevo");
            writeFile(r + QStringLiteral(".anterior"), "viejo " + QFileInfo(r).fileName().toUtf8());
        }
        const QString disco = casa.dir.filePath(QStringLiteral("disco"));
        QVERIFY(QDir().rename(disco, disco + QStringLiteral("-fuera")));

        FileSetSave::recover(hist);
        const QStringList avisos = FileSetSave::takeNotices();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0].count(QLatin1String("Hist.rar")) == 1 &&
                     avisos[0].count(QLatin1String("Jlig2.rar")) == 1 &&
                     !avisos[0].contains(hist) && !avisos[0].contains(jlig2),
                 qPrintable(avisos[0]));
        QCOMPARE(readFile(hist), QByteArray("nuevo"));
    }

    // A document's save cut by an earlier release after two of its three files, then a
    // different document received under its name: the old copies are never put back over the
    // received files, nor is any removed. Its open tells it in one box, naming the files and
    // where their old bytes wait; the player who answers No keeps the received document whole.
    void anteriorCortadoYOtroRecibido_data()
    {
        QTest::addColumn<QString>("guardando");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("nuevo");
        QTest::newRow("nombres sin etiqueta") << ".guardando"
                                              << ".anterior"
                                              << ".nuevo";
        QTest::newRow("nombres con etiqueta, sin id") << Guardando << Anterior << Nuevo;
    }

    void anteriorCortadoYOtroRecibido()
    {
        QFETCH(QString, guardando);
        QFETCH(QString, anterior);
        QFETCH(QString, nuevo);
        Casa casa;
        QStringList red13;
        for (const char *e : {".tqr", ".cnd", ".red"})
            red13 << joinPath(casa.docs, QStringLiteral("red13") + QLatin1String(e));
        writeFile(red13[0] + guardando,
                  "corvanta-guardado\n1\tred13.tqr\n1\tred13.cnd\n1\tred13.red\n");
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                writeFile(red13[i] + guardando, "corvanta-parte\nred13.tqr\n");
            writeFile(red13[i] + (i < 2 ? anterior : nuevo), "viejo " + QByteArray::number(i));
        }
        for (const QString &r : red13)
            writeFile(r, "recibido");
        const QList<QByteArray> copias = copiasGuardadas(casa.dir.path());

        const QStringList cajas = cajasRespondiendo(Answer::No, [&] {
            FileSetSave::recover(red13[0]);
            Inicio::RecuperarGuardados(casa.trabajo);
            FileSetSave::recover(red13[1]);
        });
        for (const QString &r : red13)
            QCOMPARE(readFile(r), QByteArray("recibido"));
        QCOMPARE(copiasGuardadas(casa.dir.path()), copias);
        QVERIFY2(cajas.size() == 1 && cajas[0].contains("red13.cnd" + anterior),
                 qPrintable(cajas.join(u'\n')));
    }

    // A document's save cut by an earlier release before its first switch, its first file's
    // old bytes already kept aside, then the folder copied by a tool that keeps no hard link
    // and takes its time: the file and its kept copy are two files changed seconds apart that
    // hold the same bytes. It is the old file all the same: the set is undone without a word,
    // every file old, nothing of the set left.
    void anteriorCopiadoSinEnlaces_data()
    {
        QTest::addColumn<QString>("guardando");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("nuevo");
        QTest::newRow("nombres sin etiqueta") << ".guardando"
                                              << ".anterior"
                                              << ".nuevo";
        QTest::newRow("nombres con etiqueta, sin id") << Guardando << Anterior << Nuevo;
    }

    void anteriorCopiadoSinEnlaces()
    {
        QFETCH(QString, guardando);
        QFETCH(QString, anterior);
        QFETCH(QString, nuevo);
        Casa casa;
        QStringList red13;
        for (const char *e : {".tqr", ".cnd"})
            red13 << joinPath(casa.docs, QStringLiteral("red13") + QLatin1String(e));
        writeFile(red13[0] + guardando, "corvanta-guardado\n1\tred13.tqr\n1\tred13.cnd\n");
        writeFile(red13[1] + guardando, "corvanta-parte\nred13.tqr\n");
        for (int i = 0; i < 2; ++i) {
            writeFile(red13[i], "viejo " + QByteArray::number(i));
            writeFile(red13[i] + nuevo, "nuevo " + QByteArray::number(i));
        }
        const QDateTime copiado = QFileInfo(red13[1]).metadataChangeTime();
        QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() > copiado.addMSecs(3500), 20000);
        writeFile(red13[0] + anterior, "viejo 0");

        FileSetSave::recover(red13[0]);
        FileSetSave::recover(red13[1]);
        QCOMPARE(FileSetSave::takeNotices(), QStringList());
        for (int i = 0; i < 2; ++i)
            QCOMPARE(readFile(red13[i]), "viejo " + QByteArray::number(i));
        QCOMPARE(QDir(casa.docs).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs |
                                           QDir::NoDotAndDotDot),
                 QStringList({"red13.cnd", "red13.tqr"}));
    }

    // The release before ids cut a league save with the season's disk away, and the player
    // removed the journal as its message then said: the kept copy of Hist.rar, the only old
    // bytes, is neither removed by the next start nor by the next save, but set aside and told;
    // so is the season file's, once the disk is back.
    void anteriorSinDiarioGuardaSuCopia_data()
    {
        QTest::addColumn<bool>("guardar");
        QTest::newRow("el arranque") << false;
        QTest::newRow("un guardado") << true;
    }

    void anteriorSinDiarioGuardaSuCopia()
    {
        QFETCH(bool, guardar);
        Casa casa;
        casa.temporadaEnOtroDisco();
        const QString hist = joinPath(casa.trabajo, QStringLiteral("Hist.rar"));
        const QString jlig2 = joinPath(casa.temporada, QStringLiteral("Jlig2.rar"));
        writeFile(jlig2 + Guardando, "corvanta-parte\n../Hist.rar\n");
        for (const QString &r : {jlig2, hist}) {
            writeFile(r, "nuevo");
            writeFile(r + Anterior, "viejo " + QFileInfo(r).fileName().toUtf8());
        }
        const QString disco = casa.dir.filePath(QStringLiteral("disco"));
        QVERIFY(QDir().rename(disco, disco + QStringLiteral("-fuera")));

        if (guardar) {
            QCOMPARE(errorDe([&] { RecordFile(hist, 5).writeAll({"otro!"}); }), QString());
            QCOMPARE(readFile(hist), QByteArray("otro!"));
        } else {
            Inicio::RecuperarGuardados(casa.trabajo);
        }
        QVERIFY(copiasGuardadas(casa.dir.path()).contains("viejo Hist.rar"));
        const QStringList avisos = FileSetSave::takeNotices();
        QVERIFY2(avisos.size() == 1 && avisos[0].contains(QLatin1String("Hist.rar")),
                 qPrintable(avisos.join(u'\n')));

        QVERIFY(QDir().rename(disco + QStringLiteral("-fuera"), disco));
        Inicio::RecuperarGuardados(casa.trabajo);
        QCOMPARE(copiasGuardadas(casa.dir.path()),
                 (QList<QByteArray>{"viejo Hist.rar", "viejo Jlig2.rar"}));
        QVERIFY(!FileSetSave::takeNotices().isEmpty());
        QCOMPARE(readFile(jlig2), QByteArray("nuevo"));
    }

    // An earlier release's league save cut with the season's disk away: its wait offers the
    // way out, which puts Hist.rar back and sets the journal aside; the disk back, its file is
    // brought to the same side as the player chose, told: what stands there, the set's new
    // bytes or a file received there later alike, is kept beside it under the name told, its
    // old bytes back, its mark following the journal aside.
    void anteriorConDiscoAusenteTieneSalida_data()
    {
        QTest::addColumn<bool>("recibido");
        QTest::newRow("el archivo del guardado") << false;
        QTest::newRow("un archivo recibido después") << true;
    }

    void anteriorConDiscoAusenteTieneSalida()
    {
        QFETCH(bool, recibido);
        Casa casa;
        casa.temporadaEnOtroDisco();
        const QString hist = joinPath(casa.trabajo, QStringLiteral("Hist.rar"));
        const QString jlig2 = joinPath(casa.temporada, QStringLiteral("Jlig2.rar"));
        writeFile(hist + QStringLiteral(".guardando"),
                  "corvanta-guardado\n1\tHist.rar\n1\tTemporada1516/Jlig2.rar\n");
        writeFile(jlig2 + QStringLiteral(".guardando"), "corvanta-parte\n../Hist.rar\n");
        for (const QString &r : {hist, jlig2}) {
            writeFile(r, "nuevo");
            writeFile(r + QStringLiteral(".anterior"), "viejo " + QFileInfo(r).fileName().toUtf8());
        }
        const QString disco = casa.dir.filePath(QStringLiteral("disco"));
        QVERIFY(QDir().rename(disco, disco + QStringLiteral("-fuera")));

        const QStringList cajas =
            cajasRespondiendo(Answer::Yes, [&] { Inicio::RecuperarGuardados(casa.trabajo); });
        QVERIFY2(cajas.size() >= 2 && !cajas[0].contains(QLatin1String("borre")) &&
                     cajas[1].contains(QLatin1String("Hist.rar")),
                 qPrintable(cajas.join(u'\n')));
        QCOMPARE(readFile(hist), QByteArray("viejo Hist.rar"));
        QCOMPARE(readFile(apartadoDe(hist)), QByteArray("nuevo"));

        const QByteArray estaba = recibido ? "recibido" : "nuevo";
        if (recibido)
            writeFile(disco + QStringLiteral("-fuera/Temporada1516/Jlig2.rar"), estaba);
        QVERIFY(QDir().rename(disco + QStringLiteral("-fuera"), disco));
        const QStringList vuelta = cajasDe([&] {
            Inicio::RecuperarGuardados(casa.trabajo);
            FileSetSave::recover(jlig2);
        });
        QVERIFY2(vuelta.join(u' ').contains(QLatin1String("Jlig2 (apartado).rar")),
                 qPrintable(vuelta.join(u'\n')));
        QVERIFY(!QFileInfo::exists(jlig2 + QStringLiteral(".guardando")));
        QCOMPARE(readFile(jlig2), QByteArray("viejo Jlig2.rar"));
        QCOMPARE(readFile(apartadoDe(jlig2)), estaba);
        // Told once: the next start says nothing.
        QCOMPARE(cajasDe([&] {
                     Inicio::RecuperarGuardados(casa.trabajo);
                     FileSetSave::recover(jlig2);
                 }),
                 QStringList());
        QCOMPARE(errorDe([&] { RecordFile(hist, 5).writeAll({"otro!"}); }), QString());
    }

    // A document's save cut by an earlier release after its first file's switch and the
    // creation of its third, the second not switched yet, its folder then left in place or
    // copied by a tool that keeps no file times: judged by the bytes alone, every way. Opening
    // it tells the set in one box, whose way out leaves the two old, the switched one kept
    // beside under the name told, and the created one as it stands, said; the next save
    // writes, and the next open says nothing.
    void anteriorCortadoTrasCambiar_data()
    {
        QTest::addColumn<QString>("copia");
        QTest::newRow("en su sitio") << QString();
        QTest::newRow("carpeta copiada con cp -r") << QStringLiteral("cp -r \"$0\" \"$1\"");
        QTest::newRow("carpeta copiada con tar sin fechas")
            << QStringLiteral("mkdir \"$1\" && tar -C \"$0\" -cf - . | tar -C \"$1\" -xmf -");
    }

    void anteriorCortadoTrasCambiar()
    {
        QFETCH(QString, copia);
        Casa casa;
        QString docs = casa.docs;
        const auto rutas = [&] {
            return QStringList{joinPath(docs, QStringLiteral("red13.tqr")),
                               joinPath(docs, QStringLiteral("red13.cnd")),
                               joinPath(docs, QStringLiteral("red13.red"))};
        };
        QStringList red13 = rutas();
        writeFile(red13[0] + Guardando,
                  "corvanta-guardado\n1\tred13.tqr\n1\tred13.cnd\n0\tred13.red\n");
        for (const QString &r : red13.mid(1))
            writeFile(r + Guardando, "corvanta-parte\nred13.tqr\n");
        writeFile(red13[0], "nuevo 0");
        writeFile(red13[0] + Anterior, "viejo 0");
        writeFile(red13[1], "viejo 1");
        writeFile(red13[1] + Nuevo, "nuevo 1");
        writeFile(red13[2], "nuevo 2");
        if (!copia.isEmpty()) {
            docs = casa.dir.filePath(QStringLiteral("copiados"));
            QCOMPARE(QProcess::execute(QStringLiteral("sh"),
                                       {QStringLiteral("-c"), copia, casa.docs, docs}),
                     0);
            QVERIFY(QDir(casa.docs).removeRecursively());
            red13 = rutas();
        }

        const QStringList cajas =
            cajasRespondiendo(Answer::Yes, [&] { FileSetSave::recover(red13[0]); });
        QVERIFY2(cajas.size() == 2, qPrintable(cajas.join(u'\n')));
        for (const QString &dicho :
             {QStringLiteral("red13.tqr") + Anterior, QStringLiteral("«red13 (apartado).tqr»"),
              QStringLiteral("red13.red, en la carpeta %1 no existía").arg(docs)})
            QVERIFY2(cajas[0].contains(dicho), qPrintable(cajas[0]));
        for (const char *dicho : {"red13 (apartado).tqr", "red13.red"})
            QVERIFY2(cajas[1].contains(QLatin1String(dicho)), qPrintable(cajas[1]));
        QCOMPARE(readFile(red13[0]), QByteArray("viejo 0"));
        QCOMPARE(readFile(red13[1]), QByteArray("viejo 1"));
        QCOMPARE(readFile(red13[2]), QByteArray("nuevo 2"));
        QCOMPARE(readFile(apartadoDe(red13[0])), QByteArray("nuevo 0"));
        QCOMPARE(
            QDir(docs).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
            QStringList({"red13 (apartado).tqr", "red13.cnd", "red13.red", "red13.tqr"}));

        QCOMPARE(errorDe([&] { guardarNumerados(red13, "tarde"); }), QString());
        QCOMPARE(cajasDe([&] {
                     for (const QString &r : red13)
                         FileSetSave::recover(r);
                 }),
                 QStringList());
        QCOMPARE(contenidos(red13), (QList<QByteArray>{"tarde0", "tarde1", "tarde2"}));
        QCOMPARE(readFile(apartadoDe(red13[0])), QByteArray("nuevo 0"));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestAnteriorGuardado)

#include "tst_anteriorguardado.moc"
