#pragma once

#include <QObject>

// Keys that every window of the program answers alike, installed on the application:
// - Escape presses the window's way out, its visible "&Salir", else "&Cancelar", else
//   "&Aceptar", before the control with the focus sees the key, as a cancel button does. While
//   that button is disabled Escape does nothing, so a window never closes under a running job.
//   An open drop-down or menu keeps Escape to close itself, and Qt's message boxes their own.
// - F1 presses the window's visible "Ay&uda" button, or opens the help when it has none. An open
//   menu keeps F1 for the topic of its own entries.
class WindowKeys : public QObject
{
    Q_OBJECT
public:
    explicit WindowKeys(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
