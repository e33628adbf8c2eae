// The start tidies only what the program's own saves left. Files a player keeps beside the
// program's, however like its leftovers they are named, files of another user, links, and
// anything reached through a linked folder stay, byte for byte, through the start's clean-up.
#include "app/inicio.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "support/errorde.h"
#include "support/files.h"
#include "support/fotocarpeta.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Penas = QStringLiteral("Peñas/Temporada 15-16/");

// The program's own files of a data folder in use: the season pointer and work files, a season,
// a syndicate.
const QStringList Propios = {QStringLiteral("Tempor.rar"),
                             QStringLiteral("Cmb.tmp"),
                             QStringLiteral("Red.tmp"),
                             QStringLiteral("Temporada1516/Nomeq.rar"),
                             QStringLiteral("Temporada1516/Jquin.rar"),
                             QStringLiteral("Temporada1516/Jornadas.rar"),
                             Penas + QStringLiteral("esquina.nmp"),
                             Penas + QStringLiteral("esquina.jrn"),
                             Penas + QStringLiteral("esquina.ptc")};

// Puts a thing of kind `tipo` at `ruta`, a journal's name. `diario` is what a journal there
// would say; `fuera` a path outside the data folder for a link to lead to.
void raro(const QString &tipo, const QString &ruta, const QByteArray &diario, const QString &fuera)
{
    QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
    const QByteArray nativa = QFile::encodeName(ruta);
    if (tipo == QLatin1String("vacio")) {
        writeFile(ruta, {});
    } else if (tipo == QLatin1String("basura")) {
        writeFile(ruta, QByteArray("\xff\xfe\0corvanta-guardado\n1\t\n\t\t", 18) + diario);
    } else if (tipo == QLatin1String("carpeta")) {
        QVERIFY(QDir().mkpath(ruta));
        writeFile(joinPath(ruta, QStringLiteral("dentro")), diario);
    } else if (tipo == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(nativa.constData(), 0600), 0);
    } else if (tipo == QLatin1String("ilegible")) {
        // Root reads it all the same: it holds no journal, which reading would prove.
        writeFile(ruta, "del jugador, ilegible\n");
        QCOMPARE(::chmod(nativa.constData(), 0), 0);
    } else if (tipo == QLatin1String("enorme")) {
        // Blank lines are skipped: read whole, it would be a journal.
        writeFile(ruta, diario + QByteArray(3 << 20, '\n'));
    } else if (tipo == QLatin1String("enlace")) {
        writeFile(fuera, diario);
        QFile::remove(ruta);
        QVERIFY(QFile::link(fuera, ruta));
    } else if (tipo == QLatin1String("de otro")) {
        writeFile(ruta, diario);
        ComoUsuarioComun::ceder(ruta);
    } else {
        QFAIL(qPrintable(tipo));
    }
}

} // namespace

// Two season files of one save cut short between their switches: Nomeq.rar new with its old copy
// kept, Jquin.rar still old.
struct CorteEntreDos
{
    QTemporaryDir dir;
    QString temporada = dir.filePath(QStringLiteral("Corvanta/Temporada1516"));
    QString n = joinPath(temporada, QStringLiteral("Nomeq.rar"));
    QString j = joinPath(temporada, QStringLiteral("Jquin.rar"));
    bool preparado = QDir().mkpath(temporada);

    CorteEntreDos()
    {
        writeFile(n, "nuevo N");
        writeFile(n + QStringLiteral(".corvanta-anterior"), "viejo N");
        writeFile(j, "viejo J");
    }
};

