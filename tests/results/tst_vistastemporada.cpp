/*
 * These tests drive four season-result windows (analysis, statistics, winning columns and history)
 * through their own controls. A typical test writes record files into a temporary season folder,
 * builds the window over that folder, picks entries or presses keys, and compares grid text,
 * colours, chart bars, printed output or message texts. The files must be written before the
 * window is built, and FakeUi is created before the window so that its message boxes can be
 * counted afterwards. The tests share one temporary directory and one work folder, which init()
 * resets, so no test depends on the records of another.
 */
#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/barchart.h"
#include "platform/ui/grid.h"
#include "platform/ui/printer.h"
#include "results/reganalisis.h"
#include "results/ui/ventanaanalisisdatos.h"
#include "results/ui/ventanacolumnasganadoras.h"
#include "results/ui/ventanaestadisticas.h"
#include "results/ui/ventanahistorico.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/recordingsurface.h"
#include "support/registroshistorico.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using Analisis = VentanaAnalisisDatos::Controles;
using Estadisticas = VentanaEstadisticas::Controles;
using Ganadoras = VentanaColumnasGanadoras::Controles;
using Historico = VentanaHistorico::Controles;

namespace {

// The history window's choices, lists, grid and "Ver", as its tests drive them.
struct ControlesHistorico
{
    // The pointers refer to widgets inside v, so the window must outlive this struct. The team
    // combos share one control name and are told apart by the index 0 to 2.
    explicit ControlesHistorico(const QWidget &v)
        : equipos(control(v, Historico::opcionEquipos)),
          partidos(control(v, Historico::opcionPartidos)),
          jornadas(control(v, Historico::opcionJornadas)),
          eq{control(v, Historico::combosEquipos, 0), control(v, Historico::combosEquipos, 1),
             control(v, Historico::combosEquipos, 2)},
          temporada(control(v, Historico::comboTemporada)),
          division(control(v, Historico::comboDivision)),
          ronda(control(v, Historico::comboJornada)),
          rejilla(control(v, Historico::rejillaResultados)), ver(control(v, Historico::botonVer))
    {
    }
    // The history tests unpack this struct with a structured binding, which goes by position.
    // Reordering or adding a member here means changing both bindings, and two swapped members of
    // the same type would still compile.
    QRadioButton *equipos, *partidos, *jornadas;
    // eq[0] serves the single-team query, while eq[1] and eq[2] serve the query between two teams.
    std::array<QComboBox *, 3> eq;
    QComboBox *temporada, *division, *ronda;
    Grid *rejilla;
    QPushButton *ver;
};

// Builds a record with just the jornada, the column count and the result texts set; callers add
// hits to it before writing. The jornada is narrowed to qint16, so it has to fit that range.
RegAnalisis analisis(int jornada, int columnas)
{
    RegAnalisis r;
    r.Jornada = qint16(jornada);
    r.Columnas = columnas;
    // The loop takes a reference, otherwise the text would go into copies and the record would
    // stay unchanged.
    for (auto &t : r.Resultado)
        t = QStringLiteral("No jugado");
    return r;
}

// Collects the text of column c from top to bottom, so one comparison checks both content and
// order. A grid with nothing but its heading gives an empty list.
QStringList columna(const Grid *g, int c)
{
    QStringList l;
    // Row 0 is the heading, so the data starts at row 1.
    for (int f = 1; f < g->rows(); ++f)
        l.append(g->text(f, c));
    return l;
}

// Chooses measure m of the list "Clase" with the arrow keys, as a player walks the list.
void elegirMedida(VentanaEstadisticas &v, int m)
{
    QComboBox *lista = control(v, Estadisticas::comboMedida);
    lista->setFocus();
    // The index is read again after each key, which picks the direction: from -1 or any lower
    // entry it goes down, from a higher one up. The limit of count() + 1 presses ends the loop if
    // the keys stop moving the selection.
    for (int paso = 0; paso <= lista->count() && lista->currentIndex() != m; ++paso)
        QTest::keyClick(lista, lista->currentIndex() < m ? Qt::Key_Down : Qt::Key_Up);
    // A mismatch marks the test as failed but returns from this helper alone; the caller carries
    // on with its next step.
    QCOMPARE(lista->currentIndex(), m);
}

} // namespace

