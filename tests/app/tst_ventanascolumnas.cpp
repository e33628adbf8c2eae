/*
 * Checks how the main window opens the bet listing and the ticket viewer, and how it gathers the
 * matchday data from the forecast panel. Each test builds its own VentanaPrincipal, fills its
 * state or the temporary column files and then triggers menu or toolbar actions. The listing and
 * the viewer are reached through their static abierta(), so cleanup deletes them between tests.
 */
#include "app/ui/barraherramientas.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "columns/ui/ventanalistado.h"
#include "columns/ui/ventanaverquinielas.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/folders.h"
#include "platform/ui/grid.h"
#include "support/control.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Herramientas = BarraHerramientas::Controles;
using Cuadro = CuadroBase::Controles;
using Listado = VentanaListado::Controles;
using Menu = MenuPrincipal::Controles;

} // namespace

// The temporary folder holds the played document that the viewer test creates, and is removed
// along with the test object.
class TestVentanasColumnas : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Runs once, before the first test; the column files are written straight into this folder, so
    // it must exist.
    void initTestCase() { QVERIFY(QDir().mkpath(RutaTrabajo())); }

    void cleanup()
    {
        // Deleting a null pointer does nothing, so this works whether or not the test opened the
        // window. Left open, it would be the one that abierta() gives to the next test.
        delete VentanaListado::abierta();
        delete VentanaVerQuinielas::abierta();
    }

    void listingEntriesOpenOneListing()
    {
        VentanaPrincipal w;
        escribirColumnas(joinPath(RutaTrabajo(), "Cmb.tmp"), 60);
        escribirColumnas(joinPath(RutaTrabajo(), "Red.tmp"), 2);
        // The counts in the state are set to match the files just written: 60 conditioned bets and
        // 2 reduced ones.
        w.estado().NumRegCnd = 60;
        w.estado().NumRegRed = 2;
        control(w, Menu::accionListadoCondicionadas)->trigger();
        VentanaListado *listado = VentanaListado::abierta();
        QVERIFY(listado);
        QVERIFY(listado->isVisible());
        const auto *titulo = control(listado, Listado::etiquetaTitulo);
        const auto *rejilla = control(listado, Listado::rejillaApuestas);
        QVERIFY(titulo && rejilla);
        QCOMPARE(titulo->text(), QString("Apuestas Condicionadas"));
        // Only 50 of the 60 bets are in the grid, while the two reduced ones further down all fit.
        QCOMPARE(rejilla->rows(), 50);
        QVERIFY(!w.ocupada());
        control(w, Menu::accionListadoReducidas)->trigger();
        // The second entry has to reuse the open window, so the title and grid pointers taken
        // earlier stay valid and show the new contents.
        QCOMPARE(VentanaListado::abierta(), listado);
        QCOMPARE(titulo->text(), QString("Apuestas Reducidas"));
        QCOMPARE(rejilla->rows(), 2);
    }

    void viewerFromTheMenuAndTheToolbar()
    {
        VentanaPrincipal w;
        documentoJugado(w.estado(), dir.path(), true, 12);
        {
            // While the guard lives the main window counts as busy and the menu entry must open
            // nothing. The block ends it before the next attempt.
            BusyGuard ocupada(w.estadoOcupado());
            control(w, Menu::accionQuinielas)->trigger();
            QVERIFY(!VentanaVerQuinielas::abierta());
        }
        // Triggering a disabled QAction does nothing, so the menu entry is switched off to show
        // that the toolbar button opens the viewer regardless and leaves the entry enabled.
        control(w, Menu::accionQuinielas)->setEnabled(false);
        control(w, Herramientas::botones, 7)->trigger();
        QVERIFY(control(w, Menu::accionQuinielas)->isEnabled());
        VentanaVerQuinielas *visor = VentanaVerQuinielas::abierta();
        QVERIFY(visor);
        QVERIFY(visor->isVisible());
        QCOMPARE(visor->numBoletos(), 2);
    }

    void jornadaAsTheMainWindowShowsIt()
    {
        VentanaPrincipal w;
        w.cuadroBase->setJornadas({"4", "5"});
        // Index 1 is the second matchday of the list, "5".
        control(w.cuadroBase, Cuadro::listaJornadas)->setCurrentIndex(1);
        control(w.cuadroBase, Cuadro::textoFecha)->setText("13/12/2015");
        std::array<std::optional<PronosticoBase::Partido>, PronosticoBase::Filas> partidos;
        // Fills the first row and row 13 only, so that row 5 can show that a row with no match
        // gives an empty text.
        partidos[0] = PronosticoBase::Partido{"Betis", "Sevilla", 1};
        partidos[13] = PronosticoBase::Partido{"Lugo", "Oviedo", 2};
        w.base().setPartidos(partidos);
        const DatosJornada d = w.datosJornada();
        QCOMPARE(d.jornada, QString("5"));
        QCOMPARE(d.fecha, QString("13/12/2015"));
        QCOMPARE(d.partidos[0], QString("Betis - Sevilla"));
        QCOMPARE(d.partidos[13], QString("Lugo - Oviedo"));
        QCOMPARE(d.partidos[5], QString());
        // The text handed over must be the one the panel's grid shows in column 1, not just one
        // built in the same way.
        QCOMPARE(d.partidos[0], control(w.cuadroBase, Cuadro::rejillaBase)->text(0, 1));
    }
};

CORVANTA_TEST_MAIN(TestVentanasColumnas)
#include "tst_ventanascolumnas.moc"
