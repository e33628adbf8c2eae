/*
 * Exercises the window that checks the played columns, or a bet file, against the winning column
 * of a jornada. A test writes the winning column into the temporary season folder, prepares a
 * played document in the main window's state where it needs one, and builds the window after that,
 * since the window takes both up when it is created. Buttons, grid cells and menus are then worked
 * through helpers, with FakeUi supplying the answers to messages, menus and dialogs. The results
 * are read from the seven count labels, from the messages kept by FakeUi and from the record files
 * on disk.
 */
#include "betfiles/ficherooficial.h"
#include "columns/ui/ventanacolumnasacertadas.h"
#include "columns/ui/ventanafallos.h"
#include "common/pleno.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/grid.h"
#include "results/reganalisis.h"
#include "results/ui/ventanacomprobacionaciertos.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/dialogoarchivo.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/principalsimulada.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Aciertos = VentanaComprobacionAciertos::Controles;
using Acertadas = VentanaColumnasAcertadas::Controles;
using Fallos = VentanaFallos::Controles;

namespace {

// Takes the place of the main window. The season text has to agree with the one escribirGanadora
// writes, and the folder is the temporary one of the current test. Releases of toolbar buttons are
// noted in soltados instead of being carried out.
class Principal : public PrincipalSimulada
{
public:
    QString ruta;
    QList<int> soltados;
    QString rutaTemporada() const override { return ruta; }
    QString temporada() const override { return QStringLiteral("25/26"); }
    void SoltarBotonBarra(int indice) override { soltados.append(indice); }
};

// The winning column: the signs of columnaNumerada(1) and its pleno "1"-"0".
QByteArray columnaGanadora()
{
    // Fourteen signs and one more character, as the two goals are packed into a single code.
    // cargaParcialYGuardar relies on index 14 being the pleno.
    const RegColumna c = columnaNumerada(1);
    return QByteArray(c.Signos.data(), 14) + CodigoGoles("1", "0").toLatin1();
}

// Jornada 5 of 25/26 is what init and Principal tell the window, so the three have to change
// together. Call it before the window is built, or the column won't be there to load.
void escribirGanadora(const QString &carpeta, const QByteArray &columna)
{
    RegJornada r;
    r.Temporada = u"25/26";
    r.Jornada = 5;
    r.Columna = QString::fromLatin1(columna);
    writeRecords(QDir(carpeta).filePath(ArchivoJornadas), QList<RegJornada>{r});
}

// The seven labels run from 15 hits down to 9, so index 1 is 14 hits and index 2 is 13. A counted
// label ends in a blank, as in "1 "; after an edit the texts are empty, which is different from "0
// ".
QStringList cuentas(VentanaComprobacionAciertos &v)
{
    QStringList t;
    for (int k = 0; k < 7; ++k)
        t << control(v, Aciertos::etiquetasCuentas, k)->text();
    return t;
}

// "Eliminar todos" picked from the winning column's pop-up menu.
void eliminarTodos(VentanaComprobacionAciertos &v, FakeUi &ui)
{
    // The choice is queued before the right click, because the click opens the menu and the answer
    // has to be waiting by then.
    ui.menu(QStringLiteral("Eliminar todos"));
    clicEnCelda(*control(v, Aciertos::rejillaGanadora), 0, 1, Qt::RightButton);
}

} // namespace

class TestVentanaComprobacionAciertos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Has to stay the first test that blinks the caption. Qt Test runs the slots in the order
    // declared and the blink counter is shared by all windows of the run, so an earlier success
    // would use up the eleven showings expected here.
    void parpadeo();
    void edicion_data();
    void edicion();
    void teclasEnLaFilaPulsada();
    void cargaParcialYGuardar();
    void comprobacionJugada();
    void edicionDetieneEnhorabuena_data();
    void edicionDetieneEnhorabuena();
    void datosGanadoraEliminada();
    void archivosRechazados();
    void jsonDelAnioDeLaJornada_data();
    void jsonDelAnioDeLaJornada();
    void pena();
    void dialogosListanSuCarpeta();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    Principal m_p;
};

