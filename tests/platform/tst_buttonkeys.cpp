/*
 * Sends real key events to small windows and checks which button is clicked, where the focus goes
 * and what text is typed. Two application-wide event filters, installed once before the first
 * test, stand between the simulated key and the widget; they act on the focus and on roles given
 * with setKeyRole(). Each test builds its own window, waits until it is active, because focus
 * needs an active window, and then counts clicks or compares texts. The functions ending in _data
 * run first and supply the rows that QFETCH reads. The filters and the system clipboard outlast a
 * single test, so a test that pastes sets the clipboard itself.
 */
#include "platform/ui/buttonkeys.h"
#include "platform/ui/grid.h"
#include "platform/ui/windowkeys.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/vigilantecajas.h"
#include "support/waits.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window as the program builds them: a box whose Enter moves the focus to "&Aceptar" by code,
// and buttons that are not default buttons.
struct Ventana
{
    // Must stay the first member: members are initialised in order, and the three widgets below
    // take its address as their parent. The dialog deletes them as its children, so the raw
    // pointers need no delete.
    QDialog dialogo;
    QLineEdit *caja = new QLineEdit(&dialogo);
    QPushButton *aceptar = new QPushButton(QStringLiteral("&Aceptar"), &dialogo);
    QPushButton *salir = new QPushButton(QStringLiteral("&Salir"), &dialogo);

    Ventana()
    {
        auto *capas = new QVBoxLayout(&dialogo);
        capas->addWidget(caja);
        capas->addWidget(aceptar);
        capas->addWidget(salir);
        // Qt makes buttons in a dialog auto-default, so a focused one would take Enter through the
        // dialog itself. With that off, a click on "&Aceptar" by Enter has to come from the key
        // filters.
        for (QPushButton *b : {aceptar, salir})
            b->setAutoDefault(false);
        // "&Salir" is the default: a dialog left alone would press it on Enter.
        salir->setDefault(true);
        // Declares the role but connects nothing: a click on this button does not close the dialog
        // until a test connects it to reject().
        setKeyRole(salir, KeyRole::Escape);
    }
};

// A window of the program that is no dialog, its buttons in a row under a box.
struct VentanaBotones
{
    QWidget ventana;
    QLineEdit *caja = new QLineEdit(&ventana);
    QList<QPushButton *> botones;

    // Button i carries caption i, so tests pick buttons by their position in the list. No role is
    // set here; each test declares those it needs.
    explicit VentanaBotones(const QStringList &textos)
    {
        auto *capas = new QVBoxLayout(&ventana);
        capas->addWidget(caja);
        for (const QString &texto : textos) {
            botones.append(new QPushButton(texto, &ventana));
            capas->addWidget(botones.last());
        }
    }
};

// Takes every key with a text for a typed character, as the windows' own key filters do.
struct Tecleo : QObject
{
    QStringList textos;
    // Returning false lets the key go on to the widget, so recording does not change what is
    // typed. Key releases are skipped, or one keystroke would count twice.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (const QString t = static_cast<QKeyEvent *>(event)->text(); !t.isEmpty())
                textos << t;
        }
        return false;
    }
};

} // namespace

class TestButtonKeys : public QObject
{
    Q_OBJECT

