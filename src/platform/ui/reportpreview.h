#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QAbstractScrollArea>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;
class QToolButton;
class ReportDocument;

// What the preview's "Imprimir" prints on: a step that returns the printer to
// print on, or nullptr to print nothing. Unless a test installs its own, it is
// the program's printer step and its current printer.
using ReportPrinterStep = std::function<QPrinter *()>;
void setReportPrinterStep(ReportPrinterStep step);
QPrinter *runReportPrinterStep();

// The pages of a report document one under the other; only the pages in sight
// are painted.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setDocument(const ReportDocument *document);
    // Screen pixels per twip at zoom 1 are the screen's; zoom 0 fits the
    // page's width into the view.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // The page at the top of the view, from 1 (0 without pages).
    int currentPage() const;
    void showPage(int page);
    // Pixels per twip as painted now.
    double scale() const;

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    int pageStride() const;

    const ReportDocument *m_document = nullptr;
    double m_zoom = 0;
    int m_lastPage = 0;
};

// The preview pane: page view, page navigation, zoom and "Imprimir".
class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controls
    {
        static constexpr ControlName<ReportPreview> preview{"VP1"};
        static constexpr ControlName<ReportPageView> view{"VP1_paginas"};
        static constexpr ControlName<QSpinBox> page{"VP1_pagina"};
        static constexpr ControlName<QComboBox> zoom{"VP1_zoom"};
        static constexpr ControlName<QPushButton> print{"VP1_imprimir"};
    };

    // The document shown; call refresh() once it is built.
    void setDocument(const ReportDocument *document);
    void refresh();
    // The busy state printing holds (the window's, so nothing else runs
    // meanwhile); the pane's own when not set.
    void setBusyState(BusyState *busy) { m_busy = busy; }

    int pageCount() const;
    ReportPageView *view() const { return m_view; }
    QPushButton *printButton() const { return m_print; }

    void print();

private:
    void updatePage(int page);
    void zoomChosen(int index);

    const ReportDocument *m_document = nullptr;
    BusyState m_ownBusy;
    BusyState *m_busy;
    ReportPageView *m_view;
    QToolButton *m_first;
    QToolButton *m_previous;
    QSpinBox *m_page;
    QLabel *m_pages;
    QToolButton *m_next;
    QToolButton *m_last;
    QComboBox *m_zoom;
    QPushButton *m_print;
};