class TestVistasTemporadaResultados : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot with this name before each test function.
    void init();

    void analysisGridAndSummary();
    void analysisEmptyFile();

    void statisticsLoadAndMeasures();
    void statisticsGroupLengthAfterSeasonChange();
    void statisticsKeyUsesTextBeforeKey();

    void winningColumnsListAndPrint();
    void winningColumnsPdf();
    void winningColumnsPagingKeys();

    void historyModes();
    void historyMessagesAndQueries();

private:
    // Season folder inside m_dir, set by init() and passed to the windows.
    QString m_temporada;
    // Lives as long as the test object, so it is shared by all the tests, and it deletes its
    // contents when destroyed.
    QTemporaryDir m_dir;
};

void TestVistasTemporadaResultados::init()
{
    m_temporada = m_dir.filePath(QStringLiteral("Temporada1516"));
    // Files of the previous test must go: analysisEmptyFile() needs a folder without "Rean.rar",
    // which analysisGridAndSummary() writes. The folder is then created again, because the tests
    // write straight into it.
    QDir(m_temporada).removeRecursively();
    QDir().mkpath(m_temporada);
    QDir().mkpath(RutaTrabajo());
    // The history file is outside the season folder, so it is removed separately. A file that does
    // not exist is no problem, as the result is ignored.
    QFile::remove(joinPath(RutaTrabajo(), ArchivoHistorico));
}

// Checks that jornadas come out in ascending order whatever their order in the file, and that the
// summary agrees with the grid.
void TestVistasTemporadaResultados::analysisGridAndSummary()
{
    // One column with 12 hits out of 8 played gives 1 / 8 = 12,50%, the percentage expected in row
    // 27 below.
    auto doce = analisis(12, 8);
    doce.Aciertos12 = 1;
    auto tres = analisis(3, 10);
    tres.Aciertos14 = 1;
    // Written in the order 12, 3, 7, 0. The grid shows 3, 7 and 12 in columns 1 to 3, and the
    // record with jornada 0 gets no column.
    writeRecords<RegAnalisis>(joinPath(m_temporada, "Rean.rar"),
                              {doce, tres, analisis(7, 11), analisis(0, 5)});
    FakeUi ui;
    VentanaAnalisisDatos v(m_temporada);
    QCOMPARE(v.objectName(), QStringLiteral("Form51"));
    const Grid *rejilla = control(v, Analisis::VSF1);
    QCOMPARE(rejilla->rows(), 28);
    // One column of labels plus one for each of the three jornadas shown.
    QCOMPARE(rejilla->cols(), 4);
    QCOMPARE(rejilla->text(1, 0), QStringLiteral("Columnas jugadas"));
    QCOMPARE(rejilla->text(27, 0), QStringLiteral("Porcentaje Columnas con premio"));
    QCOMPARE(rejilla->cellBackColor(5, 0), QColor(201, 222, 254));
    QCOMPARE(rejilla->text(0, 1), QStringLiteral("Jorn. 3"));
    QCOMPARE(rejilla->text(0, 3), QStringLiteral("Jorn. 12"));
    QCOMPARE(rejilla->colWidth(2), 1500);
    // Column 1 is jornada 3, which has a hit in Aciertos14, and column 2 is jornada 7, which has
    // no hits set; the same row is coloured differently for each.
    QCOMPARE(rejilla->cellBackColor(10, 1), QColor(0, 255, 0));
    QCOMPARE(rejilla->cellBackColor(10, 2), QColor(255, 128, 128));
    QCOMPARE(rejilla->cellBackColor(27, 3), QColor(128, 255, 128));
    QCOMPARE(rejilla->text(27, 3), QStringLiteral("12,50%"));
    // The summary counts three jornadas. Their columns are 10, 11 and 8: the sum 29 over 3 is
    // 9.67, which agrees with the expected 9 when the fraction is cut off. The 5 columns of
    // jornada 0 stay out, or the lowest value would not be 8. The trailing blank is part of the
    // text.
    QCOMPARE(control(v, Analisis::valores[0])->text(), QStringLiteral("3 "));
    QCOMPARE(control(v, Analisis::valores[1])->text(), QStringLiteral("9 "));
    QCOMPARE(control(v, Analisis::valores[2])->text(), QStringLiteral("11 "));
    QCOMPARE(control(v, Analisis::valores[3])->text(), QStringLiteral("8 "));
    QCOMPARE(control(v, Analisis::valores[7])->text(), QStringLiteral("1 "));
    QCOMPARE(control(v, Analisis::titulos[6])->text(), QStringLiteral("Jornadas con 15 aciertos"));
    QCOMPARE(control(v, Analisis::valores[24])->text(), QStringLiteral("- "));
    QVERIFY(ui.boxes.isEmpty());
}

