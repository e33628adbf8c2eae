/*
 * Exercises the window that prints slip replicas on blank paper or on the back of slips, following
 * the two distances, the two margins, the back choice and the slips per sheet into the settings,
 * the geometry and the recorded pages. The sheet and back choices are stored as soon as they are
 * clicked, whereas distances and margins wait for the print, test print or accept button and pass
 * a check first. The back goes only with one slip per sheet, so each choice can undo the other.
 * Some state lasts between print runs: whether the paper question was asked, and the offset at
 * which the next slip goes.
 */
#include "platform/settings.h"
#include "printing/importacionabierta.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "printing/ui/ventanaimprimirpapel.h"
#include "printing/ui/vistaboleto.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"
#include "support/ventanasimpresion.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using Papel = VentanaImprimirPapel::Controles;
using Vista = VistaBoleto::Controles;
using Rango = DialogoRangoImpresion::Controles;

namespace {

// The expected strings of ajustes follow this order: the two distances, the two margins, the back
// box, its layout and the slips per sheet. Changing it means changing every one of those strings.
const char *const Claves[] = {"DH", "DV", "ImpMgIzq", "ImpMgSup", "DB", "ImpDorsoBoleto", "PorPag"};

QString leer(const char *clave)
{
    return valorGuardado(clave, "-");
}

const auto guardar = guardarValor;

// The stored settings in the order of Claves, "-" for none.
QString ajustes()
{
    QStringList s;
    for (const char *clave : Claves)
        s << leer(clave);
    return s.join(u' ');
}

const QString AvisoVacia =
    QStringLiteral("Tiene que introducir un valor en cada uno de los dos parámetros de ajuste de "
                   "la impresora. Puede restaurar a los valores predeterminados.");
const QString AvisoMargen =
    QStringLiteral("Tiene que introducir un valor en cada uno de los dos márgenes. Puede restaurar "
                   "a los valores predeterminados.");
// The same notice serves distances that are too large for the range and numbers too long to
// convert.
const QString AvisoRango =
    QStringLiteral("Los valores de ajuste tienen que estar entre 0 y 32767.");

using Importacion = ImportacionRegistrada;

// Keeps only the box operations, in drawing order across the pages, so the first mark is at index
// 0 and the last of seven at index 6.
QList<PrintOp> cajasDe(const PrintDocument &doc)
{
    QList<PrintOp> ops;
    for (const PrintPage &p : doc) {
        for (const PrintOp &op : p.ops) {
            if (op.kind == PrintOp::Kind::Box)
                ops.append(op);
        }
    }
    return ops;
}

} // namespace

