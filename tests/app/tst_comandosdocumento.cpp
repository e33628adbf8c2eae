/*
 * Drives a real main window through its document commands (new, save, save as, open, recent
 * entries, copying conditions, a path at start-up) and checks what each leaves in the combination
 * state, the conditions, the stored settings, the disk and the message boxes. The usual path is to
 * put a combination in the window with completar() or a document on disk with documento(), queue
 * answers on the FakeUi, run the command, then compare. Answers have to be queued before the
 * command that asks for them, because boxes and dialogs are answered while it runs. The work
 * folder and the settings file start afresh for each test row, while the temporary folder with the
 * documents is shared by the whole run, so rows that reuse a path have to clear it. The season
 * tests also cut a save or a download, or take the season's disk away, and check that a document
 * still opens.
 */
#include "app/documento.h"
#include "app/inicio.h"
#include "app/ui/arranque.h"
#include "app/ui/botonespaso.h"
#include "app/ui/marcoestado.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "conditions/ui/paginacomparaciones.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginaintconsecutivas.h"
#include "conditions/ui/paginainterrupciones.h"
#include "conditions/ui/paginarepeticiones.h"
#include "conditions/ui/paginasecuencias.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/paginasumas.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "generation/ui/panelgenerar.h"
#include "platform/bytedigest.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"
#include "season/registros.h"
#include "season/ui/ventanacalendario.h"
#include "support/barridoguardado.h"
#include "support/control.h"
#include "support/dialogoarchivo.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/registroshistorico.h"
#include "support/registrosquiniela.h"
#include "support/temporadasana.h"
#include "support/testregistry.h"
#include "support/waits.h"
#include "update/archivostemporada.h"
#include "update/carpetaactualizacion.h"
#include "update/datostemporada.h"
#include "update/rutasactualizacion.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Cuadro = CuadroBase::Controles;
using Menu = MenuPrincipal::Controles;
using Estado = MarcoEstado::Controles;
using Generar = PanelGenerar::Controles;
using Paso = BotonesPaso::Controles;

// recientes() and ponerRecientes() share this section name, so what one stores the other reads.
const QString Valores = QStringLiteral("Valores");

// Reads the recent documents from the stored settings and not from the menu, so a test sees what
// the next start would find. Index 0 holds Ult1, the newest entry, and index 2 holds Ult3.
std::array<QString, 3> recientes()
{
    std::array<QString, 3> out;
    // The stored keys count from 1 and the array from 0: k = 2 reads Ult3.
    for (int k = 0; k < 3; ++k)
        out[k] = Settings::get(Settings::kMainApp, Valores, QStringLiteral("Ult%1").arg(k + 1));
    return out;
}

// Writes the settings behind the window's back. A test that does not go through Cargar() has to
// call ConstruirRecientes() afterwards for the menu entries to follow.
void ponerRecientes(const std::array<QString, 3> &rutas)
{
    for (int k = 0; k < 3; ++k)
        Settings::save(Settings::kMainApp, Valores, QStringLiteral("Ult%1").arg(k + 1), rutas[k]);
}

// A complete, unsaved combination of jornada 12: one sign a match, a double in match 1.
void completar(VentanaPrincipal &w, const QString &nombre = {}, const QString &ruta = {})
{
    // Index 1 of this list is "12", the same jornada given to the base below. The two have to
    // agree, so a change to the list has to keep 12 in second place.
    w.cuadroBase->setJornadas({"1", "12", "40"});
    control(w.cuadroBase, Cuadro::listaJornadas)->setCurrentIndex(1);
    PronosticoBase &base = w.base();
    base.setJornada(QStringLiteral("12"));
    // Gives each match one sign in rotation: match 0 gets sign 0, match 1 sign 1, match 2 sign 2,
    // match 3 sign 0 again, up to match 13 with sign 1.
    for (int m = 0; m < 14; ++m)
        base.setMarcado(m, m % 3, true);
    // Match 0 already has sign 0 from the loop, so sign 1 makes it the one double.
    base.setMarcado(0, 1, true);
    // The counts have to fit the marks above: one double and no triple give 2 x 1 = 2 direct bets.
    // Opening a document whose counts do not fit its marks is refused, as the rows of
    // abrirRechazaSinTocarNada_data() show.
    EstadoCombinacion &e = w.estado();
    e.setAlDirecto(2);
    e.setDobles(1);
    e.setTriples(0);
    e.Pleno15Base = QStringLiteral("1M");
    e.setNombre(nombre);
    e.ArchivoCombinacion = ruta;
    // Step 1 enabled is what lets the combination be saved. guardarConLaBaseIncompleta() switches
    // it off again to provoke the refusal.
    e.setPasoHabilitado(1, true);
    // The combination is left unsaved, so commands that would discard it ask first. A test that
    // wants it saved has to set the flag after calling completar(), not before.
    e.setGuardada(false);
    // This condition is the fingerprint of the combination in hand. esNueva() looks for it to be
    // gone, and tests of refused opens look for SumaMin still at 200.
    w.condiciones().activas[CondSumas] = 1;
    w.condiciones().SumaMin = 200;
    w.condiciones().SumaMax = 900;
}

// Runs `alMostrar` whenever a box is shown, to look at the window while the box is up.
class UiQueMira : public FakeUi
{
public:
    // Empty until a test sets it, so boxes shown during the preparation pass through unobserved.
    std::function<void()> alMostrar;

    Answer showMessage(QWidget *parent, const Message &message) override
    {
        // The check is needed because calling an empty std::function throws. The hook runs before
        // the base class deals with the message, so the widgets are read as they stand while the
        // command is still waiting for its answer.
        if (alMostrar)
            alMostrar();
        return FakeUi::showMessage(parent, message);
    }
};

// The state the "new" command leaves.
bool esNueva(VentanaPrincipal &w)
{
    // Each part is something completar() or a loaded document can set: path, name, saved mark,
    // step 1 and the sums condition. After completar() step 1 and the condition alone make this
    // false, so it tells a discarded combination from a kept one even when that one had no name.
    const EstadoCombinacion &e = w.estado();
    return e.ArchivoCombinacion.isEmpty() && e.nombre().isEmpty() && !e.guardada() &&
           !e.pasoHabilitado(1) && w.condiciones().activas[CondSumas] == 0;
}

} // namespace

// Qt Test finds the private slots by name and pairs each with its "_data" slot when there is one.
// The data slot runs once, before init(), so rows built there can rely on m_dir but not on the
// fresh work folder that init() prepares.
class TestComandosDocumento : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Builds the path without creating anything, so it also serves for files that are not meant to
    // exist.
    QString doc(const QString &nombre) const { return m_dir.filePath(nombre); }

    // A saved document of jornada 12 with its conditioned columns.
    QString documento(const QString &nombre, quint8 jornada = 12)
    {
        // Builds the contents by hand and saves them without a window, so the tests of opening do
        // not depend on the window's own save. The marks follow the pattern of completar():
        // rotating signs and a double in match 0, hence 2 direct bets.
        Documento::ContenidoCombinacion c;
        c.nombre = nombre;
        c.jornada = QString::number(jornada);
        c.alDirecto = 2;
        c.dobles = 1;
        c.triples = 0;
        // Both counts match the two records written to Cmb.tmp below. A stored count that
        // disagrees with the column file on whether there are columns makes the document
        // unreadable, so change them together.
        c.condicionadas = 2;
        c.NumRegCnd = 2;
        for (int m = 0; m < 14; ++m)
            c.marcas[m][m % 3] = true;
        c.marcas[0][1] = true;
        c.pleno15Base = QStringLiteral("1M");
        // An encoded column takes 17 bytes: 14 signs, two for the Pleno and one for the state.
        // State '0' counts as a played column, '1' as an excluded one.
        RegColumna columna;
        columna.Signos.fill('1');
        columna.Pleno = {'0', '0'};
        columna.Estado = '0';
        // A work folder of its own, apart from RutaTrabajo(), so that preparing a document leaves
        // no Cmb.tmp where the window would find it. Guardar() takes the columns from here and
        // puts them beside the document as its ".cnd".
        const QString trabajo = m_dir.filePath(QStringLiteral("trabajo"));
        QDir().mkpath(trabajo);
        writeFile(joinPath(trabajo, QStringLiteral("Cmb.tmp")),
                  columna.encode() + columna.encode());
        // A different condition from the one completar() sets. Finding MaxPareja[4] at 9
        // afterwards proves the conditions came from this document and not from the combination
        // that was in the window.
        EstadoCondiciones e;
        e.activas[CondParejas] = 1;
        e.MaxPareja[4] = 9;
        const QString ruta = doc(nombre + QStringLiteral(".tqr"));
        Documento::Guardar(ruta, c, e, trabajo);
        return ruta;
    }

    // The season folder on a USB disk, linked from the data folder, then unplugged: the disk
    // stands at the returned path + "-fuera" until it is put back.
    QString discoDeTemporadaDesenchufado(const QList<int> &jornadas = {})
    {
        // Gives back an empty string when a step fails, because QVERIFY cannot be used in a
        // function that returns a value. Callers check the result before going on.
        const QString disco = m_dir.filePath(QStringLiteral("disco"));
        const QString temporada = disco + QStringLiteral("/Temporada1516");
        if (!QDir().mkpath(temporada))
            return {};
        // Without jornadas the season folder stays empty, which is the case the calendar test
        // needs.
        if (!jornadas.isEmpty())
            escribirJornadasQuiniela(joinPath(temporada, ArchivoQuiniela), jornadas);
        // The record with the season's name stays in the data folder, so a start knows which
        // season to look for even while its disk is away.
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1516");
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
        // The order matters: the link is made while its target exists, then the disk is renamed
        // and the link leads nowhere. Renaming the disk back makes the same link work again, which
        // is how the tests plug it in.
        if (!QFile::link(temporada, joinPath(RutaTrabajo(), QStringLiteral("Temporada1516"))) ||
            !QDir().rename(disco, disco + QStringLiteral("-fuera")))
            return {};
        return disco;
    }

