/*
 * Exercises the import window and the dialog that turns imported columns into an official file,
 * with FakeUi supplying files, answers and inputs. A text import leaves its columns in the working
 * file at RutaArimp() as 17-byte records: fourteen signs, two Pleno characters and an Estado.
 * Completing to 200 adds records there, and the official file is written from them, with NCC
 * giving their number. A JSON import shows slips and leaves that file alone. The tests share one
 * temporary folder and the working file, so a test first writes what it depends on.
 */
#include "betfiles/archivotxt.h"
#include "betfiles/ficherooficial.h"
#include "betfiles/importacion.h"
#include "betfiles/ui/ventanaficheroimportado.h"
#include "betfiles/ui/ventanaimportar.h"
#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/grid.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/dialogoarchivo.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/fuentelista.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using FicheroImportado = VentanaFicheroImportado::Controles;
using Importar = VentanaImportar::Controles;

namespace {

const QString UnaColumna = QStringLiteral(
    "El último boleto tiene una sola columna. Habría que eliminar una columna o añadir una. "
    "¿Desea que el programa añada una columna?");

// Line i (from 1): its number in signs and the Pleno "0" + i % 3.
QByteArray linea(int i)
{
    // The digits of i in base 3, lowest first, pick the signs: 5 gives 2, 1 and then zeros, so
    // "2X" and twelve "1", followed by the Pleno "21". Different small numbers give different
    // columns, so a misplaced one shows.
    QByteArray s;
    for (int n = i, k = 0; k < 14; ++k, n /= 3)
        s += "1X2"[n % 3];
    return s + char('0' + i % 3) + '1';
}

// fin decides the line length: 18 bytes with "\r\n", 17 with "\r" and 16 with nothing. Given "0"
// it makes working-file records with Estado 0.
QByteArray lineas(int n, const QByteArray &fin = "\r\n")
{
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += linea(i) + fin;
    return out;
}

bool activo(const VentanaImportar &w, ControlName<QPushButton> nombre)
{
    return control(w, nombre)->isEnabled();
}

QString texto(const QWidget &w, ControlName<QLabel> nombre)
{
    return control(w, nombre)->text();
}

QLineEdit *caja(const QWidget &w, ControlName<QLineEdit> nombre)
{
    return control(w, nombre);
}

Grid *boleto(const VentanaImportar &w)
{
    return control(w, Importar::rejillaBoleto);
}

// Signs of one preview column from top to bottom. Column 0 holds the match numbers, so c runs from
// 1 to 8. Blank cells add nothing, so an unused column gives an empty text.
QString columnaVista(const VentanaImportar &w, int c)
{
    QString s;
    for (int m = 0; m < 14; ++m)
        s += boleto(w)->text(m, c);
    return s;
}

// The slips the scroll bar walks.
int boletos(const VentanaImportar &w)
{
    return control(w, Importar::barraBoletos)->maximum();
}

// Each column needs at least 16 characters, 14 signs and two of Pleno, because memcpy checks no
// lengths. A negative total keeps the count CabeceraNueva() set; another value overwrites it,
// which allows a header that disagrees with its slips.
QByteArray oficial(const QList<QByteArray> &columnas, int totalBoletos = -1, int totalApuestas = -1)
{
    QList<RegColumna> lista;
    for (const QByteArray &c : columnas) {
        RegColumna r;
        std::memcpy(r.Signos.data(), c.constData(), 14);
        std::memcpy(r.Pleno.data(), c.constData() + 14, 2);
        r.Estado = '0';
        lista << r;
    }
    const auto boletos = FicheroOficial::FormarBoletos(desde(lista), false, 75);
    RegCabecera cab = FicheroOficial::CabeceraNueva(2015, 7, 12345, boletos, 75);
    if (totalBoletos >= 0)
        cab.totalBoletos = totalBoletos;
    if (totalApuestas >= 0)
        cab.totalApuestasSencillas = totalApuestas;
    return FicheroOficial::Bytes(*FicheroOficial::Documento(cab, boletos));
}

} // namespace

