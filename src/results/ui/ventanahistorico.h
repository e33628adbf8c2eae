#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <array>
#include <functional>

class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Form44": league results of past seasons and of the current one, by team, by pair of teams
// or by round.
class VentanaHistorico : public QDialog
{
    Q_OBJECT
public:
    // temporadaActual gives the current season ("aa/aa") at every query.
    VentanaHistorico(const QString &rutaTrabajo, const QString &rutaTemporada,
                     std::function<QString()> temporadaActual, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaHistorico> ventana{"Form44"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<QGroupBox> marcoSeleccion{"Frame1"};
        static constexpr ControlName<QRadioButton> opcionEquipos{"Option1"};
        static constexpr ControlName<QRadioButton> opcionPartidos{"Option2"};
        static constexpr ControlName<QRadioButton> opcionJornadas{"Option3"};
        static constexpr ControlName<QComboBox> combosEquipos{"Combo1"}; // Combo1_0 .. Combo1_2
        static constexpr ControlName<QComboBox> comboTemporada{"Combo4"};
        static constexpr ControlName<QComboBox> comboDivision{"Combo5"};
        static constexpr ControlName<QComboBox> comboJornada{"Combo6"};
        static constexpr ControlName<Grid> rejillaResultados{"MSFlexGrid1"};
        static constexpr ControlName<QPushButton> botonVer{"Command1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command2"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command3"};
    };

    // The fixed lists.
    static const QStringList &Equipos();
    static QStringList Temporadas();

private:
    // Runs the chosen query into the grid.
    void ver();
    void elegirEquipos();
    void elegirPartidos();
    void elegirJornadas();

    QLabel *etiquetaTitulo = nullptr;
    QGroupBox *marcoSeleccion = nullptr;
    QRadioButton *opcionEquipos = nullptr;
    QRadioButton *opcionPartidos = nullptr;
    QRadioButton *opcionJornadas = nullptr;
    // The team of the team query, then the two of the pair query.
    std::array<QComboBox *, 3> combosEquipos{};
    QComboBox *comboTemporada = nullptr;
    QComboBox *comboDivision = nullptr;
    QComboBox *comboJornada = nullptr;
    Grid *rejillaResultados = nullptr;
    QPushButton *botonVer = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonCancelar = nullptr;

    QString m_rutaTrabajo;
    QString m_rutaTemporada;
    std::function<QString()> m_temporadaActual;
    BusyState m_ocupada;
};
