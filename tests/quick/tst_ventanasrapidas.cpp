/*
 * Drives the four quick windows (the reduction table and the very reduced, basic and percentages
 * wizards) through their real controls. Principal stands in for the main window: it logs the steps
 * a wizard asks for and can be told to fail or throw. A typical test sets the base with
 * cuatroTriples, lets FakeUi catch messages and supply queued answers, fills the controls, presses
 * Generar, and compares the messages, the logged steps and the shared state in estadoComb and
 * estadoCond. A wizard that completes its work goes away by itself, while one that refuses or
 * fails stays open.
 */
#include "common/combinacion.h"
#include "common/regcolumna.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/grid.h"
#include "quick/tablareducciones.h"
#include "quick/ui/ventanamuyreducida.h"
#include "quick/ui/ventanaquinielabasica.h"
#include "quick/ui/ventanaquinielaporcentajes.h"
#include "quick/ui/ventanatablareducciones.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/principalsimulada.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using Basica = VentanaQuinielaBasica::Controles;
using MuyReducida = VentanaMuyReducida::Controles;
using Porcentajes = VentanaQuinielaPorcentajes::Controles;
using Tabla = VentanaTablaReducciones::Controles;

namespace {

const QString Terminado = QStringLiteral("Proceso terminado. Ya puede imprimir sus boletos");

// Records the steps driven, in order; a step named in falla fails.
class Principal : public PrincipalSimulada
{
public:
    QStringList pasos;
    // Must match the logged name to the letter, level included, as in "Reducir0"; while it is
    // empty no step fails.
    QString falla;

    // Logs the name before deciding the result, so a step that fails still shows in pasos as the
    // last one reached.
    ResultadoPaso paso(const QString &nombre)
    {
        pasos << nombre;
        return nombre == falla ? ResultadoPaso::Fallido : ResultadoPaso::Hecho;
    }
    void PulsarPaso(int i) override { pasos << QStringLiteral("Paso%1").arg(i); }
    ResultadoPaso Generar() override
    {
        // Thrown before anything is logged or stored, so pasos has no "Generar" after an error.
        if (lanza)
            throw Error(QStringLiteral("disco lleno"));
        // Tells the wizard how many columns survive the conditions, so it has to be set before the
        // step returns.
        estadoComb.setCondicionadas(condicionadas);
        return paso("Generar");
    }
    ResultadoPaso Reducir(int nivel) override
    {
        return paso(QStringLiteral("Reducir%1").arg(nivel));
    }
    ResultadoPaso GuardarMenu() override { return paso("Guardar"); }
    ResultadoPaso ElegirCondicionada() override { return paso("Condicionada"); }
    ResultadoPaso ElegirReducida() override { return paso("Reducida"); }
    ResultadoPaso Ajustar(int n) override { return paso(QStringLiteral("Ajustar%1").arg(n)); }
    void Guardar() override { pasos << "GuardarDocumento"; }
    void ReiniciarCondiciones(Reinicio) override { pasos << "Reiniciar"; }
    void RefrescarCondiciones() override { pasos << "Refrescar"; }
    // Large enough by default not to fall short of the columns the tests ask for; 0 stands for
    // conditions that leave nothing.
    qint64 condicionadas = 1000;
    bool lanza = false;
};

// Four triples and ten singles: 81 columns al directo.
void cuatroTriples(Principal &p)
{
    for (int m = 0; m < 14; ++m)
        for (int s = 0; s < 3; ++s)
            p.pronostico.setMarcado(m, s, m < 4 || s == 0);
    // The totals are written by hand to agree with the marks: 3 × 3 × 3 × 3 = 81.
    p.estadoComb.setAlDirecto(81);
    p.estadoComb.setTriples(4);
    p.estadoComb.setDobles(0);
}

// One of the two wizards with a price box over four triples, shown, with "4.5." typed in its price
// box, which keeps the focus.
std::unique_ptr<QWidget> asistenteConImporteMalo(Principal &p, bool porcentajes)
{
    cuatroTriples(p);
    std::unique_ptr<QWidget> v;
    if (porcentajes)
        v.reset(new VentanaQuinielaPorcentajes(p));
    else
        v.reset(new VentanaQuinielaBasica(p));
    v->show();
    // Focus needs a window that is really on screen, so the wait comes before setFocus.
    if (!QTest::qWaitForWindowExposed(v.get(), kLongWaitMs))
        qFatal("the wizard did not show");
    QLineEdit *importe =
        control(*v, porcentajes ? Porcentajes::textoImporte : Basica::textoImporte);
    importe->setFocus();
    // Up to "4.5" the text is an amount; the last point spoils it, so the box is left holding
    // something that must be refused.
    QTest::keyClicks(importe, "4.5.");
    return v;
}

} // namespace

