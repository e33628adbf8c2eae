#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

// Form24, "Corvanta [Reducción]": how much the last reduction shrank the conditioned set and
// what chance of the 14 hits the reduced set keeps. Computed once from the counts given (the
// conditioned and reduced record counts the reduction panel shows). Modeless.
class VentanaReduccion : public QDialog
{
    Q_OBJECT
public:
    VentanaReduccion(qint64 condicionadas, qint64 reducidas, QWidget *parent = nullptr);

private:
    QLabel *etiquetaTitulo = nullptr;
    std::array<QLabel *, 2> etiquetasConcepto{};
    std::array<QLabel *, 2> etiquetasCifra{}; // 0 the reduction, 1 the probability
    QPushButton *botonSalir = nullptr;
};
