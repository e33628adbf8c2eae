/*
 * Drives the dialog that writes an official JSON file from a stored combination, with FakeUi
 * giving scripted answers in place of a user. Each test starts in a fresh temporary folder;
 * datos() puts a played document there and describes it to the window, and the test fills the
 * boxes, queues answers where questions are due and starts the generation. The scripts follow the
 * order of the questions: folder notice, folder, overwriting if the name exists, then the slip
 * count. Results are read from the message texts, the output folder and the file itself.
 */
#include "betfiles/ficherooficial.h"
#include "betfiles/ui/ventanaficherooficial.h"
#include "common/combinacion.h"
#include "platform/settings.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/windowkeys.h"
#include "support/control.h"
#include "support/dialogoarchivo.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/midjobcheck.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Oficial = VentanaFicheroOficial::Controles;
using Avance = JobProgress::Controls;

namespace {

// The lookup runs at every call, so a test with two windows says which one it means, as with v and
// otra.
QLineEdit *cajaReceptor(QWidget &v)
{
    return control(v, Oficial::textoReceptor);
}

QLineEdit *cajaNombre(QWidget &v)
{
    return control(v, Oficial::textoNombre);
}

QPushButton *botonGenerar(QWidget &v)
{
    return control(v, Oficial::botonGenerar);
}

} // namespace

class TestVentanaFicheroOficial : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void receptorVacio();
    void receptorConCeros();
    void receptorLargoDelAjuste();
    void sorteoQueNoExiste_data();
    void sorteoQueNoExiste();
    void nombreRechazado_data();
    void nombreRechazado();
    void existenteNo();
    void existenteSiYNoAlRecuento();
    void recuentoDistinto();
    void limiteAntesDePreguntar();
    void detenerNoDejaNada();
    void teclas();
    void carpetaListada();

private:
    DatosFicheroOficial datos(int columnas, const QList<int> &excluidas = {});

    // A pointer, so that init() can put a new folder in its place; the old one is deleted with its
    // contents at that moment.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Output goes to this subfolder, apart from the document datos() makes in the parent, which
    // lets tests demand that it be empty.
    QString m_salida;
};

// Qt Test calls this before every test function and every data row, so files of one case cannot
// meet those of the next.
void TestVentanaFicheroOficial::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_salida = m_dir->filePath(QStringLiteral("salida"));
    QDir().mkpath(m_salida);
}

// columnas counts the columns before those in excluidas are left out: datos(203, {5}) gives 202
// apuestas. Count and path come from the estado that documentoJugado filled, so they agree with
// each other until a test overwrites apuestas.
DatosFicheroOficial TestVentanaFicheroOficial::datos(int columnas, const QList<int> &excluidas)
{
    EstadoCombinacion estado;
    documentoJugado(estado, m_dir->path(), true, columnas, excluidas);
    DatosFicheroOficial d;
    d.rutaColumnas = RutaCnd(estado.ArchivoCombinacion);
    d.apuestas = estado.NumColCnd;
    d.jornada = 7;
    d.fecha = QDate(2015, 9, 20);
    return d;
}

void TestVentanaFicheroOficial::receptorVacio()
{
    FakeUi ui;
    VentanaFicheroOficial v(datos(10));
    // The window fills this box from the stored setting, so it is emptied here; the name is valid,
    // leaving the receptor as the one thing to complain about.
    cajaReceptor(v)->clear();
    cajaNombre(v)->setText(QStringLiteral("a"));
    botonGenerar(v)->click();
    QCOMPARE(ui.texts(), QStringList{"La clave del Receptor debe tener cinco cifras."});
}

void TestVentanaFicheroOficial::receptorConCeros()
{
    FakeUi ui;
    // 202 apuestas at eight to a slip make 25 full slips and one of two, 26 in all.
    VentanaFicheroOficial v(datos(203, {5}));
    cajaReceptor(v)->setText(QStringLiteral("01234"));
    cajaNombre(v)->setText(QStringLiteral("apuesta"));
    // Ok closes the folder notice, which is text 0; Yes accepts the count question, text 1.
    ui.answer(Answer::Ok).folder(m_salida).answer(Answer::Yes);
    botonGenerar(v)->click();
    // The setting keeps the text with its leading zero, while the file holds a number: "01234" is
    // read back below as 1234.
    QCOMPARE(Settings::get(Settings::kProgramApp, "Valores", "Receptor"), QStringLiteral("01234"));
    QCOMPARE(ui.texts().at(1),
             QStringLiteral("El archivo que se va a generar contiene 26 Boletos con 202 Apuestas. "
                            "¿Desea continuar?"));
    QCOMPARE(ui.texts().last(), QStringLiteral("Proceso terminado."));
    FicheroOficial::Lectura l;
    QVERIFY(FicheroOficial::LeerArchivo(m_salida + "/apuesta.json", l));
    QCOMPARE(l.cabecera.idReceptor, 1234);
    QCOMPARE(l.cabecera.idSorteo, QStringLiteral("2015/007"));
    QCOMPARE(l.cabecera.totalApuestasSencillas, 202);
    QCOMPARE(l.boletos.size(), 26);
    // A second window takes the stored receptor as typed.
    VentanaFicheroOficial otra(datos(203));
    QCOMPARE(cajaReceptor(otra)->text(), QStringLiteral("01234"));
}

