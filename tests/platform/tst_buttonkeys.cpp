#include "platform/ui/buttonkeys.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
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
        for (QPushButton *b : {aceptar, salir})
            b->setAutoDefault(false);
        // "&Salir" is the default: a dialog left alone would press it on Enter.
        salir->setDefault(true);
    }
};

} // namespace

class TestButtonKeys : public QObject
{
    Q_OBJECT

    ButtonKeys m_keys;

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        qApp->installEventFilter(&m_keys);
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
        QVERIFY(QTest::qWaitForWindowActive(&v.dialogo));
        QSignalSpy aceptar(v.aceptar, &QPushButton::clicked);
        QSignalSpy salir(v.salir, &QPushButton::clicked);
        v.aceptar->setFocus();
        QTest::keyClick(v.aceptar, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(aceptar.size(), pressed ? 1 : 0);
        QCOMPARE(salir.size(), 0);
    }

    void aDisabledButtonIsNotPressed()
    {
        Ventana v;
        v.dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&v.dialogo));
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
        QVERIFY(QTest::qWaitForWindowActive(&v.dialogo));
        v.caja->setFocus();
        const QImage sinFoco = v.aceptar->grab().toImage();
        v.aceptar->setFocus();
        QVERIFY(v.aceptar->hasFocus());
        QVERIFY(v.aceptar->grab().toImage() != sinFoco);
    }
};

QTEST_MAIN(TestButtonKeys)
#include "tst_buttonkeys.moc"