class TestVentanaImportar : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // The folder has to exist before a window writes the working file; mkpath() also succeeds when
    // it is already there. dir is not renewed here, so its files last from one test to the next.
    void init() { QVERIFY(QDir().mkpath(RutaTrabajo())); }

    void opensEmpty();
    void textImport_data();
    void textImport();
    void singleColumnQuestion_data();
    void singleColumnQuestion();
    void previewOfALastSlip();
    void completionTo200();
    void jsonImport();
    void jsonHeaderBeyondTheSlips();
    void jsonAfterATextImportOf200();
    void conversion_data();
    void conversion();
    void conversionRefusesItsOwnInput();
    void conversionCancelsKeepAnExistingOutput();
    void officialFileReceptorAndJornada();
    void officialFileFromImportedColumns();
    void printSideLoadsAndUnloads();
    void officialFileRefusesAnInvalidColumn();
    void dialogsListTheirFolder_data();
    void dialogsListTheirFolder();
};

void TestVentanaImportar::opensEmpty()
{
    VentanaImportar w;
    QCOMPARE(w.objectName(), QString("Form32"));
    QCOMPARE(w.windowTitle(), QString("Corvanta [Importar archivo]"));
    // These four need something imported first, while importing is open from the start.
    for (ControlName<QPushButton> b : {Importar::botonImprimirUno, Importar::botonImprimirTodos,
                                       Importar::botonCompletar, Importar::botonGenerarOficial})
        QVERIFY(!activo(w, b));
    QVERIFY(activo(w, Importar::botonImportarTexto));
    QCOMPARE(boleto(w)->rows(), 14);
    // One column for the match numbers and eight for the columns of a slip.
    QCOMPARE(boleto(w)->cols(), 9);
    QCOMPARE(boleto(w)->text(0, 0), QString("        1"));
    QCOMPARE(boleto(w)->text(13, 0), QString("      14"));
    QCOMPARE(boleto(w)->cellBackColor(4, 0), QColor(255, 192, 128));
    QCOMPARE(boleto(w)->cellBackColor(9, 3), QColor(193, 202, 253));
    QVERIFY(control(w, Importar::marcoImprimir));
}

void TestVentanaImportar::textImport_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<qint64>("columnas"); // -1: refused
    QTest::addColumn<bool>("completar");
    QTest::addColumn<QByteArray>("fuenteDespues");

    // 16 lines of 18 are 288 bytes, which is also 18 lines of 16, and the import must settle on 16
    // columns. The next row has the same tie: 272 bytes are 16 times 17 and 17 times 16.
    QTest::newRow("18n") << lineas(16) << qint64(16) << true << lineas(16);
    QTest::newRow("17n") << lineas(16, "\r") << qint64(16) << true << lineas(16, "\r");
    QTest::newRow("16n") << lineas(16, "") << qint64(16) << true << lineas(16, "");
    // A file without its last "\r\n" is still taken, and the two bytes are added to the source.
    QTest::newRow("18n-2") << lineas(16).chopped(2) << qint64(16) << true << lineas(16);
    // Half a line end, 287 bytes, fits none of the accepted forms: the file is refused and stays
    // as it was.
    QTest::newRow("18n-1") << lineas(16).chopped(1) << qint64(-1) << false << lineas(16).chopped(1);
    // The last line lacks its end byte, and a "\r" is added to reach 17 bytes per line even though
    // the others end in "\n".
    QTest::newRow("LF only") << lineas(16, "\n").chopped(1) << qint64(16) << true
                             << lineas(16, "\n").chopped(1) + "\r";
    QTest::newRow("empty") << QByteArray() << qint64(0) << false << QByteArray();
    // The two sides of the limit: with 199 columns the window offers to complete them, with 200 to
    // generate the official file.
    QTest::newRow("199") << lineas(199) << qint64(199) << true << lineas(199);
    QTest::newRow("200") << lineas(200) << qint64(200) << false << lineas(200);
}