class TestVentanasRapidas : public QObject
{
    Q_OBJECT

private slots:
    // Some tests place Cmb.tmp in the work folder themselves, so the folder has to exist before
    // the first of them runs.
    void initTestCase() { QDir().mkpath(RutaTrabajo()); }
    void tablaMuestraLosSistemas();
    void muyReducidaFijaLaFila();
    void muyReducidaAvisos_data();
    void muyReducidaAvisos();
    void muyReducidaSigueLosPasos();
    void muyReducidaSeParaEnUnFallo();
    void porcentajesComprueba_data();
    void porcentajesComprueba();
    void porcentajesSinSuma100NoTocaNada();
    void porcentajesTeclas();
    void porcentajesTecleadosEnLaCelda();
    void basicaComprueba_data();
    void basicaComprueba();
    void basicaEscribeLimites();
    void basicaErrorEnMinusculas();
    void porcentajesErrorDeArchivo();
    void basicaMuestraLoQueEstrecha();
    void cajaDePrecio_data();
    void cajaDePrecio();
    void basicaSinNingunaColumna();
    void generarRevisaElImporte();
    void cerradaEnLaCajaDePrecio_data();
    void cerradaEnLaCajaDePrecio();
};

// The grid has two heading rows and a hidden column 0, so cell (f, k) of the table is found at (f
// + 2, k + 2), and 73 + 2 rows give 75.
void TestVentanasRapidas::tablaMuestraLosSistemas()
{
    VentanaTablaReducciones v;
    QCOMPARE(v.objectName(), QStringLiteral("Form57"));
    QCOMPARE(v.pos(), QPoint(0, 0));
    Grid &g = *control(v, Tabla::rejillaReducciones);
    QCOMPARE(g.rows(), 75);
    QCOMPARE(g.colWidth(0), 0);
    for (int f = 0; f < TablaReducciones::NumFilas; ++f) {
        QCOMPARE(g.text(f + 2, 1), QString::fromUtf8(TablaReducciones::Filas()[f].etiqueta));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(g.text(f + 2, k + 2), TablaReducciones::TextoApuestas(f, k));
            QCOMPARE(g.cellBold(f + 2, k + 2), TablaReducciones::Negrita(f, k));
        }
    }
    QCOMPARE(g.text(74, 2), QStringLiteral("19.683"));
    QCOMPARE(g.text(0, 2), QString::fromUtf8("Nº de apuestas reducidas"));
    QCOMPARE(g.text(1, 3), QStringLiteral("Al 12"));
}

// Follows the grid through a series of bases. Fijar reads triples and doubles from estadoComb
// again on each call, ticks the row of that base, clears the earlier tick, and enables Generar
// when the table has such a row. Four doubles without triples have none, so the button stays
// disabled.
void TestVentanasRapidas::muyReducidaFijaLaFila()
{
    Principal p;
    {
        // The inner block ends the window's life before the last check, as its destruction is what
        // clears MuyReducidaAbierta here.
        VentanaMuyReducida v(p);
        QVERIFY(p.estadoComb.MuyReducidaAbierta);
        QCOMPARE(control(v, MuyReducida::rejillaReducciones)->colWidth(0), 390);
        v.Fijar();
        QVERIFY(!control(v, MuyReducida::botonGenerar)->isEnabled());
        p.estadoComb.setTriples(0);
        p.estadoComb.setDobles(4);
        v.Fijar();
        QVERIFY(!control(v, MuyReducida::botonGenerar)->isEnabled());
        p.estadoComb.setTriples(4);
        p.estadoComb.setDobles(0);
        v.Fijar();
        QVERIFY(control(v, MuyReducida::botonGenerar)->isEnabled());
        const int fila = TablaReducciones::FilaDe(4, 0) + 2;
        QVERIFY(control(v, MuyReducida::rejillaReducciones)->cellChecked(fila, 0));
        p.estadoComb.setDobles(1);
        v.Fijar();
        QVERIFY(!control(v, MuyReducida::rejillaReducciones)->cellChecked(fila, 0));
        QVERIFY(control(v, MuyReducida::rejillaReducciones)->cellChecked(fila + 1, 0));
    }
    QVERIFY(!p.estadoComb.MuyReducidaAbierta);
}

// The rows stand on both sides of each limit: up to 40000 columns there is no warning, up to
// 100000 a notice, and beyond that a question. The last row would need the question for its 200000
// columns, but the conditions are checked first and end the run.
void TestVentanasRapidas::muyReducidaAvisos_data()
{
    QTest::addColumn<double>("directo");
    QTest::addColumn<int>("condiciones");
    QTest::addColumn<QStringList>("avisos");
    const QString largo = QStringLiteral("El proceso puede ser largo, ¿desea continuar?");
    const QString tiempo = QStringLiteral("El proceso puede durar cierto tiempo");
    const QString cond = QString::fromUtf8(
        "Se detecta que hay Condiciones puestas. Para utilizar esta forma de generar apuestas "
        "reducidas no debe haber ninguna Condición activada.");
    QTest::newRow("40000") << 40000.0 << 0 << QStringList{Terminado};
    QTest::newRow("40001") << 40001.0 << 0 << QStringList{tiempo, Terminado};
    QTest::newRow("100000") << 100000.0 << 0 << QStringList{tiempo, Terminado};
    QTest::newRow("100001") << 100001.0 << 0 << QStringList{largo, Terminado};
    QTest::newRow("condicion primero") << 200000.0 << 1 << QStringList{cond};
}