// Qt Test calls this before every test and data row. The new folder replaces the old one, which is
// deleted with its files, and the cleared document name means that no document is open until a
// test calls documentoJugado. Fields of m_p not set here, soltados among them, keep what earlier
// tests left.
void TestVentanaComprobacionAciertos::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_p.ruta = m_dir->path();
    m_p.jornada.jornada = QStringLiteral("5");
    m_p.jornada.fecha = QStringLiteral("14/12/2026");
    m_p.estadoComb.ArchivoCombinacion.clear();
}

void TestVentanaComprobacionAciertos::parpadeo()
{
    VentanaComprobacionAciertos v(m_p);
    int muestras = 0, ocultaciones = 0;
    QTimer *mostrar = control(v, Aciertos::temporizadorMostrar);
    QTimer *ocultar = control(v, Aciertos::temporizadorOcultar);
    mostrar->start();
    // Fires by hand whichever timer is active, so no real time passes. The two timers hand over to
    // each other: shown, hidden, shown, up to eleven showings with ten hidings between them, which
    // leaves the caption visible. The limit of 100 steps ends the loop if they never stop.
    for (int paso = 0; paso < 100 && (mostrar->isActive() || ocultar->isActive()); ++paso) {
        if (mostrar->isActive()) {
            disparar(mostrar);
            ++muestras;
        } else {
            disparar(ocultar);
            ++ocultaciones;
        }
    }
    QCOMPARE(muestras, 11);
    QCOMPARE(ocultaciones, 10);
    QVERIFY(!control(v, Aciertos::etiquetaEnhorabuena)->isHidden());
    // The counter lives for the program's run: a later success shows the caption once.
    VentanaComprobacionAciertos otra(m_p);
    mostrar = control(otra, Aciertos::temporizadorMostrar);
    ocultar = control(otra, Aciertos::temporizadorOcultar);
    mostrar->start();
    disparar(mostrar);
    QVERIFY(!mostrar->isActive() && !ocultar->isActive());
}

// Row 14 is the pleno and stays current while goals are typed: two goals show as "1 2", and a
// third key empties the cell. Rows 0 to 13 take one sign and move on, so an x in row 3 leaves the
// cursor in row 4. A key that is no sign leaves a blank and moves on too.
void TestVentanaComprobacionAciertos::edicion_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("celda");
    QTest::addColumn<int>("filaFinal");
    QTest::newRow("pleno 1 2 0") << 14 << "120"
                                 << "" << 14;
    QTest::newRow("pleno 1 2") << 14 << "12"
                               << "1 2" << 14;
    QTest::newRow("pleno m") << 14 << "m"
                             << "M" << 14;
    QTest::newRow("pleno Enter") << 14 << "1\r"
                                 << "1" << 14;
    QTest::newRow("x") << 3 << "x"
                       << "X" << 4;
    QTest::newRow("3") << 3 << "3"
                       << " " << 4;
    QTest::newRow("Enter") << 3 << "\r"
                           << " " << 4;
    QTest::newRow("último partido") << 13 << "2"
                                    << "2" << 14;
}

void TestVentanaComprobacionAciertos::edicion()
{
    QFETCH(int, fila);
    QFETCH(QString, teclas);
    QFETCH(QString, celda);
    QFETCH(int, filaFinal);
    escribirGanadora(m_dir->path(), columnaGanadora());
    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v, kLongWaitMs));
    QPushButton *otras = control(v, Aciertos::botonOtras);
    Grid *ganadora = control(v, Aciertos::rejillaGanadora);
    QVERIFY(otras->isEnabled());
    QVERIFY(!control(v, Aciertos::botonAciertos)->isEnabled()); // no document open
    // Starts from an empty grid, so the cell compared below can owe its text just to the keys
    // typed. With no winning column left, there is nothing to check another file against, and the
    // button goes grey.
    eliminarTodos(v, ui);
    QVERIFY(!otras->isEnabled());
    ganadora->setCurrentRow(fila);
    QTest::keyClicks(ganadora, teclas);
    QCOMPARE(ganadora->text(fila, 1), celda);
    QCOMPARE(ganadora->currentRow(), filaFinal);
    QVERIFY(!control(v, Aciertos::botonAvance)->isEnabled());
}

