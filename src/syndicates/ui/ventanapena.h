#pragma once

#include "common/regpena.h"
#include "platform/ui/busy.h"
#include "syndicates/hojajornada.h"
#include "syndicates/pena.h"

#include <QDialog>
#include <QPointer>
#include <array>

class Grid;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;
class VentanaImportarParticipes;

// What the syndicate windows need of the main window when they open.
struct DatosPrincipal
{
    QWidget *ventana = nullptr;
    QString rutaTrabajo;
    QString etiquetaTemporada; // "Temporada 14/15"
    QString jornada;           // the jornada chosen in the main window, or ""
    QString rutaTemporada;     // the current season's folder, where "Jquin.rar" lies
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
    // Fills the jornada sheet and its panel for the jornada chosen in Combo1.
    void LlenarFlex1();
    // The total collected and the amount to share from the panel's boxes.
    void ReCalculo();
    // Prints the members grid's names on the current printer.
    void ImpParticipes();

    // The sheet as shown: rows in the order shown, the jornada's record and date.
    const pena::HojaJornada &hoja() const { return m_hoja; }
    // The jornada chosen in Combo1, 0 when none.
    int jornadaElegida() const;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    // The jornada view.
    QLabel *Label3 = nullptr; // "Jornada:"
    QComboBox *Combo1 = nullptr;
    QLabel *Label4 = nullptr; // "Fecha:"
    QLabel *Label5 = nullptr;
    QLabel *Label7 = nullptr; // "Apostantes", the sheet's title
    Grid *MSFlexGrid1 = nullptr;
    QLabel *Label27 = nullptr;         // "Totales . . . "
    std::array<QLabel *, 3> Label28{}; // totals: stakes, "100%", shares
    QGroupBox *Frame1 = nullptr;       // "Estado de la Apuesta"
    QRadioButton *Option1 = nullptr;   // "Abierta"
    QRadioButton *Option2 = nullptr;   // "Cerrada"
    QWidget *Picture3 = nullptr;       // the right-hand panel
    QLineEdit *Text1 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label10 = nullptr;
    std::array<QLineEdit *, 6> Text3{}; // columns with 15 - k hits
    std::array<QLineEdit *, 6> Text4{}; // the prize of one of them
    QLabel *Label16 = nullptr;
    QLineEdit *Text5 = nullptr;
    QLineEdit *Text6 = nullptr;
    QPushButton *Command5 = nullptr; // "&Guardar"
    QPushButton *Command1 = nullptr; // "Distri&buir"
    QMenu *Flex1 = nullptr;
    QAction *mnuInformeJornada = nullptr;
    QAction *mnuOrdenarNombres = nullptr;
    QAction *mnuOrdenarImporte = nullptr;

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
    void crearPanelJornada();
    void crearVistaApostantes();
    void crearBotones();
    void cargar();
    void mostrarCabecera(const RegPena &cabecera);
    void vaciarHoja();
    void desplazarCuotas(int jornada);

    // The jornada view.
    void Combo1_Click();
    void mostrarFilas();
    void mostrarPanel(const pena::PanelJornada &panel);
    pena::PanelJornada panel() const;
    void colorARepartir(bool positivo);
    void Option1_Click();
    void Option2_Click();
    void Command5_Click();
    void Command1_Click();
    void MSFlexGrid1_MouseDown(int fila, Qt::MouseButton boton);
    bool teclaJornada(QObject *watched, QEvent *event);

    void Command7_Click();
    void Command13_Click();
    void Command11_Click();
    void mnuInfo_Click();
    void mnuInfo2_Click();
    void VisorJornada();
    void Command12_Click();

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
    pena::HojaJornada m_hoja;
    QPointer<VentanaImportarParticipes> m_importar;
};