void TestVentanasRapidas::muyReducidaAvisos()
{
    QFETCH(double, directo);
    QFETCH(int, condiciones);
    QFETCH(QStringList, avisos);
    FakeUi ui;
    if (avisos.size() == 2 && avisos[0].startsWith("El proceso puede ser"))
        ui.answer(Answer::Yes);
    Principal p;
    cuatroTriples(p);
    p.estadoComb.setAlDirecto(directo);
    p.estadoCond.NCond = condiciones;
    // On the heap, as a run that completes does away with the window; a refused one is left to the
    // test to delete.
    auto *v = new VentanaMuyReducida(p);
    v->Fijar();
    pulsarBoton(v, MuyReducida::botonGenerar);
    QCOMPARE(ui.texts(), avisos);
    if (condiciones == 0)
        QVERIFY(!p.estadoComb.MuyReducidaAbierta);
    else
        delete v;
}

// Pins the whole order of steps for a successful run, and shows that choosing a level the table
// lacks stops the run before its first step. The option index counts down from 13, so 2 is al 11
// and 1 is al 12, and that same index is passed to Reducir.
void TestVentanasRapidas::muyReducidaSigueLosPasos()
{
    FakeUi ui;
    Principal p;
    cuatroTriples(p);
    auto *v = new VentanaMuyReducida(p);
    v->Fijar();
    // "4 Triples" has no system al 11.
    control(v, MuyReducida::opcionesNivel, 2)->setChecked(true);
    pulsarBoton(v, MuyReducida::botonGenerar);
    QCOMPARE(ui.texts(), QStringList{QStringLiteral(
                             "No hay reducción al 11 en la tabla para esta Quiniela Base. Elija "
                             "otro nivel.")});
    QVERIFY(p.pasos.isEmpty());
    control(v, MuyReducida::opcionesNivel, 1)->setChecked(true);
    pulsarBoton(v, MuyReducida::botonGenerar);
    QCOMPARE(p.pasos, (QStringList{"Paso2", "Generar", "Paso3", "Reducir1", "Guardar", "Paso4",
                                   "Reducida", "Paso4"}));
    QCOMPARE(ui.texts().last(), Terminado);
}

// A failed step ends the run there: the log stops at "Reducir0", nothing is saved or chosen, and
// the wizard adds no message of its own. The window stays open, so it can live on the stack here.
void TestVentanasRapidas::muyReducidaSeParaEnUnFallo()
{
    FakeUi ui;
    Principal p;
    cuatroTriples(p);
    p.falla = "Reducir0";
    VentanaMuyReducida v(p);
    v.Fijar();
    pulsarBoton(v, MuyReducida::botonGenerar);
    QCOMPARE(p.pasos, (QStringList{"Paso2", "Generar", "Paso3", "Reducir0"}));
    QVERIFY(ui.texts().isEmpty());
    QVERIFY(p.estadoComb.MuyReducidaAbierta);
    QVERIFY(!QApplication::overrideCursor());
}

// For the 81 columns of four triples, 8 goes through, 10 and 12 are put to the player, 13 is
// refused outright, and 9 is refused with a message of its own.
void TestVentanasRapidas::porcentajesComprueba_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QList<int>>("respuestas");
    QTest::addColumn<QString>("primerAviso");
    QTest::addColumn<bool>("genera");
    QTest::newRow("9") << "9" << QList<int>{} << "No se pueden generar 9 columnas" << false;
    QTest::newRow("8") << "8" << QList<int>{} << Terminado << true;
    QTest::newRow("10 si") << "10" << QList<int>{int(Answer::Yes)}
                           << "El número de columnas solicitado puede ser excesivo" << true;
    QTest::newRow("12 no") << "12" << QList<int>{int(Answer::No)}
                           << "El número de columnas solicitado puede ser excesivo" << false;
    QTest::newRow("13") << "13" << QList<int>{} << "El número de columnas solicitado es muy elevado"
                        << false;
}

