/*
 * Opens a real combo box under ProgramStyle and measures its drop-down, which must stay low and
 * scroll instead of showing every entry.
 */
#include "platform/ui/programstyle.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QtTest>

class TestProgramStyle : public QObject
{
    Q_OBJECT
private slots:
    // A drop-down of a season's jornadas, opened with the mouse, is a short list to scroll.
    void longDropDownIsAFewItemsHigh()
    {
        // The application takes ownership of the style, so it is not deleted here.
        QApplication::setStyle(new ProgramStyle);
        QWidget ventana;
        ventana.resize(300, 600);
        auto *jornadas = new QComboBox(&ventana);
        jornadas->setGeometry(10, 10, 80, 24);
        for (int j = 1; j <= 70; ++j)
            jornadas->addItem(QString::number(j));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        QTest::mouseClick(jornadas, Qt::LeftButton);
        QAbstractItemView *lista = jornadas->view();
        QTRY_VERIFY_WITH_TIMEOUT(lista->isVisible(), kLongWaitMs);
        // A row can be measured once the list is laid out, hence the wait above.
        const int fila = lista->visualRect(lista->model()->index(0, 0)).height();
        QVERIFY(fila > 0);
        // At 17 px a row, 70 rows would need 1190 px, while the limit is 20 * 17 + 10 = 350, the
        // 10 being room for the frame.
        QVERIFY2(lista->window()->height() <= 20 * fila + 10,
                 qPrintable(QStringLiteral("%1 px for rows of %2 px")
                                .arg(lista->window()->height())
                                .arg(fila)));
        QVERIFY(lista->verticalScrollBar()->isVisible());
        jornadas->hidePopup();
    }
};

CORVANTA_TEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