class TestLimpiezaArranque : public QObject
{
    Q_OBJECT

private slots:
    void soloQuitaLoSuyo_data()
    {
        // Paths are in the data folder. `enlazada` is a folder of it that is a link to a folder
        // outside, the row's files written through it; `enlaces` are links to a file outside,
        // `colgantes` links to nothing; with `deOtro` the row's files belong to another user.
        QTest::addColumn<QStringList>("archivos");
        QTest::addColumn<QString>("enlazada");
        QTest::addColumn<QStringList>("enlaces");
        QTest::addColumn<QStringList>("colgantes");
        QTest::addColumn<bool>("deOtro");
        // "<kind>:<path>" of a thing at a journal's name: see `raro` below.
        QTest::addColumn<QStringList>("raros");
        const auto fila = [](const char *nombre, const QStringList &archivos,
                             const QString &enlazada = {}, const QStringList &enlaces = {},
                             const QStringList &colgantes = {}, bool deOtro = false,
                             const QStringList &raros = {}) {
            QTest::newRow(nombre) << archivos << enlazada << enlaces << colgantes << deOtro
                                  << raros;
        };
        // Six letters after the name of every kind of data file.
        fila("Tempor.rar.backup", {"Tempor.rar.backup"});
        fila("Tempor.rar.Copias", {"Tempor.rar.Copias"});
        fila("Tempor.rar.VIEJAS", {"Tempor.rar.VIEJAS"});
        fila("Cmb.tmp.prueba", {"Cmb.tmp.prueba"});
        fila("Red.tmp.Intent", {"Red.tmp.Intent"});
        fila("otro.tmp.backup", {"otro.tmp.backup"});
        fila("Nomeq.rar.backup", {"Temporada1516/Nomeq.rar.backup"});
        fila("Jquin.rar.antigu", {"Temporada1516/Jquin.rar.antigu"});
        fila("Jornadas.rar.COPIAS", {"Temporada1516/Jornadas.rar.COPIAS"});
        fila("MiQuiniela.rar.viejas", {"Temporada1516/MiQuiniela.rar.viejas"});
        fila("esquina.nmp.backup", {Penas + "esquina.nmp.backup"});
        fila("esquina.jrn.backup", {Penas + "esquina.jrn.backup"});
        fila("esquina.ptc.Copias", {Penas + "esquina.ptc.Copias"});
        fila("esquina.ptb.backup", {Penas + "esquina.ptb.backup"});
        fila("Tempor.rar.nuevo.Copias", {"Tempor.rar.nuevo.Copias"});
        fila("Tempor.rar.guardando.abcdef", {"Tempor.rar.guardando.abcdef"});
        fila("Cmb.tmp.prueba sin Cmb.tmp", {"Cmb2.tmp.prueba"});
        // ".nuevo" and ".anterior", on other names and on the program's with no save running.
        fila("apuntes.nuevo", {"apuntes.nuevo"});
        fila("Copia 2.nuevo", {"Copia 2.nuevo"});
        fila("lista.anterior", {"lista", "lista.anterior"});
        fila("Peñas/notas.nuevo", {"Peñas/notas.nuevo"});
        fila("Tempor.rar.nuevo", {"Tempor.rar.nuevo"});
        fila("Tempor.rar.anterior", {"Tempor.rar.anterior"});
        fila("Cmb.tmp.anterior", {"Cmb.tmp.anterior"});
        fila("Jquin.rar.nuevo", {"Temporada1516/Jquin.rar.nuevo"});
        fila("Nomeq.rar.anterior", {"Temporada1516/Nomeq.rar.anterior"});
        fila("esquina.nmp.nuevo", {Penas + "esquina.nmp.nuevo"});
        fila("esquina.jrn.anterior", {Penas + "esquina.jrn.anterior"});
        fila("otra.nmp.anterior sin otra.nmp", {Penas + "otra.nmp.anterior"});
        // Names with digits.
        fila("Nomeq.rar.1516ab", {"Temporada1516/Nomeq.rar.1516ab"});
        fila("esquina.nmp.copia2", {Penas + "esquina.nmp.copia2"});
        fila("Jquin2.rar.nuevo", {"Temporada1516/Jquin2.rar.nuevo", "Temporada1516/Jquin2.rar"});
        // Another user's files, even under the program's own names for its leftovers.
        fila("de otro: Tempor.rar.nuevo", {"Tempor.rar.nuevo"}, {}, {}, {}, true);
        fila("de otro: esquina.nmp.anterior", {Penas + "esquina.nmp.anterior"}, {}, {}, {}, true);
        fila("de otro: Jquin.rar.Copias", {"Temporada1516/Jquin.rar.Copias"}, {}, {}, {}, true);
        fila("de otro: etiqueta de guardado",
             {"Tempor.rar.corvanta-nuevo", "Temporada1516/Jquin.rar.corvanta-anterior",
              "Cmb.tmp.corvanta-tmp.AbCdEf", Penas + "esquina.nmp.corvanta-tmp"},
             {}, {}, {}, true);
        // Links, to a file outside and to nothing, under any of those names.
        fila("enlace Tempor.rar.nuevo", {}, {}, {"Tempor.rar.nuevo"});
        fila("enlace notas.anterior", {"notas"}, {}, {"notas.anterior"});
        fila("enlace Nomeq.rar.backup", {}, {}, {"Temporada1516/Nomeq.rar.backup"});
        fila("enlace con etiqueta", {}, {},
             {"Tempor.rar.corvanta-nuevo", "Cmb.tmp.corvanta-tmp.AbCdEf",
              Penas + "esquina.nmp.corvanta-anterior"});
        fila("enlace colgante", {}, {}, {},
             {"Tempor.rar.nuevo", "Tempor.rar.Copias", "Red.tmp.corvanta-tmp",
              Penas + "esquina.jrn.corvanta-nuevo"});
        // In a season folder of the player's and in the syndicates' folders.
        fila("Temporada vieja", {"Temporada vieja/Nomeq.rar.nuevo", "Temporada vieja/Nomeq.rar",
                                 "Temporada vieja/Jquin.rar.backup"});
        fila("Temporada1516/apuntes.nuevo", {"Temporada1516/apuntes.nuevo"});
        fila("Peñas: subcarpeta", {Penas + "notas.nuevo", Penas + "Copia 2.anterior",
                                   Penas + "Copia 2", Penas + "viejas/esquina.nmp.backup",
                                   "Peñas/esquina.jrn.anterior", "Peñas/esquina.jrn"});
        // Through a linked folder, whatever the names.
        fila("Peñas enlazada",
             {Penas + "esquina.nmp.nuevo", Penas + "esquina.jrn.anterior", Penas + "notas.nuevo",
              Penas + "esquina.ptc.backup", Penas + "esquina.nmp.corvanta-nuevo",
              Penas + "esquina.jrn.corvanta-tmp.AbCdEf"},
             "Peñas");
        fila("carpeta de Peñas enlazada",
             {Penas + "esquina.nmp.nuevo", Penas + "esquina.jrn.corvanta-anterior",
              Penas + "esquina.ptc.Copias"},
             "Peñas/Temporada 15-16");
        fila("Temporada1516 enlazada",
             {"Temporada1516/Jquin.rar.nuevo", "Temporada1516/Nomeq.rar.anterior",
              "Temporada1516/Jquin.rar.backup", "Temporada1516/Nomeq.rar.corvanta-nuevo",
              "Temporada1516/Jquin.rar.corvanta-tmp.AbCdEf"},
             "Temporada1516");
        fila("Temporada vieja enlazada",
             {"Temporada vieja/Nomeq.rar", "Temporada vieja/Nomeq.rar.anterior",
              "Temporada vieja/apuntes.nuevo", "Temporada vieja/Nomeq.rar.Copias"},
             "Temporada vieja");
        // Anything at a journal's name that is not a journal of the program's own, even one
        // whose lines would remove the season pointer: nothing is acted on, nothing blocks.
        const QString tj = QStringLiteral("Tempor.rar.corvanta-guardando");
        const QString nj = QStringLiteral("Temporada1516/Nomeq.rar.corvanta-guardando");
        const QString ej = Penas + QStringLiteral("esquina.nmp.corvanta-guardando");
        const QString vj = QStringLiteral("Tempor.rar.guardando");
        for (const char *tipo :
             {"vacio", "basura", "carpeta", "fifo", "ilegible", "enorme", "enlace", "de otro"}) {
            const QString t = QString::fromLatin1(tipo) + QLatin1Char(':');
            fila(QByteArray("diario: ") + tipo, {}, {}, {}, {}, false,
                 {t + tj, t + nj, t + ej, t + vj});
        }
    }

