#include "platform/ui/wholetabs.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

class TestWholeTabs : public QObject
{
    Q_OBJECT
private slots:
    // Whichever tab is chosen, by a click on a tab or on an arrow, the strip shows it and only
    // whole tabs; the arrows step through every tab.
    void theStripShowsWholeTabsOnly()
    {
        QTabWidget pestanas;
        const QStringList titulos = {"Generales",     "Seguidos",     "Interrupciones",   "Parejas",
                                     "Tríos",         "Grupos",       "Aciertos",         "Sumas",
                                     "Comparaciones", "Repeticiones", "Int. consecutivas"};
        for (const QString &t : titulos)
            pestanas.addTab(new QWidget, t);
        new WholeTabs(&pestanas);
        pestanas.resize(440, 300);
        pestanas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pestanas, kLongWaitMs));
        QTabBar *tira = pestanas.tabBar();
        auto *siguiente = pestanas.findChild<QToolButton *>(WholeTabs::Controls::after.text());
        QVERIFY(siguiente && siguiente->isVisible());
        auto enteras = [&] {
            const QRect hueco(tira->mapTo(&pestanas, QPoint(0, 0)),
                              QSize(siguiente->parentWidget()->x() - tira->x(), tira->height()));
            for (int i = 0; i < tira->count(); ++i) {
                const QRect r = tira->tabRect(i).translated(tira->mapTo(&pestanas, QPoint()));
                if (tira->isTabVisible(i) && !hueco.contains(r))
                    return false;
            }
            return true;
        };
        for (int i = 1; i < titulos.size(); ++i) {
            QTest::mouseClick(siguiente, Qt::LeftButton);
            QCOMPARE(pestanas.currentIndex(), i);
            QVERIFY(tira->isTabVisible(i));
            QVERIFY2(enteras(), qPrintable(titulos[i]));
        }
        QVERIFY(!siguiente->isEnabled());
        // A click on the first tab shown goes back to it and keeps the strip whole.
        int primera = 0;
        while (!tira->isTabVisible(primera))
            ++primera;
        QVERIFY(primera > 0);
        QTest::mouseClick(tira, Qt::LeftButton, {}, tira->tabRect(primera).center());
        QCOMPARE(pestanas.currentIndex(), primera);
        QVERIFY(enteras());
        pestanas.setCurrentIndex(0);
        QVERIFY(tira->isTabVisible(0));
        QVERIFY(enteras());
        // Chosen by code, as the condition step comes back to the tab last shown: a tab the strip
        // doesn't show becomes current and shown, whole, forwards and backwards.
        for (int destino : {7, 10, 2, 8}) {
            pestanas.setCurrentIndex(destino);
            QCOMPARE(pestanas.currentIndex(), destino);
            QCOMPARE(tira->currentIndex(), destino);
            QVERIFY(tira->isTabVisible(destino));
            QVERIFY2(enteras(), qPrintable(titulos[destino]));
        }
    }

    // Closing a window deletes its tab widget, whose pages and tab row go from QWidget's
    // destructor and still send events and currentChanged; the strip must not treat what is
    // left as a tab widget (the sanitizer build stops on it).
    void closingTheWindowLeavesTheTabsAlone()
    {
        auto *ventana = new QWidget;
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        auto *pestanas = new QTabWidget(ventana);
        for (int i = 0; i < 11; ++i)
            pestanas->addTab(new QWidget, QString("Condición %1").arg(i + 1));
        new WholeTabs(pestanas);
        pestanas->resize(300, 200);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana, kLongWaitMs));
        pestanas->setCurrentIndex(6);
        QPointer<QTabWidget> vigilada(pestanas);
        QVERIFY(ventana->close());
        QTRY_VERIFY_WITH_TIMEOUT(!vigilada, kLongWaitMs);
    }
};

CORVANTA_TEST_MAIN(TestWholeTabs)
#include "tst_wholetabs.moc"
