/*
 * A window that edits one jornada at a time: its handlers fill one grid from the other and guardar
 * stores the result. The flags tell a save what it has to do, and the remembered positions tell an
 * add which cells to use.
 */
#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "season/celdasjornada.h"
#include "season/ui/controlescomunes.h"
#include "season/ui/paneldatos.h"

class Grid;
class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The league calendar: the pairings and date of each jornada of 1ª and 2ª División.
class VentanaCalendario : public PanelDatos
{
    Q_OBJECT
public:
    VentanaCalendario(const QString &rutaTemporada, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : ControlesJornadaTemporada
    {
        static constexpr ControlName<VentanaCalendario> ventana{"Form3"};
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crearControles();
    void cargar();
    int division() const;
    int jornada() const;
    void elegirDivision();
    void elegirJornada();
    bool puedeAgregar() const;
    CeldasJornada celdas() const;

    void pulsarEquipos(int fila, Qt::MouseButton boton);
    void dobleClicEquipos();
    void agregarCompletando();
    void agregarSustituyendo();
    void pulsarJornada(int fila, int columna, Qt::MouseButton boton);
    bool teclaFecha(QKeyEvent *event);
    void guardar();
    void guardarJornada();

    QString m_ruta;
    QString m_temporada;
    // Held during loads, saves and searches; the handlers test it and refuse to start a second
    // operation.
    BusyState m_ocupado;
    // An add was made or tried since the last load.
    bool Cambios = false;
    // The loaded jornada is to be updated, not added, when saved.
    bool Sust = false;
    bool CambFecha = false;
    // The team row pressed last. It can outlast the list it came from, so it is checked against
    // the row count before use.
    int Fila1 = 0;
    int Fila2 = 0;
    int Columna2 = 0;

    QLabel *etiquetaTitulo = nullptr;
    QComboBox *listaDivisiones = nullptr;
    QComboBox *listaJornadas = nullptr;
    QLineEdit *textoFecha = nullptr;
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
