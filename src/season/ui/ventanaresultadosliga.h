#pragma once

#include "platform/ui/controlname.h"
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

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaResultadosLiga> ventana{"Form9"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label2"};
        static constexpr ControlName<QLabel> etiquetaSubtitulo{"Label3"};
        static constexpr ControlName<QComboBox> listaDivisiones{"Combo1"};
        static constexpr ControlName<QLabel> etiquetasListas{"Label1"}; // Label1_0 .. Label1_1
        static constexpr ControlName<QLabel> etiquetaFecha{"Label4"};
        static constexpr ControlName<QComboBox> listaJornadas{"Combo2"};
        static constexpr ControlName<Grid> rejillaResultados{"MSFlexGrid2"};
        static constexpr ControlName<Grid> rejillaClasificacion{"MSFlexGrid1"};
        static constexpr ControlName<QPushButton> botonGuardar{"Command1"};
        static constexpr ControlName<QPushButton> botonSalir{"Command2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
        static constexpr ControlName<QMenu> menuEliminarCelda{"mnuPeliminar"};
        static constexpr ControlName<QAction> accionEliminar{"mnuEliminar"};
    };

    // Adds league jornada `jornada` of the chosen división to the standings counters and
    // ranks the división into the hidden standings grid. Errors reach the caller.
    void Clasifica(int jornada);

    // Choose a división ("1ª", "2ª") or a jornada as the user would in the two lists; the
    // standings window's recount drives the window through them.
    void elegirDivision(const QString &division);
    void elegirJornada(int jornada);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cambiarDivision();
    void mostrarJornada();
    void guardar();
    void borrarResultado();
    int division() const;
    void preseleccionarJornada();
    void vaciarResultados();
    void teclaAbajo(int tecla);
    void teclaPulsada(const QString &texto);

    QComboBox *listaDivisiones = nullptr;
    QComboBox *listaJornadas = nullptr;
    std::array<QLabel *, 2> etiquetasListas{};
    QLabel *etiquetaFecha = nullptr;
    Grid *rejillaClasificacion = nullptr;
    Grid *rejillaResultados = nullptr;
    QPushButton *botonGuardar = nullptr;
    QPushButton *botonSalir = nullptr;
    QPushButton *botonAyuda = nullptr;
    QMenu *menuEliminarCelda = nullptr;
    QAction *accionEliminar = nullptr;

    QString m_rutaTemporada;
    QString m_temporada;
    QString m_fechaQuiniela;
    int Fila2 = 0;
    int Columna2 = 0;
    bool m_preseleccionada = false;
};