// Signs typed after a click, from the main keys or the numeric keypad, land in the row clicked.
void TestVentanaComprobacionAciertos::teclasEnLaFilaPulsada()
{
    escribirGanadora(m_dir->path(), columnaGanadora());
    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    v.show();
    eliminarTodos(v, ui);
    Grid &g = *control(v, Aciertos::rejillaGanadora);
    // The click picks row 3 and each sign moves one row down: x lands in 3, 2 in 4 and the
    // keypad's 1 in 5, leaving the cursor in 6. Rows 2 and 6 are read as well, to show that
    // nothing spilled over.
    teclearEnCelda(g, 3, 1, QStringLiteral("x2"));
    QTest::keyClick(&g, Qt::Key_1, Qt::KeypadModifier);
    QStringList signos;
    for (int fila = 2; fila <= 6; ++fila)
        signos << g.text(fila, 1);
    QCOMPARE(signos, (QStringList{" ", "X", "2", "1", " "}));
    QCOMPARE(g.currentRow(), 6);
}

void TestVentanaComprobacionAciertos::cargaParcialYGuardar()
{
    // Saving writes the signs to the jornada file and also to the matches of the quiniela, so the
    // fifteen match records must exist beforehand. Match p is at index p - 1 when read back.
    QList<RegPartidoQuiniela> partidos;
    for (int p = 1; p <= 15; ++p) {
        RegPartidoQuiniela r;
        r.Jornada = 5;
        r.Marca = MarcaQuiniela;
        r.Partido = quint8(p);
        partidos.append(r);
    }
    writeRecords(QDir(m_dir->path()).filePath(ArchivoQuiniela), partidos);
    QByteArray columna = columnaGanadora();
    // Blanks the pleno, so the column loaded has fourteen signs. A column that is not complete
    // allows the advance but not the final check, which is why the buttons below come out the
    // opposite way round from a full one.
    columna[14] = ' ';
    escribirGanadora(m_dir->path(), columna);
    documentoJugado(m_p.estadoComb, m_dir->path(), true, 3);

    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    QPushButton *aciertos = control(v, Aciertos::botonAciertos);
    QPushButton *otras = control(v, Aciertos::botonOtras);
    QPushButton *avance = control(v, Aciertos::botonAvance);
    QLabel *posibilidad = control(v, Aciertos::etiquetaPosibilidad);
    Grid *ganadora = control(v, Aciertos::rejillaGanadora);
    QCOMPARE(v.ColG.size(), 14);
    QVERIFY(avance->isEnabled());
    QVERIFY(!aciertos->isEnabled());
    QVERIFY(!posibilidad->isHidden());
    QCOMPARE(ganadora->text(14, 1), QStringLiteral(" "));

    // M-M saved: "P" in both files and the checks usable.
    ganadora->setCurrentRow(14);
    QTest::keyClicks(ganadora, QStringLiteral("MM"));
    pulsarBoton(v, Aciertos::botonGuardar);
    // The window holds the pleno as two characters, MM, while the files hold the single code P;
    // both forms are checked.
    QCOMPARE(v.ColG.right(2), QStringLiteral("MM"));
    QVERIFY(aciertos->isEnabled() && otras->isEnabled() && !avance->isEnabled());
    QVERIFY(posibilidad->isHidden());
    QCOMPARE(readRecords<RegJornada>(QDir(m_dir->path()).filePath(ArchivoJornadas))[0]
                 .Columna.text()
                 .right(1),
             QStringLiteral("P"));
    QCOMPARE(readRecords<RegPartidoQuiniela>(QDir(m_dir->path()).filePath(ArchivoQuiniela))[14]
                 .Signo.text(),
             QStringLiteral("P"));

    // A match emptied by Delete and saved: the advance again.
    ganadora->setCurrentRow(2);
    QTest::keyClick(ganadora, Qt::Key_Delete);
    QCOMPARE(ganadora->text(2, 1), QStringLiteral(" "));
    pulsarBoton(v, Aciertos::botonGuardar);
    QVERIFY(avance->isEnabled() && !aciertos->isEnabled());
    QCOMPARE(readRecords<RegPartidoQuiniela>(QDir(m_dir->path()).filePath(ArchivoQuiniela))[2]
                 .Signo.text(),
             QStringLiteral(" "));

    // The advance: the pleno typed differs from the base's, so no 15.
    m_p.estadoComb.Pleno15Base = QStringLiteral("10");
    pulsarBoton(v, Aciertos::botonAvance);
    // Unlike the final check, the advance adds up: of three columns, one can still reach 14, two
    // can reach 13 and all three 12, and the lower boxes stay at 3.
    QCOMPARE(cuentas(v), (QStringList{"0 ", "1 ", "2 ", "3 ", "3 ", "3 ", "3 "}));
    QCOMPARE(ui.texts(), QStringList());

    // The played set not chosen yet: the message, and every box "0 ".
    writeRecord(m_p.estadoComb.ArchivoCombinacion, 1, RegCombinacion{});
    pulsarBoton(v, Aciertos::botonAvance);
    QVERIFY(ui.texts().value(0).startsWith("La Quiniela que se juega no está generada."));
    QCOMPARE(cuentas(v), QStringList(7, "0 "));
}