void TestVentanaImportar::textImport()
{
    QFETCH(QByteArray, contenido);
    QFETCH(qint64, columnas);
    QFETCH(bool, completar);
    QFETCH(QByteArray, fuenteDespues);
    const QString fuente = dir.filePath("columnas.txt");
    writeFile(fuente, contenido);
    // Ten stale records of 17 bytes, so that the counts below can come from this import alone.
    writeFile(Importacion::RutaArimp(), QByteArray(170, 'z'));

    VentanaImportar w;
    FakeUi ui;
    ui.openFile(fuente);
    pulsarBoton(w, Importar::botonImportarTexto);
    QCOMPARE(readFile(fuente, "<missing>"), fuenteDespues);
    QCOMPARE(texto(w, Importar::etiquetaArchivo), QString("columnas.txt"));
    if (columnas < 0) {
        QCOMPARE(ui.texts(), QStringList{ArchivoTxt::MensajeNoExacto()});
        // A refused file leaves the working file empty, with no older columns that could be taken
        // for the new ones.
        QCOMPARE(readFile(Importacion::RutaArimp(), "<missing>"), QByteArray());
    } else {
        QVERIFY(ui.boxes.isEmpty());
        QCOMPARE(Importacion::ColumnasArimp(Importacion::RutaArimp()), columnas);
    }
    QCOMPARE(w.NCC, std::max<qint64>(columnas, 0));
    const bool hay = columnas > 0;
    QCOMPARE(activo(w, Importar::botonImprimirUno), hay);
    QCOMPARE(activo(w, Importar::botonImprimirTodos), hay);
    QCOMPARE(activo(w, Importar::botonCompletar), completar);
    QCOMPARE(activo(w, Importar::botonGenerarOficial), hay && !completar);
    if (!hay) {
        QCOMPARE(texto(w, Importar::etiquetaApuestas), QString());
        QCOMPARE(texto(w, Importar::etiquetaImporte), QString());
        return;
    }
    QCOMPARE(texto(w, Importar::etiquetaApuestas), QString("%1 Apuestas").arg(columnas));
    // Rounded up to whole slips: 16 columns give 2, while 199 and 200 both give 25.
    QCOMPARE(boletos(w), int((columnas + 7) / 8));
    QCOMPARE(columnaVista(w, 1), QString::fromLatin1(linea(1).left(14)));
    QCOMPARE(texto(w, Importar::etiquetaPleno15), QString("1-1"));
    QCOMPARE(texto(w, Importar::etiquetaNumeroBoleto), QString("1 "));
}

// The question comes when one column is left over after the full slips of eight, as with 9 and 1;
// 8 and 16 fill theirs.
void TestVentanaImportar::singleColumnQuestion_data()
{
    QTest::addColumn<int>("lineasFuente");
    QTest::addColumn<int>("respuesta"); // 0: not asked, 1: Yes, 2: No
    QTest::addColumn<int>("columnas");
    QTest::newRow("9 yes") << 9 << 1 << 10;
    QTest::newRow("9 no") << 9 << 2 << 9;
    QTest::newRow("1 yes") << 1 << 1 << 2;
    QTest::newRow("8") << 8 << 0 << 8;
    QTest::newRow("16") << 16 << 0 << 16;
}

void TestVentanaImportar::singleColumnQuestion()
{
    QFETCH(int, lineasFuente);
    QFETCH(int, respuesta);
    QFETCH(int, columnas);
    const QString fuente = dir.filePath("nueve.txt");
    writeFile(fuente, lineas(lineasFuente));
    VentanaImportar w;
    FakeUi ui;
    ui.openFile(fuente);
    if (respuesta)
        ui.answer(respuesta == 1 ? Answer::Yes : Answer::No);
    pulsarBoton(w, Importar::botonImportarTexto);
    QCOMPARE(ui.texts(), respuesta ? QStringList{UnaColumna} : QStringList{});
    QCOMPARE(w.NCC, columnas);
    QCOMPARE(boletos(w), (columnas + 7) / 8);
    // The added column goes to the working file alone; the source keeps its lines whatever the
    // answer.
    QCOMPARE(readFile(fuente, "<missing>"), lineas(lineasFuente));
    if (respuesta == 1) {
        const RegColumna c = Importacion::LeerColumna(Importacion::RutaArimp(), columnas);
        QCOMPARE(QByteArray(c.Signos.data(), 14), QByteArray(14, '1'));
        QCOMPARE(QByteArray(c.Pleno.data(), 2), linea(lineasFuente).mid(14, 2));
    }
}

void TestVentanaImportar::previewOfALastSlip()
{
    const QString fuente = dir.filePath("diecinueve.txt");
    // 19 columns fill two slips and leave three, 17 to 19, on the third.
    writeFile(fuente, lineas(19));
    VentanaImportar w;
    FakeUi ui;
    ui.openFile(fuente);
    pulsarBoton(w, Importar::botonImportarTexto);
    control(w, Importar::barraBoletos)->setValue(3);
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(columnaVista(w, k), QString::fromLatin1(linea(16 + k).left(14)));
    // These places held signs while slip 1 was shown, so they must be cleared on moving to a
    // shorter slip.
    for (int k = 4; k <= 8; ++k)
        QCOMPARE(columnaVista(w, k), QString());
    QCOMPARE(texto(w, Importar::etiquetaNumeroBoleto), QString("3 "));
    QCOMPARE(texto(w, Importar::etiquetaPleno15),
             QString::fromLatin1(linea(17).mid(14, 1) + "-" + linea(17).mid(15, 1)));
}

