#pragma once

#include "platform/ui/busy.h"
#include "quick/porcentajes.h"

#include <QWidget>

class Grid;
class OperacionesPrincipal;
class QLabel;
class QLineEdit;
class QPushButton;

// Form56 "Quiniela por Porcentajes": the share of "1", "X", "2" of every match and the number of
// columns; "&Generar" writes them to "Cmb.tmp" and plays them as the conditioned set.
class VentanaQuinielaPorcentajes : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaQuinielaPorcentajes(OperacionesPrincipal &principal, QWidget *parent = nullptr);

    Grid *MSFlexGrid8 = nullptr;
    QLineEdit *Text1 = nullptr; // columns
    QLineEdit *Text2 = nullptr; // price
    QLabel *Label14 = nullptr;
    QPushButton *Command1 = nullptr; // "&Generar"
    QPushButton *Command4 = nullptr; // "&Estadísticas"
    QPushButton *Command2 = nullptr; // "Ay&uda"
    QPushButton *Command3 = nullptr; // "&Salir"

    // The random numbers of the next run; the clock's unless a test sets its own.
    Sorteo sorteo;

    // A key typed on the current cell of the grid: a digit, or Qt::Key_Delete / Key_Backspace.
    void teclaRejilla(int tecla, const QString &texto);
    void Command1_Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    PorcentajesQuiniela leerRejilla() const;
    void sumaCien();
    void Text1_Change();
    // Text2 shows the price of the columns in Text1, or nothing without columns.
    void precioDeLasColumnas();

    OperacionesPrincipal &m_principal;
    BusyState m_ocupado;
    bool m_corriendo = false;
    bool m_importeTecleado = false; // Text1 is following the amount being typed in Text2
};
