#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <span>

class Grid;
class QLabel;
class QPushButton;
class VentanaPena;

// What the syndicate's and a member's season reports share: the title lines, the value rows,
// the jornada grid under them and the three buttons, and the way they are filled.
class VentanaInforme : public QDialog
{
    Q_OBJECT
public:
    // The lasting names of the controls both reports have, which the window inspection lists and
    // tests find them by.
    struct Controles
    {
        static constexpr ControlName<QLabel> etiquetaPena{"Label1"};
        static constexpr ControlName<QLabel> etiquetasTitulo{"Label2"}; // Label2_0 .. Label2_1
        static constexpr ControlName<QLabel> etiquetaJornadas{"Label3"};
        static constexpr ControlName<QLabel> etiquetaInvertido{"Label4"};
        static constexpr ControlName<QLabel> etiquetaObtenido{"Label5"};
        static constexpr ControlName<QLabel> etiquetaResultado{"Label6"};
        static constexpr ControlName<QLabel> etiquetaRentabilidad{"Label7"};
        static constexpr ControlName<Grid> rejillaJornadas{"MSFlexGrid1"};
        static constexpr ControlName<QPushButton> botonVisor{"Command4"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
        static constexpr ControlName<QPushButton> botonSalir{"Command2"};
    };

    QString Nom;

protected:
    VentanaInforme(QWidget *parent, ControlName<VentanaInforme> nombre, const QString &titulo,
                   int anchoTwips, int altoTwips);

    // The caption over the grid, the grid and the buttons, right-aligned under it; "&Visor"
    // is left to the window.
    void construirDetalle(const QString &titulo, int yTitulo, int ancho,
                          const std::array<int, 3> &xBotones, int yBotones);
    // As a freshly loaded window: empty boxes, the result box in loss colour, the grid with
    // only its heading row of `columnas` columns.
    void vaciar(std::span<QLabel *const> casillas, int columnas);
    // Boxes 0 to 4: jornadas played, invested, collected, result and return.
    void mostrarTotales(std::span<QLabel *const> casillas, int jornadas, qint64 invertido,
                        qint64 obtenido, qint64 resultado);
    // Every column but the first 1750 twips wide; the first takes what is left.
    void ponerCabeceras(const QStringList &cabeceras);
    // The syndicate's name and season, from the syndicate window.
    void rotular(const VentanaPena &pena, const QString &titulo);
    void mostrarAlFrente();

    QLabel *etiquetaPena = nullptr;
    std::array<QLabel *, 2> etiquetasTitulo{}; // the report and season; the grid's caption
    QLabel *etiquetaJornadas = nullptr;
    QLabel *etiquetaInvertido = nullptr;
    QLabel *etiquetaObtenido = nullptr;
    QLabel *etiquetaResultado = nullptr;
    QLabel *etiquetaRentabilidad = nullptr;
    Grid *rejillaJornadas = nullptr;
    QPushButton *botonVisor = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;

    BusyState m_ocupada;
};
