/*
 * Checks the editing of the team list: the rules for adding and renaming, the reading of typed
 * numbers, the sort order, the test for a started calendar, and the changes made to the team file.
 * The rule checks work on two name lists, one for each división, and return a message that is
 * empty when the change is allowed. The file functions work on Nomeq.rar in a temporary folder,
 * and the tests read the records back to see what was changed and what was kept.
 */
#include "common/recordfile.h"
#include "season/edicionequipos.h"
#include "season/registros.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Points and the position of the fourth jornada get fixed nonzero values, so that a test can see
// whether an edit disturbs the standings.
RegEquipo equipo(const QString &nombre, int division, int valoracion)
{
    RegEquipo e;
    e.Temporada = QStringLiteral("14/15");
    e.Equipo = nombre;
    e.Division = quint8(division);
    e.Valoracion = quint8(valoracion);
    e.Puntos = 30;
    e.PosJornada[3] = 4;
    return e;
}

// Gives the names in file order, which is what the deletion test needs to compare.
QStringList nombres(const QString &carpeta)
{
    QStringList out;
    for (const RegEquipo &e : readRecords<RegEquipo>(carpeta + "/Nomeq.rar"))
        out << e.Equipo.trimmed();
    return out;
}

} // namespace

using namespace edicionequipos;

class TestEdicionEquipos : public QObject
{
    Q_OBJECT
private slots:
    void adicion_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("aviso");

