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

namespace {

const char *const Claves[] = {"DH", "DV", "ImpMgIzq", "ImpMgSup", "DB", "ImpDorsoBoleto", "PorPag"};

QString leer(const char *clave)
{
    return Settings::get(Settings::kMainApp, "Valores", clave, "-");
}

void guardar(const char *clave, const char *valor)
{
    Settings::save(Settings::kMainApp, "Valores", clave, valor);
}

// The stored settings in the order of Claves, "-" for none.
QString ajustes()
{
    QStringList s;
    for (const char *clave : Claves)
        s << leer(clave);
    return s.join(u' ');
}

FuenteBoletos sinDocumento()
{
    return {[] {
                EstadoCombinacion ninguna;
                return conjuntoJugado(ninguna, true);
            },
            [] { return QString(); }};
}

const QString AvisoVacia =
    QStringLiteral("Tiene que introducir un valor en cada uno de los dos parámetros de ajuste de "
                   "la impresora. Puede restaurar a los valores predeterminados.");
const QString AvisoMargen =
    QStringLiteral("Tiene que introducir un valor en cada uno de los dos márgenes. Puede restaurar "
                   "a los valores predeterminados.");
const QString AvisoRango =
    QStringLiteral("Los valores de ajuste tienen que estar entre 0 y 32767.");

struct Importacion : ImportacionAbierta
{
    Importacion() { registrarImportacionAbierta(this); }
    ~Importacion() override { registrarImportacionAbierta(nullptr); }
    void recibirGeometria(const GeometriaBoleto &g) override { recibidas.append(g); }
    void elegirDestinoReplica(DestinoReplica d) override { destinos.append(d); }
    QList<GeometriaBoleto> recibidas;
    QList<DestinoReplica> destinos;
};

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
    void init()
    {
        for (const char *clave : Claves)
            Settings::remove(Settings::kMainApp, "Valores", clave);
    }

    void viewsAndTexts()
    {
        VentanaImprimirPapel v(sinDocumento());
        QCOMPARE(v.objectName(), QString("Form53"));
        QCOMPARE(v.windowTitle(), QString("Corvanta [Imprimir en papel blanco]"));
        const QList<QWidget *> controles = {
            control<VistaBoleto>(v, "Picture3"),  control<QFrame>(v, "Picture2"),
            control<QPushButton>(v, "Command2"),  control<QPushButton>(v, "Command3"),
            control<QPushButton>(v, "Command1"),  control<QPushButton>(v, "Command7"),
            control<QPushButton>(v, "Command8"),  control<QPushButton>(v, "Command10"),
            control<QPushButton>(v, "Command11"), control<QGroupBox>(v, "Frame1"),
            control<QPushButton>(v, "Command12")};
        const auto visibles = [&] {
            QString s;
            for (QWidget *w : controles)
                s += w->isHidden() ? u'-' : u'x';
            return s;
        };
        QCOMPARE(visibles(), QString("x-xxx-x--xx"));
        control<QPushButton>(v, "Command1")->click();
        QCOMPARE(visibles(), QString("-x---xx--xx"));
        v.setVista(VentanaImprimirPapel::Vista::SoloAjuste);
        QCOMPARE(visibles(), QString("-x-----xxxx"));

        QCOMPARE(control<QGroupBox>(v, "Frame1")->title(), QString("Imprimir"));
        QCOMPARE(control<QLabel>(v, "Label3")->text() + control<QLabel>(v, "Label4")->text(),
                 QString("ab"));
        QCOMPARE(control<QRadioButton>(v, "Option3")->text() +
                     control<QRadioButton>(v, "Option4")->text(),
                 QString("VerticalApaisado"));
        QCOMPARE(control<QRadioButton>(v, "Option1")->text(),
                 QString("1 por hoja (cuartillas o dorso de boletos)"));
        QCOMPARE(control<QRadioButton>(v, "Option2")->text(), QString("2 por hoja (folios o A4)"));
        QCOMPARE(control<QCheckBox>(v, "Check1")->text(), QString("Imp.dorso boletos"));
        QCOMPARE(control<QPushButton>(v, "Command6")->text(), QString("&Ay&uda"));
        QCOMPARE(control<QLabel>(v, "Label13")->text(),
                 QString("Al imprimir la Prueba, la distancia \"a\" en el papel debe ser 147 "
                         "milímetros y \"b\" 73 milímetros. Si hace falta, ajuste los parámetros "
                         "a y b hasta conseguir en el papel esas medidas. Ajustando los márgenes "
                         "se puede imprimir en el dorso de los boletos oficiales."));
        QCOMPARE(control<QLineEdit>(v, "Text2")->maxLength(), 2);
        QCOMPARE(control<QLineEdit>(v, "Text3")->maxLength(), 2);

        FakeUi ui;
        control<QPushButton>(v, "Command12")->click(); // no help file beside the test program
        control<QPushButton>(v, "Command6")->click();
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY(ui.texts().last().startsWith("No se encuentra el archivo de ayuda"));
    }

