/*
 * Runs the export of a played combination to a text file from the user's side: first the dialog
 * that asks for the layout, then the file dialog, then a possible question about overwriting.
 * documentoJugado() creates the document, FakeUi answers the dialogs in the order in which the
 * replies were queued, and the tests look at the resulting file, the texts shown and the layout
 * number that ExportarTxt() hands back by reference. That number goes in and out, so the tests
 * start it at values that reveal whether it was changed.
 */
#include "betfiles/ui/dialogotipoarchivo.h"
#include "betfiles/ui/exportartxt.h"
#include "common/combinacion.h"
#include "support/control.h"
#include "support/dialogoarchivo.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using TipoArchivo = DialogoTipoArchivo::Controles;

namespace {

// Picks the option (or none: {}) and presses the button (or none).
std::function<int(QDialog &)> pulsar(ControlName<QRadioButton> opcion,
                                     ControlName<QPushButton> boton)
{
    // The values are captured by copy because the function runs later, when the dialog appears and
    // pulsar() has long returned. The copied control names still hold plain char pointers, so the
    // text they point to must live until then.
    return [=](QDialog &d) {
        auto *dialogo = qobject_cast<DialogoTipoArchivo *>(&d);
        // Returns -1 without touching a button if another dialog came up or the column layout is
        // not the one preselected. So the scripts built here also test that default.
        if (!dialogo || !control(dialogo, TipoArchivo::opcionColumna)->isChecked())
            return -1;
        if (opcion.name != nullptr)
            control(dialogo, opcion)->setChecked(true);
        if (boton.name != nullptr)
            control(dialogo, boton)->click();
        return d.result();
    };
}

} // namespace

class TestExportarTxt : public QObject
{
    Q_OBJECT

private slots:
    void formatos_data();
    void formatos();
    void cancelarYCerrar();
    void existenteNo();
    void dialogoListaLaCarpetaDelDocumento();
};

void TestExportarTxt::formatos_data()
{
    QTest::addColumn<QByteArray>("opcion");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("fin");
    QTest::newRow("separadores") << QByteArray(TipoArchivo::opcionSeparadores.name) << 1
                                 << QByteArray("\r");
    QTest::newRow("columna") << QByteArray(TipoArchivo::opcionColumna.name) << 2
                             << QByteArray("\r\n");
    QTest::newRow("continuo") << QByteArray(TipoArchivo::opcionContinuo.name) << 3 << QByteArray();
}

void TestExportarTxt::formatos()
{
    QFETCH(QByteArray, opcion);
    QFETCH(int, tipo);
    QFETCH(QByteArray, fin);
    QTemporaryDir dir;
    EstadoCombinacion estado;
    // The document has 11 columns, with numbers 2 and 7 left out of the export, so 9 lines are
    // expected.
    documentoJugado(estado, dir.path(), false, 11, {2, 7});
    FakeUi ui;
    // The reply names the file "salida" without a suffix, and the test later opens "salida.txt",
    // so the suffix must be added on the way.
    ui.modal(pulsar({opcion.constData()}, TipoArchivo::botonAceptar))
        .saveFile(dir.filePath("salida"));
    quint8 t = 0;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, false, t);
    // The layout chosen in the dialog comes back through t as 1, 2 or 3.
    QCOMPARE(int(t), tipo);
    QCOMPARE(ui.fileDialogs.size(), 1);
    QCOMPARE(ui.fileDialogs[0].request.fileName, QStringLiteral("prueba.txt"));
    QCOMPARE(ui.fileDialogs[0].request.filter, QStringLiteral("Archivo de texto (*.txt)|*.txt|"));
    QCOMPARE(ui.texts(), QStringList{"Proceso terminado."});
    QFile f(dir.filePath("salida.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QByteArray esperado;
    for (int n = 1; n <= 11; ++n) {
        // Columns are numbered from 1 here, and the two left out must leave neither a blank line
        // nor a gap.
        if (n == 2 || n == 7)
            continue;
        const RegColumna c = columnaNumerada(n);
        esperado += QByteArray(c.Signos.data(), 14) + QByteArray(c.Pleno.data(), 2) + fin;
    }
    // Comparing the size first gives a clearer failure when the line ending is wrong: 153 bytes
    // with CR, 162 with CR LF, 144 with none.
    QCOMPARE(bytes.size(), 9 * (16 + fin.size()));
    QCOMPARE(bytes, esperado);
}

void TestExportarTxt::cancelarYCerrar()
{
    QTemporaryDir dir;
    EstadoCombinacion estado;
    documentoJugado(estado, dir.path(), true, 9);
    FakeUi ui;
    // "&Cancelar" sets 0; the close box leaves the value; neither writes.
    ui.modal(pulsar({}, TipoArchivo::botonCancelar)).modal(pulsar({}, {}));
    // Starting at 3 makes the two ways of leaving distinguishable, since 3 is neither the 0 that
    // cancelling sets nor the layout preselected in the dialog. It is set again before the second
    // call because the first one changes it.
    quint8 t = 3;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, true, t);
    QCOMPARE(int(t), 0);
    t = 3;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, true, t);
    QCOMPARE(int(t), 3);
    // Leaving the first dialog must end the export before a file name is requested or a message
    // appears.
    QVERIFY(ui.fileDialogs.isEmpty());
    QVERIFY(ui.boxes.isEmpty());
}

void TestExportarTxt::existenteNo()
{
    QTemporaryDir dir;
    EstadoCombinacion estado;
    documentoJugado(estado, dir.path(), true, 9);
    const QString ruta = dir.filePath("viejo.txt");
    writeFile(ruta, "viejo");
    FakeUi ui;
    // The replies follow the path of the export: accept the preselected layout, choose a file that
    // exists, then refuse to overwrite it.
    ui.modal(pulsar({}, TipoArchivo::botonAceptar)).saveFile(ruta).answer(Answer::No);
    quint8 t = 0;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, true, t);
    // One box in total means that no "Proceso terminado." follows the refusal.
    QCOMPARE(ui.boxes.size(), 1);
    QCOMPARE(ui.boxes[0].message.text,
             QStringLiteral("Ese archivo ya existe, ¿desea sobrescribirlo?"));
    QCOMPARE(ui.boxes[0].message.defaultAnswer, Answer::No);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("viejo"));
}

// The dialog lists the document's folder, also below the hidden ~/.local/share.
void TestExportarTxt::dialogoListaLaCarpetaDelDocumento()
{
    const EscenaJugador escena;
    const QString carpeta = carpetaConArchivos({"Viejas/", "notas.txt"});
    EstadoCombinacion estado;
    documentoJugado(estado, carpeta, false, 11, {2, 7});
    FakeUi ui;
    // Filled in while the file dialog is open and examined after ExportarTxt() returns, so it has
    // to be declared outside the script.
    DialogoArchivoVisto visto;
    ui.modal(pulsar({}, TipoArchivo::botonAceptar)).fileDialog(mirarDialogoArchivo(visto));
    quint8 t = 0;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, false, t);
    comprobarListado(visto, carpeta);
}

CORVANTA_TEST_MAIN(TestExportarTxt)
#include "tst_exportartxt.moc"