private slots:
    // Runs before each row of each test. The documents in m_dir survive it, but the work files,
    // the season folder and the settings do not.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(RutaTrabajo());
        // Takes the recent entries away with the file. Tests that expect recientes()[0] to be
        // empty after a refused command rely on this.
        QFile::remove(Settings::filePath(QString::fromLatin1(Settings::kMainApp)));
        // Has to come after the removal above, which would otherwise take this value with it.
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
    }

    void preguntaDeGuardar_data()
    {
        QTest::addColumn<bool>("guardada");
        QTest::addColumn<bool>("conNombre");
        // Kept as an int and not as an Answer so that -1 can stand for no box at all.
        QTest::addColumn<int>("respuesta");   // -1: no question
        QTest::addColumn<QString>("dialogo"); // save-as dialog answer, "-" when not shown
        QTest::addColumn<bool>("sigue");
        QTest::addColumn<bool>("escrita");

        // A saved combination is dropped without a question, whether or not it has a name.
        QTest::newRow("guardada") << true << true << -1 << "-" << true << false;
        QTest::newRow("guardada sin nombre") << true << false << -1 << "-" << true << false;
        QTest::newRow("No") << false << true << int(Answer::No) << "-" << true << false;
        QTest::newRow("No sin nombre") << false << false << int(Answer::No) << "-" << true << false;
        // Cancel stops the command: the combination stays in the window and nothing is written.
        QTest::newRow("Cancelar") << false << true << int(Answer::Cancel) << "-" << false << false;
        QTest::newRow("Cancelar sin nombre")
            << false << false << int(Answer::Cancel) << "-" << false << false;
        // With a name and a path the save goes straight to the file. Without them, as in the next
        // row, it goes through the save dialog, which answers "nueva" with no extension and has to
        // produce nueva.tqr.
        QTest::newRow("Sí") << false << true << int(Answer::Yes) << "-" << true << true;
        QTest::newRow("Sí sin nombre")
            << false << false << int(Answer::Yes) << "nueva" << true << true;
        // Leaving the save dialog counts as leaving the whole command: Yes was answered, but
        // nothing was saved, so nothing may be discarded.
        QTest::newRow("Sí sin nombre, diálogo cancelado")
            << false << false << int(Answer::Yes) << "" << false << false;
    }

    void preguntaDeGuardar()
    {
        QFETCH(bool, guardada);
        QFETCH(bool, conNombre);
        QFETCH(int, respuesta);
        QFETCH(QString, dialogo);
        QFETCH(bool, sigue);
        QFETCH(bool, escrita);
        // For an unnamed combination this is the path the dialog's answer leads to once the
        // extension is added.
        const QString ruta =
            doc(conNombre ? QStringLiteral("vieja.tqr") : QStringLiteral("nueva.tqr"));
        // The folder outlives the row. Without this, the nueva.tqr written by the row "Sí sin
        // nombre" would still be there in the next row, which expects no file.
        QFile::remove(ruta);

        FakeUi ui;
        if (respuesta >= 0)
            ui.answer(Answer(respuesta));
        // A dialog answer is queued just for the rows where a dialog is due, and a null path
        // stands for a cancelled one.
        if (dialogo != QLatin1String("-"))
            ui.saveFile(dialogo.isEmpty() ? QString() : doc(dialogo));
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w, conNombre ? QStringLiteral("vieja") : QString(), conNombre ? ruta : QString());
        // Comes after completar(), which leaves the combination unsaved.
        w.estado().setGuardada(guardada);

        w.nuevaCombinacion();
        QCOMPARE(ui.boxes.size(), respuesta >= 0 ? 1 : 0);
        if (respuesta >= 0) {
            QCOMPARE(ui.texts().first(), QString("¿Desea guardar la Quiniela actual?"));
            QCOMPARE(ui.boxes.first().message.buttons, Buttons::YesNoCancel);
        }
        // The command went on exactly when the combination is now a new one.
        QCOMPARE(esNueva(w), sigue);
        QCOMPARE(QFileInfo::exists(ruta), escrita);
        // Jornada 12 in the file shows that the old combination was written before it was cleared,
        // and not the empty one after.
        if (escrita)
            QCOMPARE(Documento::LeerDocumento(ruta).Jornada, quint8(12));
    }

    void unGuardadoFallidoDetieneLaOrden()
    {
        // The question answered Yes, the save fails: nothing is discarded.
        FakeUi ui;
        ui.answer(Answer::Yes);
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        // The folder "falta" is never made, so the save has nowhere to write.
        completar(w, QStringLiteral("x"), doc(QStringLiteral("falta/x.tqr")));
        w.nuevaCombinacion();
        // The question and then the error. The error being last shows the failure was told and not
        // swallowed.
        QCOMPARE(ui.boxes.size(), 2);
        QVERIFY(ui.texts().at(1).startsWith(QStringLiteral("Error: ")));
        QVERIFY(!esNueva(w));
        QCOMPARE(w.estado().nombre(), QString("x"));

        // Exit stops there too: the window stays, asked once.
        ui.answer(Answer::Yes);
        // The window has to be visible first, or its staying open after the exit command would
        // prove nothing.
        w.show();
        w.salirDelPrograma();
        QVERIFY(w.isVisible());
        // Two boxes more than before: the exit asked its own question, the save failed again and
        // the window stayed.
        QCOMPARE(ui.boxes.size(), 4);
    }

    void nuevaVaciaLaCombinacion()
    {
        // Both work files exist beforehand because the command treats them differently: the checks
        // at the end expect Cmb.tmp to be removed and Red.tmp to be left in place.
        writeFile(joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp")), "c");
        writeFile(joinPath(RutaTrabajo(), QStringLiteral("Red.tmp")), "r");
        FakeUi ui;
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w);
        // Saved, so the command runs without a question and no answer needs to be queued.
        w.estado().setGuardada(true);
        w.estado().NumRegCnd = 5;
        w.estado().NumRegRed = 2;
        w.estado().setCondicionadas(5);
        EstadoCondiciones &c = w.condiciones();
        // Values in group 7 and hit group 9, besides the plain limits, to catch a clearing that
        // stops at the first group.
        c.activas[CondRepeticiones] = 1;
        c.N1R = 3;
        c.GrupoPartido(4, 7) = true;
        c.GrupoActivo[7] = true;
        c.NGrup = 7;
        c.AciertoActivo[9] = true;
        c.NAGrup = 9;
        // Enabled by hand so that finding it disabled at the end is the work of the command and
        // not its state from the start.
        control(w, Menu::accionGuardar)->setEnabled(true);
        w.nuevaCombinacion();
        QVERIFY(esNueva(w));
        // Every condition goes, those a new jornada keeps too, in every group.
        QCOMPARE(c.activas[CondRepeticiones], quint8(0));
        QCOMPARE(c.N1R, quint8(0));
        QVERIFY(!c.GrupoPartido(4, 7));
        QVERIFY(!c.GrupoActivo[7]);
        QVERIFY(!c.AciertoActivo[9]);
        QCOMPARE(c.NGrup, 0);
        QCOMPARE(c.NAGrup, 0);
        QCOMPARE(c.NCond, 0);
        QCOMPARE(w.estado().NumRegCnd, 0);
        QCOMPARE(w.estado().NumRegRed, 0);
        // No count at all, which is not the same as a count of 0: the state keeps "not generated"
        // apart from "generated, none left".
        QCOMPARE(w.estado().condicionadas(), std::nullopt);
        QCOMPARE(control(w.cuadroBase, Cuadro::rejillaBase)->text(0, 2), QString("1"));
        QVERIFY(!control(w, Menu::accionGuardar)->isEnabled());
        QVERIFY(!QFileInfo::exists(joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp"))));
        QVERIFY(QFileInfo::exists(joinPath(RutaTrabajo(), QStringLiteral("Red.tmp"))));
    }

    void guardarComoYAbrir()
    {
        FakeUi ui;
        // The dialog's answer has no extension. The save has to add ".tqr", and the name of the
        // combination is the file name without it.
        ui.saveFile(doc(QStringLiteral("sinextension")));
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w);
        // The combination has no path yet, so a plain save has to ask for one, just as save as
        // does.
        w.guardarCombinacion();
        const QString ruta = doc(QStringLiteral("sinextension.tqr"));
        QVERIFY(QFileInfo::exists(ruta));
        QCOMPARE(w.estado().ArchivoCombinacion, ruta);
        QCOMPARE(w.estado().nombre(), QString("sinextension"));
        QVERIFY(w.estado().guardada());
        QCOMPARE(recientes()[0], ruta);
        QCOMPARE(control(w, Menu::accionesRecientes[0])->text(), Inicio::CaptionReciente(ruta));
        QVERIFY(control(w, Menu::accionesRecientes[0])->isVisible());

        // Open it again through the menu: the same document, named and saved.
        const QByteArray guardado = readFile(ruta);
        ui.openFile(ruta);
        w.abrirConDialogo();
        // The combination was saved a moment ago, so opening asks nothing.
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(w.estado().ArchivoCombinacion, ruta);
        QCOMPARE(w.estado().nombre(), QString("sinextension"));
        QVERIFY(w.estado().guardada());
        // A document with a complete base forecast enables steps 1 and 2. Step 4 stays off because
        // this one has no conditioned columns; entradaReciente() opens one that has them and finds
        // it on.
        QVERIFY(w.estado().pasoHabilitado(1));
        QVERIFY(w.estado().pasoHabilitado(2));
        QVERIFY(!w.estado().pasoHabilitado(4));
        QCOMPARE(control(w.cuadroBase, Cuadro::listaJornadas)->currentText(), QString("12"));
        // The jornada belongs to the open document, so the list shows it but cannot be changed.
        QVERIFY(!control(w.cuadroBase, Cuadro::listaJornadas)->isEnabled());
        QVERIFY(control(w, Menu::accionGuardar)->isEnabled());
        QVERIFY(control(w, Menu::accionGuardarComo)->isEnabled());
        QCOMPARE(control(w.cuadroBase, Cuadro::rejillaBase)->text(0, 3), QString("X"));
        QCOMPARE(control(w.cuadroBase, Cuadro::rejillaBase)->text(1, 2), QString("1"));
        QCOMPARE(w.condiciones().SumaMin, qint16(200));
        QCOMPARE(w.condiciones().NCond, 1);
        // Opening through the dialog puts the path in front without looking for it further down,
        // so after a save and an open it stands twice. An entry chosen from the recent list moves
        // instead, as entradaReciente() checks.
        QCOMPARE(recientes()[0], ruta);
        QCOMPARE(recientes()[1], ruta);

        // Saving an opened document unchanged has to give back the same bytes, so nothing was lost
        // or altered while reading it into the window.
        w.Guardar();
        QCOMPARE(readFile(ruta), guardado);
    }

    // Each file dialog of a combination lists the folder it starts in, the one where the player
    // last had combinations, here below the hidden ~/.local/share.
    void dialogosListanSuCarpeta_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("respuestas");
        QTest::newRow("Abrir") << Menu::accionAbrir.name << 0;
        QTest::newRow("Guardar como") << Menu::accionGuardarComo.name << 0;
        // Copying conditions asks for a confirmation before its dialog, so this row needs one
        // answer queued and the others none.
        QTest::newRow("Copiar condiciones") << Menu::accionCopiarCondiciones.name << 1;
    }
    void dialogosListanSuCarpeta()
    {
        QFETCH(QString, menu);
        QFETCH(int, respuestas);
        const EscenaJugador escena;
        const QString carpeta = joinPath(RutaTrabajo(), QStringLiteral("Quinielas"));
        // A subfolder, a document and a foreign file: the listing has to show the first two and
        // filter out the text file.
        QVERIFY(QDir().mkpath(carpeta + QStringLiteral("/Viejas")));
        writeFile(carpeta + QStringLiteral("/jornada12.tqr"), QByteArray("x"));
        writeFile(carpeta + QStringLiteral("/notas.txt"), QByteArray("x"));
        // Remembers the folder through a file in it, the way a finished dialog would, under the
        // same pattern the dialogs of combinations use.
        rememberFolder(QStringLiteral("*.tqr"), carpeta + QStringLiteral("/jornada12.tqr"));
        FakeUi ui;
        VentanaPrincipal w;
        completar(w);
        if (respuestas)
            ui.answer(Answer::Yes);
        DialogoArchivoVisto visto;
        ui.fileDialog(mirarDialogoArchivo(visto));
        // Triggering a disabled action does nothing. Emitting the signal Qt sends before a menu
        // opens lets the window do whatever it ties to it, as when the player opens the menu.
        emit control(w, Menu::menuArchivo)->aboutToShow();
        w.findChild<QAction *>(menu)->trigger();
        comprobarListado(visto, carpeta);
        QCOMPARE(visto.listadas, (QStringList{"Viejas", "jornada12.tqr"}));
    }

    void guardarConLaBaseIncompleta_data()
    {
        QTest::addColumn<bool>("como");
        QTest::addColumn<bool>("rapidaAbierta");
        QTest::addColumn<int>("mensajes");
        // A plain save with an incomplete base says so, but keeps quiet while a quick window is
        // open. Save as explains itself in both cases. None of the three writes a file.
        QTest::newRow("guardar") << false << false << 1;
        QTest::newRow("guardar con una ventana rápida") << false << true << 0;
        QTest::newRow("guardar como con una ventana rápida") << true << true << 1;
    }

    void guardarConLaBaseIncompleta()
    {
        QFETCH(bool, como);
        QFETCH(bool, rapidaAbierta);
        QFETCH(int, mensajes);
        FakeUi ui;
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w, QStringLiteral("x"), doc(QStringLiteral("x.tqr")));
        // Undoes the one part of completar() that marks the base as complete; name and path stay,
        // so a save that went ahead would leave x.tqr behind.
        w.estado().setPasoHabilitado(1, false);
        w.estado().BasicaAbierta = rapidaAbierta;
        if (como)
            w.guardarCombinacionComo();
        else
            w.guardarCombinacion();
        QCOMPARE(ui.boxes.size(), mensajes);
        if (mensajes > 0)
            QCOMPARE(ui.texts().first(), QString("Para poder guardar la quiniela tiene al menos "
                                                 "que completar la Quiniela Base."));
        QVERIFY(!QFileInfo::exists(doc(QStringLiteral("x.tqr"))));
    }

    void guardarComoRechaza_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("mensaje");
        // The letters a to p are 16, one over the limit of 15. The extension does not count
        // towards it.
        QTest::newRow("16 caracteres") << doc(QStringLiteral("abcdefghijklmnop.tqr"))
                                       << "El nombre de la Quiniela no puede tener más de 15 "
                                          "caracteres.";
        QTest::newRow("carpeta del programa")
            << joinPath(programFolder(), QStringLiteral("x.tqr"))
            << "Las combinaciones no deben guardarse dentro del directorio del programa Lo más "
               "conveniente es guardarlas en cualquier carpeta dentro de Mis Documentos";
    }

    void guardarComoRechaza()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, mensaje);
        FakeUi ui;
        ui.saveFile(ruta);
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w);
        w.guardarCombinacionComo();
        // Comparing the whole list also shows that no second message followed the refusal.
        QCOMPARE(ui.texts(), QStringList{mensaje});
        QVERIFY(!QFileInfo::exists(ruta));
        QVERIFY(w.estado().nombre().isEmpty());
        QVERIFY(recientes()[0].isEmpty());
    }

    void guardarComoFallidoNoCambiaNada_data()
    {
        QTest::addColumn<bool>("discoLleno");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("disco lleno") << true << ": no queda espacio en el disco.";
        QTest::newRow("la carpeta es un archivo")
            << false << ": una parte de la ruta no es una carpeta.";
    }

    // The message gives the system's reason, which tells the player what to mend.
    void guardarComoFallidoNoCambiaNada()
    {
        QFETCH(bool, discoLleno);
        QFETCH(QString, motivo);
        const QString vieja = documento(QStringLiteral("vieja"));
        // One entry out of three, so a failed save that pushed its path in would show both in the
        // settings and as a second visible menu entry.
        ponerRecientes({vieja, QString(), QString()});
        const QString carpeta =
            doc(discoLleno ? QStringLiteral("llena") : QStringLiteral("archivo"));
        // A device that takes no byte more fails every write of the save, whoever runs it.
        FalloGuardado lleno;
        // Zero bytes allowed, and lasting, so the second save attempt below fails as well as the
        // first.
        lleno.bytes = 0;
        lleno.persistente = true;
        // Held in an optional because the fault has to begin late and end early: the preparation
        // still needs to write, and so does whatever comes after the window is gone.
        std::optional<ConFallo> conFallo;
        if (discoLleno) {
            QVERIFY(QDir().mkpath(carpeta));
        } else {
            // An ordinary file stands where the folder should be, so the path to the new document
            // cannot be followed.
            writeFile(carpeta, "no es una carpeta");
        }
        const QString ruta = joinPath(carpeta, QStringLiteral("nueva.tqr"));
        {
            FakeUi ui;
            ui.saveFile(ruta);
            VentanaPrincipal w;
            completar(w, QStringLiteral("vieja"), vieja);
            w.estado().setGuardada(true);
            w.ConstruirRecientes();
            // Put in place just before the command, when the old document and the recent entries
            // are already written.
            if (discoLleno)
                conFallo.emplace(lleno);
            w.guardarCombinacionComo();
            QCOMPARE(ui.boxes.size(), 1);
            QVERIFY(ui.texts().first().startsWith(QStringLiteral("Error: No se pudo ")));
            QVERIFY2(ui.texts().first().endsWith(motivo), qPrintable(ui.texts().first()));
            QVERIFY(!QFileInfo::exists(ruta));
            // Name, path and saved mark are those of the old document: a failed save as must not
            // leave the window claiming the new file.
            QCOMPARE(w.estado().nombre(), QString("vieja"));
            QCOMPARE(w.estado().ArchivoCombinacion, vieja);
            QVERIFY(w.estado().guardada());
            QCOMPARE(recientes(), (std::array<QString, 3>{vieja, QString(), QString()}));
            QCOMPARE(control(w, Menu::accionesRecientes[0])->text(),
                     Inicio::CaptionReciente(vieja));
            QVERIFY(!control(w, Menu::accionesRecientes[1])->isVisible());

            // An unsaved combination stays unsaved and unnamed.
            completar(w);
            ui.saveFile(ruta);
            w.guardarCombinacionComo();
            QVERIFY(w.estado().nombre().isEmpty());
            QVERIFY(w.estado().ArchivoCombinacion.isEmpty());
            QVERIFY(!w.estado().guardada());
            QVERIFY(w.estado().completaSinGuardar());
            // Proves the injected fault was really met. Otherwise the row could pass because the
            // save failed for some other reason.
            QVERIFY(!discoLleno || lleno.alcanzado);
            conFallo.reset();
        }
        // Hidden files are listed too, so a staging file left by the failed save would be noticed.
        // In the row where the folder is a file there is nothing to list.
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList());
        // After a restart the recent documents are still the old ones.
        FakeUi ui;
        // A second window has just the stored settings to go by, so this shows the failure did not
        // reach them either.
        VentanaPrincipal w;
        w.ConstruirRecientes();
        QCOMPARE(control(w, Menu::accionesRecientes[0])->text(), Inicio::CaptionReciente(vieja));
        QVERIFY(!control(w, Menu::accionesRecientes[1])->isVisible());
    }

    void guardarComoFallidoDiceLaVerdad_data()
    {
        QTest::addColumn<bool>("guardada");
        QTest::newRow("guardada con nombre") << true;
        QTest::newRow("sin guardar") << false;
    }

    // A save as that fails while writing shows the old name and saved mark under its message,
    // names the file in the way, and the next dialog starts in the folder that last worked.
    void guardarComoFallidoDiceLaVerdad()
    {
        QFETCH(bool, guardada);
        // The row's flag is part of both names because the folder outlives the row, and each row
        // needs its own pair.
        const QString buena = doc(QStringLiteral("buena%1").arg(guardada));
        const QString mala = doc(QStringLiteral("mala%1").arg(guardada));
        QVERIFY(QDir().mkpath(buena));
        // The staging file of the new document cannot be put in place.
        QVERIFY(QDir().mkpath(joinPath(mala, QStringLiteral("Prueba.tqr.corvanta-nuevo"))));
        const QString vieja = joinPath(buena, QStringLiteral("vieja.tqr"));

        UiQueMira ui;
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w);
        control(w, Menu::accionGuardarComo)->setEnabled(true);
        // A first save that works gives the old name, the recent entry and the remembered folder
        // against which the failure is compared.
        ui.saveFile(vieja);
        control(w, Menu::accionGuardarComo)->trigger();
        QVERIFY(QFileInfo::exists(vieja));
        // Back to an unsaved, unnamed combination. The recent entry and the remembered folder of
        // the first save remain, which is why those checks are the same for both rows.
        if (!guardada) {
            completar(w);
            control(w, Menu::accionGuardarComo)->setEnabled(true);
        }
        const QString nombre = guardada ? QStringLiteral("vieja") : QString();
        const QString marca = guardada ? QStringLiteral("SI") : QStringLiteral("NO");

        QStringList marco;
        // Set after the first save, so it collects the labels of the failing one. Reading them
        // inside the box catches a window that shows the new name first and puts the old one back
        // later.
        ui.alMostrar = [&] {
            marco << control(w.marcoEstado, Estado::etiquetaNombre)->text()
                  << control(w.marcoEstado, Estado::etiquetaGuardada)->text();
        };
        const QString ruta = joinPath(mala, QStringLiteral("Prueba.tqr"));
        ui.saveFile(ruta);
        control(w, Menu::accionGuardarComo)->trigger();
        QCOMPARE(ui.texts().size(), 1);
        const QString mensaje = ui.texts().first();
        QVERIFY2(mensaje.startsWith(QStringLiteral("Error: ")), qPrintable(mensaje));
        // What stands in the way is named, with what it is, for the player to find it.
        QCOMPARE(mensaje,
                 QStringLiteral("Error: No se pudo guardar el archivo %1: hay una "
                                "carpeta con ese nombre.")
                     .arg(QDir::toNativeSeparators(ruta) + QStringLiteral(".corvanta-nuevo")));
        // Exactly one pair, so one box was shown, and the frame already told the truth while it
        // was up.
        QCOMPARE(marco, (QStringList{nombre, marca}));
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaNombre)->text(), nombre);
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaGuardada)->text(), marca);
        QCOMPARE(recientes()[0], vieja);

        // A cancelled dialog, opened just to see where it starts: still the folder of the save
        // that worked and not that of the one that failed.
        ui.saveFile(QString());
        control(w, Menu::accionGuardarComo)->trigger();
        QCOMPARE(ui.fileDialogs.last().request.folder, buena);
    }

    void sobrescribir_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::newRow("No") << int(Answer::No);
        QTest::newRow("Sí") << int(Answer::Yes);
    }

    void sobrescribir()
    {
        QFETCH(int, respuesta);
        const QString ruta = documento(QStringLiteral("otra"));
        // The bytes before the command, to show that answering No leaves the existing document as
        // it was.
        const QByteArray antes = readFile(ruta);
        FakeUi ui;
        ui.saveFile(ruta).answer(Answer(respuesta));
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w);
        w.guardarCombinacionComo();
        QCOMPARE(ui.texts(), QStringList{"Esa quiniela ya existe, ¿desea sobrescribirla?"});
        // No is the default, so confirming without reading does not destroy a document.
        QCOMPARE(ui.boxes.first().message.defaultAnswer, Answer::No);
        if (Answer(respuesta) == Answer::No) {
            QCOMPARE(readFile(ruta), antes);
            QVERIFY(w.estado().nombre().isEmpty());
        } else {
            QCOMPARE(Documento::LeerDocumento(ruta).Pleno.text(), QString("1M"));
            // The document on disk had 9 here and the combination in the window sets no limit on
            // this pair, which is stored as 13. Reading 13 proves the contents were replaced.
            QCOMPARE(Documento::LeerDocumento(ruta).MaxParejas[4], quint8(13));
            // The columns of the old document go: this combination has none.
            QVERIFY(!QFileInfo::exists(doc(QStringLiteral("otra.cnd"))));
            QCOMPARE(w.estado().nombre(), QString("otra"));
        }
    }

    void abrirRechazaSinTocarNada_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("existe");
        QTest::newRow("no existe") << QByteArray() << false;
        QTest::newRow("vacío") << QByteArray() << true;
        // Shorter than a document, whose fields reach beyond byte 5134, so it can be refused by
        // its length.
        QTest::newRow("ajeno") << QByteArray(700, 'x') << true;

        // A sound document with some of its bytes overwritten.
        const QByteArray sana = readFile(documento(QStringLiteral("sana")));
        // The rows below overwrite bytes at fixed offsets, which have a meaning just as long as
        // the sound document has the full length.
        QVERIFY(sana.size() == RegCombinacion::Longitud);
        // Replaces as many bytes as it is given, so the length stays right and the refusal has to
        // come from the contents.
        auto danada = [&](int desde, const QByteArray &bytes) {
            QByteArray d = sana;
            d.replace(desde, bytes.size(), bytes);
            return d;
        };
        QTest::newRow("200 bytes al azar") << danada(20, randomBytes(200, 49)) << true;
        // The marks of the sound document hold one double, so a stored 5 contradicts them.
        QTest::newRow("dobles que no cuadran") << danada(5134, QByteArray(1, '\5')) << true;
        // The length is given because the literal contains zero bytes, at which a plain string
        // constructor would stop.
        QTest::newRow("apuestas al directo") << danada(19, QByteArray("\3\0\0\0", 4)) << true;
        QTest::newRow("reducidas imposibles") << danada(35, QByteArray("\0\0\0\x66", 4)) << true;
        QTest::newRow("marca de valor 7") << danada(39 + 5, QByteArray(1, '\7')) << true;
        QTest::newRow("partido sin signo") << danada(39 + 2 + 15 * 2, QByteArray(1, '\0')) << true;
        QTest::newRow("porcentaje de 150") << danada(4968, QByteArray(1, char(150))) << true;
        QTest::newRow("pareja imposible") << danada(142, QByteArray(1, char(200))) << true;
        QTest::newRow("jornada 0") << danada(15, QByteArray(1, '\0')) << true;

        // Values in their ranges that contradict each other.
        auto cambiada = [&](const std::function<void(RegCombinacion &)> &cambiar) {
            RegCombinacion r = RegCombinacion::decode(sana);
            cambiar(r);
            return r.encode();
        };
        QTest::newRow("mínimo de Generales sobre su máximo")
            << cambiada([](RegCombinacion &r) { r.MinXF = 9, r.MaxXF = 3; }) << true;
        // The sound document has no reduced set. Counts in two levels at once cannot both describe
        // the one ".red" file a document has.
        QTest::newRow("dos niveles reducidos")
            << cambiada([](RegCombinacion &r) { r.Al13 = 5, r.Al12 = 3; }) << true;
    }

    void abrirRechazaSinTocarNada()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, existe);
        const QString ruta = doc(QStringLiteral("rara.tqr"));
        // Left over from the row before, it would make the row "no existe" find a file.
        QFile::remove(ruta);
        if (existe)
            writeFile(ruta, contenido);
        // The bad path sits in the second entry, so the same file can be tried from the dialog and
        // from the recent list.
        ponerRecientes({doc("a.tqr"), ruta, QString()});

        FakeUi ui;
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        // A complete, unsaved combination: if the open asked about it before checking the file, a
        // third box would appear below.
        completar(w, QStringLiteral("actual"), doc(QStringLiteral("actual.tqr")));
        w.ConstruirRecientes();
        control(w, Menu::accionAbrir)->setEnabled(true);
        ui.openFile(ruta);
        control(w, Menu::accionAbrir)->trigger();
        control(w, Menu::accionesRecientes[1])->trigger();
        QCOMPARE(ui.boxes.size(), 2); // one message each, no save question
        QVERIFY(ui.texts().first().contains(QDir::toNativeSeparators(ruta)));
        // Files of the right length are reported as damaged with a reason. For a wrong length or
        // an absent file the message just has to name the path.
        if (contenido.size() == RegCombinacion::Longitud)
            QVERIFY2(ui.texts().first().contains(QStringLiteral(" está dañado: ")),
                     qPrintable(ui.texts().first()));
        QCOMPARE(ui.boxes.first().message.icon, Icon::Information);
        QCOMPARE(QFileInfo::exists(ruta), existe);
        QCOMPARE(w.estado().nombre(), QString("actual"));
        QVERIFY(!w.estado().guardada());
        QCOMPARE(w.condiciones().SumaMin, qint16(200));
        // A refused document keeps its recent entry, even when the file does not exist.
        QCOMPARE(recientes()[1], ruta);
    }

    // A damaged column file refuses the document, naming that file, before the open asks about
    // the combination in hand or touches the work files.
    void abrirRechazaColumnasDanadas_data()
    {
        QTest::addColumn<QString>("extension");
        // With columns of 17 bytes, 17 + n is byte n of the second one: 14 and 15 are its Pleno,
        // 16 its state. Byte 4 falls among the signs of the first, so the message has to say
        // column 1.
        QTest::addColumn<int>("inicio"); // damaged from this byte (negative: appended)
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("defecto");
        QTest::newRow(".red con 3 bytes sueltos")
            << ".red" << -1 << QByteArray("1X2") << QStringLiteral("no son registros enteros");
        QTest::newRow(".red con una Z")
            << ".red" << 4 << QByteArray("Z") << QStringLiteral("la columna 1 tiene un signo");
        // 17000 bytes are exactly 1000 columns of 17, so the length gives no reason to refuse and
        // the signs have to be examined.
        QTest::newRow(".cnd de basura")
            << ".cnd" << 0 << randomBytes(17000, 63) << QStringLiteral("la columna 1 ");
        QTest::newRow(".cnd con un Pleno imposible")
            << ".cnd" << 17 + 15 << QByteArray("7")
            << QStringLiteral("la columna 2 tiene un Pleno");
        QTest::newRow(".cnd ni jugada ni excluida")
            << ".cnd" << 17 + 16 << QByteArray("x") << QStringLiteral("ni jugada ni excluida");
        QTest::newRow(".cnd con medio Pleno")
            << ".cnd" << 17 + 14 << QByteArray("1 ")
            << QStringLiteral("la columna 2 tiene un Pleno al 15 que no es válido");
    }

    void abrirRechazaColumnasDanadas()
    {
        QFETCH(QString, extension);
        QFETCH(int, inicio);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, defecto);
        const QString ruta = documento(QStringLiteral("rota"));
        // The ".tqr" is four characters long, and the column files share the rest of the path.
        const QString columnas = ruta.chopped(4) + extension;
        // The sound ".cnd" is the starting point even when the file under test is the ".red",
        // since both hold the same kind of record. With three bytes appended, its 34 become 37,
        // which is not a multiple of 17.
        QByteArray contenido = readFile(RutaCnd(ruta));
        if (inicio < 0)
            contenido += bytes;
        else
            contenido.replace(inicio, bytes.size(), bytes);
        writeFile(columnas, contenido);
        const QString cmb = joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp"));
        const QString red = joinPath(RutaTrabajo(), QStringLiteral("Red.tmp"));
        // A reduced set of the previous combination, four columns long and so different from the
        // document's two. An open that copied the columns before checking them would change it.
        writeFile(red, readFile(RutaCnd(ruta)).repeated(2));

        FakeUi ui;
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w, QStringLiteral("actual"), doc(QStringLiteral("actual.tqr")));
        // Taken once the window is set up, so the comparison covers what the open does. The
        // fallback text tells an absent file from an empty one.
        const QByteArray trabajoCmb = readFile(cmb, "(no existe)");
        const QStringList trabajo = QDir(RutaTrabajo()).entryList(QDir::Files);
        control(w, Menu::accionAbrir)->setEnabled(true);
        ui.openFile(ruta);
        control(w, Menu::accionAbrir)->trigger();
        // One box, the refusal. The combination in hand is unsaved, so its question would have
        // been a second one.
        QCOMPARE(ui.boxes.size(), 1);
        const QString prefijo =
            QStringLiteral("El archivo %1 está dañado: ").arg(QDir::toNativeSeparators(columnas));
        QVERIFY2(ui.texts().first().startsWith(prefijo), qPrintable(ui.texts().first()));
        QVERIFY2(ui.texts().first().contains(defecto), qPrintable(ui.texts().first()));
        QCOMPARE(w.estado().nombre(), QString("actual"));
        QCOMPARE(readFile(cmb, "(no existe)"), trabajoCmb);
        QCOMPARE(readFile(red), readFile(RutaCnd(ruta)).repeated(2));
        QCOMPARE(QDir(RutaTrabajo()).entryList(QDir::Files), trabajo);
    }

    // A stored count and its column file that disagree on whether the set has columns refuse
    // the document, naming it, before anything changes: the steps after "Generar" follow the
    // stored count, the counts shown the file.
    void abrirRechazaCuentasQueNoCoinciden_data()
    {
        QTest::addColumn<qint32>("condicionadas"); // stored
        QTest::addColumn<qint32>("al12");          // stored
        QTest::addColumn<QByteArray>("cnd");
        QTest::addColumn<QByteArray>("red"); // "-": no ".red"
        QTest::addColumn<QString>("defecto");
        RegColumna columna;
        columna.Signos.fill('1');
        columna.Pleno = {'0', '0'};
        columna.Estado = '0';
        // The two columns differ in the state alone, '0' for a played one and '1' for an excluded
        // one, because the check counts played columns and not records.
        const QByteArray jugada = columna.encode();
        columna.Estado = '1';
        const QByteArray excluida = columna.encode();
        QTest::newRow("0 condicionadas guardadas sobre un .cnd de 2592")
            << 0 << 288 << jugada.repeated(2592) << jugada.repeated(288)
            << QStringLiteral("guarda 0 columnas condicionadas, pero su archivo .cnd tiene 2592 "
                              "jugadas");
        // The file has two records, but both are excluded, so it counts as having none and
        // contradicts the stored 2.
        QTest::newRow("2 condicionadas guardadas sobre un .cnd sin jugadas")
            << 2 << 0 << excluida.repeated(2) << QByteArray("-")
            << QStringLiteral("guarda 2 columnas condicionadas, pero su archivo .cnd tiene 0 "
                              "jugadas");
        QTest::newRow("un .red de 7 sin nivel guardado")
            << 2 << 0 << jugada.repeated(2) << jugada.repeated(7)
            << QStringLiteral("guarda 0 columnas reducidas, pero su archivo .red tiene 7 jugadas");
        // An empty ".red" is not the same as none: here the file exists and has 0 columns against
        // the 288 stored. The row above it uses "-" for no file in a different contradiction.
        QTest::newRow("288 al 12 guardadas sobre un .red vacío")
            << 2 << 288 << jugada.repeated(2) << QByteArray()
            << QStringLiteral("guarda 288 columnas reducidas, pero su archivo .red tiene 0 "
                              "jugadas");
    }

    void abrirRechazaCuentasQueNoCoinciden()
    {
        QFETCH(qint32, condicionadas);
        QFETCH(qint32, al12);
        QFETCH(QByteArray, cnd);
        QFETCH(QByteArray, red);
        QFETCH(QString, defecto);
        const QString ruta = documento(QStringLiteral("cuentas"));
        // Rewrites a sound document with two counts changed, so the rest of it passes and the
        // counts are what is refused.
        RegCombinacion r = Documento::LeerDocumento(ruta);
        r.Condicionadas = condicionadas;
        r.Al12 = al12;
        writeFile(ruta, r.encode());
        writeFile(RutaCnd(ruta), cnd);
        if (red != "-")
            writeFile(RutaRed(ruta), red);
        const QString cmb = joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp"));
        const QString redTrabajo = joinPath(RutaTrabajo(), QStringLiteral("Red.tmp"));
        // The first 17 bytes are one whole column, standing for the reduced set of the combination
        // in hand.
        writeFile(redTrabajo, cnd.left(17));

        FakeUi ui;
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w, QStringLiteral("actual"), doc(QStringLiteral("actual.tqr")));
        const QByteArray trabajoCmb = readFile(cmb, "(no existe)");
        control(w, Menu::accionAbrir)->setEnabled(true);
        ui.openFile(ruta);
        control(w, Menu::accionAbrir)->trigger();
        // The whole message is compared: it names the document and not the column file, and gives
        // both numbers.
        QCOMPARE(ui.texts(), QStringList(QStringLiteral("El archivo %1 está dañado: %2.")
                                             .arg(QDir::toNativeSeparators(ruta), defecto)));
        QCOMPARE(w.estado().nombre(), QString("actual"));
        QCOMPARE(w.condiciones().SumaMin, qint16(200));
        QCOMPARE(readFile(cmb, "(no existe)"), trabajoCmb);
        QCOMPARE(readFile(redTrabajo), cnd.left(17));
    }

    // The status frame shows the counts of the column files the document has, and the price of
    // what it shows; a count stored without its file shows nothing, and the previous
    // document's reduced set does not stay behind as this one's.
    void abrirMuestraLasCuentasDeSusArchivos_data()
    {
        QTest::addColumn<bool>("conColumnas");
        QTest::newRow("al 13 guardado sobre un .red de 7") << true;
        QTest::newRow("cuentas sin sus archivos") << false;
    }

    void abrirMuestraLasCuentasDeSusArchivos()
    {
        QFETCH(bool, conColumnas);
        const QString ruta = documento(QStringLiteral("cuentas"));
        RegCombinacion r = Documento::LeerDocumento(ruta);
        // 4782969 is 3 to the 14th, as many columns as 14 matches can have. It is far from the 2
        // and 7 columns in the files, so a label fed from the stored count would be noticed.
        r.Condicionadas = 4782969;
        r.Al13 = 4782969;
        writeFile(ruta, r.encode());
        RegColumna columna;
        columna.Signos.fill('X');
        columna.Pleno = {'0', '0'};
        columna.Estado = '0';
        const QByteArray siete = QByteArray(columna.encode()).repeated(7);
        // The document already has a ".cnd" of two columns from documento(). One row adds a ".red"
        // of seven, the other takes the ".cnd" away and leaves the counts with no files behind
        // them.
        if (conColumnas)
            writeFile(RutaRed(ruta), siete);
        else
            QFile::remove(RutaCnd(ruta));
        const QString cmb = joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp"));
        const QString red = joinPath(RutaTrabajo(), QStringLiteral("Red.tmp"));
        // Three columns from a previous document. Opening has to replace them with this one's
        // seven or remove the file, never leave them.
        writeFile(red, QByteArray(columna.encode()).repeated(3));

        FakeUi ui;
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        w.cuadroBase->setJornadas({"12"});
        control(w.cuadroBase, Cuadro::listaJornadas)->setCurrentIndex(0);
        control(w, Menu::accionAbrir)->setEnabled(true);
        ui.openFile(ruta);
        control(w, Menu::accionAbrir)->trigger();
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(w.estado().nombre(), QStringLiteral("cuentas"));
        const MarcoEstado &marco = *w.marcoEstado;
        QCOMPARE(control(marco, Estado::etiquetaCondicionadas)->text().trimmed(),
                 conColumnas ? QStringLiteral("2") : QString());
        QCOMPARE(control(marco, Estado::etiquetasReducidas, 0)->text().trimmed(),
                 conColumnas ? QStringLiteral("7") : QString());
        // The price follows the reduced set when there is one: 7 bets at 0,75 make 5,25, while the
        // 2 conditioned columns would make 1,50.
        QCOMPARE(control(marco, Estado::etiquetaPrecio)->text(),
                 conColumnas ? QStringLiteral("Precio: 5,25 Euros")
                             : QStringLiteral("Precio: 0,00 Euros"));
        QCOMPARE(w.estado().pasoHabilitado(3), conColumnas);
        QCOMPARE(w.estado().pasoHabilitado(4), conColumnas);
        QCOMPARE(QFileInfo::exists(cmb), conColumnas);
        // The next check is needed as well: an empty result here could come from an empty file,
        // and without columns the file has to be gone.
        QCOMPARE(readFile(red), conColumnas ? siete : QByteArray());
        QCOMPARE(QFileInfo::exists(red), conColumnas);

        // The generation panel says the same count as the status frame.
        w.show();
        // A simulated click needs a window that is really on the screen, hence the wait.
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        QTest::mouseClick(control(w, Paso::botones, 2), Qt::LeftButton);
        QVERIFY(w.panelGenerar->isVisible());
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasApuestas, 1)->text().trimmed(),
                 conColumnas ? QStringLiteral("2") : QString());
    }

    void unErrorAlAbrirDejaUnaNueva_data()
    {
        QTest::addColumn<bool>("conJornada");
        // The first row has a complete combination to lose and is asked about it; the second has
        // just a list of jornadas, so the error is its sole message.
        QTest::newRow("con una jornada elegida") << true;
        QTest::newRow("sin jornada elegida") << false;
    }

    void unErrorAlAbrirDejaUnaNueva()
    {
        QFETCH(bool, conJornada);
        // Jornada 70 is not among the jornadas of the list.
        const QString ruta = documento(QStringLiteral("lejana"), 70);
        FakeUi ui;
        ui.openFile(ruta);
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        if (conJornada) {
            // No lets the open go on to its failure. By then the old combination has been given
            // up, which is why the window ends with a new one and not with the old.
            ui.answer(Answer::No);
            completar(w);
        } else {
            w.cuadroBase->setJornadas({"1", "12", "40"});
        }
        w.abrirConDialogo();
        QCOMPARE(ui.texts().size(), conJornada ? 2 : 1);
        QVERIFY(ui.texts().last().startsWith(QStringLiteral("Error: ")));
        QVERIFY(ui.texts().last().contains(QStringLiteral("70")));
        // The document failed after its loading had begun, so the window must not be left with
        // half of it.
        QVERIFY(esNueva(w));
        // The user can still choose a jornada and fill in the base forecast.
        QVERIFY(control(w.cuadroBase, Cuadro::listaJornadas)->isEnabled());
        QVERIFY(control(w.cuadroBase, Cuadro::rejillaBase)->isEnabled());
        QVERIFY(recientes()[0].isEmpty());
    }

    void abrirMuestraLasCondiciones()
    {
        using Pagina = PaginaCondicion::Controles;
        using Generales = PaginaGenerales::Controles;
        using Seguidos = PaginaSeguidos::Controles;
        using Interrupciones = PaginaInterrupciones::Controles;
        using Parejas = PaginaParejas::Controles;
        using Repeticiones = PaginaRepeticiones::Controles;
        using IntConsecutivas = PaginaIntConsecutivas::Controles;
        using Sumas = PaginaSumas::Controles;
        using Comparaciones = PaginaComparaciones::Controles;
        Documento::ContenidoCombinacion c;
        c.nombre = QStringLiteral("conds");
        c.jornada = QStringLiteral("12");
        c.alDirecto = 2;
        c.dobles = 1;
        c.triples = 0;
        // Match 0 is left to the next line, which gives it two signs; the others get one each,
        // hence one double and 2 direct bets.
        for (int m = 1; m < 14; ++m)
            c.marcas[m][0] = true;
        c.marcas[0] = {true, true, false};
        c.pleno15Base = QStringLiteral("1M");
        EstadoCondiciones e;
        // The outer limit is 8 and the inner range 2 to 5, so the grid has three colours to show:
        // green inside the inner range, white where just the outer limit allows it, grey beyond 8.
        e.MaxV = 8, e.MinVF = 2, e.MaxVF = 5;
        e.Min1S = 1, e.Max1S = 6, e.Min1SF = 2, e.Max1SF = 6;
        e.MaxInt = 5;
        e.MaxPareja[0] = 12;
        e.NXR = 3, e.MaxXR = 2;
        e.MaxIntC = 4;
        e.activas[CondSumas] = 1; // without a lower limit the box is not restored
        e.CompNum[0] = 1;
        e.CompPartidos[0][1] = 1;
        e.CompActiva[0] = 1, e.CompSigno1[0] = 2, e.CompCol1[0] = 1, e.CompOperador[0] = 4;
        e.CompSigno2[0] = 1, e.CompCol2[0] = 2;
        const QString ruta = doc(QStringLiteral("conds.tqr"));
        // The folder itself holds no Cmb.tmp, since documento() keeps its own in a subfolder, so
        // this document is saved without columns.
        Documento::Guardar(ruta, c, e, m_dir.path());

        FakeUi ui;
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        w.cuadroBase->setJornadas({"12"});
        control(w.cuadroBase, Cuadro::listaJornadas)->setCurrentIndex(0);
        // Opens the path directly, with neither dialog nor question in between.
        w.AbrirCombinacion(ruta);
        const PestanasCondiciones &p = *w.pestanasCondiciones;
        const Grid &generales = *control(p, Generales::rejillaGenerales);
        const Grid &interrupciones = *control(p, Interrupciones::rejillaInterrupciones);
        QCOMPARE(generales.cellBackColor(3, 1), colorFromBgr(0x00FF00));
        QCOMPARE(generales.cellBackColor(7, 1), colorFromBgr(0xFFFFFF));
        QCOMPARE(generales.cellBackColor(10, 1), colorFromBgr(0xC0C0C0));
        // The inner minimum of 2 is above the outer one of 1, so it is shown. The inner maximum
        // equals the outer 6 and adds no limit: the list keeps its six entries with none chosen.
        QCOMPARE(control(p, Seguidos::listasSeguidos, 0)->currentText(), QString("2"));
        QCOMPARE(control(p, Seguidos::listasSeguidos, 1)->currentIndex(), -1);
        QCOMPARE(control(p, Seguidos::listasSeguidos, 1)->count(), 6);
        // The cells run one ahead of the value: with a maximum of 5, cell 6 is the last one
        // coloured and cell 7 has the plain background.
        QCOMPARE(interrupciones.cellBackColor(6, 1), colorFromBgr(0x00FF00));
        QCOMPARE(interrupciones.cellBackColor(7, 1), interrupciones.backColor());
        // The maximum of pair k appears in list 2k + 1: pair 0 in list 1, pair 4 in list 9.
        QCOMPARE(control(p, Parejas::listas, 1)->currentText(), QString("12"));
        QCOMPARE(control(p, Parejas::listas, 9)->currentIndex(), -1); // XX at 13
        QCOMPARE(control(p, Repeticiones::listasRepeticiones, 1)->currentText(), QString("3"));
        QCOMPARE(control(p, Repeticiones::listasRepeticiones, 5)->currentText(), QString("2"));
        QCOMPARE(control(p, IntConsecutivas::listasLimites, 0)->currentIndex(), -1);
        QCOMPARE(control(p, IntConsecutivas::listasLimites, 1)->currentText(), QString("4"));
        // The file had this condition on but without a lower limit. The box, the text and the
        // active flag have to agree that it is off.
        QVERIFY(!control(p, Pagina::casillaActivar, CondSumas)->isChecked());
        QVERIFY(control(p, Sumas::textosLimiteSuma, 0)->text().isEmpty());
        QCOMPARE(w.condiciones().activas[CondSumas], quint8(0));
        QCOMPARE(control(p, Comparaciones::rejillaColumnas)->text(0, 1), QString("1X"));
        QCOMPARE(control(p, Comparaciones::listasOperador, 0)->currentText(), QString(">="));
        QVERIFY(control(p, Comparaciones::casillasComparacion, 0)->isChecked());
        QVERIFY(control(p, Pagina::casillaActivar, CondComparaciones)->isChecked());
        // The comparison is counted and the dropped sums condition is not.
        QCOMPARE(w.condiciones().NCond, 1);
    }

    void documentoDeLaLineaDeComandos()
    {
        const QString ruta = documento(QStringLiteral("linea"));
        const QString temporada = joinPath(RutaTrabajo(), QStringLiteral("Temporada1516"));
        QDir().mkpath(temporada);
        // Start-up reads the jornadas from the season folder, so it has to list 12 for the
        // document to find its own.
        escribirJornadasQuiniela(joinPath(temporada, ArchivoQuiniela), {12});
        ponerRecientes({doc("a.tqr"), QString(), QString()});

        FakeUi ui;
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        w.Cargar({ruta});
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(w.estado().ArchivoCombinacion, ruta);
        QCOMPARE(w.estado().nombre(), QString("linea"));
        QVERIFY(w.estado().guardada());
        QCOMPARE(control(w.cuadroBase, Cuadro::listaJornadas)->currentText(), QString("12"));
        // The document goes in front and the earlier entry moves down one place.
        QCOMPARE(recientes(), (std::array<QString, 3>{ruta, doc("a.tqr"), QString()}));
        QVERIFY(control(w, Menu::accionesRecientes[1])->isVisible());
    }

    // A save of the league results waits: a season file holds bytes of neither side of it, or
    // the save, of last season's folder, was cut by an earlier release whose journal lies on
    // that season's disk, which is away. The window starts all the same, says so, keeps the old
    // bytes, and the document given on the command line opens.
    void documentoConUnGuardadoDeTemporadaEnEspera_data()
    {
        QTest::addColumn<bool>("anterior");
        QTest::newRow("diario de esta versión") << false;
        QTest::newRow("diario de una versión anterior, disco de su temporada ausente") << true;
    }

    void documentoConUnGuardadoDeTemporadaEnEspera()
    {
        QFETCH(bool, anterior);
        const QString ruta = documento(QStringLiteral("linea"));
        const QString temporada = joinPath(RutaTrabajo(), QStringLiteral("Temporada1516"));
        QDir().mkpath(temporada);
        escribirJornadasQuiniela(joinPath(temporada, ArchivoQuiniela), {12});
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1516");
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
        // The save had already switched Hist.rar, so the file holds the new bytes and the old ones
        // survive in the copy named by "guardada".
        const QString hist = joinPath(RutaTrabajo(), QStringLiteral("Hist.rar"));
        writeFile(hist, "nuevo");
        QString guardada; // Hist.rar's old bytes, kept by the save
        const QString jlig2 = joinPath(temporada, QStringLiteral("Jlig2.rar"));
        // A real match record, which is not the content the waiting save recorded for this file.
        // Going back or forward would destroy it, so the start has to leave it alone.
        writeRecords(jlig2, QList<RegPartidoLiga>{
                                partidoLiga(QStringLiteral("15/16"), 1, 1, 1, "Alba", "Boira")});
        const QByteArray delJugador = readFile(jlig2);
        QTemporaryDir disco;
        if (anterior) {
            const QString pasada = disco.filePath(QStringLiteral("Temporada1415"));
            QVERIFY(QDir().mkpath(pasada));
            // The link is made while the folder is there. The files below are written through the
            // real path, and the disk goes away last, so the start sees just the part lying beside
            // Hist.rar.
            QVERIFY(QFile::link(pasada, joinPath(RutaTrabajo(), QStringLiteral("Temporada1415"))));
            // That release wrote the journal beside Jlig2.rar and named whole paths.
            const QByteArray antes = QFile::encodeName(RutaTrabajo()) + '/';
            writeFile(joinPath(pasada, QStringLiteral("Jlig2.rar.guardando")),
                      "corvanta-guardado\n1\t" + antes + "Temporada1415/Jlig2.rar\n1\t" + antes +
                          "Hist.rar\n");
            writeFile(joinPath(pasada, QStringLiteral("Jlig2.rar")), "nuevo");
            writeFile(joinPath(pasada, QStringLiteral("Jlig2.rar.anterior")), "viejo");
            // The note beside Hist.rar names the file whose journal governs the save. With that
            // disk away it is the one sign left in the data folder that a save is waiting.
            writeFile(hist + QStringLiteral(".guardando"),
                      "corvanta-parte\n" + antes + "Temporada1415/Jlig2.rar\n");
            guardada = hist + QStringLiteral(".anterior");
            QVERIFY(QDir(disco.path())
                        .rename(QStringLiteral("Temporada1415"), QStringLiteral("fuera")));
        } else {
            // The identifier at the end of the copy's name has to be the one on the journal's "id"
            // line, since that is what ties the two together.
            guardada = hist + QStringLiteral(".corvanta-anterior-00112233445566aa");
            writeFile(hist + QStringLiteral(".corvanta-guardando"),
                      "corvanta-conjunto\nid 00112233445566aa\nfase cambiando\n5@1.000000000\t" +
                          ByteDigest::of("nuevo") + "\tHist.rar\n-\t" + ByteDigest::of("nuevo") +
                          "\tTemporada1516/Jlig2.rar\n");
        }
        writeFile(guardada, "viejo");

        FakeUi ui;
        // A queued refusal for the question the start may put while the save waits.
        ui.answer(Answer::No);
        VentanaPrincipal w;
        w.Cargar({ruta});
        // On failure the messages shown are printed, since they say why the document did not open.
        QVERIFY2(w.estado().ArchivoCombinacion == ruta, qPrintable(ui.texts().join(u'\n')));
        QVERIFY(w.estado().guardada());
        // Neither direction was taken: the new bytes, the saved old ones and the player's file are
        // all as they were.
        QCOMPARE(readFile(hist), QByteArray("nuevo"));
        QCOMPARE(readFile(guardada), QByteArray("viejo"));
        QCOMPARE(readFile(jlig2), delJugador);
        QVERIFY2(ui.texts().join(u' ').contains(QLatin1String("no se ha borrado nada")),
                 qPrintable(ui.texts().join(u'\n')));
    }

    // The season's save cut while it switched (Hist.rar switched, the new Jlig2.rar not made
    // yet), then its folder taken away in three ways: the
    // document opens on its own jornada, the season's wait is told, and nothing is made or
    // written in the place of the folder the save waits for.
    void documentoMientrasLaTemporadaEspera_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("carpeta renombrada") << "renombrada";
        QTest::newRow("punto de montaje vacío") << "vacia";
        QTest::newRow("enlace que no lleva a ninguna parte") << "enlace";
    }

    void documentoMientrasLaTemporadaEspera()
    {
        QFETCH(QString, como);
        // Jornada 20 is not one of the other fixtures' numbers. The season's list is out of reach
        // here, so the document has to open from its own record.
        const QString ruta = documento(QStringLiteral("veinte"), 20);
        const QString temporada = joinPath(RutaTrabajo(), QStringLiteral("Temporada1516"));
        QVERIFY(QDir().mkpath(temporada));
        escribirJornadasQuiniela(joinPath(temporada, ArchivoQuiniela), {20});
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1516");
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
        const QString hist = joinPath(RutaTrabajo(), QStringLiteral("Hist.rar"));
        writeFile(hist, "nuevo");
        writeFile(hist + QStringLiteral(".corvanta-anterior-00112233445566aa"), "viejo");
        writeFile(hist + QStringLiteral(".corvanta-guardando"),
                  "corvanta-conjunto\nid 00112233445566aa\nfase cambiando\n5@1.000000000\t" +
                      ByteDigest::of("nuevo") + "\tHist.rar\n-\t" + ByteDigest::of("nuevo") +
                      "\tTemporada1516/Jlig2.rar\n");
        // The mark in the season folder carries the same identifier and points back to Hist.rar,
        // so both halves belong to one set and count as one wait.
        writeFile(joinPath(temporada, QStringLiteral("Jlig2.rar.corvanta-guardando")),
                  "corvanta-marca\nid 00112233445566aa\n../Hist.rar\n");
        // The folder is taken away with its mark inside. What then stands under its name depends
        // on the row: nothing, an empty folder or a link to nowhere.
        QVERIFY(QDir().rename(temporada, temporada + QStringLiteral("-fuera")));
        if (como == QLatin1String("vacia"))
            QVERIFY(QDir().mkpath(temporada));
        else if (como == QLatin1String("enlace"))
            QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("ningunsitio")), temporada));

        FakeUi ui;
        ui.answer(Answer::No);
        VentanaPrincipal w;
        w.Cargar({ruta});
        // One box for the set, the way out offered in it; the document's open says no more.
        // The set's mark in the folder taken away, found under its new name in the data
        // folder, is the same set: it is told once.
        const QString dicho = ui.texts().join(u'\n');
        QVERIFY2(ui.texts().size() == 1, qPrintable(dicho));
        QVERIFY2(dicho.count(QStringLiteral("se interrumpió")) == 1 &&
                     !dicho.contains(QLatin1String("Temporada1516-fuera")),
                 qPrintable(dicho));
        QCOMPARE(w.estado().ArchivoCombinacion, ruta);
        QVERIFY(w.estado().guardada());
        QVERIFY2(dicho.contains(QLatin1String("Hist.rar")) &&
                     dicho.contains(QLatin1String("no se ha borrado nada")) &&
                     !dicho.contains(QLatin1String("lista de jornadas")) &&
                     !dicho.contains(QLatin1String("No se pudo crear")) &&
                     !dicho.contains(QLatin1String("Se abre lo que hay")),
                 qPrintable(dicho));
        const QFileInfo puesto(temporada);
        // exists() follows links and says no for one that leads nowhere, so isSymLink() is needed
        // to see that the link is still there. In the renamed case nothing may have been created.
        QCOMPARE(puesto.exists() || puesto.isSymLink(), como != QLatin1String("renombrada"));
        if (como == QLatin1String("vacia"))
            QCOMPARE(
                QDir(temporada).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList());
        QCOMPARE(readFile(hist), QByteArray("nuevo"));
        // Opened again through the menu while the season still waits: this start told the
        // season's box already, and the document's open does not repeat it.
        ui.openFile(ruta);
        control(w, Menu::accionAbrir)->trigger();
        QVERIFY2(ui.texts().size() == 1, qPrintable(ui.texts().join(u'\n')));
        QCOMPARE(w.estado().ArchivoCombinacion, ruta);

        // The folder back: the next start settles the season to its old bytes and reads it.
        if (como != QLatin1String("renombrada"))
            QVERIFY(QDir().rmdir(temporada) || QFile::remove(temporada));
        QVERIFY(QDir().rename(temporada + QStringLiteral("-fuera"), temporada));
        // A new window stands for the next start, since it is the loading that settles the waiting
        // save.
        VentanaPrincipal otra;
        otra.Cargar({ruta});
        QCOMPARE(readFile(hist), QByteArray("viejo"));
        QCOMPARE(otra.CarpetaTemporada, QStringLiteral("Temporada1516"));
        QCOMPARE(otra.estado().ArchivoCombinacion, ruta);
    }

    // The season folder on a USB disk left unplugged at the start, then plugged in while the
    // program is open: the league calendar opens on the season, never naming an empty season
    // folder.
    void discoDeTemporadaConectadoConElProgramaAbierto()
    {
        const QString disco = discoDeTemporadaDesenchufado();
        QVERIFY(!disco.isEmpty());

        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        QVERIFY(QDir().rename(disco + QStringLiteral("-fuera"), disco));
        // Accepts the calendar and rejects any other dialog, so one that wrongly appeared first
        // would not be taken for it.
        ui.modal([](QDialog &d) { return qobject_cast<VentanaCalendario *>(&d) ? 1 : 0; });
        // The start has its own message about the absent disk. Counting from here limits the check
        // to what the calendar command says.
        const qsizetype dichos = ui.texts().size();
        control(w, Menu::accionJornadasLiga)->trigger();
        QCOMPARE(ui.texts().mid(dichos), QStringList());
        QCOMPARE(ui.modals, QStringList{VentanaCalendario::Controles::ventana.text()});
        QCOMPARE(w.CarpetaTemporada, QStringLiteral("Temporada1516"));
    }

    // A document opened while the season's disk is away opens on its own jornada, the season's
    // reason told by the start and not again by the open, and once the disk is back, the next
    // open reads the season.
    void documentoConElDiscoDeTemporadaAusente()
    {
        const QString ruta = documento(QStringLiteral("linea"));
        // Two jornadas, so that the list's length at the end shows the season was read and not
        // just the document's own jornada.
        const QString disco = discoDeTemporadaDesenchufado({12, 13});
        QVERIFY(!disco.isEmpty());

        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        control(w, Menu::accionAbrir)->setEnabled(true);
        const QStringList alEmpezar = ui.texts();
        QVERIFY2(alEmpezar.size() == 1 &&
                     alEmpezar.first().contains(QLatin1String("Temporada1516")) &&
                     !alEmpezar.first().contains(QLatin1String("lista de jornadas")),
                 qPrintable(alEmpezar.join(u'\n')));
        ui.openFile(ruta);
        control(w, Menu::accionAbrir)->trigger();
        // The same list as after the start, so the open added no message of its own.
        QCOMPARE(ui.texts(), alEmpezar);
        QCOMPARE(w.estado().ArchivoCombinacion, ruta);

        QVERIFY(QDir().rename(disco + QStringLiteral("-fuera"), disco));
        ui.openFile(ruta);
        control(w, Menu::accionAbrir)->trigger();
        QCOMPARE(ui.texts(), alEmpezar);
        QCOMPARE(w.estado().ArchivoCombinacion, ruta);
        QCOMPARE(w.CarpetaTemporada, QStringLiteral("Temporada1516"));
        // Jornadas 12 and 13 from the season's file: the second open looked at the disk again and
        // did not rely on what the start had found.
        QCOMPARE(w.cuadroBase->listaJornadas->count(), 2);
    }

    // A season download cut past its point of no return, its season folder's disk away at the
    // next start: the start tells the download's wait in one box, and nothing more of the
    // season, nor does a document opened then; with the disk back, the next start finishes the
    // download and reads the season.
    void descargaCortadaConElDiscoDeTemporadaAusente()
    {
        const QString disco = m_dir.filePath(QStringLiteral("discoDescarga"));
        const QString enDisco = disco + QStringLiteral("/Temporada1516");
        QVERIFY(QDir().mkpath(enDisco));
        const QString temporada = joinPath(RutaTrabajo(), QStringLiteral("Temporada1516"));
        QVERIFY(QFile::link(enDisco, temporada));
        // The season starts with one record of filler in each file, different from what the
        // download brings, so the final comparison shows which of the two was kept.
        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(joinPath(enDisco, a.nombre), QByteArray(a.tamanoRegistro, 'v'));
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1516");
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
        writeFile(joinPath(RutaTrabajo(), ArchivoHistoria.nombre), QByteArray(51, 'h'));
        const QString staging = Actualizacion::Carpeta(RutaTrabajo());
        QVERIFY(QDir().mkpath(staging));
        QVERIFY(
            QFile::setPermissions(staging, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(joinPath(staging, a.nombre), archivoSano(QString::fromLatin1(a.nombre)));
        writeFile(joinPath(staging, ArchivoHistoria.nombre), archivoSano(ArchivoHistoria.nombre));
        // Stopped where a kill would, at its first step once its journal says it is switching.
        struct Parada
        {
        };
        // Lets each byte through and looks at the journal before each step. Throwing, instead of
        // refusing the step, keeps the installer from seeing an ordinary error it could handle by
        // undoing its work.
        struct AlCambiar : SaveFaultHook
        {
            QString diario;
            qint64 allowBytes(qint64 wanted) override { return wanted; }
            bool allowStep() override
            {
                if (readFile(diario, {}).contains("estado\tcambiando"))
                    throw Parada();
                return true;
            }
        } parada;
        parada.diario = joinPath(staging, DiarioInstalacion);
        // Reaching QFAIL means the installer finished without the journal ever showing the
        // switching state, and the rest of the test would then prove nothing.
        try {
            // Lives inside the try block, so the hook is removed by the time the exception is
            // caught and later writes are not stopped.
            ConFallo con(parada);
            InstalarArchivosTemporada(staging, temporada, RutaTrabajo());
            QFAIL("La descarga no se paró.");
        } catch (const Parada &) {
        }
        QVERIFY(QDir().rename(disco, disco + QStringLiteral("-fuera")));

        FakeUi ui;
        ui.answer(Answer::No);
        // Recovery runs before the window is made, and again before the second one, so each pair
        // acts as one start of the program.
        RecuperarInstalacionesAlArrancar(RutaTrabajo(), programFolder());
        VentanaPrincipal w;
        w.Cargar({});
        QVERIFY2(ui.texts().size() == 1 &&
                     ui.texts().first().startsWith(QStringLiteral(
                         "Una descarga de datos de temporada que se interrumpió no se puede "
                         "terminar ni deshacer todavía")),
                 qPrintable(ui.texts().join(u'\n')));
        // The link still leads nowhere: neither the recovery nor the window made a folder in its
        // place.
        QVERIFY(!QFileInfo::exists(temporada));
        // A document opened meanwhile opens on its own jornada, the wait not told again.
        const QString ruta = documento(QStringLiteral("mientras"));
        ui.openFile(ruta);
        control(w, Menu::accionAbrir)->setEnabled(true);
        control(w, Menu::accionAbrir)->trigger();
        QCOMPARE(ui.texts().size(), 1);
        QCOMPARE(w.estado().ArchivoCombinacion, ruta);

        QVERIFY(QDir().rename(disco + QStringLiteral("-fuera"), disco));
        RecuperarInstalacionesAlArrancar(RutaTrabajo(), programFolder());
        VentanaPrincipal otra;
        otra.Cargar({});
        // Still the one box from the first start: with the disk back the download is finished
        // without a word.
        QCOMPARE(ui.texts().size(), 1);
        QCOMPARE(otra.CarpetaTemporada, QStringLiteral("Temporada1516"));
        // Read through the disk's own path and not the link, so the new files are known to have
        // landed there.
        for (const ArchivoDescargado &a : ArchivosTemporada)
            QCOMPARE(readFile(joinPath(enDisco, a.nombre)),
                     archivoSano(QString::fromLatin1(a.nombre)));
    }

    void entradaReciente()
    {
        const QString a = documento(QStringLiteral("A"));
        const QString b = documento(QStringLiteral("B"));
        const QString c = documento(QStringLiteral("C"));
        ponerRecientes({a, b, c});
        // Work file of a previous reduced set, to be gone once a document without one is open.
        writeFile(joinPath(RutaTrabajo(), QStringLiteral("Red.tmp")), "r");

        FakeUi ui;
        ui.answer(Answer::No);
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w);
        w.ConstruirRecientes();
        // The argument counts from 1, as the stored keys do: 3 is the last entry, C.
        w.abrirReciente(3);
        QCOMPARE(ui.texts(), QStringList{"¿Desea guardar la Quiniela actual?"});
        QCOMPARE(w.estado().ArchivoCombinacion, c);
        QCOMPARE(w.estado().nombre(), QString("C"));
        QVERIFY(w.estado().guardada());
        QCOMPARE(w.estado().NumRegCnd, 2);
        QCOMPARE(w.estado().NumColCnd, 2);
        QVERIFY(w.estado().pasoHabilitado(4));
        QCOMPARE(w.condiciones().MaxPareja[4], quint8(9));
        QCOMPARE(w.condiciones().SumaMin, qint16(0)); // the old combination's conditions are gone
        // The chosen entry moves to the front and the others keep their order, so {a, b, c}
        // becomes {c, a, b} and nothing is listed twice.
        QCOMPARE(recientes(), (std::array<QString, 3>{c, a, b}));
        QCOMPARE(control(w, Menu::accionesRecientes[0])->text(), Inicio::CaptionReciente(c));
        QCOMPARE(control(w, Menu::accionesRecientes[2])->text(), Inicio::CaptionReciente(b));
        QCOMPARE(readFile(joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp"))),
                 readFile(doc(QStringLiteral("C.cnd"))));
        // C has no reduced set: the previous one's work file does not stay as if it were C's.
        QVERIFY(!QFileInfo::exists(joinPath(RutaTrabajo(), QStringLiteral("Red.tmp"))));

        // Cancel keeps everything as it is.
        w.estado().setGuardada(false);
        // Entry 2 is now A. The combination was just marked unsaved, so the question comes first
        // and Cancel has to leave C open and the order unchanged.
        ui.answer(Answer::Cancel);
        w.abrirReciente(2);
        QCOMPARE(w.estado().nombre(), QString("C"));
        QCOMPARE(recientes(), (std::array<QString, 3>{c, a, b}));
    }

    void copiarCondiciones()
    {
        using Pagina = PaginaCondicion::Controles;
        using Parejas = PaginaParejas::Controles;
        // Another jornada than the one in the window, since copying takes the conditions and
        // leaves the forecast alone.
        const QString origen = documento(QStringLiteral("origen"), 40);
        FakeUi ui;
        ui.answer(Answer::Yes).openFile(origen);
        VentanaPrincipal w;
        w.CarpetaTemporada = QStringLiteral("Temporada1516");
        completar(w, QStringLiteral("actual"), doc(QStringLiteral("actual.tqr")));
        // Set as saved and with a reduced set and step 4, each of which the copy has to undo: new
        // conditions make the saved file and the columns already reduced out of date.
        w.estado().setGuardada(true);
        w.estado().setReducidas(1, 150);
        w.estado().setPasoHabilitado(4, true);
        w.copiarCondiciones();

        QCOMPARE(ui.boxes.size(), 2);
        const Message &pregunta = ui.boxes.at(0).message;
        QVERIFY(pregunta.text.startsWith(QStringLiteral("Se copiarán las condiciones")));
        QCOMPARE(pregunta.buttons, Buttons::YesNo);
        QCOMPARE(pregunta.helpContext, 100);
        QCOMPARE(ui.boxes.at(1).message.text, QString("Proceso terminado."));
        QCOMPARE(ui.boxes.at(1).message.icon, Icon::Question);
        QCOMPARE(ui.fileDialogs.first().request.filter,
                 QString("Quiniela de Corvanta (*.tqr)|*.tqr|"));

        QCOMPARE(w.condiciones().MaxPareja[4], quint8(9));
        QCOMPARE(w.condiciones().activas[CondParejas], quint8(1));
        QCOMPARE(control(w.pestanasCondiciones, Parejas::listas, 9)->currentText(), QString("9"));
        QVERIFY(control(w.pestanasCondiciones, Pagina::casillaActivar, CondParejas)->isChecked());
        QCOMPARE(w.condiciones().SumaMin, qint16(200)); // not a copied kind
        // The sums condition already there and the pairs condition just copied: the copied kinds
        // are added to the others and do not replace them.
        QCOMPARE(w.condiciones().NCond, 2);
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasCuentas, 2)->text().trimmed(),
                 QString("2"));
        QVERIFY(!w.estado().guardada());
        QCOMPARE(w.estado().reducidas(1), std::nullopt);
        QVERIFY(!w.estado().pasoHabilitado(4));
        QCOMPARE(w.estado().nombre(), QString("actual"));

        // A foreign file is refused with a message and copies nothing.
        const QString ajeno = doc(QStringLiteral("ajeno.tqr"));
        writeFile(ajeno, "no");
        ui.answer(Answer::Yes).openFile(ajeno);
        w.copiarCondiciones();
        // Two boxes from the first copy, then the question and the refusal of the second. No
        // "Proceso terminado." follows a refused file.
        QCOMPARE(ui.boxes.size(), 4);
        QVERIFY(ui.texts().at(3).contains(QDir::toNativeSeparators(ajeno)));
        QCOMPARE(w.condiciones().NCond, 2);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// meta-object code has to be included after it.
CORVANTA_TEST_MAIN(TestComandosDocumento)
#include "tst_comandosdocumento.moc"
