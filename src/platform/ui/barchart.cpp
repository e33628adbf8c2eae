/*
 * Draws one row of labelled bars with one of two Qt chart libraries, chosen in the constructor and
 * kept for the widget's life. The setters store what they are given and end in refresh(), which
 * pushes the whole stored state into the chart that was built, so they can be called in any order.
 * A non-null m_bars3d marks the 3-D kind, and the drawing, reading back and image code all branch
 * on it; m_display is the widget to show or hide in both kinds.
 */
#include "platform/ui/barchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QOpenGLContext>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QBarDataProxy>
#include <QtDataVisualization/QCategory3DAxis>
#include <QtDataVisualization/QValue3DAxis>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kScale3DFont = 4.0;
} // namespace

BarChart::BarChart(QWidget *parent, Kind kind) : QWidget(parent)
{
    // The layout has to exist before build3D() or buildFlat() runs, as both add their view through
    // layout().
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The blank panel shown while there are no bars, as white as the charts' own background.
    QPalette blank = palette();
    blank.setColor(QPalette::Window, Qt::white);
    setPalette(blank);
    // Without this the widget would not paint the white of its palette.
    setAutoFillBackground(true);
    if (kind == Kind::Auto && openGlAvailable())
        build3D();
    else
        buildFlat();
    m_display->hide();
}

BarChart::~BarChart() = default;

bool BarChart::openGlAvailable()
{
    // The 3-D view needs a context; on platforms without one it would fail when created.
    QOpenGLContext probe;
    // The probe is only created, never made current, and goes away on return.
    return probe.create();
}

void BarChart::build3D()
{
    m_bars3d = new Q3DBars();
    m_bars3d->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    m_bars3d->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetIsometricRightHigh);
    m_bars3d->setBarThickness(1.0f);
    m_bars3d->setBarSpacing(QSizeF(0.4, 0.4));
    m_bars3d->activeTheme()->setBackgroundEnabled(false);
    m_bars3d->activeTheme()->setLabelBorderEnabled(false);
    m_bars3d->valueAxis()->setTitleVisible(true);
    m_bars3d->columnAxis()->setTitleVisible(true);
    m_bars3d->valueAxis()->setLabelFormat(QStringLiteral("%d"));
    m_series3d = new QBar3DSeries();
    m_series3d->setItemLabelFormat(QStringLiteral("@valueLabel"));
    m_bars3d->addSeries(m_series3d);
    // Q3DBars is a window, not a widget, so it needs a container to sit in the layout; the
    // container takes ownership of it.
    m_display = QWidget::createWindowContainer(m_bars3d, this);
    m_display->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(m_display);
}

void BarChart::buildFlat()
{
    m_chart = new QChart();
    m_chart->legend()->hide();
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    layout()->addWidget(m_view);
    m_display = m_view;
}

void BarChart::setBars(const QStringList &labels, const QList<double> &values)
{
    m_labels = labels;
    // Keeps one value per label: extra values are dropped and missing ones become 0, so three
    // labels with values 4 and 2 give 4, 2, 0.
    m_values = values.mid(0, labels.size());
    while (m_values.size() < m_labels.size())
        m_values.append(0);
    refresh();
}

void BarChart::setAxisTitles(const QString &valueTitle, const QString &categoryTitle)
{
    m_valueTitle = valueTitle;
    m_categoryTitle = categoryTitle;
    refresh();
}

void BarChart::setFonts(const QFont &titleFont, const QFont &labelFont)
{
    m_titleFont = titleFont;
    m_labelFont = labelFont;
    refresh();
}

void BarChart::refresh()
{
    m_display->setVisible(!m_labels.isEmpty());
    const double highest =
        m_values.isEmpty() ? 0 : *std::max_element(m_values.begin(), m_values.end());
    // The axis ends on a whole number and never below 1, so that bars that are all zero still get
    // a range: 7.2 gives 8, 0 gives 1.
    const double top = std::max(1.0, std::ceil(highest));
    if (m_bars3d) {
        auto *row = new QBarDataRow;
        for (double v : m_values)
            row->append(QBarDataItem(float(v)));
        auto *data = new QBarDataArray;
        data->append(row);
        // The proxy takes ownership of the array and its row. The labels name the columns, and the
        // single row has an empty name.
        m_series3d->dataProxy()->resetArray(data, {QString()}, m_labels);
        m_bars3d->valueAxis()->setTitle(m_valueTitle);
        m_bars3d->columnAxis()->setTitle(m_categoryTitle);
        m_bars3d->valueAxis()->setRange(0, float(top));
        // One segment per unit up to ten: a top of 7 gives 7 segments, a top of 25 gives 10.
        m_bars3d->valueAxis()->setSegmentCount(std::min(int(top), 10));
        // One font serves every text of the 3-D view: the labels' one. Its texts are drawn in
        // the scene, where a point is far smaller than on a flat widget.
        QFont font = m_labelFont;
        // A font sized in pixels reports -1 here and keeps its size; one of 9 points becomes 36.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * kScale3DFont);
        m_bars3d->activeTheme()->setFont(font);
        return;
    }
    m_chart->removeAllSeries();
    const auto axes = m_chart->axes();
    for (QAbstractAxis *axis : axes) {
        // removeAxis() hands the axis back to the caller, so it is deleted here; removeAllSeries()
        // has already deleted the series itself.
        m_chart->removeAxis(axis);
        delete axis;
    }
    auto *set = new QBarSet(QString());
    for (double v : m_values)
        set->append(v);
    auto *series = new QBarSeries;
    series->append(set);
    m_chart->addSeries(series);
    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(m_labels);
    categoryAxis->setTitleText(m_categoryTitle);
    categoryAxis->setTitleFont(m_titleFont);
    categoryAxis->setLabelsFont(m_labelFont);
    auto *countAxis = new QValueAxis;
    countAxis->setRange(0, top);
    // Ticks count both ends of the axis, hence one more than the intervals: a top of 7 gives 8
    // ticks, a top of 25 gives 11.
    countAxis->setTickCount(int(std::min(top, 10.0)) + 1);
    countAxis->setLabelFormat(QStringLiteral("%d"));
    countAxis->setTitleText(m_valueTitle);
    countAxis->setTitleFont(m_titleFont);
    countAxis->setLabelsFont(m_labelFont);
    m_chart->addAxis(categoryAxis, Qt::AlignBottom);
    m_chart->addAxis(countAxis, Qt::AlignLeft);
    // A series can attach only to axes its chart already holds, so this follows both addAxis()
    // calls.
    series->attachAxis(categoryAxis);
    series->attachAxis(countAxis);
}

int BarChart::shownBars() const
{
    if (m_bars3d) {
        const QBarDataArray *data = m_series3d->dataProxy()->array();
        return data->isEmpty() ? 0 : int(data->at(0)->size());
    }
    const auto series = m_chart->series();
    if (series.isEmpty())
        return 0;
    // The cast holds because refresh() adds no other type of series to this chart.
    const auto sets = static_cast<QBarSeries *>(series.first())->barSets();
    return sets.isEmpty() ? 0 : int(sets.first()->count());
}

QImage BarChart::renderToImage(const QSize &size)
{
    if (m_bars3d)
        return m_bars3d->renderToImage(0, size);
    // The flat chart is drawn by grabbing the view itself, so the view is first brought to the
    // size asked for.
    m_view->resize(size);
    return m_view->grab().toImage();
}