void TestVentanaComprobacionAciertos::comprobacionJugada()
{
    escribirGanadora(m_dir->path(), columnaGanadora());
    // Nine columns with number 4 excluded, so eight are checked.
    documentoJugado(m_p.estadoComb, m_dir->path(), true, 9, {4});
    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    QPushButton *datos = control(v, Aciertos::botonDatos);
    QVERIFY(control(v, Aciertos::botonAciertos)->isEnabled());
    pulsarBoton(v, Aciertos::botonAciertos);
    QCOMPARE(ui.texts(), QStringList{"Comprobación finalizada."});
    // These counts are exact and not added up: one column with 14, two with 13 and five with 12
    // make the eight. The winner has the pleno right as well, so it is counted under 15 and again
    // under 14.
    QCOMPARE(cuentas(v), (QStringList{"1 ", "1 ", "2 ", "5 ", "0 ", "0 ", "0 "}));
    // Index 2 holds the columns with 13 hits, by their number in the set that was checked.
    QCOMPARE(VentanaComprobacionAciertos::resultado().listas[2], (std::vector<qint32>{2, 6}));
    for (ControlName<QPushButton> boton : {Aciertos::botonFallos, Aciertos::botonColumnas,
                                           Aciertos::botonDatos, Aciertos::botonAPena})
        QVERIFY(control(v, boton)->isEnabled());
    QVERIFY(control(v, Aciertos::temporizadorMostrar)->isActive());

    QStringList filas;
    // The handler has to be queued before the button is pressed, since the modal dialog is run and
    // answered inside that press. It copies the grid while the dialog exists, from row 1 on.
    ui.modal([&](QDialog &d) {
        const Grid &g = *control(d, Acertadas::rejillaAciertos);
        for (int r = 1; r < g.rows(); ++r)
            filas << g.text(r, 2) + "/" + g.text(r, 3);
        return 0;
    });
    pulsarBoton(v, Aciertos::botonColumnas);
    // Column 1 has a line for 15 and another for 14. The numbers run from 1 to 8 without a gap, so
    // the columns are renumbered after the exclusion of number 4.
    QCOMPARE(filas,
             (QStringList{"1/15", "1/14", "2/13", "3/12", "4/12", "5/12", "6/13", "7/12", "8/12"}));

    // "&Fallos": the failure report of the winning column, modal.
    ui.modal([](QDialog &d) { return d.result(); });
    pulsarBoton(v, Aciertos::botonFallos);
    QCOMPARE(ui.modals.last(), Fallos::ventana.text());

    pulsarBoton(v, Aciertos::botonDatos);
    QCOMPARE(ui.texts().last(), QStringLiteral("Se han guardado los datos."));
    QVERIFY(!datos->isEnabled());
    // In spite of its extension this is a plain file of fixed-length records, read here with
    // readRecords.
    const QString rean = QDir(m_dir->path()).filePath("Rean.rar");
    const auto registros = readRecords<RegAnalisis>(rean);
    QCOMPARE(registros.size(), 1);
    QCOMPARE(registros[0].Jornada, 5);
    QCOMPARE(registros[0].Aciertos13, 2);
    QCOMPARE(registros[0].Aciertos12, 5);

    // A key empties the counts: "&Datos" then refuses and writes nothing.
    pulsarBoton(v, Aciertos::botonAciertos);
    control(v, Aciertos::rejillaGanadora)->setCurrentRow(0);
    QTest::keyClick(control(v, Aciertos::rejillaGanadora), Qt::Key_1);
    QCOMPARE(cuentas(v), QStringList(7, QString()));
    // Keeps the raw bytes of the record, as comparing them afterwards also shows a rewrite that
    // left the number of records unchanged.
    const QByteArray antes = RecordFile(rean, RegAnalisis::Longitud).read(1);
    pulsarBoton(v, Aciertos::botonDatos);
    QVERIFY(ui.texts().last().startsWith("La columna ganadora ha cambiado"));
    QCOMPARE(RecordFile(rean, RegAnalisis::Longitud).read(1), antes);
    // Nor can the counts that went be looked into.
    for (ControlName<QPushButton> boton : {Aciertos::botonFallos, Aciertos::botonColumnas})
        QVERIFY(!control(v, boton)->isEnabled());

    pulsarBoton(v, Aciertos::botonSalir);
    // Leaving the window releases its button in the main toolbar, which has index 14.
    QCOMPARE(m_p.soltados, QList<int>{14});
}

