#pragma once

#include "forecast/pronosticoautomatico.h"
#include "platform/ui/controlname.h"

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

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaPonderacion> ventana{"Form18"};
        static constexpr ControlName<QLabel> etiquetaPartido{"Label2"};
        static constexpr ControlName<QLabel> etiquetasEquipos{"Label1"}; // Label1_0 .. Label1_1
        static constexpr ControlName<QCheckBox> casillas{"Check1"};      // Check1_0 .. Check1_11
        static constexpr ControlName<QPushButton> botonAyuda{"Command4"};
        static constexpr ControlName<QPushButton> botonPrimero{"Command5"};
        static constexpr ControlName<QPushButton> botonAnterior{"Command1"};
        static constexpr ControlName<QPushButton> botonSiguiente{"Command2"};
        static constexpr ControlName<QPushButton> botonUltimo{"Command6"};
        static constexpr ControlName<QPushButton> botonTerminar{"Command3"};
    };

    int partido() const { return m_partido; }
    // Stores the boxes of the match shown and recomputes its two weights.
    void FijarVar();
    // Shows the stored boxes of the match shown.
    void DevolverVar();
    // Leaves the match shown for match `nuevo` (1..14); `adelante` for "&Siguiente" and ">>".
    void mover(int nuevo, bool adelante);
    // "&Siguiente".
    void siguiente();

public slots:
    void done(int resultado) override;

private:
    void marcarCasilla(int k);

    QLabel *etiquetaPartido = nullptr;
    std::array<QLabel *, 2> etiquetasEquipos{};
    std::array<QCheckBox *, Casillas> casillas{};
    QPushButton *botonAnterior = nullptr;
    QPushButton *botonSiguiente = nullptr;
    QPushButton *botonTerminar = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonPrimero = nullptr;
    QPushButton *botonUltimo = nullptr;

    const PronosticoBase &m_base;
    Ponderaciones &m_local;
    Ponderaciones &m_visitante;
    int m_partido = 0;
    std::array<std::array<int, Casillas>, PronosticoBase::Partidos + 1> m_circunstancias{};
};
