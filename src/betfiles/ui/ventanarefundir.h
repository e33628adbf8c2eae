/*
 * Declares a window whose slots share a small state: the target path, the added documents and the
 * flags of a running merge. elegirArchivo and elegirCombinacion fill the first two, generar uses
 * them, and cancelar or closeEvent ask a running merge to stop. The controls are plain pointers
 * because Qt's parent ownership deletes them with the window.
 */
#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QStringList>
#include <QWidget>
#include <array>

class Grid;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Form34": merges the played columns of saved combinations of one jornada into one text file
// of columns without repeats.
class VentanaRefundir : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaRefundir(QWidget *owner = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaRefundir> ventana{"Form34"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label5"};
        static constexpr ControlName<QLabel> etiquetaExplicacion{"Label1"};
        static constexpr ControlName<QGroupBox> marcoEstructura{"Frame2"};
        static constexpr ControlName<QRadioButton> opcionColumna{"Option5"};
        static constexpr ControlName<QRadioButton> opcionSeparadores{"Option4"};
        static constexpr ControlName<QRadioButton> opcionContinuo{"Option3"};
        static constexpr ControlName<QLabel> etiquetasPaso{"Label2"}; // Label2_0 .. Label2_2
        static constexpr ControlName<QPushButton> botonNombreArchivo{"Command1"};
        static constexpr ControlName<QLabel> etiquetaNombre{"Label3"};
        static constexpr ControlName<QLabel> etiquetaArchivo{"Label4"};
        static constexpr ControlName<QPushButton> botonAnadir{"Command2"};
        static constexpr ControlName<Grid> rejillaCombinaciones{"MSFlexGrid1"};
        static constexpr ControlName<QPushButton> botonGenerar{"Command3"};
        static constexpr ControlName<QProgressBar> barraProgreso{"ProgressBar1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command4"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command5"};
    };

    // Empty until elegirArchivo accepts a path; generar does nothing while it is.
    QString NomG;
    // True while generar is inside the merge; the other slots then hold back.
    bool Funcionando = false;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    QLabel *etiquetaTitulo;
    QLabel *etiquetaExplicacion;
    QGroupBox *marcoEstructura;
    QRadioButton *opcionColumna;
    QRadioButton *opcionSeparadores;
    QRadioButton *opcionContinuo;
    std::array<QLabel *, 3> etiquetasPaso{};
    QPushButton *botonNombreArchivo;
    QLabel *etiquetaNombre;
    QLabel *etiquetaArchivo;
    QPushButton *botonAnadir;
    // One row per combination: the name, then the hidden column file path and jornada.
    Grid *rejillaCombinaciones;
    QPushButton *botonGenerar;
    QProgressBar *barraProgreso;
    QPushButton *botonAyuda;
    QPushButton *botonCancelar;

    void elegirArchivo();
    void elegirCombinacion();
    void generar();
    void cancelar();
    // Throws Error for a file that is no combination; its other refusals show a message and
    // return.
    void anadir(const QString &documento);

    QStringList m_documentos; // canonical paths of the listed documents
    // The event pump holds its address during a merge; each run starts by clearing it.
    bool m_detener = false;
    BusyState m_busy;
};