class TestVentanaImprimirPapel : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and data row, so a stored "-" in the results means that this test did
    // not write the key.
    void init() { borrarValores(Claves); }

    void viewsAndTexts()
    {
        VentanaImprimirPapel v(sinDocumento());
        QCOMPARE(v.objectName(), QString("Form53"));
        QCOMPARE(v.windowTitle(), QString("Corvanta [Imprimir en papel blanco]"));
        // The per-sheet choice and its help stay shown: the panel covers them.
        QCOMPARE(
            vistasRecorridas(v, {control(v, Papel::marcoPorHoja), control(v, Papel::botonAyuda)}),
            (QStringList{"x-xxx-x--xx", "-x---xx--xx", "-x-----xxxx"}));

        QCOMPARE(control(v, Papel::marcoPorHoja)->title(), QString("Imprimir"));
        QCOMPARE(control(v, Papel::letraPrimera)->text() + control(v, Papel::letraSegunda)->text(),
                 QString("ab"));
        QCOMPARE(control(v, Papel::opcionDorsoVertical)->text() +
                     control(v, Papel::opcionDorsoApaisado)->text(),
                 QString("VerticalApaisado"));
        QCOMPARE(control(v, Papel::opcionUnaPorHoja)->text(),
                 QString("1 por hoja (cuartillas o dorso de boletos)"));
        QCOMPARE(control(v, Papel::opcionDosPorHoja)->text(), QString("2 por hoja (folios o A4)"));
        QCOMPARE(control(v, Papel::casillaDorso)->text(), QString("Imp.dorso boletos"));
        QCOMPARE(control(v, Papel::botonAyudaAjuste)->text(), QString("&Ay&uda"));
        QCOMPARE(control(v, Papel::etiquetaMedidas)->text(),
                 QString("Al imprimir la Prueba, la distancia \"a\" en el papel debe ser 147 "
                         "milímetros y \"b\" 73 milímetros. Si hace falta, ajuste los parámetros "
                         "a y b hasta conseguir en el papel esas medidas. Ajustando los márgenes "
                         "se puede imprimir en el dorso de los boletos oficiales."));
        // Limits typing to two digits. Longer stored margins are a case of their own, tested in
        // storedMarginsShowWhole.
        QCOMPARE(control(v, Papel::textoMargenIzq)->maxLength(), 2);
        QCOMPARE(control(v, Papel::textoMargenSup)->maxLength(), 2);

        FakeUi ui;
        control(v, Papel::botonAyuda)->click(); // no help file beside the test program
        control(v, Papel::botonAyudaAjuste)->click();
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY(ui.texts().last().startsWith("La ayuda de Corvanta no está instalada"));
    }

    void loadRestoreAndLeaveStoreNothing()
    {
        FakeUi ui;
        // Made on the heap because the window is to delete itself on closing, which would be a
        // double delete for a local object.
        auto *v = new VentanaImprimirPapel(sinDocumento());
        v->show();
        QCOMPARE(control(*v, Papel::textosDistancias, 0)->text() + ' ' +
                     control(*v, Papel::textosDistancias, 1)->text() + ' ' +
                     control(*v, Papel::textoMargenIzq)->text() + ' ' +
                     control(*v, Papel::textoMargenSup)->text(),
                 QString("8335 4160 30 40"));
        // The margins are converted on the way from the boxes: 30 becomes 1701 and 40 becomes
        // 2268, a factor of 56.7. The distances are taken as they are.
        QCOMPARE(v->calibracion(), (CalibracionReplica{8335, 4160, 1701, 2268}));
        QVERIFY(control(*v, Papel::opcionUnaPorHoja)->isChecked() &&
                control(*v, Papel::opcionDorsoVertical)->isChecked() &&
                !control(*v, Papel::casillaDorso)->isChecked());
        // The layout options mean something only for the back, so they stay disabled while its box
        // is unticked.
        QVERIFY(!control(*v, Papel::opcionDorsoVertical)->isEnabled() &&
                !control(*v, Papel::opcionDorsoApaisado)->isEnabled());
        QCOMPARE(v->numeroBoletos(), 0);
        control(*v, Papel::botonAjustar)->click();
        control(*v, Papel::textosDistancias, 0)->setText("1");
        control(*v, Papel::textoMargenSup)->setText("7");
        control(*v, Papel::botonRestaurar)->click();
        QCOMPARE(control(*v, Papel::textosDistancias, 0)->text() + ' ' +
                     control(*v, Papel::textoMargenSup)->text(),
                 QString("8335 40"));
        // Edited again after the restore, so that leaving has an unsaved change to throw away.
        control(*v, Papel::textosDistancias, 0)->setText("1");
        QPointer<VentanaImprimirPapel> ventana(v);
        v->setAttribute(Qt::WA_DeleteOnClose);
        control(*v, Papel::botonSalir)->click();
        // A window with WA_DeleteOnClose is deleted by a posted event, and no event loop runs here
        // to deliver it. Sending it by hand is what lets the QPointer turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ventana.isNull());
        QCOMPARE(ajustes(), QString("- - - - - - -"));
        QVERIFY(ui.boxes.isEmpty());
    }

    void backBoxAndSheetOptions()
    {
        VentanaImprimirPapel v(sinDocumento());
        v.show();
        control(v, Papel::opcionDosPorHoja)->click();
        // The click alone stores the slips per sheet, with no print or accept needed.
        QCOMPARE(ajustes(), QString("- - - - - - 2"));
        control(v, Papel::casillaDorso)->click();
        // Ticking the back moves the choice from two per sheet to one, and both changes are
        // stored. The layout key stays unset until a layout is clicked.
        QVERIFY(control(v, Papel::opcionUnaPorHoja)->isChecked() && v.dorso());
        QVERIFY(control(v, Papel::opcionDorsoVertical)->isEnabled() &&
                control(v, Papel::opcionDorsoApaisado)->isEnabled());
        QCOMPARE(ajustes(), QString("- - - - 1 - 1"));
        control(v, Papel::opcionDorsoApaisado)->click();
        QCOMPARE(ajustes(), QString("- - - - 1 H 1"));
        QCOMPARE(v.disposicion(), DisposicionReplica::Apaisada);
        control(v, Papel::opcionDorsoVertical)->click();
        QCOMPARE(v.disposicion(), DisposicionReplica::Vertical);
        // The upright back has its own origin, 6094 against the 4018 of the landscape layout
        // further down.
        QCOMPARE(v.geometria().origenX, qint16(6094));
        // Two a sheet is never the back: the box goes, and the layout with it.
        control(v, Papel::opcionDosPorHoja)->click();
        QVERIFY(!control(v, Papel::casillaDorso)->isChecked() && !v.dorso() &&
                !control(v, Papel::opcionDorsoVertical)->isEnabled());
        // V stays stored although the back is off. The layout in force is landscape all the same,
        // because the upright one applies only to the back.
        QCOMPARE(ajustes(), QString("- - - - 0 V 2"));
        QCOMPARE(v.disposicion(), DisposicionReplica::Apaisada);
        QCOMPARE(v.geometria().origenX, qint16(4018));
    }

    void firstShowTicksTheStoredBack()
    {
        // These settings contradict each other on purpose: the back is on while two slips per
        // sheet are stored.
        guardar("DB", "1");
        guardar("PorPag", "2");
        guardar("ImpDorsoBoleto", "H");
        VentanaImprimirPapel v(sinDocumento());
        // After construction the two per sheet still stand and the back is not ticked. The
        // conflict is settled only on the first show.
        QVERIFY(control(v, Papel::opcionDosPorHoja)->isChecked() &&
                !control(v, Papel::casillaDorso)->isChecked() &&
                control(v, Papel::opcionDorsoApaisado)->isChecked());
        v.show();
        // The back wins over the stored 2: one per sheet is selected, and the settings are
        // rewritten to match.
        QVERIFY(control(v, Papel::casillaDorso)->isChecked() &&
                control(v, Papel::opcionUnaPorHoja)->isChecked() &&
                control(v, Papel::opcionDorsoApaisado)->isEnabled());
        QCOMPARE(ajustes(), QString("- - - - 1 H 1"));
    }

    void storingChecksTheBoxesFirst_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("aviso");
        // A row carries the name of the box as text, since the control itself does not exist until
        // the test builds its window.
        QTest::newRow("a empty") << Papel::textosDistancias.element(0) << "" << AvisoVacia;
        QTest::newRow("b empty") << Papel::textosDistancias.element(1) << "" << AvisoVacia;
        QTest::newRow("left margin empty") << Papel::textoMargenIzq.text() << "" << AvisoMargen;
        QTest::newRow("top margin empty") << Papel::textoMargenSup.text() << "" << AvisoMargen;
        // 30000 is within 0 to 32767 by itself and is still refused, so the check covers more than
        // the typed number.
        QTest::newRow("b too long") << Papel::textosDistancias.element(1) << "30000" << AvisoRango;
        // Too large for a 32-bit integer, so the conversion itself fails. That has to end in the
        // range notice and not in a wrapped or zero value.
        QTest::newRow("a beyond 32 bits")
            << Papel::textosDistancias.element(0) << "99999999999" << AvisoRango;
    }

    void storingChecksTheBoxesFirst()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, aviso);
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        FakeUi ui;
        Importacion importacion;
        VentanaImprimirPapel v(sinDocumento());
        v.setVista(VentanaImprimirPapel::Vista::SoloAjuste);
        v.show();
        // The buffer behind qPrintable lives until the end of this statement, long enough for the
        // lookup. A pointer kept from it would dangle.
        control<QLineEdit>(v, qPrintable(caja))->setText(texto);
        // All three buttons are clicked in the one view. Accept goes last, because it would close
        // the window if the check let it through.
        for (QPushButton *b : {control(v, Papel::botonPrueba), control(v, Papel::botonImprimir),
                               control(v, Papel::botonAceptar)})
            b->click();
        QCOMPARE(ui.texts(), (QStringList{aviso, aviso, aviso}));
        QCOMPARE(ajustes(), QString("- - - - - - -"));
        QVERIFY(superficie.sent.isEmpty() && importacion.recibidas.isEmpty());
        QVERIFY(v.isVisible());
    }

    void printStoresWholeNumbers()
    {
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        // Set to the opposite of what is expected, so the last comparison proves that the print
        // button put the surface back to portrait.
        superficie.orientationCode = PrintSurface::Landscape;
        VentanaImprimirPapel v(sinDocumento());
        v.show();
        control(v, Papel::botonAjustar)->click();
        control(v, Papel::textosDistancias, 0)->setText("08335");
        control(v, Papel::textosDistancias, 1)->setText("4139");
        control(v, Papel::textoMargenIzq)->setText("05");
        control(v, Papel::botonImprimir)->click();
        QCOMPARE(v.vista(), VentanaImprimirPapel::Vista::Impresion);
        // Leading zeros are gone, and the top margin is stored as 40 although nobody touched it:
        // the four values are written together.
        QCOMPARE(ajustes(), QString("8335 4139 5 40 - - -"));
        // The margin of 5 gives 5 x 56.7 = 283.5, rounded to 284.
        QCOMPARE(v.calibracion(), (CalibracionReplica{8335, 4139, 284, 2268}));
        // On the adjustment panel this button stores and returns to the printing view. It sends no
        // page.
        QVERIFY(superficie.sent.isEmpty());
        QCOMPARE(superficie.orientationCode, int(PrintSurface::Portrait));
    }

    void testPrintIsTheMarksAlone()
    {
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        VentanaImprimirPapel v(sinDocumento());
        v.show();
        control(v, Papel::opcionDosPorHoja)->click();
        control(v, Papel::botonAjustar)->click();
        control(v, Papel::textosDistancias, 0)->setText("8000");
        control(v, Papel::botonPrueba)->click();
        QCOMPARE(ajustes(), QString("8000 4160 30 40 - - 2"));
        QCOMPARE(superficie.sent.size(), 1);
        const PrintDocument &doc = superficie.sent.first();
        QCOMPARE(doc.size(), 1);
        // Seven operations and seven boxes: the page holds the marks and nothing else, with no
        // slip or frame drawn.
        QCOMPARE(doc.first().ops.size(), 7);
        const QList<PrintOp> marcas = cajasDe(doc);
        // The first mark sits 230 left of the margin, 1701 - 230 = 1471. The last one is the
        // margin plus both distances, so it moves with the 8000 just typed.
        QCOMPARE(marcas.at(0).from, QPointF(1471, 2268));
        QCOMPARE(marcas.at(6).from, QPointF(1701 + 8000, 2268 + 4160));
    }

    void runsAskOnceAndCarryTheLowerHalf()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        escribirColumnas(ruta, 24);
        // Captured by reference below, so the test can enlarge the set later without building
        // another window.
        qint64 registros = 24;
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        FakeUi ui;
        VentanaImprimirPapel v({[&] {
                                    return ConjuntoJugado{ruta, registros, registros};
                                },
                                [] { return QString("Q"); }});
        v.show();
        control(v, Papel::opcionDosPorHoja)->click();

        // Cancel stops this print, but the window still remembers that it has asked.
        ui.answer(Answer::Cancel);
        control(v, Papel::botonImprimirUno)->click();
        QCOMPARE(ui.texts(),
                 QStringList{"Por favor introduzca en la impresora papel blanco. Compruebe que "
                             "las marcas del lateral izquierdo e inferiores queden dentro del "
                             "boleto y más o menos en la posición original, en caso contrario "
                             "varíe los márgenes en el Ajuste de impresión."});
        QVERIFY(superficie.sent.isEmpty());

        // Cancel counted as asked: the range print goes without a question.
        ui.modal([](QDialog &d) {
            control(d, Rango::botonAceptar)->click();
            return d.result();
        });
        control(v, Papel::botonImprimirTodos)->click();
        // Still the one box from before, so the range print went ahead without asking again.
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(superficie.sent.size(), 1);
        // 24 columns make three slips, and at two per sheet they fill one page and the upper half
        // of a second.
        QCOMPARE(superficie.sent.first().size(), 2);
        QCOMPARE(superficie.sent.first().first().paperSize, 9);
        QCOMPARE(superficie.sent.first().first().orientation, 1);
        // The third slip left a lower half free, so the next one is moved down by 7900.
        QCOMPARE(v.desplazamiento(), qint16(7900));

        // The test print draws where the next slip would go.
        control(v, Papel::botonAjustar)->click();
        control(v, Papel::botonPrueba)->click();
        QCOMPARE(cajasDe(superficie.sent.last()).first().from, QPointF(1471, 2268 + 7900));

        // Closed and opened again: the question comes again.
        control(v, Papel::botonSalir)->click();
        v.show();
        ui.answer(Answer::Ok);
        // Closing the window forgot that the question had been asked, so an answer has to be
        // queued again. The third document is this slip, after the range and the test print.
        control(v, Papel::botonImprimirUno)->click();
        QCOMPARE(ui.boxes.size(), 2);
        QCOMPARE(superficie.sent.size(), 3);

        // A set grown meanwhile: the range dialog and the preview count it anew.
        escribirColumnas(ruta, 40);
        registros = 40;
        QCOMPARE(v.numeroBoletos(), 5);
        QCOMPARE(control(v, Vista::barraBoletos)->maximum(), 5);
    }

    void runErrorSendsNothing()
    {
        QTemporaryDir dir;
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        FakeUi ui;
        VentanaImprimirPapel v({[&] {
                                    // The set claims eight records in a file that was never
                                    // written, so the failure comes up only when the run tries to
                                    // read it.
                                    return ConjuntoJugado{dir.filePath("falta.cnd"), 8, 8};
                                },
                                [] { return QString("Q"); }});
        v.show();
        ui.answer(Answer::Ok);
        control(v, Papel::botonImprimirUno)->click();
        // The paper question and then the error. The question comes first because the file is not
        // missed until the run starts.
        QCOMPARE(ui.boxes.size(), 2);
        QVERIFY(ui.texts().last().startsWith("Error: "));
        QCOMPARE(ui.boxes.last().message.icon, Icon::Information);
        QVERIFY(superficie.sent.isEmpty());
        // A failed run must also release the window, or it would stay busy and block later prints.
        QVERIFY(!v.ocupada());
    }

    void backQuestionsAndUprightRun_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QString>("pregunta");
        QTest::newRow("upright") << true
                                 << "Por favor introduzca en la impresora boletos en vertical, "
                                    "para imprimir por el dorso.";
        QTest::newRow("landscape") << false
                                   << "Por favor introduzca en la impresora boletos apaisados, "
                                      "para imprimir por el dorso.";
    }

    void backQuestionsAndUprightRun()
    {
        QFETCH(bool, vertical);
        QFETCH(QString, pregunta);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        escribirColumnas(ruta, 8);
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        FakeUi ui;
        VentanaImprimirPapel v({[&] {
                                    return ConjuntoJugado{ruta, 8, 8};
                                },
                                [] { return QString("Q"); }});
        v.show();
        control(v, Papel::casillaDorso)->click();
        (vertical ? control(v, Papel::opcionDorsoVertical) : control(v, Papel::opcionDorsoApaisado))
            ->click();
        ui.answer(Answer::Ok);
        control(v, Papel::botonImprimirUno)->click();
        // Only the start is compared, so the row needs just the sentence that differs between the
        // two layouts.
        QVERIFY(ui.texts().first().startsWith(pregunta + " Compruebe"));
        QCOMPARE(superficie.sent.size(), 1);
        const PrintDocument &doc = superficie.sent.first();
        QCOMPARE(doc.size(), 1);
        // No frame on the back, only the marks.
        for (const PrintOp &op : doc.first().ops)
            QVERIFY(op.kind != PrintOp::Kind::Line);
        QCOMPARE(cajasDe(doc).size(), 7);
        // The landscape back starts at the same point as plain paper, 1471 and 2268. Only the
        // upright one has another position.
        QCOMPARE(cajasDe(doc).first().from, vertical ? QPointF(6032, 121) : QPointF(1471, 2268));
    }

    void acceptHandsTheGeometryAndTarget_data()
    {
        QTest::addColumn<bool>("dorso");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("x0");
        QTest::addColumn<QString>("guardado");
        // H is expected although the target is plain paper: the layout was chosen while the back
        // was ticked, and it stays stored after the box is cleared.
        QTest::newRow("plain paper") << false << false << 4018 << "8335 4160 30 40 0 H 1";
        // V is stored without anyone touching its option, which is selected by default. Accepting
        // writes it along with the rest.
        QTest::newRow("back upright") << true << true << 6094 << "8335 4160 30 40 1 V 1";
        QTest::newRow("back landscape") << true << false << 4018 << "8335 4160 30 40 1 H 1";
    }

    void acceptHandsTheGeometryAndTarget()
    {
        QFETCH(bool, dorso);
        QFETCH(bool, vertical);
        QFETCH(int, x0);
        QFETCH(QString, guardado);
        Importacion importacion;
        VentanaImprimirPapel v(sinDocumento());
        v.setVista(VentanaImprimirPapel::Vista::SoloAjuste);
        v.show();
        // The back has to be ticked first, since the layout options are disabled without it.
        control(v, Papel::casillaDorso)->setChecked(true);
        if (!vertical)
            control(v, Papel::opcionDorsoApaisado)->setChecked(true);
        // Does nothing when dorso is true, as the box is already ticked. For plain paper it takes
        // the back off after the layout has been set.
        control(v, Papel::casillaDorso)->setChecked(dorso);
        control(v, Papel::botonAceptar)->click();
        QVERIFY(!v.isVisible());
        // Geometry and target must arrive exactly once per accept. The target tells the receiver
        // whether the back of the slips or plain sheets are meant.
        QCOMPARE(importacion.recibidas.size(), 1);
        QCOMPARE(importacion.recibidas.first().origenX, qint16(x0));
        QCOMPARE(importacion.destinos, QList<ImportacionAbierta::DestinoReplica>{
                                           dorso ? ImportacionAbierta::DestinoReplica::DorsoBoletos
                                                 : ImportacionAbierta::DestinoReplica::Folios});
        QCOMPARE(ajustes(), guardado);
    }

    // Margins stored longer than the boxes take by typing show whole.
    void storedMarginsShowWhole()
    {
        // setText cuts text to the maximum length of a QLineEdit, so the limit of two digits by
        // itself would leave 12 and 10.
        guardar("ImpMgIzq", "120");
        guardar("ImpMgSup", "105");
        VentanaImprimirPapel v(sinDocumento());
        QCOMPARE(control(v, Papel::textoMargenIzq)->text() + ' ' +
                     control(v, Papel::textoMargenSup)->text(),
                 QString("120 105"));
    }

    void boxesTakeDigitsOnly()
    {
        VentanaImprimirPapel v(sinDocumento());
        // The letter, the dash and the line break are refused, and the 3 no longer fits once two
        // digits are in the box.
        QCOMPARE(tecleado(v, control(v, Papel::textoMargenIzq), "1a-\n23"), QString("12"));
    }
};

CORVANTA_TEST_MAIN(TestVentanaImprimirPapel)
#include "tst_ventanaimprimirpapel.moc"