void TestVentanaImportar::completionTo200()
{
    const QString fuente = dir.filePath("completar.txt");
    writeFile(fuente, lineas(9));
    VentanaImportar w;
    // A fixed seed, so that a second generator below can draw the same columns.
    w.sembrar(11);
    FakeUi ui;
    // Yes adds a tenth column to the working file while the source stays at nine lines; this
    // difference of one runs through the counts below.
    ui.openFile(fuente).answer(Answer::Yes);
    pulsarBoton(w, Importar::botonImportarTexto);
    QCOMPARE(w.NCC, 10);

    ui.answer(Answer::Ok).openFile("");
    pulsarBoton(w, Importar::botonCompletar);
    // mid(1) skips the single-column question of the import.
    QCOMPARE(ui.texts().mid(1),
             QStringList({"Se añadirán apuestas a la combinación generadas aleatoriamente.",
                          "Proceso terminado. Ahora puede abrir de nuevo el archivo."}));
    QCOMPARE(Importacion::ColumnasArimp(Importacion::RutaArimp()), 200);
    // The 190 generated columns go to both files: 10 + 190 make 200 in the working file, 9 + 190
    // make 199 lines in the source.
    QCOMPARE(readFile(fuente, "<missing>").size(), 199 * 18);
    QRandomGenerator g(11);
    const RegColumna primera = Importacion::LeerColumna(Importacion::RutaArimp(), 11);
    QCOMPARE(primera, ArchivoTxt::ColumnaAleatoria(g, {'0', '1'}));
    QCOMPARE(readFile(fuente, "<missing>").mid(9 * 18, 18),
             QByteArray(primera.Signos.data(), 14) + "01\r\n");

    ui.openFile(fuente);
    pulsarBoton(w, Importar::botonImportarTexto);
    // Opened again, the source is one short of 200, so completing is offered once more. The last
    // slip has seven columns, so the single-column question does not come up.
    QCOMPARE(w.NCC, 199);
    QVERIFY(activo(w, Importar::botonCompletar));
    QVERIFY(!activo(w, Importar::botonGenerarOficial));
}

void TestVentanaImportar::jsonImport()
{
    QList<QByteArray> columnas;
    // Columns 1 to 8 make the first slip and 9 to 13 the second, each with its own Pleno, so the
    // preview has to change it with the slip.
    for (int i = 1; i <= 13; ++i)
        columnas << linea(i).left(14) + (i <= 8 ? "21" : "M0");
    const QString ruta = dir.filePath("oficial.json");
    // The header claims 20 apuestas for 13 columns, to tell the two possible sources of the count
    // apart.
    writeFile(ruta, oficial(columnas, -1, 20));
    VentanaImportar w;
    FakeUi ui;
    ui.openFile(ruta);
    pulsarBoton(w, Importar::botonImportarJson);
    QVERIFY(ui.boxes.isEmpty());
    // An official file's slips are only shown and printed one by one: nothing to complete.
    QVERIFY(!activo(w, Importar::botonCompletar));
    QVERIFY(!activo(w, Importar::botonGenerarOficial));
    QCOMPARE(w.NCC, 0);
    QCOMPARE(boletos(w), 2);
    QCOMPARE(texto(w, Importar::etiquetaApuestas), QString("20 Apuestas")); // the header's count
    // 20 times 0,75: the amount follows the header as well, since 13 columns would give 9,75.
    QCOMPARE(texto(w, Importar::etiquetaImporte), QString("15,00 Euros"));
    QCOMPARE(columnaVista(w, 8), QString::fromLatin1(columnas[7].left(14)));
    QCOMPARE(texto(w, Importar::etiquetaPleno15), QString("2-1"));
    QVERIFY(activo(w, Importar::botonImprimirUno));
    QVERIFY(!activo(w, Importar::botonImprimirTodos));
    control(w, Importar::barraBoletos)->setValue(2);
    // Column 5 of slip 2 is the thirteenth overall, index 12, and the last one.
    QCOMPARE(columnaVista(w, 5), QString::fromLatin1(columnas[12].left(14)));
    QCOMPARE(columnaVista(w, 6), QString());
    QCOMPARE(texto(w, Importar::etiquetaPleno15), QString("M-0"));
    QCOMPARE(texto(w, Importar::etiquetaNumeroBoleto), QString("2 "));
}

