// Sets set aside: one takes every part of it along and names every file; a set-aside folder
// holding only a mark is judged by its set; and a set whose files stand half old and half new
// is told at every start, in one box, until its way out or the player makes it whole.
#include "app/inicio.h"
#include "common/recordfile.h"
#include "platform/bytedigest.h"
#include "platform/datafile.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "support/barridoguardado.h"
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
#include <array>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

// The kinds of set a save writes, each with a file the save creates and two it replaces.
enum
{
    Liga,
    Pena,
    Documento,
    ClasesDeConjunto
};
const char *const NombresDeClase[] = {"liga", "peña", "documento"};

QStringList rutasDe(int clase, const Casa &casa)
{
    if (clase == Liga)
        return rutasLiga(casa);
    QStringList r;
    const bool pena = clase == Pena;
    const QString base = pena ? joinPath(casa.trabajo, QStringLiteral("Peñas/Mia/Mia"))
                              : joinPath(casa.docs, QStringLiteral("red13"));
    for (const char *extension :
         pena ? std::array{".jrn", ".nmp", ".ptc"} : std::array{".tqr", ".cnd", ".red"})
        r << base + QString::fromLatin1(extension);
    QDir().mkpath(QFileInfo(base).path());
    return r;
}

// What happens to a cut set before the player saves again.
enum
{
    CarpetaRenombrada,
    DiarioDanado,
    DiarioVaciado,
    DiarioDanadoSalida,
    DiarioVaciadoSalida,
    CaminosTrasElCorte
};
const char *const NombresDeCamino[] = {"salida, carpeta renombrada y devuelta, guardado en medio",
                                       "diario dañado a mano, guardado en medio, salida",
                                       "diario vaciado a mano, guardado en medio, salida",
                                       "diario dañado a mano, salida, guardado después",
                                       "diario vaciado a mano, salida, guardado después"};

// How many boxes a start shows for `avisos`: what is told of one set, or of one way out, shares
// a box.
qsizetype cajas(const QStringList &avisos)
{
    QList<std::pair<QString, QString>> vistas;
    for (const QString &aviso : avisos) {
        const QString conjunto = FileSetSave::setOfNotice(aviso);
        const QString salida = FileSetSave::wayOutAt(aviso);
        if (std::none_of(vistas.begin(), vistas.end(), [&](const auto &v) {
                return (!conjunto.isEmpty() && v.first == conjunto) ||
                       (!salida.isEmpty() && v.second == salida);
            }))
            vistas.append({conjunto, salida});
    }
    return vistas.size();
}

} // namespace

class TestApartadosGuardado : public QObject
{
    Q_OBJECT

private slots:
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

