/*
 * Drives the window that opens an official JSON file, lets its header be edited and saves it with
 * a new hash. FakeUi takes the place of file dialogs and message boxes: a test sets the path or
 * the answer beforehand and reads the texts shown afterwards. Files are built through
 * FicheroOficial or written as raw bytes, Abrir opens them, and the tests click and type into the
 * controls, then read the file back to see what was saved or left alone. Abrir returns null when
 * no window opens; otherwise the test deletes the window.
 */
#include "betfiles/ficherooficial.h"
#include "betfiles/ui/ventanaarchivojson.h"
#include "platform/ui/windowkeys.h"
#include "support/control.h"
#include "support/dialogoarchivo.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using ArchivoJson = VentanaArchivoJson::Controles;

namespace {

// Builds one single-bet slip of 75 cents for each Pleno, numbered from 1 by the list's size before
// the append.
QList<RegBoleto> boletos(const QStringList &plenos)
{
    QList<RegBoleto> l;
    for (const QString &p : plenos) {
        RegBoleto b;
        b.seqBoleto = qint32(l.size() + 1);
        // Fourteen signs follow the bet number, then a colon and the Pleno.
        b.combinacion = QStringLiteral(".1=1,X,2,1,1,1,X,X,2,2,1,X,1,1:") + p;
        b.importe = 75;
        b.numApuestas = 1;
        b.tipoSorteo = 1;
        b.metodo = 1;
        l.append(b);
    }
    return l;
}

void escribirOficial(const QString &ruta, const QStringList &plenos, qint32 receptor = 12345)
{
    const QList<RegBoleto> b = boletos(plenos);
    // Year 2015 and jornada 38, which the window shows as 2015 and 038. The header is worked out
    // from the same slips that are written, so the two agree.
    RegCabecera c = FicheroOficial::CabeceraNueva(2015, 38, receptor, b, 75);
    FicheroOficial::Escribir(ruta, FicheroOficial::Bytes(*FicheroOficial::Documento(c, b)));
}

// Two slips of eight bets at 75 cents, sealed over a header changed by `cambiar`.
QByteArray dieciseisApuestas(const std::function<void(RegCabecera &)> &cambiar)
{
    QList<RegBoleto> b;
    QString combinacion;
    for (int k = 1; k <= 8; ++k)
        combinacion += QStringLiteral(".%1=1,X,2,1,1,1,X,X,2,2,1,X,1,1").arg(k);
    // 8 bets at 75 cents are 600 a slip, so the two slips hold 16 bets and 1200 cents, the 12,00
    // euros quoted in the warning.
    for (int i = 0; i < 2; ++i)
        b.append({i + 1, combinacion + QStringLiteral(":1-1"), 600, 8, 1, 1});
    RegCabecera c = FicheroOficial::CabeceraNueva(2015, 38, 12345, b, 75);
    // Runs after the totals are worked out and before the document is sealed, so a changed total
    // disagrees with the slips while the hash still fits the header.
    cambiar(c);
    return FicheroOficial::Bytes(*FicheroOficial::Documento(c, b));
}

QLineEdit *textoCabecera(QWidget &v, int i)
{
    // Of these boxes, 0 is the receptor, 1 the year and 3 the jornada.
    return control(v, ArchivoJson::textosCabecera, i);
}

QLabel *valorCabecera(QWidget &v, int i)
{
    // Of these labels, 0 is an amount, 1 tells whether the slips share one Pleno, 6 is the hash
    // and 7 the number of slips.
    return control(v, ArchivoJson::valoresCabecera, i);
}

} // namespace

class TestVentanaArchivoJson : public QObject
{
    Q_OBJECT

private slots:
    void cancelar();
    void noJson();
    void sinCabecera();
    void plenoUnico_data();
    void plenoUnico();
    void guardarDosVeces();
    void receptorDeNueveCifras();
    void anioDeTresCifras();
    void sorteoQueNoExiste_data();
    void sorteoQueNoExiste();
    void imprimeTrasGuardar();
    void teclas();
    void salirConCambiosSinGuardar();
    void cabeceraQueNoConcuerda_data();
    void cabeceraQueNoConcuerda();
    void dialogoListaSuCarpeta();

private:
    // Shared by the tests that do not make a folder of their own, so each of them uses a different
    // file name.
    QTemporaryDir m_dir;
};

