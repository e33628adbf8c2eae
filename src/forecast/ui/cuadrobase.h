#pragma once

#include "platform/ui/controlname.h"

#include <QWidget>

class Grid;
class PronosticoBase;
class QComboBox;
class QLineEdit;

// The jornada selector, its date and the base forecast grid, beside the main window's work area.
// The grid paints the base forecast model and reports what the user does to it; the main window
// decides what each press, click, cell move and key means.
class CuadroBase : public QWidget
{
    Q_OBJECT
public:
    // Grid columns: number, teams, the three signs, the hidden división.
    static constexpr int ColEquipos = 1;
    static constexpr int ColPrimerSigno = 2;
    static constexpr int ColDivision = 5;

    CuadroBase(PronosticoBase &base, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<QComboBox> listaJornadas{"Combo1"};
        static constexpr ControlName<QLineEdit> textoFecha{"Text1"};
        static constexpr ControlName<Grid> rejillaBase{"MSFlexGrid1"};
    };

    // Public for their owners: the main window reads and sets the jornada, its date and the grid,
    // and the forecast tabs give the grid the focus back. Tests reach them through Controles.
    QComboBox *listaJornadas = nullptr;
    QLineEdit *textoFecha = nullptr;
    Grid *rejillaBase = nullptr;

    // The start-up layout of the base grid.
    void disponer();
    // No sign marked any more; teams and goals stay.
    void ConfigFlex1();

    void setJornadas(const QStringList &jornadas);
    // Shows `jornada` in the list without running the choice (-1 none when it is not listed).
    void mostrarJornada(const QString &jornada);
    // The jornada list and the base grid take input only on the base step.
    void setEditable(bool editable);
    // Bottom of the grid's fifteen rows, in the panel's pixels.
    int inferiorRejilla() const;

signals:
    // A mouse button pressed on cell (row, col), any button; `clic` follows for the same cell.
    void presion(int fila, int columna);
    void clic(int fila, int columna);
    // The grid's current cell moved (mouse or arrow keys).
    void celdaCambiada(int fila, int columna);
    // A key giving a character typed while the grid has the focus.
    void tecla(const QString &texto);
    // The user picked an entry of the jornada list (also the one already shown).
    void jornadaActivada();
    // The jornada list received the focus.
    void jornadaConFoco();

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void mostrar();

    PronosticoBase &m_base;
};
