/*
 * Drives the print panel of the import window from its option buttons to the recorded print
 * documents. A fake import supplies the columns, both as a work file on disk and as cells on
 * screen; clicking an option recalculates the panel's geometry and stores the target, and printing
 * then draws with that state. Scripted dialogs and answers have to be queued before the print
 * call, because it consumes them while it runs. The tests read the result from the texts drawn,
 * counting marks and collecting slip headers. Settings are shared between tests, so init() removes
 * the keys they use.
 */
#include "columns/boletos.h"
#include "platform/settings.h"
#include "platform/ui/busy.h"
#include "printing/geometriareplica.h"
#include "printing/importacionabierta.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "printing/ui/impresionimportacion.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "printing/ui/ventanaimprimirpapel.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using Impresion = ImpresionImportacion::Controles;
using ImprimirBoletos = VentanaImprimirBoletos::Controles;
using Papel = VentanaImprimirPapel::Controles;
using Rango = DialogoRangoImpresion::Controles;

namespace {

// A key that a test writes has to be listed here, or its value would leak into the tests that run
// after it.
const char *const Claves[] = {"Imp", "HX0",      "HY0",      "HX14", "HY14",
                              "VX0", "VY0",      "VX14",     "VY14", "DH",
                              "DV",  "ImpMgIzq", "ImpMgSup", "DB",   "ImpDorsoBoleto"};

void guardar(const char *clave, const char *valor)
{
    Settings::save(Settings::kMainApp, "Valores", clave, valor);
}

// Returns "-" when no target was ever stored, which tells "nothing saved" from the known targets.
QString destino()
{
    return Settings::get(Settings::kMainApp, "Importar", "Imprimir", "-");
}

// An import of n columns in "Arimp.tmp"; column r has its signs all "1" but match 1 holding
// r's last digit mapped to 1/X/2, and Pleno al 15 "0" "M".
class Fuente : public FuenteImportacion
{
public:
    // The column count, the file name and the number of filled grid columns are independent, so a
    // test can make the screen show fewer columns than the work file holds.
    explicit Fuente(qint32 columnas, const QString &nombre = "quinielas.txt", int enGrid = 8)
        : m_columnas(columnas), m_nombre(nombre), m_enGrid(enGrid)
    {
        QFile f(rutaArimp());
        f.open(QIODevice::WriteOnly);
        // Each record takes 17 bytes: 14 signs, two characters for the Pleno and the byte 0x01.
        // The local QFile closes when the constructor ends, so the records are on disk before a
        // test reads or shortens the file.
        for (qint32 r = 1; r <= columnas; ++r)
            f.write(QByteArray("X1111111111112") + (r == 1 ? "0M" : "21") + "\x01");
    }
    qint32 numeroColumnas() const override { return m_columnas; }
    // Rounds up to whole slips of 8 columns: 20 columns give 27 / 8 = 3 slips, the last with 4
    // columns.
    qint32 numeroBoletos() const override { return (m_columnas + 7) / 8; }
    QString rutaArimp() const override { return m_dir.filePath("Arimp.tmp"); }
    // Columns past m_enGrid are empty in every row, which is what ends the slip shown on screen.
    QString celda(int, int columna) const override { return columna <= m_enGrid ? "2" : ""; }
    QString nombreArchivo() const override { return m_nombre; }
    QString plenoMostrado() const override { return "1-M"; }
    // The trailing space is deliberate test data: it reappears in the expected header "Nº 7 ".
    QString numeroMostrado() const override { return "7 "; }
    // Handed out by reference, so after a print the test sees the same state that the printing
    // code changed.
    BusyState &ocupado() override { return m_ocupado; }

private:
    QTemporaryDir m_dir;
    qint32 m_columnas;
    QString m_nombre;
    int m_enGrid;
    BusyState m_ocupado;
};

// "Imprimir &Todos" as the import window's button runs it: slips lim1 to lim2 typed into the
// range box, which is accepted; the boxes the printing shows then get these answers.
void imprimirTodos(ImpresionImportacion &w, FakeUi &ui, int lim1, int lim2,
                   std::initializer_list<Answer> respuestas = {})
{
    // The script is queued first and runs when the range box opens inside w.imprimirTodos(). The
    // limits are captured by value, and the dialog's own result is passed on as the outcome of the
    // modal call.
    ui.modal([lim1, lim2](QDialog &d) {
        control(d, Rango::opcionDesde)->click();
        QTest::keyClicks(control(d, Rango::textoDesde), QString::number(lim1));
        QTest::keyClicks(control(d, Rango::textoHasta), QString::number(lim2));
        control(d, Rango::botonAceptar)->click();
        return d.result();
    });
    for (Answer a : respuestas)
        ui.answer(a);
    w.imprimirTodos();
}

// A printed face has one mark for each of the 14 signs of a column plus two for the Pleno, so a
// full slip counts 8 * 14 + 2 = 114.
int marcas(const PrintDocument &d)
{
    int n = 0;
    for (const PrintOp &op : RecordingSurface::texts(d))
        n += op.text == MarcaBoleto();
    return n;
}

// Keeps the drawing order, so the list also shows the order in which the slips were printed.
QStringList cabeceras(const PrintDocument &d)
{
    QStringList c;
    for (const PrintOp &op : RecordingSurface::texts(d)) {
        if (op.text.contains(QStringLiteral(" Nº ")))
            c << op.text;
    }
    return c;
}

} // namespace

