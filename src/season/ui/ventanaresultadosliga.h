#pragma once

#include "season/ui/paneldatos.h"

#include <array>

class Grid;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

// Form9: the goals of a league jornada of one división, entered or looked at. Saving also
// keeps the history file, the pools signs and the standings up to date. The standings window
// drives its Clasifica without showing it.
class VentanaResultadosLiga : public PanelResultados
{
    Q_OBJECT
public:
    // rutaTemporada: the season folder; temporada: the season text "aa/aa"; fechaQuiniela: the
    // date of the pools jornada chosen in the main window ("" when none), whose league jornada
    // of 1ª División is preselected when the window shows.
    VentanaResultadosLiga(const QString &rutaTemporada, const QString &temporada,
                          const QString &fechaQuiniela, QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    std::array<QLabel *, 2> Label1{};
    QLabel *Label4 = nullptr;
    Grid *MSFlexGrid1 = nullptr;
    Grid *MSFlexGrid2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QMenu *mnuPeliminar = nullptr;
    QAction *mnuEliminar = nullptr;

    // Adds league jornada `jornada` of the división in Combo1 to the standings counters and
    // ranks the división into MSFlexGrid1. Errors reach the caller.
    void Clasifica(int jornada);

    // Choose a división ("1ª", "2ª") or a jornada as the user would in the two lists.
    void elegirDivision(const QString &division);
    void elegirJornada(int jornada);

    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void mnuEliminar_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int division() const;
    void preseleccionarJornada();
    void vaciarResultados();
    void teclaAbajo(int tecla);
    void teclaPulsada(const QString &texto);

    QString m_rutaTemporada;
    QString m_temporada;
    QString m_fechaQuiniela;
    int Fila2 = 0;
    int Columna2 = 0;
    bool m_preseleccionada = false;
};
