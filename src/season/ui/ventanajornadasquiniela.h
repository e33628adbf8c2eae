/*
 * Declares the dialog that edits a Quiniela jornada and keeps its state between events. The
 * private methods fall into loading, choosing an entry, placing it and saving. They pass little to
 * each other: the source of an entry, its target cell and the two save flags live in the fields,
 * so a press has to come before the action that uses it.
 */
#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "season/celdasjornada.h"
#include "season/ui/controlescomunes.h"
#include "season/ui/paneldatos.h"

#include <array>

class Grid;
class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The pools jornadas: the fifteen matches of each Quiniela jornada, its date and the league
// jornadas its matches come from.
class VentanaJornadasQuiniela : public PanelDatos
{
    Q_OBJECT
public:
    VentanaJornadasQuiniela(const QString &rutaTemporada, QWidget *parent = nullptr);
    ~VentanaJornadasQuiniela() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : ControlesJornadaTemporada
    {
        static constexpr ControlName<VentanaJornadasQuiniela> ventana{"Form4"};
        static constexpr ControlName<QLineEdit> textosJornadaLiga{"Text2"}; // Text2_0 .. Text2_1
        static constexpr ControlName<QLineEdit> textoOtrosEquipos{"Text3"};
    };

signals:
    // A new jornada was stored; the main window lists it for choosing.
    void jornadaAgregada(const QString &jornada);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crearControles();
    void cargar();
    void numerarPartidos();
    void elegirDivision();
    void elegirJornada();
    bool puedeAgregar() const;
    void activarAgregar(bool activo);
    CeldasJornada celdas() const;
    QStringList marcas() const;
    bool entradaDisponible() const;

    void pulsarEquipos(int fila, Qt::MouseButton boton);
    void pulsarOtros(Qt::MouseButton boton);
    void abrirMenuAgregar();
    void dobleClic();
    void agregarCompletando();
    void agregarSustituyendo();
    void colocarEntrada(int fila, int columna);
    void pulsarJornada(int fila, int columna, Qt::MouseButton boton);
    bool teclaFecha(QKeyEvent *event);
    bool teclaLiga(QKeyEvent *event);
    void guardar();
    void guardarJornada();

    // Path of the season, handed to each read and write of teams and jornadas.
    QString m_ruta;
    QString m_temporada;
    // Handlers test it on entry and hold it through a BusyGuard while they work.
    BusyState m_ocupado;
    // Set by the user's edits and lowered when a jornada is loaded. If false, saving closes the
    // window without writing.
    bool Cambios = false;
    // True when the jornada on screen is already stored, so saving rewrites it.
    bool Sust = false;
    // Source of the next entry: 1 is the team list, 2 the box of other teams.
    int Origen = 1;
    // Row last pressed in the team list. It can be out of range after the list changes.
    int Fila1 = 0;
    // With Columna2, the match cell last pressed and the target of agregarSustituyendo.
    int Fila2 = 0;
    int Columna2 = 1;

    QLabel *etiquetaTitulo = nullptr;
    QComboBox *listaDivisiones = nullptr;
    QComboBox *listaJornadas = nullptr;
    QLineEdit *textoFecha = nullptr;
    std::array<QLineEdit *, 2> textosJornadaLiga{};
    QLineEdit *textoOtrosEquipos = nullptr;
    Grid *rejillaEquipos = nullptr;
    Grid *rejillaJornada = nullptr;
    QPushButton *botonGuardar = nullptr;
    QPushButton *botonSalir = nullptr;
    QPushButton *botonAyuda = nullptr;
    QMenu *menuAgregarEquipo = nullptr;
    QAction *accionAgregarCompletando = nullptr;
    QAction *accionAgregarSustituyendo = nullptr;
    QMenu *menuEliminarCelda = nullptr;
    QAction *accionEliminar = nullptr;
};
