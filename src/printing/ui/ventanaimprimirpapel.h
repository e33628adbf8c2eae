#pragma once

#include "fuenteboletos.h"
#include "platform/ui/busy.h"
#include "printing/geometriareplica.h"
#include "printing/impresionporrango.h"
#include "replicaboleto.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VistaBoleto;

// Form53, "Corvanta [Imprimir en papel blanco]": prints the played columns as slip replicas the
// program draws itself, one or two a sheet on plain paper or one on the back of official slips
// fed upright or landscape, and keeps the replica's calibration: the distances a and b between
// its alignment marks and the margins in millimetres. Shown without waiting.
//
// Three views like the face-print window: printing (at opening), calibration ("&Ajustar
// Impresora") and adjust-only, which the import window sets: there "&Aceptar" stores the
// calibration, hands the geometry to the import window and chooses its print target.
class VentanaImprimirPapel : public QDialog, public ImpresionPorRango
{
    Q_OBJECT
public:
    enum class Vista
    {
        Impresion,
        Calibracion,
        SoloAjuste
    };

    explicit VentanaImprimirPapel(FuenteBoletos fuente, QWidget *parent = nullptr);
    ~VentanaImprimirPapel() override;

    Vista vista() const { return m_vista; }
    void setVista(Vista vista);

    // Prints the slips Lim1 to Lim2 of the set played at this moment, after asking once since
    // the window opened for the paper or the slips to be fed.
    void ImprimirTodos(qint32 Lim1, qint32 Lim2);

    // The played set's slips at this moment; the preview's scroll bar follows.
    int numeroBoletos() const override;
    void imprimirRango(int lim1, int lim2) override { ImprimirTodos(lim1, lim2); }

    // The stored calibration in twips (DH, DV, MgIzq, MgSup) and the layout the options choose.
    const CalibracionReplica &calibracion() const { return m_calibracion; }
    DisposicionReplica disposicion() const;
    // X0, Y0, CH, CV of the stored calibration in the layout chosen. Throws Error.
    GeometriaBoleto geometria() const;
    bool dorso() const { return m_dorso; }
    qint16 NA5() const { return m_NA5; }
    bool ocupada() const { return m_ocupado.isBusy(); }

    // Print view.
    VistaBoleto *Picture3 = nullptr;
    QGroupBox *Frame1 = nullptr;      // "Imprimir"
    QRadioButton *Option1 = nullptr;  // "1 por hoja (cuartillas o dorso de boletos)"
    QRadioButton *Option2 = nullptr;  // "2 por hoja (folios o A4)"
    QPushButton *Command2 = nullptr;  // "Imprimir &Uno"
    QPushButton *Command3 = nullptr;  // "Imprimir &Todos"
    QPushButton *Command12 = nullptr; // "Ay&uda"
    QPushButton *Command1 = nullptr;  // "&Ajustar Impresora"
    QPushButton *Command8 = nullptr;  // "&Salir"

    // Calibration panel.
    QFrame *Picture2 = nullptr;
    QWidget *Picture1 = nullptr;        // the slip with its alignment marks
    QLabel *Label3 = nullptr;           // a
    QLabel *Label4 = nullptr;           // b
    std::array<QLineEdit *, 2> Text1{}; // a, b
    QLineEdit *Text2 = nullptr;         // "Margen Izq"
    QLineEdit *Text3 = nullptr;         // "Margen Sup"
    QCheckBox *Check1 = nullptr;        // "Imp.dorso boletos"
    QRadioButton *Option3 = nullptr;    // "Vertical"
    QRadioButton *Option4 = nullptr;    // "Apaisado"
    QLabel *Label13 = nullptr;
    QPushButton *Command5 = nullptr; // "&Prueba"
    QPushButton *Command4 = nullptr; // "&Restaurar"
    QPushButton *Command6 = nullptr; // "&Ay&uda"
    QPushButton *Command9 = nullptr; // "S&eleccionar Impresora"

    QPushButton *Command7 = nullptr;  // "I&mprimir"
    QPushButton *Command10 = nullptr; // "&Aceptar"
    QPushButton *Command11 = nullptr; // "&Cancelar"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Closing unloads: the insert-paper question comes again at the next opening.
    void done(int resultado) override;

private:
    void crearPanelAjuste();
    void cargarAjuste();

    void Check1_Click();
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();

    // Boxes a and b filled, the margins filled and the geometry of both layouts within range;
    // otherwise the message and false.
    bool cajasValidas();
    void guardarAjuste();
    void ponerCajas(qint32 a, qint32 b, qint32 margenIzq, qint32 margenSup);
    void elegirPorHoja();
    // The outline as ImpBaseQ draws it now: frame and notice only on plain paper outside the
    // test print.
    ContornoReplica contorno() const;

    FuenteBoletos m_fuente;
    CalibracionReplica m_calibracion;
    Vista m_vista = Vista::Impresion;
    bool m_dorso = false;
    bool m_enPrueba = false;
    bool m_mostrada = false;
    qint16 m_NA5 = 0;
    qint16 m_avisado = 0;
    BusyState m_ocupado;
};
