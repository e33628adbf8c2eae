// What a save's journal may settle, and when. A set with a folder that is not there now waits,
// whole, until it is; a journal never reaches past its own set's files; a reader, the start and
// a save each settle a set before they use its files; and the player is told when what opens
// may not be whole.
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
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>

class TestDiarioGuardado : public QObject
{
    Q_OBJECT

private slots:
    // The league results cut with Hist.rar and two season files switched and Jornadas.rar not
    // yet, the season folder on a disk that is away at the next starts (unplugged, or without
    // permission). Nothing is settled or tidied while it is away: the journal, the marks and
    // every kept copy stay, the player is told once what waits and why, a save of a file of the
    // set is refused, and a reader opens what stands. Once back, the next start tells the set in
    // one box, the switched files being provable neither the set's nor later ones; its way out
    // puts every file back, keeps each switched one beside it, and leaves nothing of the set.
    void carpetaAusenteEspera_data()
    {
        QTest::addColumn<bool>("sinPermiso");
        QTest::newRow("disco desenchufado") << false;
        QTest::newRow("carpeta sin permiso") << true;
    }

    void carpetaAusenteEspera()
    {
        QFETCH(bool, sinPermiso);
        if (sinPermiso && pasaPorEncimaDeLosPermisos())
            QSKIP("quien pasa por encima de los permisos entra en cualquier carpeta");
        Casa casa;
        casa.temporadaEnOtroDisco();
        QCOMPARE(RutaTrabajo(), casa.trabajo);
        const QString hist = joinPath(casa.trabajo, QStringLiteral("Hist.rar"));
        writeFile(hist + Guardando, "corvanta-guardado\n1\tHist.rar\n1\tTemporada1516/Jlig2.rar\n"
                                    "1\tTemporada1516/Jquin.rar\n1\tTemporada1516/Jornadas.rar\n");
        cortado(hist, "H", true);
        for (const char *nombre : {"Jlig2.rar", "Jquin.rar", "Jornadas.rar"}) {
            const QString ruta = joinPath(casa.temporada, QLatin1String(nombre));
            cortado(ruta, QByteArray(nombre).left(1), qstrcmp(nombre, "Jornadas.rar") != 0);
            writeFile(ruta + Guardando, "corvanta-parte\n../Hist.rar\n");
        }
        const QString disco = casa.dir.filePath(QStringLiteral("disco"));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(disco).constData(), &st), 0);
        const auto todo = foto(casa.dir.path(), {});
        const auto ausente = [&] {
            return sinPermiso ? ::chmod(QFile::encodeName(disco).constData(), 0) == 0
                              : QDir().rename(disco, disco + QStringLiteral("-fuera"));
        };
        const auto presente = [&] {
            return sinPermiso
                       ? ::chmod(QFile::encodeName(disco).constData(), st.st_mode & 07777) == 0
                       : QDir().rename(disco + QStringLiteral("-fuera"), disco);
        };
        QVERIFY(ausente());
        const auto mientras = foto(casa.trabajo, {});

        Inicio::RecuperarGuardados(casa.trabajo);
        Inicio::RecuperarGuardados(casa.trabajo);
        const QStringList avisos = FileSetSave::takeNotices();
        QCOMPARE(avisos.size(), 1);
        for (const QString &dicho :
             {QDir::toNativeSeparators(casa.temporada), QStringLiteral("Jornadas.rar"),
              QStringLiteral("vuelva a estar disponible"), QStringLiteral("no se ha borrado nada")})
            QVERIFY2(avisos.first().contains(dicho), qPrintable(avisos.first()));
        QCOMPARE(errorDe([&] { FileSetSave::recover(hist); }), QString());
        QVERIFY(FileSetSave::takeNotices().isEmpty());
        QCOMPARE(readFile(hist), QByteArray("nuevo H"));
        const QString negado = errorDe([&] { RecordFile(hist, 7).writeAll({"otro HH"}); });
        QVERIFY2(negado.contains(QLatin1String("vuelva a estar disponible")), qPrintable(negado));
        QVERIFY(!errorDe([&] { FileSetSave conjunto({hist}); }).isEmpty());
        QVERIFY2(foto(casa.trabajo, {}) == mientras,
                 qPrintable(describir(mientras, foto(casa.trabajo, {}))));

        QVERIFY(presente());
        QCOMPARE(foto(casa.dir.path(), {}), todo);
        const QStringList cajas =
            cajasRespondiendo(Answer::Yes, [&] { Inicio::RecuperarGuardados(casa.trabajo); });
        QVERIFY2(cajas.size() == 2, qPrintable(cajas.join(u'\n')));
        QCOMPARE(readFile(hist), QByteArray("viejo H"));
        QCOMPARE(readFile(apartadoDe(hist)), QByteArray("nuevo H"));
        for (const char *nombre : {"Jlig2.rar", "Jquin.rar", "Jornadas.rar"}) {
            const QString ruta = joinPath(casa.temporada, QLatin1String(nombre));
            QCOMPARE(readFile(ruta), "viejo " + QByteArray(nombre).left(1));
            QCOMPARE(QFileInfo::exists(apartadoDe(ruta)), qstrcmp(nombre, "Jornadas.rar") != 0);
        }
        QCOMPARE(restos(casa.dir.path()), QStringList());
        QVERIFY(FileSetSave::takeNotices().isEmpty());
    }

    // Journals that name files outside their set, each with the marks and copies beside them
    // that following it would use: nothing outside the set's own files changes, and the file
    // the journal sits beside opens.
    void diarioNoSaleDeSuConjunto_data()
    {
        // `diario` sits beside `donde` (D for the documents folder, T for the season folder);
        // F stands for the folder outside, where v1 and v2 wait with marks and copies.
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QByteArray>("diario");
        QTest::addColumn<bool>("enlace"); // the documents folder holds "sub", a link to F
        QTest::newRow("documento: un paso arriba")
            << QStringLiteral("D/red13.tqr")
            << QByteArray("corvanta-guardado\n1\tred13.tqr\n1\t../fuera/v1\n0\t../fuera/v2\n")
            << false;
        QTest::newRow("documento: enlace dentro de su carpeta")
            << QStringLiteral("D/red13.tqr")
            << QByteArray("corvanta-guardado\n1\tred13.tqr\n1\tsub/v1\n0\tsub/v2\n") << true;
        QTest::newRow("documento: ruta absoluta")
            << QStringLiteral("D/red13.tqr")
            << QByteArray("corvanta-guardado\n1\tred13.tqr\n1\tF/v1\n0\tF/v2\n") << false;
        QTest::newRow("temporada: sube tras un paso")
            << QStringLiteral("T/Nomeq.rar")
            << QByteArray("corvanta-guardado\n1\tNomeq.rar\n1\t../Temporada1516/../../fuera/v1\n"
                          "0\t../Temporada1516/../../fuera/v2\n")
            << false;
        QTest::newRow("temporada: enlace dentro de su carpeta")
            << QStringLiteral("T/Nomeq.rar")
            << QByteArray("corvanta-guardado\n1\tNomeq.rar\n1\tsub/v1\n0\tsub/v2\n") << true;
    }

    void diarioNoSaleDeSuConjunto()
    {
        QFETCH(QString, donde);
        QFETCH(QByteArray, diario);
        QFETCH(bool, enlace);
        Casa casa;
        const QString carpeta = donde.startsWith(u'D') ? casa.docs : casa.temporada;
        const QString destino = joinPath(carpeta, donde.mid(2));
        if (enlace)
            QVERIFY(QFile::link(casa.fuera, joinPath(carpeta, QStringLiteral("sub"))));
        cortado(destino, "D", true);
        writeFile(destino + Guardando, diario.replace("F/", QFile::encodeName(casa.fuera) + '/'));
        const QByteArray marca =
            "corvanta-parte\n../" +
            QFile::encodeName(QDir(casa.dir.path()).relativeFilePath(destino)) + '\n';
        for (const char *v : {"v1", "v2"}) {
            const QString ruta = joinPath(casa.fuera, QLatin1String(v));
            writeFile(ruta, "del jugador");
            writeFile(ruta + Anterior, "escrito encima");
            writeFile(ruta + Nuevo, "escrito encima");
            writeFile(ruta + Guardando, marca);
        }
        const auto antes = foto(casa.fuera, {});

        QCOMPARE(errorDe([&] { FileSetSave::recover(destino); }), QString());
        Inicio::RecuperarGuardados(casa.trabajo);
        FileSetSave::recover(destino);

        QVERIFY2(foto(casa.fuera, {}) == antes, qPrintable(describir(antes, foto(casa.fuera, {}))));
        QCOMPARE(readFile(destino), QByteArray("nuevo D"));
        // The set, and the kept copy under an earlier release's name beside it, each told once.
        QVERIFY(FileSetSave::takeNotices().size() <= 2);
    }

    // A mark that names a journal which does not name its file: touching that file leaves the
    // journal's own set alone, to be settled by its own files (here by the way out of its box),
    // and the mark, never read as a save that was done, is set aside and told.
    void marcaQueSuDiarioNoNombra()
    {
        Casa casa;
        const QString nomeq = joinPath(casa.temporada, QStringLiteral("Nomeq.rar"));
        const QString jquin = joinPath(casa.temporada, QStringLiteral("Jquin.rar"));
        cortado(nomeq, "N", true);
        writeFile(nomeq + Guardando, "corvanta-guardado\n1\tNomeq.rar\n");
        writeFile(jquin, "viejo J");
        writeFile(jquin + Guardando, "corvanta-parte\nNomeq.rar\n");

        QCOMPARE(errorDe([&] { FileSetSave::recover(jquin); }), QString());
        QCOMPARE(readFile(nomeq), QByteArray("nuevo N"));
        QVERIFY(QFileInfo::exists(nomeq + Guardando));
        QCOMPARE(readFile(jquin), QByteArray("viejo J"));
        QVERIFY(!QFileInfo::exists(jquin + Guardando));
        const QStringList avisos = FileSetSave::takeNotices();
        QVERIFY2(avisos.size() == 1 && avisos[0].contains(QLatin1String("Jquin.rar")),
                 qPrintable(avisos.join(u'\n')));
        const QStringList cajas =
            cajasRespondiendo(Answer::Yes, [&] { FileSetSave::recover(nomeq); });
        QVERIFY2(cajas.size() == 2, qPrintable(cajas.join(u'\n')));
        QCOMPARE(readFile(nomeq), QByteArray("viejo N"));
        QCOMPARE(readFile(apartadoDe(nomeq)), QByteArray("nuevo N"));
    }

    // Every reader of record files settles the set a file belongs to before it looks: a season
    // save cut between Nomeq.rar's two renames (nothing there, its two records kept aside), the
    // new one-record Nomeq.rar and the Equipos.rar it makes staged.
    void lectoresAsientanElConjunto_data()
    {
        QTest::addColumn<QString>("lector");
        for (const char *l : {"count", "read", "readAll", "exists"})
            QTest::newRow(l) << QString::fromLatin1(l);
    }

    void lectoresAsientanElConjunto()
    {
        QFETCH(QString, lector);
        Casa casa;
        const QString nomeq = joinPath(casa.temporada, QStringLiteral("Nomeq.rar"));
        const QString equipos = joinPath(casa.temporada, QStringLiteral("Equipos.rar"));
        writeFile(nomeq + Nuevo, "nuevo N");
        writeFile(nomeq + Anterior, "viejo Nviejo N");
        writeFile(equipos + Nuevo, "nuevo E");
        writeFile(nomeq + Guardando, "corvanta-guardado\n1\tNomeq.rar\n0\tEquipos.rar\n");
        writeFile(equipos + Guardando, "corvanta-parte\nNomeq.rar\n");

        const RecordFile n(nomeq, 7);
        if (lector == QLatin1String("count"))
            QCOMPARE(n.count(), 2);
        else if (lector == QLatin1String("read"))
            QCOMPARE(errorDe([&] { QCOMPARE(n.read(2), QByteArray("viejo N")); }), QString());
        else if (lector == QLatin1String("readAll"))
            QCOMPARE(n.readAll().size(), 2);
        else
            QVERIFY(!recordFileExists(equipos));
        QCOMPARE(restos(casa.dir.path()), QStringList());
    }

    // A reader that only opens a season file, never asking the save layer anything, finds the
    // set that file belongs to settled or told all the same, its first look at the file passing
    // the gate: a league save cut at every step (the season folder's file read old or new whole,
    // as the other two); another user's cut save, which only they may settle (a mix is said,
    // nothing touched); a season-data install's hidden copies beside the file (said).
    void lectorSinPuertaVeElConjunto_data()
    {
        QTest::addColumn<QString>("lector");
        QTest::addColumn<QString>("caso");
        for (const char *caso : {"cortado", "de otro usuario", "copias de una descarga"})
            for (const char *lector : {"abrir", "existe", "tamano", "registros"})
                QTest::addRow("%s, %s", caso, lector)
                    << QString::fromLatin1(lector) << QString::fromLatin1(caso);
    }

    void lectorSinPuertaVeElConjunto()
    {
        QFETCH(QString, lector);
        QFETCH(QString, caso);
        if (caso == QLatin1String("de otro usuario") && !puedeCederArchivos())
            QSKIP("hace falta poder dar un archivo a otro usuario");
        const auto rutas = rutasLiga;
        const auto guardar = guardarNumerados;
        // What the reader makes of the file: it only looks, then the file is read as it stands.
        const auto leer = [&](const QString &ruta) {
            if (lector == QLatin1String("abrir")) {
                DataFile f(ruta);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no se abre");
            }
            if (lector == QLatin1String("existe"))
                DataFile::exists(ruta);
            else if (lector == QLatin1String("tamano"))
                DataFile(ruta).size();
            else
                RecordFile(ruta, 1).readAll();
            return readFile(ruta);
        };
        if (caso == QLatin1String("copias de una descarga")) {
            Casa casa;
            const QStringList r = rutas(casa);
            guardar(r, "viejo");
            const QString copia =
                joinPath(casa.temporada, QStringLiteral(".Jlig2.rar.nuevo-0123abcd"));
            writeFile(copia, "nuevo1");
            QCOMPARE(leer(r[1]), QByteArray("viejo1"));
            const QStringList avisos = FileSetSave::takeNotices();
            QVERIFY2(avisos.size() == 1 && avisos[0].contains(QLatin1String("descarga de datos")),
                     qPrintable(avisos.join(u'\n')));
            QCOMPARE(readFile(copia), QByteArray("nuevo1"));
            return;
        }
        int pasos = 0;
        {
            Casa casa;
            guardar(rutas(casa), "viejo");
            pasos = pasosDe([&] { guardar(rutas(casa), "nuevo"); });
        }
        for (int n = 0; n < pasos; ++n) {
            const QString paso = QStringLiteral("paso %1: ").arg(n);
            Casa casa;
            const QStringList r = rutas(casa);
            guardar(r, "viejo");
            cortarEn(n, [&] { guardar(r, "nuevo"); });
            FileSetSave::takeNotices();
            if (caso == QLatin1String("cortado")) {
                const QByteArray leido = leer(r[1]);
                const QByteArray lado = leido.left(5);
                QVERIFY2(leido == lado + '1', qPrintable(paso + leido));
                QVERIFY2(readFile(r[0]) == lado + '0' && readFile(r[2]) == lado + '2',
                         qPrintable(paso + readFile(r[0]) + ' ' + readFile(r[2])));
                continue;
            }
            for (const QString &archivo : foto(casa.dir.path(), {}).keys()) {
                const QString ruta = joinPath(casa.dir.path(), archivo);
                if (QFileInfo(ruta).isFile())
                    ComoUsuarioComun::ceder(ruta);
            }
            const auto antes = foto(casa.dir.path(), {});
            const bool mezcla = readFile(r[0]).left(5) != readFile(r[1]).left(5) ||
                                readFile(r[1]).left(5) != readFile(r[2]).left(5);
            QCOMPARE(leer(r[1]), readFile(r[1]));
            const QStringList avisos = FileSetSave::takeNotices();
            QVERIFY2(!mezcla ||
                         (avisos.size() == 1 && avisos[0].contains(QLatin1String("otro usuario"))),
                     qPrintable(paso + avisos.join(u'\n')));
            QVERIFY2(foto(casa.dir.path(), {}) == antes, qPrintable(paso));
        }
    }

    // The journal's "done" lost after the tidying began (a power cut): every file holds the
    // save's bytes, one kept copy and one mark are already gone. The reader settles the set as
    // done, without a wait, and what is left of it goes.
    void hechoPerdidoTrasEmpezarAOrdenar()
    {
        Casa casa;
        const QString doc = joinPath(casa.docs, QStringLiteral("red13.tqr"));
        const QString cnd = joinPath(casa.docs, QStringLiteral("red13.cnd"));
        const QByteArray id = "00112233445566aa";
        writeFile(doc, "nuevo D");
        writeFile(cnd, "nuevo C");
        writeFile(doc + Anterior + '-' + id, "viejo D");
        writeFile(doc + Guardando, "corvanta-conjunto\nid " + id +
                                       "\nfase cambiando\n7@1.000000000\t" +
                                       ByteDigest::of("nuevo D") + "\tred13.tqr\n7@1.000000000\t" +
                                       ByteDigest::of("nuevo C") + "\tred13.cnd\n");

        QCOMPARE(errorDe([&] { FileSetSave::settle(doc); }), QString());
        QCOMPARE(FileSetSave::takeNotices(), QStringList());
        QCOMPARE(readFile(doc), QByteArray("nuevo D"));
        QCOMPARE(readFile(cnd), QByteArray("nuevo C"));
        QCOMPARE(restos(casa.dir.path()), QStringList());
    }

    // What saves killed while writing left at the names a save writes (the targets, the staged
    // copies, the journal and the marks, under the temporary tag alone or with six letters):
    // the running user's go when the next save begins; another user's stay untouched, and the
    // save still writes beside them.
    void temporalesDeGuardadosMatados_data()
    {
        QTest::addColumn<bool>("ajenos");
        QTest::newRow("propios") << false;
        QTest::newRow("de otro usuario") << true;
    }

    void temporalesDeGuardadosMatados()
    {
        QFETCH(bool, ajenos);
        if (ajenos && !puedeCederArchivos())
            QSKIP("dar un archivo a otro usuario necesita CAP_CHOWN");
        Casa casa;
        const QString hist = joinPath(casa.trabajo, QStringLiteral("Hist.rar"));
        const QString jlig = joinPath(casa.temporada, QStringLiteral("Jlig2.rar"));
        writeFile(hist, "viejo H");
        writeFile(jlig, "viejo J");
        const QString tmp = QStringLiteral(".corvanta-tmp");
        const QStringList temporales = {hist + Guardando + tmp, jlig + Guardando + tmp,
                                        hist + tmp + QStringLiteral(".aB3xY9"), jlig + Nuevo + tmp};
        for (const QString &t : temporales) {
            writeFile(t, "a medias");
            if (ajenos)
                QCOMPARE(::lchown(QFile::encodeName(t).constData(), ComoUsuarioComun::kNadie,
                                  ComoUsuarioComun::kNadie),
                         0);
        }

        QCOMPARE(errorDe([&] {
                     guardarConjunto({hist, jlig}, [](int i) { return i ? "nuevo J" : "nuevo H"; });
                 }),
                 QString());
        QCOMPARE(readFile(hist), QByteArray("nuevo H"));
        QCOMPARE(readFile(jlig), QByteArray("nuevo J"));
        QStringList quedan;
        for (const QString &t : temporales)
            quedan << QDir(casa.dir.path()).relativeFilePath(t);
        quedan.sort();
        QCOMPARE(restos(casa.dir.path()), ajenos ? quedan : QStringList());
        for (const QString &t : temporales) {
            if (ajenos)
                QCOMPARE(readFile(t), QByteArray("a medias"));
        }
    }

    // A save of a file of a cut set settles that set first, whether it writes a set (its
    // journal beside the file saved) or the one file (cut between its two renames): the other
    // file gets its old bytes back, and the save's own bytes stay.
    void guardadoAsientaPrimero_data()
    {
        QTest::addColumn<bool>("unArchivo");
        QTest::newRow("un conjunto") << false;
        QTest::newRow("un archivo") << true;
    }

    void guardadoAsientaPrimero()
    {
        QFETCH(bool, unArchivo);
        Casa casa;
        const QString nomeq = joinPath(casa.temporada, QStringLiteral("Nomeq.rar"));
        const QString jquin = joinPath(casa.temporada, QStringLiteral("Jquin.rar"));
        const QString &conDiario = unArchivo ? jquin : nomeq;
        const QString &otro = unArchivo ? nomeq : jquin;
        writeFile(conDiario, "viejo " + QFileInfo(conDiario).fileName().left(1).toUtf8());
        writeFile(conDiario + Guardando, "corvanta-guardado\n1\t" +
                                             QFileInfo(conDiario).fileName().toUtf8() + "\n1\t" +
                                             QFileInfo(otro).fileName().toUtf8() + "\n");
        const QByteArray inicial = QFileInfo(otro).fileName().left(1).toUtf8();
        writeFile(otro + Anterior, "viejo " + inicial);
        writeFile(otro + Nuevo, "nuevo " + inicial);
        writeFile(otro + Guardando,
                  "corvanta-parte\n" + QFileInfo(conDiario).fileName().toUtf8() + "\n");

        if (unArchivo) {
            RecordFile(nomeq, 7).writeAll({"otro NN"});
        } else {
            FileSetSave conjunto({nomeq});
            SaveFile f(conjunto.staging(0));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("otro NN") == 7 && f.commit());
            conjunto.commit();
        }
        Inicio::RecuperarGuardados(casa.trabajo);
        QCOMPARE(readFile(nomeq), QByteArray("otro NN"));
        QCOMPARE(readFile(jquin), QByteArray("viejo J"));
        QCOMPARE(restos(casa.dir.path()), QStringList());
    }

    // A cut document that can't be settled by whoever opens it (a folder without write
    // permission, another user's save in a shared folder) opens as it stands, with a word that
    // it may not be whole.
    void avisaSiPuedeNoEstarCompleto_data()
    {
        QTest::addColumn<bool>("deOtro");
        QTest::newRow("carpeta de solo lectura") << false;
        QTest::newRow("guardado de otro usuario") << true;
    }

    void avisaSiPuedeNoEstarCompleto()
    {
        QFETCH(bool, deOtro);
        if (!deOtro && pasaPorEncimaDeLosPermisos())
            QSKIP("quien pasa por encima de los permisos escribe en cualquier carpeta");
        if (deOtro && !puedeCederArchivos())
            QSKIP("hace falta poder dar un archivo a otro usuario");
        Casa casa;
        const QString doc = joinPath(casa.docs, QStringLiteral("red13.tqr"));
        const QString cnd = joinPath(casa.docs, QStringLiteral("red13.cnd"));
        cortado(doc, "D", true);
        writeFile(cnd, "viejo C");
        writeFile(doc + Guardando, "corvanta-guardado\n1\tred13.tqr\n1\tred13.cnd\n");
        writeFile(cnd + Guardando, "corvanta-parte\nred13.tqr\n");
        if (deOtro) {
            for (const QString &r : {doc, cnd})
                for (const QString &sufijo : {QString(), Anterior, Guardando})
                    if (QFileInfo::exists(r + sufijo))
                        ComoUsuarioComun::ceder(r + sufijo);
        } else {
            QCOMPARE(::chmod(QFile::encodeName(casa.docs).constData(), 0555), 0);
        }

        QCOMPARE(errorDe([&] { FileSetSave::recover(doc); }), QString());
        QCOMPARE(readFile(doc), QByteArray("nuevo D"));
        const QStringList avisos = FileSetSave::takeNotices();
        QVERIFY2(avisos.size() == 1, qPrintable(avisos.join(u'\n')));
        QVERIFY2(avisos.first().contains(QLatin1String("puede no estar completo")),
                 qPrintable(avisos.first()));
        QVERIFY(QFileInfo::exists(doc + Guardando));
    }

    // A cut document whose files the player renamed together, tagged ones included ("red13.*"
    // to "otra.*"), at each point of the cut: it opens old and whole, with nothing of the set
    // left; where a file was switched, after the one box's way out, that file kept beside it.
    void documentoRenombrado_data()
    {
        QTest::addColumn<int>("cambiados");
        for (int n = 0; n <= 3; ++n)
            QTest::addRow("%d de 3 cambiados", n) << n;
    }

    void documentoRenombrado()
    {
        QFETCH(int, cambiados);
        Casa casa;
        const QStringList ext = {QStringLiteral(".tqr"), QStringLiteral(".cnd"),
                                 QStringLiteral(".red")};
        for (int i = 0; i < 3; ++i) {
            const QString ruta = joinPath(casa.docs, QStringLiteral("red13") + ext[i]);
            cortado(ruta, ext[i].toLatin1(), i < cambiados);
            writeFile(ruta + Guardando, i == 0 ? QByteArray("corvanta-guardado\n1\tred13.tqr\n"
                                                            "1\tred13.cnd\n1\tred13.red\n")
                                               : QByteArray("corvanta-parte\nred13.tqr\n"));
        }
        for (const QString &nombre : QDir(casa.docs).entryList(QDir::Files | QDir::Hidden))
            QVERIFY(QDir(casa.docs).rename(nombre, QStringLiteral("otra") + nombre.mid(5)));

        const auto abrir = [&] {
            for (int i = 2; i >= 0; --i)
                FileSetSave::recover(joinPath(casa.docs, QStringLiteral("otra") + ext[i]));
        };
        const QStringList cajas =
            cambiados > 0 ? cajasRespondiendo(Answer::Yes, abrir) : cajasDe(abrir);
        QCOMPARE(cajas.size(), cambiados > 0 ? 2 : 0);

        for (int i = 0; i < 3; ++i) {
            const QString ruta = joinPath(casa.docs, QStringLiteral("otra") + ext[i]);
            QCOMPARE(readFile(ruta), "viejo " + ext[i].toLatin1());
            QCOMPARE(readFile(apartadoDe(ruta)),
                     i < cambiados ? "nuevo " + ext[i].toLatin1() : QByteArray());
        }
        QCOMPARE(restos(casa.dir.path()), QStringList());
        QVERIFY(FileSetSave::takeNotices().isEmpty());
    }

    // A document's plain files renamed after a cut ("red13.*" to "otra.*"; the program's own
    // files keep "red13"), at every point of the cut: opening "otra" tells the player what was
    // found when it may be a mix; a different document received later as "red13" is never
    // rolled over, and nothing kept is lost; the way out the message names (removing the
    // journal) sets what is left aside and lets the next save write.
    void documentoRenombradoYOtroRecibido()
    {
        const QStringList ext = {QStringLiteral(".tqr"), QStringLiteral(".cnd"),
                                 QStringLiteral(".red")};
        const auto rutas = [&](const QString &carpeta, const QString &nombre) {
            QStringList r;
            for (const QString &e : ext)
                r << joinPath(carpeta, nombre + e);
            return r;
        };
        const auto guardar = [&](const QStringList &r, const QByteArray &como) {
            guardarConjunto(r, [&](int i) { return como + ext[i].toLatin1(); });
        };
        int pasos = 0;
        {
            Casa casa;
            const QStringList red13 = rutas(casa.docs, QStringLiteral("red13"));
            guardar(red13, "viejo");
            pasos = pasosDe([&] { guardar(red13, "nuevo"); });
        }
        for (int n = 0; n < pasos; ++n) {
            const QString paso = QStringLiteral("paso %1: ").arg(n);
            Casa casa;
            const QStringList red13 = rutas(casa.docs, QStringLiteral("red13"));
            const QStringList otra = rutas(casa.docs, QStringLiteral("otra"));
            guardar(red13, "viejo");
            cortarEn(n, [&] { guardar(red13, "nuevo"); });
            // A set cut once it was done may lose its kept copies: they are no longer needed.
            const bool hecho = readFile(red13[0] + Guardando).contains("fase hecho");
            for (int i = 0; i < 3; ++i)
                QFile::rename(red13[i], otra[i]);
            const QList<QByteArray> copias = copiasGuardadas(casa.dir.path());

            FileSetSave::recover(otra[0]);
            FileSetSave::tellSetsBeside(otra[0]);
            const QStringList avisos = FileSetSave::takeNotices();
            const QList<QByteArray> vistos = contenidos(otra);
            if (!todosCon(vistos, "viejo") && !todosCon(vistos, "nuevo")) {
                QVERIFY2(avisos.size() == 1, qPrintable(paso + avisos.join(u'\n')));
                QVERIFY2(avisos[0].contains(QLatin1String("red13.tqr")) &&
                             avisos[0].contains(QStringLiteral(
                                 "vuelva a poner a esos archivos el nombre que tenían")),
                         qPrintable(paso + avisos[0]));
            }

            for (int i = 0; i < 3; ++i)
                writeFile(red13[i], "recibido" + ext[i].toLatin1());
            for (const QString &r : red13)
                FileSetSave::recover(r);
            Inicio::RecuperarGuardados(casa.trabajo);
            QVERIFY2(todosCon(contenidos(red13), "recibido"), qPrintable(paso));
            QVERIFY2(hecho || copiasGuardadas(casa.dir.path()) == copias, qPrintable(paso));
            FileSetSave::takeNotices();

            const QString negado = errorDe([&] { guardar(red13, "otro"); });
            if (!negado.isEmpty()) {
                QVERIFY2(negado.contains(QLatin1String("no se ha borrado nada")),
                         qPrintable(paso + negado));
                QVERIFY2(todosCon(contenidos(red13), "recibido"), qPrintable(paso));
                QVERIFY(QFile::remove(red13[0] + Guardando));
                for (const QString &r : red13)
                    FileSetSave::recover(r);
                for (const QString &aviso : FileSetSave::takeNotices())
                    QVERIFY2(aviso.contains(QLatin1String("corvanta-apartado")),
                             qPrintable(paso + aviso));
                const QString otraVez = errorDe([&] { guardar(red13, "otro"); });
                QVERIFY2(otraVez.isEmpty(), qPrintable(paso + otraVez));
                FileSetSave::takeNotices();
            }
            QVERIFY2(todosCon(contenidos(red13), "otro"), qPrintable(paso));
            QVERIFY2(hecho || copiasGuardadas(casa.dir.path()) == copias, qPrintable(paso));
        }
    }

    // The league results cut at every point, the season folder on a disk that is then taken
    // away: the start tells what waits and offers the way out, which the program takes: the old
    // bytes are put back where they are at hand and nothing kept is lost. When the disk comes
    // back, its files are brought to the same side, told, and the next save writes.
    void discoPerdidoTieneSalida()
    {
        const auto rutas = rutasLiga;
        const auto guardar = guardarNumerados;
        int pasos = 0;
        {
            Casa casa;
            casa.temporadaEnOtroDisco();
            guardar(rutas(casa), "viejo");
            pasos = pasosDe([&] { guardar(rutas(casa), "nuevo"); });
        }
        for (int n = 0; n < pasos; ++n) {
            const QString paso = QStringLiteral("paso %1: ").arg(n);
            Casa casa;
            casa.temporadaEnOtroDisco();
            const QStringList r = rutas(casa);
            guardar(r, "viejo");
            cortarEn(n, [&] { guardar(r, "nuevo"); });
            const QString disco = casa.dir.filePath(QStringLiteral("disco"));
            QVERIFY(QDir().rename(disco, disco + QStringLiteral("-fuera")));

            // A set that was done is tidied where it can be, silently; one that was not waits.
            Inicio::RecuperarGuardados(casa.trabajo);
            const QStringList avisos = FileSetSave::takeNotices();
            const bool esperaba = !avisos.isEmpty();
            if (esperaba) {
                QVERIFY2(avisos.size() == 1, qPrintable(paso + avisos.join(u'\n')));
                QVERIFY2(!avisos[0].contains(QLatin1String("borre")) &&
                             avisos[0].contains(QLatin1String("Jlig2.rar")),
                         qPrintable(paso + avisos[0]));
                const QString en = FileSetSave::wayOutAt(avisos[0]);
                QVERIFY2(!en.isEmpty(), qPrintable(paso + avisos[0]));
                QString hecho;
                QCOMPARE(errorDe([&] { hecho = FileSetSave::takeWayOut(en); }), QString());
                QVERIFY2(hecho.contains(QLatin1String("Jlig2.rar")), qPrintable(paso + hecho));
                QCOMPARE(readFile(r[0]), QByteArray("viejo0"));
                FileSetSave::takeNotices();
                // The disk lost for good: nothing more is said, and the next save writes.
                Inicio::RecuperarGuardados(casa.trabajo);
                const QStringList luego = FileSetSave::takeNotices();
                QVERIFY2(luego.isEmpty(), qPrintable(paso + luego.join(u'\n')));
            }
            QCOMPARE(errorDe([&] { RecordFile(r[0], 6).writeAll({"otro 0"}); }), QString());
            FileSetSave::takeNotices();

            // The disk turns up: its files follow the side the rest was settled on.
            QVERIFY(QDir().rename(disco + QStringLiteral("-fuera"), disco));
            Inicio::RecuperarGuardados(casa.trabajo);
            const QStringList vuelta = FileSetSave::takeNotices();
            const QByteArray lado =
                esperaba || readFile(r[1]).startsWith("viejo") ? "viejo" : "nuevo";
            for (int i = 1; i < 3; ++i)
                QCOMPARE(readFile(r[i]), lado + QByteArray::number(i));
            // What it brings back is told; staged copies that never reached their place go
            // without a word.
            for (const QString &aviso : vuelta)
                QVERIFY2(aviso.contains(QLatin1String("como estaba")), qPrintable(paso + aviso));
            QVERIFY2(restos(casa.dir.path()).isEmpty(),
                     qPrintable(paso + restos(casa.dir.path()).join(u' ')));
            guardar(r, "otro");
            for (int i = 0; i < 3; ++i)
                QCOMPARE(readFile(r[i]), "otro" + QByteArray::number(i));
        }
    }

    // A box names each folder once, after the files in it, and the reason names a file by its
    // name: the league results' save waiting for a season file that holds something else, and
    // a document's set whose files were renamed after the cut, in folders whose paths alone
    // would fill a line of the box.
    void cadaCarpetaUnaVez_data()
    {
        QTest::addColumn<bool>("documento");
        QTest::newRow("resultados de liga que esperan") << false;
        QTest::newRow("documento renombrado tras el corte") << true;
    }

    void cadaCarpetaUnaVez()
    {
        QFETCH(bool, documento);
        Casa casa;
        const QString larga = casa.dir.filePath(
            QStringLiteral("datos de la peña del barrio de San Bernabé/copias de la temporada "
                           "2015-2016 que hizo el tesorero"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(larga));
        const QString trabajo = joinPath(larga, QStringLiteral("Corvanta"));
        QCOMPARE(RutaTrabajo(), trabajo);
        const QByteArray conjunto = "corvanta-conjunto\nid 00112233445566aa\nfase cambiando\n";
        const QByteArray marca = "corvanta-marca\nid 00112233445566aa\n";
        QString carpeta;
        QString archivo;
        if (!documento) {
            carpeta = joinPath(trabajo, QStringLiteral("Temporada1516"));
            archivo = QStringLiteral("Jlig2.rar");
            const QString hist = joinPath(trabajo, QStringLiteral("Hist.rar"));
            writeFile(hist, "nuevo");
            writeFile(hist + QStringLiteral(".corvanta-anterior-00112233445566aa"), "viejo");
            writeFile(hist + Guardando, conjunto + "5@1.000000000\t" + ByteDigest::of("nuevo") +
                                            "\tHist.rar\n5@1.000000000\t" +
                                            ByteDigest::of("nuevo") +
                                            "\tTemporada1516/Jlig2.rar\n");
            writeFile(joinPath(carpeta, archivo), "de otro");
            writeFile(joinPath(carpeta, archivo) + Guardando, marca + "../Hist.rar\n");
            Inicio::RecuperarGuardados(trabajo);
        } else {
            carpeta = joinPath(larga, QStringLiteral("Documentos"));
            archivo = QStringLiteral("red13.tqr");
            writeFile(joinPath(carpeta, QStringLiteral("otra.tqr")), "nuevo T");
            writeFile(joinPath(carpeta, QStringLiteral("otra.cnd")), "nuevo C");
            writeFile(joinPath(carpeta, archivo) + Guardando,
                      conjunto + "5@1.000000000\t" + ByteDigest::of("nuevo T") +
                          "\tred13.tqr\n5@1.000000000\t" + ByteDigest::of("nuevo C") +
                          "\tred13.cnd\n");
            writeFile(joinPath(carpeta, QStringLiteral("red13.cnd")) + Guardando,
                      marca + "red13.tqr\n");
            FileSetSave::tellSetsBeside(joinPath(carpeta, QStringLiteral("otra.tqr")));
        }
        const QStringList avisos = FileSetSave::takeNotices();
        QVERIFY2(avisos.size() == 1, qPrintable(avisos.join(u'\n')));
        const QString &aviso = avisos[0];
        QVERIFY2(aviso.count(QDir::toNativeSeparators(carpeta)) == 1 &&
                     aviso.contains(QStringLiteral(": ") + archivo + QStringLiteral(" no ")) &&
                     (!documento || aviso.startsWith(QStringLiteral("Junto a otra.tqr "))),
                 qPrintable(aviso));
    }

    // The league results' save done, its journal beside Hist.rar left while its tidying was cut:
    // the journal goes once every file is seen to be the set's, and a file beside it saved
    // again since hides nothing of the set; one in the season folder holding something else (a
    // folder found in place of the set's own) keeps the journal, and is not touched.
    void diarioHechoSeVaSoloSiNadaSeEsconde_data()
    {
        QTest::addColumn<QByteArray>("hist");
        QTest::addColumn<QByteArray>("jlig2");
        QTest::addColumn<bool>("sigue");
        QTest::newRow("todo como lo dejó") << QByteArray("nuevo") << QByteArray("nuevo") << false;
        QTest::newRow("guardado después junto al diario")
            << QByteArray("después") << QByteArray("nuevo") << false;
        QTest::newRow("otra cosa en la carpeta de temporada")
            << QByteArray("nuevo") << QByteArray("de otro disco") << true;
    }

    void diarioHechoSeVaSoloSiNadaSeEsconde()
    {
        QFETCH(QByteArray, hist);
        QFETCH(QByteArray, jlig2);
        QFETCH(bool, sigue);
        Casa casa;
        const QString h = joinPath(casa.trabajo, QStringLiteral("Hist.rar"));
        const QString j = joinPath(casa.temporada, QStringLiteral("Jlig2.rar"));
        const QByteArray nuevo = ByteDigest::of("nuevo");
        writeFile(h + Guardando, "corvanta-conjunto\nid 00112233445566aa\nfase hecho\n"
                                 "5@1.000000000\t" +
                                     nuevo + "\tHist.rar\n5@1.000000000\t" + nuevo +
                                     "\tTemporada1516/Jlig2.rar\n");
        writeFile(h, hist);
        writeFile(j, jlig2);
        writeFile(j + QStringLiteral(".corvanta-anterior-00112233445566aa"), "viejo");

        Inicio::RecuperarGuardados(casa.trabajo);

        QCOMPARE(QFileInfo::exists(h + Guardando), sigue);
        QCOMPARE(readFile(h), hist);
        QCOMPARE(readFile(j), jlig2);
        if (!sigue)
            QCOMPARE(restos(casa.dir.path()), QStringList());
        QVERIFY(FileSetSave::takeNotices().isEmpty());
    }

    // A journal that names a file one folder above a document's folder, or two above the
    // season folder, in this release's form or an earlier one's: nothing there is read as the
    // set's, renamed or removed, whatever marks and copies stand beside it.
    void diarioNoSubeDeSuCarpeta_data()
    {
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QByteArray>("diario");
        // Done, as it says: following it would tidy the kept copy and mark beside what it names.
        const QByteArray actual = "corvanta-conjunto\nid 00112233445566aa\nfase hecho\n";
        QTest::newRow("documento, un paso arriba")
            << QStringLiteral("D/red13.tqr")
            << actual + "5@1.000000000\t7:00\tred13.tqr\n5@1.000000000\t7:00\t../v1\n";
        QTest::newRow("documento, un paso arriba, diario anterior")
            << QStringLiteral("D/red13.tqr")
            << QByteArray("corvanta-guardado\n1\tred13.tqr\n1\t../v1\n");
        QTest::newRow("temporada, dos pasos arriba")
            << QStringLiteral("T/Nomeq.rar")
            << actual + "5@1.000000000\t7:00\tNomeq.rar\n5@1.000000000\t7:00\t../../v1\n";
        QTest::newRow("temporada, dos pasos arriba, diario anterior")
            << QStringLiteral("T/Nomeq.rar")
            << QByteArray("corvanta-guardado\n1\tNomeq.rar\n1\t../../v1\n");
    }

    void diarioNoSubeDeSuCarpeta()
    {
        QFETCH(QString, donde);
        QFETCH(QByteArray, diario);
        Casa casa;
        const QString carpeta = donde.startsWith(u'D') ? casa.docs : casa.temporada;
        const QString destino = joinPath(carpeta, donde.mid(2));
        cortado(destino, "D", true);
        writeFile(destino + Guardando, diario);
        // Both names lead to the home folder itself: v1 and what a set would keep beside it.
        const QString v1 = casa.dir.filePath(QStringLiteral("v1"));
        writeFile(v1, "del jugador");
        for (const QString &fin : {Anterior, Anterior + QStringLiteral("-00112233445566aa"),
                                   Nuevo + QStringLiteral("-00112233445566aa")})
            writeFile(v1 + fin, "escrito encima");
        writeFile(v1 + Guardando,
                  "corvanta-marca\nid 00112233445566aa\n" +
                      QFile::encodeName(QDir(casa.dir.path()).relativeFilePath(destino)) + '\n');
        const auto fuera = [&] {
            auto f = foto(casa.dir.path(), {});
            for (auto it = f.begin(); it != f.end();) {
                if (it.key().startsWith(QLatin1String("v1")))
                    ++it;
                else
                    it = f.erase(it);
            }
            return f;
        };
        const auto v1Antes = fuera();
        QCOMPARE(v1Antes.size(), 5);

        QCOMPARE(errorDe([&] { FileSetSave::recover(destino); }), QString());
        Inicio::RecuperarGuardados(casa.trabajo);
        FileSetSave::recover(destino);

        QVERIFY2(fuera() == v1Antes, qPrintable(describir(v1Antes, fuera())));
        QCOMPARE(readFile(destino), QByteArray("nuevo D"));
        // The set, and the kept copy under an earlier release's name beside it, each told once.
        QVERIFY(FileSetSave::takeNotices().size() <= 2);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestDiarioGuardado)

#include "tst_diarioguardado.moc"