// With no analysis file the window still opens without a message: the row labels are there, no
// jornada column is added, and the summary value is blank instead of zero.
void TestVistasTemporadaResultados::analysisEmptyFile()
{
    FakeUi ui;
    VentanaAnalisisDatos v(m_temporada);
    const Grid *rejilla = control(v, Analisis::VSF1);
    QCOMPARE(rejilla->cols(), 1);
    QCOMPARE(rejilla->text(19, 0), QStringLiteral("Premios"));
    QVERIFY(control(v, Analisis::valores[0])->text().isEmpty());
    QVERIFY(ui.boxes.isEmpty());
    // The reader creates nothing.
    QVERIFY(!QFile::exists(joinPath(m_temporada, "Rean.rar")));
}

// Follows one window through several measures, checking that the title, the visible pattern list
// and the bars change together.
void TestVistasTemporadaResultados::statisticsLoadAndMeasures()
{
    // Three seasons, with 14/15 holding two results and one blank jornada. The chart labels are
    // occurrences per jornada and the values are how many jornadas had that number.
    writeRecords<RegJornada>(joinPath(m_temporada, ArchivoJornadas),
                             {jornada("13/14", 1, "XXX11111111111A"),
                              jornada("14/15", 1, "1XX11111111111A"),
                              jornada("14/15", 2, "11111111111111A"), jornada("14/15", 3, ""),
                              jornada("15/16", 1, "XX111111111111A")});
    FakeUi ui;
    VentanaEstadisticas v(m_temporada);
    const BarChart *grafico = control(v, Estadisticas::graficoFrecuencias);
    QCOMPARE(v.windowType(), Qt::Tool);
    QVERIFY(!(v.windowFlags() & Qt::WindowStaysOnTopHint));
    // Three seasons plus "Todas" as the last entry. The window starts on 14/15 here, although
    // 15/16 is also in the file.
    QCOMPARE(control(v, Estadisticas::comboTemporada)->count(), 4);
    QCOMPARE(control(v, Estadisticas::comboTemporada)->itemText(3), QStringLiteral("Todas"));
    QCOMPARE(control(v, Estadisticas::comboTemporada)->currentText(), QStringLiteral("14/15"));
    QCOMPARE(v.Trio, QStringLiteral("111"));
    QCOMPARE(v.Pareja, QStringLiteral("11"));
    QVERIFY(control(v, Estadisticas::textoTitulo)->text().isEmpty());
    QVERIFY(!grafico->is3D()); // offscreen
    QCOMPARE(grafico->valueAxisTitle(), QStringLiteral("Veces en Temporada"));
    QCOMPARE(grafico->categoryAxisTitle(), QStringLiteral("Número"));
    QCOMPARE(grafico->labelFont().pointSize(), 9);

    elegirMedida(v, 0);
    QCOMPARE(control(v, Estadisticas::textoTitulo)->text(), QStringLiteral("Nº de Variantes"));
    // In 14/15, "1XX1..." has two signs other than 1 and the all-ones result has none, so there is
    // one jornada under "0" and one under "2". The blank jornada 3 is not counted as a zero.
    QCOMPARE(grafico->labels(), (QStringList{"0", "2"}));
    QCOMPARE(grafico->values(), (QList<double>{1, 1}));
    QCOMPARE(grafico->shownBars(), 2);

    elegirMedida(v, 8);
    QCOMPARE(control(v, Estadisticas::textoTitulo)->text(), QStringLiteral("Pareja '11'"));
    QCOMPARE(control(v, Estadisticas::etiquetaPatron)->text(), QStringLiteral("Parejas"));
    QVERIFY(!control(v, Estadisticas::comboPareja)->isHidden());
    QVERIFY(control(v, Estadisticas::comboTrio)->isHidden());
    control(v, Estadisticas::comboPareja)->setCurrentIndex(4);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the test emits it by hand to make the window react.
    emit control(v, Estadisticas::comboPareja)->activated(4);
    QCOMPARE(v.Pareja, QStringLiteral("XX"));
    QCOMPARE(control(v, Estadisticas::textoTitulo)->text(), QStringLiteral("Pareja 'XX'"));
    QCOMPARE(grafico->labels(), (QStringList{"0", "1"}));

    control(v, Estadisticas::comboTemporada)->setCurrentIndex(3);
    emit control(v, Estadisticas::comboTemporada)->activated(3);
    // With all the seasons, "XXX1..." from 13/14 adds the label "2": the pairs may overlap, so
    // three X in a row hold "XX" twice.
    QCOMPARE(grafico->labels(), (QStringList{"0", "1", "2"}));
    QVERIFY(ui.boxes.isEmpty());

    elegirMedida(v, 9);
    QCOMPARE(control(v, Estadisticas::textoTitulo)->text(), QStringLiteral("Trío '111'"));
    QVERIFY(!control(v, Estadisticas::comboTrio)->isHidden());
    QVERIFY(control(v, Estadisticas::comboPareja)->isHidden());
}

