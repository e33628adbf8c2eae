/*
 * Checks what the main window takes back from the season dialogs. Each test registers a callback
 * with FakeUi before triggering the menu entry; the callback receives the modal dialog, recognises
 * it by its type and, for teams and pools, emits the signal an edit would send. Once the trigger
 * returns, the test compares the dialogs shown and the window's own season or jornada list.
 */
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/folders.h"
#include "season/registros.h"
#include "season/ui/ventanacalendario.h"
#include "season/ui/ventanaequipos.h"
#include "season/ui/ventanajornadasquiniela.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QtTest>

using Calendario = VentanaCalendario::Controles;
using Cuadro = CuadroBase::Controles;
using Equipos = VentanaEquipos::Controles;
using JornadasQuiniela = VentanaJornadasQuiniela::Controles;
using Menu = MenuPrincipal::Controles;
using Principal = VentanaPrincipal::Controles;

// The season menu entries open the season editing windows and take back what they change.
class TestMenuTemporada : public QObject
{
    Q_OBJECT
private slots:
    // Record 1 of the season file names Temporada1516, so the later change to 16/17 can be told
    // from the starting season.
    void init()
    {
        QDir().mkpath(joinPath(RutaTrabajo(), "Temporada1516"));
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1516");
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
    }

    void teamsWindowChangesTheSeason()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        ui.modal([](QDialog &d) {
            auto *equipos = qobject_cast<VentanaEquipos *>(&d);
            // With another dialog the cast gives null and nothing is emitted, so the checks after
            // the trigger fail instead of the callback crashing.
            if (!equipos)
                return 0;
            emit equipos->temporadaCambiada("Temporada1617", "16/17");
            return 0;
        });
        control(w, Menu::accionEquipos)->trigger();
        QCOMPARE(ui.modals, QStringList{Equipos::ventana.text()});
        QCOMPARE(w.CarpetaTemporada, QStringLiteral("Temporada1617"));
        QCOMPARE(control(w, Principal::etiquetaTemporada)->text(),
                 QStringLiteral("Temporada 16/17"));
    }

    void calendarWindowOpens()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        ui.modal([](QDialog &d) { return qobject_cast<VentanaCalendario *>(&d) ? 1 : 0; });
        control(w, Menu::accionJornadasLiga)->trigger();
        QCOMPARE(ui.modals, QStringList{Calendario::ventana.text()});
    }

    void newPoolsJornadaIsListedNotChosen()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        ui.modal([](QDialog &d) {
            auto *jornadas = qobject_cast<VentanaJornadasQuiniela *>(&d);
            if (jornadas)
                emit jornadas->jornadaAgregada("9");
            return 0;
        });
        control(w, Menu::accionJornadasQuiniela)->trigger();
        QCOMPARE(ui.modals, QStringList{JornadasQuiniela::ventana.text()});
        QComboBox *combo = control(w.cuadroBase, Cuadro::listaJornadas);
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("9"));
        // Qt makes the first item added to an empty, non-editable QComboBox current by itself, so
        // an empty current text here is not a matter of course: the new jornada must be listed
        // without being chosen for the player.
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(ui.texts(), QStringList());
    }
};

CORVANTA_TEST_MAIN(TestMenuTemporada)
#include "tst_menutemporada.moc"
