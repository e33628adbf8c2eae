/*
 * Tests the slips panel of the main window: choosing which set of columns is played, completing a
 * last slip that holds a single column, adjusting a set to a given number of columns, and the help
 * and output buttons. The work folder is emptied first; a helper then writes a document with its
 * column files and sets the counters of the window's state to match. Answers and dialog handlers
 * are given to FakeUi before the action that needs them, and it records the messages shown.
 * Results are read back from the counters, from the saved and work files, and from the labels,
 * which have to agree. A slip takes eight columns, so counts such as 9, 17 or 25 leave one column
 * alone on the last slip, and many cases turn on that.
 */
#include "app/ui/botonespaso.h"
#include "app/ui/marcoestado.h"
#include "app/ui/ventanaprincipal.h"
#include "betfiles/ui/dialogotipoarchivo.h"
#include "columns/ui/ventanaanadircolumnas.h"
#include "columns/ui/ventanaeliminarcolumnas.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "conditions/ui/paginacondicion.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "generation/ajuste.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/busy.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/wholetabs.h"
#include "platform/ui/windowkeys.h"
#include "support/ayuda.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/midjobcheck.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

namespace {

using Boletos = PanelBoletos::Controles;
using Generar = PanelGenerar::Controles;
using Paso = BotonesPaso::Controles;
using Reducir = PanelReducir::Controles;
using Estado = MarcoEstado::Controles;
using AnadirColumnas = VentanaAnadirColumnas::Controles;
using EliminarColumnas = VentanaEliminarColumnas::Controles;
using TipoArchivo = DialogoTipoArchivo::Controles;

// These texts are compared whole with what the program shows, so a change of a single letter or
// accent in the program's message has to be made here too.
const QString UltimoBoleto = QStringLiteral(
    "Es preciso agregar una columna para completar el último boleto. ¿Desea añadirla manualmente?");
const QString Aleatoria = QStringLiteral("Se ha añadido una columna aleatoriamente.");

QString trabajo(const char *nombre)
{
    return joinPath(RutaTrabajo(), QString::fromLatin1(nombre));
}

QString documento()
{
    return trabajo("q.tqr");
}

// Counts the records that are played, not the records in the file. The two differ after a
// reduction, where removed columns stay in the file as records that are no longer played: 18
// records can hold 16 played columns.
int jugadasEn(const QString &ruta)
{
    int n = 0;
    for (const RegColumna &c : readRecords<RegColumna>(ruta))
        n += c.jugada() ? 1 : 0;
    return n;
}

// Matches 1 to 3 only "1", matches 4 to 4 + triples - 1 all three signs: the numbered columns
// 1 to 26 lie outside it.
void baseConTriples(VentanaPrincipal &w, int desde, int triples)
{
    // Each triple multiplies the size of the base by three. With desde 0 and 3 triples, matches 1
    // to 3 take all signs and the base has 27 columns; with desde 3 and 4 triples, matches 4 to 7
    // do and it has 81.
    PronosticoBase::Marcas m{};
    for (int p = 0; p < 14; ++p) {
        m[p][0] = true;
        m[p][1] = m[p][2] = p >= desde && p < desde + triples;
    }
    w.base().setMarcas(m);
    // The marks and the figures in estado() are set separately here, so they have to describe the
    // same base. For 3 triples setAlDirecto receives 1 * 3 * 3 * 3 = 27, with no doubles and 3
    // triples.
    w.estado().Pleno15Base = QStringLiteral("1M");
    double columnas = 1;
    for (int t = 0; t < triples; ++t)
        columnas *= 3;
    w.estado().setAlDirecto(columnas);
    w.estado().setDobles(0);
    w.estado().setTriples(triples);
}

// A saved combination "q.tqr" whose work files hold what its column files hold.
void combinacion(VentanaPrincipal &w, int cnd, int red = 0, const QList<int> &excluidas = {})
{
    // The document record is written with default values, so it names no played set yet. A test
    // that needs one chosen beforehand writes record 1 again after this call.
    writeRecord(documento(), 1, RegCombinacion{});
    EstadoCombinacion &e = w.estado();
    e.ArchivoCombinacion = documento();
    e.setNombre(QStringLiteral("q"));
    w.base().setJornada(QStringLiteral("1"));
    // "q.cnd" and "q.red" are the saved sets, "Cmb.tmp" and "Red.tmp" their work copies, and each
    // pair starts equal. Excluded numbers still take up a record but don't count as played: cnd 8
    // with {3} gives NumRegCnd 8 and NumColCnd 7.
    escribirColumnas(trabajo("q.cnd"), cnd, excluidas);
    escribirColumnas(trabajo("Cmb.tmp"), cnd, excluidas);
    e.NumRegCnd = cnd;
    e.NumColCnd = cnd - int(excluidas.size());
    e.setCondicionadas(e.NumColCnd);
    if (red > 0) {
        escribirColumnas(trabajo("q.red"), red);
        escribirColumnas(trabajo("Red.tmp"), red);
        e.NumRegRed = e.NumColRed = red;
        e.setReducidas(0, red);
    }
    // This sets the 27-column base for whoever calls the helper, so a test that wants another base
    // has to call baseConTriples after combinacion, not before.
    baseConTriples(w, 0, 3);
    // A fixed seed starts the state's random generator from the same point in each test.
    e.Azar.seed(12);
}

// Reads the played set back from the document on disk, not from the window's state, so it shows
// what was really saved: "cnd" for the conditioned set or "red" for the reduced one. Records are
// numbered from 1.
QString juega()
{
    const auto r = readRecord<RegCombinacion>(documento(), 1);
    return QString::fromLatin1(r.Juega.data(), 3);
}

// The player erases the adjust box, types the number, and Enter takes the focus to
// "A&justar", which the player presses.
void ajustarA(VentanaPrincipal &w, const QString &texto)
{
    // End comes first because Backspace erases to the left of the cursor; from any other place
    // some digits would survive. The length is read once, before the loop, so one Backspace is
    // sent for each character the box held at the start.
    QLineEdit *caja = control(w.panelBoletos, Boletos::textoAjuste);
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_End);
    for (qsizetype n = caja->text().size(); n > 0; --n)
        QTest::keyClick(caja, Qt::Key_Backspace);
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
    // Checks that the box holds just the new number before the button is pressed. A failed
    // QCOMPARE returns from this helper only, so the button is then not pressed, while the calling
    // test goes on with its next line and is still reported as failed.
    QCOMPARE(caja->text(), texto);
    pulsarBoton(w.panelBoletos, Boletos::botonAjustar);
}