// The import window stores receptors of up to nine digits in the shared setting: this window
// shows such a receptor whole and writes it, while typing still stops at five.
void TestVentanaFicheroOficial::receptorLargoDelAjuste()
{
    // Saved before the window is built, since the box is already filled when the constructor
    // returns.
    Settings::save(Settings::kProgramApp, "Valores", "Receptor", "123456789");
    FakeUi ui;
    VentanaFicheroOficial v(datos(10));
    QCOMPARE(cajaReceptor(v)->text(), QStringLiteral("123456789"));
    cajaNombre(v)->setText(QStringLiteral("largo"));
    ui.answer(Answer::Ok).folder(m_salida).answer(Answer::Yes);
    botonGenerar(v)->click();
    QCOMPARE(ui.texts().last(), QStringLiteral("Proceso terminado."));
    QCOMPARE(Settings::get(Settings::kProgramApp, "Valores", "Receptor"),
             QStringLiteral("123456789"));
    FicheroOficial::Lectura l;
    QVERIFY(FicheroOficial::LeerArchivo(m_salida + "/largo.json", l));
    QCOMPARE(l.cabecera.idReceptor, 123456789);

    VentanaFicheroOficial otra(datos(10));
    cajaReceptor(otra)->clear();
    // Real key presses, the route on which the limit of five applies: the 6 and the 7 are dropped.
    QTest::keyClicks(cajaReceptor(otra), QStringLiteral("1234567"));
    QCOMPARE(cajaReceptor(otra)->text(), QStringLiteral("12345"));
}

// Only a receptor and a draw the official system knows are written: a receptor of fewer than five
// digits or with anything but digits, typed or kept in the setting, and a jornada no season has,
// are refused with the window's message and nothing is asked or written.
void TestVentanaFicheroOficial::sorteoQueNoExiste_data()
{
    // An empty teclas leaves the box as the window filled it from ajuste; otherwise the digits are
    // typed in its place.
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<int>("jornada");
    QTest::addColumn<QString>("mensaje");
    const QString receptor = QStringLiteral("La clave del Receptor debe tener cinco cifras.");
    const QString jornada = QStringLiteral("La Jornada introducida no es correcta.");
    QTest::newRow("una cifra") << QString() << "1" << 7 << receptor;
    QTest::newRow("cuatro cifras") << QString() << "1234" << 7 << receptor;
    // These three are five characters long, so counting characters would not be enough to refuse
    // them.
    QTest::newRow("letra en el ajuste") << "12a45" << QString() << 7 << receptor;
    QTest::newRow("negativo en el ajuste") << "-1234" << QString() << 7 << receptor;
    QTest::newRow("espacio en el ajuste") << " 1234" << QString() << 7 << receptor;
    QTest::newRow("jornada 0") << QString() << "12345" << 0 << jornada;
    QTest::newRow("jornada 71") << QString() << "12345" << 71 << jornada;
}

void TestVentanaFicheroOficial::sorteoQueNoExiste()
{
    QFETCH(QString, ajuste);
    QFETCH(QString, teclas);
    QFETCH(int, jornada);
    QFETCH(QString, mensaje);
    Settings::save(Settings::kProgramApp, "Valores", "Receptor", ajuste);
    FakeUi ui;
    DatosFicheroOficial d = datos(10);
    d.jornada = jornada;
    VentanaFicheroOficial v(d);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v, kLongWaitMs));
    if (!teclas.isEmpty()) {
        cajaReceptor(v)->clear();
        cajaReceptor(v)->setFocus();
        QTest::keyClicks(cajaReceptor(v), teclas);
        // Makes sure no key was lost: a shorter text would bring the same receptor message and
        // pass for the expected refusal.
        QCOMPARE(cajaReceptor(v)->text(), teclas);
    }
    cajaNombre(v)->setText(QStringLiteral("sorteo"));
    QTest::mouseClick(botonGenerar(v), Qt::LeftButton);
    // Comparing the whole list also proves that no other message came up before or after.
    QCOMPARE(ui.texts(), QStringList{mensaje});
    QVERIFY(ui.folderTitles.isEmpty());
    QVERIFY(v.isVisible());
    QVERIFY(QDir(m_salida).isEmpty());
}

