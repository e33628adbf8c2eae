#pragma once

#include "common/regpena.h"
#include "platform/ui/busy.h"
#include "syndicates/pena.h"

#include <QDialog>
#include <array>

class Grid;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

// What the syndicate windows need of the main window when they open.
struct DatosPrincipal
{
    QWidget *ventana = nullptr;
    QString rutaTrabajo;
    QString etiquetaTemporada; // "Temporada 14/15"
    QString jornada;           // the jornada chosen in the main window, or ""
};

// "Form36": the open syndicate, with its jornada view and its members view. One at a time,
// modeless beside the main window.
class VentanaPena : public QDialog
{
    Q_OBJECT
public:
    // The window while it is open, or nullptr.
    static VentanaPena *abierta();
    // Opens the window on the syndicate at nom (or turns an open one to it), with the header's
    // name and season, the members grid filled.
    static VentanaPena *abrir(const QString &nom, const RegPena &cabecera,
                              const DatosPrincipal &principal);

    QString Nom; // the open syndicate's path stem
    int NFila1 = 0;
    int NFila2 = 0;

    // Fills the members grid and the stakes entry's member list from the members file.
    void LlenarFlex2();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    // The jornada view.
    QLabel *Label3 = nullptr; // "Jornada:"
    QComboBox *Combo1 = nullptr;
    QLabel *Label4 = nullptr; // "Fecha:"
    QLabel *Label5 = nullptr;
    Grid *MSFlexGrid1 = nullptr;

    // The members view.
    QWidget *Picture1 = nullptr;
    Grid *MSFlexGrid2 = nullptr;
    QWidget *Picture2 = nullptr;
    std::array<QLineEdit *, 10> Text2{};
    QPushButton *Command8 = nullptr;
    QPushButton *Command10 = nullptr;
    QPushButton *Command12 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLineEdit *Text7 = nullptr;
    QLineEdit *Text8 = nullptr;
    QLineEdit *Text9 = nullptr;
    QPushButton *Command9 = nullptr;
    QMenu *Flex2 = nullptr;
    QAction *mnuEliminarApostante = nullptr;
    QAction *mnuInformeIndividual = nullptr;

    QPushButton *Command3 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command13 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command11 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command6 = nullptr;

    BusyState &estadoOcupado() { return m_ocupada; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VentanaPena(const DatosPrincipal &principal);
    void crearVistaJornadas();
    void crearVistaApostantes();
    void crearBotones();
    void cargar();
    void mostrarCabecera(const RegPena &cabecera);
    void vaciarHoja();

    void Command3_Click();
    void Command2_Click();
    void MSFlexGrid2_MouseDown(int fila, Qt::MouseButton boton);
    void elegirApostante();
    void Command8_Click();
    void Command10_Click();
    void eliminarApostante();
    void Command9_Click();
    bool teclaApostante(int i, const QKeyEvent *event);
    pena::TextosParticipe textosFormulario() const;
    void vaciarFormulario();
    QString nombreFila() const;

    DatosPrincipal m_principal;
    BusyState m_ocupada;
};