// Checks that a group is a whole run of exactly the chosen length, and when the chosen length is
// kept or goes back to 2.
void TestVistasTemporadaResultados::statisticsGroupLengthAfterSeasonChange()
{
    writeRecords<RegJornada>(
        joinPath(m_temporada, ArchivoJornadas),
        {jornada("14/15", 1, "11X11X111XXXXXA"), jornada("15/16", 1, "111X111X11XXXXA")});
    FakeUi ui;
    VentanaEstadisticas v(m_temporada);
    const BarChart *grafico = control(v, Estadisticas::graficoFrecuencias);
    QCOMPARE(control(v, Estadisticas::comboTemporada)->currentText(), QStringLiteral("14/15"));
    elegirMedida(v, 10);
    QCOMPARE(control(v, Estadisticas::textoTitulo)->text(),
             QStringLiteral("Grupos de 2 Unos repetidos"));
    // "11X11X111XXXXX" has two runs of exactly two ones. The run of three adds nothing here, and
    // it is the one found when the length changes to 3 below.
    QCOMPARE(grafico->labels(), QStringList{"2"});
    control(v, Estadisticas::comboGrupo)->setCurrentIndex(1);
    emit control(v, Estadisticas::comboGrupo)->activated(1);
    QCOMPARE(control(v, Estadisticas::textoTitulo)->text(),
             QStringLiteral("Grupos de 3 Unos repetidos"));
    QCOMPARE(grafico->labels(), QStringList{"1"});
    elegirMedida(v, 11); // the picked length stays across measures
    QCOMPARE(control(v, Estadisticas::comboGrupo)->currentText(), QStringLiteral("3"));
    // Changing the season, unlike changing the measure, puts the group length back to 2, and the
    // title has to follow it.
    control(v, Estadisticas::comboTemporada)->setCurrentIndex(1);
    emit control(v, Estadisticas::comboTemporada)->activated(1);
    QCOMPARE(control(v, Estadisticas::comboGrupo)->currentText(), QStringLiteral("2"));
    QCOMPARE(control(v, Estadisticas::textoTitulo)->text(),
             QStringLiteral("Grupos de 2 Equis repetidas"));
}

