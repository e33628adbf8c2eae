#pragma once

#include "common/regpena.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "syndicates/hojajornada.h"
#include "syndicates/pena.h"
#include "syndicates/ui/documentospena.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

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

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaPena> ventana{"Form36"};
        static constexpr ControlName<QLabel> etiquetaNombre{"Label1"};
        static constexpr ControlName<QLabel> etiquetaTemporada{"Label2"};

        // The jornada view.
        static constexpr ControlName<QLabel> etiquetaJornada{"Label3"};
        static constexpr ControlName<QComboBox> listaJornadas{"Combo1"};
        static constexpr ControlName<QLabel> etiquetaFecha{"Label4"};
        static constexpr ControlName<QLabel> casillaFecha{"Label5"};
        static constexpr ControlName<QLabel> etiquetaHoja{"Label7"};
        static constexpr ControlName<Grid> rejillaHoja{"MSFlexGrid1"};
        static constexpr ControlName<QLabel> etiquetaTotales{"Label27"};
        static constexpr ControlName<QLabel> casillasTotales{"Label28"}; // Label28_0 .. Label28_2
        static constexpr ControlName<QGroupBox> marcoEstado{"Frame1"};
        static constexpr ControlName<QRadioButton> opcionAbierta{"Option1"};
        static constexpr ControlName<QRadioButton> opcionCerrada{"Option2"};
        static constexpr ControlName<QWidget> panelJornada{"Picture3"};
        static constexpr ControlName<QGroupBox> marcoJugado{"Frame2"};
        static constexpr ControlName<QLineEdit> textoColumnas{"Text1"};
        static constexpr ControlName<QLabel> casillaImporte{"Label21"};
        static constexpr ControlName<QLabel> casillaApostantes{"Label10"};
        static constexpr ControlName<QGroupBox> marcoObtenido{"Frame5"};
        static constexpr ControlName<QLineEdit> textosAcertadas{"Text3"}; // Text3_0 .. Text3_5
        static constexpr ControlName<QLineEdit> textosPremios{"Text4"};   // Text4_0 .. Text4_5
        static constexpr ControlName<QLabel> casillaTotalCobrado{"Label16"};
        static constexpr ControlName<QLineEdit> textoGastos{"Text5"};
        static constexpr ControlName<QLineEdit> textoARepartir{"Text6"};
        static constexpr ControlName<QPushButton> botonGuardar{"Command5"};
        static constexpr ControlName<QPushButton> botonDistribuir{"Command1"};
        static constexpr ControlName<QLabel> casillaAviso{"AvisoPanel"};
        static constexpr ControlName<QMenu> menuHoja{"Flex1"};
        static constexpr ControlName<QAction> accionInformeJornada{"mnuInformeJornada"};
        static constexpr ControlName<QAction> accionOrdenarNombres{"mnuOrdenarNombres"};
        static constexpr ControlName<QAction> accionOrdenarImporte{"mnuOrdenarImporte"};

        // The members view.
        static constexpr ControlName<QWidget> panelRelacion{"Picture1"};
        static constexpr ControlName<QLabel> tituloRelacion{"Label6"};
        static constexpr ControlName<Grid> rejillaCuotas{"MSFlexGrid2"};
        static constexpr ControlName<QMenu> menuApostantes{"Flex2"};
        static constexpr ControlName<QAction> accionEliminarApostante{"mnuEliminarApostante"};
        static constexpr ControlName<QAction> accionInformeIndividual{"mnuInformeIndividual"};
        static constexpr ControlName<QWidget> panelApostantes{"Picture2"};
        static constexpr ControlName<QGroupBox> marcoApostantes{"Frame3"};
        static constexpr ControlName<QLineEdit> textosApostante{"Text2"}; // Text2_0 .. Text2_9
        static constexpr ControlName<QPushButton> botonAnadir{"Command8"};
        static constexpr ControlName<QPushButton> botonModificar{"Command10"};
        static constexpr ControlName<QPushButton> botonImportar{"Command12"};
        static constexpr ControlName<QGroupBox> marcoCuotas{"Frame4"};
        static constexpr ControlName<QComboBox> listaApostantes{"Combo2"};
        static constexpr ControlName<QLineEdit> textoImporte{"Text7"};
        static constexpr ControlName<QLineEdit> textoPrimeraJornada{"Text8"};
        static constexpr ControlName<QLineEdit> textoUltimaJornada{"Text9"};
        static constexpr ControlName<QPushButton> botonIntroducir{"Command9"};

        static constexpr ControlName<QPushButton> botonCambiarVista{"Command3"};
        static constexpr ControlName<QPushButton> botonVisorImprimir{"Command7"};
        static constexpr ControlName<QPushButton> botonCopia{"Command13"};
        static constexpr ControlName<QPushButton> botonModificarPena{"Command2"};
        static constexpr ControlName<QPushButton> botonInformePena{"Command11"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command4"};
        static constexpr ControlName<QPushButton> botonSalir{"Command6"};
    };

    QString Nom; // the open syndicate's path stem
    int NFila1 = 0;
    int NFila2 = 0;

    // Fills the members grid and the stakes entry's member list from the members file.
    void LlenarFlex2();

    // The sheet as shown: rows in the order shown, the jornada's record and date.
    const pena::HojaJornada &hoja() const { return m_hoja; }
    // The jornada chosen in the jornada list, 0 when none.
    int jornadaElegida() const;

    // The syndicate's name and its "Temporada aa-aa", as the title shows them.
    QString nombrePena() const;
    QString temporadaPena() const;

    BusyState &estadoOcupado() { return m_ocupada; }

    // The printable sheet: the jornada view as it stands, saved or not.
    DocumentosPena::DatosHoja hojaImpresa() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VentanaPena(const DatosPrincipal &principal);
    // Fills the jornada sheet and its panel for the chosen jornada.
    void LlenarFlex1();
    // The total collected and the amount to share from the panel's boxes; no amount while a
    // box they come from holds what can't be read.
    void ReCalculo();
    // The box the fault names; none when it names no box.
    QLineEdit *cajaDe(const pena::FalloPanel &fallo) const;
    // The panel's look after a change: the box at fault marked and named below the buttons,
    // the colour of "A repartir", and "Distri&buir" withdrawn while there is nothing to share.
    void mostrarFallo();
    // Whether every box reads; if not, says which does not and puts the cursor in it.
    bool sinFallo();
    void actualizarImporte();
    // Tells the player once, while the window shows this syndicate, why its exact cents can't be
    // used (pena::AvisoImportes); a new reason is told again.
    void avisarImportes();
    // Prints the members grid's names on the current printer.
    void ImpParticipes();
    void crearVistaJornadas();
    void crearPanelJornada();
    void crearVistaApostantes();
    void crearBotones();
    void cargar();
    void mostrarCabecera(const RegPena &cabecera);
    void vaciarHoja();
    void desplazarCuotas(int jornada);

    // The jornada view.
    void elegirJornada();
    void mostrarFilas();
    void mostrarPanel(const pena::PanelJornada &panel);
    pena::PanelJornada panel() const;
    void colorARepartir(std::optional<qint64> aRepartir);
    void abrirJornada();
    void cerrarJornada();
    // Stores the jornada open or closed; a closed one has its prizes worked out again.
    void ponerCerrada(int j, bool cerrada);
    void guardar();
    void distribuir();
    void pulsarHoja(int fila, Qt::MouseButton boton);
    bool teclaJornada(QObject *watched, QEvent *event);

    void visorOImprimir();
    void copiaSeguridad();
    void informePena();
    void informeApostante();
    void informeApostanteHoja();
    void VisorJornada();
    void importarParticipes();

    void cambiarVista();
    void modificarPena();
    void pulsarCuotas(int fila, Qt::MouseButton boton);
    void elegirApostante();
    void anadirApostante();
    void modificarApostante();
    void eliminarApostante();
    void introducirCuotas();
    bool teclaApostante(int i, const QKeyEvent *event);
    pena::TextosParticipe textosFormulario() const;
    void vaciarFormulario();
    // Whether the member form holds a name; says so to the player when it doesn't.
    bool formularioConNombre();
    // After a member was stored: the form emptied and the list filled again; when another
    // member already had the name, the notice instead. Whether it was stored.
    bool apostanteGuardado(pena::Resultado resultado);
    QString nombreFila() const;
    // A change to the member chosen in the grid: the question `pregunta` + its name + "?" (No by
    // default), then `admitir` (which shows its own refusal), then `cambio` with the name.
    void cambiarApostante(const QString &pregunta, const std::function<bool()> &admitir,
                          const std::function<void(const QString &nombre)> &cambio);
    // A change to the members file, busy, its errors shown with no icon.
    void cambiarParticipes(const std::function<void()> &cambio);

    QLabel *etiquetaNombre = nullptr;
    QLabel *etiquetaTemporada = nullptr;

    // The jornada view.
    QLabel *etiquetaJornada = nullptr;
    QComboBox *listaJornadas = nullptr;
    QLabel *etiquetaFecha = nullptr;
    QLabel *casillaFecha = nullptr;
    QLabel *etiquetaHoja = nullptr;
    Grid *rejillaHoja = nullptr;
    QLabel *etiquetaTotales = nullptr;
    std::array<QLabel *, 3> casillasTotales{}; // stakes, "100%", shares
    QGroupBox *marcoEstado = nullptr;
    QRadioButton *opcionAbierta = nullptr;
    QRadioButton *opcionCerrada = nullptr;
    QWidget *panelJornada = nullptr; // the right-hand panel
    QLineEdit *textoColumnas = nullptr;
    QLabel *casillaImporte = nullptr;
    QLabel *casillaApostantes = nullptr;
    std::array<QLineEdit *, 6> textosAcertadas{}; // columns with 15 - k hits
    std::array<QLineEdit *, 6> textosPremios{};   // the prize of one of them
    QLabel *casillaTotalCobrado = nullptr;
    QLineEdit *textoGastos = nullptr;
    QLineEdit *textoARepartir = nullptr;
    QPushButton *botonGuardar = nullptr;
    QPushButton *botonDistribuir = nullptr;
    QLabel *casillaAviso = nullptr;
    QMenu *menuHoja = nullptr;
    QAction *accionInformeJornada = nullptr;
    QAction *accionOrdenarNombres = nullptr;
    QAction *accionOrdenarImporte = nullptr;

    // The members view.
    QWidget *panelRelacion = nullptr; // the grid of stakes per member and jornada
    Grid *rejillaCuotas = nullptr;
    QWidget *panelApostantes = nullptr; // the member form and the stakes entry
    std::array<QLineEdit *, 10> textosApostante{};
    QPushButton *botonAnadir = nullptr;
    QPushButton *botonModificar = nullptr;
    QPushButton *botonImportar = nullptr;
    QComboBox *listaApostantes = nullptr;
    QLineEdit *textoImporte = nullptr;
    QLineEdit *textoPrimeraJornada = nullptr;
    QLineEdit *textoUltimaJornada = nullptr;
    QPushButton *botonIntroducir = nullptr;
    QMenu *menuApostantes = nullptr;
    QAction *accionEliminarApostante = nullptr;
    QAction *accionInformeIndividual = nullptr;

    QPushButton *botonCambiarVista = nullptr;  // "&Apostantes" or "&Jornadas"
    QPushButton *botonVisorImprimir = nullptr; // "Visor &Jornada" or "&Imprimir"
    QPushButton *botonCopia = nullptr;
    QPushButton *botonModificarPena = nullptr;
    QPushButton *botonInformePena = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;

    DatosPrincipal m_principal;
    BusyState m_ocupada;
    pena::HojaJornada m_hoja;
    QString m_avisoImportes; // the last told, empty once the companion is sound again
    QPointer<VentanaImportarParticipes> m_importar;
};
