/*
 * Drives the statistics window as a player would and checks its bar chart, its title and the
 * placing of its controls. Every test writes a season file of winning columns into a temporary
 * folder first, then opens the window on that folder through Mostrar and reaches its controls by
 * name. Choosing in a combo takes two steps, setCurrentIndex and then an emitted activated,
 * because Qt sends that signal for a user's choice and not for a change made by code. FakeUi takes
 * the place of the message boxes and keeps their texts, so a refusal can be read back.
 */
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/barchart.h"
#include "results/ui/ventanaestadisticas.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Estadisticas = VentanaEstadisticas::Controles;

// The statistics chart of a computation. Offscreen it is flat; the CTest entry under xvfb-run
// sets CORVANTA_REQUIRE_3D and runs it on the 3-D chart.
class TestGraficoEstadisticas : public QObject
{
    Q_OBJECT

private slots:
    void openerSelectsMeasureAndDrawsBars();
    void nothingCoversAButton();
    void enterInAListPressesNoButton();
    void grupoTecleado_data();
    void grupoTecleado();
};

void TestGraficoEstadisticas::openerSelectsMeasureAndDrawsBars()
{
    QTemporaryDir dir;
    QList<RegJornada> js;
    // Counting the signs other than 1 among the first fourteen gives 3, 3, 2, 3 and 0, so the bars
    // expected below are 0, 2 and 3 with heights 1, 1 and 3. The fifteenth character is the pleno
    // and adds nothing. No column has exactly one variant, so there is no bar 1.
    const QStringList columnas{"XXX11111111111A", "1X2X1111111111B", "XX111111111111C",
                               "22X11111111111D", "11111111111111E"};
    for (int i = 0; i < columnas.size(); ++i) {
        RegJornada r;
        r.Temporada = QStringLiteral("15/16");
        r.Jornada = qint16(i + 1);
        r.Columna = columnas[i];
        js.append(r);
    }
    writeRecords<RegJornada>(joinPath(dir.path(), ArchivoJornadas), js);

    FakeUi ui;
    QWidget principal;
    principal.show();
    QPointer<VentanaEstadisticas> abierta;
    // The last argument picks the measure, here index 0. The second call, with the same guarded
    // pointer, must hand back the window already open instead of building another.
    auto *v = VentanaEstadisticas::Mostrar(abierta, &principal, dir.path(), 0);
    QCOMPARE(VentanaEstadisticas::Mostrar(abierta, &principal, dir.path()), v);
    QVERIFY(v->isVisible());
    BarChart *grafico = control(v, Estadisticas::graficoFrecuencias);
    if (qEnvironmentVariableIsSet("CORVANTA_REQUIRE_3D"))
        QVERIFY(grafico->is3D());
    QCOMPARE(control(v, Estadisticas::comboMedida)->currentIndex(), 0);
    QCOMPARE(control(v, Estadisticas::textoTitulo)->text(), QStringLiteral("Nº de Variantes"));
    // The season list holds "15/16" and "Todas": nothing preselected, so no season matches.
    QCOMPARE(grafico->shownBars(), 0);

    QComboBox *temporada = control(v, Estadisticas::comboTemporada);
    temporada->setCurrentIndex(temporada->findText(QStringLiteral("Todas")));
    emit temporada->activated(temporada->currentIndex());
    QCOMPARE(grafico->labels(), (QStringList{"0", "2", "3"}));
    QCOMPARE(grafico->values(), (QList<double>{1, 1, 3}));
    QCOMPARE(grafico->shownBars(), 3);
    QVERIFY(QTest::qWaitForWindowExposed(v, kLongWaitMs));

    const QImage image = grafico->renderToImage(QSize(400, 300));
    // Samples every fourth pixel both ways, 100 by 75 points of the 400 by 300 picture. A bare
    // background gives one or two colours, so more than two means that something was drawn.
    QSet<QRgb> colores;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colores.insert(image.pixel(x, y));
    QVERIFY2(colores.size() > 2, "the chart's picture is blank");
    QVERIFY(ui.boxes.isEmpty());
    v->close();
}

