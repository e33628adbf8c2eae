// What a save's journal may settle, and when. A set with a folder that is not there now waits,
// whole, until it is; a set an earlier release cut short is followed wherever the home now lies;
// a set that is set aside takes every part of it along and names every file; a journal never
// reaches past its own set's files; a reader, the start and a save each settle a set before
// they use its files; and the player is told when what opens may not be whole.
#include "app/inicio.h"
#include "common/recordfile.h"
#include "platform/bytedigest.h"
#include "platform/datafile.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "support/barridoguardado.h"
#include "support/capacidades.h"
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

namespace {

const QString Anterior = QStringLiteral(".corvanta-anterior");
const QString Nuevo = QStringLiteral(".corvanta-nuevo");
const QString Guardando = QStringLiteral(".corvanta-guardando");

// A home of its own for a test: the data folder below it, a season folder in that, a documents
// folder and a folder outside both.
struct Casa
{
    QTemporaryDir dir;
    QByteArray xdgAntes = qgetenv("XDG_DATA_HOME");
    bool habia = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QString trabajo = dir.filePath(QStringLiteral("Corvanta"));
    QString temporada = joinPath(trabajo, QStringLiteral("Temporada1516"));
    QString docs = dir.filePath(QStringLiteral("docs"));
    QString fuera = dir.filePath(QStringLiteral("fuera"));

    Casa()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
        QDir().mkpath(temporada);
        QDir().mkpath(docs);
        QDir().mkpath(fuera);
    }
    ~Casa()
    {
        if (habia)
            qputenv("XDG_DATA_HOME", xdgAntes);
        else
            qunsetenv("XDG_DATA_HOME");
        // A folder left without permission would stop the removal.
        QDirIterator it(dir.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ::chmod(QFile::encodeName(it.next()).constData(), 0700);
    }

    // The season folder made a link to a folder on "another disk", below the home.
    void temporadaEnOtroDisco()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("disco/Temporada1516")));
        QDir(temporada).removeRecursively();
        QFile::link(QStringLiteral("../disco/Temporada1516"), temporada);
    }
};

// The save's tagged names left anywhere below `carpeta`, links not followed.
QStringList restos(const QString &carpeta)
{
    QStringList out;
    const auto f = foto(carpeta, {});
    for (auto it = f.begin(); it != f.end(); ++it) {
        if (it.key().contains(QLatin1String(".corvanta-")) ||
            it.key().endsWith(QLatin1String(".guardando")) ||
            it.key().endsWith(QLatin1String(".anterior")))
            out << it.key();
    }
    return out;
}

// A file cut short by a save: its new bytes in place and, with `switched`, its old ones kept.
void cortado(const QString &ruta, const QByteArray &nombre, bool switched)
{
    writeFile(ruta, switched ? "nuevo " + nombre : "viejo " + nombre);
    if (switched)
        writeFile(ruta + Anterior, "viejo " + nombre);
    else
        writeFile(ruta + Nuevo, "nuevo " + nombre);
}

// Saves the set `rutas` with `contenido(i)` as the bytes of each.
void guardarConjunto(const QStringList &rutas, const std::function<QByteArray(int)> &contenido)
{
    FileSetSave conjunto(rutas);
    for (int i = 0; i < rutas.size(); ++i) {
        SaveFile f(conjunto.staging(i));
        const QByteArray b = contenido(i);
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
            throw Error(QStringLiteral("no se pudo escribir"));
    }
    conjunto.commit();
}

// How many steps `operar` takes through the seam.
int pasosDe(const std::function<void()> &operar)
{
    FalloGuardado cuenta;
    ConFallo con(cuenta);
    operar();
    return cuenta.pasosDados;
}

// `operar` cut for good at step `n`, as a kill there leaves it: nothing after that step
// happens, its own roll-back included.
void cortarEn(int n, const std::function<void()> &operar)
{
    FalloGuardado fallo;
    fallo.paso = n;
    fallo.persistente = true;
    ConFallo con(fallo);
    try {
        operar();
    } catch (const Error &) {
    }
}

