#pragma once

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

    QLabel *Label9 = nullptr;
    std::array<QLabel *, 6> Label8{};

private:
    explicit VentanaInformePena(QWidget *parent);
    void cargar();
    void Command4_Click();
};
