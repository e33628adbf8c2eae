#pragma once

#include "forecast/pronosticoautomatico.h"

#include <QDialog>
#include <array>

class PronosticoBase;
class QCheckBox;
class QLabel;
class QPushButton;

// Form18, "Corvanta [Ponderar equipos]": circumstances ticked for both clubs of each match,
// turned into the weights the automatic forecast adds to their scores.
class VentanaPonderacion : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Casillas = 12;
    // Weight of a ticked box k (home) or k + 6 (away).
    static constexpr std::array<int, 6> Pesos{-6, -6, -6, -6, -6, 8};

    // The window writes the weights of the matches it stores into `local` and `visitante`.
    VentanaPonderacion(const PronosticoBase &base, Ponderaciones &local, Ponderaciones &visitante,
                       QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    std::array<QLabel *, 2> Label1{};
    std::array<QCheckBox *, Casillas> Check1{};
    QPushButton *Command1 = nullptr; // "&Anterior"
    QPushButton *Command2 = nullptr; // "&Siguiente"
    QPushButton *Command3 = nullptr; // "&Terminar"
    QPushButton *Command4 = nullptr; // "Ay&uda"
    QPushButton *Command5 = nullptr; // "<<"
    QPushButton *Command6 = nullptr; // ">>"

    int partido() const { return m_partido; }
    // Stores the boxes of the match shown and recomputes its two weights.
    void FijarVar();
    // Shows the stored boxes of the match shown.
    void DevolverVar();
    // Leaves the match shown for match `nuevo` (1..14); `adelante` for "&Siguiente" and ">>".
    void mover(int nuevo, bool adelante);
    // "&Siguiente"; also how the forecast shows match 1 from match 0.
    void Command2_Click();

public slots:
    void done(int resultado) override;

private:
    void Check1_Click(int k);

    const PronosticoBase &m_base;
    Ponderaciones &m_local;
    Ponderaciones &m_visitante;
    int m_partido = 0;
    std::array<std::array<int, Casillas>, PronosticoBase::Partidos + 1> m_circunstancias{};
};
