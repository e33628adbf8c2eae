// Where the help's first place falls among what the player must still see: inside the screen,
// beside the windows where it fits, and with too little room, over what matters least, at the
// smallest size it can be read at.

#include "platform/helpplace.h"
#include "support/testregistry.h"

#include <QtTest>

namespace {

const QSize Entera(922, 661);
const QSize Minima(402, 321);

QString rectangulo(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestSitioAyuda : public QObject
{
    Q_OBJECT

private slots:
    void sitio_data()
    {
        QTest::addColumn<QRect>("pantalla");
        QTest::addColumn<QList<QRect>>("primeros");
        QTest::addColumn<QList<QRect>>("despues");
        QTest::addColumn<QList<QRect>>("ventanas");
        // What the help must leave uncovered, and the size it must at least have.
        QTest::addColumn<QList<QRect>>("libres");
        QTest::addColumn<QSize>("tamano");

        const QRect grande(0, 0, 1280, 1024);
        const QRect principal(0, 0, 300, 700);
        QTest::newRow("al lado de la ventana, entera")
            << grande << QList<QRect>{} << QList<QRect>{} << QList<QRect>{principal}
            << QList<QRect>{principal} << Entera;

        // A main window across a 1024 x 600 screen, its step buttons along the top, the guide's
        // controls under them, a dialog's buttons in the middle: the only place clear of them
        // all is a strip left of them, where the help stands as tall as the screen.
        const QRect pequena(0, 0, 1024, 600);
        const QList<QRect> pasos{{448, 80, 433, 20}, {453, 420, 200, 25}};
        const QList<QRect> guia{{468, 150, 400, 100}};
        QTest::newRow("poco sitio: libre de todo, estrecha")
            << pequena << pasos << guia << QList<QRect>{{128, 0, 767, 600}} << pasos + guia
            << QSize(Minima.width(), 600);

        // Nothing but the guide's controls leaves room: they are covered, never the steps.
        const QList<QRect> enMedio{{100, 0, 20, 600}, {700, 0, 20, 600}};
        QTest::newRow("tapa lo de la guía, no los pasos")
            << pequena << enMedio << QList<QRect>{{130, 150, 560, 300}} << QList<QRect>{} << enMedio
            << Minima;

        QTest::newRow("pantalla menor que la ayuda")
            << QRect(0, 0, 300, 200) << QList<QRect>{} << QList<QRect>{} << QList<QRect>{}
            << QList<QRect>{} << QSize(300, 200);
    }

    void sitio()
    {
        QFETCH(QRect, pantalla);
        QFETCH(QList<QRect>, primeros);
        QFETCH(QList<QRect>, despues);
        QFETCH(QList<QRect>, ventanas);
        QFETCH(QList<QRect>, libres);
        QFETCH(QSize, tamano);
        HelpRoom room;
        room.screen = pantalla;
        room.wanted = Entera;
        room.smallest = Minima;
        room.keepFirst = primeros;
        room.keepThen = despues;
        room.windows = ventanas;
        const QRect sitio = helpPlace(room);
        QVERIFY2(pantalla.contains(sitio), qPrintable(rectangulo(sitio)));
        QVERIFY2(sitio.width() >= tamano.width() && sitio.height() >= tamano.height(),
                 qPrintable(rectangulo(sitio)));
        for (const QRect &libre : libres)
            QVERIFY2(!sitio.intersects(libre),
                     qPrintable(rectangulo(sitio) + QStringLiteral(" sobre ") + rectangulo(libre)));
    }
};

CORVANTA_TEST_MAIN(TestSitioAyuda)
#include "tst_sitioayuda.moc"
