/*
 * Drives the window that merges the columns of several saved combinations into one text file, by
 * clicking its buttons against a scripted user interface. Scenarios write documents into a fresh
 * temporary folder, queue file choices and answers in the order the window will ask for them, then
 * click. Results are read from the recorded messages, the grid, the button states and the bytes on
 * disk. Cancelled and aborted runs must leave an earlier output file untouched.
 */
#include "betfiles/ui/ventanarefundir.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "platform/ui/grid.h"
#include "support/barridoguardado.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/dialogoarchivo.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using Refundir = VentanaRefundir::Controles;

class TestVentanaRefundir : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void refunde_data();
    void refunde();
    void rechazos();
    void plenoNo();
    void archivoVacio();
    void salidaQueNoSeEscribe_data();
    void salidaQueNoSeEscribe();
    void dialogosListanSuCarpeta_data();
    void dialogosListanSuCarpeta();

private:
    // A saved document of the jornada, its played set in Juega ("" leaves it unset) holding
    // the columns.
    QString documento(const QString &nombre, int jornada, const QString &juega,
                      const QList<RegColumna> &columnas);
    QList<RegColumna> rango(int desde, int hasta);

    // Replaced before each test function and data row, so leftovers of one case can't upset the
    // file counts of the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestVentanaRefundir::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

QString TestVentanaRefundir::documento(const QString &nombre, int jornada, const QString &juega,
                                       const QList<RegColumna> &columnas)
{
    const QString ruta = m_dir->filePath(nombre + ".tqr");
    RegCombinacion r;
    r.Jornada = quint8(jornada);
    if (!juega.isEmpty())
        r.Juega.assign(juega);
    writeRecord(ruta, 1, r);
    // An unset Juega also writes to the cnd file, so such a document has its columns and lacks
    // just the mark of the played set.
    writeRecords(juega == "red" ? RutaRed(ruta) : RutaCnd(ruta), columnas);
    return ruta;
}

// Both ends are included. Overlapping ranges are what give two documents columns in common.
QList<RegColumna> TestVentanaRefundir::rango(int desde, int hasta)
{
    QList<RegColumna> l;
    for (int i = desde; i <= hasta; ++i)
        l.append(columnaNumerada(i));
    return l;
}

void TestVentanaRefundir::refunde_data()
{
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QString>("mensaje");
    // Columns 7 to 10 are in both documents: 10 + 10 - 4 = 16, two full slips of 8.
    QTest::newRow("16") << 16
                        << "Proceso terminado, la nueva combinación tiene 16 apuestas. Se han "
                           "eliminado 4 columnas repetidas.";
    // 10 + 11 - 4 = 17 would leave one column alone on a third slip, so a random one joins it.
    QTest::newRow("17") << 17
                        << "Proceso terminado, la nueva combinación tiene 18 apuestas. Se han "
                           "eliminado 4 columnas repetidas y se han agregado aleatoriamente 1 "
                           "columnas para completar el último boleto.";
}

void TestVentanaRefundir::refunde()
{
    QFETCH(int, hasta);
    QFETCH(QString, mensaje);
    const QString a = documento("a", 12, "cnd", rango(1, 10));
    const QString b = documento("b", 12, "red", rango(7, hasta));
    const QString salida = m_dir->filePath("salida.txt");
    QFile::copy(a, salida); // an old file to be replaced

    FakeUi ui;
    // On the heap because the window deletes itself after a finished run, which turns the QPointer
    // null.
    QPointer<VentanaRefundir> v = new VentanaRefundir;
    v->show();
    // Used up in order: output path, Yes to replacing the existing file, then one document for
    // each click on add.
    ui.saveFile(salida).answer(Answer::Yes).saveFile(a).saveFile(b);
    control(*v, Refundir::botonNombreArchivo)->click();
    QCOMPARE(control(*v, Refundir::etiquetaArchivo)->text(), QStringLiteral("salida.txt"));
    QVERIFY(control(*v, Refundir::botonAnadir)->isEnabled());
    control(*v, Refundir::botonAnadir)->click();
    // Merging needs two documents, so one row isn't enough to enable generating.
    QVERIFY(!control(*v, Refundir::botonGenerar)->isEnabled());
    control(*v, Refundir::botonAnadir)->click();
    QVERIFY(control(*v, Refundir::botonGenerar)->isEnabled());
    QCOMPARE(control(*v, Refundir::rejillaCombinaciones)->rows(), 2);
    QCOMPARE(control(*v, Refundir::rejillaCombinaciones)->text(1, 0), QStringLiteral("b"));
    control(*v, Refundir::opcionContinuo)->setChecked(true);
    ui.answer(Answer::Yes);
    control(*v, Refundir::botonGenerar)->click();
    QCOMPARE(ui.texts().last(), mensaje);
    const RegColumna primera = columnaNumerada(1);
    QVERIFY(ui.texts().contains(QStringLiteral("El Pleno al 15 para toda la combinación es ") +
                                QLatin1Char(primera.Pleno[0]) + "-" +
                                QLatin1Char(primera.Pleno[1]) + ". ¿Es correcto?"));
    const QByteArray bytes = readFile(salida);
    // A last slip holding a single column gets one more: 17 % 8 is 1, giving 18, while 16 stays
    // 16.
    const int n = hasta % 8 == 1 ? hasta + 1 : hasta;
    // Each column takes 16 bytes, 14 signs and the two Pleno characters, with nothing between
    // columns.
    QCOMPARE(bytes.size(), n * 16);
    QCOMPARE(bytes.left(16),
             QByteArray(primera.Signos.data(), 14) + QByteArray(primera.Pleno.data(), 2));
    // Deferred deletion waits for an event loop, and none runs here, so its event is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!v);
}

