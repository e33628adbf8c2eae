#pragma once

#include "app/documento.h"
#include "common/combinacion.h"
#include "common/comprobacionversion.h"
#include "common/operacionesprincipal.h"
#include "common/pronosticobase.h"
#include "conditions/estadocondiciones.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "update/ui/contextoactualizacion.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

class BarraHerramientas;
class BotonesPaso;
class CuadroBase;
class MarcoEstado;
class MenuPrincipal;
class PanelBoletos;
class PanelGenerar;
class PanelReducir;
class PestanasBase;
class PestanasCondiciones;
class QLabel;
class QTimer;
class VentanaBienvenida;
class VentanaPresentacion;
class AvisoBoletos;
class DialogoOpciones;
class VentanaAcercaDe;
class VentanaImportar;
class VentanaImprimirPapel;
class VentanaDatosInternet;
class VentanaColumnasGanadoras;
class VentanaEstadisticas;
class VentanaHistorico;
class VentanaAnalisisDatos;
class VentanaRefundir;

// The main window (Form1): the hub every other window is opened from.
class VentanaPrincipal : public QMainWindow, public OperacionesPrincipal
{
    Q_OBJECT
public:
    explicit VentanaPrincipal(QWidget *parent = nullptr);
    ~VentanaPrincipal() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaPrincipal> ventana{"Form1"};
        static constexpr ControlName<QWidget> cliente{"Cliente"};
        static constexpr ControlName<QWidget> franjaBarra{"Picture1"};
        static constexpr ControlName<QLabel> etiquetaTemporada{"Label1"};
        static constexpr ControlName<QTimer> temporizadorPresentacion{"Timer1"};
        static constexpr ControlName<QTimer> temporizadorActualizacion{"Timer2"};
    };

    // The splash window and what its load sets up; false when the program must end.
    bool MostrarPresentacion();
    // The rest of the start-up, in order; an error ends it early with a message.
    void Cargar(const QStringList &argumentos);

    QString CarpetaTemporada;
    // The season text the season's records carry ("15/16"); the season label shows it and the
    // results windows match records by it.
    QString TextoTemporada;
    // The welcome screen was shown on the first resize; it shows once a session at most.
    bool bienvenidaVista = false;

    // The panels, whose own methods tests call; tests find the controls inside one through its
    // declarations (control(w.marcoEstado, MarcoEstado::Controles::etiquetaGuardada)).
    CuadroBase *cuadroBase = nullptr;
    PestanasBase *pestanasBase = nullptr;
    PestanasCondiciones *pestanasCondiciones = nullptr;
    PanelGenerar *panelGenerar = nullptr;
    PanelReducir *panelReducir = nullptr;
    PanelBoletos *panelBoletos = nullptr;
    MarcoEstado *marcoEstado = nullptr;

    void setComprobacionVersion(ComprobacionVersion *comprobacion);
    // What the internet update windows need of the main window.
    ContextoActualizacion contextoActualizacion();

    // The quick-combination windows (Form55, Form20, Form56) and the table of reduced systems
    // (Form57), made by the quick area; a test puts its own windows in their place.
    struct VentanasRapidas
    {
        // The window of quick button `indice`, 0 basic, 1 very reduced, 2 by percentages, not yet
        // shown; nullptr for none. The main window places and shows it modeless.
        std::function<QWidget *(int indice, OperacionesPrincipal &principal)> crear;
        // Form20.Fijar: the open very reduced window selects the system matching the doubles
        // and triples the status frame shows (none when either is not shown).
        std::function<void()> fijarMuyReducida;
        // The table of reduced systems (Form57) for "&Tabla", not yet shown.
        std::function<QWidget *(QWidget *principal)> crearTabla;
    };
    VentanasRapidas rapidas;

    // OperacionesPrincipal
    EstadoCombinacion &estado() override { return m_estado; }
    EstadoCondiciones &condiciones() override { return m_condiciones; }
    PronosticoBase &base() override { return m_base; }
    void QuinComp(int fila, int columna) override;
    QString rutaTemporada() const override;
    // The current season's folder, looked for again where the start found none; throws Error
    // saying why when there is still none.
    QString rutaTemporadaActual();
    QString temporada() const override;
    bool ocupada() const override;
    DatosJornada datosJornada() override;
    // The busy state long jobs and guarded handlers of the main window hold.
    BusyState &estadoOcupado() override { return m_ocupada; }
    void Guardar() override;
    void GuardarComo() override;
    void Abrir() override;
    void AbrirCombinacion(const QString &ruta) override;
    bool Nueva() override;
    bool PreguntarGuardar() override;
    bool juegaCondicionada() const override;
    void PrecioComb() override;
    void AleatoriaCon() override;
    void AleatoriaRed() override;
    void AnadirColumnasManual() override;
    // The step buttons' press; the quick windows call it through PasosPrincipal.
    void PulsarPaso(int indice) override;
    void ReiniciarGenerales() override;
    void ReiniciarSeguidos() override;
    void ReiniciarInterrupciones() override;
    void ReiniciarParejas() override;
    void ReiniciarTrios() override;
    void ReiniciarSumas() override;
    void ReiniciarComparaciones() override;
    void ReiniciarRepeticiones() override;
    void ReiniciarIntConsecutivas() override;
    void ReiniciarGrupo(int grupo) override;
    void ReiniciarGrupoAciertos(int grupo) override;
    void ReiniciarCondiciones(Reinicio reinicio) override;
    ResultadoPaso Generar() override;
    ResultadoPaso Reducir(int nivel) override;
    ResultadoPaso GuardarMenu() override;
    ResultadoPaso ElegirCondicionada() override;
    ResultadoPaso ElegirReducida() override;
    ResultadoPaso Ajustar(int columnas) override;
    void MostrarEstadisticas(bool esperar) override;
    void RefrescarCondiciones() override;
    void MostrarAvisoBoletos() override;
    void MostrarVentanaDatos(QDialog *ventana) override;
    void SoltarBotonBarra(int indice) override;

    // Menu handlers, one per entry (see accionesmenu.cpp).
    void prepararMenuArchivo();
    void prepararMenuVer();
    void prepararMenuResultados();
    void nuevaCombinacion();
    void copiarCondiciones();
    void abrirConDialogo();
    void guardarCombinacion();
    void guardarCombinacionComo();
    void seleccionarImpresora();
    void editarEquipos();
    void editarJornadasLiga();
    void editarJornadasQuiniela();
    void abrirReciente(int k);
    void salirDelPrograma();
    void verResumenCondiciones();
    void listarCondicionadas();
    void listarReducidas();
    void verQuinielas();
    void verEstadisticas();
    void verColumnasGanadoras();
    void verHistorico();
    void resultadosLiga();
    void resultadosQuiniela();
    void actualizarPorInternet();
    void verClasificaciones();
    void comprobarAciertos();
    void analizarDatos();
    void refundirCombinaciones();
    void importarArchivo();
    void leerArchivoJson();
    void actualizarPrograma();
    void abrirOpciones();
    void crearPena();
    void abrirPena();
    void abrirUltimaPena();
    void mostrarAyuda();
    void mostrarAcercaDe();
    void pulsarBotonBarra(int indice);

    // The recent-documents entries from the settings "Ult1" to "Ult3".
    void ConstruirRecientes();

    // The season label and TextoTemporada take a season text.
    void PonerTemporada(const QString &texto);

    // The jornada list gets the focus: a list made stale by new results is read again.
    void refrescarJornadas();

    // The slips panel: "Imp. en &cara de Boletos".
    void imprimirCaraBoletos();

    // The windows the step panels' buttons open (botonespanel.cpp).
    void infoRechazadas();        // "&INFO" of the generation: rejected columns, Form26
    void tablaReducciones();      // "&Tabla": reduced systems, Form57
    void generarArchivoOficial(); // "Generar archivo &Oficial": Form11
    // The layout of the last text file exported: 1, 2 or 3, 0 after a cancel (Form16).
    quint8 Tipo = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // A condition page's "&Estadísticas": the statistics window on that page's measure.
    void estadisticasDeMedida(int medida);

    // The base step (pasobase.cpp): the jornada list, the base grid and the quick launch.
    void elegirJornada();
    void marcarSignoBase(int fila, int columna);
    void pulsarCeldaBase(int fila, int columna);
    void celdaBaseElegida(int fila, int columna);
    void teclearGolPleno(const QString &tecla);
    void catorceTriples();
    void abrirQuinielaRapida(int indice);

    // The windows the step panels' buttons open (botonespanel.cpp).
    void infoReduccion();          // "&INFO" of the reduction: Form24
    void imprimirDorso();          // "Imp. &dorso Boletos o papel": Form53
    void eliminarColumnasManual(); // "Eliminar columnas manual.": Form46
    void generarArchivoTxt();      // "Generar archivo txt": Form16

    static void ponerLimitesIniciales(EstadoCondiciones &c);
    void colocar();
    void abrirDeLineaDeComandos(const QString &ruta);
    void conectarMenus();
    void conectarPaneles();
    void conectarPasoBase();
    void ocultarHistorial();
    void descargarOtrasVentanas();
    void descargar();
    void pasoBase();
    void pasoCondiciones();
    void pasoGenerar();
    void pasoReducir();
    void pasoBoletos();

    // The jornada choice after the save question: loads the jornada shown in the list into the
    // base and starts a new combination for it. "&Nueva..." and opening a document run it
    // without asking again. Reads the whole jornada first: an unreadable file throws with
    // nothing changed. `sinTemporada`: the season can't be read now, and the base is left
    // without its matches.
    void cargarJornada(bool sinTemporada = false);
    // A change of the base by hand: the combination is changed and unsaved, and the steps
    // after "Generar" are off.
    void baseCambiada();
    // The quick windows sit where the data windows do.
    void colocarJuntoALaPrincipal(QWidget *ventana, int alto);

    // Document commands (documentoprincipal.cpp); each bool is whether it went through.
    Documento::ContenidoCombinacion contenidoActual() const;
    // Saves under `ruta` and `nombre`; the window takes them, and the saved mark, only once the
    // files are written.
    bool guardarDocumento(const QString &ruta, const QString &nombre, bool desdeCero);
    bool guardarComando();
    bool guardarComo();
    void limpiarCombinacion();
    bool documentoLegible(const QString &ruta);
    bool abrirDocumento();

    BarraHerramientas *barraHerramientas = nullptr;
    MenuPrincipal *menus = nullptr;
    QLabel *etiquetaTemporada = nullptr;
    QWidget *franjaBarra = nullptr; // the strip the toolbar sits in
    BotonesPaso *pasos = nullptr;
    QTimer *temporizadorPresentacion = nullptr;
    QTimer *temporizadorActualizacion = nullptr;

    EstadoCombinacion m_estado;
    EstadoCondiciones m_condiciones;
    PronosticoBase m_base;
    // The goal cell typed keys go to (Pleno al 15 row, column 2 or 4).
    // The jornada list holds only an opened document's jornada: the season could not be read.
    bool m_jornadaSinTemporada = false;
    // Why the start could not read the season, while the start still runs.
    QString m_motivoSinTemporada;
    int m_filaPleno = 0;
    int m_colPleno = 0;
    ComprobacionVersion *m_comprobacionVersion = nullptr;
    QPointer<VentanaPresentacion> m_presentacion;
    QPointer<VentanaBienvenida> m_bienvenida;
    QPointer<AvisoBoletos> m_aviso;
    QPointer<DialogoOpciones> m_opciones;
    QPointer<VentanaAcercaDe> m_acercaDe;
    QPointer<VentanaImportar> m_importar;
    QPointer<VentanaImprimirPapel> m_imprimirPapel;
    QPointer<VentanaDatosInternet> m_datosInternet;
    QPointer<VentanaColumnasGanadoras> m_columnasGanadoras;
    QPointer<VentanaHistorico> m_historico;
    QPointer<VentanaEstadisticas> m_estadisticas;
    QPointer<VentanaAnalisisDatos> m_analisisDatos;
    QPointer<VentanaRefundir> m_refundir;
    QPointer<QWidget> m_tablaReducciones;
    std::array<QPointer<QWidget>, 3> m_rapidas; // the open window of each quick button
    BusyState m_ocupada;
};
