#pragma once

#include "platform/ui/controlname.h"
#include "season/ui/paneldatos.h"

class Grid;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

// Form7: the result of a pools jornada, the fourteen signs and the Pleno al 15, entered or
// looked at and saved into "Jquin.rar" and "Jornadas.rar".
class VentanaResultadosQuiniela : public PanelResultados
{
    Q_OBJECT
public:
    // rutaTemporada: the season folder; temporada: the season text "aa/aa"; jornadaPrincipal:
    // the jornada chosen in the main window ("" when none), taken over when the window shows.
    VentanaResultadosQuiniela(const QString &rutaTemporada, const QString &temporada,
                              const QString &jornadaPrincipal, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaResultadosQuiniela> ventana{"Form7"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label2"};
        static constexpr ControlName<QLabel> etiquetaSubtitulo{"Label3"};
        static constexpr ControlName<QLabel> etiquetaFecha{"Label4"};
        static constexpr ControlName<QLabel> etiquetaJornada{"Label1"};
        static constexpr ControlName<QComboBox> listaJornadas{"Combo2"};
        static constexpr ControlName<Grid> rejillaResultados{"MSFlexGrid2"};
        static constexpr ControlName<QPushButton> botonGuardar{"Command1"};
        static constexpr ControlName<QPushButton> botonSalir{"Command2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
        static constexpr ControlName<QMenu> menuEliminarCelda{"mnuPeliminar"};
        static constexpr ControlName<QAction> accionEliminar{"mnuEliminar"};
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void mostrarJornada();
    void guardar();
    void borrarResultado();
    void cargarVentana();
    void vaciarCuadricula();
    void teclaAbajo(QKeyEvent *event);
    void teclaPulsada(const QString &texto);

    QComboBox *listaJornadas = nullptr;
    QLabel *etiquetaFecha = nullptr;
    Grid *rejillaResultados = nullptr;
    QPushButton *botonGuardar = nullptr;
    QPushButton *botonSalir = nullptr;
    QPushButton *botonAyuda = nullptr;
    QMenu *menuEliminarCelda = nullptr;
    QAction *accionEliminar = nullptr;

    QString m_rutaTemporada;
    QString m_temporada;
    QString m_jornadaPrincipal;
    int Fila2 = 0;
    int Columna2 = 0;
    bool m_jornadaTomada = false;
};