void TestVentanaImportar::jsonHeaderBeyondTheSlips()
{
    const QString ruta = dir.filePath("mas.json");
    // One slip under a header that says five: the bar takes its range from the header, so a
    // position past the last slip must show an empty grid and not read beyond the list.
    writeFile(ruta, oficial({linea(1)}, 5));
    VentanaImportar w;
    FakeUi ui;
    ui.openFile(ruta);
    pulsarBoton(w, Importar::botonImportarJson);
    QCOMPARE(boletos(w), 5);
    control(w, Importar::barraBoletos)->setValue(4);
    QCOMPARE(columnaVista(w, 1), QString());
    QCOMPARE(texto(w, Importar::etiquetaNumeroBoleto), QString("4 "));
}

void TestVentanaImportar::jsonAfterATextImportOf200()
{
    const QString fuente = dir.filePath("doscientas.txt"), ruta = dir.filePath("o.json");
    writeFile(fuente, lineas(200));
    writeFile(ruta, oficial({linea(1), linea(2)}));
    VentanaImportar w;
    FakeUi ui;
    // The queued files are handed out in order, the text first and the JSON second.
    ui.openFile(fuente).openFile(ruta);
    pulsarBoton(w, Importar::botonImportarTexto);
    QVERIFY(activo(w, Importar::botonGenerarOficial));
    pulsarBoton(w, Importar::botonImportarJson);
    // The 200 records are still in the working file, but the window now shows the JSON slips, so
    // NCC returns to 0 and generating is switched off.
    QVERIFY(!activo(w, Importar::botonGenerarOficial));
    QVERIFY(!activo(w, Importar::botonCompletar));
    QCOMPARE(Importacion::ColumnasArimp(Importacion::RutaArimp()), 200);
    QCOMPARE(w.NCC, 0);
}

// An empty gol2 means that the first value is refused before a second is asked for. Lower case
// passes, "m" being written as "M", but a leading blank is not trimmed away.
void TestVentanaImportar::conversion_data()
{
    QTest::addColumn<QString>("gol1");
    QTest::addColumn<QString>("gol2");
    QTest::addColumn<bool>("convierte");
    QTest::newRow("2 m") << "2"
                         << "m" << true;
    QTest::newRow("3") << "3"
                       << "" << false;
    QTest::newRow("MM") << "MM"
                        << "" << false;
    QTest::newRow("x second") << "1"
                              << "x" << false;
    QTest::newRow("blank 1") << " 1"
                             << "" << false;
}

void TestVentanaImportar::conversion()
{
    QFETCH(QString, gol1);
    QFETCH(QString, gol2);
    QFETCH(bool, convierte);
    const QString viejo = dir.filePath("viejo.txt"), nuevo = dir.filePath("nuevo.txt");
    // The accepted row leaves this file in the shared folder, and the refused rows after it check
    // that it does not exist.
    QFile::remove(nuevo);
    // Lines of 15 signs and a line end, 17 bytes, with the last end missing: 168 bytes that the
    // conversion completes to 170 in the source.
    writeFile(viejo, QByteArray("1X21X21X21X21X1\r\n").repeated(10).chopped(2));
    VentanaImportar w;
    FakeUi ui;
    ui.openFile(viejo).answer(Answer::Yes).saveFile(nuevo).input(gol1);
    if (!gol2.isEmpty())
        ui.input(gol2);
    // After converting, the window goes on to import a file, so the new one is queued; a refused
    // value ends the process before that.
    if (convierte)
        ui.openFile(nuevo);
    pulsarBoton(w, Importar::botonConvertir);
    if (!convierte) {
        QCOMPARE(ui.texts().last(), QString("Proceso cancelado"));
        QVERIFY(!QFile::exists(nuevo));
        return;
    }
    QCOMPARE(readFile(viejo, "<missing>").size(), 170);
    // The fifteenth sign gives way to the two goal values: "1" becomes "2M", and each line grows
    // from 17 to 18 bytes.
    QCOMPARE(readFile(nuevo, "<missing>"), QByteArray("1X21X21X21X21X2M\r\n").repeated(10));
    QVERIFY(ui.texts().contains("Proceso terminado. Ahora puede abrir de nuevo el archivo que "
                                "incorpora el Pleno al 15 a goles."));
    QCOMPARE(w.NCC, 10);
    QCOMPARE(texto(w, Importar::etiquetaArchivo), QString("nuevo.txt"));
}

