#pragma once

#include "platform/ui/busy.h"
#include "quick/porcentajes.h"
#include "quick/ui/ventanasrapidas.h"

#include <QWidget>
#include <optional>

class Grid;
class PasosPrincipal;
class QLabel;
class QLineEdit;
class QPushButton;

// Form56 "Quiniela por Porcentajes": the share of "1", "X", "2" of every match and the number of
// columns; "&Generar" writes them to "Cmb.tmp" and plays them as the conditioned set.
class VentanaQuinielaPorcentajes : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaQuinielaPorcentajes(PasosPrincipal &principal, QWidget *parent = nullptr);
    ~VentanaQuinielaPorcentajes() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : BotonesAsistente
    {
        static constexpr ControlName<VentanaQuinielaPorcentajes> ventana{"Form56"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label2"};
        static constexpr ControlName<QLabel> etiquetaExplicacion{"Label3"};
        static constexpr ControlName<QLabel> etiquetaPorcentaje1{"Label4"};
        static constexpr ControlName<QLabel> etiquetaPorcentajeX{"Label5"};
        static constexpr ControlName<QLabel> etiquetaPorcentaje2{"Label6"};
        static constexpr ControlName<Grid> rejillaPorcentajes{"MSFlexGrid8"};
        static constexpr ControlName<QLabel> etiquetaColumnas{"Label1"};
        static constexpr ControlName<QLineEdit> textoColumnas{"Text1"};
        static constexpr ControlName<QLineEdit> textoImporte{"Text2"};
        static constexpr ControlName<QLabel> etiquetaEspera{"Label14"};
    };

    // The random numbers of the next run; the clock's unless a test sets its own.
    Sorteo sorteo;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // A key typed on the current cell of the grid: a digit, or Qt::Key_Delete / Key_Backspace.
    void teclaRejilla(int tecla, const QString &texto);
    void generar();
    PorcentajesQuiniela leerRejilla() const;
    void sumaCien();
    void columnasCambiadas();
    void columnasDelImporte(std::optional<qint64> n);
    // The price box shows the price of the columns typed, or nothing without columns.
    void precioDeLasColumnas();

    Grid *rejillaPorcentajes = nullptr;
    QLineEdit *textoColumnas = nullptr;
    QLineEdit *textoImporte = nullptr;
    QLabel *etiquetaEspera = nullptr;
    QPushButton *botonGenerar = nullptr;
    QPushButton *botonEstadisticas = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;

    PasosPrincipal &m_principal;
    BusyState m_ocupado;
    bool m_corriendo = false;
    bool m_importeTecleado = false; // the columns follow the amount being typed
};
