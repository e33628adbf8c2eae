#pragma once

#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanainforme.h"

// "Form39": what one member staked and received over the season, with one grid row per
// jornada with a stake. Modeless, one at a time; each opening fills it afresh.
class VentanaInformeApostante : public VentanaInforme
{
    Q_OBJECT
public:
    static VentanaInformeApostante *abierta();
    // "Informe individual" of the syndicate window, for the member named so in its grid.
    static VentanaInformeApostante *abrir(const VentanaPena &pena, const QString &apostante);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : VentanaInforme::Controles
    {
        static constexpr ControlName<VentanaInformeApostante> ventana{"Form39"};
        static constexpr ControlName<QLabel> etiquetaApostante{"Label9"};
        static constexpr ControlName<QLabel> etiquetaDni{"Label10"};
        static constexpr ControlName<QLabel> casillasValores{"Label8"}; // Label8_0 .. Label8_4
    };

    QString Apos;

private:
    explicit VentanaInformeApostante(QWidget *parent);
    void cargar();
    void abrirVisor();
    // The printable report is the window as it stands.
    DocumentosPena::DatosInforme datosInforme() const;

    QLabel *etiquetaApostante = nullptr;
    QLabel *etiquetaDni = nullptr;
    // Jornadas played, invested, collected, result and return.
    std::array<QLabel *, 5> casillasValores{};
};