void TestVentanasRapidas::porcentajesComprueba()
{
    QFETCH(QString, n);
    QFETCH(QList<int>, respuestas);
    QFETCH(QString, primerAviso);
    QFETCH(bool, genera);
    FakeUi ui;
    for (int r : respuestas)
        ui.answer(Answer(r));
    Principal p;
    cuatroTriples(p);
    // Starts as active so that the later check for 0 proves that the run switched it off.
    p.estadoCond.activas[0] = 1;
    auto *v = new VentanaQuinielaPorcentajes(p);
    v->sorteo = SorteoConSemilla(5);
    // 34 + 33 + 33 = 100 for each of the four triples; the singles need no typing, as they hold
    // 100 already.
    for (int m = 0; m < 4; ++m) {
        control(v, Porcentajes::rejillaPorcentajes)->setText(m, 1, "34");
        control(v, Porcentajes::rejillaPorcentajes)->setText(m, 2, "33");
        control(v, Porcentajes::rejillaPorcentajes)->setText(m, 3, "33");
    }
    control(v, Porcentajes::textoColumnas)->setText(n);
    // Turns null if the window is destroyed, so the delete at the end does nothing for one that
    // has already gone.
    QPointer<QWidget> abierta(v);
    pulsarBoton(v, Porcentajes::botonGenerar);
    QVERIFY(ui.texts().first().startsWith(primerAviso));
    QCOMPARE(p.pasos.contains("Condicionada"), genera);
    if (genera) {
        QCOMPARE(p.estadoComb.NumRegCnd, n.toInt());
        QCOMPARE(p.estadoComb.NumColPorcentajes, n.toInt());
        QCOMPARE(p.estadoComb.CombPorcentajes, quint8(1));
        QCOMPARE(p.estadoCond.activas[0], quint8(0));
        QFile f(joinPath(RutaTrabajo(), "Cmb.tmp"));
        QCOMPARE(f.size(), qint64(RegColumna::Longitud) * n.toInt());
        QCOMPARE(p.pasos, (QStringList{"Paso4", "Condicionada", "GuardarDocumento"}));
        QCOMPARE(ui.texts().last(), Terminado);
    } else {
        delete abierta;
    }
}

// A refused run must leave earlier work alone. The file gets known content and the count a known
// value, and both have to be the same after the message.
void TestVentanasRapidas::porcentajesSinSuma100NoTocaNada()
{
    FakeUi ui;
    Principal p;
    cuatroTriples(p);
    const QString ruta = joinPath(RutaTrabajo(), "Cmb.tmp");
    QFile::remove(ruta);
    writeFile(ruta, "previo");
    p.estadoComb.NumRegCnd = 3;
    VentanaQuinielaPorcentajes v(p);
    // Matches 1 to 3 are complete and the fourth is not; the message counts matches from 1, hence
    // "partido 4" for index 3.
    for (int m = 0; m < 3; ++m)
        control(v, Porcentajes::rejillaPorcentajes)->setText(m, 1, "100");
    control(v, Porcentajes::textoColumnas)->setText("8");
    pulsarBoton(v, Porcentajes::botonGenerar);
    QCOMPARE(ui.texts(), QStringList{"Los porcentajes del partido 4 no suman 100"});
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("previo"));
    QCOMPARE(p.estadoComb.NumRegCnd, 3);
}

// Types percentages key by key and checks that the rest of the match follows. Digits build up in
// the cell while the number stays within 100: 5, then 50. A further 7 would make 507, so it starts
// a new number, whereas 100 is accepted with its three digits. In a double the other sign takes
// what is left.
void TestVentanasRapidas::porcentajesTeclas()
{
    Principal p;
    cuatroTriples(p);
    p.pronostico.setMarcado(0, 2, false); // match 1 becomes the double 1X
    VentanaQuinielaPorcentajes v(p);
    v.show();
    Grid &g = *control(v, Porcentajes::rejillaPorcentajes);
    teclearEnCelda(g, 0, 1, "5");
    QCOMPARE(g.text(0, 1), QStringLiteral("5"));
    QCOMPARE(g.text(0, 2), QStringLiteral("95"));
    QTest::keyClicks(&g, "0");
    QCOMPARE(g.text(0, 1), QStringLiteral("50"));
    QCOMPARE(g.text(0, 2), QStringLiteral("50"));
    QTest::keyClicks(&g, "7");
    QCOMPARE(g.text(0, 1), QStringLiteral("7"));
    // Column 3 is the sign just unmarked in match 1, so the key must leave no number in the cell.
    teclearEnCelda(g, 0, 3, "4");
    QCOMPARE(g.text(0, 3), QString());
    teclearEnCelda(g, 1, 1, "100");
    QCOMPARE(g.text(1, 1), QStringLiteral("100"));
    clicEnCelda(g, 5, 1);
    QTest::keyClick(&g, Qt::Key_Delete);
    QCOMPARE(g.text(5, 1), QStringLiteral("100"));
    QCOMPARE(p.estadoComb.PorcentajesQP[1], quint8(100));
}

