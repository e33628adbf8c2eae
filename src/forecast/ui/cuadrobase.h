#pragma once

#include <QWidget>

class Grid;
class QComboBox;
class QLineEdit;

// The jornada selector, its date and the base forecast grid, beside the main window's work area.
class CuadroBase : public QWidget
{
    Q_OBJECT
public:
    explicit CuadroBase(QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;
    QLineEdit *Text1 = nullptr;
    Grid *MSFlexGrid1 = nullptr;

    // The start-up layout of the base grid.
    void disponer();
    // The base grid afresh, with no sign marked.
    void ConfigFlex1();

    void setJornadas(const QStringList &jornadas);
    // The jornada list and the base grid take input only on the base step.
    void setEditable(bool editable);
    // Signs marked ("X") in columns 2 to 4 of a match row.
    int signosMarcados(int fila) const;
    // Bottom of the grid's fifteen rows, in the panel's pixels.
    int inferiorRejilla() const;
};
