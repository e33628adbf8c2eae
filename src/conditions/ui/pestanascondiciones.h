#pragma once

#include "conditions/estadocondiciones.h"

#include <QTabWidget>
#include <array>

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// SSTab2, the conditions tab set: tab i holds the activation box Check1(i) of condition kind i.
class PestanasCondiciones : public QTabWidget
{
    Q_OBJECT
public:
    PestanasCondiciones(EstadoCondiciones &estado, QWidget *parent = nullptr);

    std::array<QCheckBox *, NumTiposCondicion> Check1{};
    Grid *MSFlexGrid2 = nullptr;  // general counts
    Grid *MSFlexGrid3 = nullptr;  // interruptions
    Grid *MSFlexGrid4 = nullptr;  // signs of the group of matches shown
    Grid *MSFlexGrid5 = nullptr;  // count ranges of that group
    Grid *MSFlexGrid6 = nullptr;  // signs of the group of hits shown
    Grid *MSFlexGrid7 = nullptr;  // limits of that group
    Grid *MSFlexGrid8 = nullptr;  // sums: percentages per match
    Grid *MSFlexGrid11 = nullptr; // comparisons: matches of columns A to D
    std::array<QComboBox *, 8> Combo3{};
    std::array<QComboBox *, 18> Combo4{};
    std::array<QComboBox *, 54> Combo5{};
    QComboBox *Combo6 = nullptr;
    QComboBox *Combo7 = nullptr;
    std::array<QComboBox *, NumFilasComparacion> Combo8{}, Combo9{}, Combo10{}, Combo11{},
        Combo12{};
    std::array<QCheckBox *, NumFilasComparacion> Check2{};
    std::array<QComboBox *, 8> Combo13{};
    std::array<QComboBox *, 2> Combo14{};
    std::array<QLineEdit *, 2> Text3{};
    std::array<QLabel *, 8> Label32{};
    QLabel *Label30 = nullptr;
    QLabel *Label31 = nullptr;
    QPushButton *Command17 = nullptr, *Command20 = nullptr, *Command23 = nullptr,
                *Command14 = nullptr, *Command26 = nullptr, *Command28 = nullptr,
                *Command30 = nullptr, *Command32 = nullptr, *Command47 = nullptr,
                *Command50 = nullptr, *Command54 = nullptr;

    // The start-up layout of the grids and the tolerance lists.
    void disponer();

    // Lowest and highest sum of percentages any column can reach.
    void ConSumas();
    // Shows a group of matches (1 next, -1 previous, else that group) or of hits.
    void MoverGrup(int inc);
    void MoverAGrup(int inc);
    // Shows group n itself, whatever its number (MoverGrup takes 1 and -1 as moves).
    void MostrarGrupo(int n);
    void MostrarAGrupo(int n);

    // The "&Reiniciar" buttons.
    void ReiniciarGenerales();
    void ReiniciarSeguidos();
    void ReiniciarInterrupciones();
    void ReiniciarParejas();
    void ReiniciarTrios();
    void ReiniciarSumas();
    void ReiniciarComparaciones();
    void ReiniciarRepeticiones();
    void ReiniciarIntConsecutivas();
    void ReiniciarGrupo();
    void ReiniciarGrupoAciertos();

private:
    QWidget *pestana(int tipo, const QString &titulo);
    void disponerGeneral();
    void disponerInterrupciones();
    void disponerSignosGrupo(Grid &g);
    void disponerRangosGrupo();
    void disponerLimitesAciertos();
    void disponerSumas();
    void disponerComparaciones();

    EstadoCondiciones &m_estado;
};
