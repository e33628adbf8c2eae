#include "printing/impresionporrango.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

struct Origen : ImpresionPorRango
{
    int boletos = 5;
    QList<QPair<int, int>> impresos;
    int numeroBoletos() const override { return boletos; }
    void imprimirRango(int lim1, int lim2) override { impresos.append({lim1, lim2}); }
};

} // namespace

class TestDialogoRangoImpresion : public QObject
{
    Q_OBJECT
private slots:
    void designState()
    {
        Origen origen;
        DialogoRangoImpresion d(origen);
        QCOMPARE(d.objectName(), QString("Form29"));
        QCOMPARE(d.windowTitle(), QString("Corvanta [Impresión]"));
        QCOMPARE(control<QLabel>(d, "Label1")->text(), QString("Selección de Impresión"));
        QVERIFY(control<QLabel>(d, "Label1")->font().bold() &&
                control<QLabel>(d, "Label1")->font().underline());
        QCOMPARE(control<QLabel>(d, "Label2")->text(), QString("Imprimir:"));
        QCOMPARE(control<QRadioButton>(d, "Option1")->text(), QString("Todos los boletos"));
        QCOMPARE(control<QRadioButton>(d, "Option2")->text(), QString("Desde boleto"));
        QCOMPARE(control<QLabel>(d, "Label3")->text(), QString("hasta"));
        QCOMPARE(control<QPushButton>(d, "Command1")->text(), QString("&Aceptar"));
        QCOMPARE(control<QPushButton>(d, "Command2")->text(), QString("&Cancelar"));
        QVERIFY(control<QRadioButton>(d, "Option1")->isChecked());
        QVERIFY(!control<QLineEdit>(d, "Text1")->isEnabled() &&
                !control<QLineEdit>(d, "Text2")->isEnabled());
        QCOMPARE(control<QLineEdit>(d, "Text1")->palette().color(QPalette::Base),
                 d.palette().color(QPalette::Button));
    }

    void limits_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<int>("lim1");
        QTest::addColumn<int>("lim2");
        QTest::addColumn<QString>("texto1");
        QTest::addColumn<QString>("texto2");
        QTest::newRow("3 to 9 of 5") << "3"
                                     << "9" << 3 << 5 << "3"
                                     << "5";
        QTest::newRow("both above") << "7"
                                    << "12" << 5 << 5 << "5"
                                    << "5";
        QTest::newRow("0 accepted") << "0"
                                    << "0" << 0 << 0 << "0"
                                    << "0";
        QTest::newRow("equal") << "2"
                               << "2" << 2 << 2 << "2"
                               << "2";
    }

    void limits()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(int, lim1);
        QFETCH(int, lim2);
        QFETCH(QString, texto1);
        QFETCH(QString, texto2);
        Origen origen;
        DialogoRangoImpresion d(origen);
        d.show();
        QTest::mouseClick(control<QRadioButton>(d, "Option2"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(control<QLineEdit>(d, "Text1")->isEnabled());
        QCOMPARE(control<QLineEdit>(d, "Text1")->palette().color(QPalette::Base),
                 QColor(Qt::white));
        QTRY_VERIFY(control<QLineEdit>(d, "Text1")->hasFocus());
        QTest::keyClicks(control<QLineEdit>(d, "Text1"), desde);
        QTest::keyClick(control<QLineEdit>(d, "Text1"), Qt::Key_Return);
        QVERIFY(control<QLineEdit>(d, "Text2")->hasFocus());
        QTest::keyClicks(control<QLineEdit>(d, "Text2"), hasta);
        QTest::keyClick(control<QLineEdit>(d, "Text2"), Qt::Key_Return);
        QVERIFY(control<QPushButton>(d, "Command1")->hasFocus());
        control<QPushButton>(d, "Command1")->click();
        QCOMPARE(origen.impresos, (QList<QPair<int, int>>{{lim1, lim2}}));
        QCOMPARE(control<QLineEdit>(d, "Text1")->text(), texto1);
        QCOMPARE(control<QLineEdit>(d, "Text2")->text(), texto2);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void messagesKeepTheDialogOpen()
    {
        Origen origen;
        FakeUi ui;
        DialogoRangoImpresion d(origen);
        d.show();
        control<QRadioButton>(d, "Option2")->click();
        control<QPushButton>(d, "Command1")->click();
        QTRY_VERIFY(control<QLineEdit>(d, "Text1")->hasFocus());
        control<QLineEdit>(d, "Text1")->setText("4");
        control<QPushButton>(d, "Command1")->click();
        QTRY_VERIFY(control<QLineEdit>(d, "Text2")->hasFocus());
        control<QLineEdit>(d, "Text2")->setText("3");
        control<QPushButton>(d, "Command1")->click();
        QTRY_VERIFY(control<QLineEdit>(d, "Text1")->hasFocus());
        QCOMPARE(ui.texts(),
                 (QStringList{"Tiene que indicar los dos límites de impresión.",
                              "Tiene que indicar los dos límites de impresión.",
                              "El segundo límite de impresión tiene que ser mayor o igual que el "
                              "primero."}));
        QCOMPARE(ui.boxes[2].message.icon, Icon::Information);
        QVERIFY(origen.impresos.isEmpty());
        QVERIFY(d.isVisible());
    }

    void allSlipsWhateverWasTyped()
    {
        Origen origen;
        origen.boletos = 7;
        DialogoRangoImpresion d(origen);
        d.show();
        control<QRadioButton>(d, "Option2")->click();
        QTest::keyClicks(control<QLineEdit>(d, "Text1"), "2x.");
        QCOMPARE(control<QLineEdit>(d, "Text1")->text(), QString("2")); // digits only
        control<QLineEdit>(d, "Text2")->setText("3");
        control<QRadioButton>(d, "Option1")->click();
        QVERIFY(control<QLineEdit>(d, "Text1")->text().isEmpty() &&
                control<QLineEdit>(d, "Text2")->text().isEmpty());
        QVERIFY(!control<QLineEdit>(d, "Text1")->isEnabled());
        control<QPushButton>(d, "Command1")->click();
        QCOMPARE(origen.impresos, (QList<QPair<int, int>>{{1, 7}}));

        DialogoRangoImpresion cancelado(origen);
        cancelado.show();
        control<QPushButton>(cancelado, "Command2")->click();
        QCOMPARE(origen.impresos.size(), 1);
        QCOMPARE(cancelado.result(), int(QDialog::Rejected));
    }
};

CORVANTA_TEST_MAIN(TestDialogoRangoImpresion)
#include "tst_dialogorangoimpresion.moc"
