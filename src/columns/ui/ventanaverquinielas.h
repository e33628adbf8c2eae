#pragma once

#include "common/regcolumna.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <QList>

class EstadoPrincipal;
class Grid;
class QLabel;
class QPushButton;
class QScrollBar;

// Form13, "Corvanta [Ver Quinielas]": the played columns of the open, saved combination one
// slip at a time beside the match names, with the print of the slip shown and the preview of
// all slips. The played set is the one the document's Juega names, read anew at every fill.
class VentanaVerQuinielas : public QDialog
{
    Q_OBJECT
public:
    // "&Quinielas": shows the viewer, not modal; one already open is only brought forward.
    // Nothing happens while the main window is busy.
    static VentanaVerQuinielas *Mostrar(EstadoPrincipal &principal, QWidget *parent = nullptr);
    static VentanaVerQuinielas *abierta();

    // Loads the window: the match names and colours, the scroll bar's range and slip 1.
    explicit VentanaVerQuinielas(EstadoPrincipal &principal, QWidget *parent = nullptr);
    ~VentanaVerQuinielas() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaVerQuinielas> ventana{"Form13"};
        static constexpr ControlName<Grid> rejillaBoleto{"MSFlexGrid1"};
        static constexpr ControlName<QLabel> etiquetaTituloPleno{"Label1"};
        static constexpr ControlName<QLabel> etiquetaPleno{"Label2"};
        static constexpr ControlName<QLabel> etiquetaTituloQuiniela{"Label10"};
        static constexpr ControlName<QLabel> etiquetaNumeroBoleto{"Label11"};
        static constexpr ControlName<QScrollBar> barraBoletos{"HScroll1"};
        static constexpr ControlName<QPushButton> botonVerTodas{"Command4"};
        static constexpr ControlName<QPushButton> botonImprimirUna{"Command2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command1"};
        static constexpr ControlName<QPushButton> botonSalir{"Command8"};
    };

    // The number of slips of the played set when the window loaded (0 without played columns).
    qint64 numBoletos() const { return m_boletos; }

    bool ocupada() const { return m_busy.isBusy(); }

private:
    // Shows the slip the scroll bar points at.
    void Escrol();
    void imprimirUna();
    void verTodas();
    void ayuda();
    void salir();
    void cargar();
    // Reads the played set and puts the columns of slip n in the grid and its pleno beside it.
    void llenarBoleto(qint64 boleto);

    Grid *rejillaBoleto = nullptr;
    QLabel *etiquetaTituloPleno = nullptr;
    QLabel *etiquetaPleno = nullptr; // the Pleno al 15 of the slip's first column
    QLabel *etiquetaTituloQuiniela = nullptr;
    QLabel *etiquetaNumeroBoleto = nullptr;
    QScrollBar *barraBoletos = nullptr;
    QPushButton *botonVerTodas = nullptr;
    QPushButton *botonImprimirUna = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;

    EstadoPrincipal &m_principal;
    BusyState m_busy;
    qint64 m_boletos = 0;
    QList<RegColumna> m_columnas;
};