void TestVentanaArchivoJson::cancelar()
{
    FakeUi ui;
    // An empty path is what a cancelled dialog gives; Abrir must then return null without a
    // message.
    ui.openFile(QString());
    QVERIFY(!VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(ui.boxes.isEmpty());
}

void TestVentanaArchivoJson::noJson()
{
    const QString ruta = m_dir.filePath("texto.json");
    writeFile(ruta, "hola");
    FakeUi ui;
    ui.openFile(ruta);
    // Text that is not JSON opens no window and shows a single parser error, of which only the
    // beginning is compared.
    QVERIFY(!VentanaArchivoJson::Abrir(nullptr));
    QCOMPARE(ui.texts().size(), 1);
    QVERIFY2(ui.texts()[0].startsWith("Error: Expected either { or [ at character 1"),
             qPrintable(ui.texts()[0]));
}

void TestVentanaArchivoJson::sinCabecera()
{
    const QString ruta = m_dir.filePath("otro.json");
    writeFile(ruta, R"({"a":1})");
    FakeUi ui;
    ui.openFile(ruta);
    // Valid JSON without the expected header still opens the window, after one warning, with year
    // and jornada empty and the numbers at zero.
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    QCOMPARE(ui.texts(), QStringList{"Posiblemente este archivo no tenga formato JSON."});
    QCOMPARE(textoCabecera(*v, 3)->text(), QString());
    QCOMPARE(textoCabecera(*v, 1)->text(), QString());
    QCOMPARE(textoCabecera(*v, 0)->text(), QStringLiteral("0"));
    QCOMPARE(valorCabecera(*v, 7)->text(), QStringLiteral(" 0"));
    QCOMPARE(valorCabecera(*v, 8)->text(), QStringLiteral(" 0"));
    QCOMPARE(valorCabecera(*v, 0)->text(), QStringLiteral(" 0,00"));
}

void TestVentanaArchivoJson::plenoUnico_data()
{
    QTest::addColumn<QStringList>("plenos");
    QTest::addColumn<QString>("respuesta");
    // The slips' Plenos are compared with each other: 2-M three times gives SI, and one 0-0 among
    // them gives NO.
    QTest::newRow("same") << QStringList{"2-M", "2-M", "2-M"} << "SI";
    QTest::newRow("one differs") << QStringList{"2-M", "0-0", "2-M"} << "NO";
}

void TestVentanaArchivoJson::plenoUnico()
{
    QFETCH(QStringList, plenos);
    QFETCH(QString, respuesta);
    const QString ruta = m_dir.filePath("plenos.json");
    escribirOficial(ruta, plenos);
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    QVERIFY(ui.boxes.isEmpty());
    QCOMPARE(valorCabecera(*v, 1)->text(), respuesta);
    // The jornada is shown padded to three digits, and the number of slips with a leading space.
    QCOMPARE(textoCabecera(*v, 3)->text(), QStringLiteral("038"));
    QCOMPARE(textoCabecera(*v, 1)->text(), QStringLiteral("2015"));
    QCOMPARE(valorCabecera(*v, 7)->text(), QStringLiteral(" %1").arg(plenos.size()));
}

void TestVentanaArchivoJson::guardarDosVeces()
{
    // A folder of its own, since the listing below must find nothing but the saved file.
    QTemporaryDir dir;
    const QString ruta = dir.filePath("guardar.json");
    escribirOficial(ruta, {"1-1", "1-1"});
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    const QString hashAntes = valorCabecera(*v, 6)->text().trimmed();
    control(*v, ArchivoJson::botonModificar)->click();
    QVERIFY(textoCabecera(*v, 3)->isEnabled());
    textoCabecera(*v, 3)->setText(QStringLiteral("7"));
    textoCabecera(*v, 0)->setText(QStringLiteral("00042"));
    control(*v, ArchivoJson::botonGuardar)->click();
    // The second click follows with no new edit, and must save and report again.
    control(*v, ArchivoJson::botonGuardar)->click();
    QCOMPARE(ui.texts().count("Modificación realizada"), 2);
    QVERIFY(!textoCabecera(*v, 3)->isEnabled());
    // Hidden files are listed too, so a temporary or backup file left by either save would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"guardar.json"});
    FicheroOficial::Lectura l;
    QVERIFY(FicheroOficial::LeerArchivo(ruta, l));
    // The typed 7 is padded to 007 in the file, while 00042 is stored as the number 42.
    QCOMPARE(l.cabecera.idSorteo, QStringLiteral("2015/007"));
    QCOMPARE(l.cabecera.idReceptor, 42);
    QCOMPARE(l.boletos.size(), 2);
    // A changed header needs another hash, and the label must show the one now in the file.
    QVERIFY(l.cabecera.hash != hashAntes);
    QCOMPARE(valorCabecera(*v, 6)->text(), l.cabecera.hash);
}

// The import window writes receptors of up to nine digits; the box's five-character limit is for
// typing and must not cut one read from the file.
void TestVentanaArchivoJson::receptorDeNueveCifras()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("receptor.json");
    escribirOficial(ruta, {"1-1", "2-M"}, 123456789);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    QCOMPARE(textoCabecera(*v, 0)->text(), QStringLiteral("123456789"));
    control(*v, ArchivoJson::botonModificar)->click();
    // Saving with nothing edited must write back the same bytes, so a receptor read from the file
    // is neither cut to five digits nor refused for having nine.
    control(*v, ArchivoJson::botonGuardar)->click();
    QCOMPARE(ui.texts().last(), QStringLiteral("Modificación realizada"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
    f.close();

    // A second window on the same file shows that the nine digits survived the save.
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> otra(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(otra);
    QCOMPARE(textoCabecera(*otra, 0)->text(), QStringLiteral("123456789"));

    // A digit corrected by hand: the last one rubbed out and another typed in its place.
    otra->show();
    QVERIFY(QTest::qWaitForWindowExposed(otra.get(), kLongWaitMs));
    control(*otra, ArchivoJson::botonModificar)->click();
    QLineEdit *caja = textoCabecera(*otra, 0);
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_End);
    // Backspace leaves 12345678 and the 7 makes nine digits again. The further 1 is then refused,
    // so the box takes no more digits than the receptor it was loaded with.
    QTest::keyClick(caja, Qt::Key_Backspace);
    QTest::keyClicks(caja, QStringLiteral("7"));
    QCOMPARE(caja->text(), QStringLiteral("123456787"));
    QTest::keyClicks(caja, QStringLiteral("1"));
    QCOMPARE(caja->text(), QStringLiteral("123456787"));
    control(*otra, ArchivoJson::botonGuardar)->click();
    QCOMPARE(ui.texts().last(), QStringLiteral("Modificación realizada"));
    FicheroOficial::Lectura l;
    QVERIFY(FicheroOficial::LeerArchivo(ruta, l));
    QCOMPARE(l.cabecera.idReceptor, 123456787);
}

void TestVentanaArchivoJson::anioDeTresCifras()
{
    const QString ruta = m_dir.filePath("anio.json");
    escribirOficial(ruta, {"1-1"});
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    // The text is set without pressing the Modificar button; the year is checked when Guardar is
    // pressed.
    textoCabecera(*v, 1)->setText(QStringLiteral("201"));
    control(*v, ArchivoJson::botonGuardar)->click();
    QCOMPARE(ui.texts().last(),
             QStringLiteral("El Año introducido no es correcto, debe tener cuatro cifras."));
    // A refused save must leave the file byte for byte as it was.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
}

void TestVentanaArchivoJson::sorteoQueNoExiste_data()
{
    QTest::addColumn<int>("caja");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("mensaje");
    const QString receptor = QStringLiteral("No se ha introducido correctamente el número del "
                                            "Receptor. Debe tener cinco cifras.");
    const QString anio =
        QStringLiteral("El Año introducido no es correcto, debe tener cuatro cifras.");
    const QString jornada = QStringLiteral("La Jornada introducida no es correcta.");
    // The number of digits matters, not the value: 1234 is refused here, while guardarDosVeces
    // saves 00042.
    QTest::newRow("receptor de una cifra") << 0 << "1" << receptor;
    QTest::newRow("receptor de cuatro cifras") << 0 << "1234" << receptor;
    QTest::newRow("año 0000") << 1 << "0000" << anio;
    // A one-digit jornada is not wrong in itself, since 7 and 9 are saved in other tests; zero is
    // refused with one digit or three, and so is 999.
    QTest::newRow("jornada 0") << 3 << "0" << jornada;
    QTest::newRow("jornada 000") << 3 << "000" << jornada;
    QTest::newRow("jornada 999") << 3 << "999" << jornada;
}

// A receptor, year or jornada the official system does not know is refused with the window's
// message, and the file stays as it was.
void TestVentanaArchivoJson::sorteoQueNoExiste()
{
    QFETCH(int, caja);
    QFETCH(QString, teclas);
    QFETCH(QString, mensaje);
    const QString ruta = m_dir.filePath("sorteo.json");
    escribirOficial(ruta, {"1-1"});
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get(), kLongWaitMs));
    QTest::mouseClick(control(*v, ArchivoJson::botonModificar), Qt::LeftButton);
    QLineEdit *texto = textoCabecera(*v, caja);
    texto->setFocus();
    // The box is emptied and filled by key events, so its own typing rules apply to the new text.
    texto->selectAll();
    QTest::keyClick(texto, Qt::Key_Backspace);
    QTest::keyClicks(texto, teclas);
    // If the box dropped a key, the row would test another value, so the typed text is checked
    // before saving.
    QCOMPARE(texto->text(), teclas);
    // Messages shown up to here are left out of the comparison, which then expects exactly one new
    // message.
    const qsizetype avisos = ui.texts().size();
    QTest::mouseClick(control(*v, ArchivoJson::botonGuardar), Qt::LeftButton);
    QCOMPARE(ui.texts().mid(avisos), QStringList{mensaje});
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
}

