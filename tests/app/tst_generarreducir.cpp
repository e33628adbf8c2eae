/*
 * Drives the generate and reduce steps of the main window through their buttons, then checks the
 * combination state, the labels and the bytes of the two result files. Generating writes Cmb.tmp
 * and opens step 3, and reducing writes Red.tmp, so most tests mark a base, press step 2 and
 * generate before they reduce. Both files hold 17-byte records: 14 signs, the two characters of
 * the Pleno al 15 and a closing "0". Clicks return when the job ends, so checks on a running job
 * are set up beforehand with MidJobCheck, and message boxes are caught by a FakeUi built before
 * the click.
 */
#include "app/ui/avisoboletos.h"
#include "app/ui/botonespaso.h"
#include "app/ui/ventanaprincipal.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "conditions/estadocondiciones.h"
#include "generation/cobertura.h"
#include "generation/generacion.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/grid.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/midjobcheck.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"
#include "support/ventanas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

using Generar = PanelGenerar::Controles;
using Reducir = PanelReducir::Controles;
using Paso = BotonesPaso::Controles;

QString trabajo(const char *nombre)
{
    return joinPath(RutaTrabajo(), QString::fromLatin1(nombre));
}

// Tests count the visible notices after a job, so one left open from an earlier step would spoil
// the next count. topLevelWidgets() returns its own list, so closing windows does not disturb the
// loop.
void cerrarAvisos()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<AvisoBoletos *>(w) != nullptr)
            w->close();
    }
}

// Match m gets signos[m] signs from "1" on; the Pleno al 15 is "1M".
void marcarBase(VentanaPrincipal &w, const QList<int> &signos)
{
    // Starts with no sign marked, so a match given 2 gets "1" and "X" and one given 3 gets all
    // three. signos needs 14 entries, as the loop indexes it without checking its length. The
    // product of the entries is the number of columns the base yields.
    PronosticoBase::Marcas marcas{};
    for (int m = 0; m < 14; ++m) {
        for (int s = 0; s < signos[m]; ++s)
            marcas[m][s] = true;
    }
    w.base().setMarcas(marcas);
    w.estado().Pleno15Base = QStringLiteral("1M");
    // The steps a loaded jornada and a marked base open.
    for (int paso = 0; paso <= 2; ++paso)
        w.estado().setPasoHabilitado(paso, true);
}