// Keys typed on the cell clicked stay in it, whatever the other rows hold.
void TestVentanasRapidas::porcentajesTecleadosEnLaCelda()
{
    Principal p;
    cuatroTriples(p);
    p.pronostico.setMarcado(0, 2, false); // match 1 becomes the double 1X
    VentanaQuinielaPorcentajes v(p);
    v.show();
    Grid &g = *control(v, Porcentajes::rejillaPorcentajes);
    for (int m = 1; m < 4; ++m)
        g.setText(m, 1, "50");
    teclearEnCelda(g, 0, 1, "50");
    QCOMPARE(g.currentRow(), 0);
    QCOMPARE(g.text(0, 1) + ' ' + g.text(0, 2), QStringLiteral("50 50"));
    QCOMPARE(g.text(1, 1), QStringLiteral("50"));
}

// The limit set in the test is 80 columns, so 80 is still accepted and 81 is not; 9 and 17 lie
// below it but are refused as counts the combination cannot be adjusted to.
void TestVentanasRapidas::basicaComprueba_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("9") << "9"
                       << "No es posible ajustar la combinación a 9 apuestas";
    QTest::newRow("17") << "17"
                        << "No es posible ajustar la combinación a 17 apuestas";
    QTest::newRow("mas que al directo") << "81"
                                        << "El número de columnas a generar no puede ser";
    QTest::newRow("al directo") << "80" << Terminado;
}

void TestVentanasRapidas::basicaComprueba()
{
    QFETCH(QString, n);
    QFETCH(QString, aviso);
    FakeUi ui;
    Principal p;
    cuatroTriples(p);
    p.estadoComb.setAlDirecto(80);
    auto *v = new VentanaQuinielaBasica(p);
    QVERIFY(p.estadoComb.BasicaAbierta);
    QPointer<QWidget> abierta(v);
    control(v, Basica::textoColumnas)->setText(n);
    pulsarBoton(v, Basica::botonGenerar);
    // The last message is compared because others may come before it; on failure the whole list is
    // printed.
    QVERIFY2(ui.texts().last().startsWith(aviso), qPrintable(ui.texts().join('|')));
    if (aviso == Terminado)
        QCOMPARE(
            p.pasos.mid(p.pasos.size() - 6),
            (QStringList{"Paso2", "Generar", "Guardar", "Paso4", "Condicionada", "Ajustar80"}));
    else
        delete abierta;
}

// Follows the limits from the combo boxes into estadoCond. The X row, left without a choice in the
// end, falls back to the range of the base, 0 to 4, and does not count as a condition, while the
// interruptions, given a minimum of 2 alone, get 14 as their maximum and become the one active
// condition.
void TestVentanasRapidas::basicaEscribeLimites()
{
    FakeUi ui;
    Principal p;
    cuatroTriples(p);
    p.estadoCond.MinX = 0;
    p.estadoCond.MaxX = 4;
    VentanaQuinielaBasica v(p);
    // A lone minimum on the interruptions writes 14 as "no maximum".
    control(v, Basica::combosMinimo, 3)->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which is the signal of a choice by the player, so
    // the test sends it.
    emit control(v, Basica::combosMinimo, 3)->activated(2);
    QVERIFY(control(v, Basica::casillasLimite, 3)->isChecked());
    // A row ticked without a value unticks.
    control(v, Basica::casillasLimite, 0)->click();
    QVERIFY(!control(v, Basica::casillasLimite, 0)->isChecked());
    // Minimum above maximum on row 1 is refused with its own message.
    control(v, Basica::combosMinimo, 1)->setCurrentIndex(0);
    control(v, Basica::combosMaximo, 1)->setCurrentIndex(0);
    control(v, Basica::textoColumnas)->setText("8");
    // The entries rise with their index, so 3 against 1 puts the minimum above the maximum.
    control(v, Basica::combosMinimo, 0)->setCurrentIndex(3);
    control(v, Basica::combosMaximo, 0)->setCurrentIndex(1);
    pulsarBoton(v, Basica::botonGenerar);
    QCOMPARE(ui.texts(), QStringList{"El número máximo de Equis no puede ser menor que el mínimo "
                                     "de Equis"});
    // Index -1 takes the choice away, so that the second press gets past the limits.
    control(v, Basica::combosMinimo, 0)->setCurrentIndex(-1);
    control(v, Basica::combosMaximo, 0)->setCurrentIndex(-1);
    // Stops the run at Generar, by which point the limits have been written, so that the window is
    // still there to check.
    p.falla = "Generar";
    pulsarBoton(v, Basica::botonGenerar);
    QCOMPARE(p.estadoCond.MinInt, quint8(2));
    QCOMPARE(p.estadoCond.MaxInt, 14);
    QCOMPARE(p.estadoCond.MinXF, quint8(0));
    QCOMPARE(p.estadoCond.MaxXF, quint8(4));
    QCOMPARE(p.estadoCond.activas[CondInterrupciones], quint8(1));
    QCOMPARE(p.estadoCond.activas[CondGenerales], quint8(0));
    QCOMPARE(p.estadoCond.NCond, 1);
    QVERIFY(control(v, Basica::etiquetaEspera)->isHidden());
}

