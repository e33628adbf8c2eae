/*
 * Drives the print range dialog through clicks and keys and checks the range it hands to an
 * ImpresionPorRango, here one that records calls instead of printing. The dialog takes the number
 * of slips from that object, checks the two typed limits against it and calls imprimirRango once
 * when they are accepted. When they are refused it shows a message, stays open and puts the focus
 * on the field to correct. Those focus changes are waited for, because they need not be complete
 * when the click returns.
 */
#include "printing/impresionporrango.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using Rango = DialogoRangoImpresion::Controles;

namespace {

// Keeps each requested range in order, so a test can tell a missing call from a repeated one. The
// number of slips can be changed before the dialog is built.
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
        QCOMPARE(control(d, Rango::etiquetaTitulo)->text(), QString("Selección de Impresión"));
        QVERIFY(control(d, Rango::etiquetaTitulo)->font().bold() &&
                control(d, Rango::etiquetaTitulo)->font().underline());
        QCOMPARE(control(d, Rango::etiquetaImprimir)->text(), QString("Imprimir:"));
        QCOMPARE(control(d, Rango::opcionTodos)->text(), QString("Todos los boletos"));
        QCOMPARE(control(d, Rango::opcionDesde)->text(), QString("Desde boleto"));
        QCOMPARE(control(d, Rango::etiquetaHasta)->text(), QString("hasta"));
        QCOMPARE(control(d, Rango::botonAceptar)->text(), QString("&Aceptar"));
        QCOMPARE(control(d, Rango::botonCancelar)->text(), QString("&Cancelar"));
        QVERIFY(control(d, Rango::opcionTodos)->isChecked());
        // With all slips selected the limits do not count, so both fields are disabled and the
        // first is checked to have the button colour as its background. The limits test sees it
        // turn white once enabled.
        QVERIFY(!control(d, Rango::textoDesde)->isEnabled() &&
                !control(d, Rango::textoHasta)->isEnabled());
        QCOMPARE(control(d, Rango::textoDesde)->palette().color(QPalette::Base),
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
        // The end is cut to the last slip and the field is rewritten to match: 9 becomes 5 both in
        // the call and on screen.
        QTest::newRow("3 to 9 of 5") << "3"
                                     << "9" << 3 << 5 << "3"
                                     << "5";
        // Zero is passed on unchanged and not raised to 1.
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
        // A radio button reacts only over its indicator and text. The default click, at the centre
        // of the widget, could miss them in a wide one.
        QTest::mouseClick(control(d, Rango::opcionDesde), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(control(d, Rango::textoDesde)->isEnabled());
        QCOMPARE(control(d, Rango::textoDesde)->palette().color(QPalette::Base), QColor(Qt::white));
        // Keys typed before the field has the focus could be lost.
        QTRY_VERIFY_WITH_TIMEOUT(control(d, Rango::textoDesde)->hasFocus(), kLongWaitMs);
        QTest::keyClicks(control(d, Rango::textoDesde), desde);
        // Return moves on to the next field and then to the accept button without accepting. The
        // single recorded range further down confirms it.
        QTest::keyClick(control(d, Rango::textoDesde), Qt::Key_Return);
        QVERIFY(control(d, Rango::textoHasta)->hasFocus());
        QTest::keyClicks(control(d, Rango::textoHasta), hasta);
        QTest::keyClick(control(d, Rango::textoHasta), Qt::Key_Return);
        QVERIFY(control(d, Rango::botonAceptar)->hasFocus());
        control(d, Rango::botonAceptar)->click();
        QCOMPARE(origen.impresos, (QList<QPair<int, int>>{{lim1, lim2}}));
        QCOMPARE(control(d, Rango::textoDesde)->text(), texto1);
        QCOMPARE(control(d, Rango::textoHasta)->text(), texto2);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void messagesKeepTheDialogOpen()
    {
        Origen origen;
        FakeUi ui;
        DialogoRangoImpresion d(origen);
        d.show();
        // Three attempts follow: both fields empty, only the first filled, and 4 to 3. Both values
        // of the last lie within the five slips, so only their order is wrong.
        control(d, Rango::opcionDesde)->click();
        control(d, Rango::botonAceptar)->click();
        // The focus goes to the field at fault: the first when both are empty, the second when
        // only that is missing, and the first again when the order is wrong.
        QTRY_VERIFY_WITH_TIMEOUT(control(d, Rango::textoDesde)->hasFocus(), kLongWaitMs);
        control(d, Rango::textoDesde)->setText("4");
        control(d, Rango::botonAceptar)->click();
        QTRY_VERIFY_WITH_TIMEOUT(control(d, Rango::textoHasta)->hasFocus(), kLongWaitMs);
        control(d, Rango::textoHasta)->setText("3");
        control(d, Rango::botonAceptar)->click();
        QTRY_VERIFY_WITH_TIMEOUT(control(d, Rango::textoDesde)->hasFocus(), kLongWaitMs);
        QCOMPARE(ui.texts(),
                 (QStringList{"Tiene que indicar los dos límites de impresión.",
                              "Tiene que indicar los dos límites de impresión.",
                              "El segundo límite de impresión tiene que ser mayor o igual que el "
                              "primero."}));
        QCOMPARE(ui.boxes[2].message.icon, Icon::Information);
        QVERIFY(origen.impresos.isEmpty());
        QVERIFY(d.isVisible());
    }

    // A range that begins past the last slip is told, and nothing printed, whatever its end.
    void pastTheLastSlip_data()
    {
        QTest::addColumn<int>("boletos");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("25 slips")
            << 25
            << "Sólo hay 25 boletos: el primer límite de impresión no puede ser mayor que 25.";
        // A single slip has its own wording, "un boleto", instead of a figure with the plural.
        QTest::newRow("one slip")
            << 1 << "Sólo hay un boleto: el primer límite de impresión no puede ser mayor que 1.";
        // Both figures in the message carry the thousands dot.
        QTest::newRow("thousands") << 1200
                                   << "Sólo hay 1.200 boletos: el primer límite de impresión no "
                                      "puede ser mayor que 1.200.";
    }

    void pastTheLastSlip()
    {
        QFETCH(int, boletos);
        QFETCH(QString, aviso);
        Origen origen;
        origen.boletos = boletos;
        FakeUi ui;
        DialogoRangoImpresion d(origen);
        d.show();
        control(d, Rango::opcionDesde)->click();
        // Both limits lie past the end: 30 and 40 for 25 slips. If the end were cut to 25 first,
        // the range would look reversed and bring up the other message, so this also fixes the
        // order of the checks.
        control(d, Rango::textoDesde)->setText(QString::number(boletos + 5));
        control(d, Rango::textoHasta)->setText(QString::number(boletos + 15));
        control(d, Rango::botonAceptar)->click();
        QCOMPARE(ui.texts(), QStringList{aviso});
        QCOMPARE(ui.boxes[0].message.icon, Icon::Information);
        QVERIFY(origen.impresos.isEmpty());
        QVERIFY(d.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(control(d, Rango::textoDesde)->hasFocus(), kLongWaitMs);
    }

    void allSlipsWhateverWasTyped()
    {
        Origen origen;
        origen.boletos = 7;
        DialogoRangoImpresion d(origen);
        d.show();
        control(d, Rango::opcionDesde)->click();
        // Typed key by key so that the field's filter acts: the "x" and the dot are dropped and
        // the 2 stays.
        QTest::keyClicks(control(d, Rango::textoDesde), "2x.");
        QCOMPARE(control(d, Rango::textoDesde)->text(), QString("2")); // digits only
        control(d, Rango::textoHasta)->setText("3");
        // Going back to all slips empties and disables both fields, and the range becomes 1 to the
        // number of slips, here 7, whatever had been typed.
        control(d, Rango::opcionTodos)->click();
        QVERIFY(control(d, Rango::textoDesde)->text().isEmpty() &&
                control(d, Rango::textoHasta)->text().isEmpty());
        QVERIFY(!control(d, Rango::textoDesde)->isEnabled());
        control(d, Rango::botonAceptar)->click();
        QCOMPARE(origen.impresos, (QList<QPair<int, int>>{{1, 7}}));

        DialogoRangoImpresion cancelado(origen);
        cancelado.show();
        control(cancelado, Rango::botonCancelar)->click();
        // The same recorder is used again, so a count that stays at 1 shows that cancelling
        // printed nothing.
        QCOMPARE(origen.impresos.size(), 1);
        QCOMPARE(cancelado.result(), int(QDialog::Rejected));
    }
};

CORVANTA_TEST_MAIN(TestDialogoRangoImpresion)
#include "tst_dialogorangoimpresion.moc"