void TestVentanaImportar::conversionRefusesItsOwnInput()
{
    const QString viejo = dir.filePath("propio.txt");
    // Lines of 14 signs: the script answers No and then Yes, where the 15-sign lines of
    // conversion() take a single Yes.
    const QByteArray contenido = QByteArray("1X21X21X21X21X\r\n").repeated(3);
    writeFile(viejo, contenido);
    VentanaImportar w;
    FakeUi ui;
    // The output is the same file spelt with "/./", so comparing the two paths as plain text would
    // not notice it.
    ui.openFile(viejo)
        .answer(Answer::No)
        .answer(Answer::Yes)
        .saveFile(dir.path() + "/./propio.txt");
    pulsarBoton(w, Importar::botonConvertir);
    QCOMPARE(ui.texts().last(),
             QString("El archivo nuevo no puede ser el archivo que se convierte."));
    QCOMPARE(readFile(viejo, "<missing>"), contenido);
}

void TestVentanaImportar::conversionCancelsKeepAnExistingOutput()
{
    const QString viejo = dir.filePath("v141.txt"), nuevo = dir.filePath("existente.txt");
    // Ten lines of 14 signs and one byte over, so the size is refused. That comes after the output
    // and both goals are given, and the file already at that path has to survive it.
    writeFile(viejo, QByteArray(141, '1'));
    writeFile(nuevo, "anterior");
    VentanaImportar w;
    FakeUi ui;
    ui.openFile(viejo).answer(Answer::No).answer(Answer::Yes).saveFile(nuevo).input("1").input("2");
    pulsarBoton(w, Importar::botonConvertir);
    QCOMPARE(ui.texts().last(), ArchivoTxt::MensajeNoExacto());
    QCOMPARE(readFile(nuevo, "<missing>"), QByteArray("anterior"));

    // No to both questions cancels the process, with no output path queued.
    ui.openFile(viejo).answer(Answer::No).answer(Answer::No);
    pulsarBoton(w, Importar::botonConvertir);
    QCOMPARE(ui.texts().last(), QString("Proceso cancelado"));
}

