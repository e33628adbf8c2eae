#pragma once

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

    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    std::array<QLabel *, 5> Label8{};

private:
    explicit VentanaInformeApostante(QWidget *parent);
    void cargar();
    void Command4_Click();
};