// Enter in the class list or a pattern list chooses there: it neither opens the help nor closes
// the window.
void TestGraficoEstadisticas::enterInAListPressesNoButton()
{
    QTemporaryDir dir;
    RegJornada r;
    r.Temporada = QStringLiteral("15/16");
    r.Jornada = 1;
    r.Columna = QStringLiteral("1X21X21X21X21XA");
    writeRecords<RegJornada>(joinPath(dir.path(), ArchivoJornadas), QList<RegJornada>{r});
    FakeUi ui;
    QPointer<VentanaEstadisticas> abierta;
    auto *v = VentanaEstadisticas::Mostrar(abierta, nullptr, dir.path());
    QVERIFY(QTest::qWaitForWindowExposed(v, kLongWaitMs));
    // The spies must exist before the keys are sent, as a QSignalSpy counts from its construction
    // on. In a Qt dialog Enter can press a default button, and these counts would show it.
    QSignalSpy ayuda(control(v, Estadisticas::botonAyuda), &QPushButton::clicked);
    QSignalSpy salir(control(v, Estadisticas::botonSalir), &QPushButton::clicked);
    QComboBox *medida = control(v, Estadisticas::comboMedida);
    QComboBox *parejas = control(v, Estadisticas::comboPareja);
    // Steps through the measures until one shows the pattern list. If none does, the check after
    // the loop fails before any key is sent to a hidden list.
    for (int m = 0; m < medida->count() && !parejas->isVisible(); ++m) {
        medida->setCurrentIndex(m);
        emit medida->activated(m);
    }
    QVERIFY(parejas->isVisible());
    for (QWidget *lista : {static_cast<QWidget *>(medida), static_cast<QWidget *>(parejas)}) {
        lista->setFocus();
        // Return and the keypad's Enter are different key codes in Qt, so both are tried on both
        // lists.
        for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(lista, enter);
    }
    QCOMPARE(ayuda.count(), 0);
    QCOMPARE(salir.count(), 0);
    QVERIFY(v->isVisible());
    v->close();
}

// A row gives the keys typed and the title expected. 7 and 1 lie within 1 to 14 and are charted;
// 0, 15, 99 and an empty box are refused, 0 and 15 being the values just past the limits.
void TestGraficoEstadisticas::grupoTecleado_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("titulo"); // empty: no chart, and the player is told
    QTest::newRow("fuera de la lista") << "7"
                                       << "Grupos de 7 Unos repetidos";
    QTest::newRow("uno") << "1"
                         << "Grupos de 1 Unos repetidos";
    QTest::newRow("cero") << "0" << QString();
    QTest::newRow("vacío") << "" << QString();
    QTest::newRow("quince") << "15" << QString();
    QTest::newRow("99") << "99" << QString();
}

