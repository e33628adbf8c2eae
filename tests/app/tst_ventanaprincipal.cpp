/*
 * Exercises the main window from its start to its closing, along with the season choice and the
 * single-instance check that belong to the start. The usual path is to build a window, load it
 * with Cargar({}), set its state directly through estado(), condiciones() or base(), press a step
 * button or trigger an action, and read the widgets back. FakeUi collects the boxes and dialogs
 * and gives the queued answers, so it has to exist before the call that shows them. The tests
 * share the data folder and the settings files, which init() rebuilds before each one.
 */
#include "app/inicio.h"
#include "app/ui/barraherramientas.h"
#include "app/ui/botonespaso.h"
#include "app/ui/instanciaunica.h"
#include "app/ui/marcoestado.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanapresentacion.h"
#include "app/ui/ventanaprincipal.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "conditions/ui/paginagrupos.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/doctype.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "platform/ui/grid.h"
#include "platform/ui/metrics.h"
#include "platform/ui/twips.h"
#include "season/registros.h"
#include "support/apartados.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"
#include "support/vigilantecajas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>

namespace {

using Herramientas = BarraHerramientas::Controles;
using Boletos = PanelBoletos::Controles;
using Cuadro = CuadroBase::Controles;
using Menu = MenuPrincipal::Controles;
using Estado = MarcoEstado::Controles;
using Generar = PanelGenerar::Controles;
using Paso = BotonesPaso::Controles;
using Principal = VentanaPrincipal::Controles;
using Reducir = PanelReducir::Controles;
using Base = PestanasBase::Controles;
using Presentacion = VentanaPresentacion::Controles;

const QString Valores = QStringLiteral("Valores");

// This name has to agree with the one escribirTemporada() stores, because the tests put their team
// and jornada files here and expect the window to find them through the season record.
QString carpetaTemporada()
{
    return joinPath(RutaTrabajo(), QStringLiteral("Temporada1516"));
}

// Writes the season file and makes the folder it names. Both are needed for a quiet start: a
// record whose folder is missing brings up a warning, as the row "una temporada sin carpeta"
// shows.
void escribirTemporada()
{
    RegTemporada t;
    t.Carpeta = QStringLiteral("Temporada1516");
    writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
    QDir().mkpath(carpetaTemporada());
}

// Every team gets the season "15/16", and the main window's label takes its text from the teams:
// with one stored it reads "Temporada 15/16", with none just "Temporada ". The division is
// narrowed to a byte, so it must stay between 0 and 255.
RegEquipo equipo(const QString &nombre, int division)
{
    RegEquipo e;
    e.Temporada = QStringLiteral("15/16");
    e.Equipo = nombre;
    e.Division = quint8(division);
    return e;
}

// Leaves a file of one byte, cutting down one that was already there. A failed check in a helper
// returns from the helper only: the test is marked as failed, but its caller goes on.
void tocar(const QString &ruta)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Marks every match of the base grid with the given number of signs.
void marcarBase(VentanaPrincipal &w, const QList<int> &signosPorFila)
{
    // A row with n gets its first n signs: {2, 3, 0} marks two signs in row 0, three in row 1 and
    // none in row 2. Marks are only added, never cleared, so a second call builds on the first.
    // Steps 0 to 2 are opened even when a row is left without a mark.
    for (int fila = 0; fila < signosPorFila.size(); ++fila) {
        for (int s = 0; s < 3; ++s) {
            if (s < signosPorFila[fila])
                w.base().setMarcado(fila, s, true);
        }
    }
    // The steps a loaded jornada and a marked base open.
    for (int paso = 0; paso <= 2; ++paso)
        w.estado().setPasoHabilitado(paso, true);
}

} // namespace

