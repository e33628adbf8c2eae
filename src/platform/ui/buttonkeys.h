#pragma once

#include <QObject>

// Push buttons in every window of the program: Enter presses the focused push button (Qt
// leaves that to dialogs with default buttons only), and a push button that has the focus
// always shows its focus mark, however it got the focus (windows move the focus to their
// "&Aceptar" or "&Guardar" by code after an Enter in a box). Installed on the application.
class ButtonKeys : public QObject
{
    Q_OBJECT
public:
    explicit ButtonKeys(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