// An exception from a step must be told once, without an icon, and leave the wizard ready for
// another try: wait label hidden, cursor restored, window open. The text begins with a small
// "error", unlike that of the percentages wizard, and the comparison is exact.
void TestVentanasRapidas::basicaErrorEnMinusculas()
{
    FakeUi ui;
    Principal p;
    cuatroTriples(p);
    p.lanza = true;
    VentanaQuinielaBasica v(p);
    control(v, Basica::textoColumnas)->setText("8");
    pulsarBoton(v, Basica::botonGenerar);
    QCOMPARE(ui.texts(), QStringList{"error: disco lleno"});
    QCOMPARE(ui.boxes.first().message.icon, Icon::None);
    QVERIFY(control(v, Basica::etiquetaEspera)->isHidden());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(p.estadoComb.BasicaAbierta);
}

// A failure while writing differs from a refusal: both counts drop to 0, so the state claims no
// columns that the file lacks, whereas percentages that do not add up leave NumRegCnd as it was.
void TestVentanasRapidas::porcentajesErrorDeArchivo()
{
    FakeUi ui;
    Principal p;
    cuatroTriples(p);
    const QString ruta = joinPath(RutaTrabajo(), "Cmb.tmp");
    QFile::remove(ruta);
    // A folder in the work file's place: the columns cannot be written.
    QVERIFY(QDir().mkpath(ruta));
    p.estadoComb.NumRegCnd = p.estadoComb.NumColCnd = 5;
    VentanaQuinielaPorcentajes v(p);
    for (int m = 0; m < 4; ++m)
        control(v, Porcentajes::rejillaPorcentajes)->setText(m, 1, "100");
    control(v, Porcentajes::textoColumnas)->setText("8");
    pulsarBoton(v, Porcentajes::botonGenerar);
    // The folder is removed before the other checks, since a failed one returns at once and would
    // leave it in the way of the tests that write Cmb.tmp.
    QVERIFY(QDir().rmdir(ruta));
    QCOMPARE(ui.texts().size(), 1);
    QVERIFY(ui.texts().first().startsWith("Error: "));
    QCOMPARE(p.estadoComb.NumRegCnd, 0);
    QCOMPARE(p.estadoComb.NumColCnd, 0);
    QVERIFY(p.pasos.isEmpty());
}

// Opens the wizard on limits already stored. A combo box shows a limit that narrows the range and
// otherwise stays at index -1; one such limit is enough to tick its row.
void TestVentanasRapidas::basicaMuestraLoQueEstrecha()
{
    Principal p;
    cuatroTriples(p);
    EstadoCondiciones &c = p.estadoCond;
    c.MinX = 0, c.MaxX = 4, c.MinXF = 1, c.MaxXF = 4; // minimum narrows, maximum does not
    c.Min2 = 0, c.Max2 = 4, c.Min2F = 0, c.Max2F = 0; // a maximum of 0 is not chosen
    c.MinInt = 0, c.MaxInt = 5;
    c.MinIntC = 0, c.MaxIntC = 13;
    VentanaQuinielaBasica v(p);
    QCOMPARE(control(v, Basica::combosMinimo, 0)->currentText(), QStringLiteral("1"));
    QCOMPARE(control(v, Basica::combosMaximo, 0)->currentIndex(), -1);
    QVERIFY(control(v, Basica::casillasLimite, 0)->isChecked());
    QVERIFY(!control(v, Basica::casillasLimite, 1)->isChecked());
    QCOMPARE(control(v, Basica::combosMinimo, 3)->currentIndex(), -1);
    QCOMPARE(control(v, Basica::combosMaximo, 3)->currentText(), QStringLiteral("5"));
    QVERIFY(!control(v, Basica::casillasLimite, 4)->isChecked());
    // Unticking writes the no-selection values at once: 14 as no maximum of interruptions.
    control(v, Basica::casillasLimite, 3)->click();
    QCOMPARE(c.MaxInt, 14);
    QCOMPARE(c.MinInt, quint8(0));
    QCOMPARE(control(v, Basica::combosMaximo, 3)->currentIndex(), -1);
}