    // A league save that created Hist.rar, cut at every step, its journal then made one that
    // can't be followed (it names a file outside its set), so the start sets it aside. While
    // its files stand half old and half new, every start says so, naming every file once, the
    // one it created too, and offers the way out; once that is taken they are old whole, and the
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
                // Each file named once, its folder with it.
                for (const QString &dicho : archivos)
                    QVERIFY2(avisos[0].count(QFileInfo(dicho).fileName()) == 1,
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
    // A save of each kind of set cut at a step, then one of three roads. Its folder renamed
    // inside the data folder: the player takes whatever way out a wait offers, starts once more,
    // puts the folder back and saves; the set's files found in the renamed folder are brought to
    // the side the player chose, never set aside. Or its journal damaged or emptied by hand: its
    // files are set aside, the player saves over what stands, then takes the way out the start
    // offers. Either way every way out is taken, and his later save stands whole in every file,
    // the old bytes a way out could not put back still on the disk and named, the next start
    // says nothing and nothing of the set is left in the data folder.
    void salidaYGuardadoPosterior_data()
    {
        QTest::addColumn<int>("clase");
        QTest::addColumn<int>("camino");
        QTest::addColumn<int>("paso");
        for (int clase = 0; clase < ClasesDeConjunto; ++clase) {
            int pasos = 0;
            {
                Casa casa;
                const QStringList r = rutasDe(clase, casa);
                guardarNumerados(r.mid(1), "viejo");
                pasos = pasosDe([&] { guardarNumerados(r, "nuevo"); });
            }
            for (int camino = 0; camino < CaminosTrasElCorte; ++camino) {
                // A document's folder is not in the data folder.
                if (camino == CarpetaRenombrada && clase == Documento)
                    continue;
                for (int n = 0; n < pasos; ++n)
                    QTest::addRow("%s, %s, paso %d de %d", NombresDeClase[clase],
                                  NombresDeCamino[camino], n, pasos)
                        << clase << camino << n;
            }
        }
    }

    void salidaYGuardadoPosterior()
    {
        QFETCH(int, clase);
        QFETCH(int, camino);
        QFETCH(int, paso);
        const auto guardar = guardarNumerados;
        Casa casa;
        const QStringList r = rutasDe(clase, casa);
        guardar(r.mid(1), "viejo");
        cortarEn(paso, [&] { guardar(r, "nuevo"); });
        const bool mezcla =
            readFile(r[1]).startsWith("nuevo") && readFile(r[2]).startsWith("viejo");
        const QString base = clase == Documento ? casa.docs : casa.trabajo;
        QStringList dichos;
        const auto arranque = [&] {
            Inicio::RecuperarGuardados(casa.trabajo);
            // What an open of the document does before it reads its files.
            if (clase == Documento) {
                for (const QString &f : r)
                    FileSetSave::recover(f);
                FileSetSave::tellSetsBeside(r[0]);
            }
            const QStringList avisos = FileSetSave::takeNotices();
            dichos += avisos;
            return avisos;
        };
        QStringList fallos;
        QStringList hechos;
        const auto salidas = [&](const QStringList &avisos) {
            for (const QString &aviso : avisos) {
                const QString en = FileSetSave::wayOutAt(aviso);
                if (!en.isEmpty())
                    fallos << errorDe([&] { hechos << FileSetSave::takeWayOut(en); });
            }
            fallos.removeAll(QString());
        };
        if (camino == CarpetaRenombrada) {
            const QString carpeta = QFileInfo(r[1]).path();
            const QString renombrada = carpeta + QStringLiteral(" (2)");
            QVERIFY(QFile::rename(carpeta, renombrada));
            salidas(arranque());
            arranque();
            QDir(carpeta).removeRecursively();
            QVERIFY(QFile::rename(renombrada, carpeta));
        } else if (QFileInfo::exists(r[0] + Guardando)) {
            const bool danado = camino == DiarioDanado || camino == DiarioDanadoSalida;
            writeFile(r[0] + Guardando,
                      danado ? QByteArray("corvanta-conjunto\nid ") : QByteArray());
        }
        const QList<QByteArray> antes = copiasGuardadas(base);
        const bool marcas =
            clase != Documento && camino != CarpetaRenombrada &&
            (QFileInfo::exists(r[1] + Guardando) || QFileInfo::exists(r[2] + Guardando));
        const QStringList primeros = arranque();
        // Before the player saves again: old or new whole, or every old byte kept still there.
        QList<QByteArray> copias = copiasGuardadas(base);
        const QList<QByteArray> vistos = contenidos(r);
        const bool entero =
            (vistos[0].isEmpty() && todosCon(vistos.mid(1), "viejo")) || todosCon(vistos, "nuevo");
        // Its marks carry the set's id where the journal no longer does: the first start tells
        // the set in one box, and nothing once it stands new whole.
        if (marcas)
            QVERIFY2(cajas(primeros) == (todosCon(vistos, "nuevo") ? 0 : 1),
                     qPrintable(primeros.join(u"\n\n")));
        if (!entero) {
            for (const QByteArray &copia : antes)
                QVERIFY2(copias.contains(copia), copia.constData());
        }
        // A set standing whole after its journal was damaged asks nothing: no way out is offered
        // that would put some of it back.
        if (entero && camino != CarpetaRenombrada) {
            for (const QString &aviso : primeros)
                QVERIFY2(FileSetSave::wayOutAt(aviso).isEmpty(), qPrintable(aviso));
        }
        // Mixed, it is called so at every start, with the one way out of its set.
        if (!entero && camino != CarpetaRenombrada) {
            for (const QStringList &avisos : {primeros, arranque()}) {
                QStringList mezcla;
                for (const QString &aviso : avisos) {
                    if (aviso.contains(QLatin1String("mezclados")) &&
                        !FileSetSave::wayOutAt(aviso).isEmpty())
                        mezcla << aviso;
                }
                QVERIFY2(mezcla.size() == 1, qPrintable(avisos.join(u"\n\n")));
            }
        }
        // The player takes it before he saves again: old or new whole, and told no more.
        if (camino == DiarioDanadoSalida || camino == DiarioVaciadoSalida) {
            salidas(arranque());
            QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
            const QList<QByteArray> tras = contenidos(r);
            QVERIFY2((tras[0].isEmpty() && todosCon(tras.mid(1), "viejo")) ||
                         todosCon(tras, "nuevo"),
                     qPrintable(QString::fromLatin1(tras.join(' '))));
            const QStringList despues = arranque();
            QVERIFY2(despues.isEmpty(), qPrintable(despues.join(u"\n\n")));
            copias = copiasGuardadas(base);
        }
        QCOMPARE(errorDe([&] { guardar(r, "tarde"); }), QString());
        salidas(arranque());
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
        QCOMPARE(contenidos(r), (QList<QByteArray>{"tarde0", "tarde1", "tarde2"}));
        // Every old byte kept before his save is still on the disk.
        const QList<QByteArray> quedan = copiasGuardadas(base);
        for (const QByteArray &copia : copias)
            QVERIFY2(quedan.contains(copia), copia.constData());
        if (camino != CarpetaRenombrada && mezcla) {
            const QStringList dicho = (dichos + hechos).filter(QFileInfo(r[1]).fileName());
            QVERIFY2(!dicho.filter(Anterior).isEmpty(), qPrintable((dichos + hechos).join(u'\n')));
        }
        const QStringList luego = arranque();
        QVERIFY2(luego.isEmpty(), qPrintable(luego.join(u"\n\n")));
        if (camino != CarpetaRenombrada)
            return;
        QCOMPARE(restos(casa.trabajo), QStringList());
        const QStringList registros =
            QDir(casa.trabajo)
                .entryList({QStringLiteral("corvanta-*")}, QDir::AllEntries | QDir::Hidden);
        QVERIFY2(registros.isEmpty(), qPrintable(registros.join(u' ')));
    }

    // A document's save cut at every step that leaves its journal, the journal then damaged by
    // hand: the document's open tells the set in one box, whatever it set aside, and every old
    // byte it kept is still on the disk while any file lacks its new bytes.
    void diarioDanadoUnaSolaCaja()
    {
        const auto rutas = [](const Casa &casa) {
            QStringList r;
            for (const char *n : {"red13.tqr", "red13.cnd", "red13.red"})
                r << joinPath(casa.docs, QString::fromLatin1(n));
            return r;
        };
        const auto guardar = guardarNumerados;
        int pasos = 0;
        {
            Casa casa;
            guardar(rutas(casa), "viejo");
            pasos = pasosDe([&] { guardar(rutas(casa), "nuevo"); });
        }
        int danados = 0;
        for (int n = 0; n < pasos; ++n) {
            const QString paso = QStringLiteral("paso %1: ").arg(n);
            Casa casa;
            const QStringList r = rutas(casa);
            guardar(r, "viejo");
            cortarEn(n, [&] { guardar(r, "nuevo"); });
            if (!QFileInfo::exists(r[0] + Guardando))
                continue;
            ++danados;
            const QList<QByteArray> antes = copiasGuardadas(casa.dir.path());
            writeFile(r[0] + Guardando, "corvanta-conjunto\nid ");
            for (const QString &f : r)
                FileSetSave::recover(f);
            FileSetSave::tellSetsBeside(r[0]);
            const QStringList avisos = FileSetSave::takeNotices();
            QSet<QString> conjuntos;
            for (const QString &aviso : avisos)
                conjuntos << FileSetSave::setOfNotice(aviso);
            QVERIFY2(avisos.size() <= 1 ||
                         (conjuntos.size() == 1 && !conjuntos.contains(QString())),
                     qPrintable(paso + avisos.join(u'\n')));
            // Standing new whole, nothing is left to keep, nor to ask.
            if (todosCon(contenidos(r), "nuevo"))
                QVERIFY2(avisos.filter(QStringLiteral("corvanta-anterior")).isEmpty(),
                         qPrintable(paso + avisos.join(u'\n')));
            else
                QCOMPARE(copiasGuardadas(casa.dir.path()), antes);
        }
        QVERIFY(danados > 0);
    }

    // The same cut, the document then mixed, and its first file written again by another
    // program before the player answers: nothing proves it the save's any more, so no way out
    // removes it, and every old byte kept is still on the disk.
    void diarioDanadoYOtroArchivoDespues()
    {
        const auto rutas = [](const Casa &casa) {
            QStringList r;
            for (const char *n : {"red13.tqr", "red13.cnd", "red13.red"})
                r << joinPath(casa.docs, QString::fromLatin1(n));
            return r;
        };
        int pasos = 0;
        {
            Casa casa;
            guardarNumerados(rutas(casa).mid(1), "viejo");
            pasos = pasosDe([&] { guardarNumerados(rutas(casa), "nuevo"); });
        }
        int mezclados = 0;
        for (int n = 0; n < pasos; ++n) {
            const QString paso = QStringLiteral("paso %1: ").arg(n);
            Casa casa;
            const QStringList r = rutas(casa);
            guardarNumerados(r.mid(1), "viejo");
            cortarEn(n, [&] { guardarNumerados(r, "nuevo"); });
            if (!QFileInfo::exists(r[0] + Guardando) || !readFile(r[0]).startsWith("nuevo") ||
                !readFile(r[2]).startsWith("viejo"))
                continue;
            ++mezclados;
            writeFile(r[0] + Guardando, "corvanta-conjunto\nid ");
            const auto abrir = [&] {
                for (const QString &f : r)
                    FileSetSave::recover(f);
                FileSetSave::tellSetsBeside(r[0]);
                return FileSetSave::takeNotices();
            };
            abrir();
            const QList<QByteArray> antes = copiasGuardadas(casa.docs);
            writeFile(r[0], "otro");
            for (const QString &aviso : abrir()) {
                const QString en = FileSetSave::wayOutAt(aviso);
                if (!en.isEmpty())
                    QCOMPARE(errorDe([&] { FileSetSave::takeWayOut(en); }), QString());
            }
            QCOMPARE(readFile(r[0]), QByteArray("otro"));
            const QList<QByteArray> quedan = copiasGuardadas(casa.docs);
            for (const QByteArray &copia : antes)
                QVERIFY2(quedan.contains(copia), qPrintable(paso + copia));
        }
        QVERIFY(mezclados > 0);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestApartadosGuardado)

#include "tst_apartadosguardado.moc"
