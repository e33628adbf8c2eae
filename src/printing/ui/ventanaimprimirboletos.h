#pragma once

#include "fuenteboletos.h"
#include "platform/ui/busy.h"
#include "printing/geometriaboleto.h"
#include "printing/impresionporrango.h"

#include <QDialog>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VistaBoleto;

// Form12, "Corvanta [Imprimir en Boletos oficiales]": prints the played columns on the face of
// official slips and keeps the calibration of where the marks land, for slips fed landscape
// ("Apaisada") or portrait ("Vertical"). Its load fills everything; each step of the load runs
// even when an earlier one failed (with no document the preview stays empty).
//
// Three views: printing (the preview and the print buttons, at opening), calibration
// ("&Ajustar Impresora") and adjust-only, which the import window sets before showing the
// window: there "&Aceptar" stores the calibration and hands the geometry to the import window.
class VentanaImprimirBoletos : public QDialog, public ImpresionPorRango
{
    Q_OBJECT
public:
    enum class Vista
    {
        Impresion,
        Calibracion,
        SoloAjuste
    };

    explicit VentanaImprimirBoletos(FuenteBoletos fuente, QWidget *parent = nullptr);
    ~VentanaImprimirBoletos() override;

    Vista vista() const { return m_vista; }
    void setVista(Vista vista);

    // Prints the played columns of the slips Lim1 to Lim2 of the set played at this moment,
    // after asking for the slips in the chosen orientation.
    void ImprimirTodos(qint32 Lim1, qint32 Lim2);

    int numeroBoletos() const override;
    void imprimirRango(int lim1, int lim2) override { ImprimirTodos(lim1, lim2); }

    // X0, Y0, CH and CV: from the load, "&Prueba", "I&mprimir" and "&Aceptar".
    const GeometriaBoleto &geometria() const { return m_geometria; }
    OrientacionBoleto orientacion() const;
    bool ocupada() const { return m_ocupado.isBusy(); }

    // Print view.
    VistaBoleto *Picture3 = nullptr;
    QPushButton *Command2 = nullptr; // "Imprimir &Uno"
    QPushButton *Command3 = nullptr; // "Imprimir &Todos"
    QPushButton *Command1 = nullptr; // "&Ajustar Impresora"
    QPushButton *Command8 = nullptr; // "&Salir"

    // Calibration panel.
    QFrame *Picture2 = nullptr;
    QWidget *Picture1 = nullptr; // the slip with the letters of its distances
    QLabel *Label3 = nullptr;    // left of the first sign column
    QLabel *Label4 = nullptr;    // above the first match
    QLabel *Label5 = nullptr;    // right of the last sign column
    QLabel *Label6 = nullptr;    // below the last match
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option2 = nullptr; // "Apaisada"
    QRadioButton *Option1 = nullptr; // "Vertical"
    std::array<QLabel *, 4> Label7{};
    std::array<QLineEdit *, 4> Text1{}; // a, b, c, d
    QPushButton *Command5 = nullptr;    // "&Prueba"
    QPushButton *Command4 = nullptr;    // "&Restaurar"
    QPushButton *Command6 = nullptr;    // "Ay&uda"
    QPushButton *Command9 = nullptr;    // "S&eleccionar Impresora"

    QPushButton *Command7 = nullptr;  // "I&mprimir"
    QPushButton *Command10 = nullptr; // "&Aceptar"
    QPushButton *Command11 = nullptr; // "&Cancelar"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void crearPanelAjuste();
    void cargarAjuste();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Option1_Click();
    void Option2_Click();

    DistanciasBoleto cajas() const;
    void ponerCajas(const DistanciasBoleto &distancias);
    void vaciarCajas();
    // The four boxes filled and X0, Y0 within range; otherwise the message and false.
    bool cajasValidas();
    void guardarAjuste();

    FuenteBoletos m_fuente;
    GeometriaBoleto m_geometria;
    Vista m_vista = Vista::Impresion;
    bool m_cargada = false;
    BusyState m_ocupado;
};
