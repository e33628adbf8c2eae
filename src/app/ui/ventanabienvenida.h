#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

// Form25, the welcome screen shown on the main window's first resize until the user asks not
// to see it again.
class VentanaBienvenida : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaBienvenida(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCheckBox *casillaNoVerMas = nullptr;
    QPushButton *botonSalir = nullptr;
};