void TestVentanaArchivoJson::imprimeTrasGuardar()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("imprimir.json");
    escribirOficial(ruta, {"1-1"});
    FakeUi ui;
    // Collects what the window prints although it is not passed to it, so it must exist before
    // botonImprimir is clicked.
    RecordingSurface superficie;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    textoCabecera(*v, 3)->setText(QStringLiteral("9"));
    control(*v, ArchivoJson::botonGuardar)->click();
    // Printing follows a save, so the page must carry the new jornada and the new hash, not the
    // values first read.
    control(*v, ArchivoJson::botonImprimir)->click();
    QCOMPARE(superficie.sent.size(), 1);
    QStringList textos;
    for (const PrintOp &op : RecordingSurface::texts(superficie.sent[0]))
        textos.append(op.text);
    // In the positions checked below, labels stand at even places and their values at the odd
    // place after them. The jornada is printed as 9, without the padding the window uses.
    QCOMPARE(textos.size(), 14);
    QCOMPARE(textos[0], QStringLiteral("JORNADA  "));
    QCOMPARE(textos[1], QStringLiteral("9"));
    QCOMPARE(textos[7], valorCabecera(*v, 6)->text());
    QCOMPARE(textos[12], QStringLiteral("IMPORTE  "));
    // One slip with a single bet of 75 cents gives 0,75.
    QCOMPARE(textos[13], QStringLiteral(" 0,75"));
    const auto ops = RecordingSurface::texts(superficie.sent[0]);
    QCOMPARE(ops[0].from, QPointF(1500, 1500));
    QVERIFY(ops[1].font.bold);
}