void TestVentanaImportar::officialFileReceptorAndJornada()
{
    const QString temporada = dir.filePath("Temporada1516");
    QVERIFY(QDir().mkpath(temporada));
    // Gives jornada 7 a date in the season's file. Jornada 80, used first, is not there, so its
    // date has to be typed.
    escribirJornadasQuiniela(joinPath(temporada, "Jquin.rar"), {7}, [](RegPartidoQuiniela &p) {
        p.Fecha = toOleDate(QDate(2015, 10, 4));
    });
    writeFile(Importacion::RutaArimp(), QByteArray());
    {
        QList<QByteArray> registros;
        // A line plus Estado "0" is the 17-byte record an import would leave; no import window
        // runs in this test.
        for (int i = 1; i <= 16; ++i)
            registros << linea(i) + "0";
        writeFile(Importacion::RutaArimp(), registros.join());
    }
    const QString carpeta = dir.filePath("salida");
    QVERIFY(QDir().mkpath(carpeta));
    const QString destino = joinPath(carpeta, "jor.json");

    VentanaFicheroImportado f;
    f.NCC = 16;
    f.rutaTemporada = temporada;
    caja(f, FicheroImportado::textoNombre)->setText("jor");
    FakeUi ui;
    caja(f, FicheroImportado::textoReceptor)->setText("1234");
    pulsarBoton(f, FicheroImportado::botonGenerar);
    QCOMPARE(ui.texts(), QStringList{"La clave del Receptor debe tener cinco cifras."});

    // Jornada answers, then a jornada not in "Jquin.rar", dates, and a cancel at the date box.
    caja(f, FicheroImportado::textoReceptor)->setText("123456789");
    ui.answer(Answer::Ok).folder(carpeta);
    // Empty input asks whether to cancel, and No returns to the box. "abc" is no number, 0 and 81
    // fall outside 1 to 80, and 80 passes and leads to the date.
    ui.input("").answer(Answer::No).input("abc").input("0").input("81").input("80");
    // Neither date is accepted, the second being no day of the calendar, yet a single message
    // follows for the two. The empty input then cancels the whole process.
    ui.input("1/1/15").input("31/02/15").input("");
    pulsarBoton(f, FicheroImportado::botonGenerar);
    QCOMPARE(ui.texts().mid(1),
             QStringList({"Por favor seleccione el directorio donde desea guardar el archivo.",
                          "¿Desea cancelar la generación del fichero?",
                          "Debe introducir el número de jornada correctamente.",
                          "Debe introducir un número comprendido entre 1 y 80.",
                          "Debe introducir un número comprendido entre 1 y 80.",
                          "La fecha no es correcta", "Proceso cancelado"}));
    QVERIFY(!QFile::exists(destino));

    // Jornada 7 from the pools file, No/Yes to the date box, No/No back to the jornada, count No.
    ui.boxes.clear();
    ui.answer(Answer::Ok).folder(carpeta);
    // The first No rejects the date from the file and Yes asks to type another. Two No answers to
    // that one lead back to the jornada, where 7 is entered again and accepted, and the last No
    // declines the count.
    ui.input("7")
        .answer(Answer::No)
        .answer(Answer::Yes)
        .input("15/03/15")
        .answer(Answer::No)
        .answer(Answer::No)
        .input("7")
        .answer(Answer::Yes)
        .answer(Answer::No);
    pulsarBoton(f, FicheroImportado::botonGenerar);
    QVERIFY(ui.texts().contains("¿Es correcto Jornada nº 7, de fecha 04/10/2015?"));
    // The two-digit year is completed: "15/03/15" is asked back as 2015.
    QVERIFY(ui.texts().contains("¿Es correcto Jornada nº 7, de fecha 15/03/2015?"));
    QCOMPARE(ui.texts().last(), QString("El archivo que se va a generar contiene 2 Boletos con 16 "
                                        "Apuestas. ¿Desea continuar?"));
    QVERIFY(!QFile::exists(destino));
}

void TestVentanaImportar::officialFileFromImportedColumns()
{
    QList<QByteArray> registros;
    // 200 columns with Pleno "21" fill 25 slips, and column 201 with "M2" stands alone on the
    // 26th. Column 5 has Estado "1" to show that this does not keep it out of its slip.
    for (int i = 1; i <= 201; ++i)
        registros << linea(i).left(14) + (i <= 200 ? "21" : "M2") + (i == 5 ? "1" : "0");
    writeFile(Importacion::RutaArimp(), registros.join());
    const QString carpeta = dir.filePath("salida2");
    QVERIFY(QDir().mkpath(carpeta));
    VentanaFicheroImportado f;
    // Set by hand to the number of records written above, as no import has counted them.
    f.NCC = 201;
    caja(f, FicheroImportado::textoReceptor)->setText("54321");
    caja(f, FicheroImportado::textoNombre)->setText("imp");
    FakeUi ui;
    // With no rutaTemporada set, the date is typed right after the jornada.
    ui.answer(Answer::Ok)
        .folder(carpeta)
        .input("12")
        .input("15/03/15")
        .answer(Answer::Yes)
        .answer(Answer::Yes);
    pulsarBoton(f, FicheroImportado::botonGenerar);
    QCOMPARE(ui.texts().last(), QString("Proceso terminado"));
    FicheroOficial::Lectura l;
    QVERIFY(FicheroOficial::LeerArchivo(joinPath(carpeta, "imp.json"), l));
    QCOMPARE(l.cabecera.idSorteo, QString("2015/012"));
    QCOMPARE(l.cabecera.idReceptor, 54321);
    QCOMPARE(l.cabecera.totalBoletos, 26);
    QCOMPARE(l.cabecera.totalApuestasSencillas, 201);
    QCOMPARE(l.boletos.size(), 26);
    QCOMPARE(l.boletos.last().numApuestas, 1);
    QVERIFY(l.boletos.last().combinacion.endsWith(":M-2"));
    QVERIFY(l.boletos.first().combinacion.endsWith(":2-1"));
    QCOMPARE(FicheroOficial::Columnas(l.boletos.first().combinacion).size(), 8); // Estado "1" too
}