// Checks which text the pattern lists use when a key both triggers the handler and changes the
// text.
void TestVistasTemporadaResultados::statisticsKeyUsesTextBeforeKey()
{
    writeRecords<RegJornada>(joinPath(m_temporada, ArchivoJornadas),
                             {jornada("15/16", 1, "1X1X1X1X1X1X11A")});
    FakeUi ui;
    VentanaEstadisticas v(m_temporada);
    const BarChart *grafico = control(v, Estadisticas::graficoFrecuencias);
    control(v, Estadisticas::comboTemporada)->setCurrentIndex(0);
    elegirMedida(v, 9);
    v.show();
    // The window has to be on screen for setFocus() to take effect, so the wait comes before the
    // keys.
    QVERIFY(QTest::qWaitForWindowExposed(&v, kLongWaitMs));
    control(v, Estadisticas::comboTrio)->setFocus();
    QTest::keyClick(control(v, Estadisticas::comboTrio), Qt::Key_Down); // "111" -> "11X"
    QCOMPARE(control(v, Estadisticas::comboTrio)->currentText(), QStringLiteral("11X"));
    // The key handler took "111"; the click that the new selection makes takes "11X".
    QCOMPARE(v.Trio, QStringLiteral("11X"));
    QCOMPARE(control(v, Estadisticas::textoTitulo)->text(), QStringLiteral("Trío '11X'"));

    elegirMedida(v, 8);
    control(v, Estadisticas::comboPareja)->setFocus();
    // Sets the text of the editable list without choosing an entry, so the pattern is left for the
    // following keys to pick up.
    control(v, Estadisticas::comboPareja)->setEditText(QStringLiteral("1X"));
    QTest::keyClick(control(v, Estadisticas::comboPareja)->lineEdit(), Qt::Key_End);
    // The key goes to the inner line edit, which does the erasing. The handler reads "1X" before
    // the last character goes, so Pareja keeps "1X" while the box already shows "1".
    QTest::keyClick(control(v, Estadisticas::comboPareja)->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(v.Pareja, QStringLiteral("1X"));
    QCOMPARE(control(v, Estadisticas::comboPareja)->currentText(), QStringLiteral("1"));
    // The bars still belong to "1X", which appears six times in "1X1X1X1X1X1X11".
    QCOMPARE(grafico->labels(), QStringList{"6"});
}

// Checks the list for a season and then the printed sheet, operation by operation, on a surface
// that records the output instead of printing it.
void TestVistasTemporadaResultados::winningColumnsListAndPrint()
{
    // The file order is mixed on purpose of the checks below: jornada 10 comes before 9, with
    // another season between them, and jornada 9 has a blank as its fifteenth character.
    writeRecords<RegJornada>(joinPath(m_temporada, ArchivoJornadas),
                             {jornada("15/16", 10, "1X21X21X21X21XL"),
                              jornada("14/15", 1, "11111111111111A"),
                              jornada("15/16", 9, "22222222222222 ")});
    FakeUi ui;
    FakePrinters impresoras({"Laser"}, "Laser");
    RecordingSurface superficie;
    VentanaColumnasGanadoras v(m_temporada);
    auto *combo = control(v, Ganadoras::comboTemporada);
    auto *rejilla = control(v, Ganadoras::rejillaColumnas);
    QCOMPARE(combo->count(), 3);
    // No season is chosen at the start, so the grid has just its heading until the combo is used.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(rejilla->rows(), 1);
    QCOMPARE(rejilla->colWidth(0), 700);
    QCOMPARE(rejilla->text(0, 1), QStringLiteral("Columna"));
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    // Sorted as numbers; as text, "10" would come before "9".
    QCOMPARE(columna(rejilla, 0), (QStringList{"9", "10"}));
    // The blank fifteenth character leaves the whole column text empty, although its fourteen
    // signs are present. For jornada 10 the final L is shown as "2-M" after the slash.
    QCOMPARE(columna(rejilla, 1), (QStringList{"", "1X21X21X21X21X/2-M"}));

    control(v, Ganadoras::botonImprimir)->click();
    QCOMPARE(superficie.sent.size(), 1);
    const PrintDocument &doc = superficie.sent[0];
    QCOMPARE(doc.size(), 1);
    QCOMPARE(doc[0].paperSize, PrintSurface::PaperA4);
    QCOMPARE(doc[0].orientation, PrintSurface::Portrait);
    QCOMPARE(doc[0].ops[0].kind, PrintOp::Kind::Picture);
    QCOMPARE(doc[0].ops[0].from, QPointF(1400, 900));
    // Takes just the text operations, so its indexes do not match those of ops, where the picture
    // comes first.
    const auto textos = RecordingSurface::texts(doc);
    QCOMPARE(textos[0].text, QStringLiteral("Corvanta"));
    QCOMPARE(textos[0].from, QPointF(1900, 900));
    QCOMPARE(textos[0].font, (PrintFont{"Arial", 16, true, true, true}));
    QCOMPARE(textos[1].text, QStringLiteral("Col. Ganadoras Temporada 15/16"));
    QCOMPARE(textos[1].from, QPointF(1400, 1400));
    QCOMPARE(textos[1].font, (PrintFont{"Arial", 14, true, false, true}));
    QCOMPARE(textos[2].text, QStringLiteral("Jorn."));
    QCOMPARE(textos[2].from.x(), 1600.0);
    QCOMPARE(textos[2].font, (PrintFont{"Courier New", 11, false, false, false}));
    QCOMPARE(textos[3].text, QStringLiteral("Columna"));
    QCOMPARE(textos[3].from.x(), 2600.0);
    // Both headings share one line; their height is compared with each other and not with a fixed
    // number.
    QCOMPARE(textos[3].from.y(), textos[2].from.y());
    // The rows follow the headings in grid order, from jornada 9 to the column of jornada 10 as
    // the very last text.
    QCOMPARE(textos[4].text, QStringLiteral("9"));
    QCOMPARE(textos.last().text, QStringLiteral("1X21X21X21X21X/2-M"));
    QVERIFY(ui.boxes.isEmpty());
}

void TestVistasTemporadaResultados::winningColumnsPdf()
{
    // A season long enough to need a second sheet.
    QList<RegJornada> js;
    for (int j = 1; j <= 70; ++j)
        js.append(jornada("15/16", j, "1X21X21X21X21XA"));
    writeRecords<RegJornada>(joinPath(m_temporada, ArchivoJornadas), js);
    FakeUi ui;
    FakePrinters impresoras({"Laser"}, "Laser");
    const QString pdf = m_dir.filePath("ganadoras.pdf");
    PdfSurface superficie(pdf);
    // The surface is a local object, so the previous one is kept to be put back before this one is
    // destroyed.
    PrintSurface *anterior = installPrinterSurface(&superficie);
    VentanaColumnasGanadoras v(m_temporada);
    auto *combo = control(v, Ganadoras::comboTemporada);
    auto *rejilla = control(v, Ganadoras::rejillaColumnas);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(rejilla->rows(), 71);
    control(v, Ganadoras::botonImprimir)->click();
    // Restored ahead of the checks, because a failed check returns at once and would leave a
    // pointer to the destroyed local surface installed.
    installPrinterSurface(anterior);
    QVERIFY(ui.boxes.isEmpty());
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // A page object is "/Type /Page" followed by a line end or a blank. Including that character
    // keeps the page tree's "/Type /Pages" out of the count.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                 bytes.count("/Type /Page "),
             2);
}