// The contents of every kept copy of old bytes below `carpeta`, in place or set aside, sorted.
QList<QByteArray> copiasGuardadas(const QString &carpeta)
{
    QList<QByteArray> out;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (QFileInfo(ruta).fileName().contains(QLatin1String("anterior")))
            out.append(readFile(ruta));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The league results' files, one in the data folder and two in the season folder.
QStringList rutasLiga(const Casa &casa)
{
    return {joinPath(casa.trabajo, QStringLiteral("Hist.rar")),
            joinPath(casa.temporada, QStringLiteral("Jlig2.rar")),
            joinPath(casa.temporada, QStringLiteral("Jquin.rar"))};
}

// Saves `rutas` together, each holding `como` followed by its place in the list.
void guardarNumerados(const QStringList &rutas, const QByteArray &como)
{
    guardarConjunto(rutas, [&](int i) { return como + QByteArray::number(i); });
}

// The contents of `rutas`: each file's, or "" where there is none.
QList<QByteArray> contenidos(const QStringList &rutas)
{
    QList<QByteArray> out;
    for (const QString &r : rutas)
        out.append(QFileInfo::exists(r) ? readFile(r) : QByteArray());
    return out;
}

// Whether `leidos` are wholly `prefijo` + the name of each file.
bool todosCon(const QList<QByteArray> &leidos, const QByteArray &prefijo)
{
    for (qsizetype i = 0; i < leidos.size(); ++i) {
        if (!leidos[i].startsWith(prefijo))
            return false;
    }
    return true;
}

} // namespace

