#pragma once

#include "fuenteboletos.h"
#include "marcoimpresion.h"
#include "printing/geometriaboleto.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Form12, "Corvanta [Imprimir en Boletos oficiales]": prints the played columns on the face of
// official slips and keeps the calibration of where the marks land, for slips fed landscape
// ("Apaisada") or portrait ("Vertical"). Its load fills everything; each step of the load runs
// even when an earlier one failed (with no document the preview stays empty).
// Adjust-only ("&Aceptar") hands the geometry to the import window.
class VentanaImprimirBoletos : public MarcoImpresion
{
    Q_OBJECT
public:
    explicit VentanaImprimirBoletos(FuenteBoletos fuente, QWidget *parent = nullptr);
    ~VentanaImprimirBoletos() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : MarcoImpresion::Controles
    {
        static constexpr ControlName<VentanaImprimirBoletos> ventana{"Form12"};
        static constexpr ControlName<QLabel> letraTercera{"Label5"};
        static constexpr ControlName<QLabel> letraCuarta{"Label6"};
        static constexpr ControlName<QGroupBox> marcoOrientacion{"Frame1"};
        static constexpr ControlName<QRadioButton> opcionApaisada{"Option2"};
        static constexpr ControlName<QRadioButton> opcionVertical{"Option1"};
        static constexpr ControlName<QLabel> etiquetasDistancias{"Label7"}; // Label7_0 .. Label7_3
        // textosDistancias: Text1_0 .. Text1_3.
    };

    // Prints the played columns of the slips Lim1 to Lim2 of the set played at this moment,
    // after asking for the slips in the chosen orientation.
    void ImprimirTodos(qint32 Lim1, qint32 Lim2) override;
    int numeroBoletos() const override;

    // origenX, origenY, pasoX and pasoY: from the load, "&Prueba", "I&mprimir" and "&Aceptar".
    const GeometriaBoleto &geometria() const { return m_geometria; }
    OrientacionBoleto orientacion() const;

private:
    void crearPanelAjuste();
    void cargarAjuste();

    bool cajasValidas() override;
    void guardarAjuste() override;
    void restaurarCajas() override;
    void imprimirPrueba() override;
    void entregarAjuste(ImportacionAbierta &importacion) override;
    void elegirVertical();
    void elegirApaisada();

    DistanciasBoleto cajas() const;
    void ponerCajas(const DistanciasBoleto &distancias);

    GeometriaBoleto m_geometria;
    bool m_cargada = false;

    QGroupBox *marcoOrientacion = nullptr;
    QRadioButton *opcionApaisada = nullptr;
    QRadioButton *opcionVertical = nullptr;
    std::array<QLabel *, 4> etiquetasDistancias{};
    std::array<QLineEdit *, 4> textosDistancias{}; // a, b, c, d
    // letraPrimera is left of the first sign column, letraSegunda above the first match.
    QLabel *letraTercera = nullptr; // right of the last sign column
    QLabel *letraCuarta = nullptr;  // below the last match
};
