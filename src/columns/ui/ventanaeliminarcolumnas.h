#pragma once

#include "columns/edicioncolumnas.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <array>

class Grid;
class OperacionesBoletos;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

// Form46: which columns of the played set are played, ten columns a page, by a counting
// criterion or one by one. Nothing is deleted: an excluded column has Estado "1" in the work
// file and the saved file. Every change is saved at once; closing keeps the last slip from
// holding a single column. Captionless and modal.
class VentanaEliminarColumnas : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaEliminarColumnas(OperacionesBoletos &principal, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaEliminarColumnas> ventana{"Form46"};
        static constexpr ControlName<QLabel> lineasTitulo{"Label3"}; // Label3_0 .. Label3_1
        static constexpr ControlName<Grid> rejillaColumnas{"VSFG1"};
        static constexpr ControlName<QScrollBar> barraPaginas{"HScroll1"};
        static constexpr ControlName<QGroupBox> marcoCriterio{"Frame1"};
        static constexpr ControlName<QComboBox> comboComparacion{"Combo1"};
        static constexpr ControlName<QLabel> etiquetaDeA{"Label2"};
        static constexpr ControlName<QComboBox> comboCantidad{"Combo2"};
        static constexpr ControlName<QComboBox> comboSigno{"Combo3"};
        static constexpr ControlName<QPushButton> botonEliminar{"Command1"};
        static constexpr ControlName<QLabel> etiquetaTotal{"Label1"};
        static constexpr ControlName<QLabel> etiquetaEliminadas{"Label4"};
        static constexpr ControlName<QLabel> etiquetaJugadas{"Label5"};
        static constexpr ControlName<QLabel> cifrasCuentas{"Label6"}; // Label6_0 .. Label6_2
        static constexpr ControlName<QPushButton> botonJugarTodas{"Command2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
        static constexpr ControlName<QPushButton> botonSalir{"Command4"};
        static constexpr ControlName<QMenu> menuColumna{"mnuEliminar"};
        static constexpr ControlName<QAction> accionJugar{"mnuJugar"};
        static constexpr ControlName<QAction> accionNoJugar{"mnuNoJugar"};
    };

    // Columns of the set one unit of the scroll bar stands for; 0 until the load ends.
    int Paso = 0;

    void done(int result) override;

private:
    // Fills the grid with the page of the scroll bar's value.
    void Escrol();
    // The first column of the page shown.
    qint64 primeraColumna() const;
    // "Jugar columna" (jugar) or "No jugar columna" on grid column c.
    void cambiarColumna(int c, bool jugar);
    void eliminarSegunCriterio();
    void jugarTodasLasColumnas();
    bool condicionada() const;
    qint64 registros() const;
    qint64 jugadas() const;
    ArchivosConjunto archivos() const;
    void mostrarCuentas();
    void botonPulsado(int fila, int columna, Qt::MouseButton boton);
    // After a command: the played count from the work file, the main window, the boxes, the
    // page's status cells, the save. Also after a failure, so counts and files agree.
    void terminarComando(bool guardar);
    bool cerrar();

    std::array<QLabel *, 2> lineasTitulo{};
    // Row 0 the page's header, rows 1-14 the signs, row 15 the status cells; column 0 captions.
    Grid *rejillaColumnas = nullptr;
    QScrollBar *barraPaginas = nullptr;
    QGroupBox *marcoCriterio = nullptr;
    QComboBox *comboComparacion = nullptr; // "Más", "Menos", "Igual"
    QLabel *etiquetaDeA = nullptr;         // "de" or "a"
    QComboBox *comboCantidad = nullptr;    // "0" to "14"
    QComboBox *comboSigno = nullptr;       // "Unos", "Equis", "Doses", "Variantes"
    QPushButton *botonEliminar = nullptr;
    QLabel *etiquetaTotal = nullptr;
    QLabel *etiquetaEliminadas = nullptr;
    QLabel *etiquetaJugadas = nullptr;
    std::array<QLabel *, 3> cifrasCuentas{}; // N, N - P, P
    QPushButton *botonJugarTodas = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;
    QMenu *menuColumna = nullptr;
    QAction *accionJugar = nullptr;
    QAction *accionNoJugar = nullptr;

    OperacionesBoletos &m_principal;
    BusyState m_busy;
    bool m_editada = false; // a command or a completion changed the set
};
