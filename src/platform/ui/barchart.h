#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class Q3DBars;
class QBar3DSeries;
class QChart;
class QChartView;

// A bar chart of labelled values: three-dimensional bars where an OpenGL context can be made,
// flat bars otherwise (for example on the offscreen platform, where the 3-D view cannot run).
// Both kinds show the same bars, labels and axis titles. With no bars it shows a blank panel:
// empty axes (the 3-D view's box in particular) would show nothing but a frame out of scale.
class BarChart : public QWidget
{
    Q_OBJECT
public:
    enum class Kind
    {
        Auto,
        Flat
    };

    explicit BarChart(QWidget *parent = nullptr, Kind kind = Kind::Auto);
    ~BarChart() override;

    // Whether this display can give the 3-D chart an OpenGL context.
    static bool openGlAvailable();
    bool is3D() const { return m_bars3d != nullptr; }

    // Replaces every bar; labels and values pair up by index.
    void setBars(const QStringList &labels, const QList<double> &values);
    void clear() { setBars({}, {}); }
    const QStringList &labels() const { return m_labels; }
    const QList<double> &values() const { return m_values; }
    // The bars the chart component itself holds, read back from it.
    int shownBars() const;

    void setAxisTitles(const QString &valueTitle, const QString &categoryTitle);
    QString valueAxisTitle() const { return m_valueTitle; }
    QString categoryAxisTitle() const { return m_categoryTitle; }
    void setFonts(const QFont &titleFont, const QFont &labelFont);
    QFont titleFont() const { return m_titleFont; }
    QFont labelFont() const { return m_labelFont; }

    // The chart drawn into an image of the given size.
    QImage renderToImage(const QSize &size);

private:
    void build3D();
    void buildFlat();
    void refresh();

    QStringList m_labels;
    QList<double> m_values;
    QString m_valueTitle;
    QString m_categoryTitle;
    QFont m_titleFont;
    QFont m_labelFont;

    Q3DBars *m_bars3d = nullptr;
    QBar3DSeries *m_series3d = nullptr;
    QChartView *m_view = nullptr;
    QChart *m_chart = nullptr;
    QWidget *m_display = nullptr; // the 3-D view's container or the flat chart's view
};
