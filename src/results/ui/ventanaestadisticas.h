#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <QPointer>

class BarChart;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Form14": how often each value of a measure of the winning column occurred in one season or
// in all of them, as a bar chart. One instance, modeless, kept above the other windows.
class VentanaEstadisticas : public QDialog
{
    Q_OBJECT
public:
    VentanaEstadisticas(const QString &rutaTemporada, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaEstadisticas> ventana{"Form14"};
        static constexpr ControlName<QLabel> etiquetaTemporada{"Text2"};
        static constexpr ControlName<QLabel> etiquetaClase{"Text3"};
        static constexpr ControlName<QComboBox> comboTemporada{"Combo1"};
        static constexpr ControlName<QComboBox> comboMedida{"Combo2"};
        static constexpr ControlName<QComboBox> comboTrio{"Combo3"};
        static constexpr ControlName<QComboBox> comboPareja{"Combo4"};
        static constexpr ControlName<QComboBox> comboGrupo{"Combo5"};
        static constexpr ControlName<QLabel> etiquetaPatron{"Text4"};
        static constexpr ControlName<QLineEdit> textoTitulo{"Text1"};
        static constexpr ControlName<BarChart> graficoFrecuencias{"MSChart1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command1"};
        static constexpr ControlName<QPushButton> botonSalir{"Command2"};
    };

    // What every opener does: the owner's one window (held in `abierta`), loaded on first use,
    // then (for a measure from 0) pending events let through and the measure selected, then shown
    // modeless.
    static VentanaEstadisticas *Mostrar(QPointer<VentanaEstadisticas> &abierta, QWidget *principal,
                                        const QString &rutaTemporada, int medida = -1);

    QString Pareja;
    QString Trio;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Selects measure m of the list "Clase", which computes the chart (Mostrar, for the openers
    // of the conditions tab and the quick windows).
    void SeleccionarMedida(int m);
    void elegirTemporada();
    void mostrarMedida();
    void elegirTrio();
    void elegirPareja();
    void elegirGrupo();
    void calcular();

    BarChart *graficoFrecuencias = nullptr;
    QComboBox *comboTemporada = nullptr; // seasons, then "Todas"
    QComboBox *comboMedida = nullptr;
    QComboBox *comboTrio = nullptr;
    QComboBox *comboPareja = nullptr;
    QComboBox *comboGrupo = nullptr;  // group lengths
    QLineEdit *textoTitulo = nullptr; // the chart's title
    QLabel *etiquetaTemporada = nullptr;
    QLabel *etiquetaClase = nullptr;
    QLabel *etiquetaPatron = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;

    QString m_ruta;
    BusyState m_ocupada;
    bool m_grupoElegido = false;
};
