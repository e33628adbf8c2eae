/*
 * Checks the arithmetic and the storage of the jornada sheet, and the backup and import of
 * members, against real files in a temporary directory. Before each test init builds an empty
 * syndicate whose path stem is m_raiz. Typed texts in a PanelJornada go through ReCalculo, the
 * resulting amount is split over the FilaHoja rows by Distribuir, GuardarHoja stores both, and
 * LlenarHoja with PanelDe brings them back as texts. Amounts are whole cents while computing but
 * floats in the records, so many cases use amounts whose cents a float loses.
 */
#include "common/oledate.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/settings.h"
#include "season/registros.h"
#include "support/files.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"
#include "syndicates/hojajornada.h"
#include "syndicates/informes.h"
#include "syndicates/pena.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pena;

namespace {

// A member with figures in a single jornada, which is the index into both arrays. The stake and
// the winnings are floats in euros, unlike the cents of FilaHoja.
RegParticipe socio(const QString &nombre, int jornada, float jugado, float obtenido = 0)
{
    RegParticipe p;
    p.Temporada = QStringLiteral("14-15");
    p.Apostante = nombre;
    p.Jugado[jornada] = jugado;
    p.Obtenido[jornada] = obtenido;
    return p;
}

// Rows with these stakes in cents, named M0, M1...
QList<FilaHoja> filas(const QList<qint64> &stakes)
{
    QList<FilaHoja> out;
    for (qsizetype i = 0; i < stakes.size(); ++i)
        out.append({QStringLiteral("M%1").arg(i), stakes[i], 0, 0});
    // Runs once the list is complete, because a row's percentage depends on the sum of all the
    // stakes.
    Participaciones(out);
    return out;
}

// Compares what the user would read: percentages with three decimals, or winnings with a decimal
// comma and dots for thousands.
QStringList mostrados(const QList<FilaHoja> &filas, bool participacion)
{
    QStringList out;
    for (const FilaHoja &f : filas)
        out << (participacion ? TextoParticipacion(f.participacion) : TextoCentimos(f.obtenido));
    return out;
}

} // namespace

// The jornada sheet's numbers, the backup and the member import, without windows.
class TestHojaJornada : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_raiz;

    // Creates the syndicate and points m_raiz at it, so a second call switches the whole test to
    // another one. importingMembers keeps the first stem in a variable for that reason.
    void nuevaPena(const QString &corto = QStringLiteral("ejemplo"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("penas"));
        m_raiz = m_dir.filePath(QStringLiteral("penas/") + corto);
        TextosCabecera t;
        t[0] = QStringLiteral("PEÑA ") + corto.toUpper();
        t[1] = corto;
        CrearPena(m_raiz, CabeceraDe(t, QStringLiteral("14-15")));
    }

