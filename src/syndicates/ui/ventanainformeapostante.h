#pragma once

#include "platform/ui/busy.h"

#include <QDialog>
#include <array>

class Grid;
class QLabel;
class QPushButton;
class VentanaPena;

// "Form39": what one member staked and received over the season, with one grid row per
// jornada with a stake. Modeless, one at a time; each opening fills it afresh.
class VentanaInformeApostante : public QDialog
{
    Q_OBJECT
public:
    static VentanaInformeApostante *abierta();
    // "Informe individual" of the syndicate window, for the member named so in its grid.
    static VentanaInformeApostante *abrir(const VentanaPena &pena, const QString &apostante);

    QString Nom;
    QString Apos;

    QLabel *Label1 = nullptr;
    std::array<QLabel *, 2> Label2{};
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    std::array<QLabel *, 5> Label8{};
    Grid *MSFlexGrid1 = nullptr;
    QPushButton *Command4 = nullptr; // "&Visor"
    QPushButton *Command3 = nullptr; // "Ay&uda"
    QPushButton *Command2 = nullptr; // "&Salir"

private:
    explicit VentanaInformeApostante(QWidget *parent);
    void cargar();
    void Command4_Click();

    BusyState m_ocupada;
};