// F1 presses "Ay&uda" and Escape leaves by "&Salir", from whichever control has the focus.
void TestVentanaArchivoJson::teclas()
{
    const QString ruta = m_dir.filePath("teclas.json");
    escribirOficial(ruta, {"1-1"});
    FakeUi ui;
    ui.openFile(ruta);
    WindowKeys teclasVentana;
    // The filter sees the events of the whole application. Qt removes it when the local object is
    // destroyed, so later tests run without it.
    qApp->installEventFilter(&teclasVentana);
    // Closing may delete the window. The QPointer then turns null by itself, and the final delete
    // does nothing; if the window was only hidden, that delete frees it.
    QPointer<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    QTRY_VERIFY_WITH_TIMEOUT(v->isVisible(), kLongWaitMs);
    QTest::keyClick(textoCabecera(*v, 0), Qt::Key_F1);
    // Exactly one message, the one saying that the help is not installed.
    QCOMPARE(ui.texts().size(), 1);
    QVERIFY(ui.texts().first().contains(QStringLiteral("no está instalada")));
    QTest::keyClick(textoCabecera(*v, 0), Qt::Key_Escape);
    // Still one message: with nothing changed, Escape leaves without a question.
    QCOMPARE(ui.texts().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!v || !v->isVisible(), kLongWaitMs);
    delete v.data();
}