    void soloQuitaLoSuyo()
    {
        QFETCH(QStringList, archivos);
        QFETCH(QString, enlazada);
        QFETCH(QStringList, enlaces);
        QFETCH(QStringList, colgantes);
        QFETCH(bool, deOtro);
        QFETCH(QStringList, raros);
        if ((deOtro || raros.value(0).startsWith(QLatin1String("de otro"))) &&
            !puedeCederArchivos())
            QSKIP("giving a file to another user needs CAP_CHOWN");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The row's folder is the data folder, where links are refused rather than followed.
        const bool habia = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const QByteArray datos = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
        const auto restaurar = qScopeGuard([&] {
            if (habia)
                qputenv("XDG_DATA_HOME", datos);
            else
                qunsetenv("XDG_DATA_HOME");
        });
        const QString trabajo = dir.filePath(QStringLiteral("Corvanta"));
        QCOMPARE(RutaTrabajo(), trabajo);
        const QString fuera = dir.filePath(QStringLiteral("fuera"));
        QVERIFY(QDir().mkpath(trabajo) && QDir().mkpath(fuera));
        const QString ajeno = joinPath(fuera, QStringLiteral("ajeno"));
        writeFile(ajeno, "del jugador, fuera\n");
        if (!enlazada.isEmpty()) {
            const QString destino = joinPath(fuera, QStringLiteral("carpeta"));
            QVERIFY(QDir().mkpath(destino));
            QVERIFY(QDir().mkpath(QFileInfo(joinPath(trabajo, enlazada)).path()));
            QVERIFY(QFile::link(destino, joinPath(trabajo, enlazada)));
        }
        const auto crear = [&](const QString &relativa, const QByteArray &bytes) {
            const QString ruta = joinPath(trabajo, relativa);
            QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
            writeFile(ruta, bytes);
        };
        for (const QString &p : Propios)
            crear(p, "de Corvanta: " + p.toUtf8());
        for (const QString &a : archivos) {
            crear(a, "del jugador: " + a.toUtf8());
            if (deOtro)
                ComoUsuarioComun::ceder(joinPath(trabajo, a));
        }
        for (const QString &e : enlaces)
            QVERIFY(QFile::link(ajeno, joinPath(trabajo, e)));
        for (const QString &c : colgantes)
            QVERIFY(
                QFile::link(joinPath(fuera, QStringLiteral("no-existe")), joinPath(trabajo, c)));
        QStringList diarios;
        for (const QString &r : raros) {
            const QString tipo = r.section(QLatin1Char(':'), 0, 0);
            const QString ruta = joinPath(trabajo, r.section(QLatin1Char(':'), 1));
            diarios << ruta;
            // What a journal of the target's would say to undo a save that made it.
            const QString objetivo = ruta.left(ruta.lastIndexOf(QLatin1Char('.')));
            const QByteArray diario = "corvanta-guardado\n0\t" + objetivo.toUtf8() + '\n';
            raro(tipo, ruta, diario, joinPath(fuera, QStringLiteral("diario")));
        }
        auto antes = foto(trabajo, QStringLiteral("datos/"));
        antes.insert(foto(fuera, QStringLiteral("fuera/")));

        Inicio::RecuperarGuardados(trabajo);

        auto despues = foto(trabajo, QStringLiteral("datos/"));
        despues.insert(foto(fuera, QStringLiteral("fuera/")));
        QVERIFY2(despues == antes, qPrintable(describir(antes, despues)));

        // The player goes on: each target reads as it was and saves, or says which it could not.
        QStringList objetivos;
        for (const QString &d : diarios) {
            const QString objetivo = d.left(d.lastIndexOf(QLatin1Char('.')));
            if (Propios.contains(QDir(trabajo).relativeFilePath(objetivo)) &&
                !objetivos.contains(objetivo))
                objetivos << objetivo;
        }
        for (const QString &objetivo : objetivos) {
            // A regular file of the player's at the journal's name, whatever its mode, holds no
            // journal the program can follow: the save replaces it. Anything else there (a
            // folder, a link, a fifo, another user's file) is neither written through nor
            // removed, and the refusal names it.
            const QString diario = objetivo + QStringLiteral(".corvanta-guardando");
            struct stat st = {};
            const bool estorba = ::lstat(QFile::encodeName(diario).constData(), &st) == 0 &&
                                 (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid());
            const auto antesDelGuardado = foto(trabajo, QStringLiteral("datos/"));
            QCOMPARE(errorDe([&] { FileSetSave::recover(objetivo); }), QString());
            QVERIFY(readFile(objetivo).startsWith("de Corvanta"));
            const QString error = errorDe([&] {
                FileSetSave guardado({objetivo});
                SaveFile nuevo(guardado.staging(0));
                QVERIFY(nuevo.open(QIODevice::WriteOnly));
                nuevo.write("guardado de nuevo");
                QVERIFY(nuevo.commit());
                guardado.commit();
            });
            if (estorba) {
                QVERIFY2(error.startsWith(QStringLiteral("No se pudo guardar el archivo %1: ")
                                              .arg(QDir::toNativeSeparators(diario))),
                         qPrintable(error));
                const auto despuesDelGuardado = foto(trabajo, QStringLiteral("datos/"));
                QVERIFY2(despuesDelGuardado == antesDelGuardado,
                         qPrintable(describir(antesDelGuardado, despuesDelGuardado)));
            } else {
                QCOMPARE(error, QString());
                QCOMPARE(readFile(objetivo), QByteArray("guardado de nuevo"));
            }
        }
    }