// The class has no members. What could pass from one test to the next lies outside it, in the data
// folder, the settings files and the windows left open, and init() and cleanup() deal with those.
class TestVentanaPrincipal : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(RutaTrabajo());
        // The settings live in files of their own, so emptying the data folder doesn't reset them.
        // A value saved by one test, such as "Actualizar" or "Extension", would otherwise change
        // how the next window starts.
        for (const char *app : {Settings::kMainApp, Settings::kProgramApp})
            QFile::remove(Settings::filePath(QString::fromLatin1(app)));
        // Saved after the files are removed, or it would go with them.
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
        escribirTemporada();
    }

    // QtTest calls this after each test function and each data row, also when a check failed and
    // the test returned early, so a window left on the screen doesn't become the active one of the
    // next test.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isWindow() && w->isVisible())
                w->close();
        }
    }

    void menuEntries_data()
    {
        // Each row is tagged with the object name of its entry, so a failure says which one it is.
        // The entry is looked up by that name and not by its place in the menu, so the order of
        // this table carries no meaning.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("caption");
        const char *const entradas[][2] = {
            {Menu::menuArchivo.name, "&Archivo"},
            {Menu::accionNueva.name, "&Nueva..."},
            {Menu::accionCopiarCondiciones.name, "C&opiar condiciones"},
            {Menu::accionAbrir.name, "A&brir..."},
            {Menu::accionGuardar.name, "&Guardar..."},
            {Menu::accionGuardarComo.name, "G&uardar como"},
            {Menu::accionSeleccionarImpresora.name, "&Seleccionar Impresora"},
            {Menu::accionEquipos.name, "&Equipos"},
            {Menu::accionJornadasLiga.name, "Jornadas &Liga"},
            {Menu::accionJornadasQuiniela.name, "Jornadas &Quiniela"},
            {Menu::accionSalir.name, "S&alir"},
            {Menu::menuVer.name, "&Ver"},
            {Menu::accionResumenCondiciones.name, "&Resumen de Condiciones"},
            {Menu::menuListados.name, "&Listados"},
            {Menu::accionListadoCondicionadas.name, "De Apuestas &Condicionadas"},
            {Menu::accionListadoReducidas.name, "De Apuestas &Reducidas"},
            {Menu::accionQuinielas.name, "&Quinielas"},
            {Menu::accionEstadisticas.name, "&Estadísticas"},
            {Menu::accionColumnasGanadoras.name, "&Columnas Ganadoras"},
            {Menu::accionHistorico.name, "&Histórico de Resultados"},
            {Menu::menuResultados.name, "&Resultados"},
            {Menu::accionResultadosLiga.name, "De Jornadas de &Liga"},
            {Menu::accionResultadosQuiniela.name, "De Jornadas de &Quinielas"},
            {Menu::accionActualizacionInternet.name, "Actualización por Internet"},
            {Menu::accionClasificaciones.name, "&Clasificaciones"},
            {Menu::accionComprobarAciertos.name, "Comprobación de &Aciertos"},
            {Menu::accionAnalisisDatos.name, "Análisis de Datos"},
            {Menu::menuHerramientas.name, "&Herramientas"},
            {Menu::accionRefundir.name, "&Refundir Combinaciones"},
            {Menu::accionImportarArchivo.name, "Importar &archivo"},
            {Menu::accionArchivoJson.name, "&Leer o modificar archivo JSON"},
            {Menu::accionActualizarPrograma.name, "A&ctualización del programa"},
            {Menu::accionOpciones.name, "&Opciones"},
            {Menu::menuPenas.name, "&Peñas"},
            {Menu::accionCrearPena.name, "&Crear nueva Peña..."},
            {Menu::accionAbrirPena.name, "&Abrir Peña..."},
            {Menu::accionUltimaPena.name, "Ultima"},
            {Menu::menuAyuda.name, "Ay&uda"},
            {Menu::accionAyuda.name, "&Ayuda de Corvanta"},
            {Menu::accionAcercaDe.name, "A&cerca de..."},
        };
        // The captions hold accented letters and are decoded as UTF-8. Read as Latin-1,
        // "Estadísticas" would come out with two wrong characters in place of its "í".
        for (const auto &e : entradas)
            QTest::newRow(e[0]) << QString::fromLatin1(e[0]) << QString::fromUtf8(e[1]);
    }

    void menuEntries()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, caption);
        // The window is not loaded, so the captions are those it is built with. Loading can change
        // one: "Ultima" becomes the name of the last peña when the settings hold it.
        VentanaPrincipal w;
        const auto *accion = w.findChild<QAction *>(nombre);
        QVERIFY2(accion != nullptr, qPrintable(nombre));
        QCOMPARE(accion->text(), caption);
        // The letter after "&" is a mnemonic, which Qt doesn't count as a shortcut, so this check
        // holds for the captions with an ampersand too.
        QVERIFY(accion->shortcut().isEmpty());
    }

    // Checks the window as its constructor leaves it, without Cargar(): the entries that depend on
    // saved settings are hidden, nothing can be stepped to and the splash timer already runs.
    void estadoInicialDeMenusYBarra()
    {
        VentanaPrincipal w;
        QVERIFY(!control(w, Menu::accionCopiarCondiciones)->isEnabled());
        for (ControlName<QAction> oculta :
             {Menu::separadorRecientes, Menu::accionesRecientes[0], Menu::accionesRecientes[1],
              Menu::accionesRecientes[2], Menu::separadorUltimaPena, Menu::accionUltimaPena})
            QVERIFY2(!control(w, oculta)->isVisible(), oculta.name);

        QStringList tooltips;
        // The bar's buttons are numbered from 1, separators included. Numbers 5, 8, 13 and 16 are
        // separators and give the empty strings in the list below. Other tests press buttons by
        // these numbers, so a button put in the middle shifts them all.
        for (int i = 1; i <= BarraHerramientas::NumBotones; ++i) {
            QCOMPARE(control(w, Herramientas::botones, i)->isSeparator(),
                     BarraHerramientas::esSeparador(i));
            tooltips << control(w, Herramientas::botones, i)->toolTip();
        }
        QCOMPARE(tooltips,
                 QStringList({"Nueva combinación", "Abrir combinación", "Guardar",
                              "Importar desde archivo ASCII o AD243", "",
                              "Resumen de la combinación", "Ver quinielas", "",
                              "Resultados jornadas de Liga", "Resultados jornadas de Quinielas",
                              "Clasificaciones", "Comprobación de aciertos", "", "Estadísticas",
                              "Actualizar resultados desde Internet", "", "Ayuda del programa"}));

        for (int i = 0; i < 5; ++i) {
            QVERIFY(!control(w, Paso::botones, i)->isEnabled());
            QCOMPARE(BotonesPaso::color(control(w, Paso::botones, i)), BotonesPaso::ColorNormal);
        }
        QCOMPARE(control(w.marcoEstado, Estado::etiquetaGuardada)->text(), QString("NO"));
        // The timer starts with the window and not with the load, so it already counts while the
        // splash is on the screen.
        QVERIFY(control(w, Principal::temporizadorPresentacion)->isActive());
        QCOMPARE(control(w, Principal::temporizadorPresentacion)->interval(), 4500);
    }

    void arranqueEquiposYJornadas_data()
    {
        QTest::addColumn<QList<RegEquipo>>("equipos");
        QTest::addColumn<QString>("neq1");
        QTest::addColumn<QString>("neq2");
        QTest::addColumn<QString>("label1");
        QTest::newRow("sin equipos") << QList<RegEquipo>() << "0"
                                     << "0"
                                     << "Temporada ";
        // The counts are taken by division: Alfa and Gamma are in division 1 and Beta in division
        // 2, which gives "2" and "1". The label's season text comes from the teams as well, so the
        // row without teams ends at the space.
        QTest::newRow("tres equipos")
            << QList<RegEquipo>{equipo("Alfa", 1), equipo("Beta", 2), equipo("Gamma", 1)} << "2"
            << "1"
            << "Temporada 15/16";
    }

    void arranqueEquiposYJornadas()
    {
        QFETCH(QList<RegEquipo>, equipos);
        QFETCH(QString, neq1);
        QFETCH(QString, neq2);
        QFETCH(QString, label1);
        writeRecords(joinPath(carpetaTemporada(), ArchivoEquipos), equipos);
        // The jornadas are written as 3, 1 and 70 and the list is expected as 1, 3 and 70, with
        // none of them chosen.
        escribirJornadasQuiniela(joinPath(carpetaTemporada(), ArchivoQuiniela), {3, 1, 70});

        // Declared ahead of the window, so a box shown during the load is collected, and it also
        // outlives the window, because locals are destroyed in reverse order.
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(Settings::get(Settings::kMainApp, Valores, "NEq1"), neq1);
        QCOMPARE(Settings::get(Settings::kMainApp, Valores, "NEq2"), neq2);
        QCOMPARE(control(w, Principal::etiquetaTemporada)->text(), label1);
        QComboBox *combo = control(w.cuadroBase, Cuadro::listaJornadas);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, QStringList({"1", "3", "70"}));
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(w.CarpetaTemporada, QString("Temporada1516"));
    }

    void primerArranqueCreaLaTemporada()
    {
        // Undoes what init() prepared. With neither the season file nor its folder left, the load
        // has to make both.
        QFile::remove(joinPath(RutaTrabajo(), ArchivoTemporada));
        QDir(carpetaTemporada()).removeRecursively();
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(w.CarpetaTemporada, QString(Inicio::CarpetaTemporadaInicial));
        // Read back from the disk: the name must be in the file as well as in the window, or the
        // next start would not find the season.
        QCOMPARE(
            readRecord<RegTemporada>(joinPath(RutaTrabajo(), ArchivoTemporada), 1).Carpeta.text(),
            QString(Inicio::CarpetaTemporadaInicial));
        QVERIFY(QDir(carpetaTemporada()).exists());
    }

    // A "Tempor.rar" that names no season of the player's never makes and shows a new one: the
    // start says so and keeps to the player's most recent season.
    void temporadaPerdidaSeQuedaEnLaPropia_data()
    {
        // The 13 bytes of "Temporada1556" make one whole record, but 15 is not followed by 56, so
        // it names no season. The second row has 20 bytes, one record of 13 and 7 more. The third
        // is a proper season name without its folder, and the last leaves the file out.
        QTest::addColumn<QByteArray>("tempor"); // empty: no "Tempor.rar"
        QTest::addColumn<QString>("aviso");
        QTest::newRow("un dígito cambiado")
            << QByteArray("Temporada1556")
            << QStringLiteral(" está dañado: \"Temporada1556\" no es el nombre de una temporada.");
        QTest::newRow("7 bytes sueltos")
            << QByteArray("Temporada15161234567") << QStringLiteral("no son registros enteros");
        QTest::newRow("una temporada sin carpeta")
            << QByteArray("Temporada1718")
            << QStringLiteral("No se encuentra la carpeta %1 de la temporada actual.")
                   .arg(QDir::toNativeSeparators(joinPath(RutaTrabajo(), "Temporada1718")));
        QTest::newRow("sin Tempor.rar") << QByteArray() << QStringLiteral("No se encuentra");
    }

    void temporadaPerdidaSeQuedaEnLaPropia()
    {
        QFETCH(QByteArray, tempor);
        QFETCH(QString, aviso);
        // Two seasons with teams stand in the data folder, 14/15 and 15/16, so keeping to the most
        // recent one is a real choice.
        const QString anterior = joinPath(RutaTrabajo(), QStringLiteral("Temporada1415"));
        QDir().mkpath(anterior);
        writeRecords(joinPath(anterior, ArchivoEquipos), QList<RegEquipo>{equipo("Alfa", 1)});
        RegEquipo beta = equipo("Beta", 2);
        writeRecords(joinPath(carpetaTemporada(), ArchivoEquipos), QList<RegEquipo>{beta});
        const QString archivo = joinPath(RutaTrabajo(), ArchivoTemporada);
        QFile::remove(archivo);
        // An empty array means that the file must be missing. Writing it would leave a file of no
        // bytes, which is another case.
        if (!tempor.isEmpty())
            writeFile(archivo, tempor);
        // Listed before the start and compared after it, so a season folder made on the way would
        // show, whatever its name.
        const QStringList carpetas =
            QDir(RutaTrabajo()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

        {
            // The block ends the first session, window and FakeUi both, before the second one
            // starts below.
            FakeUi ui;
            VentanaPrincipal w;
            w.Cargar({});
            QCOMPARE(ui.boxes.size(), 1);
            QVERIFY2(ui.texts().first().contains(aviso), qPrintable(ui.texts().first()));
            QVERIFY2(ui.texts().first().endsWith(
                         QStringLiteral("Se sigue con la temporada de la carpeta Temporada1516, "
                                        "la más reciente de las que tiene.")),
                     qPrintable(ui.texts().first()));
            QCOMPARE(w.CarpetaTemporada, QStringLiteral("Temporada1516"));
            QCOMPARE(control(w, Principal::etiquetaTemporada)->text(),
                     QStringLiteral("Temporada 15/16"));
        }
        QCOMPARE(QDir(RutaTrabajo()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), carpetas);
        // Keeping to a season must not rewrite it: its teams file still holds the very bytes of
        // the one record.
        QCOMPARE(readFile(joinPath(carpetaTemporada(), ArchivoEquipos)), beta.encode());
        // The next start is quiet.
        FakeUi otra;
        VentanaPrincipal w2;
        w2.Cargar({});
        QCOMPARE(otra.texts(), QStringList());
        QCOMPARE(w2.CarpetaTemporada, QStringLiteral("Temporada1516"));
    }

    // Whatever stands at the place of "Tempor.rar" besides a file is left as it is, and every
    // start keeps to the player's most recent season all the same, saying why.
    void temporadaIlegibleSeQuedaEnLaPropia_data()
    {
        // The text in "cosa" decides what is built: "fifo" makes a named pipe and anything else a
        // folder, which gets a note inside when the text ends in "archivo".
        QTest::addColumn<QString>("cosa");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("una carpeta vacía") << "carpeta"
                                           << "hay una carpeta con ese nombre";
        QTest::newRow("una carpeta con un archivo") << "carpeta con archivo"
                                                    << "hay una carpeta con ese nombre";
        // Read, it would hold the start until something wrote into it.
        QTest::newRow("un fifo") << "fifo"
                                 << "es una tubería con nombre, no un archivo de datos";
    }

    void temporadaIlegibleSeQuedaEnLaPropia()
    {
        QFETCH(QString, cosa);
        QFETCH(QString, motivo);
        writeRecords(joinPath(carpetaTemporada(), ArchivoEquipos),
                     QList<RegEquipo>{equipo("Beta", 2)});
        const QString archivo = joinPath(RutaTrabajo(), ArchivoTemporada);
        // init() has put a proper season file at this path, and neither a folder nor a pipe can be
        // made while it is there.
        QVERIFY(QFile::remove(archivo));
        if (cosa == QLatin1String("fifo")) {
            QCOMPARE(mkfifo(QFile::encodeName(archivo).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkdir(archivo));
            if (cosa.endsWith(QLatin1String("archivo")))
                writeFile(joinPath(archivo, QStringLiteral("nota.txt")), "del jugador");
        }
        const QString mostrado = QDir::toNativeSeparators(archivo);

        // The second start has to give the same text as the first. The name of the kept season
        // can't be saved where the folder or pipe stands, so the cause remains and the warning
        // returns.
        for (int arranque = 1; arranque <= 2; ++arranque) {
            FakeUi ui;
            VentanaPrincipal w;
            w.Cargar({});
            QCOMPARE(ui.texts(),
                     QStringList(
                         QStringLiteral("No se pudo leer el archivo %1: %2. Se sigue con la "
                                        "temporada de la carpeta Temporada1516, la más reciente de "
                                        "las que tiene. Como no se puede guardar en el archivo %1, "
                                        "el próximo arranque volverá a avisar.")
                             .arg(mostrado, motivo)));
            QCOMPARE(w.CarpetaTemporada, QStringLiteral("Temporada1516"));
            QCOMPARE(control(w, Principal::etiquetaTemporada)->text(),
                     QStringLiteral("Temporada 15/16"));
        }
        const QFileInfo info(archivo);
        if (cosa == QLatin1String("fifo")) {
            // Exists, yet is neither a file nor a folder: the pipe is still a pipe and was not
            // replaced by a new season file.
            QVERIFY(info.exists() && !info.isFile() && !info.isDir());
        } else {
            QVERIFY(info.isDir());
            // A note that was inside the folder is still there, and an empty folder has gained no
            // file.
            QCOMPARE(QDir(archivo).entryList(QDir::Files), cosa.endsWith(QLatin1String("archivo"))
                                                               ? QStringList{"nota.txt"}
                                                               : QStringList());
        }
    }

    // A "Tempor.rar" its player may neither read nor write is theirs to mend: the start keeps to
    // their most recent season and leaves the file as it is.
    void temporadaSinPermisoSeQuedaEnLaPropia()
    {
        // Root could read the file whatever its permissions, so the call under test runs as an
        // ordinary user. The test prepares the folder under its own user and then hands the
        // entries over with ceder().
        QTemporaryDir datos(ComoUsuarioComun::plantillaCarpeta(QStringLiteral("corvanta-datos")));
        QVERIFY(datos.isValid());
        ComoUsuarioComun::abrir(datos.path(), true);
        const QString temporada = datos.filePath(QStringLiteral("Temporada1516"));
        QVERIFY(QDir().mkdir(temporada));
        writeRecords(joinPath(temporada, ArchivoEquipos), QList<RegEquipo>{equipo("Beta", 2)});
        const QString tempor = datos.filePath(ArchivoTemporada);
        RegTemporada t;
        // The file names another season than the one in the folder. Getting "Temporada1516" back
        // therefore shows that the choice came from the folders and not from the file's content.
        t.Carpeta = QStringLiteral("Temporada1415");
        writeRecords(tempor, QList<RegTemporada>{t});
        for (const QString &ruta : {temporada, joinPath(temporada, ArchivoEquipos), tempor})
            ComoUsuarioComun::ceder(ruta);
        // Comes last in the preparation, since the file could not be written once its permissions
        // are gone.
        QVERIFY(QFile::setPermissions(tempor, {}));

        Inicio::TemporadaElegida elegida;
        {
            // The change of user lasts for this block only, which holds just the call under test.
            // The checks below need the test's own rights again, to set the permissions back and
            // to read the file.
            ComoUsuarioComun usuario;
            QVERIFY(usuario.activo());
            elegida = Inicio::PrepararCarpetaTemporada(datos.path());
        }
        const QString mostrado = QDir::toNativeSeparators(tempor);
        QCOMPARE(elegida.carpeta, QStringLiteral("Temporada1516"));
        QCOMPARE(elegida.aviso,
                 QStringLiteral("No se pudo abrir el archivo %1: no tiene permiso para hacerlo. "
                                "Se sigue con la temporada de la carpeta Temporada1516, la más "
                                "reciente de las que tiene. Como no se puede guardar en el "
                                "archivo %1, el próximo arranque volverá a avisar.")
                     .arg(mostrado));
        // The "User" flags say what the test's own user, root perhaps, may do.
        const QFile::Permissions usuario = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFile::permissions(tempor) & ~usuario, QFile::Permissions());
        // The permissions were compared just above, so they can now be opened to read the bytes,
        // which must still be those of the record written at the start.
        QVERIFY(QFile::setPermissions(tempor, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readFile(tempor), t.encode());
    }

    void archivosDeTemporadaSeCopian()
    {
        QTemporaryDir programa;
        const QString temporada = carpetaTemporada();
        // Sets up three cases. The pools file is only beside the program and must be copied, the
        // teams file is in both places and must stay as it is, and the league file is in neither
        // and must not appear.
        tocar(joinPath(programa.path(), ArchivoQuiniela));
        tocar(joinPath(programa.path(), ArchivoEquipos));
        // The season's file holds one real team while the program's holds a single "x", so copying
        // over it would show in the record count below.
        writeRecords(joinPath(temporada, ArchivoEquipos), QList<RegEquipo>{equipo("Alfa", 1)});

        Inicio::CopiarArchivosTemporada(programa.path(), temporada);

        QVERIFY(QFile::exists(joinPath(programa.path(), ArchivoQuiniela)));
        QVERIFY(QFile::exists(joinPath(temporada, ArchivoQuiniela)));
        // Present in both places: left alone in both.
        QVERIFY(QFile::exists(joinPath(programa.path(), ArchivoEquipos)));
        QCOMPARE(readRecords<RegEquipo>(joinPath(temporada, ArchivoEquipos)).size(), 1);
        QVERIFY(!QFile::exists(joinPath(temporada, ArchivoLiga)));
    }

    void temporizadorDeVersion_data()
    {
        // An empty text stands for a setting that was never saved, and then the check is on, as
        // with "SI". Only the row with "NO" turns it off.
        QTest::addColumn<QString>("actualizar");
        QTest::addColumn<bool>("activo");
        QTest::newRow("sin ajuste") << QString() << true;
        QTest::newRow("SI") << "SI" << true;
        QTest::newRow("NO") << "NO" << false;
    }

    void temporizadorDeVersion()
    {
        QFETCH(QString, actualizar);
        QFETCH(bool, activo);
        if (!actualizar.isEmpty())
            Settings::save(Settings::kMainApp, "Opciones", "Actualizar", actualizar);
        VentanaPrincipal w;
        // Construction leaves the timer stopped; it is the load that reads the setting and starts
        // it.
        QVERIFY(!control(w, Principal::temporizadorActualizacion)->isActive());
        w.Cargar({});
        QCOMPARE(control(w, Principal::temporizadorActualizacion)->isActive(), activo);
        // The interval and the single shot are the same in all the rows, so they are set even when
        // the timer isn't started.
        QCOMPARE(control(w, Principal::temporizadorActualizacion)->interval(), 10000);
        QVERIFY(control(w, Principal::temporizadorActualizacion)->isSingleShot());
    }

    // A season that can't be read at the start is told once and stops neither the rest of the
    // window nor the program's own update check: it is looked for again when next needed.
    void errorDeTemporadaNoDetieneElResto()
    {
        // The stored name climbs out of the data folder. It has to be refused as a season, and the
        // last check makes sure that no folder was made outside along the way.
        RegTemporada t;
        t.Carpeta = QStringLiteral("../Fuera");
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
        // Jornada 5 lies in the usual season folder, so the empty list below shows that the window
        // didn't turn to that folder on its own.
        escribirJornadasQuiniela(joinPath(carpetaTemporada(), ArchivoQuiniela), {5});
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.texts().first().startsWith("Error: "));
        QCOMPARE(ui.boxes.first().message.icon, Icon::None);
        QCOMPARE(control(w.cuadroBase, Cuadro::listaJornadas)->count(), 0);
        QVERIFY(control(w, Principal::temporizadorActualizacion)->isActive());
        QVERIFY(!QDir(joinPath(RutaTrabajo(), "../Fuera")).exists());
    }

    void ultimaPenaEnElMenu()
    {
        // The setting keeps the name as written, and the menu shows it in capitals.
        Settings::save(Settings::kMainApp, Valores, "NPeña", "Los Amigos");
        VentanaPrincipal w;
        w.Cargar({});
        // QAction::isVisible() tells whether the action is hidden, not whether it is on the
        // screen, so the window needn't be shown.
        QVERIFY(control(w, Menu::separadorUltimaPena)->isVisible());
        QVERIFY(control(w, Menu::accionUltimaPena)->isVisible());
        QCOMPARE(control(w, Menu::accionUltimaPena)->text(), QString("LOS AMIGOS"));
    }

    void documentoDeLaLineaDeComandosNoValido_data()
    {
        // The first path names no file, though its extension is right. The second does exist,
        // written by init(), but is no document by its extension.
        QTest::addColumn<QString>("ruta");
        QTest::newRow("no existe") << joinPath(RutaTrabajo(), "falta.tqr");
        QTest::newRow("otra extension") << joinPath(RutaTrabajo(), "Tempor.rar");
    }

    void documentoDeLaLineaDeComandosNoValido()
    {
        QFETCH(QString, ruta);
        // Compared after the load, so that asking for a missing document doesn't leave an empty
        // one behind.
        const QStringList antes = QDir(RutaTrabajo()).entryList(QDir::Files);
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({ruta});
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.texts().first().contains(ruta));
        QCOMPARE(QDir(RutaTrabajo()).entryList(QDir::Files), antes);
    }

    void captionReciente_data()
    {
        // The first two rows stand on either side of the limit. A path of 24 characters keeps
        // everything but its extension. One of 25 keeps its first 10 characters, "/home/ana/",
        // then "..." and the name from the last slash on, "/ab12". Without a slash the whole name
        // follows the dots. "a.t" is shorter than a four-character extension and gives an empty
        // caption.
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("caption");
        QTest::newRow("24") << "/home/ana/Quinie/a12.tqr"
                            << "/home/ana/Quinie/a12";
        QTest::newRow("25") << "/home/ana/Quinie/ab12.tqr"
                            << "/home/ana/.../ab12";
        QTest::newRow("largo") << "/home/ana/Quinielas/Jornada 12/jor12.tqr"
                               << "/home/ana/.../jor12";
        QTest::newRow("sin barra") << "unaquinielamuylargasinbarra.tqr"
                                   << "unaquiniel...unaquinielamuylargasinbarra";
        QTest::newRow("corta") << "a.t"
                               << "";
    }

    void captionReciente()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, caption);
        QCOMPARE(Inicio::CaptionReciente(ruta), caption);
    }

    void menuDeRecientes()
    {
        // "Ult2" is left out on purpose. The list ends at the first gap, so the third path stays
        // hidden although it is saved.
        Settings::save(Settings::kMainApp, Valores, "Ult1", "/q/uno.tqr");
        Settings::save(Settings::kMainApp, Valores, "Ult3", "/q/tres.tqr");
        VentanaPrincipal w;
        w.ConstruirRecientes();
        QVERIFY(control(w, Menu::separadorRecientes)->isVisible());
        QVERIFY(control(w, Menu::accionesRecientes[0])->isVisible());
        QCOMPARE(control(w, Menu::accionesRecientes[0])->text(), QString("/q/uno"));
        QVERIFY(!control(w, Menu::accionesRecientes[1])->isVisible());
        QVERIFY(!control(w, Menu::accionesRecientes[2])->isVisible());
    }

    void presentacionRegistraElTipoUnaVez()
    {
        const QString datos = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QFile::remove(desktopEntryPath(datos));
        // The first round must write the desktop entry. It is then deleted, and the second round
        // must not write it again, because the settings already hold "SI" under "Extension". The
        // settings file therefore has to survive from one round to the other.
        for (int vez = 0; vez < 2; ++vez) {
            FakeUi ui;
            ui.modal([](QDialog &d) {
                // The main window's timer closes the splash; here the test does.
                d.accept();
                return int(QDialog::Accepted);
            });
            VentanaPrincipal w;
            QVERIFY(w.MostrarPresentacion());
            QCOMPARE(ui.modals, QStringList{Presentacion::ventana.text()});
            QCOMPARE(Settings::get(Settings::kProgramApp, "Program", "NVers"), QString("160000"));
            QCOMPARE(Settings::get(Settings::kProgramApp, Valores, "Extension"), QString("SI"));
            // True in the first round and false in the second, where the removal at the end of the
            // first has left nothing to find.
            QCOMPARE(QFile::exists(desktopEntryPath(datos)), vez == 0);
            QFile::remove(desktopEntryPath(datos));
        }
    }

    void segundaInstancia()
    {
        // Both objects stand for programs on the same data folder. The first one stays alive to
        // the end of the test, so it still holds the folder when the second is checked.
        SingleInstance primera(RutaTrabajo());
        SingleInstance segunda(RutaTrabajo());
        FakeUi ui;
        QVERIFY(ComprobarInstanciaUnica(primera, RutaTrabajo()));
        QVERIFY(!ComprobarInstanciaUnica(segunda, RutaTrabajo()));
        QCOMPARE(ui.texts(), QStringList({"Ya está cargado el programa."}));
    }

    void carpetaDeDatosImposible()
    {
        // A file where the data folder should go: no folder, so no lock, and no other instance.
        const QString archivo = joinPath(RutaTrabajo(), "ocupado");
        tocar(archivo);
        // A path below a plain file can't be created by any user, root included, so this needs no
        // change of user.
        const QString carpeta = joinPath(archivo, "Corvanta");
        SingleInstance instancia(carpeta);
        FakeUi ui;
        QVERIFY(!ComprobarInstanciaUnica(instancia, carpeta));
        QCOMPARE(ui.texts(), QStringList({"No se pudo crear el directorio de trabajo"}));
        QCOMPARE(ui.boxes.first().message.icon, Icon::Information);
    }

    // A lock in the way is set aside and the program starts; one that can't be taken is named
    // with the reason, never taken for a program already running.
    void cerrojoEnElCamino_data()
    {
        // The start is refused in the two rows with a read-only folder, where a message is given.
        // An empty message stands for a program that starts, and the test takes its expected
        // result from that.
        QTest::addColumn<bool>("carpetaEnElCerrojo");
        QTest::addColumn<bool>("soloLectura");
        QTest::addColumn<int>("apartados");   // "Corvanta.lock.apartado[-n]" already there
        QTest::addColumn<QString>("mensaje"); // "%1" the lock's path; "" when the program starts
        QTest::newRow("carpeta") << true << false << 0 << QString();
        QTest::newRow("carpeta en una carpeta de solo lectura")
            << true << true << 0
            << "Error: En el lugar del archivo de bloqueo %1 hay una carpeta y no se pudo "
               "apartar: no tiene permiso para hacerlo.";
        QTest::newRow("carpeta de solo lectura")
            << false << true << 0
            << "Error: No se puede crear el archivo de bloqueo %1: no tiene permiso para hacerlo.";
        // Those an earlier release set aside stay, and never keep the program from starting.
        QTest::newRow("carpeta con muchos nombres de antes ocupados")
            << true << false << 150 << QString();
    }
    void cerrojoEnElCamino()
    {
        QFETCH(bool, carpetaEnElCerrojo);
        QFETCH(bool, soloLectura);
        QFETCH(int, apartados);
        QFETCH(QString, mensaje);
        QTemporaryDir raiz(ComoUsuarioComun::plantillaCarpeta("corvanta-datos"));
        const QString carpeta = raiz.filePath("Corvanta");
        const QString cerrojo = joinPath(carpeta, "Corvanta.lock");
        QVERIFY(QDir().mkpath(carpeta));
        if (carpetaEnElCerrojo)
            QVERIFY(QDir().mkpath(cerrojo));
        // The paths are made by the test's own user and handed over, because the ordinary user
        // below has to rename and create files in them.
        for (const QString &ruta : {raiz.path(), carpeta, cerrojo})
            ComoUsuarioComun::ceder(ruta);
        // The first name has no number and the rest count from 2: "Corvanta.lock.apartado",
        // "Corvanta.lock.apartado-2" and so on up to "-150" in the last row.
        for (int n = 1; n <= apartados; ++n)
            tocar(cerrojo + ".apartado" + (n == 1 ? QString() : "-" + QString::number(n)));
        const QByteArray nativa = QFile::encodeName(carpeta);
        {
            // Root may write anywhere: the reason only shows to an ordinary user.
            ComoUsuarioComun usuario;
            QVERIFY(usuario.activo());
            // With mode 0555 the folder can be listed and entered, but nothing in it can be
            // created or renamed, which is what setting a lock aside needs.
            if (soloLectura)
                QVERIFY(::chmod(nativa.constData(), 0555) == 0);
            FakeUi ui;
            {
                // The instance ends with this block, before the permissions are set back and the
                // folder is looked at.
                SingleInstance instancia(carpeta);
                QCOMPARE(ComprobarInstanciaUnica(instancia, carpeta), mensaje.isEmpty());
            }
            QCOMPARE(ui.texts(),
                     mensaje.isEmpty() ? QStringList() : QStringList{mensaje.arg(cerrojo)});
            // Write permission returns in every row, so that the temporary folder can be emptied
            // when the test ends.
            QVERIFY(::chmod(nativa.constData(), 0755) == 0);
        }
        // The folder is still in the lock's place only when the start was refused; otherwise it
        // was moved away.
        QCOMPARE(QFileInfo(cerrojo).isDir(), carpetaEnElCerrojo && !mensaje.isEmpty());
        QStringList apartadas;
        // The names taken beforehand are plain files and the one set aside here is a folder, so
        // counting folders tells the new one from the old.
        for (const QString &ruta : apartadosDe(cerrojo)) {
            if (QFileInfo(ruta).isDir())
                apartadas << ruta;
        }
        QCOMPARE(apartadas.size(), carpetaEnElCerrojo && mensaje.isEmpty() ? 1 : 0);
        // In the last row this is 1 + 150 = 151: the folder found a free name and none of the
        // earlier files was lost or overwritten.
        QCOMPARE(apartadosDe(cerrojo).size(), apartadas.size() + apartados);
    }

    // Where the system can't tell whether a program uses the lock file (a disk shared over the
    // network), the start asks in its box: "Sí" keeps the file aside under a name of its own
    // and the program starts, "No" closes it with nothing touched.
    void cerrojoDeDuenoDesconocido_data()
    {
        // The text of the button decides the outcome too: "Sí" must start the program and "No"
        // must not.
        QTest::addColumn<QString>("boton");
        QTest::newRow("el jugador lo aparta") << QStringLiteral("Sí");
        QTest::newRow("el jugador cierra") << QStringLiteral("No");
    }
    void cerrojoDeDuenoDesconocido()
    {
        QFETCH(QString, boton);
        QTemporaryDir raiz(ComoUsuarioComun::plantillaCarpeta("corvanta-datos"));
        const QString carpeta = raiz.filePath("Corvanta");
        const QString cerrojo = joinPath(carpeta, "Corvanta.lock");
        const QString otro = joinPath(carpeta, "otro nombre");
        QVERIFY(QDir().mkpath(carpeta));
        for (const QString &ruta : {raiz.path(), carpeta})
            ComoUsuarioComun::ceder(ruta);
        // A path that doesn't exist takes the place of the system's table of locks, so the
        // question of who holds the file can't be answered.
        SingleInstance::setLockTable("/nada/locks");
        // The table's path is static and would stay changed for the tests that follow. A failed
        // check returns early, so the guard puts it back on every way out.
        const auto tablaDeVuelta =
            qScopeGuard([] { SingleInstance::setLockTable(QStringLiteral("/proc/locks")); });
        ComoUsuarioComun usuario;
        QVERIFY(usuario.activo());
        // The user's own file with a second name, which he may not read: without the system's
        // table of locks nothing tells whether a program holds it.
        tocar(otro);
        QVERIFY(::chmod(QFile::encodeName(otro).constData(), 0) == 0);
        // A hard link: the lock and "otro nombre" are one file with two names, so mode 0 holds for
        // both and the link count is 2.
        QVERIFY(::link(QFile::encodeName(otro).constData(),
                       QFile::encodeName(cerrojo).constData()) == 0);
        struct stat antes = {};
        QVERIFY(::lstat(QFile::encodeName(cerrojo).constData(), &antes) == 0);

        // The player answers the box the start shows.
        QStringList textos;
        bool pulsado = false;
        QTimer caja;
        // With an interval of 0 the timer fires whenever the event loop has nothing else to do.
        // That includes the loop the modal box runs, and it is the only way in while the check
        // below waits for its answer.
        caja.setInterval(0);
        connect(&caja, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before the click, since the click closes the box and a further tick could
            // record its text twice.
            caja.stop();
            textos << box->text();
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == boton && !pulsado) {
                    pulsado = true;
                    QTest::mouseClick(b, Qt::LeftButton);
                }
            }
            // Without a button of that text the box would keep the test waiting, so it is
            // dismissed, and the check on "pulsado" then fails.
            if (!pulsado)
                box->reject();
        });
        caja.start();
        const VigilanteCajas esperada([&caja] { return caja.isActive(); });
        // Declared outside the block, so that the instance is gone, with what it held, before the
        // files are examined.
        bool empieza = false;
        {
            SingleInstance instancia(carpeta);
            empieza = ComprobarInstanciaUnica(instancia, carpeta);
            QCOMPARE(instancia.isFirst(), empieza);
        }
        QVERIFY(pulsado);
        QCOMPARE(
            textos,
            QStringList{"No se puede saber si un programa en marcha usa el archivo de bloqueo " +
                        cerrojo +
                        ": tiene otro nombre (un enlace duro), no se puede abrir y el sistema no "
                        "deja ver qué archivos están bloqueados (/nada/locks: no existe la carpeta "
                        "o el archivo).\n\nSi ningún otro Corvanta usa ahora la carpeta " +
                        carpeta +
                        " (en este ordenador ni en otro que la comparta), Corvanta puede apartar "
                        "ese archivo, que se queda en la misma carpeta con otro nombre, y empezar. "
                        "Si no, se cierra sin tocar nada.\n\n¿Lo aparta ahora?"});
        QCOMPARE(empieza, boton == "Sí");
        const QStringList aparte = apartadosDe(cerrojo);
        QCOMPARE(aparte.size(), empieza ? 1 : 0);
        struct stat despues = {};
        // The same inode with two links, under the new name after "Sí" and the old one after "No",
        // shows that the file was renamed at most. A copy would have another inode, and a deleted
        // name would leave one link.
        QVERIFY(::lstat(QFile::encodeName(empieza ? aparte.first() : cerrojo).constData(),
                        &despues) == 0);
        QVERIFY(despues.st_ino == antes.st_ino && despues.st_nlink == 2);
    }

    void pasoGenerar_data()
    {
        // Fourteen triples give 3^14 = 4,782,969 columns and fourteen single signs give 1. In the
        // last row the count ends at the unmarked fifth match: 2 x 3 x 2 x 1 = 12, with two
        // doubles and one triple, and the nine triples after it are not counted. The labels carry
        // a leading space and a dot for the thousands.
        QTest::addColumn<QList<int>>("signos");
        QTest::addColumn<QString>("posibles");
        QTest::addColumn<QString>("dobles");
        QTest::addColumn<QString>("triples");
        QTest::addColumn<double>("nn");
        QTest::addColumn<bool>("generar");
        QTest::newRow("catorce triples") << QList<int>(14, 3) << " 4.782.969"
                                         << " 0"
                                         << " 14" << 4782969.0 << true;
        QTest::newRow("catorce sencillos") << QList<int>(14, 1) << " 1"
                                           << " 0"
                                           << " 0" << 1.0 << true;
        QTest::newRow("fila sin marca")
            << QList<int>{2, 3, 2, 1, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3} << " 12"
            << " 2"
            << " 1" << 12.0 << false;
    }

    void pasoGenerar()
    {
        QFETCH(QList<int>, signos);
        QFETCH(QString, posibles);
        QFETCH(QString, dobles);
        QFETCH(QString, triples);
        QFETCH(double, nn);
        QFETCH(bool, generar);
        VentanaPrincipal w;
        w.Cargar({});
        marcarBase(w, signos);
        // One active condition, which the third count label must show as " 1".
        w.condiciones().activas[CondParejas] = 1;
        pulsarBoton(w, Paso::botones, 2);
        QVERIFY(w.panelGenerar->isVisibleTo(&w));
        QVERIFY(!w.pestanasCondiciones->isVisibleTo(&w));
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasApuestas, 0)->text(), posibles);
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasCuentas, 0)->text(), dobles);
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasCuentas, 1)->text(), triples);
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasCuentas, 2)->text(), QString(" 1"));
        QCOMPARE(control(w.panelGenerar, Generar::etiquetasApuestas, 1)->text(), QString());
        QCOMPARE(w.estado().nn, nn);
        QCOMPARE(control(w.panelGenerar, Generar::botonGenerar)->isEnabled(), generar);
        QVERIFY(!control(w.panelGenerar, Generar::botonInfo)->isEnabled());
        // The base grid is locked on this step, so the marks can't change under the numbers just
        // worked out from them.
        QVERIFY(!control(w.cuadroBase, Cuadro::rejillaBase)->isEnabled());
        QCOMPARE(BotonesPaso::color(control(w, Paso::botones, 2)), BotonesPaso::ColorActual);
        QCOMPARE(BotonesPaso::color(control(w, Paso::botones, 0)), BotonesPaso::ColorNormal);

        // Marks are added and not replaced, so in the row with an unmarked match only that one
        // changes what the base allows. Entering the step again must work the button out anew and
        // enable it.
        marcarBase(w, QList<int>(14, 1));
        pulsarBoton(w, Paso::botones, 2);
        QVERIFY(control(w.panelGenerar, Generar::botonGenerar)->isEnabled());
    }

    void pasoCondiciones()
    {
        using Pagina = PaginaCondicion::Controles;
        using Grupos = PaginaGrupos::Controles;
        VentanaPrincipal w;
        w.Cargar({});
        EstadoCondiciones &c = w.condiciones();
        // Gives each field a value that differs from its default, so the checks can tell what
        // entering the step keeps, the tab and the group shown, from what it resets, the tolerance
        // and the pending-changes flag.
        c.Tabi = 3;
        c.TolGrupos = 4;
        c.NGrup = 1; // 1 and -1 are moves for MoverGrup; the shown group must stay
        c.NAGrup = 1;
        c.GrupoActivo[1] = true;
        w.estado().CambiosQB = true;
        w.estado().setPasoHabilitado(1, true); // as a marked base leaves it
        pulsarBoton(w, Paso::botones, 1);
        QVERIFY(w.pestanasCondiciones->isVisibleTo(&w));
        QVERIFY(!w.pestanasBase->isVisibleTo(&w));
        QCOMPARE(w.pestanasCondiciones->currentIndex(), 3);
        QCOMPARE(control(w.pestanasCondiciones, Grupos::listaToleranciaGrupos)->currentText(),
                 QString("0"));
        QCOMPARE(c.TolGrupos, 0);
        QCOMPARE(c.NGrup, 1);
        QCOMPARE(c.NAGrup, 1);
        // The group is counted from 0 and shown from 1, so NGrup = 1 reads "Grupo nº 2".
        QCOMPARE(control(w.pestanasCondiciones, Grupos::etiquetaGrupo)->text(),
                 QString("Grupo nº 2"));
        QVERIFY(control(w.pestanasCondiciones, Pagina::casillaActivar, CondGrupos)->isChecked());
        QVERIFY(!w.estado().CambiosQB);
        QVERIFY(!control(w.cuadroBase, Cuadro::listaJornadas)->isEnabled());
    }

    void pasoOcupadoNoCambiaNada()
    {
        VentanaPrincipal w;
        w.Cargar({});
        marcarBase(w, QList<int>(14, 1));
        // Makes step 0 the current one first, so there is a known step to stay on.
        pulsarBoton(w, Paso::botones, 0);
        {
            // The window counts as busy while the guard lives. The press inside the block has to
            // be dropped as a whole, leaving the step, the button colours and the visible panel as
            // they were.
            BusyGuard ocupado(w.estadoOcupado());
            pulsarBoton(w, Paso::botones, 2);
        }
        QCOMPARE(w.estado().pasoActual(), 0);
        QCOMPARE(BotonesPaso::color(control(w, Paso::botones, 2)), BotonesPaso::ColorNormal);
        QVERIFY(!w.panelGenerar->isVisibleTo(&w));
        QVERIFY(w.pestanasBase->isVisibleTo(&w));
    }

    void pasoReducir()
    {
        VentanaPrincipal w;
        w.Cargar({});
        // The step works on a saved document, so a record is written to the disk and the state is
        // pointed at it instead of running a generation.
        const QString documento = joinPath(RutaTrabajo(), "q.tqr");
        RegCombinacion reg;
        reg.Al12 = 40;
        writeRecord(documento, 1, reg);
        w.estado().ArchivoCombinacion = documento;
        // First entry: a single column, no reduced ones and no conditions. There is nothing to
        // reduce, so both buttons are off while the grid of matches can still be used.
        w.estado().NumRegCnd = 1;
        w.estado().NumRegRed = 0;
        w.condiciones().NCond = 0;
        w.estado().setPasoHabilitado(3, true); // as a generation leaves it
        pulsarBoton(w, Paso::botones, 3);
        QVERIFY(w.panelReducir->isVisibleTo(&w));
        QVERIFY(!control(w.panelReducir, Reducir::botonReducir)->isEnabled());
        QVERIFY(!control(w.panelReducir, Reducir::botonInfo)->isEnabled());
        QVERIFY(control(w.panelReducir, Reducir::opcionesNivel, 1)->isChecked());
        QVERIFY(control(w.panelReducir, Reducir::rejillaPartidos)->isEnabled());
        QCOMPARE(control(w.panelReducir, Reducir::etiquetasCuentas, 0)->text(), QString(" 1"));

        reg.Al12 = 0;
        reg.Al10 = 7;
        writeRecord(documento, 1, reg);
        // Chosen by hand before the second entry, which must leave this option checked.
        control(w.panelReducir, Reducir::opcionesNivel, 0)->setChecked(true);
        // The second entry turns the inputs round: 2,500 columns, 3 reduced records and 2
        // conditions. Both buttons come on, and the grid of matches and the table button go off.
        w.estado().NumRegCnd = 2500;
        w.estado().NumRegRed = 3;
        w.condiciones().NCond = 2;
        pulsarBoton(w, Paso::botones, 3);
        QVERIFY(control(w.panelReducir, Reducir::opcionesNivel, 0)->isChecked());
        QVERIFY(control(w.panelReducir, Reducir::botonReducir)->isEnabled());
        QVERIFY(control(w.panelReducir, Reducir::botonInfo)->isEnabled());
        QVERIFY(!control(w.panelReducir, Reducir::rejillaPartidos)->isEnabled());
        QVERIFY(!control(w.panelReducir, Reducir::botonTabla)->isEnabled());
        QCOMPARE(control(w.panelReducir, Reducir::etiquetasCuentas, 0)->text(), QString(" 2.500"));
        QCOMPARE(control(w.panelReducir, Reducir::etiquetasCuentas, 2)->text(), QString(" 2"));
    }

    void pasoBoletos()
    {
        VentanaPrincipal w;
        w.Cargar({});
        w.estado().setPasoHabilitado(4, true); // as saving a generated set leaves it
        {
            // No document has been set yet, so the first press must end in an error box. The block
            // takes this FakeUi away before the presses that follow.
            FakeUi ui;
            pulsarBoton(w, Paso::botones, 4);
            QCOMPARE(ui.boxes.size(), 1);
            QVERIFY(ui.texts().first().startsWith("Error: "));
            QCOMPARE(ui.boxes.first().message.icon, Icon::Information);
        }
        const QString documento = joinPath(RutaTrabajo(), "q.tqr");
        RegCombinacion reg;
        // The record says that the reduced set is played, but the state has no reduced records.
        // The panel must choose the conditioned set and disable the other option in spite of the
        // saved choice.
        reg.Juega = QStringLiteral("red");
        writeRecord(documento, 1, reg);
        w.estado().ArchivoCombinacion = documento;
        // The 24 columns written here match the counts set in the state below, so that file and
        // state describe the same set.
        escribirColumnas(joinPath(RutaTrabajo(), "Cmb.tmp"), 24);
        w.base().setJornada(QStringLiteral("1"));
        w.estado().setAlDirecto(24);
        w.estado().setDobles(0);
        w.estado().setTriples(0);
        w.estado().NumRegCnd = 24;
        w.estado().NumColCnd = 24;
        w.estado().NumRegRed = 0;
        pulsarBoton(w, Paso::botones, 4);
        QVERIFY(control(w.panelBoletos, Boletos::opcionCondicionada)->isChecked());
        QVERIFY(!control(w.panelBoletos, Boletos::opcionReducida)->isEnabled());

        // With the conditioned records gone as well there is no set left to play, so neither
        // option is available and the print button goes off.
        w.estado().NumRegCnd = 0;
        pulsarBoton(w, Paso::botones, 4);
        QVERIFY(!control(w.panelBoletos, Boletos::opcionCondicionada)->isEnabled());
        QVERIFY(!control(w.panelBoletos, Boletos::opcionCondicionada)->isChecked());
        QVERIFY(!control(w.panelBoletos, Boletos::botonImprimirCara)->isEnabled());
    }

    void cierre_data()
    {
        QTest::addColumn<bool>("completa");
        QTest::addColumn<bool>("guardada");
        QTest::addColumn<int>("respuesta"); // -1: no question expected
        QTest::addColumn<bool>("cierra");
        // An incomplete base is not worth a question, even when it isn't saved. With a complete
        // one the question comes only if it is unsaved. "Sí" leads to the save dialog, and
        // cancelling that dialog keeps the window open just as "Cancelar" does.
        QTest::newRow("base incompleta") << false << false << -1 << true;
        QTest::newRow("guardada") << true << true << -1 << true;
        QTest::newRow("No") << true << false << int(Answer::No) << true;
        QTest::newRow("Cancelar") << true << false << int(Answer::Cancel) << false;
        QTest::newRow("Si sin nombre") << true << false << int(Answer::Yes) << false;
    }

    void cierre()
    {
        QFETCH(bool, completa);
        QFETCH(bool, guardada);
        QFETCH(int, respuesta);
        QFETCH(bool, cierra);
        tocar(joinPath(RutaTrabajo(), "Cmb.tmp"));
        tocar(joinPath(RutaTrabajo(), "Red.tmp"));
        FakeUi ui;
        // The answers are queued before the close, because the question is asked inside w.close().
        // For "Sí" the empty file name stands for a cancelled save dialog.
        if (respuesta >= 0)
            ui.answer(Answer(respuesta));
        if (respuesta == int(Answer::Yes))
            ui.saveFile(QString()); // save as, cancelled
        VentanaPrincipal w;
        w.show();
        QWidget herramienta;
        herramienta.show();
        // An open step 1 is how the window knows that the base is complete, so no match has to be
        // marked here.
        w.estado().setPasoHabilitado(1, completa);
        w.estado().setGuardada(guardada);

        QCOMPARE(w.close(), cierra);
        QCOMPARE(ui.boxes.size(), respuesta >= 0 ? 1 : 0);
        if (respuesta >= 0) {
            QCOMPARE(ui.texts().first(), QString("¿Desea guardar la Quiniela actual?"));
            QCOMPARE(ui.boxes.first().message.buttons, Buttons::YesNoCancel);
        }
        // Holds in all the rows: the other windows are closed even when the main window then stays
        // open.
        QVERIFY(!herramienta.isVisible());
        QCOMPARE(w.isVisible(), !cierra);
        // The file of conditioned columns goes with the window and must survive a refused close,
        // since the session still needs it. "Red.tmp" is kept in both cases.
        QCOMPARE(QFile::exists(joinPath(RutaTrabajo(), "Cmb.tmp")), !cierra);
        QVERIFY(QFile::exists(joinPath(RutaTrabajo(), "Red.tmp")));
    }

    void cierreDuranteUnTrabajo()
    {
        tocar(joinPath(RutaTrabajo(), "Cmb.tmp"));
        FakeUi ui;
        VentanaPrincipal w;
        w.show();
        // Set by hand in place of a running generation. No answer is queued: the one box only
        // informs, and the close is refused whatever the base holds.
        w.estado().Generando = true;
        QVERIFY(!w.close());
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(QFile::exists(joinPath(RutaTrabajo(), "Cmb.tmp")));
    }

    void reglasDeMenus()
    {
        VentanaPrincipal w;
        w.Cargar({});

        w.estado().setPasoHabilitado(1, true);
        // The menu rules run when a menu is about to show. Emitting the signal applies them
        // without opening a menu, which would wait for input.
        emit control(w, Menu::menuArchivo)->aboutToShow();
        QVERIFY(control(w, Menu::accionCopiarCondiciones)->isEnabled());
        w.estado().setPasoHabilitado(1, false);
        {
            // Step 1 is closed by now, but while the window is busy the rules leave the entry as
            // it was, enabled. Once the guard is gone, the next showing takes it away.
            BusyGuard ocupado(w.estadoOcupado());
            emit control(w, Menu::menuArchivo)->aboutToShow();
            QVERIFY(control(w, Menu::accionCopiarCondiciones)->isEnabled());
        }
        emit control(w, Menu::menuArchivo)->aboutToShow();
        QVERIFY(!control(w, Menu::accionCopiarCondiciones)->isEnabled());

        w.estado().NumRegCnd = 10;
        w.estado().NumRegRed = 0;
        emit control(w, Menu::menuVer)->aboutToShow();
        QVERIFY(control(w, Menu::accionQuinielas)->isEnabled());
        QVERIFY(control(w, Menu::accionListadoCondicionadas)->isEnabled());
        QVERIFY(!control(w, Menu::accionListadoReducidas)->isEnabled());
        // The counts are turned round. Only the entry for the quinielas follows NumRegCnd; the two
        // listing entries come out as in the first showing.
        w.estado().NumRegCnd = 0;
        w.estado().NumRegRed = 5;
        emit control(w, Menu::menuVer)->aboutToShow();
        QVERIFY(!control(w, Menu::accionQuinielas)->isEnabled());
        QVERIFY(control(w, Menu::accionListadoCondicionadas)->isEnabled());
        QVERIFY(!control(w, Menu::accionListadoReducidas)->isEnabled());

        emit control(w, Menu::menuResultados)->aboutToShow();
        QVERIFY(!control(w, Menu::accionComprobarAciertos)->isEnabled());
        // Checking results needs a chosen jornada, so a list of one is given to the base and its
        // first entry selected.
        w.cuadroBase->setJornadas({"4"});
        control(w.cuadroBase, Cuadro::listaJornadas)->setCurrentIndex(0);
        emit control(w, Menu::menuResultados)->aboutToShow();
        QVERIFY(control(w, Menu::accionComprobarAciertos)->isEnabled());
    }

    void botonesDeResultados()
    {
        VentanaPrincipal w;
        w.Cargar({});
        // Button 12 is the check of results and 14 the statistics, by the numbering of the
        // tooltips above. Pressing the first must not leave the second pressed.
        control(w, Herramientas::botones, 12)->trigger();
        QVERIFY(!control(w, Herramientas::botones, 14)->isChecked());
        FakeUi ui;
        ui.modal([](QDialog &) { return 0; }); // the league results window, left open
        control(w, Herramientas::botones, 9)->trigger();
        // Opening the league results presses button 11, the classifications, and not button 9,
        // which was triggered. It stays down until SoltarBotonBarra(11) lets it go.
        QVERIFY(control(w, Herramientas::botones, 11)->isChecked());
        QVERIFY(!control(w, Herramientas::botones, 9)->isChecked());
        w.SoltarBotonBarra(11);
        QVERIFY(!control(w, Herramientas::botones, 11)->isChecked());

        // Enabled by hand, so that the check after the button's press can see the entry being
        // turned off.
        control(w, Menu::accionQuinielas)->setEnabled(true);
        control(w, Herramientas::botones, 7)->trigger();
        QVERIFY(!control(w, Menu::accionQuinielas)->isEnabled());
    }

    void ventanasDeDatosJuntoALaPrincipal()
    {
        VentanaPrincipal w;
        w.show();
        QList<QPoint> posiciones;
        FakeUi ui;
        // One handler for each of the two dialogs below. Each notes where its dialog was placed
        // before it returns.
        for (int i = 0; i < 2; ++i) {
            ui.modal([&posiciones](QDialog &d) {
                posiciones << d.pos();
                return 0;
            });
        }
        QDialog equipos;
        equipos.setObjectName("equipos");
        equipos.setFixedSize(200, 100);
        w.MostrarVentanaDatos(&equipos);
        QDialog aciertos;
        aciertos.setObjectName("aciertos");
        aciertos.setFixedSize(200, 100);
        w.MostrarVentanaDatos(&aciertos);
        QCOMPARE(ui.modals, QStringList({"equipos", "aciertos"}));
        // Below the caption the desktop drew (none offscreen) and the menu bar.
        const int caption = w.geometry().top() - w.frameGeometry().top();
        // The place is given in twips, 1440 to the inch: at 96 pixels to the inch 4800 twips are
        // 320 pixels and 600 are 40. It is measured from the frame, so the caption's height has to
        // be added for the vertical part.
        QCOMPARE(posiciones[0].x(), w.frameGeometry().left() + twipsToPixels(4800));
        QCOMPARE(posiciones[0].y(),
                 w.frameGeometry().top() + caption + menuBarHeightPixels() + twipsToPixels(600));
        QCOMPARE(posiciones[1], posiciones[0]);

        // A window wider than the room beside the base forecast keeps its place as far as the
        // screen lets it, and is whole on the screen.
        QDialog ancha;
        // As wide as the room to the right of the usual place plus 50 pixels, so at that place it
        // would stick out 50 pixels past the main window.
        ancha.setFixedSize(w.frameGeometry().width() - twipsToPixels(4800) + 50, 100);
        ui.modal([&posiciones](QDialog &d) {
            posiciones << d.pos();
            return 0;
        });
        w.MostrarVentanaDatos(&ancha);
        const QRect pantalla = w.screen()->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 799 a
        // dialog 530 wide can start at 800 - 530 = 270 at most, and the smaller of that and the
        // usual place is expected.
        QCOMPARE(posiciones[2].x(),
                 std::min(posiciones[0].x(), pantalla.right() + 1 - ancha.width()));
        QVERIFY(pantalla.contains(QRect(posiciones[2], ancha.size())));
    }

    void cabeceraDeClasificacionCabe()
    {
        VentanaPrincipal w;
        w.Cargar({});
        const Grid &g = *control(w.pestanasBase, Base::rejillaClasificacion);
        const QFontMetrics medida(g.font());
        // The room the grid keeps on either side of a cell's text.
        const int margen =
            2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
        // Row 1 holds the headings. Each must fit in its column with the margin on both sides,
        // measured in the grid's own font, so a change of font or column width that cuts a heading
        // fails here and names it.
        for (int c = 0; c < g.cols(); ++c) {
            const QString texto = g.text(1, c);
            QVERIFY2(medida.horizontalAdvance(texto) + margen <= g.columnWidth(c),
                     qPrintable(texto));
        }
        QVERIFY(g.colWidth(1) > 282 * 3);
    }
};

CORVANTA_TEST_MAIN(TestVentanaPrincipal)
#include "tst_ventanaprincipal.moc"
