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

    QString Apos;

private:
    // The printable report is the window as it stands.
    friend void DocumentosPena::ContenidoApostante(ReportDocument &doc,
                                                   const VentanaInformeApostante &informe);

    explicit VentanaInformeApostante(QWidget *parent);
    void cargar();
    void abrirVisor();

    QLabel *etiquetaApostante = nullptr;
    QLabel *etiquetaDni = nullptr;
    // Jornadas played, invested, collected, result and return.
    std::array<QLabel *, 5> casillasValores{};
};