    // Journals and marks crafted to reach outside the data folder, each with the marks and kept
    // files beside the outside file that following it would need. Every path they name must lie
    // below the data folder, through real folders of the user and no link: otherwise nothing
    // outside changes, the player's files stay, and the set is set aside at this first touch.
    void diariosFalsificados_data()
    {
        // In each text, D stands for the data folder and F for the folder outside; `diario` is
        // at Tempor.rar.corvanta-guardando, `fuera` is what stands beside F/ajeno.
        QTest::addColumn<QByteArray>("diario");
        QTest::addColumn<QByteArray>("marcaFuera");
        QTest::addColumn<QByteArray>("diarioFuera");
        QTest::addColumn<bool>("enlazada");
        const QByteArray parte = "corvanta-parte\nD/Tempor.rar\n";
        QTest::newRow("ruta absoluta")
            << QByteArray("corvanta-guardado\n1\tD/Tempor.rar\n0\tF/ajeno\n") << parte
            << QByteArray() << false;
        QTest::newRow("..") << QByteArray(
                                   "corvanta-guardado\n1\tD/Tempor.rar\n1\tD/../fuera/ajeno\n")
                            << parte << QByteArray() << false;
        // What a name with a newline would add: the rest of the name, a path relative to
        // wherever the program runs (here, the folder outside).
        QTest::newRow("salto de línea en una entrada")
            << QByteArray("corvanta-guardado\n1\tD/Tempor.rar\n0\tajeno\n") << parte << QByteArray()
            << false;
        // A name of the player's in the data folder with a carriage return, marked as a new file.
        QTest::newRow("retorno de carro en una entrada")
            << QByteArray("corvanta-guardado\n1\tD/Tempor.rar\n0\tD/Nota\r\n") << parte
            << QByteArray() << false;
        QTest::newRow("marca que nombra un diario de fuera")
            << QByteArray("corvanta-parte\nF/ajeno\n") << QByteArray()
            << QByteArray("corvanta-guardado\n1\tF/ajeno\n1\tD/Tempor.rar\n") << false;
        QTest::newRow("destino en una carpeta enlazada")
            << QByteArray("corvanta-guardado\n1\tD/Tempor.rar\n1\tD/Temporada1516/ajeno\n") << parte
            << QByteArray() << true;
    }