// The text is both the input and the way to give it: one starting with "Eliminar" is picked from
// the grid's menu, and anything else is typed into the first cell. 7 is no sign, yet it must stop
// the caption as well.
void TestVentanaComprobacionAciertos::edicionDetieneEnhorabuena_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("signo tecleado") << QStringLiteral("1");
    QTest::newRow("x tecleada") << QStringLiteral("x");
    QTest::newRow("tecla sin signo") << QStringLiteral("7");
    QTest::newRow("Eliminar resultado") << QStringLiteral("Eliminar resultado");
    QTest::newRow("Eliminar todos") << QStringLiteral("Eliminar todos");
}

// The "Enhorabuena !!!" of a check with 14 hits stops blinking and goes as soon as the winning
// column is edited, as the counts it was for go: a sign typed into the grid, a key it refuses,
// or a result removed from its menu.
void TestVentanaComprobacionAciertos::edicionDetieneEnhorabuena()
{
    QFETCH(QString, como);
    escribirGanadora(m_dir->path(), columnaGanadora());
    documentoJugado(m_p.estadoComb, m_dir->path(), true, 9, {4});
    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v, kLongWaitMs));
    QLabel *enhorabuena = control(v, Aciertos::etiquetaEnhorabuena);
    QTimer *mostrar = control(v, Aciertos::temporizadorMostrar);
    QTimer *ocultar = control(v, Aciertos::temporizadorOcultar);
    QTest::mouseClick(control(v, Aciertos::botonAciertos), Qt::LeftButton);
    QCOMPARE(cuentas(v).at(1), QStringLiteral("1 "));
    // Waits for the first showing, so that the edit below interrupts a caption really on screen.
    QTRY_VERIFY_WITH_TIMEOUT(enhorabuena->isVisible(), kLongWaitMs);

    Grid &g = *control(v, Aciertos::rejillaGanadora);
    if (como.startsWith(QLatin1String("Eliminar"))) {
        ui.menu(como);
        clicEnCelda(g, 0, 1, Qt::RightButton);
    } else {
        teclearEnCelda(g, 0, 1, como);
    }
    QVERIFY(!mostrar->isActive());
    QVERIFY(!ocultar->isActive());
    QVERIFY(enhorabuena->isHidden());
    // A timer still pending could bring the caption back after the edit, so it is looked at once
    // more after more than a second.
    QTest::qWait(1200);
    QVERIFY(enhorabuena->isHidden());
}