// An empty name has a message of its own; separators of both kinds and ".." share another, since
// such a name could point outside the chosen folder.
void TestVentanaFicheroOficial::nombreRechazado_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("empty") << QString()
                           << "Debe introducir el nombre del archivo que se va a generar";
    QTest::newRow("slash") << "a/b"
                           << "El nombre del archivo no es válido.";
    QTest::newRow("backslash") << "a\\b"
                               << "El nombre del archivo no es válido.";
    QTest::newRow("dotdot") << ".."
                            << "El nombre del archivo no es válido.";
}

void TestVentanaFicheroOficial::nombreRechazado()
{
    QFETCH(QString, nombre);
    QFETCH(QString, mensaje);
    FakeUi ui;
    VentanaFicheroOficial v(datos(10));
    cajaReceptor(v)->setText(QStringLiteral("12345"));
    cajaNombre(v)->setText(nombre);
    botonGenerar(v)->click();
    QCOMPARE(ui.texts(), QStringList{mensaje});
    // No picker was opened: the name is judged before a folder is asked for.
    QVERIFY(ui.folderTitles.isEmpty());
}

void TestVentanaFicheroOficial::existenteNo()
{
    const QString destino = m_salida + "/viejo.json";
    writeFile(destino, "antiguo");
    FakeUi ui;
    VentanaFicheroOficial v(datos(16));
    cajaReceptor(v)->setText(QStringLiteral("12345"));
    cajaNombre(v)->setText(QStringLiteral("viejo"));
    // The overwrite question needs the folder and comes before the count; No ends the run there,
    // so it is the last text.
    ui.answer(Answer::Ok).folder(m_salida).answer(Answer::No);
    botonGenerar(v)->click();
    QVERIFY(ui.texts().last().startsWith("Ya existe un archivo de nombre viejo en la carpeta "));
    QCOMPARE(readFile(destino), QByteArray("antiguo"));
}

void TestVentanaFicheroOficial::existenteSiYNoAlRecuento()
{
    const QString destino = m_salida + "/viejo.json";
    writeFile(destino, "antiguo");
    FakeUi ui;
    VentanaFicheroOficial v(datos(16));
    cajaReceptor(v)->setText(QStringLiteral("12345"));
    cajaNombre(v)->setText(QStringLiteral("viejo"));
    // Yes to overwriting must not touch the old file yet: the count question follows, and its No
    // has to leave the bytes as they were.
    ui.answer(Answer::Ok).folder(m_salida).answer(Answer::Yes).answer(Answer::No);
    botonGenerar(v)->click();
    QCOMPARE(readFile(destino), QByteArray("antiguo"));
    // Hidden files are listed too, so a temporary file left beside the target would show up.
    QCOMPARE(QDir(m_salida).entryList(QDir::Files | QDir::Hidden), QStringList{"viejo.json"});
}

void TestVentanaFicheroOficial::recuentoDistinto()
{
    FakeUi ui;
    DatosFicheroOficial d = datos(16);
    // The document holds 16 columns; claiming 20 makes the window's data disagree with it.
    d.apuestas = 20;
    VentanaFicheroOficial v(d);
    cajaReceptor(v)->setText(QStringLiteral("12345"));
    cajaNombre(v)->setText(QStringLiteral("nuevo"));
    ui.answer(Answer::Ok).folder(m_salida);
    botonGenerar(v)->click();
    QCOMPARE(ui.texts().last(),
             QStringLiteral("Las columnas guardadas no coinciden con la combinación. Guárdela de "
                            "nuevo."));
    QVERIFY(!QFile::exists(m_salida + "/nuevo.json"));
}

