#include "platform/ui/barchart.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QSet>
#include <QtTest>

// Run offscreen, the chart is flat; run on an X server (the CTest entry under xvfb-run sets
// CORVANTA_REQUIRE_3D), it must be the 3-D one.
class TestBarChart : public QObject
{
    Q_OBJECT

private slots:
    void kindFollowsOpenGl();
    void barsAndPicture();
    void blankWithoutBars();
};

void TestBarChart::kindFollowsOpenGl()
{
    BarChart chart;
    QCOMPARE(chart.is3D(), BarChart::openGlAvailable());
    if (qEnvironmentVariableIsSet("CORVANTA_REQUIRE_3D"))
        QVERIFY(chart.is3D());
    BarChart flat(nullptr, BarChart::Kind::Flat);
    QVERIFY(!flat.is3D());
}

void TestBarChart::barsAndPicture()
{
    BarChart chart;
    chart.resize(500, 400);
    chart.setAxisTitles(QStringLiteral("Veces en Temporada"), QStringLiteral("Número"));
    chart.setFonts(QFont(QStringLiteral("Arial"), 10, QFont::Bold),
                   QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    chart.setBars({"3", "4", "6"}, {2, 5, 1});
    QCOMPARE(chart.shownBars(), 3);
    QCOMPARE(chart.labels(), (QStringList{"3", "4", "6"}));
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart, kLongWaitMs));

    const QImage image = chart.renderToImage(QSize(400, 300));
    QCOMPARE(image.size(), QSize(400, 300));
    QSet<QRgb> colores;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colores.insert(image.pixel(x, y));
    QVERIFY2(colores.size() > 2, "the picture is blank");

    chart.clear();
    QCOMPARE(chart.shownBars(), 0);
}

// Titled but without bars, the chart shows a blank panel, not empty axes: nothing of the chart
// itself shows until it has bars, and again once they are cleared.
void TestBarChart::blankWithoutBars()
{
    BarChart chart;
    chart.resize(500, 400);
    chart.setAxisTitles(QStringLiteral("Veces en Temporada"), QStringLiteral("Número"));
    chart.setFonts(QFont(QStringLiteral("Arial"), 10, QFont::Bold),
                   QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart, kLongWaitMs));
    auto mostradas = [&] {
        int n = 0;
        for (const QWidget *hija : chart.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            n += hija->isVisible();
        return n;
    };
    auto colores = [&] {
        const QImage foto = chart.grab().toImage();
        QSet<QRgb> vistos;
        for (int y = 0; y < foto.height(); y += 2)
            for (int x = 0; x < foto.width(); x += 2)
                vistos.insert(foto.pixel(x, y));
        return vistos.size();
    };
    QCOMPARE(mostradas(), 0);
    QCOMPARE(colores(), 1);

    chart.setBars({"3", "4"}, {2, 5});
    QCOMPARE(mostradas(), 1);
    if (!chart.is3D())
        QVERIFY(colores() > 2); // a window's grab leaves out the 3-D view's own drawing

    chart.clear();
    QCOMPARE(mostradas(), 0);
    QCOMPARE(colores(), 1);
}

CORVANTA_TEST_MAIN(TestBarChart)
#include "tst_barchart.moc"
