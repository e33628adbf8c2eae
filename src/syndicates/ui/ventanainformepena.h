#pragma once

#include "platform/ui/busy.h"

#include <QDialog>
#include <array>

class Grid;
class QLabel;
class QPushButton;
class VentanaPena;

// "Form38": the syndicate's season, how much it invested, collected and spent, and whether it
// won or lost, with one grid row per jornada played. Modeless, one at a time; each opening
// fills it afresh.
class VentanaInformePena : public QDialog
{
    Q_OBJECT
public:
    static VentanaInformePena *abierta();
    // "I&nforme Peña" of the syndicate window.
    static VentanaInformePena *abrir(const VentanaPena &pena);

    QString Nom;

    QLabel *Label1 = nullptr;
    std::array<QLabel *, 2> Label2{};
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    std::array<QLabel *, 6> Label8{};
    Grid *MSFlexGrid1 = nullptr;
    QPushButton *Command4 = nullptr; // "&Visor"
    QPushButton *Command3 = nullptr; // "Ay&uda"
    QPushButton *Command2 = nullptr; // "&Salir"

private:
    explicit VentanaInformePena(QWidget *parent);
    void cargar();
    void Command4_Click();

    BusyState m_ocupada;
};