class TestDiarioGuardado : public QObject
{
    Q_OBJECT

private slots:
    // The league results cut with Hist.rar and two season files switched and Jornadas.rar not
    // yet, the season folder on a disk that is away at the next starts (unplugged, or without
    // permission). Nothing is settled or tidied while it is away: the journal, the marks and
    // every kept copy stay, the player is told once what waits and why, a save of a file of the
    // set is refused, and a reader opens what stands. Once back, the next start puts every file
    // back and leaves nothing.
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
        Inicio::RecuperarGuardados(casa.trabajo);
        QCOMPARE(readFile(hist), QByteArray("viejo H"));
        for (const char *nombre : {"Jlig2.rar", "Jquin.rar", "Jornadas.rar"})
            QCOMPARE(readFile(joinPath(casa.temporada, QLatin1String(nombre))),
                     "viejo " + QByteArray(nombre).left(1));
        QCOMPARE(restos(casa.dir.path()), QStringList());
        QVERIFY(FileSetSave::takeNotices().isEmpty());
    }

    // A save of the league results cut by an earlier release, whose journal named whole paths,
    // then the home restored from a backup under another path (its season folder a folder, or
    // a link to another disk): the journal is followed from where it sits now, and every file,
    // Jquin.rar whose kept copy is its only old bytes included, is put back.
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
            writeFile(r, "nuevo");
            writeFile(r + QStringLiteral(".anterior"), "viejo " + QFileInfo(r).fileName().toUtf8());
        }

        Inicio::RecuperarGuardados(casa.trabajo);
        for (const QString &r : {jlig2, jquin})
            FileSetSave::recover(r);

        for (const QString &r : {jlig2, hist, jquin})
            QCOMPARE(readFile(r), "viejo " + QFileInfo(r).fileName().toUtf8());
        QCOMPARE(restos(casa.dir.path()), QStringList());
        QVERIFY(FileSetSave::takeNotices().isEmpty());
    }

    // A set whose journal names one file it can't follow is set aside: a mark of the set that
    // was not moved with it (here beside a file the journal misspells) follows it at its first
    // touch with its kept copy, never read as a save that was done, and the notice names every
    // file of the set.
    void apartadoSeLlevaTodo()
    {
        Casa casa;
        const QString nomeq = joinPath(casa.temporada, QStringLiteral("Nomeq.rar"));
        const QString jquin = joinPath(casa.temporada, QStringLiteral("Jquin.rar"));
        const QByteArray donde = "/home/antes/.local/share/Corvanta/Temporada1516/";
        writeFile(nomeq + QStringLiteral(".guardando"),
                  "corvanta-guardado\n1\t" + donde + "Nomeq.rar\n1\t" + donde + "./Jquin.rar\n");
        writeFile(jquin + QStringLiteral(".guardando"), "corvanta-parte\n" + donde + "Nomeq.rar\n");
        for (const QString &r : {nomeq, jquin}) {
            writeFile(r, "nuevo");
            writeFile(r + QStringLiteral(".anterior"), "viejo");
        }

        FileSetSave::recover(nomeq);
        const QStringList avisos = FileSetSave::takeNotices();
        QCOMPARE(avisos.size(), 1);
        for (const QString &dicho : {QStringLiteral("Nomeq.rar"), QStringLiteral("Jquin.rar")})
            QVERIFY2(avisos.first().contains(dicho), qPrintable(avisos.first()));
        FileSetSave::recover(jquin);
        Inicio::RecuperarGuardados(casa.trabajo);

        const QStringList apartadas =
            QDir(casa.temporada).entryList({QStringLiteral("corvanta-apartado-*")}, QDir::Dirs);
        QCOMPARE(apartadas.size(), 1);
        const QString aparte = joinPath(casa.temporada, apartadas.first());
        QCOMPARE(readFile(joinPath(aparte, QStringLiteral("Jquin.rar.anterior"))),
                 QByteArray("viejo"));
        QCOMPARE(readFile(joinPath(aparte, QStringLiteral("Nomeq.rar.anterior"))),
                 QByteArray("viejo"));
        QCOMPARE(QDir(casa.temporada).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Jquin.rar", "Nomeq.rar"}));
        const QStringList despues = FileSetSave::takeNotices();
        QCOMPARE(despues.size(), 1);
        QVERIFY2(despues.first().contains(QDir::toNativeSeparators(aparte)),
                 qPrintable(despues.first()));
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
    // journal's own set alone, to be settled by its own files, and the mark, never read as a
    // save that was done, is set aside and told.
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
        FileSetSave::recover(nomeq);
        QCOMPARE(readFile(nomeq), QByteArray("viejo N"));
    }

    // Every reader of record files settles the set a file belongs to before it looks: a season
    // save cut with Nomeq.rar switched (one record where there were two) and a new Equipos.rar
    // it made.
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
        writeFile(nomeq, "nuevo N");
        writeFile(nomeq + Anterior, "viejo Nviejo N");
        writeFile(equipos, "nuevo E");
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
    // journal beside the file saved) or the one file (switched by the cut save): the other file
    // gets its old bytes back, and the save's own bytes stay.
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
        cortado(otro, QFileInfo(otro).fileName().left(1).toUtf8(), true);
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
    // to "otra.*"), at each point of the cut: it opens old and whole, with nothing left.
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

        for (int i = 2; i >= 0; --i)
            FileSetSave::recover(joinPath(casa.docs, QStringLiteral("otra") + ext[i]));

        for (int i = 0; i < 3; ++i)
            QCOMPARE(readFile(joinPath(casa.docs, QStringLiteral("otra") + ext[i])),
                     "viejo " + ext[i].toLatin1());
        QCOMPARE(restos(casa.dir.path()), QStringList());
        QVERIFY(FileSetSave::takeNotices().isEmpty());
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

    // A save of the league results cut by an earlier release (its journal beside Jlig2.rar in
    // the season folder, the mark beside Hist.rar naming it by its whole path), with the season
    // disk away at the first start of this release: nothing is tidied, the player is told, and
    // once the disk is back every file, Hist.rar included, is put back.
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
        Inicio::RecuperarGuardados(casa.trabajo);
        for (const QString &r : {jlig2, hist}) {
            FileSetSave::recover(r);
            QCOMPARE(readFile(r), "viejo " + QFileInfo(r).fileName().toUtf8());
        }
        QCOMPARE(restos(casa.dir.path()), QStringList());
        QVERIFY(FileSetSave::takeNotices().isEmpty());
    }

    // A document's save cut by an earlier release after two of its three files, then a
    // different document received under its name: the old copies are never put back over the
    // received files, nor is any removed; they are kept and told.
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
        // The files received well after the cut, as a player's would be.
        const QDateTime cortado = QFileInfo(red13[0] + guardando).metadataChangeTime();
        QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() > cortado.addMSecs(3500), 20000);
        for (const QString &r : red13)
            writeFile(r, "recibido");
        const QList<QByteArray> copias = copiasGuardadas(casa.dir.path());

        FileSetSave::recover(red13[0]);
        Inicio::RecuperarGuardados(casa.trabajo);
        FileSetSave::recover(red13[1]);
        for (const QString &r : red13)
            QCOMPARE(readFile(r), QByteArray("recibido"));
        QCOMPARE(copiasGuardadas(casa.dir.path()), copias);
        const QStringList avisos = FileSetSave::takeNotices();
        QVERIFY2(avisos.size() == 1 && avisos[0].contains(QLatin1String("red13.cnd")),
                 qPrintable(avisos.join(u'\n')));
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
    // brought to the same side where it is proved the set's (switched in when its old bytes
    // were kept), told, its mark following the journal aside. A file that can't be proved so
    // (one received there later) is left as it stands, told, and no old bytes are lost.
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

        Inicio::RecuperarGuardados(casa.trabajo);
        const QStringList avisos = FileSetSave::takeNotices();
        QVERIFY2(avisos.size() == 1 && !avisos[0].contains(QLatin1String("borre")),
                 qPrintable(avisos.join(u'\n')));
        const QString en = FileSetSave::wayOutAt(avisos[0]);
        QCOMPARE(en, hist);
        QString hecho;
        QCOMPARE(errorDe([&] { hecho = FileSetSave::takeWayOut(en); }), QString());
        QVERIFY2(hecho.contains(QLatin1String("Hist.rar")), qPrintable(hecho));
        QCOMPARE(readFile(hist), QByteArray("viejo Hist.rar"));
        FileSetSave::takeNotices();

        if (recibido) {
            // Well after its kept copy, as a player's file would be.
            const QDateTime guardado =
                QFileInfo(disco + QStringLiteral("-fuera/Temporada1516/Jlig2.rar.anterior"))
                    .metadataChangeTime();
            QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() > guardado.addMSecs(3500), 20000);
            writeFile(disco + QStringLiteral("-fuera/Temporada1516/Jlig2.rar"), "recibido");
        }
        QVERIFY(QDir().rename(disco + QStringLiteral("-fuera"), disco));
        Inicio::RecuperarGuardados(casa.trabajo);
        FileSetSave::recover(jlig2);
        const QStringList vuelta = FileSetSave::takeNotices();
        QVERIFY2(vuelta.join(u' ').contains(QLatin1String("Jlig2.rar")),
                 qPrintable(vuelta.join(u'\n')));
        QVERIFY(!QFileInfo::exists(jlig2 + QStringLiteral(".guardando")));
        if (recibido) {
            QCOMPARE(readFile(jlig2), QByteArray("recibido"));
            QVERIFY(copiasGuardadas(casa.dir.path()).contains("viejo Jlig2.rar"));
        } else {
            QCOMPARE(readFile(jlig2), QByteArray("viejo Jlig2.rar"));
            QVERIFY2(vuelta.join(u' ').contains(QLatin1String("como estaba")),
                     qPrintable(vuelta.join(u'\n')));
        }
        // Told once: the next start says nothing.
        Inicio::RecuperarGuardados(casa.trabajo);
        FileSetSave::recover(jlig2);
        QCOMPARE(FileSetSave::takeNotices(), QStringList());
        QCOMPARE(errorDe([&] { RecordFile(hist, 5).writeAll({"otro!"}); }), QString());
    }

    // A league save cut with Jlig2.rar switched and Jquin.rar not yet, Jquin.rar's mark then in
    // a set-aside folder of its own, with nothing else. With the set's journal set aside too, the
    // mark-only folder is judged by it: told with the set while its files stand mixed, and gone
    // once the way out leaves them whole. With the journal lost, what little is known is told at
    // every start, and never as if that folder held the journal. Jlig2.rar's mark and kept copy,
    // set aside by the start with the journal lost, are told in the set's one box at every start
    // while Jlig2.rar lacks those old bytes; once it holds them again, by the way out or by the
    // player's hand, nothing more is told and nothing of it is left aside.
    void apartadoConSoloUnaMarca_data()
    {
        QTest::addColumn<bool>("diarioPerdido");
        // How Jlig2.rar's old bytes, kept aside with its mark, come back, where that is looked at.
        QTest::addColumn<QString>("copia");
        QTest::newRow("su diario apartado") << false << QString();
        QTest::newRow("su diario perdido") << true << QString();
        QTest::newRow("su diario perdido, su copia por su salida")
            << true << QStringLiteral("salida");
        QTest::newRow("su diario perdido, su copia a mano") << true << QStringLiteral("a mano");
    }

    void apartadoConSoloUnaMarca()
    {
        QFETCH(bool, diarioPerdido);
        QFETCH(QString, copia);
        const bool conCopia = !copia.isEmpty();
        const QStringList archivos{"Hist.rar", "Temporada1516/Jlig2.rar",
                                   "Temporada1516/Jquin.rar"};
        const auto rutas = [&](const Casa &casa) {
            QStringList r;
            for (const QString &a : archivos)
                r << joinPath(casa.trabajo, a);
            return r;
        };
        const auto guardar = guardarNumerados;
        int pasos = 0;
        {
            Casa casa;
            guardar(rutas(casa).mid(1), "viejo");
            pasos = pasosDe([&] { guardar(rutas(casa), "nuevo"); });
        }
        std::optional<Casa> casa;
        QStringList r;
        bool cortado = false;
        for (int n = 0; n < pasos && !cortado; ++n) {
            casa.emplace();
            r = rutas(*casa);
            guardar(r.mid(1), "viejo");
            cortarEn(n, [&] { guardar(r, "nuevo"); });
            cortado = QFileInfo::exists(r[0] + Guardando) && QFileInfo::exists(r[2] + Guardando) &&
                      readFile(r[1]).startsWith("nuevo") && readFile(r[2]).startsWith("viejo");
        }
        QVERIFY(cortado);
        const QString soloMarca =
            joinPath(casa->temporada, QStringLiteral("corvanta-apartado-20200101-000000"));
        QVERIFY(QDir().mkdir(soloMarca));
        QVERIFY(QFile::rename(r[2] + Guardando, joinPath(soloMarca, "Jquin.rar" + Guardando)));
        if (diarioPerdido) {
            QVERIFY(QFile::remove(r[0] + Guardando));
        } else {
            QFile diario(r[0] + Guardando);
            QVERIFY(diario.open(QIODevice::Append));
            diario.write("-\t-\t../fuera/otro.rar\n");
        }
        const auto arranque = [&] {
            Inicio::RecuperarGuardados(casa->trabajo);
            return FileSetSave::takeNotices();
        };
        const QStringList primero = arranque();
        const QList<QByteArray> vistos = contenidos(r);
        for (int vez = 1; vez <= 2; ++vez) {
            const QStringList avisos = vez == 1 ? primero : arranque();
            QCOMPARE(contenidos(r), vistos);
            // What is told of the mark: of its folder, without the journal; with it, the set's
            // own box, with its way out.
            QStringList deJquin;
            for (const QString &aviso : avisos) {
                const bool deLaCarpeta = aviso.contains(QLatin1String("20200101-000000"));
                QVERIFY2(!deLaCarpeta || !aviso.contains(QLatin1String("diario está en")),
                         qPrintable(aviso));
                if (diarioPerdido ? deLaCarpeta
                                  : aviso.contains(QLatin1String("Jquin.rar")) &&
                                        !FileSetSave::wayOutAt(aviso).isEmpty())
                    deJquin << aviso;
            }
            QVERIFY2(deJquin.size() == 1, qPrintable(avisos.join(u'\n')));
            QCOMPARE(FileSetSave::wayOutAt(deJquin[0]).isEmpty(), diarioPerdido);
            if (conCopia) {
                QStringList deJlig2;
                QSet<QString> conjuntos;
                for (const QString &aviso : avisos) {
                    if (!aviso.contains(QLatin1String("Jlig2.rar")))
                        continue;
                    conjuntos << FileSetSave::setOfNotice(aviso);
                    if (!FileSetSave::wayOutAt(aviso).isEmpty())
                        deJlig2 << aviso;
                }
                QVERIFY2(deJlig2.size() == 1, qPrintable(avisos.join(u'\n')));
                QCOMPARE(conjuntos, QSet<QString>{FileSetSave::setOfNotice(deJquin[0])});
                QVERIFY(!conjuntos.contains(QString()));
                if (vez == 2 && copia == QLatin1String("a mano"))
                    writeFile(r[1], "viejo0");
                else if (vez == 2)
                    QCOMPARE(errorDe([&] {
                                 FileSetSave::takeWayOut(FileSetSave::wayOutAt(deJlig2[0]));
                             }),
                             QString());
                if (vez == 2)
                    QCOMPARE(readFile(r[1]), QByteArray("viejo0"));
            }
            if (vez == 2 && !diarioPerdido) {
                QString hecho;
                QCOMPARE(errorDe([&] {
                             hecho = FileSetSave::takeWayOut(FileSetSave::wayOutAt(deJquin[0]));
                         }),
                         QString());
                QCOMPARE(readFile(r[1]), QByteArray("viejo0"));
            }
        }
        if (diarioPerdido) {
            QVERIFY(QFileInfo::exists(joinPath(soloMarca, "Jquin.rar" + Guardando)));
            if (conCopia) {
                // Whole now: nothing more is told of it, and nothing of it is left aside.
                const QStringList luego = arranque();
                QVERIFY2(!luego.join(u' ').contains(QLatin1String("Jlig2.rar")),
                         qPrintable(luego.join(u'\n')));
                QCOMPARE(readFile(r[1]), QByteArray("viejo0"));
                QDirIterator resto(casa->temporada, {QStringLiteral("Jlig2.rar.*")},
                                   QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                QStringList quedan;
                while (resto.hasNext())
                    quedan << resto.next();
                QCOMPARE(quedan, QStringList());
            }
            return;
        }
        // Whole now: the folder that held nothing but the mark goes, without a word.
        const QStringList luego = arranque();
        QVERIFY2(luego.isEmpty(), qPrintable(luego.join(u'\n')));
        QVERIFY(!QFileInfo::exists(soloMarca));
        QCOMPARE(readFile(r[2]), QByteArray("viejo1"));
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
    // A league save that created Hist.rar, cut at every step, its journal then made one that
    // can't be followed (it names a file outside its set), so the start sets it aside. While
    // its files stand half old and half new, every start says so, naming every file, the one
    // it created too, and offers the way out; once that is taken they are old whole, and the
    // next start says nothing. A document's set, set aside in the player's documents folder, is
    // told so at every open of the document.
    void apartadoMezcladoSeDiceCadaArranque_data()
    {
        // The set's files below the data folder, or the documents folder, the first one
        // created by the save.
        QTest::addColumn<QStringList>("archivos");
        QTest::addColumn<bool>("otroDisco");
        QTest::addColumn<bool>("documento");
        const QStringList liga{"Hist.rar", "Temporada1516/Jlig2.rar", "Temporada1516/Jquin.rar"};
        QTest::newRow("temporada en la carpeta de datos") << liga << false << false;
        QTest::newRow("temporada en otro disco") << liga << true << false;
        QTest::newRow("peña") << QStringList{"Peñas/Mia/Mia.jrn", "Peñas/Mia/Mia.nmp",
                                             "Peñas/Mia/Mia.ptc"}
                              << false << false;
        QTest::newRow("documento, en cada apertura")
            << QStringList{"red13.tqr", "red13.cnd", "red13.red"} << false << true;
    }

    void apartadoMezcladoSeDiceCadaArranque()
    {
        QFETCH(QStringList, archivos);
        QFETCH(bool, otroDisco);
        QFETCH(bool, documento);
        const auto rutas = [&](const Casa &casa) {
            QStringList r;
            for (const QString &a : archivos)
                r << joinPath(documento ? casa.docs : casa.trabajo, a);
            return r;
        };
        const auto guardar = guardarNumerados;
        const auto preparar = [&](Casa &casa) {
            if (otroDisco)
                casa.temporadaEnOtroDisco();
            for (const QString &r : rutas(casa))
                QDir().mkpath(QFileInfo(r).path());
            guardar(rutas(casa).mid(1), "viejo");
        };
        int pasos = 0;
        {
            Casa casa;
            preparar(casa);
            pasos = pasosDe([&] { guardar(rutas(casa), "nuevo"); });
        }
        int mezclados = 0;
        for (int n = 0; n < pasos; ++n) {
            const QString paso = QStringLiteral("paso %1: ").arg(n);
            Casa casa;
            preparar(casa);
            const QStringList r = rutas(casa);
            cortarEn(n, [&] { guardar(r, "nuevo"); });
            const QList<QByteArray> vistos = contenidos(r);
            const bool nuevos = std::any_of(vistos.begin(), vistos.end(), [](const QByteArray &b) {
                return b.startsWith("nuevo");
            });
            const bool viejos = vistos[0].isEmpty() || std::any_of(vistos.begin() + 1, vistos.end(),
                                                                   [](const QByteArray &b) {
                                                                       return b.startsWith("viejo");
                                                                   });
            if (!QFileInfo::exists(r[0] + Guardando) || !nuevos || !viejos)
                continue;
            ++mezclados;
            QFile diario(r[0] + Guardando);
            QVERIFY(diario.open(QIODevice::Append));
            diario.write("-\t-\t../fuera/otro.rar\n");
            diario.close();

            const auto arranque = [&] {
                Inicio::RecuperarGuardados(casa.trabajo);
                // What an open of the document does before it reads it.
                if (documento) {
                    FileSetSave::recover(r[0]);
                    FileSetSave::tellSetsBeside(r[0]);
                }
                QStringList dichos;
                for (const QString &aviso : FileSetSave::takeNotices()) {
                    if (!FileSetSave::wayOutAt(aviso).isEmpty())
                        dichos << aviso;
                }
                return dichos;
            };
            QStringList avisos = arranque();
            QCOMPARE(contenidos(r), vistos);
            for (int vez = 1; vez <= 2; ++vez) {
                QVERIFY2(avisos.size() == 1, qPrintable(paso + avisos.join(u'\n')));
                for (const QString &dicho : archivos)
                    QVERIFY2(avisos[0].contains(QFileInfo(dicho).fileName()),
                             qPrintable(paso + avisos[0]));
                QVERIFY2(avisos[0].contains(QStringLiteral("creó")), qPrintable(paso + avisos[0]));
                if (vez == 1)
                    avisos = arranque();
            }
            QString hecho;
            QCOMPARE(
                errorDe([&] { hecho = FileSetSave::takeWayOut(FileSetSave::wayOutAt(avisos[0])); }),
                QString());
            QVERIFY2(hecho.contains(QLatin1String("como estaba")), qPrintable(paso + hecho));
            QVERIFY2(!QFileInfo::exists(r[0]), qPrintable(paso + readFile(r[0])));
            QCOMPARE(readFile(r[1]), QByteArray("viejo0"));
            QCOMPARE(readFile(r[2]), QByteArray("viejo1"));
            const QStringList luego = arranque();
            QVERIFY2(luego.isEmpty(), qPrintable(paso + luego.join(u'\n')));
            guardar(r, "otro");
            QCOMPARE(readFile(r[0]), QByteArray("otro0"));
        }
        QVERIFY(mezclados > 0);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestDiarioGuardado)

#include "tst_diarioguardado.moc"