    void loadRestoreAndLeaveStoreNothing()
    {
        FakeUi ui;
        auto *v = new VentanaImprimirPapel(sinDocumento());
        v->show();
        QCOMPARE(control<QLineEdit>(*v, "Text1_0")->text() + ' ' +
                     control<QLineEdit>(*v, "Text1_1")->text() + ' ' +
                     control<QLineEdit>(*v, "Text2")->text() + ' ' +
                     control<QLineEdit>(*v, "Text3")->text(),
                 QString("8335 4160 30 40"));
        QCOMPARE(v->calibracion(), (CalibracionReplica{8335, 4160, 1701, 2268}));
        QVERIFY(control<QRadioButton>(*v, "Option1")->isChecked() &&
                control<QRadioButton>(*v, "Option3")->isChecked() &&
                !control<QCheckBox>(*v, "Check1")->isChecked());
        QVERIFY(!control<QRadioButton>(*v, "Option3")->isEnabled() &&
                !control<QRadioButton>(*v, "Option4")->isEnabled());
        QCOMPARE(v->numeroBoletos(), 0);
        control<QPushButton>(*v, "Command1")->click();
        control<QLineEdit>(*v, "Text1_0")->setText("1");
        control<QLineEdit>(*v, "Text3")->setText("7");
        control<QPushButton>(*v, "Command4")->click();
        QCOMPARE(control<QLineEdit>(*v, "Text1_0")->text() + ' ' +
                     control<QLineEdit>(*v, "Text3")->text(),
                 QString("8335 40"));
        control<QLineEdit>(*v, "Text1_0")->setText("1");
        QPointer<VentanaImprimirPapel> ventana(v);
        v->setAttribute(Qt::WA_DeleteOnClose);
        control<QPushButton>(*v, "Command8")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ventana.isNull());
        QCOMPARE(ajustes(), QString("- - - - - - -"));
        QVERIFY(ui.boxes.isEmpty());
    }

    void backBoxAndSheetOptions()
    {
        VentanaImprimirPapel v(sinDocumento());
        v.show();
        control<QRadioButton>(v, "Option2")->click();
        QCOMPARE(ajustes(), QString("- - - - - - 2"));
        control<QCheckBox>(v, "Check1")->click();
        QVERIFY(control<QRadioButton>(v, "Option1")->isChecked() && v.dorso());
        QVERIFY(control<QRadioButton>(v, "Option3")->isEnabled() &&
                control<QRadioButton>(v, "Option4")->isEnabled());
        QCOMPARE(ajustes(), QString("- - - - 1 - 1"));
        control<QRadioButton>(v, "Option4")->click();
        QCOMPARE(ajustes(), QString("- - - - 1 H 1"));
        QCOMPARE(v.disposicion(), DisposicionReplica::Apaisada);
        control<QRadioButton>(v, "Option3")->click();
        QCOMPARE(v.disposicion(), DisposicionReplica::Vertical);
        QCOMPARE(v.geometria().origenX, qint16(6094));
        // Two a sheet is never the back: the box goes, and the layout with it.
        control<QRadioButton>(v, "Option2")->click();
        QVERIFY(!control<QCheckBox>(v, "Check1")->isChecked() && !v.dorso() &&
                !control<QRadioButton>(v, "Option3")->isEnabled());
        QCOMPARE(ajustes(), QString("- - - - 0 V 2"));
        QCOMPARE(v.disposicion(), DisposicionReplica::Apaisada);
        QCOMPARE(v.geometria().origenX, qint16(4018));
    }

    void firstShowTicksTheStoredBack()
    {
        guardar("DB", "1");
        guardar("PorPag", "2");
        guardar("ImpDorsoBoleto", "H");
        VentanaImprimirPapel v(sinDocumento());
        QVERIFY(control<QRadioButton>(v, "Option2")->isChecked() &&
                !control<QCheckBox>(v, "Check1")->isChecked() &&
                control<QRadioButton>(v, "Option4")->isChecked());
        v.show();
        QVERIFY(control<QCheckBox>(v, "Check1")->isChecked() &&
                control<QRadioButton>(v, "Option1")->isChecked() &&
                control<QRadioButton>(v, "Option4")->isEnabled());
        QCOMPARE(ajustes(), QString("- - - - 1 H 1"));
    }

    void storingChecksTheBoxesFirst_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("a empty") << "Text1_0"
                                 << "" << AvisoVacia;
        QTest::newRow("b empty") << "Text1_1"
                                 << "" << AvisoVacia;
        QTest::newRow("left margin empty") << "Text2"
                                           << "" << AvisoMargen;
        QTest::newRow("top margin empty") << "Text3"
                                          << "" << AvisoMargen;
        QTest::newRow("b too long") << "Text1_1"
                                    << "30000" << AvisoRango;
        QTest::newRow("a beyond 32 bits") << "Text1_0"
                                          << "99999999999" << AvisoRango;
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
        v.findChild<QLineEdit *>(caja)->setText(texto);
        for (QPushButton *b :
             {control<QPushButton>(v, "Command5"), control<QPushButton>(v, "Command7"),
              control<QPushButton>(v, "Command10")})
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
        superficie.orientationCode = PrintSurface::Landscape;
        VentanaImprimirPapel v(sinDocumento());
        v.show();
        control<QPushButton>(v, "Command1")->click();
        control<QLineEdit>(v, "Text1_0")->setText("08335");
        control<QLineEdit>(v, "Text1_1")->setText("4139");
        control<QLineEdit>(v, "Text2")->setText("05");
        control<QPushButton>(v, "Command7")->click();
        QCOMPARE(v.vista(), VentanaImprimirPapel::Vista::Impresion);
        QCOMPARE(ajustes(), QString("8335 4139 5 40 - - -"));
        QCOMPARE(v.calibracion(), (CalibracionReplica{8335, 4139, 284, 2268}));
        QVERIFY(superficie.sent.isEmpty());
        QCOMPARE(superficie.orientationCode, int(PrintSurface::Portrait));
    }

    void testPrintIsTheMarksAlone()
    {
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        VentanaImprimirPapel v(sinDocumento());
        v.show();
        control<QRadioButton>(v, "Option2")->click();
        control<QPushButton>(v, "Command1")->click();
        control<QLineEdit>(v, "Text1_0")->setText("8000");
        control<QPushButton>(v, "Command5")->click();
        QCOMPARE(ajustes(), QString("8000 4160 30 40 - - 2"));
        QCOMPARE(superficie.sent.size(), 1);
        const PrintDocument &doc = superficie.sent.first();
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc.first().ops.size(), 7);
        const QList<PrintOp> marcas = cajasDe(doc);
        QCOMPARE(marcas.at(0).from, QPointF(1471, 2268));
        QCOMPARE(marcas.at(6).from, QPointF(1701 + 8000, 2268 + 4160));
    }

    void runsAskOnceAndCarryTheLowerHalf()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        escribirColumnas(ruta, 24);
        qint64 registros = 24;
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        FakeUi ui;
        VentanaImprimirPapel v({[&] {
                                    return ConjuntoJugado{ruta, registros, registros};
                                },
                                [] { return QString("Q"); }});
        v.show();
        control<QRadioButton>(v, "Option2")->click();

        ui.answer(Answer::Cancel);
        control<QPushButton>(v, "Command2")->click();
        QCOMPARE(ui.texts(),
                 QStringList{"Por favor introduzca en la impresora papel blanco. Compruebe que "
                             "las marcas del lateral izquierdo e inferiores queden dentro del "
                             "boleto y más o menos en la posición original, en caso contrario "
                             "varíe los márgenes en el Ajuste de impresión."});
        QVERIFY(superficie.sent.isEmpty());

        // Cancel counted as asked: the range print goes without a question.
        ui.modal([](QDialog &d) {
            d.findChild<QPushButton *>("Command1")->click();
            return d.result();
        });
        control<QPushButton>(v, "Command3")->click();
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(superficie.sent.size(), 1);
        QCOMPARE(superficie.sent.first().size(), 2);
        QCOMPARE(superficie.sent.first().first().paperSize, 9);
        QCOMPARE(superficie.sent.first().first().orientation, 1);
        QCOMPARE(v.desplazamiento(), qint16(7900));

        // The test print draws where the next slip would go.
        control<QPushButton>(v, "Command1")->click();
        control<QPushButton>(v, "Command5")->click();
        QCOMPARE(cajasDe(superficie.sent.last()).first().from, QPointF(1471, 2268 + 7900));

        // Closed and opened again: the question comes again.
        control<QPushButton>(v, "Command8")->click();
        v.show();
        ui.answer(Answer::Ok);
        control<QPushButton>(v, "Command2")->click();
        QCOMPARE(ui.boxes.size(), 2);
        QCOMPARE(superficie.sent.size(), 3);

        // A set grown meanwhile: the range dialog and the preview count it anew.
        escribirColumnas(ruta, 40);
        registros = 40;
        QCOMPARE(v.numeroBoletos(), 5);
        QCOMPARE(control<QScrollBar>(v, "HScroll1")->maximum(), 5);
    }

    void runErrorSendsNothing()
    {
        QTemporaryDir dir;
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        FakeUi ui;
        VentanaImprimirPapel v({[&] {
                                    return ConjuntoJugado{dir.filePath("falta.cnd"), 8, 8};
                                },
                                [] { return QString("Q"); }});
        v.show();
        ui.answer(Answer::Ok);
        control<QPushButton>(v, "Command2")->click();
        QCOMPARE(ui.boxes.size(), 2);
        QVERIFY(ui.texts().last().startsWith("Error: "));
        QCOMPARE(ui.boxes.last().message.icon, Icon::Information);
        QVERIFY(superficie.sent.isEmpty());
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
        control<QCheckBox>(v, "Check1")->click();
        (vertical ? control<QRadioButton>(v, "Option3") : control<QRadioButton>(v, "Option4"))
            ->click();
        ui.answer(Answer::Ok);
        control<QPushButton>(v, "Command2")->click();
        QVERIFY(ui.texts().first().startsWith(pregunta + " Compruebe"));
        QCOMPARE(superficie.sent.size(), 1);
        const PrintDocument &doc = superficie.sent.first();
        QCOMPARE(doc.size(), 1);
        // No frame on the back, only the marks.
        for (const PrintOp &op : doc.first().ops)
            QVERIFY(op.kind != PrintOp::Kind::Line);
        QCOMPARE(cajasDe(doc).size(), 7);
        QCOMPARE(cajasDe(doc).first().from, vertical ? QPointF(6032, 121) : QPointF(1471, 2268));
    }

    void acceptHandsTheGeometryAndTarget_data()
    {
        QTest::addColumn<bool>("dorso");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("x0");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("plain paper") << false << false << 4018 << "8335 4160 30 40 0 H 1";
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
        control<QCheckBox>(v, "Check1")->setChecked(true);
        if (!vertical)
            control<QRadioButton>(v, "Option4")->setChecked(true);
        control<QCheckBox>(v, "Check1")->setChecked(dorso);
        control<QPushButton>(v, "Command10")->click();
        QVERIFY(!v.isVisible());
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
        guardar("ImpMgIzq", "120");
        guardar("ImpMgSup", "105");
        VentanaImprimirPapel v(sinDocumento());
        QCOMPARE(control<QLineEdit>(v, "Text2")->text() + ' ' +
                     control<QLineEdit>(v, "Text3")->text(),
                 QString("120 105"));
    }

    void boxesTakeDigitsOnly()
    {
        VentanaImprimirPapel v(sinDocumento());
        v.show();
        control<QPushButton>(v, "Command1")->click();
        QLineEdit *m = control<QLineEdit>(v, "Text2");
        m->clear();
        m->setFocus();
        QTest::keyClicks(m, "1a-");
        QTest::keyClick(m, Qt::Key_Return);
        QTest::keyClicks(m, "23");
        QCOMPARE(m->text(), QString("12"));
    }
};

CORVANTA_TEST_MAIN(TestVentanaImprimirPapel)
#include "tst_ventanaimprimirpapel.moc"
