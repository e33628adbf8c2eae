/*
 * Drives the syndicate dialog and window through their named controls and checks what they show,
 * what they say and what they leave on disk. FakeUi collects the messages and hands out answers
 * queued beforehand, so an answer has to be set before the click that asks for it. The test
 * functions share one temporary folder: cleanup() closes the windows, but files stay, and a test
 * that reuses a short name finds the members added earlier. The helpers abrir() and anadir()
 * prepare most window tests, while crear() fills in and accepts the dialog. Grid tests also
 * compare grabbed images, so they wait until the window is exposed.
 */
#include "common/recordfile.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/grid.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"
#include "syndicates/pena.h"
#include "syndicates/ui/dialogopena.h"
#include "syndicates/ui/ventanapena.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using Pena = VentanaPena::Controles;
using Dialogo = DialogoPena::Controles;

namespace {

const QString Etiqueta = QStringLiteral("Temporada 14/15");

} // namespace

// The header dialog (DialogoPena) and the syndicate window's members view (VentanaPena).
class TestVentanaPena : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object, so what one function or data row writes is still there for
    // the next.
    QTemporaryDir m_dir;
    QString m_ruta;
    QString m_temporada; // Peñas/Temporada 14-15

    // The syndicate's path without an extension, as the pena functions take it; tests add ".nmp",
    // ".ptc" or ".jrn" to look at one file.
    QString raiz(const QString &corto) const { return m_temporada + u'/' + corto; }

    // Fills in both names and accepts. Nothing is checked here: the dialog comes back whether it
    // was accepted (hidden) or refused (still visible), and the caller tells which.
    DialogoPena *crear(const QString &nombre, const QString &corto)
    {
        DialogoPena *d = DialogoPena::mostrarCrear(m_ruta, Etiqueta, nullptr);
        control(d, Dialogo::textoNombre)->setText(nombre);
        // As pasted: typing would have been filtered.
        control(d, Dialogo::textoNombreReducido)->setText(corto);
        control(d, Dialogo::botonAceptar)->click();
        return d;
    }

    // Opens the window on a syndicate, creating it only if it does not exist yet, so a second call
    // with the same short name keeps its members and stakes. The jornada, given as text, decides
    // which column the stakes grid starts at.
    VentanaPena *abrir(const QString &corto, const QString &jornada = {})
    {
        if (!pena::ExistePena(raiz(corto))) {
            pena::TextosCabecera t;
            t[0] = QStringLiteral("PEÑA ") + corto.toUpper();
            t[1] = corto;
            pena::CrearPena(raiz(corto), pena::CabeceraDe(t, QStringLiteral("14-15")));
        }
        return VentanaPena::abrir(raiz(corto), pena::LeerCabecera(raiz(corto)),
                                  {nullptr, m_ruta, Etiqueta, jornada, {}});
    }

    // Thirty members "Socio 01".."Socio 30" added to the open syndicate's file, its grids
    // refilled and its members view shown: more rows than the stakes grid shows at once.
    static bool treintaSocios(VentanaPena *v)
    {
        // Two digits with a leading zero keep the alphabetical order equal to the numeric one. The
        // grid sorts by name, so "Socio 07" is at row 7.
        for (int i = 1; i <= 30; ++i) {
            pena::TextosParticipe t;
            t[0] = QStringLiteral("Socio %1").arg(i, 2, 10, QLatin1Char('0'));
            if (pena::AnadirParticipe(v->Nom, QStringLiteral("14-15"), t) != pena::Resultado::Hecho)
                return false;
        }
        // The members went straight into the file, behind the window's back. Without this refill
        // the grid and the list would still show none.
        v->LlenarFlex2();
        control(v, Pena::botonCambiarVista)->click(); // the members view
        // Callers measure columns and grab pixels, which need a window that is really on screen.
        return QTest::qWaitForWindowExposed(v, kLongWaitMs);
    }

    // Goes through the form like a user, with the name alone. A refusal shows only in the FakeUi
    // texts and in the form, which keeps the name.
    void anadir(VentanaPena *v, const QString &nombre)
    {
        control(v, Pena::textosApostante, 0)->setText(nombre);
        control(v, Pena::botonAnadir)->click();
    }

    // Finds a member's row by name, because the sorted grid moves rows as members come and go. Row
    // 0 is the header, so the search starts at 1; -1 means the name is not there.
    int fila(VentanaPena *v, const QString &nombre)
    {
        for (int f = 1; f < control(v, Pena::rejillaCuotas)->rows(); ++f) {
            if (control(v, Pena::rejillaCuotas)->text(f, 0) == nombre)
                return f;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        m_ruta = m_dir.path();
        // The label has a slash, "Temporada 14/15", which cannot be part of a folder name; the
        // folder is called "Temporada 14-15".
        m_temporada = pena::CarpetaTemporadaPena(m_ruta, Etiqueta);
        pena::CrearCarpetaPrivada(m_temporada);
    }

    // Runs after each test function and each data row, so the next one does not start with a
    // dialog or window left open.
    void cleanup() { cerrarTodo(); }

    // ---------------------------------------------------------------- DialogoPena

    void creationWritesLowerCaseFiles()
    {
        FakeUi ui;
        DialogoPena *d = DialogoPena::mostrarCrear(m_ruta, Etiqueta, nullptr);
        QCOMPARE(d->objectName(), QStringLiteral("Form37"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Corvanta [Crear Peña]"));
        QCOMPARE(control(d, Dialogo::etiquetaTemporadaPena)->text(),
                 QStringLiteral("Temporada 14-15"));
        QCOMPARE(control(d, Dialogo::botonAceptar)->text(), QStringLiteral("&Crear"));
        QCOMPARE(control(d, Dialogo::textoNombre)->maxLength(), 50);
        QCOMPARE(control(d, Dialogo::textoNombreReducido)->maxLength(), 15);
        QCOMPARE(control(d, Dialogo::textoTitular)->maxLength(), 40);
        // Blanks around both names and mixed case, to show what is tidied before storing: the name
        // becomes "PEÑA LOS AMIGOS" and the short name "losamigos", which is also the file name.
        control(d, Dialogo::textoNombre)->setText(QStringLiteral("  Peña los Amigos "));
        control(d, Dialogo::textoNombreReducido)->setText(QStringLiteral(" LosAmigos "));
        control(d, Dialogo::textoDireccion)->setText(QStringLiteral(" Calle Mayor, 1"));
        control(d, Dialogo::botonAceptar)->click();
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(!d->isVisible());

        const QString r = raiz(QStringLiteral("losamigos"));
        QVERIFY(QFile::exists(r + ".nmp"));
        // All 70 jornadas are written at creation, 73 bytes each: 5110 bytes. The members file is
        // not; it first appears when the window is opened.
        QCOMPARE(readFile(r + ".jrn").size(), 70 * 73);
        QVERIFY(!QFile::exists(r + ".ptc"));
        const RegPena c = pena::LeerCabecera(r);
        QCOMPARE(c.Nombre.trimmed(), QStringLiteral("PEÑA LOS AMIGOS"));
        QCOMPARE(c.NombreReducido.trimmed(), QStringLiteral("losamigos"));
        QCOMPARE(c.Temporada.text(), QStringLiteral("14-15"));
        // Unlike the names, the address keeps its leading blank. The 15 characters compared are
        // the whole typed text; what the field holds after them is left out.
        QCOMPARE(c.Direccion.text().left(15), QStringLiteral(" Calle Mayor, 1")); // as typed
    }

    void creationRefusals_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("corto");
        QTest::addColumn<QString>("aviso");
        const QString faltan = QStringLiteral("Tiene que introducir Nombres normal y reducido de "
                                              "la Peña.");
        QTest::newRow("no name") << "   "
                                 << "abc" << faltan;
        QTest::newRow("no short name") << "Peña"
                                       << "  " << faltan;
        // Set as if pasted, since the box's key filter would not let it be typed. Joined to the
        // season's folder, this name would lead out of it.
        QTest::newRow("pasted path") << "Peña"
                                     << "../x" << pena::AvisoNombreReducido;
        QTest::newRow("pasted blank") << "Peña"
                                      << "a b" << pena::AvisoNombreReducido;
        // "REPETIDA" clashes with "repetida" because short names are stored in lower case.
        QTest::newRow("taken, other case") << "Peña"
                                           << "REPETIDA"
                                           << QStringLiteral("Ya existe otra Peña con este mismo "
                                                             "nombre reducido. Debe poner otro.");
    }
    void creationRefusals()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, corto);
        QFETCH(QString, aviso);
        {
            // The syndicate that the "taken" row collides with. From the second data row on it
            // already exists and this creation is itself refused; the inner FakeUi keeps that
            // message out of the list compared below.
            FakeUi ui;
            crear(QStringLiteral("Primera"), QStringLiteral("repetida"));
        }
        // Both folders are listed before the attempt and again after it: a refusal must leave no
        // file and no folder behind.
        const QStringList antes = QDir(m_ruta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList temporada = QDir(m_temporada).entryList(QDir::Files);
        FakeUi ui;
        DialogoPena *d = crear(nombre, corto);
        QCOMPARE(ui.texts(), QStringList{aviso});
        QVERIFY(d->isVisible());
        QCOMPARE(QDir(m_ruta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        QCOMPARE(QDir(m_temporada).entryList(QDir::Files), temporada);
        // Where "../x" would have landed: one level above the season's folder.
        QVERIFY(!QFile::exists(m_ruta + "/Peñas/x.nmp"));
    }

    void failedJornadaFileLeavesNoHeaderAndTheRetryWorks()
    {
        FakeUi ui;
        // A folder with something inside it occupies the name of the jornadas file, so that file
        // cannot be created and the creation fails halfway.
        QVERIFY(QDir().mkpath(raiz("fallida") + ".jrn/x")); // a folder where the file goes
        DialogoPena *d = crear(QStringLiteral("Fallida"), QStringLiteral("fallida"));
        QCOMPARE(ui.texts().size(), 1);
        QVERIFY(ui.texts()[0].startsWith(QStringLiteral("Error: ")));
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QVERIFY(d->isVisible());
        QVERIFY(!pena::ExistePena(raiz("fallida")));
        // Only the test's own obstacle may remain. Hidden entries are listed as well, so that a
        // leftover temporary file would show.
        QCOMPARE(QDir(m_temporada).entryList({"fallida*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList{"fallida.jrn"});
        // The wait cursor has to be restored on the failing path too.
        QVERIFY(!QGuiApplication::overrideCursor());

        // With the obstacle gone, the same dialog is accepted again without retyping anything. The
        // count of messages stays at 1, so the retry added none.
        QVERIFY(QDir(raiz("fallida") + ".jrn").removeRecursively());
        control(d, Dialogo::botonAceptar)->click();
        QCOMPARE(ui.texts().size(), 1);
        QVERIFY(pena::ExistePena(raiz("fallida")));
        QCOMPARE(pena::LeerJornada(raiz("fallida"), 70).Temporada.text(), QStringLiteral("14-15"));
    }

    void sameShortNameInAnotherSeason()
    {
        FakeUi ui;
        crear(QStringLiteral("Uno"), QStringLiteral("doble"));
        // An open creation dialog is handed back with its old season when asked for again (see
        // typingAndEnter), so it is closed before the other season is used.
        cerrarTodo();
        const QString otra = QStringLiteral("Temporada 15/16");
        pena::CrearCarpetaPrivada(pena::CarpetaTemporadaPena(m_ruta, otra));
        DialogoPena *d = DialogoPena::mostrarCrear(m_ruta, otra, nullptr);
        control(d, Dialogo::textoNombre)->setText(QStringLiteral("Uno"));
        control(d, Dialogo::textoNombreReducido)->setText(QStringLiteral("doble"));
        control(d, Dialogo::botonAceptar)->click();
        QCOMPARE(ui.texts(), QStringList());
        // A short name has to be unique only within its season's folder: "doble" now exists in
        // 14-15 and in 15-16.
        QVERIFY(pena::ExistePena(pena::CarpetaTemporadaPena(m_ruta, otra) + "/doble"));
        QCOMPARE(pena::LeerCabecera(pena::CarpetaTemporadaPena(m_ruta, otra) + "/doble")
                     .Temporada.text(),
                 QStringLiteral("15-16"));
    }

    void typingAndEnter()
    {
        DialogoPena *d = DialogoPena::mostrarCrear(m_ruta, Etiqueta, nullptr);
        // QApplication::focusWidget() reports a widget of the active window only, so the dialog is
        // made active before focus is checked.
        QApplication::setActiveWindow(d);
        control(d, Dialogo::textoNombreReducido)->setFocus();
        // The box takes plain letters only: the digit, the blank and the hyphen are dropped, and
        // "Ab1 c-Z" leaves "AbcZ".
        QTest::keyClicks(control(d, Dialogo::textoNombreReducido), QStringLiteral("Ab1 c-Z"));
        // Built by hand with key code 0 and only the text "ñ": the refusal has to come from the
        // character, whatever key produced it.
        QKeyEvent enie(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ñ"));
        QApplication::sendEvent(control(d, Dialogo::textoNombreReducido), &enie);
        QCOMPARE(control(d, Dialogo::textoNombreReducido)->text(), QStringLiteral("AbcZ"));
        // Backspace is no letter, yet it must get through the filter or the box could not be
        // corrected.
        QTest::keyClick(control(d, Dialogo::textoNombreReducido), Qt::Key_Backspace);
        QCOMPARE(control(d, Dialogo::textoNombreReducido)->text(), QStringLiteral("Abc"));
        QTest::keyClick(control(d, Dialogo::textoNombreReducido), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control(d, Dialogo::textoDireccion));
        QCOMPARE(control(d, Dialogo::textoNombreReducido)->text(), QStringLiteral("Abc"));
        control(d, Dialogo::textoWeb)->setFocus();
        // Enter walks the boxes like Tab, and from the last one it reaches the accept button
        // without pressing it.
        QTest::keyClick(control(d, Dialogo::textoWeb), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control(d, Dialogo::botonAceptar));
        control(d, Dialogo::textoNombre)->setFocus();
        QTest::keyClick(control(d, Dialogo::textoNombre), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control(d, Dialogo::textoNombreReducido));

        // Asked again while open: the same dialog with its texts.
        QCOMPARE(DialogoPena::mostrarCrear(m_ruta, QStringLiteral("Temporada 20/21"), nullptr), d);
        QCOMPARE(control(d, Dialogo::textoNombreReducido)->text(), QStringLiteral("Abc"));
        QCOMPARE(control(d, Dialogo::etiquetaTemporadaPena)->text(),
                 QStringLiteral("Temporada 14-15"));
        control(d, Dialogo::botonCancelar)->click();
        // Cancel only schedules the deletion, so abierto() still finds the dialog. Sending the
        // DeferredDelete events by hand carries it out at once, and abierto() then gives null.
        QCOMPARE(DialogoPena::abierto(), d); // deleted later
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(DialogoPena::abierto(), nullptr);
        QVERIFY(!pena::ExistePena(raiz("abc")));
    }

    void modifyingKeepsTheHeadersSeason()
    {
        FakeUi ui;
        // Kept outside the season's folder and dated 12-13, while the dialog is opened with the
        // label for 14/15. The two seasons differ on purpose, so the check shows which one wins.
        const QString r = m_dir.filePath(QStringLiteral("antigua"));
        pena::TextosCabecera t;
        t[0] = QStringLiteral("ANTIGUA");
        t[1] = QStringLiteral("antigua");
        t[4] = QStringLiteral("Soria");
        pena::CrearPena(r, pena::CabeceraDe(t, QStringLiteral("12-13")));
        const QByteArray jornadas = readFile(r + ".jrn");

        DialogoPena *d =
            DialogoPena::mostrarModificar(m_ruta, Etiqueta, nullptr, r, pena::LeerCabecera(r));
        QCOMPARE(control(d, Dialogo::botonAceptar)->text(), QStringLiteral("&Modificar"));
        // The short name is the name of the files, so it cannot be edited here; a change would
        // part the header from its files.
        QVERIFY(!control(d, Dialogo::textoNombreReducido)->isEnabled());
        QCOMPARE(control(d, Dialogo::etiquetaTemporadaPena)->text(),
                 QStringLiteral("Temporada 12-13"));
        QCOMPARE(control(d, Dialogo::textoCiudad)->text(), QStringLiteral("Soria"));
        control(d, Dialogo::textoNombre)->setText(QStringLiteral("la antigua"));
        control(d, Dialogo::textoCiudad)->setText(QStringLiteral("Teruel"));
        control(d, Dialogo::botonAceptar)->click();
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(!d->isVisible());
        const RegPena c = pena::LeerCabecera(r);
        QCOMPARE(c.Nombre.trimmed(), QStringLiteral("LA ANTIGUA"));
        QCOMPARE(c.Temporada.text(), QStringLiteral("12-13"));
        QCOMPARE(c.Ciudad.trimmed(), QStringLiteral("Teruel"));
        // Modifying rewrites the header alone: the jornadas file stays byte for byte the same.
        QCOMPARE(readFile(r + ".jrn"), jornadas);
    }

    // ---------------------------------------------------------------- VentanaPena

    void windowOpensOnAnEmptySyndicate()
    {
        // The jornada "12" comes back below as the first column shown, since column numbers equal
        // jornada numbers and column 0 holds the names.
        VentanaPena *v = abrir(QStringLiteral("vacia"), QStringLiteral("12"));
        auto *listaJornadas = control(v, Pena::listaJornadas);
        auto *rejillaCuotas = control(v, Pena::rejillaCuotas);
        auto *botonCambiarVista = control(v, Pena::botonCambiarVista);
        QCOMPARE(v->objectName(), QStringLiteral("Form36"));
        QCOMPARE(v->windowTitle(), QStringLiteral("Corvanta [Peñas]"));
        QVERIFY(!v->isModal());
        QCOMPARE(control(v, Pena::etiquetaNombre)->text(), QStringLiteral("PEÑA VACIA"));
        QCOMPARE(control(v, Pena::etiquetaTemporada)->text(), QStringLiteral("Temporada 14-15"));
        QCOMPARE(v->Nom, raiz("vacia"));
        QCOMPARE(listaJornadas->count(), 70);
        QCOMPARE(listaJornadas->itemText(69), QStringLiteral("70"));
        QCOMPARE(control(v, Pena::rejillaHoja)->text(0, 2), QStringLiteral("Particip. %"));
        // One column for names and 70 for jornadas. With no members there is only the header row.
        QCOMPARE(rejillaCuotas->cols(), 71);
        QCOMPARE(rejillaCuotas->rows(), 1);
        QCOMPARE(rejillaCuotas->text(0, 0), QStringLiteral("Apellidos y nombre"));
        QCOMPARE(rejillaCuotas->text(0, 70), QStringLiteral("Jorn. 70"));
        QCOMPARE(rejillaCuotas->colWidth(0), 3500);
        QCOMPARE(rejillaCuotas->leftCol(), 12);
        QCOMPARE(control(v, Pena::listaApostantes)->count(), 0);
        // Opening the window creates the members file, empty. Creating the syndicate had left it
        // out.
        QVERIFY(QFile::exists(raiz("vacia") + ".ptc"));
        QCOMPARE(readFile(raiz("vacia") + ".ptc").size(), 0);
        QVERIFY(!control(v, Pena::botonModificar)->isEnabled());
        for (const ControlName<QPushButton> b :
             {Pena::botonCambiarVista, Pena::botonVisorImprimir, Pena::botonCopia,
              Pena::botonModificarPena, Pena::botonInformePena, Pena::botonAyuda, Pena::botonSalir})
            QVERIFY2(v->findChild<QPushButton *>(b.text()), b.name);

        // The view switch.
        QVERIFY(!control(v, Pena::panelRelacion)->isVisibleTo(v));
        // isVisibleTo(v) asks whether a control would show if its window did, so the views can be
        // told apart without waiting for the window to appear.
        botonCambiarVista->click();
        QVERIFY(control(v, Pena::panelRelacion)->isVisibleTo(v));
        QVERIFY(control(v, Pena::panelApostantes)->isVisibleTo(v));
        QVERIFY(!listaJornadas->isVisibleTo(v));
        QCOMPARE(botonCambiarVista->text(), QStringLiteral("&Jornadas"));
        QCOMPARE(control(v, Pena::botonVisorImprimir)->text(), QStringLiteral("&Imprimir"));
        botonCambiarVista->click();
        QVERIFY(!control(v, Pena::panelApostantes)->isVisibleTo(v));
        QVERIFY(control(v, Pena::casillaFecha)->isVisibleTo(v));
        QCOMPARE(botonCambiarVista->text(), QStringLiteral("&Apostantes"));
        QCOMPARE(control(v, Pena::botonVisorImprimir)->text(), QStringLiteral("&Visor Jornada"));

        // Opened again on another syndicate: the same window, turned to it.
        QCOMPARE(abrir(QStringLiteral("otra")), v);
        QCOMPARE(control(v, Pena::etiquetaNombre)->text(), QStringLiteral("PEÑA OTRA"));
        QCOMPARE(v->Nom, raiz("otra"));
    }

    // Scrolled to a late jornada, the stakes grid still shows the members' names at its left,
    // drawn as when it is not scrolled, and a click there is a click on the name.
    void namesStayInViewAtALateJornada()
    {
        FakeUi ui;
        VentanaPena *v = abrir(QStringLiteral("tardia"), QStringLiteral("40"));
        anadir(v, QStringLiteral("Abad, Eva"));
        anadir(v, QStringLiteral("Ruiz, Luis"));
        control(v, Pena::botonCambiarVista)->click(); // the members view
        QVERIFY(QTest::qWaitForWindowExposed(v, kLongWaitMs));
        Grid *g = control(v, Pena::rejillaCuotas);
        QCOMPARE(g->leftCol(), 40);
        QVERIFY(g->horizontalScrollBar()->value() > 0);
        const QRect nombre = g->visualItemRect(g->item(1, 0));
        // The name's cell is at x = 0 of the viewport although the grid is scrolled, so the names
        // column is held in place and not merely repainted there.
        QCOMPARE(nombre.topLeft(), QPoint(0, g->rowViewportPosition(1)));
        QVERIFY(g->viewport()->rect().contains(nombre));
        // Covers the names column from the header down to the second member.
        const QRect zona(0, 0, nombre.right() + 1, g->rowViewportPosition(2) + g->rowHeight(2));
        const QImage desplazada = g->viewport()->grab(zona).toImage();
        // Counts dark pixels, so that two equally blank images cannot pass the comparison made
        // below.
        int oscuros = 0;
        for (int y = 0; y < desplazada.height(); ++y) {
            for (int x = 0; x < desplazada.width(); ++x)
                oscuros += qGray(desplazada.pixel(x, y)) < 96;
        }
        QVERIFY(oscuros > 20); // the names' letters

        // With jornada 1 as the first column the scroll bar is at 0, and the names must look
        // exactly as they did when scrolled.
        g->setLeftCol(1);
        QCOMPARE(g->horizontalScrollBar()->value(), 0);
        QCOMPARE(g->viewport()->grab(zona).toImage(), desplazada);

        g->setLeftCol(40);
        QSignalSpy pulsado(g, &Grid::mousePressed);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, nombre.center());
        QCOMPARE(pulsado.size(), 1);
        // The signal carries row and column. Column 0 shows that the click went to the name and
        // not to the jornada column that scrolling has placed under it.
        QCOMPARE(pulsado.first().at(0).toInt(), 1);
        QCOMPARE(pulsado.first().at(1).toInt(), 0);
        QCOMPARE(g->leftCol(), 40);
    }

    // Scrolled to its end with the scroll bar's arrow, the stakes grid keeps whole columns
    // beside the names whatever refills it (a stake entered, a member added) and under the
    // arrow keys: the first jornada shown starts at the names' edge and the last ends inside.
    void stakesGridKeepsWholeColumns()
    {
        FakeUi ui;
        VentanaPena *v = abrir(QStringLiteral("llena"));
        QVERIFY(treintaSocios(v));
        Grid *g = control(v, Pena::rejillaCuotas);
        QVERIFY(g->verticalScrollBar()->isVisible());
        QScrollBar *barra = g->horizontalScrollBar();
        // True when the first jornada shown begins exactly where the names end. A column half
        // hidden behind the names would start further left and fail.
        auto enteras = [g] {
            const int primera = g->leftCol();
            return primera > 0 && g->columnViewportPosition(primera) == g->columnWidth(0);
        };
        const QPoint flecha = scrollBarPartCenter(barra, QStyle::SC_ScrollBarAddLine);
        // One click at a time until the bar stops, because the resting place at the far end is
        // where a column could end up cut.
        while (barra->value() < barra->maximum())
            QTest::mouseClick(barra, Qt::LeftButton, {}, flecha);
        QVERIFY(enteras());
        // The first column shown at the far end. Every refill and key walk below must bring the
        // grid back to it.
        const int alFinal = g->leftCol();
        QVERIFY(g->columnViewportPosition(70) + g->columnWidth(70) <= g->viewport()->width());

        clicEnCelda(*g, 1, 70);
        QVERIFY(enteras());
        // A stake for the last jornada, typed and entered.
        auto *lista = control(v, Pena::listaApostantes);
        lista->setFocus();
        // Down on the list with nothing picked selects its first entry, which is "Socio 01" and
        // therefore row 1 of the grid.
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->currentIndex(), 0);
        QTest::keyClicks(control(v, Pena::textoImporte), QStringLiteral("2"));
        QTest::keyClicks(control(v, Pena::textoPrimeraJornada), QStringLiteral("70"));
        QTest::keyClicks(control(v, Pena::textoUltimaJornada), QStringLiteral("70"));
        QTest::mouseClick(control(v, Pena::botonIntroducir), Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(g->text(1, 70), QStringLiteral("2,00 "));
        QVERIFY2(enteras(), qPrintable(QString::number(barra->value())));
        QCOMPARE(g->leftCol(), alFinal);

        // A member added.
        QTest::keyClicks(control(v, Pena::textosApostante, 0), QStringLiteral("Zamora, Pia"));
        QTest::mouseClick(control(v, Pena::botonAnadir), Qt::LeftButton);
        // The header, thirty members and the new one. "Zamora" sorts after each "Socio", so the
        // rows above it keep their places.
        QCOMPARE(g->rows(), 32);
        QVERIFY2(enteras(), qPrintable(QString::number(barra->value())));
        QCOMPARE(g->leftCol(), alFinal);

        // The arrow keys walked back from the last jornada and out to it again.
        clicEnCelda(*g, 2, 70);
        // Walks from jornada 70 to 60 and back, checking at each step, since a column may be cut
        // halfway even if both ends look right.
        for (int col = 69; col >= 60; --col) {
            QTest::keyClick(g, Qt::Key_Left);
            QCOMPARE(g->currentColumn(), col);
            QVERIFY2(enteras(), qPrintable(QString::number(col)));
        }
        for (int col = 61; col <= 70; ++col) {
            QTest::keyClick(g, Qt::Key_Right);
            QVERIFY2(enteras(), qPrintable(QString::number(col)));
        }
        QCOMPARE(g->leftCol(), alFinal);
    }

    // With more members than the stakes grid shows, its header row ("Apellidos y nombre",
    // "Jorn. 20"...) stays drawn at the top as the rows scroll under it (the wheel, the arrow
    // keys, the scroll bar, a member added), and no row shows cut at the bottom: below the last
    // whole row the grid is blank.
    void stakesGridKeepsItsHeaderRow()
    {
        FakeUi ui;
        VentanaPena *v = abrir(QStringLiteral("cabecera"), QStringLiteral("20"));
        QVERIFY(treintaSocios(v));
        Grid *g = control(v, Pena::rejillaCuotas);
        QVERIFY(g->verticalScrollBar()->isVisible());
        QCOMPARE(g->leftCol(), 20);
        // The header as it shows unscrolled, a member's stake the current cell.
        clicEnCelda(*g, 1, 20);
        const QRect tira(0, 0, g->viewport()->width(), g->rowHeight(0));
        const QImage cabecera = g->viewport()->grab(tira).toImage();

        QString fallo;
        // Notes the first thing wrong in fallo instead of checking directly: a QVERIFY in here
        // would leave only the lambda and the test would go on. Each call is therefore followed by
        // a check that fallo is empty.
        auto revisar = [&](const QString &como) {
            // Lets pending scrolls and repaints finish, so that the grab shows the settled grid.
            QApplication::processEvents();
            const QString donde =
                como + QStringLiteral(" en %1: ").arg(g->verticalScrollBar()->value());
            // Two checks: the header is drawn the same, and the point (4, 2) belongs to row 0. A
            // picture alone would not show that clicks up there still reach the header.
            if (g->viewport()->grab(tira).toImage() != cabecera ||
                g->indexAt(QPoint(4, 2)).row() != 0) {
                fallo = donde + QStringLiteral("sin la fila de títulos arriba");
                return;
            }
            int enteras = 0;
            for (int f = 1; f < g->rows(); ++f) {
                const QRect r = g->visualRect(g->model()->index(f, 0));
                // bottom() is the last pixel of the cell and the grid line comes after it, hence +
                // 2. A cell with bottom 36 has its line at 37, and the blank area starts at 38.
                if (r.top() >= 0 && r.bottom() < g->viewport()->height())
                    enteras = std::max(enteras, r.bottom() + 2); // below its grid line
            }
            const QImage abajo = g->viewport()
                                     ->grab(QRect(0, enteras, g->viewport()->width(),
                                                  g->viewport()->height() - enteras))
                                     .toImage();
            // Blank means that each pixel equals the first one. If the last whole row fills the
            // viewport, the strip has no height and there is nothing to compare.
            for (int y = 0; y < abajo.height(); ++y)
                for (int x = 0; x < abajo.width(); ++x)
                    if (abajo.pixel(x, y) != abajo.pixel(0, 0)) {
                        fallo = donde + QStringLiteral("una fila cortada a %1 píxeles del final")
                                            .arg(abajo.height());
                        return;
                    }
        };

        // A delta of -120 is one notch of an ordinary wheel, turned downwards.
        QWheelEvent rueda(QPointF(100, 100), g->viewport()->mapToGlobal(QPointF(100, 100)),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->viewport(), &rueda);
        QVERIFY(g->verticalScrollBar()->value() > 0);
        revisar(QStringLiteral("rueda"));
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

        // Clicks the row just under the header, whichever the wheel has brought there. Thirty
        // presses of Down from it are enough to reach row 30, and any left over stay on that last
        // row.
        clicEnCelda(*g, g->rowAt(g->rowHeight(0) + 2), 20);
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(g, Qt::Key_Down);
            revisar(QStringLiteral("abajo"));
            QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }
        QCOMPARE(g->currentRow(), 30);
        // Twenty-nine steps from row 30 end on row 1, the first member.
        for (int i = 1; i < 30; ++i) {
            QTest::keyClick(g, Qt::Key_Up);
            revisar(QStringLiteral("arriba"));
            QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }

        QScrollBar *barra = g->verticalScrollBar();
        const QPoint flecha = scrollBarPartCenter(barra, QStyle::SC_ScrollBarAddLine);
        // The arrow keys left the grid near its top, so the bar now takes it down again and each
        // stop on the way is checked.
        while (barra->value() < barra->maximum()) {
            QTest::mouseClick(barra, Qt::LeftButton, {}, flecha);
            revisar(QStringLiteral("flecha"));
            QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }

        QTest::keyClicks(control(v, Pena::textosApostante, 0), QStringLiteral("Zamora, Pia"));
        QTest::mouseClick(control(v, Pena::botonAnadir), Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(g->rows(), 32);
        revisar(QStringLiteral("añadir"));
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }

    void membersAddPickModify()
    {
        FakeUi ui;
        VentanaPena *v = abrir(QStringLiteral("socios"));
        auto *rejillaCuotas = control(v, Pena::rejillaCuotas);
        auto *botonModificar = control(v, Pena::botonModificar);
        control(v, Pena::textosApostante, 0)->setText(QStringLiteral(" Ruiz, Luis "));
        control(v, Pena::textosApostante, 2)->setText(QStringLiteral("Soria"));
        // Ten digits are set but nine are stored: the file keeps "975123456".
        control(v, Pena::textosApostante, 5)->setText(QStringLiteral("9751234567"));
        control(v, Pena::botonAnadir)->click();
        anadir(v, QStringLiteral("Abad, Eva"));
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(rejillaCuotas->rows(), 3);
        // The grid is sorted by name while the list keeps the order of the file. A row number of
        // the grid must not be used as an index into the list or the file.
        QCOMPARE(rejillaCuotas->text(1, 0), QStringLiteral("Abad, Eva")); // sorted
        QCOMPARE(rejillaCuotas->text(2, 0), QStringLiteral("Ruiz, Luis"));
        QCOMPARE(rejillaCuotas->text(2, 5), QStringLiteral("0,00 "));
        QCOMPARE(control(v, Pena::listaApostantes)->itemText(0),
                 QStringLiteral("Ruiz, Luis")); // file order
        QVERIFY(control(v, Pena::textosApostante, 2)->text().isEmpty());
        const auto p = pena::AbrirParticipes(v->Nom);
        QCOMPARE(p[0].Telefono1.text(), QStringLiteral("975123456"));
        QCOMPARE(p[0].Temporada.text(), QStringLiteral("14-15"));

        // Refused: the same name in capitals; nothing changes and the form keeps its texts.
        const QByteArray antes = readFile(v->Nom + ".ptc");
        // Capitals and trailing blanks do not make a new name. The message shows the name trimmed,
        // but the box keeps it exactly as typed so that it can be corrected.
        anadir(v, QStringLiteral("RUIZ, LUIS  "));
        QCOMPARE(ui.texts().last(),
                 QStringLiteral("El apostante RUIZ, LUIS ya existe en la base de datos y no puede "
                                "haber dos apostantes con el mismo nombre y apellidos."));
        QCOMPARE(control(v, Pena::textosApostante, 0)->text(), QStringLiteral("RUIZ, LUIS  "));
        QCOMPARE(readFile(v->Nom + ".ptc"), antes);
        anadir(v, QStringLiteral("   "));
        QCOMPARE(ui.texts().last(),
                 QStringLiteral("Es preciso que cumplimente al menos el nombre del apostante."));

        // Picking fills the form; modifying into the other member's name is refused.
        emit rejillaCuotas->mousePressed(2, 0, Qt::LeftButton);
        QCOMPARE(v->NFila2, 2);
        QCOMPARE(control(v, Pena::textosApostante, 2)->text(), QStringLiteral("Soria"));
        QVERIFY(botonModificar->isEnabled());
        control(v, Pena::textosApostante, 0)->setText(QStringLiteral("abad, eva"));
        // Queued before the click because the question is asked while the click is being handled.
        ui.answer(Answer::Yes);
        botonModificar->click();
        // The question is the last message but one and the refusal is the last: the clash of names
        // is found only after the user has said yes. The default answer is No, so a stray Enter
        // changes nothing.
        QCOMPARE(ui.boxes.at(ui.boxes.size() - 2).message.text,
                 QStringLiteral("¿Está seguro de que desea modificar los datos del apostante "
                                "Ruiz, Luis?"));
        QCOMPARE(ui.boxes.at(ui.boxes.size() - 2).message.defaultAnswer, Answer::No);
        QVERIFY(ui.texts().last().startsWith(QStringLiteral("El apostante abad, eva ya existe")));
        QCOMPARE(readFile(v->Nom + ".ptc"), antes);

        // Not used by another member, so this time it is accepted. The record keeps first place in
        // the file and the city that the pick had loaded into the form.
        control(v, Pena::textosApostante, 0)->setText(QStringLiteral("Ruiz Gil, Luis"));
        ui.answer(Answer::Yes);
        botonModificar->click();
        QCOMPARE(rejillaCuotas->text(2, 0), QStringLiteral("Ruiz Gil, Luis"));
        QCOMPARE(pena::AbrirParticipes(v->Nom)[0].Ciudad.trimmed(), QStringLiteral("Soria"));
        QVERIFY(!botonModificar->isEnabled());
        QVERIFY(control(v, Pena::textosApostante, 0)->text().isEmpty());

        // A member picked, then the header row: "M&odificar" asks for a member first.
        emit rejillaCuotas->mousePressed(1, 0, Qt::LeftButton);
        // A click on the header drops the pick but leaves the button enabled, so the button itself
        // has to answer with the request to choose a member.
        emit rejillaCuotas->mousePressed(0, 0, Qt::LeftButton);
        QVERIFY(botonModificar->isEnabled());
        botonModificar->click();
        QCOMPARE(ui.texts().last(), QStringLiteral("Tiene que seleccionar un apostante del "
                                                   "cuadro, pinchando sobre el mismo."));
    }

    // Letters typed on the members grid leave it on the member clicked.
    void keysOnTheMembersGridMoveNothing()
    {
        FakeUi ui;
        VentanaPena *v = abrir(QStringLiteral("teclas"));
        for (const char *nombre : {"Abad, Eva", "Ruiz, Luis", "Sanz, Ana"})
            anadir(v, QString::fromLatin1(nombre));
        control(v, Pena::botonCambiarVista)->click();
        // "r" and "s" begin the other two names. A Qt item view normally jumps to the row that
        // starts with a typed letter; here both the row and the form must stay on "Abad, Eva".
        teclearEnCelda(*control(v, Pena::rejillaCuotas), 1, 0, QStringLiteral("rs"));
        QCOMPARE(control(v, Pena::rejillaCuotas)->currentRow(), 1);
        QCOMPARE(v->NFila2, 1);
        QCOMPARE(control(v, Pena::textosApostante, 0)->text(), QStringLiteral("Abad, Eva"));
        QVERIFY(ui.boxes.isEmpty());
    }

    void deletingMembers()
    {
        FakeUi ui;
        VentanaPena *v = abrir(QStringLiteral("bajas"));
        auto *rejillaCuotas = control(v, Pena::rejillaCuotas);
        anadir(v, QStringLiteral("Ana"));
        anadir(v, QStringLiteral("Luis"));
        // Amounts are passed in hundredths: 200 for jornada 9 is shown as "2,00 ". This one stake
        // is what later forbids deleting Luis.
        pena::IntroducirCuotas(v->Nom, QStringLiteral("Luis"), 200, 9, 9, {});
        v->LlenarFlex2();
        QCOMPARE(rejillaCuotas->text(fila(v, "Luis"), 9), QStringLiteral("2,00 "));

        const QByteArray antes = readFile(v->Nom + ".ptc");
        // Both the menu choice and the answer are queued, since the right click opens the menu and
        // the question follows from it.
        ui.menu(QStringLiteral("Eliminar apostante")).answer(Answer::Yes);
        emit rejillaCuotas->mousePressed(fila(v, "Luis"), 0, Qt::RightButton);
        // The question comes first and the refusal after the yes, with the file left untouched.
        QCOMPARE(ui.texts(),
                 (QStringList{"¿Está seguro de que desea eliminar de la base de datos al "
                              "apostante Luis?",
                              "No es posible eliminar de la base de datos al apostante Luis "
                              "porque tiene introducidas cuotas jugadas en algunas jornadas."}));
        QCOMPARE(readFile(v->Nom + ".ptc"), antes);

        ui.menu(QStringLiteral("Eliminar apostante")).answer(Answer::No);
        emit rejillaCuotas->mousePressed(fila(v, "Ana"), 0, Qt::RightButton);
        QCOMPARE(readFile(v->Nom + ".ptc"), antes);

        // Ana has no stakes, so she can go: the grid, the list and the file each lose one entry,
        // and no ".ptb" file stays beside the members file.
        ui.menu(QStringLiteral("Eliminar apostante")).answer(Answer::Yes);
        emit rejillaCuotas->mousePressed(fila(v, "Ana"), 0, Qt::RightButton);
        QCOMPARE(rejillaCuotas->rows(), 2);
        QCOMPARE(control(v, Pena::listaApostantes)->count(), 1);
        QCOMPARE(pena::AbrirParticipes(v->Nom).size(), 1);
        QVERIFY(!QFile::exists(v->Nom + ".ptb"));
    }

    void enteringStakes()
    {
        FakeUi ui;
        VentanaPena *v = abrir(QStringLiteral("cuotas"));
        auto *textoImporte = control(v, Pena::textoImporte);
        auto *textoUltimaJornada = control(v, Pena::textoUltimaJornada);
        auto *rejillaCuotas = control(v, Pena::rejillaCuotas);
        anadir(v, QStringLiteral("Ana"));
        RegJornadaPena j4 = pena::LeerJornada(v->Nom, 4);
        j4.Cerrada = true;
        // Writes the closed jornada straight into the file, not through the window. Records are
        // numbered from 1, so record 4 is jornada 4.
        writeRecord(v->Nom + ".jrn", 4, j4);

        control(v, Pena::listaApostantes)->setCurrentIndex(0);
        // A dot serves as the decimal mark as well as a comma. For jornadas 3 to 5 the closed 4 is
        // reported and skipped, but 5 still gets its 1,50: one closed jornada does not stop the
        // rest.
        textoImporte->setText(QStringLiteral("1.5"));
        control(v, Pena::textoPrimeraJornada)->setText(QStringLiteral("3"));
        textoUltimaJornada->setText(QStringLiteral("5"));
        control(v, Pena::botonIntroducir)->click();
        QCOMPARE(ui.texts(), QStringList{"La jornada 4 está cerrada y no se pueden modificar sus "
                                         "datos mientras no se abra."});
        QCOMPARE(rejillaCuotas->text(1, 3), QStringLiteral("1,50 "));
        QCOMPARE(rejillaCuotas->text(1, 4), QStringLiteral("0,00 "));
        QCOMPARE(rejillaCuotas->text(1, 5), QStringLiteral("1,50 "));
        // The boxes are emptied once the stakes are in, so the next entry has to fill them again.
        QVERIFY(textoImporte->text().isEmpty());
        QVERIFY(textoUltimaJornada->text().isEmpty());

        // Replacing: Cancel at jornada 5 keeps the new stake of jornada 2 and the old of 5.
        control(v, Pena::listaApostantes)->setCurrentIndex(0);
        textoImporte->setText(QStringLiteral("1234,5"));
        control(v, Pena::textoPrimeraJornada)->setText(QStringLiteral("2"));
        textoUltimaJornada->setText(QStringLiteral("6"));
        // Jornada 2 has no stake and takes 1234,5 without asking. No keeps the old stake of 3, the
        // closed 4 only gives its notice and uses up no answer, and Cancel at 5 ends the run.
        // Jornada 6 is then not reached and stays at 0,00.
        ui.answer(Answer::No).answer(Answer::Cancel);
        control(v, Pena::botonIntroducir)->click();
        // Skips the notice left by the first round.
        QCOMPARE(ui.texts().mid(1),
                 (QStringList{"El apostante Ana ya figura con una cuota de 1,5 euros en la "
                              "Jornada 3. ¿Desea sustituir esa cuota por esta nueva?",
                              "La jornada 4 está cerrada y no se pueden modificar sus datos "
                              "mientras no se abra.",
                              "El apostante Ana ya figura con una cuota de 1,5 euros en la "
                              "Jornada 5. ¿Desea sustituir esa cuota por esta nueva?"}));
        QCOMPARE(ui.boxes.last().message.buttons, Buttons::YesNoCancel);
        QCOMPARE(ui.boxes.last().message.defaultAnswer, Answer::No);
        QCOMPARE(rejillaCuotas->text(1, 2), QStringLiteral("1.234,50 "));
        QCOMPARE(rejillaCuotas->text(1, 3), QStringLiteral("1,50 "));
        QCOMPARE(rejillaCuotas->text(1, 5), QStringLiteral("1,50 "));
        QCOMPARE(rejillaCuotas->text(1, 6), QStringLiteral("0,00 "));
    }

    void stakeRefusals_data()
    {
        QTest::addColumn<bool>("elegido");
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("primera");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<QString>("aviso");
        // The object name of the box that must have the focus after the refusal, so the user lands
        // on what has to be put right.
        QTest::addColumn<QString>("foco");
        QTest::newRow("member") << false << "1"
                                << "1"
                                << "1"
                                << "Tiene que seleccionar un apostante de la lista."
                                << Pena::listaApostantes.text();
        // A lone comma counts as no amount at all, not as zero or as a badly written one; the next
        // row covers the latter.
        QTest::newRow("amount") << true << ","
                                << "1"
                                << "1"
                                << "Es preciso que introduzca el importe en euros que se juega "
                                   "por jornada."
                                << Pena::textoImporte.text();
        // A general number parser would read "1e3" as 1000. The rule for amounts must refuse it,
        // and the message quotes what was typed.
        QTest::newRow("not an amount")
            << true << "1e3"
            << "1"
            << "1"
            << "\"1e3\" no es un importe: escriba sólo cifras, con una coma o un punto antes de "
               "los céntimos."
            << Pena::textoImporte.text();
        QTest::newRow("first") << true << "1"
                               << ""
                               << "1"
                               << "Es preciso que introduzca el número de la Jornada inicial, en "
                                  "la que quiere introducir cuotas."
                               << Pena::textoPrimeraJornada.text();
        QTest::newRow("order") << true << "1"
                               << "7"
                               << "6"
                               << "La Jornada final debe ser mayor o igual que la inicial."
                               << Pena::textoUltimaJornada.text();
        // Both numbers are above 70, and the first one is reported: the boxes are judged in order
        // and one message is given, not two.
        QTest::newRow("first > 70") << true << "1"
                                    << "71"
                                    << "72"
                                    << "El número de la Jornada tiene que ser como máximo 70."
                                    << Pena::textoPrimeraJornada.text();
        QTest::newRow("last > 70") << true << "1"
                                   << "70"
                                   << "71"
                                   << "El número de la Jornada tiene que ser como máximo 70."
                                   << Pena::textoUltimaJornada.text();
    }
    void stakeRefusals()
    {
        QFETCH(bool, elegido);
        QFETCH(QString, importe);
        QFETCH(QString, primera);
        QFETCH(QString, ultima);
        QFETCH(QString, aviso);
        QFETCH(QString, foco);
        FakeUi ui;
        VentanaPena *v = abrir(QStringLiteral("rechazos"));
        // The syndicate outlives the data row. Adding Ana again would be refused, and that message
        // would spoil the comparison below.
        if (control(v, Pena::listaApostantes)->count() == 0)
            anadir(v, QStringLiteral("Ana"));
        // Whatever the reason for the refusal, the members file must come out unchanged.
        const QByteArray antes = readFile(v->Nom + ".ptc");
        QApplication::setActiveWindow(v);
        control(v, Pena::listaApostantes)->setCurrentIndex(elegido ? 0 : -1);
        control(v, Pena::textoImporte)->setText(importe);
        control(v, Pena::textoPrimeraJornada)->setText(primera);
        control(v, Pena::textoUltimaJornada)->setText(ultima);
        control(v, Pena::botonIntroducir)->click();
        QCOMPARE(ui.texts(), QStringList{aviso});
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(readFile(v->Nom + ".ptc"), antes);
    }

    void stakeBoxesTyping()
    {
        FakeUi ui;
        // The same short name as in keysOnTheMembersGridMoveNothing, so its three members may
        // already be in the file; nothing here depends on them.
        VentanaPena *v = abrir(QStringLiteral("teclas"));
        auto *textoImporte = control(v, Pena::textoImporte);
        auto *textoPrimeraJornada = control(v, Pena::textoPrimeraJornada);
        auto *textoUltimaJornada = control(v, Pena::textoUltimaJornada);
        QApplication::setActiveWindow(v);
        control(v, Pena::botonCambiarVista)->click();
        textoImporte->setFocus();
        // A key that is no part of an amount is refused as it is pressed, and said beside the box
        // once for each run of them.
        QTest::keyClicks(textoImporte, QStringLiteral("1a2.5-"));
        QCOMPARE(textoImporte->text(), QStringLiteral("12.5"));
        // The "a" and the "-" are separate runs, with accepted keys between them, so the message
        // is expected twice.
        QCOMPARE(ui.texts(), QStringList(2, takesMessage(BoxKind::Amount)));
        QTest::keyClick(textoImporte, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), textoPrimeraJornada);
        QTest::keyClicks(textoPrimeraJornada, QStringLiteral("7x,"));
        QCOMPARE(textoPrimeraJornada->text(), QStringLiteral("7"));
        QTest::keyClick(textoPrimeraJornada, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), textoUltimaJornada);
        // Enter on the empty last box copies the first jornada into it, so a stake for a single
        // jornada needs its number typed just once.
        QTest::keyClick(textoUltimaJornada, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control(v, Pena::botonIntroducir));
        QCOMPARE(textoUltimaJornada->text(),
                 QStringLiteral("7")); // the empty last box took the first

        control(v, Pena::textosApostante, 5)->setFocus();
        QTest::keyClicks(control(v, Pena::textosApostante, 5), QStringLiteral("97a 5"));
        QCOMPARE(control(v, Pena::textosApostante, 5)->text(), QStringLiteral("975"));
        control(v, Pena::textosApostante, 9)->setFocus();
        // This box drops the dot and the comma but keeps the letter: "1.2,3X" becomes "123X".
        QTest::keyClicks(control(v, Pena::textosApostante, 9), QStringLiteral("1.2,3X"));
        QCOMPARE(control(v, Pena::textosApostante, 9)->text(), QStringLiteral("123X"));
        QTest::keyClick(control(v, Pena::textosApostante, 9), Qt::Key_Return);
        // Enter follows the order of the form, not the index of the boxes: 9 leads to 3, and 8
        // leads to the add button.
        QCOMPARE(QApplication::focusWidget(), control(v, Pena::textosApostante, 3));
        control(v, Pena::textosApostante, 8)->setFocus();
        QTest::keyClick(control(v, Pena::textosApostante, 8), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control(v, Pena::botonAnadir));
    }

    void modifyingTheHeaderClosesTheWindow()
    {
        VentanaPena *v = abrir(QStringLiteral("cabecera"));
        control(v, Pena::botonModificarPena)->click();
        // The window closes as the dialog opens in its place, already filled from the header and
        // tied to the same path through Nom.
        QVERIFY(!v->isVisible());
        DialogoPena *d = DialogoPena::abierto();
        QVERIFY(d);
        QCOMPARE(control(d, Dialogo::botonAceptar)->text(), QStringLiteral("&Modificar"));
        QCOMPARE(d->Nom, raiz("cabecera"));
        QCOMPARE(control(d, Dialogo::textoNombre)->text(), QStringLiteral("PEÑA CABECERA"));
        QCOMPARE(control(d, Dialogo::textoNombreReducido)->text(), QStringLiteral("cabecera"));
    }

    void modifyingTheHeaderOfAMissingFileStaysOpen()
    {
        FakeUi ui;
        VentanaPena *v = abrir(QStringLiteral("perdida"));
        // Removed with the window already open. The button has to read the header again, and it
        // must do so before closing: when the read fails, the window stays, one error is shown and
        // no dialog is left behind.
        QFile::remove(v->Nom + ".nmp");
        control(v, Pena::botonModificarPena)->click();
        QVERIFY(v->isVisible());
        QCOMPARE(ui.texts().size(), 1);
        QVERIFY(ui.texts().first().startsWith(QStringLiteral("Error: ")));
        QCOMPARE(ui.boxes.first().message.icon, Icon::None);
        QCOMPARE(DialogoPena::abierto(), nullptr);
    }
};

CORVANTA_TEST_MAIN(TestVentanaPena)
#include "tst_ventanapena.moc"
