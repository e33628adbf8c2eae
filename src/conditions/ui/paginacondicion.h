#pragma once

#include "conditions/estadocondiciones.h"
#include "platform/ui/controlname.h"

#include <QWidget>
#include <functional>
#include <optional>

class BusyState;
class Grid;
class ContenedorPaginas;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// One page of the conditions tab: its title and hint, the "Activar" box of its condition kind,
// the "&Reiniciar" button, "A&yuda" and, on the pages that have one, "&Estadísticas". Handlers
// change the condition state first and then repaint with mostrar().
class PaginaCondicion : public QWidget
{
    Q_OBJECT
public:
    // `estadisticas` is the index of the page's "&Estadísticas" button, -1 for none.
    PaginaCondicion(ContenedorPaginas &pestanas, TipoCondicion tipo, const QString &titulo,
                    const QString &pista, int estadisticas = -1);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    // Every page has one element of each array: its box and help button by its TipoCondicion, its
    // "&Estadísticas" button by its index.
    struct Controles
    {
        static constexpr ControlName<QCheckBox> casillaActivar{"Check1"}; // Check1_0 .. Check1_10
        // Command18_0 .. Command18_10
        static constexpr ControlName<QPushButton> botonAyuda{"Command18"};
        // Command16_0 .. Command16_6
        static constexpr ControlName<QPushButton> botonEstadisticas{"Command16"};
    };

    // Paints every control of the page from the condition state.
    virtual void mostrar();
    // The "Activar" box shows `marcada`; the state is left to the caller.
    void marcarCasilla(bool marcada);
    // The focus on the "Activar" box.
    void enfocarCasilla();

signals:
    // "&Estadísticas" pressed, on the pages that have it.
    void estadisticasPedidas();

protected:
    EstadoCondiciones &estado();
    bool ocupada() const;
    BusyState &ocupado();
    // A condition changed: the counts and the price are gone and the combination is unsaved.
    void marcarCambiada();
    // Ticks or unticks the page's box (see ContenedorPaginas::ponerActivacion).
    void activar(bool activa);
    QPushButton *botonReiniciar(ControlName<QPushButton> nombre);
    // A choice in the minimum or the maximum list of a pair of limits: a minimum above the
    // maximum or a maximum below the minimum is refused with a message, otherwise `guardar`
    // keeps the number the list shows; the page is painted again either way.
    void elegirMinimoOMaximo(const QComboBox &lista, bool esMaximo, int minimo, int maximo,
                             const std::function<void(int)> &guardar);

    ContenedorPaginas &m_pestanas;
    const TipoCondicion m_tipo;
    // Each page's handlers move the focus to it or repaint it.
    QCheckBox *casillaActivar = nullptr;

private:
    QLabel *titulo = nullptr;
    QLabel *pista = nullptr;
    QPushButton *botonEstadisticas = nullptr;
    QPushButton *botonAyuda = nullptr;
};

// Helpers shared by the pages.
namespace Paginas {
// Entries desde..hasta, no selection.
void llenar(QComboBox &lista, int desde, int hasta);
// Shows that number (adding it when the list lacks it), or nothing for -1.
void seleccionar(QComboBox &lista, int valor);
// The number the list shows, none when it shows nothing.
std::optional<int> numero(const QComboBox &lista);
QComboBox *lista(QWidget *padre, const QString &nombre, QRect twips);
QLabel *etiqueta(QWidget *padre, const QString &texto, QRect twips);

// The range grids of the group pages: yellow the possible range, magenta the chosen one.
extern const QColor Amarillo;
extern const QColor Magenta;
// A grid of 240-twip rows, tall enough for all of them.
Grid *rejilla(QWidget *padre, const QString &nombre, int filas, int columnas, int fijasFila,
              int fijasColumna, QRect twips);
// The match numbers and colour bands of a group's sign grid.
void disponerSignos(Grid &g);
// A sign cell of a group's sign grid: "X" in bold, or the plain sign in orange.
void pintarSigno(Grid &g, int fila, int signo, bool conX, const QColor &texto);
// Values 0..14 of a range row (cells 1..15 of row `fila`); the chosen range shows magenta
// when `magentas`, by default when it differs from the possible one.
void pintarFilaRango(Grid &g, int fila, int posibleMin, int posibleMax, int elegidoMin,
                     int elegidoMax, std::optional<bool> magentas = std::nullopt);
// Some cell of the range row shows magenta.
bool conMagenta(const Grid &g, int fila);
// A tolerance above maximo + 1 shows `mensaje` and becomes maximo + 1; `tolerancia` takes
// what the list shows.
bool corregirTolerancia(QWidget *padre, QComboBox &lista, int maximo, int &tolerancia,
                        const QString &mensaje);
} // namespace Paginas