// Calls the generator directly, without the panel, to get the full output a stopped run is
// compared with. It writes to its own file, since Cmb.tmp belongs to the run under test, and
// passes the same "1M" pleno that marcarBase sets, as otherwise the records would differ in their
// last bytes.
QByteArray generacionCompleta(const PronosticoBase::Marcas &marcas)
{
    RechazosCondiciones r;
    GenerarColumnas(marcas, {'1', 'M'}, nullptr, r, trabajo("Completo.tmp"));
    return readFile(trabajo("Completo.tmp"));
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one. The
// working folder and the settings file are what one test could pass on to the next, which is why
// init() resets both.
class TestGenerarReducir : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // removeRecursively() deletes the folder itself too, so it has to be created again before
        // a test writes into it. The settings file is removed before the save, or the saved value
        // would go with it.
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(RutaTrabajo());
        QFile::remove(Settings::filePath(QString::fromLatin1(Settings::kMainApp)));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
    }

    void cleanup()
    {
        QVERIFY(!EventPump::checkWaiting());
        cerrarAvisos();
    }

    void reduccionAl13AlArrancar()
    {
        VentanaPrincipal w;
        QVERIFY(control(w.panelReducir, Reducir::opcionesNivel, 0)->isChecked());
        QCOMPARE(control(w.panelReducir, Reducir::opcionesNivel, 0)->text(),
                 QString(" Reducir al 13"));
        QCOMPARE(control(w.panelGenerar, Generar::botonDetener)->text(), QString("&Detener"));
        QCOMPARE(control(w.panelReducir, Reducir::botonDetener)->text(), QString("&Detener"));
        // With no job running there is nothing to stop, so both stop buttons start disabled.
        QVERIFY(!control(w.panelGenerar, Generar::botonDetener)->isEnabled());
        QVERIFY(!control(w.panelReducir, Reducir::botonDetener)->isEnabled());
    }

    // The steps and their buttons pressed in turn, the files and counts final when each click
    // returns, which the quick windows rely on.
    void generarYReducirSinCondiciones()
    {
        VentanaPrincipal w;
        // The signs multiply to 3*3*2*3*2*3*2 = 648 columns, from four triples and three doubles.
        marcarBase(w, {3, 3, 2, 3, 1, 2, 3, 1, 2, 1, 1, 1, 1, 1});
        pulsarBoton(w, Paso::botones, 2);
        pulsarBoton(w.panelGenerar, Generar::botonGenerar);
        EstadoCombinacion &e = w.estado();
        QCOMPARE(e.NumRegCnd, 648);
        QCOMPARE(e.NumColCnd, 648);
        // Counts the records in the file itself, so the counters in the state are checked against
        // what was really written.
        QCOMPARE(RecordFile(trabajo("Cmb.tmp"), 17).count(), 648);
        QCOMPARE(e.condicionadas(), std::optional<qint64>(648));
        // The price is 0.75 a column: 648 * 0.75 = 486 here, and 72 * 0.75 = 54 once reduced.
        QCOMPARE(e.precio(), std::optional<double>(486));
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasApuestas, 1)->text(), QString(" 648"));
        QVERIFY(w.condiciones().Rechazos == RechazosCondiciones{});
        QVERIFY(e.pasoHabilitado(3));
        // Generating opens the reduction step and no further one.
        QVERIFY(!e.pasoHabilitado(4));
        QVERIFY(!e.Generando);
        QVERIFY(!control(w.panelGenerar, Generar::botonDetener)->isEnabled());
        QVERIFY(!control(w.panelGenerar, Generar::botonInfo)->isEnabled());
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 1);
        // Closes the generation notice so that the single one counted at the end can only come
        // from the reduction.
        cerrarAvisos();

        pulsarBoton(w, Paso::botones, 3);
        QVERIFY(control(w.panelReducir, Reducir::botonReducir)->isEnabled());
        pulsarBoton(w.panelReducir, Reducir::botonReducir);
        // 72 is a ninth of 648: nine columns for the four triples, times the 2*2*2 = 8
        // combinations of the doubles.
        QCOMPARE(e.NumRegRed, 72);
        QCOMPARE(e.NumColRed, 72);
        QCOMPARE(e.Reduce, 0);
        QCOMPARE(e.reducidas(0), std::optional<qint64>(72));
        // Only the level that was reduced gets a count; the others stay empty rather than zero.
        QCOMPARE(e.reducidas(1), std::nullopt);
        QCOMPARE(e.precio(), std::optional<double>(54));
        QCOMPARE(control(w.panelReducir, Reducir::etiquetasCuentas, 1)->text(), QString(" 72"));
        const QByteArray red = readFile(trabajo("Red.tmp"));
        QCOMPARE(red.size(), 72 * 17);
        // Steps through whole records; bytes 14 to 16 carry the pleno "1M" and the closing "0".
        for (qsizetype i = 0; i < red.size(); i += 17)
            QCOMPARE(red.mid(i + 14, 3), QByteArray("1M0"));
        QVERIFY(control(w.panelReducir, Reducir::botonInfo)->isEnabled());
        QVERIFY(!control(w.panelReducir, Reducir::botonDetener)->isEnabled());
        QCOMPARE(control(w.panelReducir, Reducir::barraAvance)->value(),
                 control(w.panelReducir, Reducir::barraAvance)->maximum());
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 1);
    }

    void reducirConCondicionesIgualALaLiteral()
    {
        VentanaPrincipal w;
        marcarBase(w, {3, 3, 3, 3, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1});
        EstadoCondiciones &c = w.condiciones();
        c.activas[CondGenerales] = 1;
        c.MaxV = c.MaxX = c.Max2 = 14;
        c.MinXF = 1;
        c.MaxXF = 4;
        c.Min2F = 0;
        c.Max2F = 14;
        c.MinVF = 0;
        c.MaxVF = 14;
        pulsarBoton(w, Paso::botones, 2);
        // NCond is not set by this test: it reads 1 after step 2 is pressed, with one group
        // active.
        QCOMPARE(c.NCond, 1);
        pulsarBoton(w.panelGenerar, Generar::botonGenerar);
        EstadoCombinacion &e = w.estado();
        QVERIFY(e.NumRegCnd > 1);
        QVERIFY(c.Rechazos.NGral > 0);
        // Every column of the base is either kept or rejected by the one active group, so the two
        // counts add up to 3^5 * 2^3 = 1944.
        QCOMPARE(c.Rechazos.NGral + e.NumRegCnd, 1944.0);
        QVERIFY(control(w.panelGenerar, Generar::botonInfo)->isEnabled());

        pulsarBoton(w, Paso::botones, 3);
        control(w.panelReducir, Reducir::opcionesNivel, 1)->setChecked(true);
        pulsarBoton(w.panelReducir, Reducir::botonReducir);
        // Builds the expected file from the generated one: the first 14 bytes of each record go
        // through the literal covering, and the pleno and closing "0" are put back. The comparison
        // is byte for byte, so the order of the chosen columns has to match as well as the set.
        // Level option 1 pairs with a covering argument of 2.
        std::vector<std::string> cmb;
        const QByteArray datos = readFile(trabajo("Cmb.tmp"));
        for (qsizetype i = 0; i < datos.size(); i += 17)
            cmb.emplace_back(datos.constData() + i, 14);
        QByteArray esperado;
        for (const std::string &col : CoberturaLiteral(cmb, 2))
            esperado += QByteArray(col.data(), 14) + "1M0";
        QCOMPARE(readFile(trabajo("Red.tmp")), esperado);
        QCOMPARE(e.NumRegRed, qint32(esperado.size() / 17));
        QCOMPARE(e.reducidas(1), std::optional<qint64>(e.NumRegRed));
        QCOMPARE(e.Reduce, 1);
    }

    void sinSistemaNoHayReducida()
    {
        VentanaPrincipal w;
        marcarBase(w, {2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        pulsarBoton(w, Paso::botones, 2);
        pulsarBoton(w.panelGenerar, Generar::botonGenerar);
        cerrarAvisos();
        // Plants the traces of an earlier reduction, a Red.tmp and a count of 4, so the test can
        // tell that a refused reduction clears both. The base has just two doubles, 2*2 = 4
        // columns, for which no reduced system exists.
        QFile::copy(trabajo("Cmb.tmp"), trabajo("Red.tmp"));
        w.estado().NumRegRed = 4;
        pulsarBoton(w, Paso::botones, 3);
        FakeUi ui;
        pulsarBoton(w.panelReducir, Reducir::botonReducir);
        QCOMPARE(ui.texts(), QStringList{"No hay ningún sistema reducido incluido en el programa "
                                         "que se ajuste a la Quiniela Base al 13."});
        QVERIFY(!QFile::exists(trabajo("Red.tmp")));
        QCOMPARE(w.estado().NumRegRed, 0);
        QCOMPARE(w.estado().reducidas(0), std::nullopt);
        QCOMPARE(control(w.panelReducir, Reducir::etiquetasCuentas, 1)->text(), QString(" 0"));
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 0);
        QVERIFY(!w.estado().Generando);
    }

    void seleccionDePartidos()
    {
        VentanaPrincipal w;
        w.panelReducir->disponer();
        marcarBase(w, {3, 1, 2, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1});
        // The reduction step opens once a set is generated.
        pulsarBoton(w, Paso::botones, 2);
        pulsarBoton(w.panelGenerar, Generar::botonGenerar);
        cerrarAvisos();
        pulsarBoton(w, Paso::botones, 3);
        Grid &partidos = *control(w.panelReducir, Reducir::rejillaPartidos);
        // Row 1 is a match with a single sign, so the click picks nothing. Row 2 is a double and
        // shows its signs "1X"; a second click on it drops the pick, and boolSelRed goes back to
        // false with the last one.
        clicEnCelda(partidos, 1, 1);
        QCOMPARE(control(w.panelReducir, Reducir::rejillaPartidos)->text(1, 1), QString());
        QVERIFY(!w.estado().boolSelRed);
        clicEnCelda(partidos, 2, 1);
        QCOMPARE(control(w.panelReducir, Reducir::rejillaPartidos)->text(2, 1), QString("1X"));
        QVERIFY(w.estado().boolSelRed);
        clicEnCelda(partidos, 2, 1);
        QVERIFY(!w.estado().boolSelRed);
        // Three picked triples with two left out: the 5-row system times 3 times 3.
        for (int fila : {0, 3, 4})
            clicEnCelda(partidos, fila, 1);
        QCOMPARE(control(w.panelReducir, Reducir::rejillaPartidos)->text(0, 1), QString("1X2"));
        pulsarBoton(w, Paso::botones, 2);
        pulsarBoton(w.panelGenerar, Generar::botonGenerar);
        cerrarAvisos();
        w.panelReducir->show();
        pulsarBoton(w.panelReducir, Reducir::botonReducir);
        // The double at row 2 is not picked either, so it multiplies the result too: 5 * 3 * 3 * 2
        // = 90 columns out of 3^5 * 2 = 486.
        QCOMPARE(w.estado().NumRegRed, 5 * 3 * 3 * 2);
    }

    // A stop leaves the prefix; while the run goes on a second click starts nothing, the
    // document commands refuse, and the pointers tell the running panel from its "&Detener".
    void generacionDetenida()
    {
        VentanaPrincipal w;
        // Thirteen triples give 3^13 = 1,594,323 columns, enough for the run to be caught halfway.
        marcarBase(w, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1});
        const QByteArray completo = generacionCompleta(w.base().marcas());
        pulsarBoton(w, Paso::botones, 2);
        EstadoCombinacion &e = w.estado();
        // A failed QCOMPARE or QVERIFY inside the lambda returns from the lambda only. The flag is
        // set on its last line, so the check after the click also fails if the lambda never ran or
        // left early.
        bool comprobado = false;
        // Has to exist before the click, which does not return until the job is over. The
        // condition waits for some columns to be written, so the stop leaves a prefix that is not
        // empty.
        const MidJobCheck durante(
            [&] { return e.Generando && e.NumRegCnd > 0; },
            [&] {
                QCOMPARE(w.panelGenerar->cursor().shape(), Qt::WaitCursor);
                QCOMPARE(control(w.panelGenerar, Generar::botonDetener)->cursor().shape(),
                         Qt::ArrowCursor);
                QVERIFY(control(w.panelGenerar, Generar::botonDetener)->isEnabled());
                QVERIFY(QGuiApplication::overrideCursor() == nullptr);
                QVERIFY(w.ocupada());
                // The count is taken before the three refused actions; a second run or a new
                // combination would change it, and the press on step 0 would move pasoActual()
                // away from 2.
                const qint32 antes = e.NumRegCnd;
                w.panelGenerar->generar();
                w.nuevaCombinacion();
                pulsarBoton(w, Paso::botones, 0);
                QCOMPARE(e.NumRegCnd, antes);
                QCOMPARE(e.pasoActual(), 2);
                control(w.panelGenerar, Generar::botonDetener)->click();
                QVERIFY(e.Parar);
                QCOMPARE(w.panelGenerar->cursor().shape(), Qt::ArrowCursor);
                comprobado = true;
            });
        pulsarBoton(w.panelGenerar, Generar::botonGenerar);
        QVERIFY(comprobado);
        QVERIFY(!e.Generando);
        // The stop request is cleared when the run ends, so it cannot cut short the next one.
        QVERIFY(!e.Parar);
        const QByteArray parcial = readFile(trabajo("Cmb.tmp"));
        QVERIFY(parcial.size() > 0 && parcial.size() < completo.size());
        // A stopped file has to be an exact prefix of the full one, cut at a record boundary, with
        // the counters matching its size.
        QCOMPARE(parcial, completo.left(parcial.size()));
        QCOMPARE(qint64(e.NumRegCnd) * 17, parcial.size());
        QCOMPARE(e.NumColCnd, e.NumRegCnd);
        // The counters keep the partial number, but the count offered to later steps and the price
        // stay empty, and step 3 stays closed, because the set is incomplete.
        QCOMPARE(e.condicionadas(), std::nullopt);
        QCOMPARE(e.precio(), std::nullopt);
        QVERIFY(!e.pasoHabilitado(3));
        // The label groups thousands with dots, as in " 4.782.969", so they are removed before the
        // text is read as a number.
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasApuestas, 1)
                     ->text()
                     .trimmed()
                     .remove(QLatin1Char('.'))
                     .toInt(),
                 e.NumRegCnd);
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 0);
        QVERIFY(!w.ocupada());
        QCOMPARE(w.panelGenerar->cursor().shape(), Qt::ArrowCursor);
        // An arrow shape alone could also come from a cursor set on the panel; the attribute being
        // off shows that the wait cursor was unset.
        QVERIFY(!w.panelGenerar->testAttribute(Qt::WA_SetCursor));
    }

    // "VerAp1" off: no running count, the final one at the end; "AvBoletos" "NO": no notice.
    void ajustesDeVista()
    {
        // Both settings are stored before the window is built, so they are in place whenever it
        // reads them.
        Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("VerAp1"),
                       QStringLiteral("0"));
        Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("AvBoletos"),
                       QStringLiteral("NO"));
        VentanaPrincipal w;
        marcarBase(w, QList<int>(14, 3));
        pulsarBoton(w, Paso::botones, 2);
        EstadoCombinacion &e = w.estado();
        QString enCurso;
        const MidJobCheck durante(
            [&] { return e.Generando && e.NumRegCnd > 0; },
            [&] {
                // The added bar tells an empty label seen during the run, "|", from a check that
                // never ran, which would leave the string empty.
                enCurso = control(w.panelGenerar, Generar::etiquetasApuestas, 1)->text() + u'|';
            });
        pulsarBoton(w.panelGenerar, Generar::botonGenerar);
        QCOMPARE(enCurso, QString("|"));
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasApuestas, 1)->text(),
                 QString(" 4.782.969"));
        // The bar ends at the number of combinations in the base, 3^14 = 4,782,969.
        QCOMPARE(control(w.panelGenerar, Generar::barraAvance)->value(), 4782969);
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 0);
        QVERIFY(e.pasoHabilitado(3));
    }

    // The covering of the full 3^14 set at al 13 runs long enough to be stopped.
    void reduccionDetenidaConAviso()
    {
        VentanaPrincipal w;
        marcarBase(w, QList<int>(14, 3));
        pulsarBoton(w, Paso::botones, 2);
        pulsarBoton(w.panelGenerar, Generar::botonGenerar);
        cerrarAvisos();
        // Set after the generation, so the full set is kept in Cmb.tmp while the reduction takes
        // the covering path that conditions call for instead of a ready-made system.
        w.condiciones().NCond = 1;
        pulsarBoton(w, Paso::botones, 3);
        EstadoCombinacion &e = w.estado();
        bool detenida = false;
        // Waits for Red.tmp to exist, so the stop comes once the reduction has begun its output.
        const MidJobCheck durante([&] { return e.Generando && QFile::exists(trabajo("Red.tmp")); },
                                  [&] {
                                      control(w.panelReducir, Reducir::botonDetener)->click();
                                      detenida = true;
                                  });
        pulsarBoton(w.panelReducir, Reducir::botonReducir);
        QVERIFY(detenida);
        const QByteArray parcial = readFile(trabajo("Red.tmp"));
        QCOMPARE(qint64(e.NumRegRed) * 17, parcial.size());
        QCOMPARE(e.NumColRed, e.NumRegRed);
        QVERIFY(e.NumRegRed < 1195743);
        // None of the four levels gets a count from a stopped run, although NumRegRed keeps the
        // partial number.
        for (int k = 0; k < 4; ++k)
            QCOMPARE(e.reducidas(k), std::nullopt);
        QCOMPARE(e.precio(), std::nullopt);
        QCOMPARE(e.Reduce, 0);
        // Unlike a stopped generation, which shows no notice, a stopped reduction still shows one.
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 1);
        cerrarAvisos();
        pulsarBoton(w.panelReducir, Reducir::botonReducir);
        // The second run starts afresh and finishes. As it picks columns in the same order, the
        // stopped file is a prefix of the full one.
        QCOMPARE(e.NumRegRed, 1195743);
        QCOMPARE(readFile(trabajo("Red.tmp")).left(parcial.size()), parcial);
    }

    void errorEnLaGeneracion()
    {
        VentanaPrincipal w;
        marcarBase(w, QList<int>(14, 1));
        // A directory named Cmb.tmp cannot be deleted as a file, which makes the generation fail
        // at its first step, before any column is written.
        QVERIFY(QDir().mkpath(trabajo("Cmb.tmp")));
        pulsarBoton(w, Paso::botones, 2);
        FakeUi ui;
        pulsarBoton(w.panelGenerar, Generar::botonGenerar);
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.boxes[0].message.text.startsWith("Error: No se pudo borrar el archivo "));
        QCOMPARE(ui.boxes[0].message.icon, Icon::Information);
        QCOMPARE(w.estado().NumRegCnd, 0);
        QVERIFY(!w.estado().Generando);
        QVERIFY(!w.ocupada());
        QVERIFY(!control(w.panelGenerar, Generar::botonDetener)->isEnabled());
        // Step 3 stays closed, so a failed generation cannot lead on to a reduction.
        QVERIFY(!w.estado().pasoHabilitado(3));
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 0);
    }

    void errorEnLaCobertura()
    {
        VentanaPrincipal w;
        marcarBase(w, {3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        w.condiciones().NCond = 1;
        // The state claims 20 records while the file gets only 9, so the covering runs out of data
        // partway through. Step 3 is opened by hand because no generation runs here.
        w.estado().NumRegCnd = 20;
        QByteArray cmb;
        for (int i = 0; i < 9; ++i)
            cmb += QByteArray(14, "1X2"[i % 3]) + "1M0";
        writeFile(trabajo("Cmb.tmp"), cmb);
        w.estado().setPasoHabilitado(3, true); // as a generation leaves it
        pulsarBoton(w, Paso::botones, 3);
        FakeUi ui;
        pulsarBoton(w.panelReducir, Reducir::botonReducir);
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.boxes[0].message.text.startsWith("Error: El archivo "));
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        // Whatever was written before the failure, the counter has to agree with the records
        // really in Red.tmp.
        QCOMPARE(qint64(w.estado().NumRegRed), RecordFile(trabajo("Red.tmp"), 17).count());
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 0);
        QVERIFY(!w.estado().Generando);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here; without it the
// meta-object code for Q_OBJECT would be undefined at link time.
CORVANTA_TEST_MAIN(TestGenerarReducir)
#include "tst_generarreducir.moc"
