#pragma once

#include "platform/ui/controlname.h"

#include <QList>
#include <QObject>

class QTabWidget;
class QToolButton;

// A tab strip too narrow for all its tabs shows as many whole tabs as fit, the current one
// among them, and two arrows at its right that select the tab before or after it. Qt's own
// scrolling moves the tabs by the pixel and leaves a cut tab at the strip's left edge.
// Belongs to the tab widget.
class WholeTabs : public QObject
{
public:
    explicit WholeTabs(QTabWidget *tabs);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controls
    {
        static constexpr ControlName<QWidget> arrows{"tabArrows"};
        static constexpr ControlName<QToolButton> before{"previousTab"};
        static constexpr ControlName<QToolButton> after{"nextTab"};
    };

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool tabsAlive() const;
    void layOut();
    void placeArrows();
    void step(int by);

    QTabWidget *m_tabs;
    QWidget *m_arrows;
    QToolButton *m_before = nullptr;
    QToolButton *m_after = nullptr;
    QList<int> m_widths; // each tab's own width, measured with every tab shown
    int m_first = 0;
    bool m_layingOut = false;
};
