#include "betfiles/ui/dialogotipoarchivo.h"
#include "betfiles/ui/exportartxt.h"
#include "common/combinacion.h"
#include "support/dialogoarchivo.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Picks the option by objectName (or none) and presses the button.
std::function<int(QDialog &)> pulsar(const QString &opcion, const QString &boton)
{
    return [=](QDialog &d) {
        auto *dialogo = qobject_cast<DialogoTipoArchivo *>(&d);
        if (!dialogo || !dialogo->findChild<QRadioButton *>(QStringLiteral("Option2"))->isChecked())
            return -1;
        if (!opcion.isEmpty())
            dialogo->findChild<QRadioButton *>(opcion)->setChecked(true);
        if (!boton.isEmpty())
            dialogo->findChild<QPushButton *>(boton)->click();
        return d.result();
    };
}

} // namespace

class TstExportarTxt : public QObject
{
    Q_OBJECT

private slots:
    void formatos_data();
    void formatos();
    void cancelarYCerrar();
    void existenteNo();
    void dialogoListaLaCarpetaDelDocumento();
};

void TstExportarTxt::formatos_data()
{
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("fin");
    QTest::newRow("separadores") << "Option1" << 1 << QByteArray("\r");
    QTest::newRow("columna") << "Option2" << 2 << QByteArray("\r\n");
    QTest::newRow("continuo") << "Option3" << 3 << QByteArray();
}

void TstExportarTxt::formatos()
{
    QFETCH(QString, opcion);
    QFETCH(int, tipo);
    QFETCH(QByteArray, fin);
    QTemporaryDir dir;
    EstadoCombinacion estado;
    documentoJugado(estado, dir.path(), false, 11, {2, 7});
    FakeUi ui;
    ui.modal(pulsar(opcion, "Command1")).saveFile(dir.filePath("salida"));
    quint8 t = 0;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, false, t);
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
        if (n == 2 || n == 7)
            continue;
        const RegColumna c = columnaNumerada(n);
        esperado += QByteArray(c.Signos.data(), 14) + QByteArray(c.Pleno.data(), 2) + fin;
    }
    QCOMPARE(bytes.size(), 9 * (16 + fin.size()));
    QCOMPARE(bytes, esperado);
}

void TstExportarTxt::cancelarYCerrar()
{
    QTemporaryDir dir;
    EstadoCombinacion estado;
    documentoJugado(estado, dir.path(), true, 9);
    FakeUi ui;
    // "&Cancelar" sets 0; the close box leaves the value; neither writes.
    ui.modal(pulsar({}, "Command2")).modal(pulsar({}, {}));
    quint8 t = 3;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, true, t);
    QCOMPARE(int(t), 0);
    t = 3;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, true, t);
    QCOMPARE(int(t), 3);
    QVERIFY(ui.fileDialogs.isEmpty());
    QVERIFY(ui.boxes.isEmpty());
}

void TstExportarTxt::existenteNo()
{
    QTemporaryDir dir;
    EstadoCombinacion estado;
    documentoJugado(estado, dir.path(), true, 9);
    const QString ruta = dir.filePath("viejo.txt");
    writeFile(ruta, "viejo");
    FakeUi ui;
    ui.modal(pulsar({}, "Command1")).saveFile(ruta).answer(Answer::No);
    quint8 t = 0;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, true, t);
    QCOMPARE(ui.boxes.size(), 1);
    QCOMPARE(ui.boxes[0].message.text,
             QStringLiteral("Ese archivo ya existe, ¿desea sobrescribirlo?"));
    QCOMPARE(ui.boxes[0].message.defaultAnswer, Answer::No);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("viejo"));
}

// The dialog lists the document's folder, also below the hidden ~/.local/share.
void TstExportarTxt::dialogoListaLaCarpetaDelDocumento()
{
    const EscenaJugador escena;
    const QString carpeta = carpetaConArchivos({"Viejas/", "notas.txt"});
    EstadoCombinacion estado;
    documentoJugado(estado, carpeta, false, 11, {2, 7});
    FakeUi ui;
    DialogoArchivoVisto visto;
    ui.modal(pulsar({}, "Command1")).fileDialog(mirarDialogoArchivo(visto));
    quint8 t = 0;
    ExportarTxt(nullptr, estado.ArchivoCombinacion, false, t);
    comprobarListado(visto, carpeta);
}

CORVANTA_TEST_MAIN(TstExportarTxt)
#include "tst_exportartxt.moc"