// A receptor corrected but not saved: Escape asks before dropping it, "No" keeps the window as it
// was; once saved, or with nothing changed, Escape leaves without asking.
void TestVentanaArchivoJson::salirConCambiosSinGuardar()
{
    const QString ruta = m_dir.filePath("cambios.json");
    escribirOficial(ruta, {"1-1"});
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    FakeUi ui;
    WindowKeys teclasVentana;
    qApp->installEventFilter(&teclasVentana);
    QPointer<VentanaArchivoJson> v;
    QLineEdit *receptor = nullptr;
    // Opens the file, turns on editing and types 9 over the receptor's last digit.
    const auto abrirYCorregir = [&] {
        // The path must be set before Abrir, which asks for it. Each call makes a new window, so v
        // and receptor are both assigned again, and 12345 becomes 12349.
        ui.openFile(ruta);
        v = VentanaArchivoJson::Abrir(nullptr);
        QVERIFY(v);
        QTRY_VERIFY_WITH_TIMEOUT(v->isVisible(), kLongWaitMs);
        QTest::mouseClick(control(*v, ArchivoJson::botonModificar), Qt::LeftButton);
        receptor = textoCabecera(*v, 0);
        receptor->setFocus();
        QTest::keyClick(receptor, Qt::Key_End);
        QTest::keyClick(receptor, Qt::Key_Backspace);
        QTest::keyClicks(receptor, QStringLiteral("9"));
    };
    abrirYCorregir();
    // A failed QVERIFY inside the lambda returns from the lambda alone, so the test has to stop
    // here before it uses v or receptor.
    if (QTest::currentTestFailed())
        return;
    const QString Pregunta =
        QStringLiteral("Hay cambios sin guardar que se perderán. ¿Desea salir de todos modos?");

    // Set before the key press, because the question is asked and answered while Escape is being
    // handled.
    ui.answer(Answer::No);
    QTest::keyClick(receptor, Qt::Key_Escape);
    QCOMPARE(ui.texts().last(), Pregunta);
    QCOMPARE(ui.boxes.last().message.buttons, Buttons::YesNo);
    // No is the default answer, so accepting the box without reading it keeps the edits.
    QCOMPARE(ui.boxes.last().message.defaultAnswer, Answer::No);
    QVERIFY(v && v->isVisible());
    QCOMPARE(receptor->text(), QStringLiteral("12349"));
    QVERIFY(receptor->isEnabled());

    // Typed back as the file has it: nothing to lose.
    QTest::keyClick(receptor, Qt::Key_Backspace);
    // What counts is the difference from the file, not that keys were pressed: 12349 goes back to
    // 12345 and leaving asks nothing.
    QTest::keyClicks(receptor, QStringLiteral("5"));
    const qsizetype cajas = ui.boxes.size();
    QTest::mouseClick(control(*v, ArchivoJson::botonSalir), Qt::LeftButton);
    QCOMPARE(ui.boxes.size(), cajas);
    QTRY_VERIFY_WITH_TIMEOUT(!v || !v->isVisible(), kLongWaitMs);
    // The old window must be gone before abrirYCorregir assigns v again, or nothing would be left
    // to delete it.
    delete v.data();

    // "Yes" drops the correction: the file stays as it was.
    abrirYCorregir();
    if (QTest::currentTestFailed())
        return;
    ui.answer(Answer::Yes);
    QTest::keyClick(receptor, Qt::Key_Escape);
    QCOMPARE(ui.texts().last(), Pregunta);
    QTRY_VERIFY_WITH_TIMEOUT(!v || !v->isVisible(), kLongWaitMs);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
    f.close();
    delete v.data();

    // Saved: Escape leaves at once, the file holding the new receptor.
    abrirYCorregir();
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(control(*v, ArchivoJson::botonGuardar), Qt::LeftButton);
    QCOMPARE(ui.texts().last(), QStringLiteral("Modificación realizada"));
    // Counted after the save's own message, so a question on leaving would raise the number.
    const qsizetype guardado = ui.boxes.size();
    // Saving disables the boxes, as guardarDosVeces checks, so the key goes to the window itself.
    QTest::keyClick(v, Qt::Key_Escape);
    QCOMPARE(ui.boxes.size(), guardado);
    QTRY_VERIFY_WITH_TIMEOUT(!v || !v->isVisible(), kLongWaitMs);
    FicheroOficial::Lectura l;
    QVERIFY(FicheroOficial::LeerArchivo(ruta, l));
    QCOMPARE(l.cabecera.idReceptor, 12349);
    delete v.data();
}

