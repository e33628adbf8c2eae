// A player's whole week on the real main window, from a first start on an empty data folder to
// the hit check and the reports, with real files and real PDF output. The steps run in order
// and share the window; each one checks what it left behind before the next goes on.

#include "app/ui/avisoboletos.h"
#include "app/ui/botonespaso.h"
#include "app/ui/instanciaunica.h"
#include "app/ui/marcoestado.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanabienvenida.h"
#include "app/ui/ventanapresentacion.h"
#include "app/ui/ventanaprincipal.h"
#include "betfiles/ficherooficial.h"
#include "betfiles/ui/ventanaarchivojson.h"
#include "betfiles/ui/ventanaficherooficial.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "conditions/condicionesdocumento.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginagrupos.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/pestanascondiciones.h"
#include "condreport/ui/informecondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "generation/ajuste.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/printer.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "results/ui/ventanacomprobacionaciertos.h"
#include "season/registros.h"
#include "season/ui/ventanacalendario.h"
#include "season/ui/ventanaequipos.h"
#include "season/ui/ventanajornadasquiniela.h"
#include "season/ui/ventanaresultadosquiniela.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/pdfwords.h"
#include "support/teclearrejilla.h"
#include "support/ventanas.h"
#include "support/waits.h"
#include "syndicates/ui/dialogopena.h"
#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanapena.h"
#include "update/ui/comprobacionversioninternet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <memory>

namespace {

using Bienvenida = VentanaBienvenida::Controles;
using Aviso = AvisoBoletos::Controles;
using Cuadro = CuadroBase::Controles;
using Estado = MarcoEstado::Controles;
using Equipos = VentanaEquipos::Controles;
using Calendario = VentanaCalendario::Controles;
using Generar = PanelGenerar::Controles;
using JornadasQuiniela = VentanaJornadasQuiniela::Controles;
using Boletos = PanelBoletos::Controles;
using Imprimir = VentanaImprimirBoletos::Controles;
using Menu = MenuPrincipal::Controles;
using Paso = BotonesPaso::Controles;
using Principal = VentanaPrincipal::Controles;
using Rango = DialogoRangoImpresion::Controles;
using Oficial = VentanaFicheroOficial::Controles;
using ArchivoJson = VentanaArchivoJson::Controles;
using Reducir = PanelReducir::Controles;
using Resultados = VentanaResultadosQuiniela::Controles;
using Pena = DialogoPena::Controles;
using Aciertos = VentanaComprobacionAciertos::Controles;
using HojaPena = VentanaPena::Controles;

// The base: four triples, five doubles and five singles, 3^4 * 2^5 = 2,592 columns.
const std::array<const char *, 14> SignosBase = {"1X2", "1X2", "1X2", "1X2", "1X", "1X", "X2",
                                                 "1X",  "12",  "1",   "1",   "X",  "2",  "1"};
constexpr int ColumnasBase = 2592;

// The three conditions as the pages are set: 3 to 5 draws, no run of more than four "1", and at
// most one "1" among matches 1 to 3.
constexpr int MinX = 3, MaxX = 5, MaxSeguidos1 = 4, MaxUnosGrupo = 1;

// Kept as text because it is typed into the jornada boxes and looked up in the lists with
// findText(); the calendar and the first league jornada box use their own 0 or "1".
const QString Jornada = QStringLiteral("1");
const QString AvisoGoles = QStringLiteral(
    "Desde la Temporada 2014/2015 el Pleno al 15 se juega a goles. Tiene que introducir mediante "
    "el teclado los goles que marcará cada equipo con los siguientes valores: 0, 1, 2 o M (si son "
    "más de dos goles)");

// Path of one of the program's work files, such as Cmb.tmp or Red.tmp, which change as soon as the
// combination does. The files next to the saved document are reached through RutaCnd() and
// RutaRed() instead, and several steps compare the two sets.
QString trabajo(const char *nombre)
{
    return joinPath(RutaTrabajo(), QString::fromLatin1(nombre));
}

// Presses and releases a mouse button at the centre of a cell. visualRect() answers in viewport
// coordinates, so the events go to the viewport and not to the grid itself. The row has to be
// scrolled into view, as nothing here scrolls to it.
void pulsarCelda(Grid &g, int fila, int columna, Qt::MouseButton boton = Qt::LeftButton)
{
    const QPoint p = g.visualRect(g.model()->index(fila, columna)).center();
    QTest::mousePress(g.viewport(), boton, {}, p);
    QTest::mouseRelease(g.viewport(), boton, {}, p);
}

// Chooses an entry as the player would. setCurrentIndex() does not raise activated(), which Qt
// keeps for choices made by the user, so it is emitted by hand. When the text is not in the list,
// QVERIFY2 marks the test failed and leaves this helper only; the caller goes on.
void elegir(QComboBox &lista, const QString &texto)
{
    const int i = lista.findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    lista.setCurrentIndex(i);
    emit lista.activated(i);
}

// The report preview shown now under its declared name; nullptr when none is. Every report shows
// in a PreviewWindow, so only that name tells which report one is.
PreviewWindow *vistaAbierta(ControlName<PreviewWindow> vista)
{
    for (PreviewWindow *w : ventanasVisibles<PreviewWindow>())
        if (w->objectName() == vista.text())
            return w;
    return nullptr;
}

// Closes the window of type W shown now by its own button, as the player does.
template <class W> void pulsarEn(ControlName<QPushButton> boton)
{
    // The window is found by its type among those shown, so W must be the exact class wanted. Its
    // pointer is read again after the click, so the button may hide the window or have it deleted
    // later, but not destroy it during the click.
    W *ventana = ventanaVisible<W>();
    QVERIFY2(ventana, W::staticMetaObject.className());
    control(*ventana, boton)->click();
    QVERIFY(!ventana->isVisible());
}

// The longest run of `signo` in the 14 signs.
int racha(const char *signos, char signo)
{
    int mayor = 0, actual = 0;
    for (int m = 0; m < 14; ++m) {
        // Any other sign puts the run back to zero, and the longest one so far stays in `mayor`.
        // For "11X1112..." `actual` goes 1, 2, 0, 1, 2, 3, 0 and `mayor` ends that stretch at 3.
        actual = signos[m] == signo ? actual + 1 : 0;
        mayor = std::max(mayor, actual);
    }
    return mayor;
}

// The columns of the base that pass the three conditions, in generation order, counted here
// without the program's filter.
QList<QByteArray> condicionadasEsperadas()
{
    // Starts from one empty column, since with an empty list the loops would have nothing to
    // extend. Each match then multiplies the list by its number of signs: 3, 9, 27, 81 after the
    // triples, 2,592 after the doubles, and the singles leave it there. The last match varies
    // fastest, and generar() relies on that order when it compares the lists.
    QList<QByteArray> columnas{QByteArray()};
    for (const char *signos : SignosBase) {
        QList<QByteArray> siguientes;
        for (const QByteArray &c : columnas)
            for (const char *s = signos; *s; ++s)
                siguientes << c + *s;
        columnas = siguientes;
    }
    // "1X2X1121111X21" passes: three X, one "1" among the first three matches, and a longest run
    // of four "1" in matches 8 to 11. With a "1" in match 4 it would have two X and drop out. The
    // fixed X of match 12 counts as one of the draws in every column.
    QList<QByteArray> pasan;
    for (const QByteArray &c : columnas) {
        const auto x = c.count('X');
        const auto unos = c.left(3).count('1');
        if (x >= MinX && x <= MaxX && racha(c.constData(), '1') <= MaxSeguidos1 &&
            unos <= MaxUnosGrupo)
            pasan << c;
    }
    return pasan;
}

// Number of matches in which two columns differ, so the hits are 14 less this. It reads exactly 14
// signs from each side and looks for no terminator, which lets it take the raw data of a record as
// well as a QByteArray.
int diferencias(const char *a, const char *b)
{
    int d = 0;
    for (int m = 0; m < 14; ++m)
        d += a[m] != b[m] ? 1 : 0;
    return d;
}

// The records of a column file marked as played, in file order. The order matters to the callers:
// the slips, the official file and the choice of the winning bet all go by position in this list.
QList<RegColumna> jugadas(const QString &ruta)
{
    QList<RegColumna> j;
    for (const RegColumna &c : readRecords<RegColumna>(ruta))
        if (c.jugada())
            j << c;
    return j;
}

// The words after `prefijo` on the first line of the PDF that holds it, left to right.
QStringList linea(const QList<Word> &palabras, const QStringList &prefijo)
{
    // Words are gathered into lines by their height on the page, as the order in which a PDF
    // stores them need not be the reading order. A word joins a line when its centre is less than
    // 2 units from that of the line's first word: centres 100 and 101.5 go together, 102 starts
    // another line. The page has to match too, or lines at the same height on two pages would mix.
    QList<QList<Word>> lineas;
    for (const Word &p : palabras) {
        auto misma = std::find_if(lineas.begin(), lineas.end(), [&](const QList<Word> &l) {
            return l.first().page == p.page &&
                   qAbs(l.first().box.center().y() - p.box.center().y()) < 2;
        });
        if (misma == lineas.end())
            lineas.append({p});
        else
            misma->append(p);
    }
    for (QList<Word> &l : lineas) {
        // Sorting comes after all words are placed, because the grouping above compares with the
        // first word added, whichever side of the line it is on.
        std::sort(l.begin(), l.end(),
                  [](const Word &x, const Word &y) { return x.box.left() < y.box.left(); });
        QStringList textos;
        for (const Word &p : l)
            textos << p.text;
        // The prefix may stand anywhere in the line, and what comes before it is dropped. With
        // {"Apuestas", "jugadas:"} the conditions report gives {"208", "(156,00", "€)"}. The bound
        // on `i` passes over lines shorter than the prefix.
        for (qsizetype i = 0; i + prefijo.size() <= textos.size(); ++i)
            if (textos.mid(i, prefijo.size()) == prefijo)
                return textos.mid(i + prefijo.size());
    }
    // A missing label comes back as a visible text and not as an empty list, so a failed
    // comparison names the label that was not found and cannot be taken for a line with a blank
    // value.
    return {QStringLiteral("<no line %1>").arg(prefijo.join(u' '))};
}

QString etiqueta(const QLabel *l)
{
    return l->text().trimmed();
}

} // namespace