private slots:
    void init()
    {
        // Only subfolders are cleared, which is enough because the tests put their files inside
        // one. Removing m_dir itself is not needed.
        for (const QString &f : QDir(m_dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(m_dir.filePath(f)).removeRecursively();
        nuevaPena();
    }

    // Shares in cents that add up to the amount: cut to the cent, the cents left one each to the
    // largest fractions, ties to the name that sorts first.
    void participationsAndSharing_data()
    {
        QTest::addColumn<QList<qint64>>("stakes");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QStringList>("participations");
        QTest::addColumn<QStringList>("shares");
        // The stakes add up to 40,00, so 10,00 is 25 % and takes 20,00 of the 80,00. Nothing is
        // left over.
        QTest::newRow("10/10/20") << QList<qint64>{1000, 1000, 2000} << qint64(8000)
                                  << QStringList{"25,000", "25,000", "50,000"}
                                  << QStringList{"20,00", "20,00", "40,00"};
        // 10000 / 3 is 3333,33 cents. The three cut shares make 9999, the fractions are equal, and
        // the spare cent goes to M0.
        QTest::newRow("three equal: the cent to the first name")
            << QList<qint64>{500, 500, 500} << qint64(10000)
            << QStringList{"33,333", "33,333", "33,333"} << QStringList{"33,34", "33,33", "33,33"};
        // The exact shares are 33,33 and 66,67 cents. Cut, they make 99, and the spare cent goes
        // to M1 for its larger fraction although M0 sorts first.
        QTest::newRow("largest fraction before the first name")
            << QList<qint64>{100, 200} << qint64(100) << QStringList{"33,333", "66,667"}
            << QStringList{"0,33", "0,67"};
        QTest::newRow("one") << QList<qint64>{250} << qint64(777) << QStringList{"100,000"}
                             << QStringList{"7,77"};
        // Divides exactly: 26296296 / 12 is 2191358, and the rows take 7, 3,5 and 1,5 times that.
        // A cent of difference here would come from the arithmetic, not from the sharing rule.
        QTest::newRow("3 x 87.654,32 over three")
            << QList<qint64>{700, 350, 150} << qint64(26296296)
            << QStringList{"58,333", "29,167", "12,500"}
            << QStringList{"153.395,06", "76.697,53", "32.870,37"};
        // The exact shares end in ,73, ,77 and ,50 of a cent. Cutting them leaves two cents, which
        // go to the first two rows; the half of the third gets none.
        QTest::newRow("7 x 100.000,01 less 12,34 over three")
            << QList<qint64>{200, 550, 750} << qint64(69998773)
            << QStringList{"13,333", "36,667", "50,000"}
            << QStringList{"93.331,70", "256.662,17", "349.993,86"};
        // The cut shares leave two cents, for the fractions near ,85 and ,60 of M1 and M2. An
        // amount times its stake, up to 4,6e17, is beyond the integers a double holds exactly but
        // fits in a qint64.
        QTest::newRow("thirteen digits of euros over four")
            << QList<qint64>{110, 235, 460, 95} << qint64(999999999999999)
            << QStringList{"12,222", "26,111", "51,111", "10,556"}
            << QStringList{"1.222.222.222.222,22", "2.611.111.111.111,11", "5.111.111.111.111,11",
                           "1.055.555.555.555,55"};
    }
    void participationsAndSharing()
    {
        QFETCH(QList<qint64>, stakes);
        QFETCH(qint64, amount);
        QList<FilaHoja> hoja = filas(stakes);
        QFETCH(QStringList, participations);
        QFETCH(QStringList, shares);
        QCOMPARE(mostrados(hoja, true), participations);
        Distribuir(hoja, amount);
        QCOMPARE(mostrados(hoja, false), shares);
        qint64 total = 0;
        for (const FilaHoja &f : hoja)
            total += f.obtenido;
        QCOMPARE(total, amount);
    }

    void sharesDoNotDependOnTheOrderShown()
    {
        // Each of the 100 stakes is due 1666,67 cents of 10000. Two cents are left for three equal
        // fractions and go to bea and Ciro; the small b does not send bea behind the capitals, so
        // case is ignored in the tie.
        QList<FilaHoja> hoja = {
            {"bea", 100, 0, 0}, {"Ana", 300, 0, 0}, {"Ciro", 100, 0, 0}, {"Dora", 100, 0, 0}};
        Participaciones(hoja);
        QCOMPARE(mostrados(hoja, true), (QStringList{"16,667", "50,000", "16,667", "16,667"}));
        Distribuir(hoja, 10000);
        QCOMPARE(mostrados(hoja, false), (QStringList{"16,67", "50,00", "16,67", "16,66"}));
        OrdenarPorImporte(hoja);
        QCOMPARE(hoja.first().nombre, QString("bea")); // stable among equal stakes
        QCOMPARE(hoja.last().nombre, QString("Ana"));
        // Shared again after the sort by stake, each name keeps its amount: Dora is still the one
        // with 16,66.
        Distribuir(hoja, 10000);
        QCOMPARE(mostrados(hoja, false), (QStringList{"16,67", "16,67", "16,66", "50,00"}));

        QList<FilaHoja> vacia;
        Distribuir(vacia, 10);
        QVERIFY(vacia.isEmpty());
        // A negative amount is not shared out: the rows stay at zero, not at -0,02 and -0,01.
        QList<FilaHoja> negativa = filas({1, 1});
        Distribuir(negativa, -3);
        QCOMPARE(mostrados(negativa, false), (QStringList{"0,00", "0,00"}));
    }

    void amountOfTheColumns()
    {
        // The price is in cents and the text ends in a blank, as the panel's amount boxes do. 12
        // columns at 75 give 900 cents.
        QCOMPARE(ImporteColumnas("12", 75), QString("9,00 "));
        QCOMPARE(ImporteColumnas("", 75), QString("0,00 "));
        // A dot before three digits parts thousands: 1296 columns at 0,50 make 648,00, where 1,296
        // columns would make 0,65.
        QCOMPARE(ImporteColumnas("1.296", 50), QString("648,00 "));
        QCOMPARE(ImporteColumnas("4.782.969", 33), QString("1.578.379,77 "));
        // 16.777.216 is 2^24, the last point up to which a float holds every whole number. The
        // record keeps the columns in a float, so one more is refused, not rounded.
        QCOMPARE(ImporteColumnas("16.777.216", 75), QString("12.582.912,00 "));
        QVERIFY_THROWS_EXCEPTION(Error, ImporteColumnas("16.777.217", 75));
        // Expects no stored price at this point, which gives 75. The price is read again at each
        // call, so the changes below take effect at once, and a text that is no number falls back
        // to 75.
        QCOMPARE(PrecioColumna(), qint64(75));
        Settings::save(Settings::kMainApp, "Opciones", "PrecioApu15", "0,5");
        QCOMPARE(PrecioColumna(), qint64(50));
        Settings::save(Settings::kMainApp, "Opciones", "PrecioApu15", "nada");
        QCOMPARE(PrecioColumna(), qint64(75));
        // The setting lives outside the temporary directory, so init would not clear it for the
        // tests that follow.
        Settings::remove(Settings::kMainApp, "Opciones", "PrecioApu15");
    }

    void recalculation_data()
    {
        QTest::addColumn<QStringList>("acertadas");
        QTest::addColumn<QStringList>("premios");
        QTest::addColumn<QString>("gastos");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("reparto");
        QTest::addColumn<bool>("positivo");
        // 1 x 100,50 plus 2 x 1,25 is 103,00. The third row has a prize of 3 but no hits and adds
        // nothing. Taking off 1,00 leaves 102,00.
        QTest::newRow("two rows") << QStringList{"", "1", "", "", "2", ""}
                                  << QStringList{"", "100,50", "3", "", "1,25", ""} << "1,00 "
                                  << "103,00 "
                                  << "102,00 " << true;
        QTest::newRow("de 10 counts") << QStringList{"", "", "", "", "", "1.500"}
                                      << QStringList{"", "", "", "", "", "0,50"} << ""
                                      << "750,00 "
                                      << "750,00 " << true;
        // 10,00 collected less 12,00 would be -2,00; the amount to share stops at zero and
        // positivo turns false.
        QTest::newRow("expenses above") << QStringList{"", "", "", "1", "", ""}
                                        << QStringList{"", "", "", "10", "", ""} << "12,00 "
                                        << "10,00 "
                                        << "0,00 " << false;
        // Zero to share is not positive either, so an untouched panel gives the same flag as
        // expenses above the prizes.
        QTest::newRow("nothing") << QStringList(6) << QStringList(6) << ""
                                 << "0,00 "
                                 << "0,00 " << false;
        QTest::newRow("3 x 87.654,32") << QStringList{"", "3", "", "", "", ""}
                                       << QStringList{"", "87.654,32", "", "", "", ""} << ""
                                       << "262.962,96 "
                                       << "262.962,96 " << true;
        QTest::newRow("7 x 100.000,01") << QStringList{"7", "", "", "", "", ""}
                                        << QStringList{"100.000,01", "", "", "", "", ""} << "12,34"
                                        << "700.000,07 "
                                        << "699.987,73 " << true;
        // Both readings of a dot meet here: in "100000.01" it is the decimal mark, in "1.000" it
        // parts thousands. 150 x 100.000,01 less 1.000 gives 14.999.001,50.
        QTest::newRow("150 x 100.000,01") << QStringList{"", "", "", "", "", "150"}
                                          << QStringList{"", "", "", "", "", "100000.01"} << "1.000"
                                          << "15.000.001,50 "
                                          << "14.999.001,50 " << true;
        // The rows add 1.000.000,00, 175.308,64, 300.000,03, 15.000.001,50, 3.330,00 and 2.293,69.
        // A sum kept in floats would lose cents here, as floats are a whole euro apart above
        // 8.388.608.
        QTest::newRow("every row")
            << QStringList{"1", "2", "3", "150", "1.000", "32.767"}
            << QStringList{"1.000.000", "87.654,32", "100.000,01", "100.000,01", "3,33", "0,07"}
            << "0,99"
            << "16.480.933,86 "
            << "16.480.932,87 " << true;
    }
    void recalculation()
    {
        QFETCH(QStringList, acertadas);
        QFETCH(QStringList, premios);
        std::array<QString, 6> a;
        std::array<QString, 6> p;
        for (int k = 0; k < 6; ++k) {
            a[k] = acertadas[k];
            p[k] = premios[k];
        }
        QFETCH(QString, gastos);
        QFETCH(QString, total);
        QFETCH(QString, reparto);
        QFETCH(bool, positivo);
        const Recalculo r = ReCalculo(a, p, gastos);
        QCOMPARE(r.totalCobrado, total);
        QCOMPARE(r.aRepartir, reparto);
        QCOMPARE(r.positivo, positivo);
    }

    void aCommaAloneIsNoNumber()
    {
        // The other five texts of each array stay empty and count as zero, so only the first row
        // decides the result.
        std::array<QString, 6> a{"1"};
        std::array<QString, 6> p{","};
        QVERIFY_THROWS_EXCEPTION(Error, ReCalculo(a, p, {}));
        // A count its field can't hold is told, not saved as another one.
        p[0] = "1";
        a[0] = "32.768";
        QVERIFY_THROWS_EXCEPTION(Error, ReCalculo(a, p, {}));
        // 32.767 is the largest qint16, the type that Acertadas has in the record; 32.768 would
        // wrap to a negative count.
        a[0] = "32.767";
        QCOMPARE(ReCalculo(a, p, {}).totalCobrado, QString("32.767,00 "));
        // Blanks read as zero, unlike the lone comma above, so a box left empty is no error.
        QCOMPARE(LeerNumero("  "), 0.0);
        QCOMPARE(LeerNumero("1.296"), 1296.0);
    }

    // The first box the panel can't read is named with its row, and nothing is shared then.
    void panelChecks_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("marcada");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("aviso");
        // The base panel adds up: 150 x 1.000,01 is 150.001,50, less 0,01 of expenses is the
        // 150.001,49 typed to share.
        QTest::newRow("sound") << ""
                               << "" << int(CajaPanel::Ninguna) << 0 << "";
        QTest::newRow("columns") << "columnas"
                                 << "x" << int(CajaPanel::Columnas) << 0 << "Nº Columnas: ";
        // Row 2 is the one labelled "De 13", counting from zero. The row goes with the hit and
        // prize boxes; for the others it is 0.
        QTest::newRow("hits") << "acertadas"
                              << "1,2,3" << int(CajaPanel::Acertadas) << 2
                              << "Col. acertadas (De 13): ";
        QTest::newRow("prize") << "premios"
                               << "," << int(CajaPanel::Premio) << 2 << "Cobra c/u (De 13): ";
        QTest::newRow("expenses") << "gastos"
                                  << "1e" << int(CajaPanel::Gastos) << 0 << "Gastos: ";
        // The prize reads well on its own, but 150 times it is out of reach. No box is marked
        // then, only the notice is filled, so a caller has to look at aviso and not just at caja.
        QTest::newRow("total out of reach")
            << "premios"
            << "9.000.000.000.000" << int(CajaPanel::Ninguna) << 0 << "Total cobrado: ";
        QTest::newRow("to share") << "aRepartir"
                                  << "abc" << int(CajaPanel::ARepartir) << 0 << "A repartir: ";
    }
    void panelChecks()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(int, marcada);
        QFETCH(int, fila);
        QFETCH(QString, aviso);
        PanelJornada p;
        // A panel that passes, in which one text is then replaced, so the fault reported can only
        // come from that box.
        p.columnas = "2";
        p.acertadas[2] = "150";
        p.premios[2] = "1.000,01";
        p.gastos = "0,01";
        p.aRepartir = "150.001,49 ";
        if (caja == "columnas")
            p.columnas = texto;
        else if (caja == "acertadas")
            p.acertadas[2] = texto;
        else if (caja == "premios")
            p.premios[2] = texto;
        else if (caja == "gastos")
            p.gastos = texto;
        else if (caja == "aRepartir")
            p.aRepartir = texto;
        const FalloPanel f = ComprobarPanel(p);
        QCOMPARE(int(f.caja), marcada);
        QCOMPARE(f.fila, fila);
        // A fault's notice has to go on after the label with some explanation; the label alone
        // does not pass.
        QVERIFY2(aviso.isEmpty() ? f.aviso.isEmpty()
                                 : f.aviso.startsWith(aviso) && f.aviso.size() > aviso.size(),
                 qPrintable(f.aviso));
        // Any fault in the panel withholds the amount, even when the box to share itself reads
        // well. The caller cannot share a figure that rests on an unreadable box.
        QCOMPARE(ImporteARepartir(p),
                 aviso.isEmpty() ? std::optional<qint64>(15000149) : std::nullopt);
    }

    void closingChecks_data()
    {
        QTest::addColumn<bool>("elegida");
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("columnas");
        QTest::addColumn<int>("fallo");
        // The trailing blank of the amount does not count as a difference from the sum.
        QTest::newRow("adds up") << true << "9,00 "
                                 << "9,00"
                                 << "12" << int(FalloCierre::Ninguno);
        QTest::newRow("a cent short") << true << "9,00 "
                                      << "8,99"
                                      << "12" << int(FalloCierre::ImporteDistinto);
        // The amounts differ and the columns are empty here too, but the missing jornada is
        // reported first.
        QTest::newRow("no jornada") << false << ""
                                    << "1,00"
                                    << "" << int(FalloCierre::SinJornada);
        // Both amounts are zero and agree, yet a jornada without columns cannot be closed. An
        // empty text counts as zero columns.
        QTest::newRow("zero columns") << true << "0,00 "
                                      << "0,00"
                                      << "0" << int(FalloCierre::SinColumnas);
        QTest::newRow("empty columns") << true << "0,00 "
                                       << "0,00"
                                       << "" << int(FalloCierre::SinColumnas);
    }
    void closingChecks()
    {
        QFETCH(bool, elegida);
        QFETCH(QString, importe);
        QFETCH(QString, suma);
        QFETCH(QString, columnas);
        QFETCH(int, fallo);
        QCOMPARE(int(ComprobarCierre(elegida, importe, suma, columnas)), fallo);
    }

    void stakesAsShownAddUp()
    {
        // 4,50 and 4,49 add up to 8,99, one cent less than 12 columns at 0,75. Closing has no
        // tolerance when the cents are known.
        const QList<FilaHoja> hoja = filas({450, 449});
        HojaJornada h;
        h.filas = hoja;
        QCOMPARE(TextoCentimos(h.sumaJugado()), QString("8,99"));
        QCOMPARE(int(ComprobarCierre(true, ImporteColumnas("12", 75), TextoCentimos(h.sumaJugado()),
                                     "12")),
                 int(FalloCierre::ImporteDistinto));
        h.filas = filas({450, 450});
        QCOMPARE(int(ComprobarCierre(true, ImporteColumnas("12", 75), TextoCentimos(h.sumaJugado()),
                                     "12")),
                 int(FalloCierre::Ninguno));
    }

    void fillingListsStakedMembersByName()
    {
        // Nadie has a stake only in jornada 4 and must not appear in 3. Zoe's name carries blanks
        // that the sheet trims, and stands first in the file but last on the sheet.
        writeRecords(ArchivoParticipes(m_raiz),
                     QList<RegParticipe>{socio("  Zoe ", 3, 10, 1.5f), socio("Ana", 3, 10),
                                         socio("Nadie", 4, 8), socio("Luis", 3, 20)});
        const QString temporada = m_dir.filePath("temporada");
        QDir().mkpath(temporada);
        // Later matches get later dates, so the date expected below, 3 + 1 - 2 = day 2, can only
        // come from the first match of jornada 3.
        escribirJornadasQuiniela(temporada + "/Jquin.rar", {2, 3}, [](RegPartidoQuiniela &r) {
            r.Fecha = toOleDate(QDate(2014, 9, r.Jornada + r.Partido - 2));
        });

        const HojaJornada h = LlenarHoja(m_raiz, 3, temporada);
        QStringList nombres;
        for (const FilaHoja &f : h.filas)
            nombres << f.nombre;
        QCOMPARE(nombres, (QStringList{"Ana", "Luis", "Zoe"}));
        QCOMPARE(mostrados(h.filas, true), (QStringList{"25,000", "50,000", "25,000"}));
        QCOMPARE(TextoCentimos(h.sumaJugado()), QString("40,00"));
        QCOMPARE(TextoCentimos(h.sumaObtenido()), QString("1,50"));
        QCOMPARE(h.fecha, QDate(2014, 9, 2)); // the first record of the jornada
        // A jornada absent from the season's file, or a season folder that does not exist, leaves
        // the date invalid and does not throw: the sheet can be filled without the season's data.
        QVERIFY(!LlenarHoja(m_raiz, 5, temporada).fecha.isValid());
        QVERIFY(!LlenarHoja(m_raiz, 3, m_dir.filePath("none")).fecha.isValid());
        QVERIFY(LlenarHoja(m_raiz, 70, temporada).filas.isEmpty());
    }

    void neverSavedJornadaShowsZeros()
    {
        // LeerJornada works on the records that CrearPena made, before any save. The total boxes
        // end in a blank and the prize boxes do not, and the jornada counts as open.
        const PanelJornada p = PanelDe(LeerJornada(m_raiz, 7));
        QCOMPARE(p.columnas, QString("0"));
        QCOMPARE(p.importe, QString("0,00 "));
        QVERIFY(p.abierta);
        QCOMPARE(p.acertadas[5], QString("0"));
        QCOMPARE(p.premios[0], QString("0,00"));
        QCOMPARE(p.aRepartir, QString("0,00 "));
    }

    void saveReadsTheShownTexts()
    {
        // The record read beforehand supplies what the panel does not show: RegistroDe keeps its
        // date and season, as the checks on Fecha and Temporada confirm.
        RegJornadaPena leido = LeerJornada(m_raiz, 4);
        leido.Columnas = 1296;
        leido.Acertadas[5] = 1500;
        leido.Fecha = 41000;
        // What the filling shows is read back as it was: 1.296 is 1296, not 1,296.
        PanelJornada p = PanelDe(leido);
        QCOMPARE(p.columnas, QString("1.296"));
        QCOMPARE(p.acertadas[5], QString("1.500"));
        // The panel holds "open" and the record "closed", so the flag is inverted on the way.
        p.abierta = false;
        // An emptied prize box is stored as zero and does not keep the earlier value.
        p.premios[1] = "";
        p.premios[5] = "2,5";
        p.aRepartir = "3.750,00 ";
        const RegJornadaPena r = RegistroDe(leido, 4, p);
        QCOMPARE(r.Jornada, qint16(4));
        QCOMPARE(r.Columnas, 1296.0f);
        QCOMPARE(r.Acertadas[5], qint16(1500));
        QCOMPARE(r.Premio[5], 2.5f);
        QCOMPARE(r.Premio[1], 0.0f);
        QVERIFY(r.Cerrada);
        QCOMPARE(r.ARepartir, 3750.0f);
        QCOMPARE(r.Temporada.text(), QString("14-15"));
        QCOMPARE(r.Fecha, 41000.0);
        std::array<QString, 6> a{};
        std::array<QString, 6> pr{};
        // The count goes on as shown, with its dot: 1.500 x 0,50 is 750,00, not 0,75.
        a[5] = p.acertadas[5];
        pr[5] = "0,50";
        QCOMPARE(ReCalculo(a, pr, {}).totalCobrado, QString("750,00 "));
    }

    void saveWritesOnlyListedShares()
    {
        // Luis has winnings saved but no stake, so he is not listed. Ana and Eva staked the same
        // and get 15,00 each of the 30,00, which replaces Eva's earlier 4.
        writeRecords(ArchivoParticipes(m_raiz),
                     QList<RegParticipe>{socio("Ana", 3, 10, 0), socio("Luis", 3, 0, 7.5f),
                                         socio("Eva", 3, 10, 4)});
        HojaJornada h = LlenarHoja(m_raiz, 3, {});
        QCOMPARE(h.filas.size(), qsizetype(2));
        Distribuir(h.filas, 3000);
        PanelJornada p = PanelDe(h.registro);
        p.columnas = "12";
        GuardarHoja(m_raiz, 3, p, h.filas);
        const QList<RegParticipe> despues = readRecords<RegParticipe>(ArchivoParticipes(m_raiz));
        QCOMPARE(despues[0].Obtenido[3], 15.0f);
        QCOMPARE(despues[1].Obtenido[3], 7.5f); // off the sheet: its last saved share stays
        QCOMPARE(despues[2].Obtenido[3], 15.0f);
        QCOMPARE(despues[0].Jugado[3], 10.0f);
        const RegJornadaPena r = LeerJornada(m_raiz, 3);
        QCOMPARE(r.Jornada, qint16(3));
        QCOMPARE(r.Columnas, 12.0f);
        // Jornada 2 still equals jornada 1, neither of them saved in this test: the write went to
        // its own record and did not spill into the neighbour.
        QCOMPARE(LeerJornada(m_raiz, 2), LeerJornada(m_raiz, 1));
    }

    // Typed, shared, saved and read again: the sheet, its stored floats and the season's
    // figures all hold the exact cents, far past where a float keeps them.
    void savedSheetReadsBackToTheCent_data()
    {
        QTest::addColumn<QStringList>("acertadas");
        QTest::addColumn<QStringList>("premios");
        QTest::addColumn<QString>("gastos");
        QTest::addColumn<QList<qint64>>("stakes");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("reparto");
        QTest::addColumn<QStringList>("shares");
        // Near 262.962,96 floats are 1/32 apart and the nearest is 262.962,96875, which would show
        // ,97. Rounding the stored total is therefore not enough to pass.
        QTest::newRow("3 x 87.654,32")
            << QStringList{"", "3", "", "", "", ""} << QStringList{"", "87.654,32", "", "", "", ""}
            << "" << QList<qint64>{700, 350, 150} << "262.962,96"
            << "262.962,96" << QStringList{"153.395,06", "76.697,53", "32.870,37"};
        QTest::newRow("7 x 100.000,01")
            << QStringList{"7", "", "", "", "", ""} << QStringList{"100.000,01", "", "", "", "", ""}
            << "12,34" << QList<qint64>{200, 550, 750} << "700.000,07"
            << "699.987,73" << QStringList{"93.331,70", "256.662,17", "349.993,86"};
        // At this size floats are a whole euro apart, so the ,50 is lost in the record. The shares
        // leave two cents, for the largest fractions: ,72 of M1 and ,61 of M3.
        QTest::newRow("150 x 100.000,01")
            << QStringList{"", "", "", "", "", "150"}
            << QStringList{"", "", "", "", "", "100.000,01"} << "1.000"
            << QList<qint64>{110, 235, 460, 95} << "15.000.001,50"
            << "14.999.001,50"
            << QStringList{"1.833.211,29", "3.916.405,95", "7.666.156,32", "1.583.227,94"};
    }
    void savedSheetReadsBackToTheCent()
    {
        QFETCH(QStringList, acertadas);
        QFETCH(QStringList, premios);
        QFETCH(QString, gastos);
        QFETCH(QList<qint64>, stakes);
        QFETCH(QString, total);
        QFETCH(QString, reparto);
        QFETCH(QStringList, shares);
        QList<RegParticipe> socios;
        // ImporteSimple turns the cents into the float in euros that the record stores. The names
        // M0, M1... are looked up again for the members' reports below.
        for (qsizetype i = 0; i < stakes.size(); ++i)
            socios << socio(QStringLiteral("M%1").arg(i), 5, ImporteSimple(stakes[i]));
        writeRecords(ArchivoParticipes(m_raiz), socios);

        HojaJornada h = LlenarHoja(m_raiz, 5, {});
        PanelJornada p = PanelDe(h.registro);
        for (int k = 0; k < 6; ++k) {
            p.acertadas[k] = acertadas[k];
            p.premios[k] = premios[k];
        }
        p.gastos = gastos;
        // ReCalculo only returns texts. The test copies them into the panel, since GuardarHoja
        // saves what the panel says and the rows as given.
        const Recalculo r = ReCalculo(p.acertadas, p.premios, p.gastos);
        QCOMPARE(r.totalCobrado, total + u' ');
        QCOMPARE(r.aRepartir, reparto + u' ');
        p.totalCobrado = r.totalCobrado;
        p.aRepartir = r.aRepartir;
        // The amount shared is read back from the shown text, so the rows add up to what the user
        // sees.
        Distribuir(h.filas, LeerImporteCaja(p.aRepartir));
        QCOMPARE(mostrados(h.filas, false), shares);
        GuardarHoja(m_raiz, 5, p, h.filas);

        // Each field holds the float nearest to its amount.
        const RegJornadaPena guardado = LeerJornada(m_raiz, 5);
        QCOMPARE(guardado.TotalCobrado, ImporteSimple(LeerImporteCaja(total)));
        QCOMPARE(guardado.ARepartir, ImporteSimple(LeerImporteCaja(reparto)));

        const HojaJornada otra = LlenarHoja(m_raiz, 5, {});
        // No exact amounts are passed here, only the record. The cents have to come back from the
        // hits and prizes, whose smaller floats still round to the right cent.
        const PanelJornada q = PanelDe(otra.registro);
        QCOMPARE(q.totalCobrado, total + u' ');
        QCOMPARE(q.aRepartir, reparto + u' ');
        QCOMPARE(q.gastos, TextoCentimos(LeerImporteCaja(gastos)) + u' ');
        QCOMPARE(mostrados(otra.filas, false), shares);
        QCOMPARE(TextoCentimos(otra.sumaObtenido()), reparto);

        // The season's figures count this jornada as played once it has columns.
        p.columnas = QStringLiteral("1");
        GuardarHoja(m_raiz, 5, p, h.filas);
        const InformePena pena = CalcularInformePena(m_raiz);
        // The syndicate's figure is the total collected, before expenses: 700.000,07 in the second
        // case, though 699.987,73 was shared.
        QCOMPARE(TextoValorInforme(pena.obtenido), total + u' ');
        QCOMPARE(TextoValorInforme(pena.filas[0].cobrado), total + u' ');
        for (qsizetype i = 0; i < stakes.size(); ++i) {
            const InformeApostante socio =
                CalcularInformeApostante(m_raiz, QStringLiteral("M%1").arg(i));
            QCOMPARE(TextoValorInforme(socio.obtenido), shares[i] + u' ');
            // A member's result is the winnings less the stake in exact cents: 153.395,06 less
            // 7,00 for M0 in the first case.
            QCOMPARE(socio.resultado(), LeerImporteCaja(shares[i]) - stakes[i]);
        }
    }

    // An amount to share typed over the computed one comes back as typed, whatever float it
    // shares with the computed one.
    void amountTypedOverComesBackAsTyped()
    {
        // The second amount is stored as 200.000,015625 and would come back as ,02. The third is
        // exact in a float and checks that the plain case works as well.
        for (const QString &typed : {QStringLiteral("262.962,97 "), // the float of 262.962,96
                                     QStringLiteral("200.000,01 "), // no float gives it back
                                     QStringLiteral("200.000,50 ")}) {
            PanelJornada p = PanelDe(LeerJornada(m_raiz, 6));
            p.acertadas[1] = "3";
            p.premios[1] = "87.654,32";
            p.totalCobrado = ReCalculo(p.acertadas, p.premios, p.gastos).totalCobrado;
            p.aRepartir = typed;
            // The record alone cannot tell ,96 from ,97. RegistroDe fills these exact amounts,
            // EscribirJornada stores them beside the record, LlenarHoja returns them and PanelDe
            // needs them; dropping one link loses the typed cents.
            ExactosJornada exactos;
            const RegJornadaPena r = RegistroDe(LeerJornada(m_raiz, 6), 6, p, &exactos);
            QCOMPARE(r.ARepartir, ImporteSimple(LeerImporteCaja(typed)));
            EscribirJornada(m_raiz, 6, r, exactos);
            const HojaJornada h = LlenarHoja(m_raiz, 6, {});
            const PanelJornada q = PanelDe(h.registro, h.exactos);
            QCOMPARE(q.totalCobrado, QString("262.962,96 "));
            QCOMPARE(q.aRepartir, typed);
        }
    }

    // A typed-over amount to share gives way once the hit counts make another total, even one
    // a float can't tell from the old: "A Peña" copying a column of 10 hits into the record.
    void amountTypedOverGivesWayToAnotherTotalOfTheSameFloat()
    {
        // Floats near 40.000.000 are 4 euros apart, so the 1,50 of a single "de 10" hit does not
        // change the stored total. With no hits in that row the total starts at 40.000.000,00.
        PanelJornada p = PanelDe(LeerJornada(m_raiz, 7));
        p.acertadas[0] = "1";
        p.premios[0] = "40.000.000,00";
        p.acertadas[5] = "0";
        p.premios[5] = "1,50";
        p.totalCobrado = ReCalculo(p.acertadas, p.premios, p.gastos).totalCobrado;
        QCOMPARE(p.totalCobrado, QString("40.000.000,00 "));
        p.aRepartir = QStringLiteral("30.000.000,01 ");
        ExactosJornada exactos;
        RegJornadaPena r = RegistroDe(LeerJornada(m_raiz, 7), 7, p, &exactos);
        EscribirJornada(m_raiz, 7, r, exactos);
        HojaJornada h = LlenarHoja(m_raiz, 7, {});
        QCOMPARE(PanelDe(h.registro, h.exactos).aRepartir, QString("30.000.000,01 "));

        r = LeerJornada(m_raiz, 7);
        // Changes the hits in the record alone, with no new exact amounts. What is stored beside
        // it still describes the old total.
        r.Acertadas[5] = 1;
        writeRecord(pena::ArchivoJornadas(m_raiz), 7, r);
        // Makes sure the case is the hard one: the new total, 40.000.001,50, has the same float as
        // the old, so comparing floats would miss the change.
        QCOMPARE(ImporteSimple(4000000150), r.TotalCobrado);
        h = LlenarHoja(m_raiz, 7, {});
        const PanelJornada q = PanelDe(h.registro, h.exactos);
        QCOMPARE(q.totalCobrado, QString("40.000.001,50 "));
        // With no expenses the computed amount to share is the whole new total, and it replaces
        // the 30.000.000,01 typed for the old one.
        QCOMPARE(q.aRepartir, QString("40.000.001,50 "));
    }

    // An amount played saved at another price, whose cents the companion does not keep (one
    // written again after it was lost keeps none, though it reads sound): closing allows what
    // its float may be off by.
    void amountPlayedAtAnotherPriceAllowsItsFloat()
    {
        // At today's 50 cents a million columns cost 500.000,00, not the 750.000,01 saved at 75,
        // so the price cannot give the cents back. The float holds 750.000,00, one cent off.
        RegJornadaPena r;
        r.Columnas = 1000000;
        r.Importe = ImporteSimple(75000001);
        ExactosJornada sabidos;
        // Marks the exact amounts as known while holding none for this jornada, so the flag alone
        // must not be taken as proof that the cents are right.
        sabidos.sabidos = true;
        const ImportesJornada im = ImportesDe(r, 50, sabidos);
        QCOMPARE(im.importe, CentimosDe(r.Importe));
        QVERIFY(im.holguraImporte > 0);
        QCOMPARE(im.holguraImporte, HolguraDe(r.Importe));
    }

    void shortJornadaFileIsRefusedUntouched()
    {
        // Jornada 71 is refused even with the file whole.
        QVERIFY_THROWS_EXCEPTION(Error, PonerCerrada(m_raiz, 71, true));
        RecordFile archivo(pena::ArchivoJornadas(m_raiz), RegJornadaPena::Longitud);
        // Cuts the file short of jornadas 6 and 10. Closing 6 must throw before writing anything:
        // extending the file would hide the loss, so the bytes are compared afterwards.
        archivo.writeAll(archivo.readAll().mid(0, 3));
        const QByteArray antes = readFile(pena::ArchivoJornadas(m_raiz));
        QVERIFY_THROWS_EXCEPTION(Error, LeerJornada(m_raiz, 10));
        QVERIFY_THROWS_EXCEPTION(Error, PonerCerrada(m_raiz, 6, true));
        QCOMPARE(readFile(pena::ArchivoJornadas(m_raiz)), antes);
    }

    void backup()
    {
        writeRecords(ArchivoParticipes(m_raiz), QList<RegParticipe>{socio("Ana", 1, 2)});
        const QByteArray ptc = readFile(ArchivoParticipes(m_raiz));
        const QByteArray jrn = readFile(pena::ArchivoJornadas(m_raiz));

        // Copying a file onto itself could destroy it, so the syndicate's own folder is refused,
        // also when it is written another way, and the sources are checked to be intact.
        QCOMPARE(CopiaSeguridad(m_raiz, m_dir.filePath("penas")), ResultadoCopia::MismaCarpeta);
        QCOMPARE(CopiaSeguridad(m_raiz, m_dir.filePath("penas/../penas/")),
                 ResultadoCopia::MismaCarpeta);
        QCOMPARE(readFile(ArchivoParticipes(m_raiz)), ptc);
        QCOMPARE(readFile(pena::ArchivoJornadas(m_raiz)), jrn);

        const QString copia = m_dir.filePath("copia");
        QDir().mkpath(copia);
        QCOMPARE(CopiaSeguridad(m_raiz, copia), ResultadoCopia::Hecho);
        QCOMPARE(readFile(copia + "/ejemplo.ptc"), ptc);
        // A second backup replaces the first.
        writeRecords(ArchivoParticipes(m_raiz),
                     QList<RegParticipe>{socio("Ana", 1, 2), socio("Beto", 1, 3)});
        QCOMPARE(CopiaSeguridad(m_raiz, copia), ResultadoCopia::Hecho);
        QCOMPARE(readFile(copia + "/ejemplo.ptc"), readFile(ArchivoParticipes(m_raiz)));
        QCOMPARE(readFile(copia + "/ejemplo.jrn"), jrn);
        QCOMPARE(readFile(copia + "/ejemplo.nmp"), readFile(ArchivoCabecera(m_raiz)));
        // Exactly three files: the second copy left no extra ones beside those it replaced.
        QCOMPARE(QDir(copia).entryList(QDir::Files).size(), 3);

        // A missing source stops the copy with the earlier copies in place.
        QFile::remove(ArchivoParticipes(m_raiz));
        const QString otra = m_dir.filePath("otra");
        QDir().mkpath(otra);
        QVERIFY_THROWS_EXCEPTION(Error, CopiaSeguridad(m_raiz, otra));
        // The jornadas are copied before the members. The failure on the missing members file ends
        // the copy there, so the header never gets its turn.
        QCOMPARE(QDir(otra).entryList(QDir::Files), QStringList{"ejemplo.jrn"});
    }

    void importingMembers()
    {
        nuevaPena("origen");
        const QString origen = m_raiz;
        RegParticipe rico = socio("  Rosa Pérez ", 3, 25, 100);
        // Fills every jornada, over the values that socio set, so that any figure carried along by
        // the import would be seen at the end.
        rico.Jugado.fill(5);
        rico.Obtenido.fill(9);
        rico.DNI = QStringLiteral("12345678Z");
        rico.Cuenta = QStringLiteral(" ES12 ");
        writeRecords(ArchivoParticipes(origen), QList<RegParticipe>{rico, socio("ana", 1, 1)});
        nuevaPena("destino");
        // Differs from the "ana" of the source in case and in a trailing blank; the import must
        // still take them for the same member.
        writeRecords(ArchivoParticipes(m_raiz), QList<RegParticipe>{socio("ANA ", 1, 1)});

        const QList<TextosImportar> lista = ListarParticipes(ArchivoParticipes(origen));
        QCOMPARE(lista.size(), qsizetype(2));
        QCOMPARE(lista[0][0].size(), 35); // as stored, blank-padded
        QCOMPARE(lista[0][1], QString("12345678Z"));
        QCOMPARE(lista[1][1], QString(9, u' ')); // never assigned: NULs read as blanks

        // Repeating the call shows that a member just imported already blocks the name for the
        // next one.
        QCOMPARE(ImportarParticipe(m_raiz, "15-16", lista[0]), ResultadoImportar::Hecho);
        QCOMPARE(ImportarParticipe(m_raiz, "15-16", lista[0]), ResultadoImportar::Existe);
        QCOMPARE(ImportarParticipe(m_raiz, "15-16", lista[1]), ResultadoImportar::Existe);
        TextosImportar blanco = lista[0];
        // Blanks alone are no name. The result is SinNombre, and no record is added, as the count
        // of two below shows.
        blanco[0] = "   ";
        QCOMPARE(ImportarParticipe(m_raiz, "15-16", blanco), ResultadoImportar::SinNombre);

        const QList<RegParticipe> despues = readRecords<RegParticipe>(ArchivoParticipes(m_raiz));
        QCOMPARE(despues.size(), qsizetype(2));
        const RegParticipe &nuevo = despues[1];
        QCOMPARE(nuevo.Apostante.trimmed(), QString("Rosa Pérez"));
        QCOMPARE(nuevo.Apostante.text().left(10), QString("Rosa Pérez")); // trimmed
        // The stored text is trimmed first and then padded again to its 20 characters, so the
        // leading blank of the source is gone.
        QCOMPARE(nuevo.Cuenta.text(), QString("ES12").leftJustified(20));
        QCOMPARE(nuevo.DNI.text(), QString("12345678Z"));
        // The member takes the season passed to the import, not the 14-15 of the source.
        QCOMPARE(nuevo.Temporada.text(), QString("15-16"));
        // Only the personal texts are brought over. Stakes and winnings belong to the other
        // syndicate, so the new member starts at zero.
        QVERIFY(
            std::all_of(nuevo.Jugado.begin(), nuevo.Jugado.end(), [](float v) { return v == 0; }));
        QVERIFY(std::all_of(nuevo.Obtenido.begin(), nuevo.Obtenido.end(),
                            [](float v) { return v == 0; }));
    }

    // A long list goes in one pass: each row decided as the one-by-one import decides it (a
    // name taken earlier in the list too), all appended together in order; a stop appends none.
    void importingManyMembers()
    {
        nuevaPena("destino");
        writeRecords(ArchivoParticipes(m_raiz), QList<RegParticipe>{socio("ANA ", 1, 1)});
        QList<TextosImportar> lista;
        for (int i = 0; i < 500; ++i) {
            TextosImportar t;
            t[0] = QStringLiteral("Socio %1 ").arg(i);
            t[4] = QStringLiteral("Soria");
            lista.append(t);
        }
        // Three rows that must be left out: a blank name, a name that repeats row 10 in other
        // case, and one that the syndicate already has.
        lista[100][0] = QStringLiteral("   ");
        lista[200][0] = QStringLiteral("SOCIO 10");
        lista[300][0] = QStringLiteral("ana");
        const QByteArray antes = readRecordBytes();

        qint64 alParar = 0;
        // The last callback receives the count so far and stops the import by returning true. It
        // also notes the count, so the 250 below proves that it was not called again after asking
        // to stop.
        QVERIFY(!ImportarParticipes(m_raiz, "15-16", lista, {},
                                    [&](qint64 n) { return (alParar = n) == 250; }));
        QCOMPARE(alParar, qint64(250));
        QCOMPARE(readRecordBytes(), antes);

        QList<ResultadoImportar> resultados;
        QVERIFY(ImportarParticipes(m_raiz, "15-16", lista, [&](qsizetype i, ResultadoImportar r) {
            // The results must arrive in list order, one for each row: the index always equals the
            // number already received.
            QCOMPARE(i, resultados.size());
            resultados.append(r);
        }));
        QCOMPARE(resultados.size(), qsizetype(500));
        for (int i = 0; i < 500; ++i) {
            const ResultadoImportar esperado = i == 100   ? ResultadoImportar::SinNombre
                                               : i == 200 ? ResultadoImportar::Existe
                                               : i == 300 ? ResultadoImportar::Existe
                                                          : ResultadoImportar::Hecho;
            QCOMPARE(resultados[i], esperado);
        }
        const QList<RegParticipe> despues = readRecords<RegParticipe>(ArchivoParticipes(m_raiz));
        // 500 rows less the three left out, after the member already there. The first and last
        // names check that the new ones follow in list order.
        QCOMPARE(despues.size(), qsizetype(1 + 497));
        QCOMPARE(despues[1].Apostante.trimmed(), QString("Socio 0"));
        QCOMPARE(despues.last().Apostante.trimmed(), QString("Socio 499"));
        QCOMPARE(despues.last().Ciudad.trimmed(), QString("Soria"));
        QCOMPARE(despues.last().Temporada.text(), QString("15-16"));
    }

private:
    // Reads the raw file rather than its records, so that even a rewrite with equal fields but
    // other bytes would be noticed. A file that cannot be opened reads as empty.
    QByteArray readRecordBytes() const
    {
        QFile f(ArchivoParticipes(m_raiz));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestHojaJornada)
#include "tst_hojajornada.moc"