// The paging keys move the current jornada a page of rows at a time, never onto the heading,
// and Ctrl+Home/End reach the first and the last jornada; the one reached is always in view,
// whole and clear of the heading drawn over the rows scrolled under it.
void TestVistasTemporadaResultados::winningColumnsPagingKeys()
{
    QList<RegJornada> js;
    for (int j = 1; j <= 70; ++j)
        js.append(jornada("15/16", j, "1X21X21X21X21XA"));
    writeRecords<RegJornada>(joinPath(m_temporada, ArchivoJornadas), js);
    FakeUi ui;
    VentanaColumnasGanadoras v(m_temporada);
    // Page size and cell visibility depend on the real layout, so the window is shown before any
    // key is sent.
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v, kLongWaitMs));
    auto *combo = control(v, Ganadoras::comboTemporada);
    auto *rejilla = control(v, Ganadoras::rejillaColumnas);
    // From no selection, Down chooses the first season as a user would, so activated() need not be
    // emitted by hand.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(rejilla->rows(), 71);
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport. It makes row
    // 1 current, the starting point for the steps below.
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                      rejilla->visualItemRect(rejilla->item(1, 1)).center());
    QCOMPARE(rejilla->currentRow(), 1);

    // The window shows the heading and 18 jornadas.
    const int pagina = 18;
    struct Paso
    {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        // Row expected to be current after the key.
        int fila;
    };
    // Each step starts from the row the previous one reached: 1, 19, 37, then back to 19 and 1.
    // Moves past an end stop there: 37 goes to 55, and the next page would be 73 but stays at 70.
    // From 70 a page up gives 52.
    const Paso pasos[] = {
        {Qt::Key_PageDown, {}, 1 + pagina},
        {Qt::Key_PageDown, {}, 1 + 2 * pagina},
        {Qt::Key_PageUp, {}, 1 + pagina},
        {Qt::Key_PageUp, {}, 1},
        {Qt::Key_PageUp, {}, 1},
        {Qt::Key_Up, {}, 1},
        {Qt::Key_End, Qt::ControlModifier, 70},
        {Qt::Key_PageDown, {}, 70},
        {Qt::Key_PageUp, {}, 70 - pagina},
        {Qt::Key_Home, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, {}, 1 + pagina},
        {Qt::Key_PageDown, {}, 1 + 2 * pagina},
        {Qt::Key_PageDown, {}, 1 + 3 * pagina},
        {Qt::Key_PageDown, {}, 70},
        {Qt::Key_Home, Qt::ControlModifier, 1},
    };
    for (const Paso &p : pasos) {
        const QString tecla = QKeySequence(p.tecla | p.modificadores).toString();
        QTest::keyClick(rejilla, p.tecla, p.modificadores);
        QVERIFY2(rejilla->currentRow() == p.fila,
                 qPrintable(QStringLiteral("%1: fila %2 en lugar de %3")
                                .arg(tecla)
                                .arg(rejilla->currentRow())
                                .arg(p.fila)));
        // In viewport coordinates the heading takes the first rowHeight(0) pixels, so a cell with
        // a smaller top would be partly hidden under it even though it lies inside the viewport.
        const QRect celda = rejilla->visualItemRect(rejilla->item(p.fila, 1));
        QVERIFY2(
            rejilla->viewport()->rect().contains(celda) && celda.top() >= rejilla->rowHeight(0),
            qPrintable(QStringLiteral("%1: la fila %2 no se ve entera").arg(tecla).arg(p.fila)));
    }
    // The first jornada reached shows right under the heading, the view scrolled back up.
    QCOMPARE(rejilla->verticalScrollBar()->value(), 0);
    QVERIFY(ui.boxes.isEmpty());
}

