#pragma once

#include <QDialog>

// The season data windows are captionless panels beside the main window: they close only
// through their own exit button, never with Escape.
class PanelDatos : public QDialog
{
    Q_OBJECT
public:
    explicit PanelDatos(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
