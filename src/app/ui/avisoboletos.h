#pragma once

#include <QFrame>

class QCheckBox;
class QPushButton;

// Form30, the notice after a generation or a reduction: save before making the slips. It has no
// title bar; only "&Aceptar" closes it.
class AvisoBoletos : public QFrame
{
    Q_OBJECT
public:
    explicit AvisoBoletos(QWidget *parent = nullptr);

private:
    void aceptar();

    QCheckBox *casillaNoVerMas = nullptr;
    QPushButton *botonAceptar = nullptr;
};
