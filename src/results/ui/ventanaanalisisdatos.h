#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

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

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaAnalisisDatos> ventana{"Form51"};
        static constexpr ControlName<QWidget> C1Elastic1{"C1Elastic1"};
        static constexpr ControlName<QGroupBox> C1Elastic4{"C1Elastic4"};
        static constexpr ControlName<Grid> VSF1{"VSF1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command2"};
        static constexpr ControlName<QPushButton> botonSalir{"Command1"};
        static constexpr ControlName<QGroupBox> C1Elastic3{"C1Elastic3"};
        static constexpr ControlName<QWidget> C1Elastic2{"C1Elastic2"};
        // The summary's captions and values, in the panel's order.
        static constexpr std::array<ControlName<QLabel>, 25> titulos{
            {{"Label1"},  {"Label3"},  {"Label5"},  {"Label7"},  {"Label9"},
             {"Label11"}, {"Label40"}, {"Label41"}, {"Label43"}, {"Label45"},
             {"Label47"}, {"Label49"}, {"Label13"}, {"Label15"}, {"Label17"},
             {"Label19"}, {"Label21"}, {"Label23"}, {"Label25"}, {"Label27"},
             {"Label29"}, {"Label31"}, {"Label33"}, {"Label35"}, {"Label38"}}};
        static constexpr std::array<ControlName<QLabel>, 25> valores{
            {{"Label2"},  {"Label4"},  {"Label6"},  {"Label8"},  {"Label10"},
             {"Label12"}, {"Label14"}, {"Label16"}, {"Label18"}, {"Label20"},
             {"Label22"}, {"Label24"}, {"Label26"}, {"Label28"}, {"Label30"},
             {"Label32"}, {"Label34"}, {"Label36"}, {"Label37"}, {"Label39"},
             {"Label42"}, {"Label44"}, {"Label46"}, {"Label48"}, {"Label50"}}};
    };

    // Reads "Rean.rar" and fills the grid and the summary.
    void Contenido();

private:
    Grid *VSF1 = nullptr;
    QGroupBox *C1Elastic4 = nullptr;
    QGroupBox *C1Elastic3 = nullptr;
    QWidget *C1Elastic2 = nullptr;
    QWidget *C1Elastic1 = nullptr;
    // The summary's caption and value labels, in the panel's order.
    std::array<QLabel *, 25> titulos{};
    std::array<QLabel *, 25> valores{};
    QPushButton *botonSalir = nullptr;
    QPushButton *botonAyuda = nullptr;

    QString m_ruta;
    BusyState m_ocupada;
};