void TestVentanaComprobacionAciertos::datosGanadoraEliminada()
{
    // The winning column is excluded by hand in the played set: block 12 "Fallado", even with
    // no conditions.
    escribirGanadora(m_dir->path(), columnaGanadora());
    documentoJugado(m_p.estadoComb, m_dir->path(), true, 3, {1});
    // Both numbers are 3, the count of columns before and after the conditions, so the record must
    // say that the set is not conditioned. What remains to explain the failure is the exclusion by
    // hand.
    m_p.estadoComb.setAlDirecto(3);
    m_p.estadoComb.setCondicionadas(3);
    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    // The check comes first, because what is saved is the outcome of the last check.
    pulsarBoton(v, Aciertos::botonAciertos);
    pulsarBoton(v, Aciertos::botonDatos);
    const auto registros = readRecords<RegAnalisis>(QDir(m_dir->path()).filePath("Rean.rar"));
    QCOMPARE(registros.size(), 1);
    QVERIFY(!registros[0].Condicionada);
    QCOMPARE(registros[0].Columnas, 3);
    // Texts read from the record are filled with blanks up to ten characters, and the comparison
    // includes them. Block 1 was not used in this set and must not be marked as failed.
    QCOMPARE(registros[0].Resultado[12].text(), QStringLiteral("Fallado   "));
    QCOMPARE(registros[0].Resultado[1].text(), QStringLiteral("No jugado "));
}

void TestVentanaComprobacionAciertos::archivosRechazados()
{
    escribirGanadora(m_dir->path(), columnaGanadora());
    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    const QString ad = QDir(m_dir->path()).filePath("a.ad243");
    // A lone header with jornada 07. The refusal is about the jornada and not the format, so the
    // letters XX after the C don't make the header a wrong one.
    writeFile(ad, QByteArray("CXX24307").leftJustified(124, ' '));
    ui.openFile(ad);
    pulsarBoton(v, Aciertos::botonOtras);
    QCOMPARE(ui.texts(), QStringList{"El archivo no corresponde a la Jornada nº 5"});
    QCOMPARE(cuentas(v), QStringList(7, "0 "));

    // "&Otras" tells the JSON file by its first byte; letters in "idSorteo": the notice, then
    // the jornada message.
    const QString js = QDir(m_dir->path()).filePath("b.txt");
    {
        // f lives in its own block so that the file is closed, with its contents written out,
        // before the window opens it. The name ends in .txt and the text starts with blanks, so
        // neither the extension nor the leading blanks may hide that it is JSON.
        QFile f(js);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("  {\"cabecera\":{\"idJuego\":1,\"idSorteo\":\"abcd/012\",\"idReceptor\":1,"
                "\"totalBoletos\":0,\"totalApuestasSencillas\":0,\"importeTotal\":0,"
                "\"hash\":\"x\"},\"apuestas\":[]}");
    }
    ui.openFile(js);
    pulsarBoton(v, Aciertos::botonOtras);
    // The first message belongs to the AD243 file above, hence the mid(1).
    QCOMPARE(ui.texts().mid(1), (QStringList{"Posiblemente este archivo no tenga formato JSON.",
                                             "El archivo no corresponde a la Jornada nº 5"}));
    QCOMPARE(ui.fileDialogs[0].request.filter, QStringLiteral("Archivos de apuestas (*.json *.*)"));
}

void TestVentanaComprobacionAciertos::jsonDelAnioDeLaJornada_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<bool>("cuenta");
    // The main window's date box shows two digits of the year.
    QTest::newRow("dd/mm/yy") << "14/12/26" << true;
    QTest::newRow("dd/mm/yyyy") << "14/12/2026" << true;
    QTest::newRow("another year") << "14/12/25" << false;
}