// A set that needs more slips than a file takes is refused first, naming the slips, before the
// receptor is checked or any name or folder asked.
void TestVentanaFicheroOficial::limiteAntesDePreguntar()
{
    FakeUi ui;
    DatosFicheroOficial d = datos(16);
    // 65.535 slips of eight take 524.280 apuestas, so this is the first count over the limit. The
    // document still has 16 columns, yet the message names the count given here and the mismatch
    // is not reported.
    d.apuestas = 524281;
    VentanaFicheroOficial v(d);
    cajaReceptor(v)->clear();
    botonGenerar(v)->click();
    QCOMPARE(ui.texts(),
             QStringList{"Las 524.281 apuestas necesitan 65.536 boletos y el número máximo de "
                         "boletos permitidos en el fichero es de 65.535."});
    QVERIFY(ui.folderTitles.isEmpty());
    QVERIFY(QDir(m_salida).isEmpty());
}

// "&Detener" of the progress window in the middle of the writing leaves the earlier file of that
// name as it was and nothing beside it; the window stays open for another try.
void TestVentanaFicheroOficial::detenerNoDejaNada()
{
    const QString destino = m_salida + "/viejo.json";
    writeFile(destino, "antiguo");
    FakeUi ui;
    // 4000 columns make 500 slips, work enough for the progress window to be up while the file is
    // written.
    VentanaFicheroOficial v(datos(4000));
    v.show();
    cajaReceptor(v)->setText(QStringLiteral("12345"));
    cajaNombre(v)->setText(QStringLiteral("viejo"));
    ui.answer(Answer::Ok).folder(m_salida).answer(Answer::Yes).answer(Answer::Yes);
    // Set up before the click, because click() returns when the job is over: the first function
    // tells when the progress window is up, the second presses its stop button.
    const MidJobCheck enMedio([] { return JobProgress::shown() != nullptr; },
                              [] { pulsarBoton(*JobProgress::shown(), Avance::stopButton); });
    botonGenerar(v)->click();
    QVERIFY(enMedio.ran());
    QCOMPARE(ui.texts().last(), QStringLiteral("Proceso detenido: no se ha generado el archivo."));
    QCOMPARE(readFile(destino), QByteArray("antiguo"));
    QCOMPARE(QDir(m_salida).entryList(QDir::Files | QDir::Hidden), QStringList{"viejo.json"});
    QVERIFY(!JobProgress::shown());
    QVERIFY(v.isVisible());
}

// Enter in the name box presses "&Generar", the window's default button; Escape leaves by
// "&Cancelar".
void TestVentanaFicheroOficial::teclas()
{
    FakeUi ui;
    VentanaFicheroOficial v(datos(10));
    v.show();
    // Keyboard focus needs an active window, not merely a visible one.
    QVERIFY(QTest::qWaitForWindowActive(&v, kLongWaitMs));
    cajaReceptor(v)->clear();
    cajaNombre(v)->setFocus();
    QTest::keyClicks(cajaNombre(v), QStringLiteral("apuesta"));
    QTest::keyClick(cajaNombre(v), Qt::Key_Return);
    QCOMPARE(ui.texts(), QStringList{"La clave del Receptor debe tener cinco cifras."});
    // The refusal also moves the focus to the box at fault, where Escape is then sent.
    QCOMPARE(QApplication::focusWidget(), cajaReceptor(v));
    // A filter on qApp sees the key before the box does. Declared after the window, it is
    // destroyed first, and Qt drops a destroyed filter by itself.
    WindowKeys teclas;
    qApp->installEventFilter(&teclas);
    QTest::keyClick(cajaReceptor(v), Qt::Key_Escape);
    QVERIFY(!v.isVisible());
    QCOMPARE(v.result(), int(QDialog::Rejected));
}

// The folder picker lists the folder it starts in, below the hidden ~/.local/share.
void TestVentanaFicheroOficial::carpetaListada()
{
    const EscenaJugador escena;
    const QString carpeta = carpetaConArchivos({"Enviados/", "Viejos/", "viejo.json"});
    FakeUi ui;
    VentanaFicheroOficial v(datos(16));
    cajaReceptor(v)->setText(QStringLiteral("12345"));
    cajaNombre(v)->setText(QStringLiteral("nuevo"));
    DialogoArchivoVisto visto;
    ui.answer(Answer::Ok).fileDialog(mirarDialogoArchivo(visto));
    botonGenerar(v)->click();
    comprobarListado(visto, carpeta);
    // viejo.json is in the folder too but is not listed, because the picker offers folders alone.
    QCOMPARE(visto.listadas, (QStringList{"Enviados", "Viejos"}));
}

CORVANTA_TEST_MAIN(TestVentanaFicheroOficial)
#include "tst_ventanaficherooficial.moc"