// A group typed in the list and confirmed with Enter is charted; one no column can have is told,
// not charted as empty.
void TestGraficoEstadisticas::grupoTecleado()
{
    QFETCH(QString, teclas);
    QFETCH(QString, titulo);
    QTemporaryDir dir;
    RegJornada r;
    r.Temporada = QStringLiteral("15/16");
    r.Jornada = 1;
    // Starts with a run of seven 1s and has two more 1s standing alone, so groups of 7 and groups
    // of 1 both have something to count.
    r.Columna = QStringLiteral("1111111X21X21XA");
    writeRecords<RegJornada>(joinPath(dir.path(), ArchivoJornadas), QList<RegJornada>{r});
    FakeUi ui;
    QPointer<VentanaEstadisticas> abierta;
    auto *v = VentanaEstadisticas::Mostrar(abierta, nullptr, dir.path());
    QVERIFY(QTest::qWaitForWindowExposed(v, kLongWaitMs));
    QComboBox *temporada = control(v, Estadisticas::comboTemporada);
    temporada->setCurrentIndex(temporada->findText(QStringLiteral("Todas")));
    emit temporada->activated(temporada->currentIndex());
    QComboBox *medida = control(v, Estadisticas::comboMedida);
    medida->setCurrentIndex(medida->findText(QStringLiteral("Unos repetidos")));
    emit medida->activated(medida->currentIndex());
    QComboBox *grupo = control(v, Estadisticas::comboGrupo);
    QVERIFY(grupo->isVisible());
    grupo->setFocus();
    // Clears whatever text the box already held, so that the typed keys are all of it. In the row
    // with no keys, Enter confirms an empty box.
    grupo->lineEdit()->selectAll();
    QTest::keyClick(grupo, Qt::Key_Backspace);
    QTest::keyClicks(grupo, teclas);
    QTest::keyClick(grupo, Qt::Key_Return);
    QLineEdit *rotulo = control(v, Estadisticas::textoTitulo);
    BarChart *grafico = control(v, Estadisticas::graficoFrecuencias);
    // An empty expected title stands for the refusal: one message and no bars. The title
    // comparison after the branches runs in both cases, so a refused group must also leave the
    // title blank.
    if (titulo.isEmpty()) {
        QCOMPARE(ui.texts(), QStringList{"El Grupo tiene que ser un número del 1 al 14."});
        QCOMPARE(grafico->shownBars(), 0);
    } else {
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(grafico->shownBars() > 0);
    }
    QCOMPARE(rotulo->text(), titulo);
    v->close();
}

// At every class, with its pattern list shown where it has one, every control shows whole in
// the window and none reaches over "Ayuda" or "Salir".
void TestGraficoEstadisticas::nothingCoversAButton()
{
    QTemporaryDir dir;
    RegJornada r;
    r.Temporada = QStringLiteral("15/16");
    r.Jornada = 1;
    r.Columna = QStringLiteral("1X21X21X21X21XA");
    writeRecords<RegJornada>(joinPath(dir.path(), ArchivoJornadas), QList<RegJornada>{r});
    FakeUi ui;
    QPointer<VentanaEstadisticas> abierta;
    auto *v = VentanaEstadisticas::Mostrar(abierta, nullptr, dir.path());
    QVERIFY(QTest::qWaitForWindowExposed(v, kLongWaitMs));
    QComboBox *temporada = control(v, Estadisticas::comboTemporada);
    temporada->setCurrentIndex(temporada->findText(QStringLiteral("Todas")));
    emit temporada->activated(temporada->currentIndex());
    QComboBox *medida = control(v, Estadisticas::comboMedida);
    const QList<QWidget *> botones{control(v, Estadisticas::botonAyuda),
                                   control(v, Estadisticas::botonSalir)};
    for (int m = 0; m < medida->count(); ++m) {
        medida->setCurrentIndex(m);
        emit medida->activated(m);
        // Lets pending show, hide and layout events run; without it the geometry read next could
        // still be that of the previous measure.
        QCoreApplication::processEvents();
        // Direct children alone are looked at: their geometry is in the window's own coordinates,
        // like v->rect(), while the inner parts of a combo are placed relative to the combo.
        for (QWidget *w : v->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            const QString donde = medida->itemText(m) + ": " + w->objectName();
            QVERIFY2(v->rect().contains(w->geometry()), qPrintable(donde));
            // Both buttons also pass through the outer loop, so they are checked against each
            // other; the test for equality spares a button the comparison with itself.
            for (QWidget *b : botones) {
                if (w != b)
                    QVERIFY2(!w->geometry().intersects(b->geometry()), qPrintable(donde));
            }
        }
    }
    v->close();
}

CORVANTA_TEST_MAIN(TestGraficoEstadisticas)
#include "tst_graficoestadisticas.moc"
