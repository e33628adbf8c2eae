#pragma once

#include "columns/boletos.h"
#include "platform/ui/controlname.h"

#include <QFrame>
#include <functional>

class Grid;
class QLabel;
class QScrollBar;

// The one-slip preview of the face-print and plain-paper windows: the eight columns
// of the slip chosen by the scroll bar, its Pleno al 15 and its number.
class VistaBoleto : public QFrame
{
    Q_OBJECT
public:
    // conjunto names the played set; it is asked again every time the preview reads it, since
    // the main window's choice of set may change meanwhile.
    explicit VistaBoleto(std::function<ConjuntoJugado()> conjunto, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        // The preview itself, in the window that shows it.
        static constexpr ControlName<VistaBoleto> vistaBoleto{"Picture3"};
        static constexpr ControlName<Grid> rejillaColumnas{"MSFlexGrid1"};
        static constexpr ControlName<QLabel> etiquetaPleno{"Label8"};
        static constexpr ControlName<QLabel> etiquetaSignosPleno{"Label9"};
        static constexpr ControlName<QLabel> etiquetaBoleto{"Label10"};
        static constexpr ControlName<QLabel> etiquetaNumeroBoleto{"Label11"};
        static constexpr ControlName<QScrollBar> barraBoletos{"HScroll1"};
    };

    // The window's load: the scroll bar's range and slip 1. A failure (no document, no file)
    // leaves the preview empty without a message.
    void Cargar();
    // A new count of slips of the played set: the scroll bar's range follows (the slip shown
    // moves back to the last one when the set shrank below it).
    void Recontar(qint64 boletos);

    // The number of slips of the played set, as the load or the last count found it.
    qint64 numBoletos() const { return m_boletos; }
    // The slip the scroll bar points at.
    int boletoMostrado() const;

private:
    QScrollBar *barraBoletos = nullptr;
    Grid *rejillaColumnas = nullptr;
    QLabel *etiquetaPleno = nullptr;
    QLabel *etiquetaSignosPleno = nullptr;
    QLabel *etiquetaBoleto = nullptr;
    QLabel *etiquetaNumeroBoleto = nullptr;

    // Shows the slip the scroll bar points at; a failure shows "Error: " and leaves the grid
    // hidden until a later call succeeds.
    void Escrol();
    void vaciarColumnas();
    void mostrarColumnas(const QList<RegColumna> &columnas);

    std::function<ConjuntoJugado()> m_conjunto;
    qint64 m_boletos = 0;
};
