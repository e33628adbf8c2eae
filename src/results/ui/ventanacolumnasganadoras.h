#pragma once

#include "platform/ui/busy.h"

#include <QDialog>
#include <QImage>

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

// "Form17": the winning column of every jornada of one season, listed and printed.
class VentanaColumnasGanadoras : public QDialog
{
    Q_OBJECT
public:
    VentanaColumnasGanadoras(const QString &rutaTemporada, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr;
    Grid *MSFlexGrid1 = nullptr;
    QPushButton *Command2 = nullptr; // "&Imprimir"
    QPushButton *Command1 = nullptr; // "&Salir"
    // The program icon the print places in its heading.
    QImage Picture1;

    void Combo1_Click();
    void Command2_Click();

private:
    QString m_ruta;
    BusyState m_ocupada;
};