    void diariosFalsificados()
    {
        QFETCH(QByteArray, diario);
        QFETCH(QByteArray, marcaFuera);
        QFETCH(QByteArray, diarioFuera);
        QFETCH(bool, enlazada);
        const QByteArray parte = "corvanta-parte\nD/Tempor.rar\n";
        // What earlier tests left untold is not this row's.
        FileSetSave::takeNotices();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const bool habia = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const QByteArray datos = qgetenv("XDG_DATA_HOME");
        const QString actual = QDir::currentPath();
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
        const auto restaurar = qScopeGuard([&] {
            QDir::setCurrent(actual);
            if (habia)
                qputenv("XDG_DATA_HOME", datos);
            else
                qunsetenv("XDG_DATA_HOME");
        });
        const QString trabajo = dir.filePath(QStringLiteral("Corvanta"));
        QCOMPARE(RutaTrabajo(), trabajo);
        const QString fuera = dir.filePath(QStringLiteral("fuera"));
        QVERIFY(QDir().mkpath(trabajo) && QDir().mkpath(fuera));
        QVERIFY(QDir::setCurrent(fuera));
        const auto rutas = [&](QByteArray texto) {
            return texto.replace("D/", QFile::encodeName(trabajo) + '/')
                .replace("F/", QFile::encodeName(fuera) + '/');
        };
        const QString tempor = joinPath(trabajo, QStringLiteral("Tempor.rar"));
        // The set's own files in the data folder, as a cut save leaves them.
        writeFile(tempor, "nuevo, de Corvanta");
        writeFile(tempor + QStringLiteral(".corvanta-anterior"), "viejo, de Corvanta");
        writeFile(tempor + QStringLiteral(".corvanta-guardando"), rutas(diario));
        const QString nota = joinPath(trabajo, QStringLiteral("Nota\r"));
        writeFile(nota, "del jugador");
        writeFile(nota + QStringLiteral(".corvanta-guardando"), rutas(parte));
        // The outside file and what following the journal there would use.
        const QString ajeno = joinPath(fuera, QStringLiteral("ajeno"));
        if (enlazada)
            QVERIFY(QFile::link(fuera, joinPath(trabajo, QStringLiteral("Temporada1516"))));
        writeFile(ajeno, "del jugador, fuera");
        writeFile(ajeno + QStringLiteral(".corvanta-anterior"), "escrito encima");
        writeFile(ajeno + QStringLiteral(".corvanta-nuevo"), "escrito encima");
        if (!marcaFuera.isEmpty())
            writeFile(ajeno + QStringLiteral(".corvanta-guardando"), rutas(marcaFuera));
        if (!diarioFuera.isEmpty())
            writeFile(ajeno + QStringLiteral(".corvanta-guardando"), rutas(diarioFuera));
        auto antes = foto(trabajo, QStringLiteral("datos/"));
        antes.insert(foto(fuera, QStringLiteral("fuera/")));

        Inicio::RecuperarGuardados(trabajo);

        // Nothing outside the journal's folder changes, nor the player's files in it: the set is
        // set aside whole there, once, a mark it could not name following it (never read as a
        // save that was done), each told, and a reader is never refused.
        auto despues = foto(trabajo, QStringLiteral("datos/"));
        despues.insert(foto(fuera, QStringLiteral("fuera/")));
        for (auto it = antes.begin(); it != antes.end(); ++it) {
            if (!it.key().contains(QLatin1String(".corvanta-")))
                QVERIFY2(despues.value(it.key()) == it.value(), qPrintable(it.key()));
        }
        for (auto it = despues.begin(); it != despues.end(); ++it) {
            if (!it.key().contains(QLatin1String("corvanta-")))
                QVERIFY2(antes.contains(it.key()), qPrintable(it.key()));
        }
        QVERIFY(
            QDir(trabajo).entryList({QStringLiteral("corvanta-apartado-*")}, QDir::Dirs).size() <=
            1);
        QVERIFY(FileSetSave::takeNotices().size() <= 2);
        QCOMPARE(errorDe([&] { FileSetSave::recover(tempor); }), QString());
        QCOMPARE(readFile(tempor), QByteArray("nuevo, de Corvanta"));
        QVERIFY(FileSetSave::takeNotices().isEmpty());
        auto otraVez = foto(trabajo, QStringLiteral("datos/"));
        otraVez.insert(foto(fuera, QStringLiteral("fuera/")));
        QVERIFY2(otraVez == despues, qPrintable(describir(despues, otraVez)));
    }