// Five adds, of which just the first is accepted; the other four each leave a message and no row.
void TestVentanaRefundir::rechazos()
{
    const QString a = documento("a", 12, "cnd", rango(1, 3));
    const QString otra = documento("otra", 13, "cnd", rango(1, 3));
    const QString sin = documento("sin", 12, "", rango(1, 3));
    const QString ajeno = m_dir->filePath("ajeno.tqr");
    writeFile(ajeno, "no");
    FakeUi ui;
    VentanaRefundir v;
    // s.txt is new, so no replace answer is queued. The /./ spelling makes sure a repeat is found
    // even when the path strings differ.
    ui.saveFile(m_dir->filePath("s.txt"))
        .saveFile(a)
        .saveFile(m_dir->path() + "/./a.tqr")
        .saveFile(otra)
        .saveFile(sin)
        .saveFile(ajeno);
    control(v, Refundir::botonNombreArchivo)->click();
    for (int i = 0; i < 5; ++i)
        control(v, Refundir::botonAnadir)->click();
    QCOMPARE(control(v, Refundir::rejillaCombinaciones)->rows(), 1);
    QVERIFY(!control(v, Refundir::botonGenerar)->isEnabled());
    const QStringList t = ui.texts();
    QCOMPARE(t.size(), 4);
    QCOMPARE(t[0], QStringLiteral("Esta combinación ya se ha añadido."));
    QCOMPARE(t[1], QStringLiteral("Esta combinación no es de la misma jornada que la primera "
                                  "añadida."));
    QVERIFY(t[2].startsWith("En esta combinación no se han generado los boletos."));
    QVERIFY(t[3].startsWith("Error: "));
    QCOMPARE(ui.boxes[3].message.icon, Icon::None);
}

// Answering No to the Pleno question cancels the run but keeps the window and its two rows, so the
// user can try again.
void TestVentanaRefundir::plenoNo()
{
    const QString a = documento("a", 5, "cnd", rango(1, 4));
    const QString b = documento("b", 5, "cnd", rango(3, 9));
    const QString salida = m_dir->filePath("previo.txt");
    writeFile(salida, "previo");
    FakeUi ui;
    VentanaRefundir v;
    ui.saveFile(salida).answer(Answer::Yes).saveFile(a).saveFile(b).answer(Answer::No);
    control(v, Refundir::botonNombreArchivo)->click();
    control(v, Refundir::botonAnadir)->click();
    control(v, Refundir::botonAnadir)->click();
    control(v, Refundir::botonGenerar)->click();
    QCOMPARE(ui.texts().last(), QStringLiteral("Proceso cancelado"));
    QVERIFY(!v.Funcionando);
    QCOMPARE(control(v, Refundir::rejillaCombinaciones)->rows(), 2);
    QCOMPARE(readFile(salida), QByteArray("previo"));
    // A leftover working file starting with the same name would make this 2.
    QCOMPARE(QDir(m_dir->path()).entryList({"previo*"}, QDir::Files | QDir::Hidden).size(), 1);
}

