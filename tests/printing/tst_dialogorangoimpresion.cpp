#include "printing/impresionporrango.h"
#include "printing/ui/dialogorangoimpresion.h"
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
        QCOMPARE(d.Label1->text(), QString("Selección de Impresión"));
        QVERIFY(d.Label1->font().bold() && d.Label1->font().underline());
        QCOMPARE(d.Label2->text(), QString("Imprimir:"));
        QCOMPARE(d.Option1->text(), QString("Todos los boletos"));
        QCOMPARE(d.Option2->text(), QString("Desde boleto"));
        QCOMPARE(d.Label3->text(), QString("hasta"));
        QCOMPARE(d.Command1->text(), QString("&Aceptar"));
        QCOMPARE(d.Command2->text(), QString("&Cancelar"));
        QVERIFY(d.Option1->isChecked());
        QVERIFY(!d.Text1->isEnabled() && !d.Text2->isEnabled());
        QCOMPARE(d.Text1->palette().color(QPalette::Base), d.palette().color(QPalette::Button));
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
        QTest::mouseClick(d.Option2, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(d.Text1->isEnabled());
        QCOMPARE(d.Text1->palette().color(QPalette::Base), QColor(Qt::white));
        QTRY_VERIFY(d.Text1->hasFocus());
        QTest::keyClicks(d.Text1, desde);
        QTest::keyClick(d.Text1, Qt::Key_Return);
        QVERIFY(d.Text2->hasFocus());
        QTest::keyClicks(d.Text2, hasta);
        QTest::keyClick(d.Text2, Qt::Key_Return);
        QVERIFY(d.Command1->hasFocus());
        d.Command1->click();
        QCOMPARE(origen.impresos, (QList<QPair<int, int>>{{lim1, lim2}}));
        QCOMPARE(d.Text1->text(), texto1);
        QCOMPARE(d.Text2->text(), texto2);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void messagesKeepTheDialogOpen()
    {
        Origen origen;
        FakeUi ui;
        DialogoRangoImpresion d(origen);
        d.show();
        d.Option2->click();
        d.Command1->click();
        QTRY_VERIFY(d.Text1->hasFocus());
        d.Text1->setText("4");
        d.Command1->click();
        QTRY_VERIFY(d.Text2->hasFocus());
        d.Text2->setText("3");
        d.Command1->click();
        QTRY_VERIFY(d.Text1->hasFocus());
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
        d.Option2->click();
        QTest::keyClicks(d.Text1, "2x.");
        QCOMPARE(d.Text1->text(), QString("2")); // digits only
        d.Text2->setText("3");
        d.Option1->click();
        QVERIFY(d.Text1->text().isEmpty() && d.Text2->text().isEmpty());
        QVERIFY(!d.Text1->isEnabled());
        d.Command1->click();
        QCOMPARE(origen.impresos, (QList<QPair<int, int>>{{1, 7}}));

        DialogoRangoImpresion cancelado(origen);
        cancelado.show();
        cancelado.Command2->click();
        QCOMPARE(origen.impresos.size(), 1);
        QCOMPARE(cancelado.result(), int(QDialog::Rejected));
    }
};

CORVANTA_TEST_MAIN(TestDialogoRangoImpresion)
#include "tst_dialogorangoimpresion.moc"
