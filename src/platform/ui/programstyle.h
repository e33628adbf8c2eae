#pragma once

#include <QProxyStyle>

// The look of every window of the program, over the desktop's style: a drop-down list opens
// below its box, as many items high as the box allows (Qt's ten by default), instead of over it
// as tall as the screen, which the desktop's own style does with a long list such as the
// season's jornadas. Set on the application.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
