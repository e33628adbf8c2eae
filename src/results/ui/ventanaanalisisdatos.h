#pragma once

#include "platform/ui/busy.h"

#include <QWidget>
#include <array>

class Grid;
class QGroupBox;
class QLabel;
class QPushButton;

// "Form51": every analysis record of the season side by side, one column a jornada, with the
// season's summary. Read once when it opens; modeless.
class VentanaAnalisisDatos : public QWidget
{
    Q_OBJECT
public:
    VentanaAnalisisDatos(const QString &rutaTemporada, QWidget *parent = nullptr);

    // Reads "Rean.rar" and fills the grid and the summary.
    void Contenido();

    Grid *VSF1 = nullptr;
    QGroupBox *C1Elastic4 = nullptr;
    QGroupBox *C1Elastic3 = nullptr;
    QWidget *C1Elastic2 = nullptr;
    QWidget *C1Elastic1 = nullptr;
    // The summary's caption and value labels, in the panel's order.
    std::array<QLabel *, 25> titulos{};
    std::array<QLabel *, 25> valores{};

private:
    QPushButton *botonSalir = nullptr;
    QPushButton *botonAyuda = nullptr;

    QString m_ruta;
    BusyState m_ocupada;
};