// Qt Test runs the private slots in the order they are declared and goes on with the next after
// one fails. A slot depends on the files and windows of those above it, so one cannot be moved or
// run alone, and the first failure is the one to read.
class TestFlujoCompleto : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Takes the place of the user for message boxes, modal dialogs, menus and file choosers.
    // Replies are queued before the action that needs them, because the action does not return
    // until its dialog has been dealt with.
    std::unique_ptr<FakeUi> m_ui;
    // Members are destroyed from the last to the first, so the update check goes before the window
    // it was built on, and the window before the instance.
    std::unique_ptr<SingleInstance> m_instancia;
    std::unique_ptr<VentanaPrincipal> m_w;
    std::unique_ptr<ComprobacionVersionInternet> m_comprobacion;
    // How many of the texts recorded by m_ui have already been handed out by cajas().
    qsizetype m_vistas = 0;

    // What the week keeps from one step to the next.
    QString m_documento;
    // Path of the peña file, set when it is created and used by the hit check, which copies counts
    // into it, and by its report.
    QString m_pena;
    QByteArray m_ganadora;              // 14 signs
    std::array<qint64, 7> m_aciertos{}; // bets with 15 down to 9 hits
    std::array<qint32, 4> m_cuentas{};  // NumRegCnd, NumColCnd, NumRegRed, NumColRed

    FakeUi &ui() { return *m_ui; }

    // The boxes shown since the last call.
    QStringList cajas()
    {
        // Reading the boxes uses them up: the mark moves to the end, and a second call returns
        // only what came later. Each step therefore compares its own boxes, and cleanup() finds
        // the ones a step did not ask for.
        const QStringList todas = m_ui->texts();
        const QStringList nuevas = todas.mid(m_vistas);
        m_vistas = todas.size();
        return nuevas;
    }

    // Asks the window each time, so it needs m_w alive and follows the season the window has open.
    QString carpetaTemporada() const { return joinPath(RutaTrabajo(), m_w->CarpetaTemporada); }

    // The program's start: main() in the same order, the splash let through.
    void iniciar()
    {
        // The instance is claimed before the window exists, and it is kept in a member so that it
        // lasts as long as the program would.
        m_instancia = std::make_unique<SingleInstance>(RutaTrabajo());
        QVERIFY(ComprobarInstanciaUnica(*m_instancia, RutaTrabajo()));
        m_w = std::make_unique<VentanaPrincipal>();
        // The check takes its context from the window and the window learns of the check
        // afterwards, so the two have to be built in this order.
        m_comprobacion =
            std::make_unique<ComprobacionVersionInternet>(m_w->contextoActualizacion(), m_w.get());
        m_w->setComprobacionVersion(m_comprobacion.get());
        // The queued reply would accept whatever dialog came first, so it also notes whether that
        // dialog was the splash. It must be queued before MostrarPresentacion(), which shows the
        // dialog and waits for it.
        bool presentacion = false;
        ui().modal([&](QDialog &d) {
            presentacion = qobject_cast<VentanaPresentacion *>(&d) != nullptr;
            return int(QDialog::Accepted);
        });
        QVERIFY(m_w->MostrarPresentacion());
        QVERIFY(presentacion);
        m_w->Cargar({});
        m_w->show();
        // Clicks and focus in the steps that follow need a window that is really on screen. A
        // failure here leaves iniciar() only, so the calling step still runs its own checks.
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get(), kLongWaitMs));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A data folder nobody has used, and settings of a first start except the update
        // check: the week must not go online.
        QDir(RutaTrabajo()).removeRecursively();
        // The old settings are removed before the update option is written; the other way round
        // the "NO" would be deleted with the file.
        for (const char *app : {Settings::kMainApp, Settings::kProgramApp})
            QFile::remove(Settings::filePath(QString::fromLatin1(app)));
        Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Actualizar"),
                       QStringLiteral("NO"));
        m_ui = std::make_unique<FakeUi>();
    }

    // Also runs when an earlier step failed, so the window may not exist. The update check is
    // destroyed before the window it refers to, and the fake user last, since closing the window
    // could still ask something.
    void cleanupTestCase()
    {
        if (m_w)
            m_w->close();
        m_comprobacion.reset();
        m_w.reset();
        QCOMPARE(m_ui->pending(), 0);
        m_ui.reset();
    }

    // Runs after every step. A reply still queued would be taken by a dialog of the next step, and
    // a box nobody compared would show up in its list, so both are caught in the step that caused
    // them.
    void cleanup()
    {
        QCOMPARE(m_ui->pending(), 0);
        QCOMPARE(cajas(), QStringList());
    }

    // ------------------------------------------------------------ 1. start-up as main() runs it

    void arranque()
    {
        iniciar();
        QCOMPARE(cajas(), QStringList());

        // A first start: the program's own season, empty, and the welcome window.
        QCOMPARE(m_w->CarpetaTemporada, QStringLiteral("Temporada1516"));
        QVERIFY(QFileInfo(carpetaTemporada()).isDir());
        // No jornada can be chosen yet; jornadaQuiniela() checks that this same list then holds
        // one.
        QCOMPARE(control(m_w->cuadroBase, Cuadro::listaJornadas)->count(), 0);
        pulsarEn<VentanaBienvenida>(Bienvenida::botonSalir);
    }

    // ------------------------------------------------------------ 2. the season

    void equipos()
    {
        QStringList nombres;
        for (int n = 1; n <= 20; ++n)
            nombres << QStringLiteral("Equipo %1").arg(n, 2, 10, QLatin1Char('0'));
        // The handler plays the whole visit to the window, from filling it in to leaving it, while
        // the trigger() further down waits for the dialog to end.
        ui().modal([&](QDialog &d) {
            // Widgets receive focus events only in the active window, and the two warnings
            // compared below depend on the count box being entered and left.
            QApplication::setActiveWindow(&d);
            control(d, Equipos::textoTemporada)->setText(QStringLiteral("15/16"));
            auto *cuenta = control(d, Equipos::textosCuenta, 0);
            cuenta->setFocus();
            // Selecting the text makes the typed 20 replace what the box shows instead of being
            // added to it.
            cuenta->selectAll();
            QTest::keyClicks(cuenta, QStringLiteral("20"));
            auto *nombre = control(d, Equipos::textosNombre, 0);
            nombre->setFocus();
            // All twenty names go through the first name box: Return enters one and the same box
            // takes the next. The two digits of "Equipo 01" to "Equipo 20" keep the names in the
            // same order whether sorted as text or by number.
            for (const QString &n : nombres) {
                nombre->setText(n);
                QTest::keyClick(nombre, Qt::Key_Return);
            }
            control(d, Equipos::botonSalir)->click();
            return d.result();
        });
        control(*m_w, Menu::accionEquipos)->trigger();
        // Entering the count box tells when it can change; leaving it stores it and warns.
        QCOMPARE(cajas(), (QStringList{"Sólo se puede cambiar el número de Equipos de la "
                                       "categoría mientras que no aparezca introducido ningún "
                                       "Equipo.",
                                       "Si no está seguro del número de equipos de la categoría "
                                       "rectifíquelo ahora, pues cuando introduzca equipos ya no "
                                       "lo podrá modificar."}));
        QCOMPARE(
            Settings::get(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("NEq1")),
            QStringLiteral("20"));
        QCOMPARE(control(*m_w, Principal::etiquetaTemporada)->text(),
                 QStringLiteral("Temporada 15/16"));
        const auto registros = readRecords<RegEquipo>(joinPath(carpetaTemporada(), ArchivoEquipos));
        QCOMPARE(registros.size(), 20);
        QCOMPARE(registros.first().Temporada.text(), QStringLiteral("15/16"));
    }

    void calendario()
    {
        ui().modal([&](QDialog &d) {
            auto *jornadas = control(d, Calendario::listaJornadas);
            // QCOMPARE returns without a value when it fails, which does not compile in a handler
            // that returns int, so it sits in a small lambda of its own. The 38 comes from the 20
            // teams stored before: each meets the other 19 twice, 2 * 19 jornadas.
            [&] { QCOMPARE(jornadas->count(), 38); }();
            jornadas->setCurrentIndex(0);
            auto *fecha = control(d, Calendario::textoFecha);
            fecha->setFocus();
            // This dialog is not made the active window, so setFocus() alone may bring no focus
            // event. It is sent by hand so that the date box behaves as when the player enters it.
            QFocusEvent entrada(QEvent::FocusIn);
            QCoreApplication::sendEvent(fecha, &entrada);
            QTest::keyClicks(fecha, QStringLiteral("23/08/15"));
            Grid *equipos = control(d, Calendario::rejillaEquipos);
            // Each right click opens a menu, so its choice has to be queued first, one per click.
            // The teams fill the matches in turn, home then away: rows 0 and 1 make the first
            // match, and 20 rows make the 10 matches counted below.
            for (int fila = 0; fila < 20; ++fila) {
                ui().menu(QStringLiteral("Agregar completando"));
                pulsarCelda(*equipos, fila, 0, Qt::RightButton);
            }
            control(d, Calendario::botonGuardar)->click();
            control(d, Calendario::botonSalir)->click();
            return d.result();
        });
        control(*m_w, Menu::accionJornadasLiga)->trigger();
        QCOMPARE(cajas(), QStringList());
        const auto partidos =
            readRecords<RegPartidoLiga>(joinPath(carpetaTemporada(), ArchivoLiga));
        QCOMPARE(partidos.size(), 10);
        QCOMPARE(partidos[0].EquipoLocal.trimmed(), QStringLiteral("Equipo 01"));
        QCOMPARE(partidos[0].EquipoVisitante.trimmed(), QStringLiteral("Equipo 02"));
        QCOMPARE(partidos[9].Jornada, quint8(1));
    }

    // Ten matches of the league jornada and five of teams outside the season.
    void jornadaQuiniela()
    {
        ui().modal([&](QDialog &d) {
            // The list is editable and has no jornada yet, so the number is typed into its line
            // edit; there is no entry to select.
            QTest::keyClicks(control(d, JornadasQuiniela::listaJornadas)->lineEdit(), Jornada);
            auto *fecha = control(d, JornadasQuiniela::textoFecha);
            QFocusEvent entrada(QEvent::FocusIn);
            QCoreApplication::sendEvent(fecha, &entrada);
            QTest::keyClicks(fecha, QStringLiteral("23/08/15"));
            // The division may already be the current one, in which case setCurrentIndex() signals
            // nothing. Emitting activated() makes the window act on the choice either way.
            auto *division = control(d, JornadasQuiniela::listaDivisiones);
            division->setCurrentIndex(0);
            emit division->activated(0);
            QTest::keyClicks(control(d, JornadasQuiniela::textosJornadaLiga, 0),
                             QStringLiteral("1"));
            Grid *equipos = control(d, JornadasQuiniela::rejillaEquipos);
            for (int fila = 0; fila < 20; ++fila) {
                ui().menu(QStringLiteral("Agregar completando"));
                pulsarCelda(*equipos, fila, 0, Qt::RightButton);
            }
            auto *otros = control(d, JornadasQuiniela::textoOtrosEquipos);
            // Ten outside teams make matches 11 to 15, so the last one has "Otro 10" as its away
            // team. With the 20 league teams that is 30 names for 15 matches.
            for (int n = 1; n <= 10; ++n) {
                QTest::mousePress(otros, Qt::LeftButton);
                QTest::keyClicks(otros, QStringLiteral("Otro %1").arg(n));
                QTest::keyClick(otros, Qt::Key_Return);
            }
            control(d, JornadasQuiniela::botonGuardar)->click();
            control(d, JornadasQuiniela::botonSalir)->click();
            return d.result();
        });
        control(*m_w, Menu::accionJornadasQuiniela)->trigger();
        QCOMPARE(cajas(), QStringList());
        const auto partidos =
            readRecords<RegPartidoQuiniela>(joinPath(carpetaTemporada(), ArchivoQuiniela));
        QCOMPARE(partidos.size(), 15);
        QCOMPARE(partidos[0].EquipoLocal.trimmed(), QStringLiteral("Equipo 01"));
        QCOMPARE(partidos[14].EquipoVisitante.trimmed(), QStringLiteral("Otro 10"));
        // The main window's list must take up the new jornada at once, without a restart, since
        // base() chooses it there next.
        QCOMPARE(control(m_w->cuadroBase, Cuadro::listaJornadas)->count(), 1);
        QCOMPARE(control(m_w->cuadroBase, Cuadro::listaJornadas)->itemText(0), Jornada);
    }

    // ------------------------------------------------------------ 3. the base

    void base()
    {
        elegir(*control(m_w->cuadroBase, Cuadro::listaJornadas), Jornada);
        Grid &g = *control(m_w->cuadroBase, Cuadro::rejillaBase);
        QCOMPARE(g.text(0, 1), QStringLiteral("Equipo 01 - Equipo 02"));
        // The column of a sign is its place in "1X2" counted from the first sign column: for a
        // match with "X2" the cells clicked are at offsets 1 and 2.
        for (int m = 0; m < 14; ++m)
            for (const char *s = SignosBase[size_t(m)]; *s; ++s)
                pulsarCelda(g, m,
                            CuadroBase::ColPrimerSigno + int(QByteArrayView("1X2").indexOf(*s)));
        // In the Pleno al 15 row the two goal cells are at offsets 0 and 2. The keys go to the
        // grid after each click, and the "m" is typed in lower case to see it stored as "1M".
        pulsarCelda(g, PronosticoBase::FilaPleno, CuadroBase::ColPrimerSigno);
        QTest::keyClicks(&g, QStringLiteral("1"));
        pulsarCelda(g, PronosticoBase::FilaPleno, CuadroBase::ColPrimerSigno + 2);
        QTest::keyClicks(&g, QStringLiteral("m"));
        QCOMPARE(cajas(), (QStringList{AvisoGoles, AvisoGoles}));

        const EstadoCombinacion &e = m_w->estado();
        QCOMPARE(e.Pleno15Base, QStringLiteral("1M"));
        // 2,592 is 3^4 * 2^5, so it agrees with the four triples and five doubles checked next.
        // The values are optional, and comparing with a filled one also fails when the program has
        // none to give.
        QCOMPARE(e.alDirecto(), std::optional<double>(ColumnasBase));
        QCOMPARE(e.triples(), std::optional<int>(4));
        QCOMPARE(e.dobles(), std::optional<int>(5));
        QVERIFY(e.pasoHabilitado(1));
    }

    // ------------------------------------------------------------ 4. three conditions

    void condiciones()
    {
        using Seguidos = PaginaSeguidos::Controles;
        using Generales = PaginaGenerales::Controles;
        using Grupos = PaginaGrupos::Controles;
        // The steps are counted from zero: 0 is the base, 1 the conditions, 2 generating, 3
        // reducing and 4 the slips.
        control(*m_w, Paso::botones, 1)->click();
        PestanasCondiciones &p = *m_w->pestanasCondiciones;
        QVERIFY(p.isVisible());
        const EstadoCondiciones &c = m_w->condiciones();

        p.setCurrentIndex(CondGenerales);
        // The count n stands on row n + 1 of this grid, and column 2 is that of the X. The first
        // click sets the lower limit and the second the upper: rows 4 and 6 give 3 and 5.
        clicEnCelda(*control(p, Generales::rejillaGenerales), MinX + 1, 2);
        clicEnCelda(*control(p, Generales::rejillaGenerales), MaxX + 1, 2);
        QCOMPARE(c.MinXF, quint8(MinX));
        QCOMPARE(c.MaxXF, quint8(MaxX));

        p.setCurrentIndex(CondSeguidos);
        elegir(*control(p, Seguidos::listasSeguidos, 1), QString::number(MaxSeguidos1));
        QCOMPARE(c.Max1SF, quint8(MaxSeguidos1));

        p.setCurrentIndex(CondGrupos);
        // The first three rows put matches 1 to 3 in the group. In the range grid the counts run
        // along the columns, shifted by one: columns 1 and 2 of the row for "1" give a minimum of
        // 0 and a maximum of 1.
        for (int m = 0; m < 3; ++m)
            clicEnCelda(*control(p, Grupos::rejillaPartidosGrupo), m, 1);
        clicEnCelda(*control(p, Grupos::rejillaRangosGrupo), 1, 1);
        clicEnCelda(*control(p, Grupos::rejillaRangosGrupo), 1, MaxUnosGrupo + 1);
        QVERIFY(c.GrupoActivo[0]);
        QCOMPARE(c.GrupoMin1F[0], quint8(0));
        QCOMPARE(c.GrupoMax1F[0], quint8(MaxUnosGrupo));

        // One condition per page used, however many limits each one has.
        QCOMPARE(c.NCond, 3);
        QCOMPARE(cajas(), QStringList());
    }

    // ------------------------------------------------------------ 5. generate, reduce, play

    void generar()
    {
        control(*m_w, Paso::botones, 2)->click();
        QCOMPARE(control(m_w->panelGenerar, Generar::botonGenerar)->text(),
                 QStringLiteral("&Generar"));
        pulsarBoton(m_w->panelGenerar, Generar::botonGenerar);
        QCOMPARE(cajas(), QStringList());
        // The notice to save before making the slips, closed by its "&Aceptar".
        pulsarEn<AvisoBoletos>(Aviso::botonAceptar);

        QList<QByteArray> esperadas = condicionadasEsperadas();
        const EstadoCombinacion &e = m_w->estado();
        // The expected count is worked out in this test and not written as a number, so changing
        // the base or the limits at the top needs no new figure here.
        QCOMPARE(e.NumRegCnd, qint32(esperadas.size()));
        QCOMPARE(e.NumColCnd, e.NumRegCnd);
        QList<QByteArray> generadas;
        for (const RegColumna &c : readRecords<RegColumna>(trabajo("Cmb.tmp"))) {
            QCOMPARE(QByteArray(c.Pleno.data(), 2), QByteArray("1M"));
            generadas << QByteArray(c.Signos.data(), 14);
        }
        // Compares content and order together, so a column missing, repeated or out of place fails
        // here even when the count is right.
        QCOMPARE(generadas, esperadas);
        // Every column of the base is either kept or rejected, and a rejected one is counted under
        // a single condition. The sum would pass 2,592 if a column that breaks two conditions were
        // counted twice.
        QCOMPARE(m_w->condiciones().Rechazos.NGral + m_w->condiciones().Rechazos.NSeg +
                     m_w->condiciones().Rechazos.RechazosGrupo[0] + e.NumRegCnd,
                 double(ColumnasBase));
    }

    void reducir()
    {
        control(*m_w, Paso::botones, 3)->click();
        QCOMPARE(control(m_w->panelReducir, Reducir::opcionesNivel, 1)->text(),
                 QStringLiteral(" Reducir al 12"));
        control(m_w->panelReducir, Reducir::opcionesNivel, 1)->click();
        pulsarBoton(m_w->panelReducir, Reducir::botonReducir);
        QCOMPARE(cajas(), QStringList());
        // The notice to save before making the slips, closed by its "&Aceptar".
        pulsarEn<AvisoBoletos>(Aviso::botonAceptar);

        const EstadoCombinacion &e = m_w->estado();
        QCOMPARE(e.Reduce, 1);
        const auto reducidas = readRecords<RegColumna>(trabajo("Red.tmp"));
        QCOMPARE(qsizetype(e.NumRegRed), reducidas.size());
        // More than one slip's worth of eight columns, and fewer than before, so the reduction did
        // something and left enough for the steps that follow.
        QVERIFY(e.NumRegRed > 8 && e.NumRegRed < e.NumRegCnd);
        // Al 12: every conditioned column is at most two signs away from a reduced one.
        const QList<QByteArray> condicionadas = condicionadasEsperadas();
        // Covering is tested by brute force, each conditioned column against all the reduced ones.
        // Two differing signs leave 14 - 2 = 12 hits, so whichever conditioned column wins, some
        // reduced one has at least 12.
        for (const QByteArray &c : condicionadas) {
            bool cubierta = false;
            for (const RegColumna &r : reducidas)
                cubierta = cubierta || diferencias(c.constData(), r.Signos.data()) <= 2;
            QVERIFY2(cubierta, c.constData());
        }
        // A reduced set could cover the others with columns that break the conditions; this makes
        // sure it was drawn from the conditioned ones.
        for (const RegColumna &r : reducidas)
            QVERIFY(condicionadas.contains(QByteArray(r.Signos.data(), 14)));
    }

    void jugarReducidaAjustada()
    {
        // The slips step needs the combination saved.
        m_documento = m_dir.filePath(QStringLiteral("semana.tqr"));
        ui().saveFile(m_documento);
        control(*m_w, Menu::accionGuardarComo)->trigger();
        QCOMPARE(cajas(), QStringList());
        QVERIFY(QFileInfo::exists(m_documento));
        QCOMPARE(control(m_w->marcoEstado, Estado::etiquetaGuardada)->text(), QStringLiteral("SI"));

        control(*m_w, Paso::botones, 4)->click();
        EstadoCombinacion &e = m_w->estado();
        // Copied before the click, because choosing the reduced set may add a column and e is the
        // program's live state.
        const qint32 reducidas = e.NumColRed;
        QStringList esperadas;
        // Whether the question comes depends on how many columns the reduction left. The answer is
        // queued only when it will be asked, since an unused one would fail cleanup(). Answering
        // No to adding the column by hand makes the program add one at random, which the second
        // box reports.
        if (UnaColumnaEnUltimoBoleto(reducidas)) {
            ui().answer(Answer::No);
            esperadas << QStringLiteral("Es preciso agregar una columna para completar el "
                                        "último boleto. ¿Desea añadirla manualmente?")
                      << QStringLiteral("Se ha añadido una columna aleatoriamente.");
        }
        control(m_w->panelBoletos, Boletos::opcionReducida)->click();
        QCOMPARE(cajas(), esperadas);
        QVERIFY(control(m_w->panelBoletos, Boletos::opcionReducida)->isChecked());
        QVERIFY(!m_w->juegaCondicionada());
        const QString red = RutaRed(m_documento);
        QCOMPARE(qsizetype(e.NumColRed), jugadas(red).size());

        // Up to 26 full slips, enough for the official bet file: columns of the base are
        // added to the reduced set.
        const QList<RegColumna> antes = jugadas(red);
        // 26 slips of 8 bets. The later steps divide the bets by 8 with no remainder because of
        // this number.
        const qint32 apuestas = 208;
        QVERIFY(antes.size() < apuestas);
        control(m_w->panelBoletos, Boletos::textoAjuste)->setText(QString::number(apuestas));
        control(*m_w->panelBoletos, Boletos::botonAjustar)->click();
        QCOMPARE(cajas(), QStringList());
        QCOMPARE(e.NumColRed, apuestas);
        QCOMPARE(jugadas(red).size(), qsizetype(apuestas));
        // The work file and the one beside the document must hold the same bets, as the slips and
        // the official file are compared with the latter.
        QCOMPARE(jugadas(trabajo("Red.tmp")), jugadas(red));
        const QList<RegColumna> despues = jugadas(red);
        // The added columns go after the ones there were, which keep their places.
        QCOMPARE(despues.mid(0, antes.size()), antes);
        // A set drops repeats, so equal sizes below mean that no column is played twice. The inner
        // loop checks that each added column still belongs to the base.
        QSet<QByteArray> distintas;
        for (const RegColumna &c : despues) {
            const QByteArray signos(c.Signos.data(), 14);
            distintas.insert(signos);
            for (int m = 0; m < 14; ++m)
                QVERIFY(QByteArrayView(SignosBase[size_t(m)]).contains(signos[m]));
        }
        QCOMPARE(distintas.size(), despues.size());
        QVERIFY(control(*m_w->panelBoletos, Boletos::botonArchivoOficial)->isEnabled());
        QCOMPARE(etiqueta(control(m_w->panelBoletos, Boletos::etiquetaJugadas)),
                 QString::number(apuestas));
        // Adjusting writes the files of the document itself, so the combination still counts as
        // saved.
        QCOMPARE(control(m_w->marcoEstado, Estado::etiquetaGuardada)->text(), QStringLiteral("SI"));
        const auto reg = readRecord<RegCombinacion>(m_documento, 1);
        QCOMPARE(QByteArray(reg.Juega.data(), 3), QByteArray("red"));
    }

    // ------------------------------------------------------------ 6. slips printed to a PDF

    void imprimirBoletos()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("boletos.pdf"));
        FakePrinters impresoras({"PDF"}, "PDF");
        QPrinter &printer = currentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(18, 24, 18, 24), QPageLayout::Point);
        // The margins are read back and not assumed, since the printer may change those it is
        // given. The search for ink adds them to every position.
        const QMarginsF margen = printer.pageLayout().margins(QPageLayout::Point);

        // A value no count can have, so a handler that never ran fails the comparison below.
        int boletos = -1;
        // The replies nest: the range dialog opens inside the click on "print all", while the
        // first handler is still running, and takes the second one. The order of the queue is the
        // order in which the dialogs appear.
        ui().modal([&](QDialog &d) {
                auto &v = dynamic_cast<VentanaImprimirBoletos &>(d);
                boletos = v.numeroBoletos();
                control(v, Imprimir::botonImprimirTodos)->click();
                control(v, Imprimir::botonSalir)->click();
                return d.result();
            })
            .modal([](QDialog &d) {
                control(d, Rango::botonAceptar)->click();
                return d.result();
            })
            .answer(Answer::Ok);
        QVERIFY(control(m_w->panelBoletos, Boletos::botonImprimirCara)->isEnabled());
        pulsarBoton(m_w->panelBoletos, Boletos::botonImprimirCara);
        QCOMPARE(ui().modals.mid(ui().modals.size() - 2),
                 (QStringList{Imprimir::ventana.text(), Rango::ventana.text()}));
        QCOMPARE(cajas().size(), 1); // the slips to put in the printer

        const QList<RegColumna> jugadas_ = jugadas(RutaRed(m_documento));
        QCOMPARE(boletos, int(jugadas_.size() / 8));
        QCOMPARE(pdfPages(pdf), boletos);

        // Slip 1, first column, match 1: the mark's place is inked and the places of the other
        // two signs of that column and match are blank.
        const QString png = m_dir.filePath(QStringLiteral("boleto1"));
        // Needs pdftoppm on the path. At 144 dots per inch a point is two pixels, hence the
        // factors of 2 below, and -singlefile makes the output name exactly the given one plus
        // ".png".
        QCOMPARE(
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {"-r", "144", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, png}),
            0);
        const QImage pagina(png + QStringLiteral(".png"));
        QVERIFY(!pagina.isNull());
        // The factory calibration for slips fed landscape, in twips.
        const double origenX = 2340, origenY = 1040, pasoX = 4882.0 / 23;
        // Counts the dark pixels in a square of 8 points, 16 by 16 pixels, where a sign's mark
        // would be. Twips are divided by 20 to get points. With margins of 18 and 24, the "1"
        // starts at 2340 / 20 + 18 = 135 across and 1040 / 20 + 24 = 76 down. The signs are about
        // 10.6 points apart, so the squares of two neighbours do not overlap.
        const auto tinta = [&](int signo) {
            const QPointF arriba((origenX + signo * pasoX) / 20 + margen.left(),
                                 origenY / 20 + margen.top());
            int oscuros = 0;
            for (int y = int(arriba.y() * 2); y < int((arriba.y() + 8) * 2); ++y)
                for (int x = int(arriba.x() * 2); x < int((arriba.x() + 8) * 2); ++x)
                    oscuros += qGray(pagina.pixel(x, y)) < 128 ? 1 : 0;
            return oscuros;
        };
        // Place of the played sign, 0 to 2 in "1X2". Requiring no ink at the other two catches a
        // mark that is shifted or printed twice, which looking for the ink alone would miss.
        const int marcado = int(QByteArrayView("1X2").indexOf(jugadas_.first().Signos[0]));
        for (int s = 0; s < 3; ++s) {
            if (s == marcado)
                QVERIFY2(tinta(s) > 0, "no ink where the mark goes");
            else
                QCOMPARE(tinta(s), 0);
        }
    }

    // ------------------------------------------------------------ 7. the official bet file

    void ficheroOficial()
    {
        const QString salida = m_dir.filePath(QStringLiteral("salida"));
        QVERIFY(QDir().mkpath(salida));
        // Queued in the order in which the program asks: the window, a box, the folder to write in
        // and a last question. The file takes its name from the text typed, apuesta, plus ".json".
        ui().modal([&](QDialog &d) {
                auto &v = dynamic_cast<VentanaFicheroOficial &>(d);
                control(v, Oficial::textoReceptor)->setText(QStringLiteral("12345"));
                control(v, Oficial::textoNombre)->setText(QStringLiteral("apuesta"));
                control(v, Oficial::botonGenerar)->click();
                return d.result();
            })
            .answer(Answer::Ok)
            .folder(salida)
            .answer(Answer::Yes);
        QVERIFY(control(*m_w->panelBoletos, Boletos::botonArchivoOficial)->isEnabled());
        control(*m_w->panelBoletos, Boletos::botonArchivoOficial)->click();
        const QStringList vistas = cajas();
        QCOMPARE(vistas.size(), 3);
        QCOMPARE(vistas.last(), QStringLiteral("Proceso terminado."));

        const QString ruta = salida + QStringLiteral("/apuesta.json");
        const QByteArray bytes = readFile(ruta);
        const QList<RegColumna> jugadas_ = jugadas(RutaRed(m_documento));
        const qint64 boletos = jugadas_.size() / 8;

        // Read as any JSON reader would, the hash recomputed here.
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject cabecera = doc.object()["asm"].toObject()["cabecera"].toObject();
        // The first year of the season and the jornada padded to three digits.
        QCOMPARE(cabecera["idSorteo"].toString(), QStringLiteral("2015/001"));
        QCOMPARE(cabecera["idReceptor"].toInteger(), qint64(12345));
        QCOMPARE(cabecera["totalBoletos"].toInteger(), boletos);
        QCOMPARE(cabecera["totalApuestasSencillas"].toInteger(), qint64(jugadas_.size()));
        // The amount is in cents, 75 for each bet: 208 * 75 = 15600, which the windows and the
        // reports show as 156,00.
        QCOMPARE(cabecera["importeTotal"].toInteger(), qint64(jugadas_.size()) * 75);
        // The hash covers six header values joined with nothing between them, so their order and
        // format count. After the game number this file gives "2015/001", "12345", "26", "208" and
        // "15600", that is 2015/001123452620815600. Its MD5 is written in upper-case hexadecimal.
        const QByteArray texto =
            QByteArray::number(cabecera["idJuego"].toInteger()) +
            cabecera["idSorteo"].toString().toLatin1() +
            QByteArray::number(cabecera["idReceptor"].toInteger()) +
            QByteArray::number(cabecera["totalBoletos"].toInteger()) +
            QByteArray::number(cabecera["totalApuestasSencillas"].toInteger()) +
            QByteArray::number(cabecera["importeTotal"].toInteger());
        QCOMPARE(cabecera["hash"].toString().toLatin1(),
                 QCryptographicHash::hash(texto, QCryptographicHash::Md5).toHex().toUpper());
        QCOMPARE(doc.object()["asm"].toObject()["apuestas"].toArray().size(), boletos);

        // Read back by the program: the same bets, in order.
        FicheroOficial::Lectura lectura;
        QVERIFY(FicheroOficial::LeerArchivo(ruta, lectura));
        QList<RegColumna> leidas;
        // A slip of the file holds several bets, so each is opened into its columns and joined to
        // the list before comparing. The comparison covers the whole records, the Pleno al 15
        // included.
        for (const RegBoleto &b : lectura.boletos)
            leidas << FicheroOficial::Columnas(b.combinacion);
        QCOMPARE(leidas, jugadas_);

        // And by its window ("Leer JSON"), which shows the header as the file holds it.
        ui().openFile(ruta);
        control(*m_w, Menu::accionArchivoJson)->trigger();
        QCOMPARE(cajas(), QStringList());
        QCoreApplication::processEvents(); // it shows above the main window once events run
        auto *ventana = ventanaVisible<VentanaArchivoJson>();
        QVERIFY(ventana);
        // The window splits "2015/001" into two boxes, one for the year and one for the number.
        QCOMPARE(control(*ventana, ArchivoJson::textosCabecera, 3)->text(), QStringLiteral("001"));
        QCOMPARE(control(*ventana, ArchivoJson::textosCabecera, 1)->text(), QStringLiteral("2015"));
        QCOMPARE(control(*ventana, ArchivoJson::textosCabecera, 0)->text(),
                 QStringLiteral("12345"));
        QCOMPARE(etiqueta(control(*ventana, ArchivoJson::valoresCabecera, 7)),
                 QString::number(jugadas_.size()));
        QCOMPARE(etiqueta(control(*ventana, ArchivoJson::valoresCabecera, 8)),
                 QString::number(boletos));
        QCOMPARE(etiqueta(control(*ventana, ArchivoJson::valoresCabecera, 0)),
                 QStringLiteral("156,00"));
        QCOMPARE(etiqueta(control(*ventana, ArchivoJson::valoresCabecera, 6)),
                 cabecera["hash"].toString());
        QCOMPARE(etiqueta(control(*ventana, ArchivoJson::valoresCabecera, 1)),
                 QStringLiteral("SI"));
        control(*ventana, ArchivoJson::botonSalir)->click();
    }

    // ------------------------------------------------------------ 8. saved, reset, opened again

    void guardarYAbrir()
    {
        control(*m_w, Menu::accionGuardar)->trigger();
        QCOMPARE(cajas(), QStringList());
        EstadoCombinacion &e = m_w->estado();
        // Copied out before the reset, because e refers to the state that Nueva empties. The
        // member copy serves the last step, which compares it after a restart.
        const std::array<qint32, 4> cuentas = {e.NumRegCnd, e.NumColCnd, e.NumRegRed, e.NumColRed};
        m_cuentas = cuentas;
        // The conditions are compared as the bytes of a record. Both records start empty and
        // receive only the conditions, so any difference comes from these.
        RegCombinacion r;
        guardarCondiciones(m_w->condiciones(), r);
        const QByteArray condiciones = r.encode();
        const int nCond = m_w->condiciones().NCond;
        const QByteArray cnd = readFile(RutaCnd(m_documento));
        const QByteArray red = readFile(RutaRed(m_documento));
        const auto marcas = m_w->base().marcas();
        QVERIFY(!cnd.isEmpty() && !red.isEmpty());

        // Everything has just been saved, so no question about losing changes may appear. The zero
        // counts then prove that what is compared after opening came from the file and was not
        // left over in memory.
        control(*m_w, Menu::accionNueva)->trigger();
        QCOMPARE(cajas(), QStringList());
        QCOMPARE(e.NumRegCnd, 0);
        QCOMPARE(e.NumRegRed, 0);
        QCOMPARE(m_w->condiciones().NCond, 0);
        QVERIFY(e.ArchivoCombinacion.isEmpty());

        ui().openFile(m_documento);
        control(*m_w, Menu::accionAbrir)->trigger();
        QCOMPARE(cajas(), QStringList());
        QCOMPARE(e.ArchivoCombinacion, m_documento);
        QCOMPARE((std::array<qint32, 4>{e.NumRegCnd, e.NumColCnd, e.NumRegRed, e.NumColRed}),
                 cuentas);
        RegCombinacion abierto;
        guardarCondiciones(m_w->condiciones(), abierto);
        QCOMPARE(abierto.encode(), condiciones);
        QCOMPARE(m_w->condiciones().NCond, nCond);
        QVERIFY(m_w->base().marcas() == marcas);
        QCOMPARE(e.Pleno15Base, QStringLiteral("1M"));
        QCOMPARE(readFile(RutaCnd(m_documento)), cnd);
        QCOMPARE(readFile(RutaRed(m_documento)), red);
        // Opening fills the work files from those of the document, byte for byte; the steps for
        // the slips go on from these.
        QCOMPARE(readFile(trabajo("Cmb.tmp")), cnd);
        QCOMPARE(readFile(trabajo("Red.tmp")), red);

        // The played set as it was left.
        control(*m_w, Paso::botones, 4)->click();
        QCOMPARE(cajas(), QStringList());
        QVERIFY(control(m_w->panelBoletos, Boletos::opcionReducida)->isChecked());
        QCOMPARE(etiqueta(control(m_w->panelBoletos, Boletos::etiquetaJugadas)),
                 QString::number(cuentas[3]));
    }

    // ------------------------------------------------------------ 9. result and hit check

    void resultado()
    {
        // The winning column: the signs of the fourth bet played and the base's Pleno al 15.
        const QList<RegColumna> jugadas_ = jugadas(RutaRed(m_documento));
        // Taking a bet that was played guarantees one with all 14 signs right. With the base's own
        // Pleno as the result, it reaches 15 hits.
        m_ganadora = QByteArray(jugadas_.at(3).Signos.data(), 14);
        ui().modal([&](QDialog &d) {
            auto &v = dynamic_cast<VentanaResultadosQuiniela &>(d);
            auto *jornadas = control(v, Resultados::listaJornadas);
            jornadas->setCurrentIndex(jornadas->findText(Jornada));
            emit jornadas->activated(jornadas->currentIndex());
            auto *rejilla = control(v, Resultados::rejillaResultados);
            rejilla->setFocus();
            // The 14 signs are typed in one go, the grid moving from match to match by itself, and
            // the Pleno is entered afterwards.
            QTest::keyClicks(rejilla, QString::fromLatin1(m_ganadora));
            QTest::keyClick(rejilla, Qt::Key_Delete);
            QTest::keyClicks(rejilla, QStringLiteral("1m"));
            control(v, Resultados::botonGuardar)->click();
            return 0;
        });
        control(*m_w, Menu::accionResultadosQuiniela)->trigger();
        QCOMPARE(cajas(), QStringList());
        const auto registros =
            readRecords<RegJornada>(joinPath(carpetaTemporada(), ArchivoJornadas));
        QCOMPARE(registros.size(), 1);
        // The stored column is longer than the 14 signs, so only its start is compared.
        QCOMPARE(registros[0].Columna.text().left(14).toLatin1(), m_ganadora);
    }

    void penaCreada()
    {
        // The menu is not really opened here, so its signal is emitted by hand to let the program
        // prepare the entries before one is triggered.
        emit control(*m_w, Menu::menuPenas)->aboutToShow();
        control(*m_w, Menu::accionCrearPena)->trigger();
        // This dialog does not block: trigger() returns with it open, so it is fetched and filled
        // in here and not in a queued handler.
        DialogoPena *d = DialogoPena::abierto();
        QVERIFY(d);
        control(d, Pena::textoNombre)->setText(QStringLiteral("Peña de la Semana"));
        control(d, Pena::textoNombreReducido)->setText(QStringLiteral("Semana"));
        control(d, Pena::botonAceptar)->click();
        QCOMPARE(cajas(), QStringList());
        // The folder carries the season with a dash, as a slash cannot be part of a name, and the
        // file takes the short name in lower case.
        m_pena = joinPath(RutaTrabajo(), QStringLiteral("Peñas/Temporada 15-16/semana.nmp"));
        QVERIFY(QFileInfo::exists(m_pena));
    }

    void comprobacionDeAciertos()
    {
        // Counted here: differing signs over the 14 matches of each bet played.
        std::array<qint64, 7> esperadas{};
        // Index k stands for 15 - k hits. With d signs wrong a bet has 14 - d hits and goes to
        // index d + 1: two wrong are 12 hits, index 3, and five wrong are 9 hits, index 6, the
        // last one. A bet with 15 hits is counted at index 0 and again at index 1.
        for (const RegColumna &c : jugadas(RutaRed(m_documento))) {
            const int d = diferencias(c.Signos.data(), m_ganadora.constData());
            if (d == 0 && QByteArray(c.Pleno.data(), 2) == "1M")
                ++esperadas[0];
            if (d <= 5)
                ++esperadas[size_t(d + 1)];
        }
        // The bets are all different, so only the one chosen as the winner can have its 14 signs
        // right. The next check asks for some bet with 12 or 11 hits, so that more than the top
        // counts is compared.
        QCOMPARE(esperadas[0], 1);
        QVERIFY(esperadas[3] + esperadas[4] > 0);
        m_aciertos = esperadas;
        QStringList textos;
        for (qint64 n : esperadas)
            textos << QString::number(n);

        QStringList vistas, enElFichero;
        ui().modal([&](QDialog &d) {
                auto &v = dynamic_cast<VentanaComprobacionAciertos &>(d);
                // The same seven labels serve both checks, so they are read before the second one
                // overwrites them. Copying to the peña comes in between, while the counts of the
                // saved combination are still shown, and takes the Yes and the first of the two
                // files queued.
                control(v, Aciertos::botonAciertos)->click();
                for (int k = 0; k < 7; ++k)
                    vistas << etiqueta(control(v, Aciertos::etiquetasCuentas, k));
                control(v, Aciertos::botonAPena)->click();
                // The official bet file holds the same bets: the same counts.
                control(v, Aciertos::botonOtras)->click();
                for (int k = 0; k < 7; ++k)
                    enElFichero << etiqueta(control(v, Aciertos::etiquetasCuentas, k));
                control(v, Aciertos::botonSalir)->click();
                return 0;
            })
            .answer(Answer::Yes)
            .openFile(m_pena)
            .openFile(m_dir.filePath(QStringLiteral("salida/apuesta.json")));
        m_w->pulsarBotonBarra(12);
        QCOMPARE(ui().modals.last(), Aciertos::ventana.text());
        QCOMPARE(vistas, textos);
        QCOMPARE(enElFichero, textos);
        // Two checks and one copy in the order they were made; the second "finalizada" belongs to
        // the official file.
        QCOMPARE(cajas(), (QStringList{"Comprobación finalizada.",
                                       "¿Desea copiar el número de aciertos obtenidos a la "
                                       "jornada correspondiente de una Peña?",
                                       "Datos copiados.", "Comprobación finalizada."}));
    }

    // ------------------------------------------------------------ 10. reports to PDF

    void informeCondiciones()
    {
        control(*m_w, Menu::accionResumenCondiciones)->trigger();
        PreviewWindow *informe = vistaAbierta(InformeCondiciones::Vista);
        QVERIFY(informe);
        const QString pdf = m_dir.filePath(QStringLiteral("condiciones.pdf"));
        // Read while the preview is open, to be compared with the pages of the PDF once it has
        // been closed. This preview does not block, unlike the one in informePena(), so it is
        // worked from here.
        const int paginasVistas = informe->document().pageCount();
        ui().saveFile(pdf);
        informe->savePdf();
        informe->quit();
        QCOMPARE(cajas(), QStringList());
        int paginas = 0;
        const QList<Word> palabras = pdfWords(pdf, &paginas);
        QCOMPARE(paginas, paginasVistas);
        QCOMPARE(linea(palabras, {"Apuestas", "jugadas:"}), (QStringList{"208", "(156,00", "€)"}));
        // Each kind set shows its chosen limits on its own line.
        QCOMPARE(linea(palabras, {"Nº", "de", "Equis"}),
                 (QStringList{QString::number(MinX), QString::number(MaxX)}));
        // A limit left at what the base allows prints blank.
        QCOMPARE(linea(palabras, {"Unos", "seguidos"}), QStringList{QString::number(MaxSeguidos1)});
        // A group is labelled with its matches joined by dashes. Its minimum of 0 is not printed,
        // so a single number follows.
        QCOMPARE(linea(palabras, {"1-2-3"}), QStringList{QString::number(MaxUnosGrupo)});
    }

    void informePena()
    {
        ui().openFile(m_pena);
        control(*m_w, Menu::accionAbrirPena)->trigger();
        QCOMPARE(cajas(), QStringList());
        VentanaPena *v = VentanaPena::abierta();
        QVERIFY(v && v->isVisible());
        auto *jornadas = control(*v, HojaPena::listaJornadas);
        jornadas->setCurrentIndex(jornadas->findText(Jornada));
        // The hits the check copied, 15 down to 10.
        for (int k = 0; k < 6; ++k) {
            // A count of zero may be shown as an empty box, so blank is read as 0. The sheet is
            // compared from 15 to 10 hits only, which leaves out the last of the seven counts
            // kept.
            const QString t = control(*v, HojaPena::textosAcertadas, k)->text().trimmed();
            QCOMPARE(t.isEmpty() ? QStringLiteral("0") : t, QString::number(m_aciertos[size_t(k)]));
        }

        const QString pdf = m_dir.filePath(QStringLiteral("pena.pdf"));
        // From the peña's window the preview is modal, so saving and closing happen in the
        // handler. The file name is taken by savePdf(), inside it.
        ui().modal([&](QDialog &d) {
                auto &vista = static_cast<PreviewWindow &>(d);
                vista.savePdf();
                vista.quit();
                return int(vista.result());
            })
            .saveFile(pdf);
        control(*v, HojaPena::botonVisorImprimir)->click();
        QCOMPARE(ui().modals.last(), DocumentosPena::VistaJornada.text());
        QCOMPARE(cajas(), QStringList());
        int paginas = 0;
        const QList<Word> palabras = pdfWords(pdf, &paginas);
        QCOMPARE(paginas, 1);
        QVERIFY(!find(palabras, QStringLiteral("SEMANA")).isEmpty());
        // Index 1 holds the bets with 14 hits, the one with 15 among them.
        QCOMPARE(linea(palabras, {"De", "14"}).value(0), QString::number(m_aciertos[1]));
        v->close();
    }

    // ------------------------------------------------------------ the next start

    void siguienteArranque()
    {
        // Everything was saved: the program closes without a question, and its work file goes.
        QVERIFY(m_w->close());
        QCOMPARE(cajas(), QStringList());
        QVERIFY(!QFile::exists(trabajo("Cmb.tmp")));
        // Taken down in the reverse order of iniciar(). The instance has to be released, or the
        // second start would find the first one still running.
        m_comprobacion.reset();
        m_w.reset();
        m_instancia.reset();

        iniciar();
        QCOMPARE(cajas(), QStringList());
        pulsarEn<VentanaBienvenida>(Bienvenida::botonSalir);
        QCOMPARE(control(*m_w, Principal::etiquetaTemporada)->text(),
                 QStringLiteral("Temporada 15/16"));
        // The jornada now comes from the season's files, as the window is new and nothing was
        // entered in it.
        QCOMPARE(control(m_w->cuadroBase, Cuadro::listaJornadas)->count(), 1);
        QVERIFY(control(*m_w, Menu::accionesRecientes[0])->isVisible());
        // The list of recent documents must have survived the restart, with the week's document
        // first. Opening it from there brings back the same counts, conditions and jornada as
        // saved.
        control(*m_w, Menu::accionesRecientes[0])->trigger();
        QCOMPARE(cajas(), QStringList());
        const EstadoCombinacion &e = m_w->estado();
        QCOMPARE(e.ArchivoCombinacion, m_documento);
        QCOMPARE((std::array<qint32, 4>{e.NumRegCnd, e.NumColCnd, e.NumRegRed, e.NumColRed}),
                 m_cuentas);
        QCOMPARE(m_w->condiciones().NCond, 3);
        QCOMPARE(control(m_w->cuadroBase, Cuadro::listaJornadas)->currentText(), Jornada);
    }
};

// Written out instead of using QTEST_MAIN because the windows need the program's own Application
// class.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Corvanta"));
    // Declared after the application, so it is destroyed before it and any window still held by
    // the test goes while the application exists.
    TestFlujoCompleto test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_flujocompleto.moc"
