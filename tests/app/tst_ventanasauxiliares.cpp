/*
 * Drives the options dialog, the welcome window, the ticket notice and the about window through
 * their own controls, then checks the screen, the stored settings and the session's
 * EstadoCombinacion. Settings and season records are real files, so init clears them before every
 * test and cleanup closes whatever windows a test left visible. Tests find widgets through
 * control() and read stored keys back through ajuste(). A FakeUi collects the message boxes and
 * opened addresses, so it has to exist before the click or key that causes them.
 */
#include "app/ui/avisoboletos.h"
#include "app/ui/dialogoopciones.h"
#include "app/ui/ventanaacercade.h"
#include "app/ui/ventanabienvenida.h"
#include "app/ui/ventanaprincipal.h"
#include "common/combinacion.h"
#include "common/fabricante.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/buttonkeys.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/windowkeys.h"
#include "season/registros.h"
#include "support/ayuda.h"
#include "support/barridoguardado.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

namespace {

using VentanaOpciones = DialogoOpciones::Controles;
using Bienvenida = VentanaBienvenida::Controles;
using Aviso = AvisoBoletos::Controles;
using AcercaDe = VentanaAcercaDe::Controles;

// Settings section in which the dialog keeps its ticks and the price; every key checked in it is
// read through ajuste().
const QString Opciones = QStringLiteral("Opciones");
// Season folder inside the work folder, created anew by init and handed to each options dialog.
const QString Temporada = QStringLiteral("Temporada1516");

// Reads the stored value itself, not what a window shows. The "<ninguno>" default marks a key that
// was never written, which lets a test tell "nothing saved" from a saved "0".
QString ajuste(const QString &seccion, const QString &clave)
{
    return Settings::get(Settings::kMainApp, seccion, clave, QStringLiteral("<ninguno>"));
}

} // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup and the slots ending in
// _data, which supply the rows for the slot of the same name.
class TestVentanasAuxiliares : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and before every data row, so no row sees the price or the ticks
    // saved by the one before it.
    void init()
    {
        QDir(RutaTrabajo()).removeRecursively();
        // mkpath creates the missing parents too, which brings back the work folder just removed
        // along with the season folder.
        QDir().mkpath(joinPath(RutaTrabajo(), Temporada));
        // With no settings file the dialogs start from their defaults, such as the price "0,75"
        // and "Ver generadas" ticked, which many checks below take for granted.
        QFile::remove(Settings::filePath(Settings::kMainApp));
    }

    // Runs after a failed test as well. A failed check returns from the test at once, so windows
    // that are not locals of the test could otherwise stay on screen and be counted by the next
    // one.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                w->close();
        }
    }

    void opcionesPorDefecto()
    {
        // The team record has to be on disk before the dialog is built, because the season label
        // is checked without anything else happening in between.
        RegEquipo equipo;
        equipo.Temporada = QStringLiteral("15/16");
        writeRecords(joinPath(joinPath(RutaTrabajo(), Temporada), ArchivoEquipos),
                     QList<RegEquipo>{equipo});
        EstadoCombinacion estado;
        DialogoOpciones d(estado, Temporada);
        QCOMPARE(d.windowTitle(), QString("Corvanta [Opciones]"));
        const QTabWidget *pestanas = control(d, VentanaOpciones::pestanas);
        QCOMPARE(pestanas->tabText(pestanas->currentIndex()), QString("Temporada"));
        QCOMPARE(control(d, VentanaOpciones::etiquetaTemporada)->text(), QString("15/16"));
        // None of the four keys is stored here, so this pins the default: a missing setting counts
        // as ticked.
        for (ControlName<QCheckBox> casilla :
             {VentanaOpciones::casillaVerGeneradas, VentanaOpciones::casillaBarraGenerar,
              VentanaOpciones::casillaVerReducidas, VentanaOpciones::casillaBarraReducir})
            QVERIFY(control(d, casilla)->isChecked());
        QCOMPARE(control(d, VentanaOpciones::textoPrecio)->text(), QString("0,75"));
    }

    // The tab clicked is the part of the options that F1 and "Ayuda" open, with its heading in
    // sight, though the keyboard was outside the tabs.
    void ayudaDeLaPestanaPulsada_data()
    {
        QTest::addColumn<QString>("pestana");
        QTest::addColumn<QString>("ancla");
        QTest::newRow("Ver") << QStringLiteral("Ver") << QStringLiteral("ver");
        QTest::newRow("Temporada") << QStringLiteral("Temporada") << QStringLiteral("temporada");
    }

    // Opens the help twice from the same tab, once with F1 and once with the "Ayuda" button, and
    // expects the same page and the same section both times.
    void ayudaDeLaPestanaPulsada()
    {
        QFETCH(QString, pestana);
        QFETCH(QString, ancla);
        FakeUi ui;
        WindowKeys ventanas;
        // F1 is handled by this application-wide filter. It is declared before the dialog so that
        // it outlives it, and Qt drops a filter by itself when the object is destroyed.
        qApp->installEventFilter(&ventanas);
        useHelpFile(QStringLiteral(CORVANTA_AYUDA_QCH));
        // A guard rather than closing lines at the end, because a failed check leaves the function
        // early. Locals are destroyed in reverse order, so it runs once the dialog is gone, and
        // the help file set here does not reach later tests.
        const auto despues = qScopeGuard([] {
            cerrarTodo();
            useHelpFile(QString());
        });
        EstadoCombinacion estado;
        DialogoOpciones d(estado, Temporada);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d, kLongWaitMs));
        d.activateWindow();
        QPushButton *aceptar = control(d, VentanaOpciones::botonAceptar);
        // Puts the keyboard on a control outside the tabs on purpose: the help must then follow
        // the tab that is showing, not the widget that has the focus.
        aceptar->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), aceptar, kLongWaitMs);
        QTabWidget *pestanas = control(d, VentanaOpciones::pestanas);
        QTabBar *barra = pestanas->tabBar();
        // The tab is found by its text, so the test does not depend on the order of the tabs. If
        // no tab had that text nothing would be clicked, and the comparison after the loop would
        // show it for any tab but the one already open.
        for (int i = 0; i < barra->count(); ++i)
            if (barra->tabText(i) == pestana)
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        QCOMPARE(pestanas->tabText(pestanas->currentIndex()), pestana);
        // Checks the help window and then closes it. A check that fails in here returns only from
        // the lambda: the test is marked as failed but goes on to the next step. The text passed
        // in tells which of the two ways failed.
        const auto abierta = [&ancla](const char *como) {
            HelpWindow *h = HelpWindow::current();
            QVERIFY2(h && h->isVisible(), como);
            QCOMPARE(h->browser()->source().fileName(), QStringLiteral("opciones-dialogo.html"));
            QCOMPARE(h->browser()->source().fragment(), ancla);
            // Being at the right anchor is not enough: the text returned here says what lies out
            // of view, and empty means that the heading can be seen.
            const QString fuera = parteFueraDeLaVista(*h->browser());
            QVERIFY2(fuera.isEmpty(), qPrintable(fuera));
            h->close();
            // Carries out any deletion that closing has queued, so that the second way in has to
            // open the help again instead of finding this window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        abierta("F1");
        QTest::mouseClick(control(d, VentanaOpciones::botonAyuda), Qt::LeftButton);
        abierta("Ayuda");
        // Both ways must reach the help without a message box.
        QVERIFY(ui.boxes.isEmpty());
    }

    void precioValido_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("guardado"); // empty: refused
        QTest::newRow("coma") << "0,75"
                              << "0,75";
        // A point is taken as the decimal mark but stored as a comma: "1.5" becomes "1,5".
        QTest::newRow("punto") << "1.5"
                               << "1,5";
        QTest::newRow("entero") << "2"
                                << "2";
        // Zeros that add nothing are dropped, so "1,00" is stored as "1".
        QTest::newRow("ceros") << "1,00"
                               << "1";
        QTest::newRow("cero") << "0" << QString();
        QTest::newRow("cero con decimales") << "0,00" << QString();
        QTest::newRow("vacio") << QString() << QString();
        // A third decimal is refused, not rounded: "0,125" becomes neither "0,12" nor "0,13".
        QTest::newRow("tres decimales") << "0,125" << QString();
        QTest::newRow("negativo") << "-1" << QString();
        QTest::newRow("letras") << "1a" << QString();
        QTest::newRow("dos comas") << "1,2,3" << QString();
    }

    // Tests the price rule by itself, with no dialog and no settings. The tests that press Aceptar
    // check what the dialog does with the answer.
    void precioValido()
    {
        QFETCH(QString, texto);
        QFETCH(QString, guardado);
        const std::optional<QString> precio = DialogoOpciones::precioValido(texto);
        // An empty column stands for a refusal, so the optional must hold a value exactly when the
        // column has text.
        QCOMPARE(precio.has_value(), !guardado.isEmpty());
        if (precio)
            QCOMPARE(*precio, guardado);
    }

    void aceptarGuardaLasOpciones()
    {
        EstadoCombinacion estado;
        DialogoOpciones d(estado, Temporada);
        d.show();
        control(d, VentanaOpciones::casillaBarraGenerar)->setChecked(false);
        // A half-ticked box has to count as on. Three states must be allowed before
        // Qt::PartiallyChecked is set, and further down "VerR" is expected as "1" and estado.VerR
        // as true.
        control(d, VentanaOpciones::casillaVerReducidas)->setTristate(true);
        control(d, VentanaOpciones::casillaVerReducidas)->setCheckState(Qt::PartiallyChecked);
        control(d, VentanaOpciones::textoPrecio)->setText("1.5");
        control(d, VentanaOpciones::botonAceptar)->click();
        QVERIFY(!d.isVisible());
        // This box was not touched, yet its key is written: Aceptar saves the options that stayed
        // the same too, not just the changed ones.
        QCOMPARE(ajuste(Opciones, "VerAp1"), QString("1"));
        QCOMPARE(ajuste(Opciones, "VerBar1"), QString("0"));
        QCOMPARE(ajuste(Opciones, "VerR"), QString("1"));
        QCOMPARE(ajuste(Opciones, "Moneda"), QString("Euros"));
        QCOMPARE(ajuste(Opciones, "PrecioApu15"), QString("1,5"));
        // The same choices must have reached the session's state, not only the file.
        QVERIFY(estado.VerAp1);
        QVERIFY(!estado.VerBar1);
        QVERIFY(estado.VerR);

        // A second dialog shows that the values are read back from what was stored: the price
        // appears as "1,5", not as the "1.5" that was typed.
        DialogoOpciones otra(estado, Temporada);
        QCOMPARE(control(otra, VentanaOpciones::textoPrecio)->text(), QString("1,5"));
        QVERIFY(!control(otra, VentanaOpciones::casillaBarraGenerar)->isChecked());
    }

    void aceptarRechazaUnPrecioNoValido()
    {
        // A price other than the default is stored first; otherwise a refusal that kept it could
        // not be told from one that put "0,75" back.
        Settings::save(Settings::kMainApp, Opciones, "PrecioApu15", "0,50");
        EstadoCombinacion estado;
        DialogoOpciones d(estado, Temporada);
        d.show();
        // A valid change goes together with the bad price, to show that the refusal covers the
        // whole dialog: "VerAp1" must stay unwritten and estado.VerAp1 true.
        control(d, VentanaOpciones::casillaVerGeneradas)->setChecked(false);
        control(d, VentanaOpciones::textoPrecio)->setText("0");
        FakeUi ui;
        control(d, VentanaOpciones::botonAceptar)->click();
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(ui.boxes.first().message.icon, Icon::Information);
        QVERIFY(d.isVisible());
        QCOMPARE(ajuste(Opciones, "PrecioApu15"), QString("0,50"));
        QCOMPARE(ajuste(Opciones, "VerAp1"), QString("<ninguno>"));
        QVERIFY(estado.VerAp1);
    }

    // Options that could not be saved are not taken either: the player is told, the dialog
    // stays, and the combination keeps what it had.
    void aceptarQueNoPuedeGuardar()
    {
        EstadoCombinacion estado;
        DialogoOpciones d(estado, Temporada);
        d.show();
        // The clicks that follow are real mouse events, so the window is first given time to be on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&d, kLongWaitMs));
        QTest::mouseClick(control(d, VentanaOpciones::casillaVerGeneradas), Qt::LeftButton);
        // Makes sure that the click did untick the box. Without this, the later checks that VerAp1
        // is still true would hold even if nothing had been changed.
        QVERIFY(!control(d, VentanaOpciones::casillaVerGeneradas)->isChecked());
        FalloGuardado fallo;
        fallo.paso = 0;
        fallo.persistente = true;
        FakeUi ui;
        {
            // The failure is confined to this block, so only the save made by Aceptar meets it;
            // reading the settings and pressing Cancel happen afterwards.
            ConFallo conFallo(fallo);
            QTest::mouseClick(control(d, VentanaOpciones::botonAceptar), Qt::LeftButton);
        }
        // Proves that the save got as far as the planned failure, so the message checked next
        // comes from a save that really was cut.
        QVERIFY(fallo.alcanzado);
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.texts().first().startsWith("Error: No se pudo guardar la configuración"));
        QVERIFY(d.isVisible());
        QVERIFY(estado.VerAp1);
        QCOMPARE(ajuste(Opciones, "VerAp1"), QString("<ninguno>"));
        // Leaving with Cancel after the failed save must not bring in the unticked box either.
        QTest::mouseClick(control(d, VentanaOpciones::botonCancelar), Qt::LeftButton);
        QVERIFY(estado.VerAp1);
    }

    // A save cut at any of its steps leaves the options saved all together or not at all, and
    // the session takes them only when saved.
    void aceptarGuardaTodoONada()
    {
        // Each round makes the save fail at a different step. A number beyond the last step of the
        // save simply lets it succeed, and the checks accept both outcomes as long as they agree
        // with each other.
        for (int paso = 0; paso < 12; ++paso) {
            // init runs only once for the whole loop, so the file has to go here: a "0" left by a
            // round that saved would make the next one look saved.
            QFile::remove(Settings::filePath(Settings::kMainApp));
            EstadoCombinacion estado;
            DialogoOpciones d(estado, Temporada);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d, kLongWaitMs));
            QTest::mouseClick(control(d, VentanaOpciones::casillaVerGeneradas), Qt::LeftButton);
            FalloGuardado fallo;
            fallo.paso = paso;
            FakeUi ui;
            {
                ConFallo conFallo(fallo);
                QTest::mouseClick(control(d, VentanaOpciones::botonAceptar), Qt::LeftButton);
            }
            // One key decides which outcome this was, and the rest must match it. If "VerAp1" is
            // "0", the price and "VerBar2" are stored, the session has VerAp1 off and the dialog
            // is closed; if not, all four are the other way round.
            const bool guardadas = ajuste(Opciones, "VerAp1") == QLatin1String("0");
            const QByteArray caso = "fallo en el paso " + QByteArray::number(paso);
            QVERIFY2((ajuste(Opciones, "PrecioApu15") != "<ninguno>") == guardadas, caso);
            QVERIFY2((ajuste(Opciones, "VerBar2") != "<ninguno>") == guardadas, caso);
            QVERIFY2(estado.VerAp1 == !guardadas, caso);
            QVERIFY2(d.isVisible() == !guardadas, caso);
        }
    }

    void cancelarNoGuardaNada()
    {
        EstadoCombinacion estado;
        DialogoOpciones d(estado, Temporada);
        d.show();
        // Changes a tick and the price, so that Cancel has something of each kind to throw away.
        control(d, VentanaOpciones::casillaVerGeneradas)->setChecked(false);
        control(d, VentanaOpciones::textoPrecio)->setText("3");
        control(d, VentanaOpciones::botonCancelar)->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(ajuste(Opciones, "VerAp1"), QString("<ninguno>"));
        QCOMPARE(ajuste(Opciones, "PrecioApu15"), QString("<ninguno>"));
        QVERIFY(estado.VerAp1);
    }

    void teclasDelPrecio()
    {
        EstadoCombinacion estado;
        DialogoOpciones d(estado, Temporada);
        d.show();
        // Key focus depends on an active window, and the focus is compared below, so the dialog is
        // made active explicitly.
        QApplication::setActiveWindow(&d);
        QLineEdit *precio = control(d, VentanaOpciones::textoPrecio);
        precio->clear();
        precio->setFocus();
        QTest::keyClicks(precio, "1.59");
        // The text stays as typed, point included; the change to a comma shows only in the stored
        // price, checked at the end.
        QCOMPARE(precio->text(), QString("1.59"));
        QTest::keyClick(precio, Qt::Key_Backspace);
        QCOMPARE(precio->text(), QString("1.5"));
        // Enter in the price box does not accept the dialog. It only moves the focus to Aceptar,
        // which leaves the player a chance to look before saving.
        QTest::keyClick(precio, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(QApplication::focusWidget(), control(d, VentanaOpciones::botonAceptar));

        // A second Enter presses "&Aceptar", as the program's application object makes it.
        ButtonKeys teclas;
        // Installed only now, so that the first Enter was handled without it, and removed straight
        // after the one key press that needs it.
        qApp->installEventFilter(&teclas);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        qApp->removeEventFilter(&teclas);
        QVERIFY(!d.isVisible());
        QCOMPARE(ajuste(Opciones, "PrecioApu15"), QString("1,5"));
    }

    // Whatever is typed goes into the box; Aceptar stores an amount, else says why and keeps
    // the stored price. The price then read is what was typed.
    void precioTecleado_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("queda");    // what the box takes of the keys
        QTest::addColumn<QString>("guardado"); // empty: refused
        QTest::addColumn<double>("leido");
        QTest::addColumn<QString>("aviso");
        // The %1 is filled with the text left in the box, such as "," in the row that uses it.
        const QString noEs = QStringLiteral("\"%1\" no es un importe: escriba sólo cifras, con una "
                                            "coma o un punto antes de los céntimos.");
        QTest::newRow("punto") << "0.5"
                               << "0.5"
                               << "0,5" << 0.5 << QString();
        QTest::newRow("coma") << "0,5"
                              << "0,5"
                              << "0,5" << 0.5 << QString();
        QTest::newRow("euro y medio") << "1.5"
                                      << "1.5"
                                      << "1,5" << 1.5 << QString();
        // The price read back has the precision of a float. 0.35f widened to double is about
        // 0.34999999, which QCOMPARE tells apart from 0.35; 0.5, 1.5 and 0.75 are exact in both
        // types and need no such care.
        QTest::newRow("céntimos") << "0.35"
                                  << "0.35"
                                  << "0,35" << double(0.35f) << QString();
        QTest::newRow("entero") << "2"
                                << "2"
                                << "2" << 2.0 << QString();
        // A key that is no part of an amount is refused as it is pressed.
        QTest::newRow("exponente") << "1e3"
                                   << "13"
                                   << "13" << 13.0 << QString();
        QTest::newRow("letras") << "1abc"
                                << "1"
                                << "1" << 1.0 << QString();
        QTest::newRow("negativo") << "-1"
                                  << "1"
                                  << "1" << 1.0 << QString();
        // What is no amount is told as every price box tells it.
        QTest::newRow("sólo una coma") << ","
                                       << "," << QString() << 0.75 << noEs.arg(",");
        // Every key here is allowed, so the box takes them all and the refusal comes only with
        // Aceptar. Nothing is stored, so the price read is the default 0.75.
        QTest::newRow("cero") << "0,00"
                              << "0,00" << QString() << 0.75
                              << "El precio de la apuesta tiene que ser un número mayor que 0, "
                                 "con dos decimales como máximo.";
    }

    // Follows a price from the keys to the amount used in sums: what the box takes, what Aceptar
    // stores or says, and what PrecioApuesta() then returns.
    void precioTecleado()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, queda);
        QFETCH(QString, guardado);
        QFETCH(double, leido);
        QFETCH(QString, aviso);
        EstadoCombinacion estado;
        DialogoOpciones d(estado, Temporada);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d, kLongWaitMs));
        QLineEdit *precio = control(d, VentanaOpciones::textoPrecio);
        // With the shown price selected, the first key replaces it; otherwise the keys would be
        // added to "0,75".
        precio->selectAll();
        precio->setFocus();
        {
            // Messages raised while typing are collected apart from those of Aceptar. This FakeUi
            // is gone before the next one is made, so the two lists cannot mix.
            FakeUi teclado;
            QTest::keyClicks(precio, teclas);
            QCOMPARE(precio->text(), queda);
            // One message is expected however many keys were refused: "1abc" loses three letters
            // but tells the player once.
            QCOMPARE(teclado.texts(),
                     queda == teclas ? QStringList() : QStringList{takesMessage(BoxKind::Amount)});
        }
        FakeUi ui;
        QTest::mouseClick(control(d, VentanaOpciones::botonAceptar), Qt::LeftButton);
        if (guardado.isEmpty()) {
            QCOMPARE(ui.texts(), QStringList{aviso});
            QVERIFY(d.isVisible());
            QCOMPARE(ajuste(Opciones, "PrecioApu15"), QString("<ninguno>"));
        } else {
            QCOMPARE(ui.texts(), QStringList());
            QVERIFY(!d.isVisible());
            QCOMPARE(ajuste(Opciones, "PrecioApu15"), guardado);
        }
        // Checked for refused prices too, where it must still give the default, since nothing was
        // written.
        QCOMPARE(PrecioApuesta(), leido);
    }

    // A stored price longer than the box's typing limit shows whole and is stored back as it was.
    void precioGuardadoLargo()
    {
        // Stored before the dialog is built, so the text comes from the settings and not from
        // keys. Aceptar is then pressed with the box untouched and must write back all five
        // characters.
        Settings::save(Settings::kMainApp, Opciones, "PrecioApu15", "12,25");
        EstadoCombinacion estado;
        DialogoOpciones d(estado, Temporada);
        d.show();
        QCOMPARE(control(d, VentanaOpciones::textoPrecio)->text(), QString("12,25"));
        control(d, VentanaOpciones::botonAceptar)->click();
        QCOMPARE(ajuste(Opciones, "PrecioApu15"), QString("12,25"));
    }

    void bienvenidaSoloEnElPrimerRedimensionado()
    {
        VentanaPrincipal w;
        w.show();
        // The welcome window appears once events are processed, not inside show(), hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(ventanasVisibles<VentanaBienvenida>().size(), 1, kLongWaitMs);
        QVERIFY(w.bienvenidaVista);
        // Above the main window and active, even though the main window was shown after it
        // was created.
        QWidget *bienvenida = ventanasVisibles<VentanaBienvenida>().first();
        // It has the main window as parent and is still a window of its own, not a widget drawn
        // inside it.
        QCOMPARE(bienvenida->parentWidget(), &w);
        QVERIFY(bienvenida->isWindow());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), bienvenida, kLongWaitMs);
        // A window manager keeps it above the main window when clicked only as the main
        // window's dialog; modeless all the same.
        QCOMPARE(bienvenida->windowType(), Qt::Dialog);
        // The link between the native windows is what the window system goes by, so it is checked
        // apart from the Qt parent.
        QCOMPARE(bienvenida->windowHandle()->transientParent(), w.windowHandle());
        QVERIFY(!bienvenida->isModal());
        QVERIFY(w.isEnabled());
        ventanasVisibles<VentanaBienvenida>().first()->close();
        // A second resize, once the welcome window has been closed, must not bring it back.
        w.resize(w.width() + 10, w.height());
        QApplication::processEvents();
        QCOMPARE(ventanasVisibles<VentanaBienvenida>().size(), 0);
    }

    void bienvenidaNoVerMas_data()
    {
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<bool>("porBoton");
        QTest::addColumn<QString>("verBien");
        QTest::newRow("Salir marcada") << true << true << "NO";
        QTest::newRow("cierre marcada") << true << false << "NO";
        QTest::newRow("sin marcar") << false << true << "<ninguno>";
    }

    // Leaves the welcome window by its button or by closing it, then opens a main window to see
    // whether the choice is respected.
    void bienvenidaNoVerMas()
    {
        QFETCH(bool, marcada);
        QFETCH(bool, porBoton);
        QFETCH(QString, verBien);
        VentanaBienvenida b;
        b.show();
        QVERIFY(!control(b, Bienvenida::casillaNoVerMas)->isChecked());
        control(b, Bienvenida::casillaNoVerMas)->setChecked(marcada);
        if (porBoton)
            control(b, Bienvenida::botonSalir)->click();
        else
            b.close();
        QVERIFY(!b.isVisible());
        // Only a ticked box writes "NO". Without the tick the key stays absent, rather than being
        // written with some other value.
        QCOMPARE(ajuste("Inic05", "VerBien"), verBien);

        // A new main window has not shown its welcome yet, so only the stored setting can hold it
        // back here.
        VentanaPrincipal w;
        w.show();
        QApplication::processEvents();
        QCOMPARE(ventanasVisibles<VentanaBienvenida>().size(), marcada ? 0 : 1);
    }

    void avisoDeBoletos()
    {
        VentanaPrincipal w;
        w.MostrarAvisoBoletos();
        QList<AvisoBoletos *> avisos = ventanasVisibles<AvisoBoletos>();
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos.first()->windowFlags() & Qt::FramelessWindowHint);
        // Asking again while the notice is visible must not put a second one on top.
        w.MostrarAvisoBoletos();
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 1);

        AvisoBoletos *aviso = avisos.first();
        control(aviso, Aviso::botonAceptar)->click();
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 0);
        QCOMPARE(ajuste("Valores", "AvBoletos"), QString("<ninguno>"));

        // Accepted without the tick, the notice wrote nothing, so it has to come up again. The
        // pointer is fetched anew, because this need not be the same window as before.
        w.MostrarAvisoBoletos();
        aviso = ventanaVisible<AvisoBoletos>();
        control(aviso, Aviso::casillaNoVerMas)->setChecked(true);
        control(aviso, Aviso::botonAceptar)->click();
        QCOMPARE(ajuste("Valores", "AvBoletos"), QString("NO"));
        // With "NO" stored, the same call must show nothing.
        w.MostrarAvisoBoletos();
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 0);
    }

    // The welcome window leaves with Escape and F1 reaches the help from it; the notice after a
    // generation opens active with "&Aceptar" focused, so Enter and Escape answer it at once.
    void teclasDeLaBienvenidaYDelAviso_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void teclasDeLaBienvenidaYDelAviso()
    {
        QFETCH(int, tecla);
        ButtonKeys botones;
        WindowKeys ventanas;
        // Qt calls the filter installed last first, so the window keys are looked at before the
        // button keys. Both are locals and stop filtering when the test ends.
        qApp->installEventFilter(&botones);
        qApp->installEventFilter(&ventanas);
        FakeUi ui;
        VentanaPrincipal w;
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(ventanasVisibles<VentanaBienvenida>().size(), 1, kLongWaitMs);
        QWidget *bienvenida = ventanasVisibles<VentanaBienvenida>().first();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), bienvenida, kLongWaitMs);
        // No help file is set in this test, so F1 has to answer with a message; that is enough to
        // show that the key is handled from this window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.texts().first().contains("no está instalada"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(ventanasVisibles<VentanaBienvenida>().size(), 0);

        w.MostrarAvisoBoletos();
        auto *aviso = ventanaVisible<AvisoBoletos>();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), aviso, kLongWaitMs);
        QCOMPARE(QApplication::focusWidget(), control(aviso, Aviso::botonAceptar));
        // Sent to whatever has the focus, just checked to be Aceptar, so either key must close the
        // notice without a click first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 0);
    }

    void enlacesDelAcercaDe()
    {
        VentanaAcercaDe a;
        QCOMPARE(a.windowTitle(), QString("Corvanta [Acerca de]"));
        FakeUi ui;
        // The address must go out as a mailto link, and with the desktop accepting it no message
        // is raised, as the single text expected below confirms.
        QTest::mouseClick(control(a, AcercaDe::enlaceCorreo), Qt::LeftButton);
        QCOMPARE(ui.openedUrls.size(), 1);
        QCOMPARE(ui.openedUrls.first().scheme(), QString("mailto"));
        QVERIFY(ui.openedUrls.first().toString().contains(Fabricante::CorreoContacto));

        // From here on the fake desktop refuses to open addresses. The attempt is still recorded,
        // so the list grows to two, and the refusal has to reach the player as a message.
        ui.desktopAccepts = false;
        QTest::mouseClick(control(a, AcercaDe::enlaceWeb), Qt::LeftButton);
        QCOMPARE(ui.openedUrls.size(), 2);
        QCOMPARE(ui.openedUrls.last().toString(), QString(Fabricante::Web));
        QCOMPARE(ui.texts(), QStringList({"Error. No se pudo abrir la página web."}));
        QCOMPARE(ui.boxes.first().message.icon, Icon::Information);
    }
};

CORVANTA_TEST_MAIN(TestVentanasAuxiliares)
#include "tst_ventanasauxiliares.moc"