// The cases run in both wizards and give two pairs of box contents: while the keys go in and after
// Enter. A bet costs 0.75 €, so the count is the amount divided by 0.75 and rounded down, and on
// leaving the amount becomes count × 0.75. A message is expected when that changes the amount,
// when a key is refused, or when there is nothing valid to play.
void TestVentanasRapidas::cajaDePrecio_data()
{
    QTest::addColumn<bool>("porcentajes");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("mientras"); // the price box while it is typed in
    QTest::addColumn<QString>("columnas");
    QTest::addColumn<QString>("alSalir"); // the price box after Enter
    QTest::addColumn<QString>("columnasAlSalir");
    QTest::addColumn<QString>("aviso"); // told after Enter, if anything
    const auto e = [](const char *texto) { return QString::fromUtf8(texto); };
    const QString noEs = QStringLiteral("\"%1\" no es un importe: escriba sólo cifras, con una "
                                        "coma o un punto antes de los céntimos.");
    for (const bool porcentajes : {false, true}) {
        const char *ventana = porcentajes ? "porcentajes" : "básica";
        // The keys stay as typed while the columns follow; leaving shows the currency format.
        QTest::addRow("%s: 15", ventana) << porcentajes << "15"
                                         << "15"
                                         << "20" << e("15,00 €") << "20" << QString();
        // An amount that is not whole bets ends on the price of the whole columns it pays for.
        QTest::addRow("%s: 31", ventana)
            << porcentajes << "31"
            << "31"
            << "41" << e("30,75 €") << "41"
            << e("31,00 € no es un número entero de apuestas de 0,75 €: se juegan 41 columnas, "
                 "que cuestan 30,75 €.");
        // 1.55 / 0.75 = 2.07, so 2 columns, which cost 2 × 0.75 = 1.50 €; the difference is told.
        QTest::addRow("%s: 1,55", ventana)
            << porcentajes << "1,55"
            << "1,55"
            << "2" << e("1,50 €") << "2"
            << e("1,55 € no es un número entero de apuestas de 0,75 €: se juegan 2 columnas, "
                 "que cuestan 1,50 €.");
        QTest::addRow("%s: menos de una apuesta", ventana)
            << porcentajes << "0.5"
            << "0.5"
            << ""
            << ""
            << "" << e("0,50 € no llega al precio de una apuesta, 0,75 €.");
        // A key that is no part of an amount is refused as it is pressed, and said there.
        QTest::addRow("%s: letras", ventana)
            << porcentajes << "ab12"
            << "12"
            << "16" << e("12,00 €") << "16" << takesMessage(BoxKind::Amount);
        // The e is refused and the digits around it close up to 15, so the text cannot be read as
        // an exponent.
        QTest::addRow("%s: exponente", ventana)
            << porcentajes << "1e5"
            << "15"
            << "20" << e("15,00 €") << "20" << takesMessage(BoxKind::Amount);
        // Points that group no thousands make no amount: kept and told.
        QTest::addRow("%s: puntos de más", ventana) << porcentajes << "1.2.3"
                                                    << "1.2.3"
                                                    << "1"
                                                    << ""
                                                    << "" << noEs.arg("1.2.3");
        // A leading separator opens the cents.
        QTest::addRow("%s: punto inicial", ventana)
            << porcentajes << ".3"
            << ".3"
            << ""
            << ""
            << "" << e("0,30 € no llega al precio de una apuesta, 0,75 €.");
        QTest::addRow("%s: 1,5", ventana) << porcentajes << "1,5"
                                          << "1,5"
                                          << "2" << e("1,50 €") << "2" << QString();
        QTest::addRow("%s: 1.5", ventana) << porcentajes << "1.5"
                                          << "1.5"
                                          << "2" << e("1,50 €") << "2" << QString();
        // A third decimal is refused, not dropped; the columns of the amount before it go too.
        QTest::addRow("%s: 2,257", ventana)
            << porcentajes << "2,257"
            << "2,257"
            << "3"
            << ""
            << "" << e("El importe \"2,257\" tiene más de dos decimales.");
        QTest::addRow("%s: miles", ventana) << porcentajes << "1500"
                                            << "1500"
                                            << "2000" << e("1.500,00 €") << "2000" << QString();
        QTest::addRow("%s: punto de miles", ventana)
            << porcentajes << "1.500"
            << "1.500"
            << "2000" << e("1.500,00 €") << "2000" << QString();
        // No amount pays for more columns than exist.
        QTest::addRow("%s: más columnas de las que hay", ventana)
            << porcentajes << "99999999999"
            << "99999999999"
            << "4782969" << e("3.587.226,75 €") << "4782969"
            << e("Con 99.999.999.999,00 € se pagan más columnas de las 4.782.969 que existen: "
                 "se juegan las 4.782.969, que cuestan 3.587.226,75 €.");
    }
}