// Checks which lists each query mode enables and which choices survive a change of mode.
void TestVistasTemporadaResultados::historyModes()
{
    FakeUi ui;
    // The callback supplies the current season, 15/16, and the last season offered below is the
    // one before it, 14/15.
    VentanaHistorico v(RutaTrabajo(), m_temporada, [] { return QStringLiteral("15/16"); });
    const auto [equipos, partidos, jornadas, eq, temporada, division, ronda, rejilla, ver] =
        ControlesHistorico(v);
    QCOMPARE(v.objectName(), QStringLiteral("Form44"));
    QVERIFY(equipos->isChecked());
    QVERIFY(eq[0]->isEnabled());
    for (QComboBox *c : {eq[1], eq[2], temporada, division, ronda})
        QVERIFY(!c->isEnabled());
    // The teams are listed even though init() leaves neither a history file nor a league file to
    // read them from.
    QCOMPARE(eq[0]->count(), 63);
    QCOMPARE(eq[0]->itemText(0), QStringLiteral("Alavés"));
    // The accented letter must sort as a plain one; by character code, "Cádiz" would come after
    // "Castellón".
    QVERIFY(eq[0]->findText("Cádiz") < eq[0]->findText("Castellón"));
    QCOMPARE(temporada->count(), 15);
    QCOMPARE(temporada->itemText(14), QStringLiteral("14/15"));
    QCOMPARE(ronda->count(), 42);
    QCOMPARE(rejilla->colWidth(0), 880);
    // Column 5 has no width: it carries the date as a number, as the query test shows, without the
    // user seeing it.
    QCOMPARE(rejilla->colWidth(5), 0);

    eq[0]->setCurrentIndex(3);
    ronda->setCurrentIndex(4);
    partidos->click();
    // Going to the two-team mode disables the first team list but keeps its choice; going to the
    // jornada mode, further down, clears it to -1.
    QCOMPARE(eq[0]->currentIndex(), 3);
    QVERIFY(!eq[0]->isEnabled());
    QVERIFY(eq[1]->isEnabled());
    equipos->click();
    QCOMPARE(eq[0]->currentIndex(), 3);
    jornadas->click();
    QCOMPARE(eq[0]->currentIndex(), -1);
    QVERIFY(ronda->isEnabled());
    QCOMPARE(ronda->currentIndex(), 4);
    equipos->click();
    // Unlike the team, the jornada number stays chosen when its mode is left.
    QCOMPARE(ronda->currentIndex(), 4);
    QVERIFY(!ronda->isEnabled());
}

