#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>

class EstadoPrincipal;
class Grid;
class QLabel;
class QPushButton;
class QScrollBar;
struct RegColumna;

// Form6: a work file of the open combination ("Cmb.tmp" or "Red.tmp") as a numbered list of at
// most 50 columns at a time, the columns excluded by hand in red, and its print on A4 paper.
// Modeless and one at a time: a second list reuses the open window.
class VentanaListado : public QDialog
{
    Q_OBJECT
public:
    enum class Lista
    {
        Condicionadas,
        Reducidas
    };

    // The menu entries "De Apuestas &Condicionadas" and "De Apuestas &Reducidas": fills the
    // window (loading it when it is not open) and shows it. Nothing happens while the main
    // window is busy; the main window's busy state is held meanwhile. A failure shows "Error: "
    // with the information icon and does not show the window. Returns the window shown.
    static VentanaListado *Mostrar(EstadoPrincipal &principal, BusyState &ocupadaPrincipal,
                                   Lista lista, QWidget *parent = nullptr);
    // The open window, if any.
    static VentanaListado *abierta();

    explicit VentanaListado(EstadoPrincipal &principal, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaListado> ventana{"Form6"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<QLabel> etiquetaAviso{"Label2"};
        static constexpr ControlName<Grid> rejillaApuestas{"MSFlexGrid1"};
        static constexpr ControlName<QScrollBar> barraDesplazamiento{"VScroll1"};
        static constexpr ControlName<QPushButton> botonImprimir{"Command2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
        static constexpr ControlName<QPushButton> botonSalir{"Command1"};
    };
    ~VentanaListado() override;

    bool ocupada() const { return m_busy.isBusy(); }

protected:
    // The wheel over the list and the keys that walk it (arrows up and down, pages, Home, End)
    // move the list's one scroll bar.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Refills the grid for the scroll bar's value.
    void Escrol();
    void imprimir();
    void ayuda();
    void salir();
    // The source the title names: the conditioned set when it ends in "adas".
    bool listaCondicionada() const;
    QString rutaLista() const;
    qint64 registrosLista() const;
    void abrirLista(Lista lista, BusyState &ocupadaPrincipal);
    void agregarFila(const QString &numero, const RegColumna &columna);
    // The rows the grid shows whole: a page of the scroll bar.
    int filasVisibles() const;

    QLabel *etiquetaTitulo = nullptr; // the list's title: decides the source
    QLabel *etiquetaAviso = nullptr;
    Grid *rejillaApuestas = nullptr;
    QScrollBar *barraDesplazamiento = nullptr;
    QPushButton *botonImprimir = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;

    EstadoPrincipal &m_principal;
    BusyState m_busy;
    bool m_abierta = false; // a list was opened: the scroll bar pages through it
};