// An official bet file of jornada 5 of 2026 holding columnaNumerada(1) to (9).
void TestVentanaComprobacionAciertos::jsonDelAnioDeLaJornada()
{
    QFETCH(QString, fecha);
    QFETCH(bool, cuenta);
    escribirGanadora(m_dir->path(), columnaGanadora());
    int n = 0;
    // FormarBoletos keeps asking for columns until the function returns false, here after number
    // 9. Since n is raised before use, the columns are 1 to 9 and the first is the winner.
    const QList<RegBoleto> boletos = FicheroOficial::FormarBoletos(
        [&](RegColumna &c) {
            if (n == 9)
                return false;
            c = columnaNumerada(++n);
            return true;
        },
        true, 75);
    RegCabecera cabecera = FicheroOficial::CabeceraNueva(2026, 5, 12345, boletos, 75);
    const QString ruta = QDir(m_dir->path()).filePath("apuesta.json");
    FicheroOficial::Escribir(ruta,
                             FicheroOficial::Bytes(*FicheroOficial::Documento(cabecera, boletos)));

    // Replaces the date set by init, before the window is built. The file is of 2026, so 26 must
    // be read as that year, and 25 must be refused by the date even though the jornada agrees.
    m_p.jornada.fecha = fecha;
    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    ui.openFile(ruta);
    pulsarBoton(v, Aciertos::botonOtras);
    if (cuenta) {
        QCOMPARE(ui.texts(), QStringList{"Comprobación finalizada."});
        QCOMPARE(cuentas(v).value(1), QStringLiteral("1 ")); // column 1's signs
    } else {
        QCOMPARE(ui.texts(),
                 QStringList{"El archivo no corresponde a la fecha de la Jornada nº 5"});
        // A file refused for its date leaves zeros in the boxes, not the counts of its columns.
        QCOMPARE(cuentas(v), QStringList(7, "0 "));
    }
}

void TestVentanaComprobacionAciertos::pena()
{
    escribirGanadora(m_dir->path(), columnaGanadora());
    documentoJugado(m_p.estadoComb, m_dir->path(), true, 3);
    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    QVERIFY(!control(v, Aciertos::botonAPena)->isEnabled()); // nothing counted yet
    pulsarBoton(v, Aciertos::botonAciertos);
    // Answering No ends it before any file dialog. The next press says Yes and then cancels the
    // dialog, which FakeUi expresses as an empty path, so exactly one dialog has been seen by
    // then.
    ui.answer(Answer::No);
    pulsarBoton(v, Aciertos::botonAPena);
    QVERIFY(ui.fileDialogs.isEmpty());
    ui.answer(Answer::Yes).openFile(QString());
    pulsarBoton(v, Aciertos::botonAPena);
    QCOMPARE(ui.fileDialogs.size(), 1);
    QCOMPARE(ui.fileDialogs[0].request.filter, QStringLiteral("Peña de Corvanta (*.nmp)|*.nmp|"));
    // A missing ".jrn" is refused with a message.
    ui.answer(Answer::Yes).openFile(QDir(m_dir->path()).filePath("Amigos.nmp"));
    pulsarBoton(v, Aciertos::botonAPena);
    QVERIFY(ui.texts().last().startsWith("Error: No se encuentra"));
    // The ".jrn" is looked for beside the chosen ".nmp" under the same name. A failed attempt must
    // not leave a new one behind.
    QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath("Amigos.jrn")));
}

// Each dialog lists the folder it starts in, below the hidden ~/.local/share: "&Otras" where
// the player last had such files, the syndicate's where the syndicates are.
void TestVentanaComprobacionAciertos::dialogosListanSuCarpeta()
{
    const EscenaJugador escena;
    escribirGanadora(m_dir->path(), columnaGanadora());
    const QString carpeta = carpetaConArchivos({"Viejas/", "oficial.json", "sinpunto"});
    const QString penas = RutaTrabajo() + QStringLiteral("/Peñas");
    // Gives the syndicates' folder a subfolder, so there is something in it to list.
    QVERIFY(QDir().mkpath(penas + QStringLiteral("/Temporada 15-16")));
    documentoJugado(m_p.estadoComb, m_dir->path(), true, 3);
    FakeUi ui;
    VentanaComprobacionAciertos v(m_p);
    DialogoArchivoVisto otras;
    // The observer is queued before the press and fills otras while the dialog is up, so the
    // listing can be checked once the press returns.
    ui.fileDialog(mirarDialogoArchivo(otras));
    pulsarBoton(v, Aciertos::botonOtras);
    comprobarListado(otras, carpeta);
    // The syndicate button is enabled by a finished check, so this press has to come before it.
    pulsarBoton(v, Aciertos::botonAciertos);
    DialogoArchivoVisto pena;
    ui.answer(Answer::Yes).fileDialog(mirarDialogoArchivo(pena));
    pulsarBoton(v, Aciertos::botonAPena);
    comprobarListado(pena, penas);
}

CORVANTA_TEST_MAIN(TestVentanaComprobacionAciertos)
#include "tst_ventanacomprobacionaciertos.moc"