void TestVentanaImportar::officialFileRefusesAnInvalidColumn()
{
    // The "0" is the Estado, which makes eight records of 17 bytes with no line ends. Byte 2 * 17
    // + 4 = 38 is the fifth sign of the third record, and the message counts from 1, hence apuesta
    // 3.
    QByteArray registros = lineas(8, "0");
    registros[2 * 17 + 4] = 'x';
    writeFile(Importacion::RutaArimp(), registros);
    const QString carpeta = dir.filePath("salida3");
    QVERIFY(QDir().mkpath(carpeta));
    VentanaFicheroImportado f;
    f.NCC = 8;
    caja(f, FicheroImportado::textoReceptor)->setText("54321");
    caja(f, FicheroImportado::textoNombre)->setText("mal");
    FakeUi ui;
    ui.answer(Answer::Ok)
        .folder(carpeta)
        .input("12")
        .input("15/03/15")
        .answer(Answer::Yes)
        .answer(Answer::Yes);
    pulsarBoton(f, FicheroImportado::botonGenerar);
    // Both questions were answered Yes, so the refusal comes after the last confirmation and must
    // still leave no file behind.
    QVERIFY(ui.texts().last().startsWith("Error: La apuesta 3 no es válida"));
    QVERIFY(!QFile::exists(joinPath(carpeta, "mal.json")));
}

void TestVentanaImportar::printSideLoadsAndUnloads()
{
    struct Impresion : ImpresionDeImportar
    {
        // Points to a list outside the window, because descargar() is called while the window is
        // being destroyed and the list is read afterwards.
        QStringList *pasos;
        void cargar() override { *pasos << "cargar"; }
        void descargar() override { *pasos << "descargar"; }
    };
    QStringList pasos;
    VentanaImportar::fabricaImpresion = [&](VentanaImportar &v) {
        // The window already has its object name when the factory runs, and this first step proves
        // it.
        pasos << v.objectName();
        auto i = std::make_unique<Impresion>();
        i->pasos = &pasos;
        return i;
    };
    // Construction loads the print side and destruction unloads it, so the window need not be
    // shown to see both steps.
    delete new VentanaImportar;
    // The factory is static and its lambda refers to the local pasos: left in place, the next
    // window built would write to a list that is gone.
    VentanaImportar::fabricaImpresion = {};
    QCOMPARE(pasos, QStringList({Importar::ventana.text(), "cargar", "descargar"}));
}

void TestVentanaImportar::dialogsListTheirFolder_data()
{
    QTest::addColumn<QByteArray>("boton");
    QTest::addColumn<bool>("guardar");
    QTest::newRow("texto") << QByteArray(Importar::botonImportarTexto.name) << false;
    QTest::newRow("JSON") << QByteArray(Importar::botonImportarJson.name) << false;
    QTest::newRow("sin P15 a goles") << QByteArray(Importar::botonConvertir.name) << false;
    // The conversion opens two dialogs; with guardar the source is queued first, so the one looked
    // at is the second, for the new file.
    QTest::newRow("sin P15 a goles, el nuevo") << QByteArray(Importar::botonConvertir.name) << true;
}

// Each file dialog lists the folder it starts in, below the hidden ~/.local/share.
void TestVentanaImportar::dialogsListTheirFolder()
{
    QFETCH(QByteArray, boton);
    QFETCH(bool, guardar);
    // The scene comes before the sample folder and the window. init() is then called again,
    // because its call by Qt Test came before the scene was set up.
    const EscenaJugador escena;
    init();
    const QString carpeta =
        carpetaConArchivos({"Viejas/", "columnas.txt", "oficial.json", "notas.doc"});
    const QString viejo = dir.filePath("viejo.txt");
    writeFile(viejo, QByteArray("1X21X21X21X21X1\r\n").repeated(10).chopped(2));
    VentanaImportar w;
    FakeUi ui;
    if (guardar)
        ui.openFile(viejo).answer(Answer::Yes);
    DialogoArchivoVisto visto;
    ui.fileDialog(mirarDialogoArchivo(visto));
    pulsarBoton(w, boton.constData());
    comprobarListado(visto, carpeta);
}

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included here for its
// meta-object to be built.
CORVANTA_TEST_MAIN(TestVentanaImportar)
#include "tst_ventanaimportar.moc"