class TestImpresionImportacion : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        for (const char *clave : Claves)
            Settings::remove(Settings::kMainApp, "Valores", clave);
        Settings::remove(Settings::kMainApp, "Importar", "Imprimir");
    }

    void defaultGeometry()
    {
        Fuente f(8);
        ImpresionImportacion w(f);
        control(w, Impresion::opcionCara)->click();
        QCOMPARE(destino(), QString("Boletos"));
        QCOMPARE(w.geometria.origenX, qint16(2340));
        QCOMPARE(w.geometria.origenY, qint16(1040));
        QCOMPARE(w.geometria.pasoX, float(4882.0 / 23));
        QCOMPARE(w.geometria.pasoY, float(3727.0 / 13));
        guardar("Imp", "Vertical");
        // The option is already checked, but a click on a checked radio button still emits
        // clicked(), so the changed orientation is read again.
        control(w, Impresion::opcionCara)->click();
        QCOMPARE(w.geometria.origenX, qint16(1850));
        QCOMPARE(w.geometria.origenY, qint16(1040));
        QCOMPARE(w.geometria.pasoX, float(3707.0 / 13));
        QCOMPARE(w.geometria.pasoY, float(6902.0 / 23));
        control(w, Impresion::opcionFolios)->click();
        QCOMPARE(destino(), QString("Papel2"));
        QCOMPARE(w.calibracion.MgIzq, 1701);
        QCOMPARE(w.calibracion.MgSup, 2268);
        QCOMPARE(w.geometria.origenX, qint16(4018));
        QCOMPARE(w.geometria.origenY, qint16(2330));
        // The last sign box: 8912, 5993.
        QCOMPARE(qRound(w.geometria.origenX + 23 * w.geometria.pasoX), 8912);
        // The pitches are measured between first and last positions: 8 columns of 3 signs make 24
        // positions and 23 steps, and 14 matches make 13 steps. So 4018 + 4894 = 8912 and 2330 +
        // 3663 = 5993.
        QCOMPARE(qRound(w.geometria.origenY + 13 * w.geometria.pasoY), 5993);
        QCOMPARE(w.geometria.pasoX, float(4894.0 / 23));
        QCOMPARE(w.geometria.pasoY, float(3663.0 / 13));
    }

    void marginAddedBeforeRounding()
    {
        guardar("DH", "8250");
        guardar("DV", "4100");
        guardar("ImpMgSup", "41");
        Fuente f(8);
        ImpresionImportacion w(f);
        control(w, Impresion::opcionCuartillas)->click();
        // Compared exactly, because rounding each term before adding can move the sum by one: 0.4
        // + 0.4 gives 0 when rounded apart and 1 when rounded together.
        QCOMPARE(w.geometria.origenX, qint16(3994));
        QCOMPARE(w.geometria.origenY, qint16(2386));
        QCOMPARE(destino(), QString("Papel1"));
    }

    void faceTargetWithUnknownOrientationKeepsGeometry()
    {
        Fuente f(8);
        ImpresionImportacion w(f);
        control(w, Impresion::opcionCuartillas)->click();
        guardar("Imp", "Otra");
        // The target changes and is stored, but with no geometry to be had for "Otra" the panel
        // keeps the one from the previous option.
        control(w, Impresion::opcionCara)->click();
        QCOMPARE(w.geometria.origenX, qint16(4018));
        QCOMPARE(destino(), QString("Boletos"));
    }

    void handlerErrorStoresNothing()
    {
        guardar("DH", "abc");
        FakeUi ui;
        Fuente f(8);
        ImpresionImportacion w(f);
        // The conversion of "abc" fails inside the click handler, which reports it in a box. The
        // target must not have been saved by then, or the next load would select an option whose
        // geometry was never calculated.
        control(w, Impresion::opcionDorso)->click();
        QCOMPARE(ui.texts(), QStringList{"Error: No coinciden los tipos"});
        QCOMPARE(ui.boxes.first().message.icon, Icon::None);
        QCOMPARE(destino(), QString("-"));
    }

    void storedTargetSelectsItsOption_data()
    {
        QTest::addColumn<QString>("guardado"); // empty: nothing stored
        QTest::addColumn<QString>("opcion");
        QTest::newRow("none") << QString() << Impresion::opcionCara.text();
        QTest::newRow("Boletos") << "Boletos" << Impresion::opcionCara.text();
        QTest::newRow("Papel1") << "Papel1" << Impresion::opcionCuartillas.text();
        QTest::newRow("Papel2") << "Papel2" << Impresion::opcionFolios.text();
        QTest::newRow("Papel0") << "Papel0" << Impresion::opcionDorso.text();
        // An unknown text selects Folios, whereas a missing key selects Cara, so the two cases
        // must not be merged.
        QTest::newRow("unknown") << "Cara" << Impresion::opcionFolios.text();
    }

    void storedTargetSelectsItsOption()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, opcion);
        // Nothing is written for the empty row, because saving an empty text would test a stored
        // value instead of a missing key.
        if (!guardado.isEmpty())
            Settings::save(Settings::kMainApp, "Importar", "Imprimir", guardado);
        Fuente f(8);
        ImpresionImportacion w(f);
        w.cargar();
        // All four buttons are compared, so the test also fails if a second option stays checked.
        for (const ControlName<QRadioButton> nombre :
             {Impresion::opcionCara, Impresion::opcionCuartillas, Impresion::opcionFolios,
              Impresion::opcionDorso})
            QCOMPARE(control(w, nombre)->isChecked(), nombre.text() == opcion);
        w.descargar();
    }

    void replicaTargetReplacesHandedGeometry()
    {
        Fuente f(8);
        ImpresionImportacion w(f);
        w.cargar();
        QCOMPARE(importacionAbierta(), &w);
        w.recibirGeometria(GeometriaBoleto{9000, 1000, 100, 200});
        // With nothing stored, loading checked Cara. Choosing Folios is therefore a real change,
        // and it recalculates the geometry over the 9000 just handed in.
        w.elegirDestinoReplica(ImportacionAbierta::DestinoReplica::Folios);
        QCOMPARE(w.geometria.origenX, qint16(4018));
        QVERIFY(control(w, Impresion::opcionFolios)->isChecked());
        // Already chosen: stored, the handed geometry kept.
        w.recibirGeometria(GeometriaBoleto{9000, 1000, 100, 200});
        w.elegirDestinoReplica(ImportacionAbierta::DestinoReplica::Folios);
        QCOMPARE(w.geometria.origenX, qint16(9000));
        w.descargar();
        QCOMPARE(importacionAbierta(), nullptr);
    }

    void shownSlipEndsAtFirstEmptyCell()
    {
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface s;
        FakeUi ui;
        ui.answer(Answer::Ok);
        // The work file holds 40 columns but the grid only 5, so the count of 5 * 14 + 2 = 72
        // marks proves that the shown slip is taken from the cells and not from the file.
        Fuente f(40, "un_nombre_de_21_chars", 5);
        ImpresionImportacion w(f);
        w.cargar();
        w.imprimirUno();
        QCOMPARE(s.sent.size(), 1);
        QCOMPARE(s.sent.first().size(), 1);
        QCOMPARE(marcas(s.sent.first()), 5 * 14 + 2);
        // The shown slip cuts the file name to 12 characters; the range prints in the tests below
        // cut it to 10.
        QCOMPARE(cabeceras(s.sent.first()), QStringList{"un_nombre_de Nº 7 "});
        // The shown-slip replica asks nothing after the face question.
        control(w, Impresion::opcionCuartillas)->click();
        w.imprimirUno();
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(s.sent.size(), 2);
        QCOMPARE(cabeceras(s.sent.last()), QStringList{"un_nombre_de Nº 7 "});
    }

    void faceRange_data()
    {
        QTest::addColumn<int>("columnas");
        QTest::addColumn<int>("lim1");
        QTest::addColumn<int>("lim2");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<int>("marcasTotales");
        QTest::addColumn<QStringList>("cabeceras");
        // Slip 3 covers columns 17 to 24, and its header keeps the number 3 instead of restarting
        // at 1.
        QTest::newRow("3..3") << 24 << 3 << 3 << 1 << 8 * 14 + 2 << QStringList{"un_nombre_ Nº 3"};
        // The slips hold 8, 8 and 4 columns, so there are 20 * 14 column marks plus 2 Pleno marks
        // on each of the 3 slips. They travel as one document of three pages.
        QTest::newRow("20 columns")
            << 20 << 1 << 3 << 3 << 20 * 14 + 6
            << QStringList{"un_nombre_ Nº 1", "un_nombre_ Nº 2", "un_nombre_ Nº 3"};
    }

    void faceRange()
    {
        QFETCH(int, columnas);
        QFETCH(int, lim1);
        QFETCH(int, lim2);
        QFETCH(int, paginas);
        QFETCH(int, marcasTotales);
        QFETCH(QStringList, cabeceras);
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface s;
        FakeUi ui;
        Fuente f(columnas, "un_nombre_de_21_chars");
        ImpresionImportacion w(f);
        w.cargar();
        imprimirTodos(w, ui, lim1, lim2, {Answer::Ok});
        QCOMPARE(s.sent.size(), 1);
        QCOMPARE(s.sent.first().size(), paginas);
        QCOMPARE(marcas(s.sent.first()), marcasTotales);
        // The :: is needed because QFETCH has declared a local variable with the same name as the
        // helper function.
        QCOMPARE(::cabeceras(s.sent.first()), cabeceras);
        // Asked every run.
        imprimirTodos(w, ui, lim1, lim2, {Answer::Cancel});
        QCOMPARE(ui.boxes.size(), 2);
        QCOMPARE(s.sent.size(), 1);
    }

    void twoReplicasASheet()
    {
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface s;
        FakeUi ui;
        Fuente f(24);
        ImpresionImportacion w(f);
        w.cargar();
        control(w, Impresion::opcionFolios)->click();
        imprimirTodos(w, ui, 1, 3, {Answer::Ok});
        // Replicas go out as one document per sheet, unlike the face, which sends a range as pages
        // of a single document. Three slips fill one sheet and half of another.
        QCOMPARE(s.sent.size(), 2);
        QCOMPARE(cabeceras(s.sent.at(0)), (QStringList{"quinielas. Nº 1", "quinielas. Nº 2"}));
        QCOMPARE(cabeceras(s.sent.at(1)), QStringList{"quinielas. Nº 3"});
        // The lower slip 7900 twips down.
        const QList<PrintOp> t = RecordingSurface::texts(s.sent.at(0));
        // If neither header is found, both stay at -1 and the difference is 0, so the comparison
        // below fails.
        double y1 = -1, y2 = -1;
        for (const PrintOp &op : t) {
            if (op.text == "quinielas. Nº 1")
                y1 = op.from.y();
            if (op.text == "quinielas. Nº 2")
                y2 = op.from.y();
        }
        QCOMPARE(y2 - y1, 7900.0);
        QCOMPARE(cabeceras(s.sent.at(0)).size(), 2);
    }

    void backLayoutFollowsTheTarget()
    {
        guardar("ImpDorsoBoleto", "V");
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface s;
        FakeUi ui;
        Fuente f(8);
        ImpresionImportacion w(f);
        w.cargar();
        // Nothing is stored as the target, so Cara is selected here and the back comes from the
        // "ImpDorsoBoleto" value written above.
        QVERIFY(w.dorso());
        control(w, Impresion::opcionCuartillas)->click();
        QVERIFY(w.disposicionApaisada());
        imprimirTodos(w, ui, 1, 1, {Answer::Ok});
        control(w, Impresion::opcionDorso)->click();
        QVERIFY(!w.disposicionApaisada());
        imprimirTodos(w, ui, 1, 1);
        QCOMPARE(s.sent.size(), 2);
        // Taken after the click on the Dorso option, so it uses the calibration that the second
        // print worked with.
        const GeometriaBoleto v = GeometriaReplica(w.calibracion, DisposicionReplica::Vertical);
        // The upright layout: match 1 of column 1 ("X") at origenX - pasoX, origenY + pasoY.
        const PrintOp primera = RecordingSurface::texts(s.sent.at(1)).first();
        // Relies on the sign of match 1 being the first text drawn; drawing a header or any other
        // text before it would break this check.
        QCOMPARE(primera.from, QPointF(float(v.origenX) - v.pasoX, float(v.origenY) + v.pasoY));
        const PrintOp apaisada = RecordingSurface::texts(s.sent.at(0)).first();
        QVERIFY(apaisada.from != primera.from);
    }

    void adjustOpensTheTargetsWindow()
    {
        FakeUi ui;
        Fuente f(8);
        ImpresionImportacion w(f);
        w.cargar();
        control(w, Impresion::opcionDorso)->click();
        VentanaImprimirPapel *papel = w.ajustesImpresion();
        QVERIFY(papel);
        QCOMPARE(papel->vista(), VentanaImprimirPapel::Vista::SoloAjuste);
        QVERIFY(control(papel, Papel::casillaDorso)->isChecked());
        control(w, Impresion::opcionFolios)->click();
        // The window already open is reused and its back box follows the new target, so the
        // pointer stays the same and one delete at the end is enough.
        QCOMPARE(w.ajustesImpresion(), papel);
        QVERIFY(!control(papel, Papel::casillaDorso)->isChecked());
        control(w, Impresion::opcionCara)->click();
        // For the face the adjustment is a modal dialog: its outcome has to be queued beforehand,
        // and the call returns no window.
        ui.modal([](QDialog &) { return 0; });
        QCOMPARE(w.ajustesImpresion(), nullptr);
        QCOMPARE(ui.modals, QStringList{ImprimirBoletos::ventana.text()});
        delete papel;
    }

    void truncatedWorkFileSendsNothing()
    {
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface s;
        FakeUi ui;
        Fuente f(8);
        // Leaves 5 of the 8 records, 85 of 136 bytes, while numeroColumnas() still reports 8.
        // Reading slip 1 therefore runs past the end of the file at its sixth column.
        QFile::resize(f.rutaArimp(), 17 * 5);
        ImpresionImportacion w(f);
        w.cargar();
        control(w, Impresion::opcionCuartillas)->click();
        imprimirTodos(w, ui, 1, 1, {Answer::Ok});
        QVERIFY(s.sent.isEmpty());
        QCOMPARE(ui.texts().last(), QString("Error: Se ha sobrepasado el final del archivo"));
        // The busy state has to be released on the error path too, not only after a completed
        // print.
        QVERIFY(!f.ocupado().isBusy());
    }
};

CORVANTA_TEST_MAIN(TestImpresionImportacion)
#include "tst_impresionimportacion.moc"
