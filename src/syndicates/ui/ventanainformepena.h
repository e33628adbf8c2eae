#pragma once

#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanainforme.h"

// "Form38": the syndicate's season, how much it invested, collected and spent, and whether it
// won or lost, with one grid row per jornada played. Modeless, one at a time; each opening
// fills it afresh.
class VentanaInformePena : public VentanaInforme
{
    Q_OBJECT
public:
    static VentanaInformePena *abierta();
    // "I&nforme Peña" of the syndicate window.
    static VentanaInformePena *abrir(const VentanaPena &pena);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : VentanaInforme::Controles
    {
        static constexpr ControlName<VentanaInformePena> ventana{"Form38"};
        static constexpr ControlName<QLabel> etiquetaGastos{"Label9"};
        static constexpr ControlName<QLabel> casillasValores{"Label8"}; // Label8_0 .. Label8_5
    };

private:
    explicit VentanaInformePena(QWidget *parent);
    void cargar();
    void abrirVisor();
    // The printable report is the window as it stands.
    DocumentosPena::DatosInforme datosInforme() const;

    QLabel *etiquetaGastos = nullptr;
    // Jornadas played, invested, collected, result, return and expenses.
    std::array<QLabel *, 6> casillasValores{};
};