// The manual-addition window as a stand-in: counts its openings and adds a column or not.
class PrincipalConManual : public VentanaPrincipal
{
public:
    int abiertas = 0;
    bool anade = false;
    // Adding is only signalled, through the Anadida flag of the state: no record is written. A
    // test that uses this class therefore sees the file keep its count even when anade is true.
    void AnadirColumnasManual() override
    {
        ++abiertas;
        if (anade)
            estado().Anadida = true;
    }
};

} // namespace

// The class has no fields, so its tests share no data through it. What could pass from one to the
// next lies on disk or in process-wide settings such as the help file, and has to be cleared by
// init or by the test itself.
class TestPanelBoletos : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each of its data rows, so a row
    // that changes the column files doesn't affect the following one.
    void init()
    {
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(RutaTrabajo());
        // The settings file is removed before the save, so no value left on disk by an earlier run
        // stays beside the one written here.
        QFile::remove(Settings::filePath(QString::fromLatin1(Settings::kMainApp)));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
    }

    void eleccionCondicionada_data()
    {
        QTest::addColumn<int>("jugadas");
        QTest::addColumn<bool>("basica");
        QTest::addColumn<int>("respuesta"); // -1: no question
        QTest::addColumn<int>("final");
        // 17 is two full slips plus one column, so the program offers to complete the third slip.
        // Refusing, or accepting and then adding nothing by hand, both end with a random column
        // and 18. With the basic window open nothing is asked and 17 stays. 16 fills two slips
        // exactly, and 199 and 200 lie on either side of the limit for the official file.
        QTest::newRow("17, No") << 17 << false << int(Answer::No) << 18;
        QTest::newRow("17, Sí sin añadir a mano") << 17 << false << int(Answer::Yes) << 18;
        QTest::newRow("17, básica abierta") << 17 << true << -1 << 17;
        QTest::newRow("16") << 16 << false << -1 << 16;
        QTest::newRow("199") << 199 << false << -1 << 199;
        QTest::newRow("200") << 200 << false << -1 << 200;
    }
    void eleccionCondicionada()
    {
        QFETCH(int, jugadas);
        QFETCH(bool, basica);
        QFETCH(int, respuesta);
        QFETCH(int, final);
        VentanaPrincipal w;
        combinacion(w, jugadas);
        w.estado().BasicaAbierta = basica;
        FakeUi ui;
        if (respuesta >= 0)
            ui.answer(Answer(respuesta));
        // Yes opens the manual addition, left without adding.
        if (respuesta == int(Answer::Yes)) {
            // The handler plays the user inside the addition window: it presses "Salir" and hands
            // back the dialog's result. As no column was added, the random completion takes over,
            // which is why this row also expects 18.
            ui.modal([](QDialog &d) {
                control(d, AnadirColumnas::botonSalir)->click();
                return d.result();
            });
        }
        clicEnOpcion(w.panelBoletos, Boletos::opcionCondicionada);

        // Both answers lead to the same two messages, the question and then the notice of the
        // random column. Rows with -1 expect an empty list, so an unwanted question fails the test
        // too.
        QStringList esperados;
        if (respuesta >= 0)
            esperados << UltimoBoleto << Aleatoria;
        QCOMPARE(ui.texts(), esperados);
        if (respuesta >= 0)
            QCOMPARE(ui.boxes[0].message.icon, Icon::Question);
        const EstadoCombinacion &e = w.estado();
        QCOMPARE(e.NumColCnd, final);
        QCOMPARE(e.NumRegCnd, final);
        // The saved file and the work file must both have received the extra column; if only one
        // had, saved set and work copy would no longer match. The second argument is the same for
        // every row and has nothing to do with the number of columns being tested.
        QCOMPARE(RecordFile(trabajo("q.cnd"), 17).count(), final);
        QCOMPARE(RecordFile(trabajo("Cmb.tmp"), 17).count(), final);
        QCOMPARE(control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed(),
                 QLocale(QLocale::Spanish).toString(final));
        QCOMPARE(juega(), QString("cnd"));
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaGuardada)->text(), QString("SI"));
        QVERIFY(control(w.panelBoletos, Boletos::opcionCondicionada)->isChecked());
        QVERIFY(control(w.panelBoletos, Boletos::botonAjustar)->isEnabled());
        QVERIFY(control(w.panelBoletos, Boletos::botonImprimirCara)->isEnabled());
        QVERIFY(control(w.panelBoletos, Boletos::botonEliminarColumnas)->isEnabled());
        // The official file is offered from 200 columns on: the row with 199 leaves the button
        // disabled and the row with 200 enables it.
        QCOMPARE(control(w.panelBoletos, Boletos::botonArchivoOficial)->isEnabled(), final >= 200);
    }

    void condicionadaTrasReducir_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::newRow("No") << int(Answer::No);
        QTest::newRow("Sí") << int(Answer::Yes);
    }

    // Playing the conditioned set would drop the reduced set the player may have adjusted by
    // hand: asked first, and No keeps it and the choice as they were.
    void condicionadaTrasReducir()
    {
        QFETCH(int, respuesta);
        FakeUi ui;
        VentanaPrincipal w;
        // 16 and 8 both fill their slips exactly, so no completion question can mix with the one
        // under test. That is why the list of messages must still be empty just before the click.
        combinacion(w, 16, 8);
        control(w.panelBoletos, Boletos::opcionCondicionada)->setEnabled(true);
        control(w.panelBoletos, Boletos::opcionReducida)->setEnabled(true);
        clicEnOpcion(w.panelBoletos, Boletos::opcionReducida);
        QVERIFY(control(w.panelBoletos, Boletos::opcionReducida)->isChecked());
        // The bytes are kept, not just the count, so that after No the comparison also notices a
        // file that was rewritten with the same number of columns.
        const QByteArray reducidas = readFile(trabajo("q.red"));
        QVERIFY(!reducidas.isEmpty());

        w.show();
        w.panelBoletos->show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        QCOMPARE(ui.texts(), QStringList());
        ui.answer(Answer(respuesta));
        QTest::mouseClick(control(w.panelBoletos, Boletos::opcionCondicionada), Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{"Si juega la combinación Condicionada se borrará la "
                                         "combinación Reducida. ¿Desea continuar?"});
        QCOMPARE(ui.boxes.first().message.defaultAnswer, Answer::No);
        if (Answer(respuesta) == Answer::No) {
            // The click by itself would check the conditioned option, as with any radio button, so
            // after No the mark has to be back on the reduced one. File, document, options and
            // counter label are each compared, since any of them could change alone.
            QCOMPARE(readFile(trabajo("q.red")), reducidas);
            QCOMPARE(juega(), QString("red"));
            QVERIFY(control(w.panelBoletos, Boletos::opcionReducida)->isChecked());
            QVERIFY(!control(w.panelBoletos, Boletos::opcionCondicionada)->isChecked());
            QCOMPARE(control(w.marcoEstado, Estado::etiquetasReducidas, 0)->text().trimmed(),
                     QString("8"));
        } else {
            // After Yes the saved reduced set is gone, the document names "cnd" and the label of
            // the reduced count is empty, not "0".
            QVERIFY(!QFile::exists(trabajo("q.red")));
            QCOMPARE(juega(), QString("cnd"));
            QVERIFY(control(w.panelBoletos, Boletos::opcionCondicionada)->isChecked());
            QVERIFY(!control(w.panelBoletos, Boletos::opcionReducida)->isChecked());
            QVERIFY(control(w.marcoEstado, Estado::etiquetasReducidas, 0)->text().isEmpty());
            // With no reduced set counted, nothing is asked.
            QTest::mouseClick(control(w.panelBoletos, Boletos::opcionCondicionada), Qt::LeftButton);
            QCOMPARE(ui.texts().size(), 1);
        }
    }

    void eleccionReducidaPreguntaSiempre()
    {
        VentanaPrincipal w;
        combinacion(w, 30, 9);
        // An open basic window silences the question for the conditioned set, but not for the
        // reduced one. Here 9 reduced columns are one slip plus one column, so the question comes,
        // No adds a random column and the set ends with 10, while the 30 conditioned ones stay as
        // they are.
        w.estado().BasicaAbierta = true;
        FakeUi ui;
        ui.answer(Answer::No);
        clicEnOpcion(w.panelBoletos, Boletos::opcionReducida);
        QCOMPARE(ui.texts(), (QStringList{UltimoBoleto, Aleatoria}));
        QCOMPARE(w.estado().NumColRed, 10);
        QCOMPARE(w.estado().NumColCnd, 30);
        QCOMPARE(RecordFile(trabajo("q.red"), 17).count(), 10);
        QCOMPARE(RecordFile(trabajo("Red.tmp"), 17).count(), 10);
        QCOMPARE(control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed(),
                 QString("10"));
        QCOMPARE(control(w.marcoEstado, Estado::etiquetasReducidas, 0)->text().trimmed(),
                 QString("10"));
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaCondicionadas)->text().trimmed(),
                 QString("30"));
        QCOMPARE(juega(), QString("red"));
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaGuardada)->text(), QString("SI"));
        // The random column takes the Pleno of the saved file's last record.
        const auto columnas = readRecords<RegColumna>(trabajo("q.red"));
        QCOMPARE(columnas.last().Pleno, columnaNumerada(9).Pleno);
        // The completing record goes in at the end of the file, with the character '0' in Estado,
        // not the number zero.
        QCOMPARE(columnas.last().Estado, '0');
    }

    void anadidaAMano()
    {
        PrincipalConManual w;
        // 25 is three slips plus one column, so the completion question is due as soon as the
        // option is clicked.
        combinacion(w, 25);
        w.anade = true;
        FakeUi ui;
        ui.answer(Answer::Yes);
        clicEnOpcion(w.panelBoletos, Boletos::opcionCondicionada);
        QCOMPARE(w.abiertas, 1);
        QCOMPARE(ui.texts(), QStringList{UltimoBoleto});
        QCOMPARE(RecordFile(trabajo("q.cnd"), 17).count(), 25);

        // The button reaches it, busy or not.
        BusyGuard ocupado(w.estadoOcupado());
        control(w.panelBoletos, Boletos::botonAnadirColumnas)->click();
        QCOMPARE(w.abiertas, 2);
    }

    // The work file keeps what was done; nothing is saved and the combination reads unsaved.
    void errorDelAjuste()
    {
        VentanaPrincipal w;
        combinacion(w, 8);
        // The combination starts as saved, so the "NO" expected below can only come from the
        // failed adjustment.
        w.estado().setGuardada(true);
        control(w.panelBoletos, Boletos::opcionCondicionada)->setChecked(true);
        // A folder that takes the name of the work file makes the job fail when it tries to open
        // it, without depending on file permissions.
        QFile::remove(trabajo("Cmb.tmp"));
        QVERIFY(QDir().mkpath(trabajo("Cmb.tmp")));
        FakeUi ui;
        ajustarA(w, "16");
        QCOMPARE(ui.boxes.size(), 1);
        // Only the beginning of the message is compared, as the rest depends on the error met.
        QVERIFY(ui.texts().first().startsWith("Error: "));
        QCOMPARE(ui.boxes.first().message.icon, Icon::Information);
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaGuardada)->text(), QString("NO"));
        // The failed job must leave the counter at 8 and release both Generando and the busy
        // state, or the window would go on as if a job were still running. The saved file keeps
        // its 8 records.
        QCOMPARE(w.estado().NumColCnd, 8);
        QVERIFY(!w.estado().Generando);
        QVERIFY(!w.ocupada());
        QVERIFY(!control(w.panelBoletos, Boletos::botonDetener)->isVisible());
        QCOMPARE(RecordFile(trabajo("q.cnd"), 17).count(), 8);
    }

    void precio()
    {
        VentanaPrincipal w;
        EstadoCombinacion &e = w.estado();
        // 1234 columns at 0.75 euros each make 925.50, shown the Spanish way with a decimal comma;
        // the counts use a point for the thousands.
        e.NumRegCnd = 1234;
        e.NumColCnd = 1234;
        w.PrecioComb();
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaPrecio)->text(),
                 QString("Precio: 925,50 Euros"));
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaCondicionadas)->text().trimmed(),
                 QString("1.234"));

        // With no records PrecioComb empties the price but leaves the count labels alone.
        // NumColCnd is set to 5 so that a refreshed label would show "5" instead of the earlier
        // "1.234".
        e.NumRegCnd = 0;
        e.NumColCnd = 5;
        w.PrecioComb();
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaPrecio)->text(), QString());
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaCondicionadas)->text().trimmed(),
                 QString("1.234"));
        QCOMPARE(control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed(),
                 QString("1.234"));
    }

    void ajustarRechaza_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        const QString debe = QStringLiteral(
            "Debe introducir el número de columnas que quiere que tenga la combinación.");
        // Builds the refusal for a number that would leave one column on the last slip, that is,
        // one more than a multiple of eight.
        const auto sola = [](const char *n) {
            return QStringLiteral("No es posible ajustar la combinación a ") + QLatin1String(n) +
                   QStringLiteral(" apuestas porque el último boleto tendría una sola columna. "
                                  "Modifique el número de apuestas que desea.");
        };
        QTest::newRow("vacío") << QString() << debe;
        QTest::newRow("0") << "0" << debe;
        // The set already has 16 columns, so there is nothing to adjust. The double space after
        // the number belongs to the expected message.
        QTest::newRow("igual") << "16"
                               << "Ya está ajustada la combinación a 16  apuestas.";
        // 9 would shrink the set of 16 and 17 and 25 would make it grow, so the lone column is
        // refused in both directions. All three are below the 27 columns of the base, which keeps
        // them clear of the last refusal.
        QTest::newRow("9") << "9" << sola("9");
        QTest::newRow("17") << "17" << sola("17");
        QTest::newRow("25") << "25" << sola("25");
        // 40 fills five slips exactly, so the only thing against it is that the base has no more
        // than 27 columns.
        QTest::newRow("más que la base")
            << "40"
            << "Ese número de columnas es mayor que las que tiene la Quiniela Base. Modifique "
               "primero la Quiniela Base.";
    }
    void ajustarRechaza()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        VentanaPrincipal w;
        combinacion(w, 16);
        control(w.panelBoletos, Boletos::opcionCondicionada)->setChecked(true);
        // A number typed earlier, which the player erases first.
        QTest::keyClicks(control(w.panelBoletos, Boletos::textoAjuste), "5");
        // A refusal must come before the work file is touched, so its bytes are compared
        // afterwards and not only its count.
        const QByteArray antes = readFile(trabajo("Cmb.tmp"));
        FakeUi ui;
        ajustarA(w, texto);
        QCOMPARE(ui.texts(), QStringList{mensaje});
        QCOMPARE(ui.boxes[0].message.icon, Icon::Information);
        QCOMPARE(readFile(trabajo("Cmb.tmp")), antes);
        QCOMPARE(w.estado().NumColCnd, 16);
        QVERIFY(!control(w.panelBoletos, Boletos::botonDetener)->isVisible());
    }

    // Both plays are reached and chosen by keyboard, whichever is chosen now.
    void ambasOpcionesConElTeclado()
    {
        FakeUi ui;
        VentanaPrincipal w;
        combinacion(w, 16, 8);
        auto *condicionada = control(w.panelBoletos, Boletos::opcionCondicionada);
        auto *reducida = control(w.panelBoletos, Boletos::opcionReducida);
        condicionada->setEnabled(true);
        reducida->setEnabled(true);
        clicEnOpcion(w.panelBoletos, Boletos::opcionReducida);
        w.show();
        w.panelBoletos->show();
        // Focus and key presses need the window to be active, not merely exposed as for a mouse
        // click.
        QVERIFY(QTest::qWaitForWindowActive(&w, kLongWaitMs));
        // Qt normally leaves a Tab stop only on the checked button of an exclusive group. Here
        // both options must be reachable, so the focus is followed back to the unchecked one and
        // forward again.
        reducida->setFocus();
        QTest::keyClick(reducida, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(condicionada->hasFocus());
        QTest::keyClick(condicionada, Qt::Key_Tab);
        QVERIFY(reducida->hasFocus());
        QTest::keyClick(reducida, Qt::Key_Left);
        QVERIFY(condicionada->hasFocus());
        // The answer is given after the arrow key and just before Space, because Space is the
        // press that chooses. Choosing the conditioned set while 8 reduced columns exist asks
        // whether to delete them, and Yes lets the choice go through.
        ui.answer(Answer::Yes);
        QTest::keyClick(condicionada, Qt::Key_Space);
        QVERIFY(condicionada->isChecked());
        QVERIFY(!reducida->isChecked());
        QTest::keyClick(condicionada, Qt::Key_Right);
        QVERIFY(reducida->hasFocus());
    }

    // A number is read from a box that holds one only: "12x9", set there by another road than
    // the keys, is no 12 and is named in the refusal.
    void ajustarATextoQueNoEsNumero()
    {
        VentanaPrincipal w;
        combinacion(w, 16);
        control(w.panelBoletos, Boletos::opcionCondicionada)->setChecked(true);
        const QByteArray antes = readFile(trabajo("Cmb.tmp"));
        FakeUi ui;
        // Typing could not produce this text, since the box drops letters as they are typed;
        // setText gets round that.
        control(w.panelBoletos, Boletos::textoAjuste)->setText(QStringLiteral("12x9"));
        pulsarBoton(w.panelBoletos, Boletos::botonAjustar);
        QCOMPARE(ui.texts(), QStringList{"\"12x9\" no es un número: en \"Ajustar nº de apuestas "
                                         "a:\" tiene que escribir con cifras el número de "
                                         "apuestas."});
        QCOMPARE(readFile(trabajo("Cmb.tmp")), antes);
        QCOMPARE(w.estado().NumColCnd, 16);
    }

    void ajustarCreceYReduce()
    {
        VentanaPrincipal w;
        combinacion(w, 8);
        control(w.panelBoletos, Boletos::opcionCondicionada)->setChecked(true);
        FakeUi ui;
        // Growing from 8 to 18 adds 10 columns out of a base of 27. As the whole base isn't being
        // asked for, the job runs without a question.
        ajustarA(w, "18"); // 8 of 27: no question
        QVERIFY(ui.texts().isEmpty());
        QCOMPARE(w.estado().NumColCnd, 18);
        QCOMPARE(jugadasEn(trabajo("Cmb.tmp")), 18);
        // A finished adjustment is saved at once: the saved file holds the same 18 played columns
        // as the work file, and the combination reads as saved.
        QCOMPARE(jugadasEn(trabajo("q.cnd")), 18);
        QCOMPARE(control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed(),
                 QString("18"));
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaCondicionadas)->text().trimmed(),
                 QString("18"));
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaGuardada)->text(), QString("SI"));
        QVERIFY(!w.estado().Generando);

        const QByteArray antes = readFile(trabajo("Cmb.tmp"));
        // Shrinking removes columns, so it asks first and proposes No. The same reduction from 18
        // to 16 is tried twice: No must leave the bytes of the work file alone, and Yes carries it
        // out.
        ui.answer(Answer::No);
        ajustarA(w, "16");
        QCOMPARE(ui.boxes.last().message.helpContext, 450);
        QCOMPARE(ui.boxes.last().message.defaultAnswer, Answer::No);
        QVERIFY(ui.texts().last().contains("a eliminar un"));
        QVERIFY(ui.texts().last().startsWith("Va a ajustar las apuestas a 16, "));
        QCOMPARE(readFile(trabajo("Cmb.tmp")), antes);

        ui.answer(Answer::Yes);
        ajustarA(w, "16");
        QCOMPARE(w.estado().NumColCnd, 16);
        QCOMPARE(jugadasEn(trabajo("Cmb.tmp")), 16);
        // Reducing doesn't shorten the file: the 18 records remain and 16 of them are played.
        // Counting records alone would miss the change.
        QCOMPARE(RecordFile(trabajo("Cmb.tmp"), 17).count(), 18);

        // With the quick basic window open nothing is asked.
        const qsizetype cajas = ui.boxes.size();
        w.estado().BasicaAbierta = true;
        ajustarA(w, "10");
        QCOMPARE(ui.boxes.size(), cajas);
        QCOMPARE(w.estado().NumColCnd, 10);
    }

    // Up to the whole base always asks; an excluded column of the base is played again.
    void ajustarHastaLaBase()
    {
        VentanaPrincipal w;
        baseConTriples(w, 0, 3);
        // Eight records with number 3 excluded leave 7 played columns, and all of them belong to
        // the base of 27.
        combinacion(w, 8, 0, {3});
        control(w.panelBoletos, Boletos::opcionCondicionada)->setChecked(true);
        FakeUi ui;
        ui.answer(Answer::No);
        ajustarA(w, "27");
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(ui.boxes[0].message.defaultAnswer, Answer::No);
        QCOMPARE(w.estado().NumColCnd, 7);

        ui.answer(Answer::Yes);
        ajustarA(w, "27");
        // The excluded record is played again instead of being written a second time: 8 existing
        // records plus 19 new ones make 27, and the played columns are 7 + 1 + 19 = 27. A
        // duplicate of column 3 would give 28 records.
        QCOMPARE(w.estado().NumColCnd, 27);
        QCOMPARE(w.estado().NumRegCnd, 27);
        const auto columnas = readRecords<RegColumna>(trabajo("Cmb.tmp"));
        QCOMPARE(columnas.size(), 27);
        QVERIFY(columnas[2].jugada());
        QCOMPARE(columnas[2], columnaNumerada(3));
    }

    // The count moves while the set shrinks; a stop before the writing leaves the file as it was.
    void reducirMuestraLaCuentaYSeDetiene()
    {
        VentanaPrincipal w;
        // 19,683 is 3 to the power of 9, a set large enough for the reduction to last while the
        // checks below look at it half way.
        combinacion(w, 19'683);
        control(w.panelBoletos, Boletos::opcionCondicionada)->setChecked(true);
        w.panelBoletos->mostrarJugadas(19'683);
        const QByteArray antes = readFile(trabajo("Cmb.tmp"));
        FakeUi ui;
        ui.answer(Answer::Yes);
        // The check waits until its first function is true and then runs the second in the middle
        // of the job. ran() must be verified, because a job that ended too soon would leave the
        // stop untested while the other comparisons could still pass.
        const MidJobCheck parada([&] { return w.estado().Generando; },
                                 [&] { control(w.panelBoletos, Boletos::botonDetener)->click(); });
        ajustarA(w, "16");
        QVERIFY(parada.ran());
        QCOMPARE(readFile(trabajo("Cmb.tmp")), antes);
        QCOMPARE(w.estado().NumColCnd, 19'683);
        QCOMPARE(control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed(),
                 QString("19.683"));
        // Parar stays set after a stopped job. The second run must clear it, or it would stop by
        // itself; the check at the end of the test confirms that it does.
        QVERIFY(w.estado().Parar);

        QStringList vistas;
        ui.answer(Answer::Yes);
        const MidJobCheck aMitad(
            [&] {
                const QString t =
                    control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed();
                // Only a value between the start and the end proves that the label moves during
                // the job, so both 19.683 and 16 are ruled out.
                return t != QLatin1String("19.683") && t != QLatin1String("16");
            },
            [&] { vistas << control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed(); });
        ajustarA(w, "16");
        QVERIFY(aMitad.ran());
        QVERIFY(!vistas.isEmpty());
        QCOMPARE(w.estado().NumColCnd, 16);
        QCOMPARE(jugadasEn(trabajo("Cmb.tmp")), 16);
        // As in other reductions, the removed columns stay in the file: all 19,683 records are
        // there and 16 are played.
        QCOMPARE(RecordFile(trabajo("Cmb.tmp"), 17).count(), 19'683);
        QCOMPARE(control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed(),
                 QString("16"));
        QVERIFY(!w.estado().Parar);
    }

    // A set holding every column can't take one more: the last slip is left with its one column.
    void completarConTodasLasColumnas()
    {
        VentanaPrincipal w;
        // The small set is only there to create the document and the base; the files and counters
        // are then replaced with the full set. Files and counters have to change together, as the
        // panel works with both.
        combinacion(w, 8);
        escribirPrimerasColumnas(trabajo("q.cnd"), int(TodasLasColumnas));
        escribirPrimerasColumnas(trabajo("Cmb.tmp"), int(TodasLasColumnas));
        EstadoCombinacion &e = w.estado();
        // The full set has 3 to the power of 14 columns, 4,782,969, which is 597,871 slips of
        // eight plus one column. The completion is therefore due, yet no different column exists,
        // and a random search for one could never end.
        e.NumRegCnd = e.NumColCnd = qint32(TodasLasColumnas);
        e.setCondicionadas(e.NumColCnd);
        FakeUi ui;
        ui.answer(Answer::No);
        control(w.panelBoletos, Boletos::opcionCondicionada)->click();
        QCOMPARE(ui.texts(),
                 (QStringList{UltimoBoleto,
                              "La combinación ya tiene todas las columnas posibles (4.782.969), "
                              "así que no se puede añadir ninguna distinta. El último boleto se "
                              "queda con una sola columna."}));
        QCOMPARE(ui.boxes[1].message.icon, Icon::Information);
        // The counters and both files keep the full count, and the option still ends up chosen
        // although the last slip was not completed.
        QCOMPARE(e.NumColCnd, qint32(TodasLasColumnas));
        QCOMPARE(e.NumRegCnd, qint32(TodasLasColumnas));
        QCOMPARE(RecordFile(trabajo("Cmb.tmp"), 17).count(), TodasLasColumnas);
        QCOMPARE(RecordFile(trabajo("q.cnd"), 17).count(), TodasLasColumnas);
        QCOMPARE(control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed(),
                 QString("4.782.969"));
        QVERIFY(control(w.panelBoletos, Boletos::opcionCondicionada)->isChecked());
    }

    // Entering "Boletos" with a full set played: the completion is offered once. Answered "Sí",
    // a column typed by hand is already in the set and "Salir" leaves it; the program says no
    // column can be added and asks nothing more.
    void completarTodasAlEntrarEnBoletosPreguntaUnaVez()
    {
        VentanaPrincipal w;
        combinacion(w, 8);
        // Record 1 is written again with "cnd" as the played set, so that entering the step finds
        // a choice already made and has to offer the completion without a click on the option.
        RegCombinacion documentoCnd;
        documentoCnd.Juega = QStringLiteral("cnd");
        writeRecord(documento(), 1, documentoCnd);
        escribirPrimerasColumnas(trabajo("q.cnd"), int(TodasLasColumnas));
        escribirPrimerasColumnas(trabajo("Cmb.tmp"), int(TodasLasColumnas));
        EstadoCombinacion &e = w.estado();
        e.NumRegCnd = e.NumColCnd = qint32(TodasLasColumnas);
        e.setCondicionadas(e.NumColCnd);
        // Step 4 has to be enabled by hand, since no earlier step was run in this window; a click
        // on a disabled button would do nothing.
        e.setPasoHabilitado(4, true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        FakeUi ui;
        ui.answer(Answer::Yes);
        // Fourteen signs fill one column, one for each match. Any column would do, because the set
        // holds them all, so "Incluir" is refused as a repeat and "Salir" closes the window with
        // nothing added.
        ui.modal([](QDialog &d) {
            teclearEnCelda(*control(d, AnadirColumnas::rejillaColumna), 0, 3,
                           QStringLiteral("11111111111111"));
            QTest::mouseClick(control(d, AnadirColumnas::botonIncluir), Qt::LeftButton);
            QTest::mouseClick(control(d, AnadirColumnas::botonSalir), Qt::LeftButton);
            return d.result();
        });
        QTest::mouseClick(control(w, Paso::botones, 4), Qt::LeftButton);
        const QStringList textos = ui.texts();
        // The order matters: the question, the refusal of the typed column, and the notice that
        // nothing can be added. A completion offered twice would give a fourth message and a
        // second dialog.
        QCOMPARE(textos.size(), 3);
        QCOMPARE(textos[0], UltimoBoleto);
        QVERIFY2(textos[1].startsWith("Esta columna ya está incluida en la combinación"),
                 qPrintable(textos[1]));
        QVERIFY2(textos[2].startsWith("La combinación ya tiene todas las columnas posibles"),
                 qPrintable(textos[2]));
        QCOMPARE(ui.modals.size(), 1);
        QCOMPARE(e.NumColCnd, qint32(TodasLasColumnas));
        QCOMPARE(RecordFile(trabajo("q.cnd"), 17).count(), TodasLasColumnas);
        QVERIFY(control(w.panelBoletos, Boletos::opcionCondicionada)->isChecked());
        QCOMPARE(juega(), QString("cnd"));
    }

    // A stop as soon as the run starts, while the set is read, leaves it as it was; one when
    // the count shows 17 keeps that column and completes the last slip.
    void detenerEnDiecisiete()
    {
        VentanaPrincipal w;
        combinacion(w, 16);
        // This must come after combinacion, which sets its own base. Matches 4 to 7 as triples
        // give 81 columns, enough for the target of 24.
        baseConTriples(w, 3, 4); // none of the 16 in the base: every draw adds one
        control(w.panelBoletos, Boletos::opcionCondicionada)->setChecked(true);
        const QByteArray antes = readFile(trabajo("Cmb.tmp"));
        FakeUi ui;
        {
            // The inner block ends the life of this check before the second run, so that it can't
            // stop that one too as soon as it starts.
            const MidJobCheck alEmpezar(
                [&] { return w.estado().Generando; },
                [&] { control(w.panelBoletos, Boletos::botonDetener)->click(); });
            ajustarA(w, "24");
            QVERIFY(alEmpezar.ran());
        }
        // Stopped at 16, the slips are still full, so there is nothing to complete and no message
        // is due.
        QVERIFY(ui.texts().isEmpty());
        QCOMPARE(readFile(trabajo("Cmb.tmp")), antes);
        QCOMPARE(w.estado().NumColCnd, 16);
        QVERIFY(w.estado().Parar);

        ui.answer(Answer::Yes);
        // Watching the label stops the job exactly at 17, two slips plus one column, on its way to
        // 24. Here the question offers a random column directly, so Yes brings the set to 18 with
        // no addition window.
        const MidJobCheck enDiecisiete(
            [&] {
                return control(w.panelBoletos, Boletos::etiquetaJugadas)->text().trimmed() ==
                       QLatin1String("17");
            },
            [&] { control(w.panelBoletos, Boletos::botonDetener)->click(); });
        ajustarA(w, "24");
        QVERIFY(enDiecisiete.ran());
        QCOMPARE(ui.texts(), (QStringList{"Es preciso agregar una columna para completar el último "
                                          "boleto. ¿Desea que el programa añada una generada "
                                          "aleatoriamente?",
                                          Aleatoria}));
        QCOMPARE(w.estado().NumColCnd, 18);
        QCOMPARE(RecordFile(trabajo("Cmb.tmp"), 17).count(), 18);
        QCOMPARE(RecordFile(trabajo("q.cnd"), 17).count(), 18);
        // Parar tells that the job was cut short, but what it had done by then is kept: the 18
        // columns are in both files and the combination counts as saved.
        QVERIFY(w.estado().Parar);
        QVERIFY(!w.estado().Generando);
        QVERIFY(!control(w.panelBoletos, Boletos::botonDetener)->isVisible());
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaGuardada)->text(), QString("SI"));
    }

    void teclasDelTextoAjuste()
    {
        VentanaPrincipal w;
        QLineEdit *t = control(w.panelBoletos, Boletos::textoAjuste);
        // Letters and signs are dropped as they are typed, so five keys leave three digits.
        // Backspace must still pass through the same filter.
        QTest::keyClicks(t, "1a2-3");
        QCOMPARE(t->text(), QString("123"));
        QTest::keyClick(t, Qt::Key_Backspace);
        QCOMPARE(t->text(), QString("12"));
        // Digits alone don't enable the button: one of the two plays has to be chosen as well, as
        // the next lines show.
        QVERIFY(!control(w.panelBoletos, Boletos::botonAjustar)->isEnabled());
        control(w.panelBoletos, Boletos::opcionCondicionada)->setChecked(true);
        QTest::keyClicks(t, "4");
        QVERIFY(control(w.panelBoletos, Boletos::botonAjustar)->isEnabled());
        {
            // While a job runs the box takes no digits, so the "5" is lost and the text stays at
            // 124. The guard frees the window again at the end of the block.
            BusyGuard ocupado(w.estadoOcupado());
            QTest::keyClicks(t, "5");
        }
        QCOMPARE(t->text(), QString("124"));
    }

    // F1 from a control inside a part of the main window opens that part's page, not the
    // window's own; each "Ayuda" of the slips panel keeps its block's page.
    void cadaParteDeLaVentanaDeclaraSuAyuda()
    {
        VentanaPrincipal w;
        // Pairs a control with the help page expected for it. A panel may have more than one: two
        // controls of pestanasBase give 1021 and 340, and three of panelBoletos give 160, 170 and
        // 1033.
        const std::pair<const QWidget *, int> partes[] = {
            {control(w, Paso::botones, 2), 140},
            {control(w.cuadroBase, CuadroBase::Controles::rejillaBase), 1020},
            {control(w.pestanasBase, PestanasBase::Controles::botonHistorico), 1021},
            {control(w.pestanasBase, PestanasBase::Controles::casillaPonderar), 340},
            {control(w.pestanasCondiciones->paginas[0], PaginaCondicion::Controles::casillaActivar,
                     0),
             81},
            {control(w.panelGenerar, Generar::botonGenerar), 150},
            {control(w.panelReducir, Reducir::botonReducir), 350},
            {control(w.panelBoletos, Boletos::opcionReducida), 160},
            {control(w.panelBoletos, Boletos::botonAyudaAjuste), 170},
            {control(w.panelBoletos, Boletos::botonAyudaSalidas), 1033}};
        for (const auto &[widget, contexto] : partes) {
            QVERIFY(widget);
            QCOMPARE(helpContext(widget), contexto);
        }
    }

    void botonesDeLosPaneles()
    {
        VentanaPrincipal w;
        // The three lists go by position: entry i of the signals belongs to button i and to flag
        // i, so a new button needs its place in all of them. SIGNAL() turns the name into text,
        // and a misspelt one is noticed only when the test runs.
        const std::pair<QObject *, const char *> senales[] = {
            {w.panelGenerar, SIGNAL(infoRechazos())},   {w.panelReducir, SIGNAL(infoReduccion())},
            {w.panelReducir, SIGNAL(tablaSistemas())},  {w.panelBoletos, SIGNAL(imprimirDorso())},
            {w.panelBoletos, SIGNAL(eliminarManual())}, {w.panelBoletos, SIGNAL(archivoTxt())},
            {w.panelBoletos, SIGNAL(archivoOficial())}};
        QPushButton *const botones[] = {control(w.panelGenerar, Generar::botonInfo),
                                        control(w.panelReducir, Reducir::botonInfo),
                                        control(w.panelReducir, Reducir::botonTabla),
                                        control(w.panelBoletos, Boletos::botonImprimirDorso),
                                        control(w.panelBoletos, Boletos::botonEliminarColumnas),
                                        control(w.panelBoletos, Boletos::botonArchivoTxt),
                                        control(w.panelBoletos, Boletos::botonArchivoOficial)};
        // Returns at once while busy: the generation's "&INFO" and the exclusion only.
        const bool conOcupada[] = {true, false, false, false, true, false, false};
        {
            // The exclusion window and the text file's layout dialog open once each and are
            // left at once; the official file needs a document.
            FakeUi ventanas;
            // One handler serves both dialogs. The exclusion window is left by its own button; the
            // other one is answered with 0, the value of QDialog::Rejected, so no file is written.
            const auto salir = [](QDialog &d) {
                if (qobject_cast<VentanaEliminarColumnas *>(&d) != nullptr) {
                    control(d, EliminarColumnas::botonSalir)->click();
                    return d.result();
                }
                return 0;
            };
            ventanas.modal(salir);
            ventanas.modal(salir);
            for (int i = 0; i < 7; ++i) {
                QSignalSpy spy(senales[i].first, senales[i].second);
                // Buttons are enabled by hand because some depend on the state, such as the
                // official file, which needs 200 columns; a click on a disabled button emits
                // nothing.
                botones[i]->setEnabled(true);
                botones[i]->click();
                QCOMPARE(spy.size(), 1);
                // The guard lasts until the end of this turn, so the next button starts with the
                // window free. The second click adds a signal only where the flag is false, which
                // gives 2 instead of 1.
                BusyGuard ocupado(w.estadoOcupado());
                botones[i]->click();
                QCOMPARE(spy.size(), conOcupada[i] ? 1 : 2);
            }
            // The text file button sent its signal twice, but its dialog opened once: the click
            // made while busy opened nothing. The names come in the order of the buttons.
            QCOMPARE(ventanas.modals,
                     (QStringList{EliminarColumnas::ventana.text(), TipoArchivo::ventana.text()}));
        }

        // Without the help file beside the program, a help button can only say that the help isn't
        // installed. That turns each press into one message that can be counted.
        QFile::remove(programFolder() + "/Corvanta.qch");
        const std::tuple<QPushButton *, int, bool> ayudas[] = {
            {control(w.panelGenerar, Generar::botonAyudaGenerar), 150, true},
            {control(w.panelReducir, Reducir::botonAyudaReducir), 350, false},
            {control(w.panelBoletos, Boletos::botonAyudaSalidas), 1033, true},
            {control(w.panelBoletos, Boletos::botonAyudaJugada), 160, true},
            {control(w.panelBoletos, Boletos::botonAyudaAjuste), 170, true}};
        FakeUi ui;
        // Here conOcupada true means that a click while busy adds no message. Only the help of the
        // reducing panel is false: it starts with 1 message, has 2 after the free click and 3
        // after the busy one.
        for (const auto &[boton, contexto, conOcupada] : ayudas) {
            QCOMPARE(boton->property("contextoAyuda").toInt(), contexto);
            const qsizetype antes = ui.boxes.size();
            boton->click();
            QCOMPARE(ui.boxes.size(), antes + 1);
            QVERIFY(ui.texts().last().contains("no está instalada"));
            BusyGuard ocupado(w.estadoOcupado());
            boton->click();
            QCOMPARE(ui.boxes.size(), antes + (conOcupada ? 1 : 2));
        }
    }

    // Each condition tab, chosen on its tab, opens its own part of the conditions' page, headed
    // by the tab's name, by F1 from inside it and by its "Ayuda".
    void ayudaDeCadaPestanaDeCondiciones_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("ancla");
        // The position in the list is the number of the tab. Tabs 3 and 4 share one part of the
        // page, so the row names carry the number to stay distinct, as in "parejas3" and
        // "parejas4".
        const char *const anclas[] = {"generales",     "seguidos",     "interrupciones", "parejas",
                                      "parejas",       "grupos",       "aciertos",       "sumas",
                                      "comparaciones", "repeticiones", "consecutivas"};
        for (int i = 0; i < int(std::size(anclas)); ++i)
            QTest::newRow(anclas[i] + QByteArray::number(i)) << i << QString::fromLatin1(anclas[i]);
    }

    void ayudaDeCadaPestanaDeCondiciones()
    {
        QFETCH(int, pestana);
        QFETCH(QString, ancla);
        useHelpFile(QStringLiteral(CORVANTA_AYUDA_QCH));
        // Runs however the test ends, also when a failed QVERIFY returns early, so neither the
        // help window nor the help file passes on to another test.
        const auto antes = qScopeGuard([] {
            if (HelpWindow *h = HelpWindow::current())
                h->close();
            useHelpFile({});
        });
        FakeUi ui;
        WindowKeys teclas;
        // F1 is handled by a filter on the whole application, which this test has to install
        // itself. Qt drops the filter when teclas is destroyed at the end of the test.
        qApp->installEventFilter(&teclas);
        VentanaPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        w.pestanasCondiciones->show();
        // The strip shows the tabs it holds whole; its arrow goes on to the others.
        QTabBar *barra = w.pestanasCondiciones->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
        auto *siguiente =
            w.pestanasCondiciones->findChild<QToolButton *>(WholeTabs::Controls::after.text());
        // A tab that the strip shows is clicked directly; otherwise the arrow is pressed and the
        // strip looked at again. The loop ends when the wanted tab is current, and for tab 0 it
        // doesn't run at all.
        while (w.pestanasCondiciones->currentIndex() < pestana) {
            if (barra->isTabVisible(pestana)) {
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pestana).center());
                break;
            }
            QVERIFY(siguiente && siguiente->isVisible());
            QTest::mouseClick(siguiente, Qt::LeftButton);
        }
        QCOMPARE(w.pestanasCondiciones->currentIndex(), pestana);
        const QString titulo = w.pestanasCondiciones->tabText(pestana);
        QWidget *dentro = control(w.pestanasCondiciones->paginas[pestana],
                                  PaginaCondicion::Controles::casillaActivar, pestana);
        QVERIFY(dentro && dentro->isVisible());
        dentro->setFocus();
        // The first turn uses F1 with the focus inside the tab, the second the tab's own button,
        // and both must lead to the same part of the same page.
        for (const bool boton : {false, true}) {
            if (boton)
                QTest::mouseClick(control(w.pestanasCondiciones->paginas[pestana],
                                          PaginaCondicion::Controles::botonAyuda, pestana),
                                  Qt::LeftButton);
            else
                QTest::keyClick(dentro, Qt::Key_F1);
            HelpWindow *h = HelpWindow::current();
            // If no help window appears, the messages shown by the program are printed, as they
            // may tell the reason.
            QVERIFY2(h && h->isVisible(), qPrintable(ui.texts().join('\n')));
            QCOMPARE(h->browser()->source().fileName(), QStringLiteral("condiciones.html"));
            QCOMPARE(h->browser()->source().fragment(), ancla);
            const QString parte = textoDeLaParte(*h->browser()->document(), ancla);
            QVERIFY2(parte.contains(titulo), qPrintable(parte + " / " + titulo));
            h->close();
            // Waits until the closed window is really gone, so the second turn can't pass by
            // finding the window that the first one opened.
            QTRY_VERIFY_WITH_TIMEOUT(!HelpWindow::current(), kLongWaitMs);
        }
    }
};

// The class with Q_OBJECT is declared in this source and not in a header, so the code moc
// generates for it has to be included below, after the class.
CORVANTA_TEST_MAIN(TestPanelBoletos)
#include "tst_panelboletos.moc"