        const QString repetido =
            QStringLiteral("Este Equipo ya está introducido, en esta División o en la otra.");
        // The count is the text as typed. A team fits while its list is shorter than that number:
        // with two names in list 0, "3" leaves a slot and "2" does not.
        QTest::newRow("free slot") << "3"
                                   << "Betis" << 0 << "";
        QTest::newRow("count reached") << "2"
                                       << "Betis" << 0 << "Ya hay introducidos 2 Equipos.";
        QTest::newRow("same división") << "3"
                                       << "Sevilla" << 0 << repetido;
        QTest::newRow("other división") << "3"
                                        << "Elche" << 0 << repetido;
        QTest::newRow("blanks around") << "3"
                                       << "  Elche " << 0 << repetido;
        // Names are compared with case, so "elche" passes beside "Elche".
        QTest::newRow("case differs") << "3"
                                      << "elche" << 0 << "";
        // Names are compared as they would be stored, cut to 15 characters: "Deportivo Alavés B"
        // becomes "Deportivo Alavé", which is already in the second list.
        QTest::newRow("same first 15 characters") << "3"
                                                  << "Deportivo Alavés B" << 0 << repetido;
    }
    void adicion()
    {
        QFETCH(QString, cuenta);
        QFETCH(QString, nombre);
        QFETCH(int, indice);
        QFETCH(QString, aviso);
        const ListasEquipos listas{QStringList{"Málaga", "Sevilla"},
                                   QStringList{"Elche", "Deportivo Alavé"}};
        QCOMPARE(comprobarAdicion(listas, indice, cuenta, nombre), aviso);
    }

    void twentyFirstTeamRefused()
    {
        ListasEquipos listas;
        for (int i = 1; i <= 20; ++i)
            listas[0] << QStringLiteral("Equipo %1").arg(i);
        QCOMPARE(comprobarAdicion(listas, 0, "20", "Nuevo"),
                 QStringLiteral("Ya hay introducidos 20 Equipos."));
    }

    void rename_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("refused");

        // The row being edited is left out of the comparison, otherwise saving a team without
        // changing its name would be refused.
        QTest::newRow("keeps its own name") << 0 << 1 << "Sevilla" << false;
        QTest::newRow("new name") << 0 << 1 << "Sevilla FC" << false;
        QTest::newRow("into a name of its list") << 0 << 1 << "Málaga" << true;
        QTest::newRow("into a name of the other list") << 0 << 1 << "Elche" << true;
        // The exemption needs both list and row to match. Here row 1 of the second list, "Xerez",
        // is edited, and "Sevilla" at row 1 of the first list still blocks the name.
        QTest::newRow("same row number other list") << 1 << 1 << "Sevilla" << true;
    }
    void rename()
    {
        QFETCH(int, indice);
        QFETCH(int, fila);
        QFETCH(QString, nombre);
        QFETCH(bool, refused);
        const ListasEquipos listas{QStringList{"Málaga", "Sevilla"}, QStringList{"Elche", "Xerez"}};
        QCOMPARE(!comprobarCambioNombre(listas, indice, fila, nombre).isEmpty(), refused);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("valoracion"); // -1: refused
        QTest::addColumn<int>("equipos");    // -1: refused

        QTest::newRow("empty") << "" << -1 << -1;
        QTest::newRow("zero") << "0" << 0 << -1;
        QTest::newRow("17") << "17" << 17 << -1;
        // Ratings go from 0 to 255, what the 8-bit field can hold, while team counts go from 18 to
        // 25; the rows sit on both sides of these limits.
        QTest::newRow("18") << "18" << 18 << 18;
        QTest::newRow("25") << "25" << 25 << 25;
        QTest::newRow("26") << "26" << 26 << -1;
        QTest::newRow("255") << "255" << 255 << -1;
        QTest::newRow("256") << "256" << -1 << -1;
        QTest::newRow("negative") << "-1" << -1 << -1;
        QTest::newRow("letters") << "1a" << -1 << -1;
    }
    void numbers()
    {
        QFETCH(QString, texto);
        QFETCH(int, valoracion);
        QFETCH(int, equipos);
        // A refused text gives an empty optional, which value_or turns into the -1 of the data
        // table.
        QCOMPARE(leerValoracion(texto).value_or(-1), valoracion);
        QCOMPARE(leerNumeroEquipos(texto).value_or(-1), equipos);
    }

    void readsListsAndSeason()
    {
        QTemporaryDir dir;
        writeRecords<RegEquipo>(
            dir.path() + "/Nomeq.rar",
            {equipo("Sevilla", 1, 10), equipo("Elche", 2, 10), equipo("Betis", 1, 10)});
        const EquiposTemporada leidos = leerEquipos(dir.path());
        QCOMPARE(leidos.temporada, QStringLiteral("14/15"));
        // The lists keep the order of the file; reading does not sort them.
        QCOMPARE(leidos.listas[0], (QStringList{"Sevilla", "Betis"}));
        QCOMPARE(leidos.listas[1], QStringList{"Elche"});
        // A folder that does not exist gives an empty season and no exception.
        QVERIFY(leerEquipos(dir.path() + "/none").temporada.isEmpty());
    }

    void sortsLikeASpanishReader()
    {
        QStringList l{"Mallorca", "zamora", "Málaga", "Alavés", "Ávila"};
        ordenarEquipos(l);
        // Accented letters sort with their base letter and case does not come first. By plain
        // character codes "Málaga" would follow "Mallorca", and "Ávila" would end up after
        // "zamora".
        QCOMPARE(l, (QStringList{"Alavés", "Ávila", "Málaga", "Mallorca", "zamora"}));
    }

    void calendarLock()
    {
        QTemporaryDir dir;
        QVERIFY(!calendarioIniciado(dir.path()));
        QFile f(dir.path() + "/Jlig2.rar");
        // Opening for writing creates the file with no content; an empty file still counts as no
        // calendar.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!calendarioIniciado(dir.path()));
        // One record is enough to lock, even one with default values.
        RecordFile(f.fileName(), RegPartidoLiga::Longitud).append(RegPartidoLiga{}.encode());
        QVERIFY(calendarioIniciado(dir.path()));
    }

    void addRenameRate()
    {
        QTemporaryDir dir;
        agregarEquipo(dir.path(), "14/15", "  Real Sociedad de Fútbol ", 1, 12);
        agregarEquipo(dir.path(), "14/15", "Elche", 2, 10);
        const QList<RegEquipo> antes = readRecords<RegEquipo>(dir.path() + "/Nomeq.rar");
        QCOMPARE(antes.size(), 2);
        // Blanks are removed before the name is cut to 15 characters. The other way round, the two
        // leading blanks would use up room and the text would end at "Sociedad".
        QCOMPARE(antes[0].Equipo.text(), QStringLiteral("Real Sociedad d"));
        QCOMPARE(antes[0].Division, quint8(1));
        QCOMPARE(antes[0].Valoracion, quint8(12));
        // The lookup uses the shortened name, as it stands in the file.
        QCOMPARE(valoracionDe(dir.path(), "Real Sociedad d"), std::optional<int>(12));
        QVERIFY(!valoracionDe(dir.path(), "Betis"));

        // Record numbers start at 1 here, so this replaces Elche, read back below at index 1, with
        // a record that has standings to lose.
        writeRecord(dir.path() + "/Nomeq.rar", 2, equipo("Elche", 2, 10));
        modificarEquipo(dir.path(), "Elche", "Elche CF", 40);
        const RegEquipo e = readRecords<RegEquipo>(dir.path() + "/Nomeq.rar")[1];
        QCOMPARE(e.Equipo.trimmed(), QStringLiteral("Elche CF"));
        QCOMPARE(e.Valoracion, quint8(40));
        QCOMPARE(e.Puntos, quint8(30)); // standings untouched
        QCOMPARE(e.PosJornada[3], quint8(4));
    }

    void deleteKeepsOrder()
    {
        QTemporaryDir dir;
        writeRecords<RegEquipo>(dir.path() + "/Nomeq.rar", {equipo("A", 1, 1), equipo("B", 1, 2),
                                                            equipo("C", 2, 3), equipo("D", 1, 4)});
        // left over by an interrupted deletion: none of it may come back
        writeRecords<RegEquipo>(dir.path() + "/Nomeq2.rar", {equipo("Z", 1, 9)});
        eliminarEquipo(dir.path(), "B");
        QCOMPARE(nombres(dir.path()), (QStringList{"A", "C", "D"}));
        QVERIFY(!QFile::exists(dir.path() + "/Nomeq2.rar"));
        // Goes on until no team is left: removing the last one must still leave something that
        // reads as an empty list.
        eliminarEquipo(dir.path(), "A");
        eliminarEquipo(dir.path(), "C");
        eliminarEquipo(dir.path(), "D");
        QCOMPARE(nombres(dir.path()), QStringList());
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestEdicionEquipos)
#include "tst_edicionequipos.moc"