// Digits typed one after the other in the price box all count, and the box shows currency.
void TestVentanasRapidas::cajaDePrecio()
{
    QFETCH(bool, porcentajes);
    QFETCH(QString, teclas);
    QFETCH(QString, mientras);
    QFETCH(QString, columnas);
    QFETCH(QString, alSalir);
    QFETCH(QString, columnasAlSalir);
    QFETCH(QString, aviso);
    FakeUi ui;
    Principal p;
    cuatroTriples(p);
    // The base has 81 columns, yet the box goes up to 4782969: the amount is not held against the
    // base while it is typed or left.
    p.estadoComb.setAlDirecto(81);
    std::unique_ptr<QWidget> v;
    if (porcentajes)
        v.reset(new VentanaQuinielaPorcentajes(p));
    else
        v.reset(new VentanaQuinielaBasica(p));
    QLineEdit *text1 =
        control(*v, porcentajes ? Porcentajes::textoColumnas : Basica::textoColumnas);
    QLineEdit *text2 = control(*v, porcentajes ? Porcentajes::textoImporte : Basica::textoImporte);
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get(), kLongWaitMs));
    text2->setFocus();
    QTest::keyClicks(text2, teclas);
    QCOMPARE(text2->text(), mientras);
    // An unreadable text keeps the count of the last readable one: "1.2.3" passes through 1.2,
    // good for 1 bet, and "2,257" through 2,25, good for 3. Both counts are cleared on leaving.
    QCOMPARE(text1->text(), columnas);
    QTest::keyClick(text2, Qt::Key_Return);
    QCOMPARE(text2->text(), alSalir);
    QCOMPARE(text1->text(), columnasAlSalir);
    // Takes the messages of typing and leaving together. The two letters refused in "ab12" must
    // still give just one message.
    QCOMPARE(ui.texts(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
}

// Generating with an amount the player has not left yet checks it first: told, nothing runs.
void TestVentanasRapidas::generarRevisaElImporte()
{
    for (const bool porcentajes : {false, true}) {
        FakeUi ui;
        Principal p;
        const std::unique_ptr<QWidget> v = asistenteConImporteMalo(p, porcentajes);
        QLineEdit *text2 =
            control(*v, porcentajes ? Porcentajes::textoImporte : Basica::textoImporte);
        // Pressed from the keyboard, the button leaves the focus in the box.
        control(*v, porcentajes ? Porcentajes::botonGenerar : Basica::botonGenerar)->click();
        QVERIFY(text2->hasFocus());
        QCOMPARE(ui.texts(), QStringList{QString::fromUtf8(
                                 "\"4.5.\" no es un importe: escriba sólo cifras, con una coma "
                                 "o un punto antes de los céntimos.")});
        QVERIFY(p.pasos.isEmpty());
        // The count followed "4.5" while typing, 6 columns, and the check empties it, so that no
        // old figure stays beside a refused amount.
        QCOMPARE(
            control(*v, porcentajes ? Porcentajes::textoColumnas : Basica::textoColumnas)->text(),
            QString());
    }
}

// Conditions that leave no column: after Yes the wizard says why it cannot go on.
void TestVentanasRapidas::basicaSinNingunaColumna()
{
    FakeUi ui;
    Principal p;
    cuatroTriples(p);
    // Generar itself succeeds; the empty result is what ends the run.
    p.condicionadas = 0;
    auto *v = new VentanaQuinielaBasica(p);
    QPointer<QWidget> abierta(v);
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v, kLongWaitMs));
    QTest::keyClicks(control(v, Basica::textoColumnas), "8");
    // Agrees to go on with fewer than 8 columns, which leads to the second message, as a result of
    // 0 cannot be completed at all.
    ui.answer(Answer::Yes);
    QTest::mouseClick(control(v, Basica::botonGenerar), Qt::LeftButton);
    QCOMPARE(ui.texts().size(), 2);
    QVERIFY(ui.texts().first().startsWith(QStringLiteral("Con las condiciones que ha puesto se "
                                                         "obtienen menos de 8 apuestas.")));
    QCOMPARE(ui.texts().last(), QStringLiteral("Con las condiciones que ha puesto no se obtiene "
                                               "ninguna apuesta, por lo que no se puede completar "
                                               "la combinación. Modifique las condiciones."));
    QCOMPARE(ui.boxes.last().message.icon, Icon::Information);
    QCOMPARE(p.pasos.mid(p.pasos.indexOf("Generar")), QStringList{"Generar"});
    QVERIFY(abierta && control(v, Basica::etiquetaEspera)->isHidden());
    delete abierta;
}

// A window destroyed while the player is still in its price box checks and tells nothing more:
// its destruction takes the focus from the box when the window is no longer whole (the sanitizer
// build stops on any use of it then).
void TestVentanasRapidas::cerradaEnLaCajaDePrecio_data()
{
    QTest::addColumn<bool>("porcentajes");
    QTest::newRow("porcentajes") << true;
    QTest::newRow("básica") << false;
}

void TestVentanasRapidas::cerradaEnLaCajaDePrecio()
{
    QFETCH(bool, porcentajes);
    // Declared before the window, like the main window below, so both outlive it even if a check
    // returns early.
    FakeUi ui;
    Principal p;
    std::unique_ptr<QWidget> v = asistenteConImporteMalo(p, porcentajes);
    // Without the focus in the box, destroying the window would not take it away, and the case
    // under test would not arise.
    QVERIFY(
        control(*v, porcentajes ? Porcentajes::textoImporte : Basica::textoImporte)->hasFocus());
    v.reset();
    QCOMPARE(ui.texts(), QStringList());
    QVERIFY(p.pasos.isEmpty());
}

CORVANTA_TEST_MAIN(TestVentanasRapidas)
#include "tst_ventanasrapidas.moc"