// One document without columns aborts the whole run, although the other has four.
void TestVentanaRefundir::archivoVacio()
{
    const QString a = documento("a", 5, "cnd", rango(1, 4));
    const QString b = documento("b", 5, "cnd", {});
    const QString salida = m_dir->filePath("v.txt");
    writeFile(salida, "anterior");
    FakeUi ui;
    VentanaRefundir v;
    ui.saveFile(salida).answer(Answer::Yes).saveFile(a).saveFile(b).answer(Answer::Yes);
    control(v, Refundir::botonNombreArchivo)->click();
    control(v, Refundir::botonAnadir)->click();
    control(v, Refundir::botonAnadir)->click();
    control(v, Refundir::botonGenerar)->click();
    QCOMPARE(ui.texts().last(), QStringLiteral("Proceso abortado."));
    QCOMPARE(readFile(salida), QByteArray("anterior"));
    QCOMPARE(QDir(m_dir->path()).entryList({"v*"}, QDir::Files | QDir::Hidden).size(), 1);
    QVERIFY(!v.Funcionando);
}

void TestVentanaRefundir::salidaQueNoSeEscribe_data()
{
    QTest::addColumn<bool>("alRenombrar"); // the device fails at the rename, else at its first byte
    QTest::newRow("dispositivo lleno") << false;
    QTest::newRow("no se puede poner en su sitio") << true;
}

void TestVentanaRefundir::salidaQueNoSeEscribe()
{
    QFETCH(bool, alRenombrar);
    const QString a = documento("a", 5, "cnd", rango(1, 4));
    const QString b = documento("b", 5, "cnd", rango(2, 6));
    const QString salida = m_dir->filePath("salida.txt");
    writeFile(salida, "intacto");
    FalloGuardado fallo;
    fallo.persistente = true;
    if (alRenombrar)
        fallo.paso = 0;
    else
        fallo.bytes = 0;
    // Installed after the documents and old output are written, so the fault meets the window's
    // own save; it must stay in scope through the clicks.
    ConFallo con(fallo);
    FakeUi ui;
    VentanaRefundir v;
    ui.saveFile(salida).answer(Answer::Yes).saveFile(a).saveFile(b).answer(Answer::Yes);
    control(v, Refundir::botonNombreArchivo)->click();
    control(v, Refundir::botonAnadir)->click();
    control(v, Refundir::botonAnadir)->click();
    control(v, Refundir::botonGenerar)->click();
    // Without this, an abort with another cause would satisfy the checks below.
    QVERIFY(fallo.alcanzado);
    QCOMPARE(ui.texts().last(), QStringLiteral("Proceso abortado."));
    QCOMPARE(readFile(salida), QByteArray("intacto"));
    QCOMPARE(QDir(m_dir->path()).entryList({"salida*"}, QDir::Files | QDir::Hidden),
             QStringList{"salida.txt"});
    QVERIFY(!v.Funcionando);
}

void TestVentanaRefundir::dialogosListanSuCarpeta_data()
{
    QTest::addColumn<bool>("combinacion");
    QTest::newRow("archivo de salida") << false;
    QTest::newRow("combinación") << true;
}

// Each dialog lists the folder it starts in, below the hidden ~/.local/share.
void TestVentanaRefundir::dialogosListanSuCarpeta()
{
    QFETCH(bool, combinacion);
    const EscenaJugador escena;
    const QString carpeta = carpetaConArchivos({"Viejas/", "salida.txt", "a.tqr", "b.cnd"});
    FakeUi ui;
    QPointer<VentanaRefundir> v = new VentanaRefundir;
    v->show();
    // The output chosen here lies in m_dir, yet the combination dialog must still list carpeta.
    if (combinacion) {
        ui.saveFile(m_dir->filePath("nueva.txt"));
        control(*v, Refundir::botonNombreArchivo)->click();
    }
    // Filled in while the click below has the dialog open, so it has to outlive that click.
    DialogoArchivoVisto visto;
    ui.fileDialog(mirarDialogoArchivo(visto));
    control(*v, combinacion ? Refundir::botonAnadir : Refundir::botonNombreArchivo)->click();
    comprobarListado(visto, carpeta);
    // No run finishes in this scenario, so the window won't delete itself.
    delete v;
}

CORVANTA_TEST_MAIN(TestVentanaRefundir)
#include "tst_ventanarefundir.moc"
