#pragma once

#include "platform/ui/busy.h"
#include "quick/ui/ventanasrapidas.h"

#include <QWidget>
#include <array>
#include <optional>

class PasosPrincipal;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Form55 "Quiniela rápida Básica": N columns of the base under up to eight simple limits, made
// by the main window's own reset, generation, save, played set and adjustment.
class VentanaQuinielaBasica : public QWidget
{
    Q_OBJECT
public:
    static constexpr int NumFilas = 8;

    explicit VentanaQuinielaBasica(PasosPrincipal &principal, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : BotonesAsistente
    {
        static constexpr ControlName<VentanaQuinielaBasica> ventana{"Form55"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label2"};
        static constexpr ControlName<QLabel> etiquetaColumnas{"Label1"};
        static constexpr ControlName<QLineEdit> textoColumnas{"Text1"};
        static constexpr ControlName<QLineEdit> textoImporte{"Text2"};
        static constexpr ControlName<QLabel> etiquetaCondiciones{"Label3"};
        static constexpr ControlName<QLabel> etiquetaMinimo{"Label5"};
        static constexpr ControlName<QLabel> etiquetaMaximo{"Label6"};
        static constexpr ControlName<QCheckBox> casillasLimite{"Check1"}; // Check1_0 .. Check1_7
        static constexpr ControlName<QComboBox> combosMinimo{"Combo1"};   // Combo1_0 .. Combo1_7
        static constexpr ControlName<QComboBox> combosMaximo{"Combo2"};   // Combo2_0 .. Combo2_7
        static constexpr ControlName<QLabel> etiquetaEspera{"Label14"};
    };
    ~VentanaQuinielaBasica() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void generar();
    struct Limites
    {
        int min;
        int max;
    };
    Limites posibles(int r) const;
    Limites sinSeleccion(int r) const;
    void escribir(int r, int min, int max);
    void limiteMarcado(int r);
    void elegido(int r);
    void columnasTecleadas();
    void columnasDelImporte(std::optional<qint64> n);

    QLineEdit *textoColumnas = nullptr;
    QLineEdit *textoImporte = nullptr;
    std::array<QCheckBox *, NumFilas> casillasLimite{};
    std::array<QComboBox *, NumFilas> combosMinimo{};
    std::array<QComboBox *, NumFilas> combosMaximo{};
    QLabel *etiquetaEspera = nullptr;
    QPushButton *botonGenerar = nullptr;
    QPushButton *botonEstadisticas = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;

    PasosPrincipal &m_principal;
    BusyState m_ocupado;
    bool m_corriendo = false;
    // Once closed, the window may be deleted later than its owner: it no longer touches it.
    bool m_cerrada = false;
    bool m_cargando = true;
};