// First asks for results with choices missing in each mode, then runs one valid query per mode on
// the same window.
void TestVistasTemporadaResultados::historyMessagesAndQueries()
{
    // The 08/09 matches are out of date order to test the sorting. The 15/16 match against Lugo
    // must not show up: the current season is taken from the league file instead.
    writeRecords<RegPartidoLiga>(joinPath(RutaTrabajo(), ArchivoHistorico),
                                 {partido("08/09", 1, 30, {2009, 4, 28}, "Celta", "Sevilla", 2, 1),
                                  partido("08/09", 1, 32, {2009, 5, 10}, "Sevilla", "Celta", 2, 1),
                                  partido("08/09", 1, 31, {2009, 5, 3}, "Levante", "Sevilla", 2, 1),
                                  partido("15/16", 1, 1, {2015, 8, 23}, "Sevilla", "Lugo", 2, 1)});
    writeRecords<RegPartidoLiga>(joinPath(m_temporada, ArchivoLiga),
                                 {partido("15/16", 1, 1, {2015, 8, 22}, "Sevilla", "Celta", 2, 1),
                                  partido("15/16", 1, 2, {2015, 8, 29}, "Celta", "Sevilla", 2, 1)});
    // Limits the first division to jornada 1, so the league match of jornada 2 on 29 August stays
    // out of the results.
    Settings::save(Settings::kMainApp, "Valores", "MaxJor1ª", "1");
    FakeUi ui;
    VentanaHistorico v(RutaTrabajo(), m_temporada, [] { return QStringLiteral("15/16"); });
    const auto [equipos, partidos, jornadas, eq, temporada, division, ronda, rejilla, ver] =
        ControlesHistorico(v);

    ver->click();
    partidos->click();
    // One team alone is not enough, so the next click still gives a message.
    eq[1]->setCurrentIndex(eq[1]->findText("Celta"));
    ver->click();
    jornadas->click();
    ver->click();
    QCOMPARE(ui.texts(), (QStringList{"Tiene que seleccionar el equipo.",
                                      "Tiene que seleccionar a los dos equipos.",
                                      "Tiene que seleccionar Temporada, División y Jornada."}));
    QCOMPARE(ui.boxes[0].message.icon, Icon::Information);

    equipos->click();
    eq[0]->setCurrentIndex(eq[0]->findText("Sevilla"));
    ver->click();
    // Newest first, joining the current season's match with those of the history file, whether
    // Sevilla plays at home or away.
    QCOMPARE(columna(rejilla, 0), (QStringList{"22/08/15", "10/05/09", "03/05/09", "28/04/09"}));
    QCOMPARE(rejilla->text(1, 3), QStringLiteral("2"));
    // An OLE date counts days from 30 December 1899, so 22 August 2015 is 42238.
    QCOMPARE(rejilla->text(1, 5), QString::number(qint64(toOleDate(QDate(2015, 8, 22)))));

    partidos->click();
    eq[1]->setCurrentIndex(eq[1]->findText("Celta"));
    eq[2]->setCurrentIndex(eq[2]->findText("Celta"));
    ver->click();
    // The same team on both sides finds nothing: the rows of the previous query are cleared, the
    // heading stays, and no message appears.
    QCOMPARE(rejilla->rows(), 1);

    jornadas->click();
    temporada->setCurrentIndex(temporada->findText("08/09"));
    division->setCurrentIndex(0);
    ronda->setCurrentIndex(ronda->findText("31"));
    ver->click();
    // The team name keeps its trailing blanks in the grid, so the expected text needs them too.
    QCOMPARE(columna(rejilla, 1), QStringList{"Levante        "});
    QVERIFY(rejilla->text(1, 5).isEmpty());
    // Still the three messages from the incomplete choices; the valid queries added none.
    QCOMPARE(ui.boxes.size(), 3);
}

// The .moc file is included after this because the Q_OBJECT class is defined in a .cpp file, and
// its generated code has to be compiled together with it.
CORVANTA_TEST_MAIN(TestVistasTemporadaResultados)
#include "tst_vistastemporada.moc"
