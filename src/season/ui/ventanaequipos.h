#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "season/edicionequipos.h"
#include "season/ui/paneldatos.h"

#include <array>

class Grid;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

// The teams of 1ª and 2ª División with their ratings, and the start of a new season.
class VentanaEquipos : public PanelDatos
{
    Q_OBJECT
public:
    VentanaEquipos(const QString &rutaTrabajo, const QString &carpetaTemporada,
                   QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaEquipos> ventana{"Form2"};
        static constexpr ControlName<QLabel> etiquetaTemporada{"Label2"};
        static constexpr ControlName<QLineEdit> textoTemporada{"Text2"};
        static constexpr ControlName<QLabel> etiquetasDivision{"Label1"}; // Label1_0 .. Label1_1
        static constexpr ControlName<QLabel> etiquetasCuenta{"Label3"};   // Label3_0 .. Label3_1
        static constexpr ControlName<QLineEdit> textosCuenta{"Text3"};    // Text3_0 .. Text3_1
        // MSFlexGrid1_0 .. MSFlexGrid1_1
        static constexpr ControlName<Grid> rejillasEquipos{"MSFlexGrid1"};
        static constexpr ControlName<QLineEdit> textosNombre{"Text1"};     // Text1_0 .. Text1_1
        static constexpr ControlName<QLineEdit> textosValoracion{"Text4"}; // Text4_0 .. Text4_1
        static constexpr ControlName<QRadioButton> opcionAnadir{"Option1"};
        static constexpr ControlName<QRadioButton> opcionModificar{"Option2"};
        static constexpr ControlName<QPushButton> botonNuevaTemporada{"Command3"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command2"};
        static constexpr ControlName<QPushButton> botonSalir{"Command1"};
        static constexpr ControlName<QMenu> menuEdicion{"mnuEd"};
        static constexpr ControlName<QAction> accionModificarEquipo{"mnuModificarE"};
        static constexpr ControlName<QAction> accionEliminarEquipo{"mnuEliminarE"};
    };

signals:
    // A new season was created: its folder name and season text ("Temporada1415", "14/15").
    void temporadaCambiada(const QString &carpeta, const QString &temporada);
    // A team record was written to "Nomeq.rar" of the current season.
    void equiposGuardados();

public slots:
    // Leaving the window: never while busy; with an unsaved change only once the user agrees.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void crearControles();
    void cargar();
    QString rutaTemporada() const;
    ListasEquipos listas() const;
    void ordenarLista(int indice);

    void pulsarLista(int indice, int fila, Qt::MouseButton boton);
    void menuModificar();
    void menuEliminar();
    void elegirAnadir();
    void elegirModificar();
    void enterNombre(int i);
    void enterValoracion(int i);
    void nuevaTemporada();

    bool teclaTemporada(QKeyEvent *event);
    bool teclaCuenta(int i, QKeyEvent *event);
    bool teclaNombre(int i, QKeyEvent *event);
    bool teclaValoracion(int i, QKeyEvent *event);
    void saleTemporada();
    void entraCuenta();
    void saleCuenta(int i);
    bool listasVacias() const;
    bool temporadaPendiente() const;
    bool cambiosSinGuardar() const;
    bool focoHaciaSalida() const;

    QString m_rutaTrabajo;
    QString m_carpeta;
    BusyState m_ocupado;
    int Fila = 0;
    int Indice = 0;
    bool m_devolviendoFoco = false; // a count box gets the focus back after a refused number
    // What the season and count boxes held when last loaded or stored.
    QString m_temporadaGuardada;
    std::array<QString, 2> m_cuentasGuardadas;

    QLabel *etiquetaTemporada = nullptr;
    QLineEdit *textoTemporada = nullptr;
    std::array<QLabel *, 2> etiquetasDivision{};
    std::array<QLabel *, 2> etiquetasCuenta{};
    std::array<QLineEdit *, 2> textosCuenta{};
    std::array<Grid *, 2> rejillasEquipos{};
    QRadioButton *opcionAnadir = nullptr;
    QRadioButton *opcionModificar = nullptr;
    std::array<QLineEdit *, 2> textosNombre{};
    std::array<QLineEdit *, 2> textosValoracion{};
    QPushButton *botonNuevaTemporada = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;
    QMenu *menuEdicion = nullptr;
    QAction *accionModificarEquipo = nullptr;
    QAction *accionEliminarEquipo = nullptr;
};