void TestVentanaArchivoJson::cabeceraQueNoConcuerda_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<bool>("seGuarda");
    // The header claims 999 bets against the 16 in the slips, a contradiction that a new hash
    // would only cover up, so the save must be refused.
    QTest::newRow("999 apuestas") << dieciseisApuestas([](RegCabecera &c) {
        c.totalApuestasSencillas = 999;
    }) << "la cabecera dice 999 apuestas y los boletos tienen 16"
                                  << false;
    // The amount is in cents, so 1 is shown as 0,01 euros.
    QTest::newRow("importeTotal de 1")
        << dieciseisApuestas([](RegCabecera &c) { c.importeTotal = 1; })
        << "la cabecera dice un importe de 0,01 euros y los boletos suman 12,00 euros" << false;
    // The header agrees with its slips: a corrected file gets a hash that holds again.
    QTest::newRow("hash cambiado")
        << dieciseisApuestas([](RegCabecera &) {}).replace("\"hash\":\"", "\"hash\":\"F")
        << "el hash guardado no corresponde a los datos de la cabecera" << true;
}

// A file whose header disagrees opens with a warning that says what disagrees; "&Guardar" never
// puts a valid hash over a header that contradicts its slips.
void TestVentanaArchivoJson::cabeceraQueNoConcuerda()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, aviso);
    QFETCH(bool, seGuarda);
    QTemporaryDir dir;
    const QString ruta = dir.filePath("dudoso.json");
    writeFile(ruta, bytes);
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    // Exactly one warning, naming the file with the platform's separators and the single thing
    // that disagrees.
    QCOMPARE(ui.texts(), QStringList{QStringLiteral("Los datos del archivo %1 no concuerdan: %2.")
                                         .arg(QDir::toNativeSeparators(ruta), aviso)});
    QCOMPARE(ui.boxes.first().message.icon, Icon::Warning);

    QTest::mouseClick(control(*v, ArchivoJson::botonModificar), Qt::LeftButton);
    textoCabecera(*v, 3)->selectAll();
    QTest::keyClick(textoCabecera(*v, 3), Qt::Key_Backspace);
    QTest::keyClicks(textoCabecera(*v, 3), QStringLiteral("7"));
    QTest::mouseClick(control(*v, ArchivoJson::botonGuardar), Qt::LeftButton);
    // Read before the cases part, since the file must still be readable whether the save was
    // refused or done.
    FicheroOficial::Lectura l;
    QVERIFY(FicheroOficial::LeerArchivo(ruta, l));
    if (!seGuarda) {
        // The refusal repeats the reason given on opening, so one text serves both comparisons.
        QCOMPARE(ui.texts().last(),
                 QStringLiteral("No se puede guardar el archivo con un hash nuevo porque %1. "
                                "Genere de nuevo el archivo oficial desde la combinación.")
                     .arg(aviso));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        return;
    }
    QCOMPARE(ui.texts().last(), QStringLiteral("Modificación realizada"));
    QCOMPARE(l.cabecera.idSorteo, QStringLiteral("2015/007"));
    // No discrepancy is left: the save replaced the spoilt hash along with the jornada.
    QCOMPARE(FicheroOficial::Discrepancias(l), QStringList());
}

// The dialog lists the folder it starts in, below the hidden ~/.local/share.
void TestVentanaArchivoJson::dialogoListaSuCarpeta()
{
    const EscenaJugador escena;
    const QString carpeta = carpetaConArchivos({"Viejas/", "oficial.json", "notas.txt"});
    FakeUi ui;
    DialogoArchivoVisto visto;
    // Set before Abrir, because the dialog runs inside that call. What it lists is noted in visto
    // and compared with the folder afterwards.
    ui.fileDialog(mirarDialogoArchivo(visto));
    // The dialog is looked at and left without choosing a file, so Abrir returns null as it does
    // in cancelar.
    QVERIFY(!VentanaArchivoJson::Abrir(nullptr));
    comprobarListado(visto, carpeta);
}

// These tests create widgets and use qApp, which need a QApplication, so the guiless form would
// not do.
CORVANTA_TEST_MAIN(TestVentanaArchivoJson)
#include "tst_ventanaarchivojson.moc"