    ButtonKeys m_keys;
    WindowKeys m_windowKeys;

private slots:
    void initTestCase()
    {
        // A fixed style keeps the drawing of focus, which one test compares by image, from
        // depending on the desktop's own style.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        qApp->installEventFilter(&m_keys);
        // Qt runs the filter installed last first, so this one sees a key before m_keys does. Both
        // run ahead of filters installed on a single widget.
        qApp->installEventFilter(&m_windowKeys);
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, pressed);
        Ventana v;
        v.dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&v.dialogo, kLongWaitMs));
        QSignalSpy aceptar(v.aceptar, &QPushButton::clicked);
        QSignalSpy salir(v.salir, &QPushButton::clicked);
        v.aceptar->setFocus();
        QTest::keyClick(v.aceptar, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(aceptar.size(), pressed ? 1 : 0);
        // Zero in the three rows: "&Salir" is the default button, so a click here would mean that
        // Enter had reached the dialog's default handling.
        QCOMPARE(salir.size(), 0);
    }

    void aDisabledButtonIsNotPressed()
    {
        Ventana v;
        v.dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&v.dialogo, kLongWaitMs));
        // The focus goes first because a disabled button cannot take it. The key is then sent
        // straight to the button, wherever the focus has moved after disabling.
        v.aceptar->setFocus();
        v.aceptar->setEnabled(false);
        QSignalSpy aceptar(v.aceptar, &QPushButton::clicked);
        QTest::keyClick(v.aceptar, Qt::Key_Return);
        QCOMPARE(aceptar.size(), 0);
    }

    void aButtonFocusedByCodeShowsItsFocus()
    {
        Ventana v;
        v.dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&v.dialogo, kLongWaitMs));
        v.caja->setFocus();
        // Taken while the box has the focus, so the two images of the button differ by its focus
        // alone. setFocus() without a reason does not count as keyboard navigation, and a style
        // may then leave the focus frame out.
        const QImage sinFoco = v.aceptar->grab().toImage();
        v.aceptar->setFocus();
        QVERIFY(v.aceptar->hasFocus());
        QVERIFY(v.aceptar->grab().toImage() != sinFoco);
    }

    // The button the window declared, whatever its caption says; with several declared, the
    // one of the panel shown.
    void escapePressesTheWayOut_data()
    {
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QList<int>>("declarados");
        // Index of the button to hide, or -1 for none. In the last row buttons 0 and 2 are
        // declared and 0 is hidden, so Escape must click button 2, "&Cancelar".
        QTest::addColumn<int>("oculto");
        QTest::addColumn<QString>("pulsado");
        QTest::newRow("the declared one")
            << QStringList{"&Aceptar", "&Cancelar", "Ay&uda", "&Salir"} << QList<int>{3} << -1
            << "&Salir";
        QTest::newRow("whatever its caption")
            << QStringList{"&Guardar", "&Terminar"} << QList<int>{1} << -1 << "&Terminar";
        QTest::newRow("a caption declares nothing")
            << QStringList{"&Aceptar", "&Salir"} << QList<int>{} << -1 << "";
        QTest::newRow("the visible panel's") << QStringList{"&Salir", "&Aceptar", "&Cancelar"}
                                             << QList<int>{0, 2} << 0 << "&Cancelar";
    }
    void escapePressesTheWayOut()
    {
        QFETCH(QStringList, textos);
        QFETCH(QList<int>, declarados);
        QFETCH(int, oculto);
        QFETCH(QString, pulsado);
        VentanaBotones v(textos);
        QString texto;
        // The button is captured by value because b changes on each turn; the text is captured by
        // reference so that the click can be read after the key.
        for (QPushButton *b : v.botones)
            connect(b, &QPushButton::clicked, &v.ventana, [&texto, b] { texto = b->text(); });
        for (int i : declarados)
            setKeyRole(v.botones[i], KeyRole::Escape);
        // A child hidden explicitly before its window is shown stays hidden when show() reveals
        // the rest.
        if (oculto >= 0)
            v.botones[oculto]->hide();
        v.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&v.ventana, kLongWaitMs));
        v.caja->setFocus();
        QTest::keyClick(v.caja, Qt::Key_Escape);
        QCOMPARE(texto, pulsado);
    }

    // A way out that is disabled (a job running) leaves a dialog open: not even the
    // dialog's own Escape closes it.
    void escapeWithTheWayOutDisabledKeepsTheDialog()
    {
        Ventana v;
        // QDialog closes on Escape by itself, so the dialog staying visible shows that the key was
        // stopped before reaching it.
        v.salir->setEnabled(false);
        v.dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&v.dialogo, kLongWaitMs));
        v.caja->setFocus();
        QTest::keyClick(v.caja, Qt::Key_Escape);
        QVERIFY(v.dialogo.isVisible());
        v.salir->setEnabled(true);
        // From here a click on the way out runs reject(), which hides the dialog, so the same key
        // now closes it.
        connect(v.salir, &QPushButton::clicked, &v.dialogo, &QDialog::reject);
        QTest::keyClick(v.caja, Qt::Key_Escape);
        QVERIFY(!v.dialogo.isVisible());
    }

    // Escape first closes an open drop-down: the window stays.
    void escapeClosesAnOpenDropDownFirst()
    {
        VentanaBotones v({"&Salir"});
        setKeyRole(v.botones[0], KeyRole::Escape);
        QSignalSpy salir(v.botones[0], &QPushButton::clicked);
        auto *lista = new QComboBox(&v.ventana);
        lista->addItems({"1ª", "2ª"});
        v.ventana.layout()->addWidget(lista);
        v.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&v.ventana, kLongWaitMs));
        lista->showPopup();
        // The view sits inside the popup, so its visibility follows the drop-down's. Opening and
        // closing may take a moment, hence the waits rather than immediate checks.
        QWidget *desplegable = lista->view();
        QTRY_VERIFY_WITH_TIMEOUT(desplegable->isVisible(), kLongWaitMs);
        QTest::keyClick(desplegable, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!desplegable->isVisible(), kLongWaitMs);
        QCOMPARE(salir.size(), 0);
    }

    // A key that moves or copies reaches a grid or a box and its window's filter without a
    // text; a box's own editing shortcuts change nothing; printable keys and the erasing keys
    // type as ever.
    void keysThatMoveTypeNothing_data()
    {
        QTest::addColumn<bool>("enCaja");
        QTest::newRow("rejilla") << false;
        QTest::newRow("caja") << true;
    }
    void keysThatMoveTypeNothing()
    {
        QFETCH(bool, enCaja);
        VentanaBotones v({"&Salir"});
        auto *grid = new Grid(&v.ventana);
        grid->setRows(3);
        grid->setCols(2);
        v.ventana.layout()->addWidget(grid);
        v.caja->setText(QStringLiteral("12"));
        Tecleo tecleo;
        // The cast gives both branches a common type; QLineEdit and Grid pointers do not convert
        // to each other.
        QWidget *destino = enCaja ? static_cast<QWidget *>(v.caja) : grid;
        destino->installEventFilter(&tecleo);
        // Makes a paste visible: if Ctrl+V or Shift+Insert got through, the box would no longer
        // hold "12".
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        v.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&v.ventana, kLongWaitMs));
        const std::pair<Qt::Key, Qt::KeyboardModifiers> mueven[] = {
            {Qt::Key_Return, {}},
            {Qt::Key_Enter, Qt::KeypadModifier},
            {Qt::Key_Escape, {}},
            {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_K, Qt::ControlModifier},
            {Qt::Key_Insert, Qt::ShiftModifier},
            {Qt::Key_Backspace, Qt::ControlModifier},
            {Qt::Key_A, Qt::AltModifier},
            {Qt::Key_Home, {}},
            {Qt::Key_End, {}}};
        for (const auto &[tecla, modificadores] : mueven) {
            // Set again for each key, since the one before may have moved the focus elsewhere.
            destino->setFocus();
            QTest::keyClick(destino, tecla, modificadores);
        }
        QCOMPARE(tecleo.textos, QStringList());
        QCOMPARE(v.caja->text(), QStringLiteral("12"));

        destino->setFocus();
        // Puts the cursor after "12". Typing then gives "123", "123x" and, after Backspace, "123"
        // again, while the filter records three texts: "3", "x" and the backspace character.
        QTest::keyClick(destino, Qt::Key_End);
        QTest::keyClicks(destino, QStringLiteral("3x"));
        QTest::keyClick(destino, Qt::Key_Backspace);
        QCOMPARE(tecleo.textos.size(), 3);
        QCOMPARE(tecleo.textos.first(), QStringLiteral("3"));
        if (enCaja)
            QCOMPARE(v.caja->text(), QStringLiteral("123"));

        // Tab leaves for the next control, Shift+Tab comes back.
        QTest::keyClick(destino, Qt::Key_Tab);
        QVERIFY(!destino->hasFocus());
        // Sent to whichever widget Tab reached, because going back starts from there. The count
        // below stays at 3, so Tab left no text in the filter.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(destino->hasFocus());
        QCOMPARE(tecleo.textos.size(), 3);
    }

    // The file and input dialogs check nothing key by key: a name pasted there is kept.
    void freeTextDialogsStillPaste_data()
    {
        QTest::addColumn<bool>("archivo");
        QTest::newRow("archivo") << true;
        QTest::newRow("texto") << false;
    }
    void freeTextDialogsStillPaste()
    {
        QFETCH(bool, archivo);
        std::unique_ptr<QDialog> dialogo;
        if (archivo) {
            auto d = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Guardar"));
            // A native file dialog has no Qt child widgets, so the search below would find no box
            // to paste into.
            d->setOption(QFileDialog::DontUseNativeDialog);
            dialogo = std::move(d);
        } else {
            dialogo = std::make_unique<QInputDialog>();
        }
        VigilanteCajas::conducida(dialogo.get());
        dialogo->show();
        QVERIFY(QTest::qWaitForWindowActive(dialogo.get(), kLongWaitMs));
        QLineEdit *caja = nullptr;
        // The loop does not stop at the first match: the last visible, enabled and writable box is
        // used, and the check after it fails if there is none.
        for (QLineEdit *c : dialogo->findChildren<QLineEdit *>()) {
            if (c->isVisible() && c->isEnabled() && !c->isReadOnly())
                caja = c;
        }
        QVERIFY(caja);
        caja->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("pegado"));
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(caja->text(), QStringLiteral("pegado"));
    }

    void f1PressesTheHelpButtonOrOpensTheHelp()
    {
        FakeUi ui;
        VentanaBotones conAyuda({"Ay&uda", "&Salir"});
        setKeyRole(conAyuda.botones[0], KeyRole::Help);
        QSignalSpy ayuda(conAyuda.botones[0], &QPushButton::clicked);
        conAyuda.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&conAyuda.ventana, kLongWaitMs));
        QTest::keyClick(conAyuda.caja, Qt::Key_F1);
        QCOMPARE(ayuda.size(), 1);
        // With no message so far, the single one counted at the end can come only from the second
        // window.
        QVERIFY(ui.boxes.isEmpty());

        // A button captioned "Ayuda" but not declared is no help button.
        VentanaBotones sinAyuda({"Ay&uda", "&Salir"});
        QSignalSpy sinDeclarar(sinAyuda.botones[0], &QPushButton::clicked);
        sinAyuda.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&sinAyuda.ventana, kLongWaitMs));
        QTest::keyClick(sinAyuda.caja, Qt::Key_F1);
        QCOMPARE(sinDeclarar.size(), 0);
        // The help it opens instead is not beside this test program: its message shows.
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.texts().first().contains("La ayuda de Corvanta no está instalada"));
    }
};

// The class has Q_OBJECT inside a .cpp, so the .moc included after this line is needed: it holds
// the meta-object through which Qt Test finds the private slots.
CORVANTA_TEST_MAIN(TestButtonKeys)
#include "tst_buttonkeys.moc"