    // A save of two season files cut between its renames, by this release or an earlier one:
    // its journal proves the set the program's, and the start puts back what the journal names.
    // A set with a file it names that is a link or another user's stays as it is, and reading
    // it says so. The earlier release's staged and kept names the journal does not name stay.
    void unConjuntoCortadoSeDeshaceSiEsSuyo_data()
    {
        QTest::addColumn<bool>("anterior"); // the names of an earlier release
        QTest::addColumn<QString>("estorbo");
        QTest::newRow("de esta versión") << false << QString();
        QTest::newRow("de una versión anterior") << true << QString();
        QTest::newRow("copia guardada que es un enlace") << false << QStringLiteral("enlace");
        QTest::newRow("anterior: nuevo de otro usuario") << true << QStringLiteral("de otro");
    }

    void unConjuntoCortadoSeDeshaceSiEsSuyo()
    {
        QFETCH(bool, anterior);
        QFETCH(QString, estorbo);
        const QString nuevo =
            anterior ? QStringLiteral(".nuevo") : QStringLiteral(".corvanta-nuevo");
        const QString guardado =
            anterior ? QStringLiteral(".anterior") : QStringLiteral(".corvanta-anterior");
        const QString marca =
            anterior ? QStringLiteral(".guardando") : QStringLiteral(".corvanta-guardando");
        QTemporaryDir dir;
        const QString trabajo = dir.filePath(QStringLiteral("Corvanta"));
        const QString temporada = joinPath(trabajo, QStringLiteral("Temporada1516"));
        const QString n = joinPath(temporada, QStringLiteral("Nomeq.rar"));
        const QString j = joinPath(temporada, QStringLiteral("Jquin.rar"));
        writeFile(joinPath(trabajo, QStringLiteral("Tempor.rar")), "puntero");
        writeFile(j, "viejo J");
        writeFile(j + nuevo, "nuevo J");
        writeFile(n + marca, "corvanta-guardado\n1\t" + n.toUtf8() + "\n1\t" + j.toUtf8() + "\n");
        writeFile(j + marca, "corvanta-parte\n" + n.toUtf8() + "\n");
        const QString ajeno = dir.filePath(QStringLiteral("ajeno"));
        writeFile(ajeno, "viejo N, fuera");
        if (estorbo == QLatin1String("enlace"))
            QVERIFY(QFile::link(ajeno, n + guardado));
        else
            writeFile(n + guardado, "viejo N");
        if (estorbo == QLatin1String("de otro"))
            ComoUsuarioComun::ceder(j + nuevo);
        const bool deOtro = QFileInfo(j + nuevo).ownerId() != ::geteuid();
        const QStringList delJugador = {
            QStringLiteral("Jornadas.rar.nuevo"), QStringLiteral("Jornadas.rar.anterior"),
            QStringLiteral("Jornadas.rar"), QStringLiteral("Hist.rar.Copias")};
        for (const QString &a : delJugador)
            writeFile(joinPath(temporada, a), "del jugador: " + a.toUtf8());
        const auto antes = foto(dir.path(), {});

        Inicio::RecuperarGuardados(trabajo);

        const bool suyo = estorbo.isEmpty() || (estorbo == QLatin1String("de otro") && !deOtro);
        if (!suyo) {
            // Set aside whole at this first touch, once; what stands is opened as it is.
            QVERIFY(!QFileInfo::exists(n));
            QCOMPARE(readFile(j), QByteArray("viejo J"));
            QCOMPARE(readFile(ajeno), QByteArray("viejo N, fuera"));
            for (const QString &a : delJugador)
                QCOMPARE(readFile(joinPath(temporada, a)), "del jugador: " + a.toUtf8());
            QCOMPARE(QDir(temporada)
                         .entryList({QStringLiteral("corvanta-apartado-*")}, QDir::Dirs)
                         .size(),
                     1);
            QCOMPARE(FileSetSave::takeNotices().size(), 1);
            QCOMPARE(errorDe([&] { FileSetSave::recover(j); }), QString());
            QVERIFY(FileSetSave::takeNotices().isEmpty());
            return;
        }
        QCOMPARE(readFile(n), QByteArray("viejo N"));
        QCOMPARE(readFile(j), QByteArray("viejo J"));
        QStringList quedan = delJugador;
        quedan << QStringLiteral("Jquin.rar") << QStringLiteral("Nomeq.rar");
        quedan.sort();
        QCOMPARE(QDir(temporada).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot),
                 quedan);
        for (const QString &a : delJugador)
            QCOMPARE(readFile(joinPath(temporada, a)), "del jugador: " + a.toUtf8());
        QCOMPARE(readFile(ajeno), QByteArray("viejo N, fuera"));
    }

    // A set cut short in a season folder that was since copied back from elsewhere: its journal
    // (of the release that recorded the folder's device and inode) is followed from where it
    // sits, whatever those say now.
    void unGuardadoCopiadoSeSigue()
    {
        CorteEntreDos corte;
        QVERIFY(corte.preparado);
        const QString &temporada = corte.temporada, &n = corte.n, &j = corte.j;
        writeFile(j + QStringLiteral(".corvanta-nuevo"), "nuevo J");
        const QByteArray otra = "1:2";
        const QByteArray donde = "/otra/casa/Corvanta/Temporada1516/";
        writeFile(n + QStringLiteral(".corvanta-guardando"),
                  "corvanta-guardado\n1\t" + otra + '\t' + donde + "Nomeq.rar\n1\t" + otra + '\t' +
                      donde + "Jquin.rar\n");
        writeFile(j + QStringLiteral(".corvanta-guardando"),
                  "corvanta-parte\n" + donde + "Nomeq.rar\n" + otra + '\n' + otra + '\n');

        // Cut between Nomeq.rar's two renames.
        QVERIFY(QFile::remove(n));

        QCOMPARE(errorDe([&] { FileSetSave::recover(j); }), QString());
        QCOMPARE(readFile(n), QByteArray("viejo N"));
        QCOMPARE(readFile(j), QByteArray("viejo J"));
        QCOMPARE(QDir(temporada).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"Jquin.rar", "Nomeq.rar"}));
        QVERIFY(FileSetSave::takeNotices().isEmpty());
    }

    // A set that can't be followed (a link at a staged name) is set aside whole at its first
    // touch, a reader's: one folder, one notice whose words match what the folder holds, and no
    // refusal, then or at the next touch; the next save writes.
    void unGuardadoSinPruebaSeAparta()
    {
        CorteEntreDos corte;
        QVERIFY(corte.preparado);
        const QTemporaryDir &dir = corte.dir;
        const QString &temporada = corte.temporada, &n = corte.n, &j = corte.j;
        const QString ajeno = dir.filePath(QStringLiteral("ajeno"));
        writeFile(ajeno, "del jugador, fuera");
        QVERIFY(QFile::link(ajeno, j + QStringLiteral(".corvanta-nuevo")));
        const QByteArray diario = "corvanta-guardado\n1\tNomeq.rar\n1\tJquin.rar\n";
        const QByteArray marca = "corvanta-parte\nNomeq.rar\n";
        writeFile(n + QStringLiteral(".corvanta-guardando"), diario);
        writeFile(j + QStringLiteral(".corvanta-guardando"), marca);

        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(errorDe([&] { FileSetSave::recover(j); }), QString());
            QCOMPARE(readFile(n), QByteArray("nuevo N"));
            QCOMPARE(readFile(j), QByteArray("viejo J"));
        }
        const QStringList apartadas =
            QDir(temporada).entryList({QStringLiteral("corvanta-apartado-*")}, QDir::Dirs);
        QCOMPARE(apartadas.size(), 1);
        const QString aparte = joinPath(temporada, apartadas.first());
        QCOMPARE(QDir(aparte).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"Jquin.rar.corvanta-guardando", "Jquin.rar.corvanta-nuevo",
                              "Nomeq.rar.corvanta-anterior", "Nomeq.rar.corvanta-guardando"}));
        QCOMPARE(readFile(joinPath(aparte, QStringLiteral("Nomeq.rar.corvanta-anterior"))),
                 QByteArray("viejo N"));
        QCOMPARE(readFile(joinPath(aparte, QStringLiteral("Nomeq.rar.corvanta-guardando"))),
                 diario);
        QVERIFY(
            QFileInfo(joinPath(aparte, QStringLiteral("Jquin.rar.corvanta-nuevo"))).isSymLink());
        QCOMPARE(readFile(ajeno), QByteArray("del jugador, fuera"));
        const QStringList avisos = FileSetSave::takeNotices();
        QCOMPARE(avisos.size(), 1);
        for (const QString &dicho : {n, j, aparte, QStringLiteral("«.corvanta-anterior»"),
                                     QStringLiteral("copias nuevas")})
            QVERIFY2(avisos.first().contains(QDir::toNativeSeparators(dicho)),
                     qPrintable(avisos.first()));

        FileSetSave conjunto({n, j});
        for (const QString &a : {n, j}) {
            const int i = a == n ? 0 : 1;
            SaveFile f(conjunto.staging(i));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("otra vez") == 8 && f.commit());
        }
        conjunto.commit();
        QCOMPARE(readFile(n), QByteArray("otra vez"));
        QCOMPARE(readFile(j), QByteArray("otra vez"));
        QVERIFY(FileSetSave::takeNotices().isEmpty());
        QCOMPARE(QDir(temporada).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Jquin.rar", "Nomeq.rar"}));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestLimpiezaArranque)

#include "tst_limpiezaarranque.moc"
