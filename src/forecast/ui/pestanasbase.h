#pragma once

#include "forecast/pronosticoautomatico.h"
#include "platform/ui/controlname.h"

#include <QTabWidget>
#include <array>
#include <functional>

class CuadroBase;
class GraficoPuestos;
class Grid;
class OperacionesCondiciones;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The base forecast tab set: "Manualmente" with the two-team information panel,
// "Automáticamente" and "Quiniela Rápida".
class PestanasBase : public QTabWidget
{
    Q_OBJECT
public:
    static constexpr int PestanaRapida = 2;

    PestanasBase(OperacionesCondiciones &principal, CuadroBase &cuadro, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<QLabel> etiquetaManual{"Label15_0"};
        static constexpr ControlName<Grid> rejillaClasificacion{"MSFlexGrid9"};
        static constexpr ControlName<QLabel> etiquetaLocal{"Label37"};
        static constexpr ControlName<QLabel> etiquetaVisitante{"Label38"};
        static constexpr ControlName<QLabel> etiquetaUltimos{"Label39_4"};
        static constexpr ControlName<Grid> rejillaUltimos{"MSFlexGrid10"};
        static constexpr ControlName<QPushButton> botonHistorico{"Command56"};
        static constexpr ControlName<Grid> rejillaEnfrentamientos{"MSFlexGrid12"};
        static constexpr ControlName<QGroupBox> marcoAutomatico{"Frame2"};
        // Option4_0 .. Option4_1
        static constexpr ControlName<QRadioButton> opcionesLimites{"Option4"};
        static constexpr ControlName<QLabel> etiquetasLimites{"Label58"}; // Label58_0 .. Label58_2
        static constexpr ControlName<QComboBox> listasLimites{"Combo15"}; // Combo15_0 .. Combo15_1
        static constexpr ControlName<QComboBox> listaSorpresas{"Combo16"};
        static constexpr ControlName<QCheckBox> casillaPonderar{"Check3"};
        static constexpr ControlName<QPushButton> botonGenerarAutomatico{"Command2"};
        static constexpr ControlName<QPushButton> botonCatorceTriples{"Command46"};
        static constexpr ControlName<QPushButton> botonAyudaAutomatico{"Command22"};
        // Command3_0 .. Command3_2
        static constexpr ControlName<QPushButton> botonesRapidas{"Command3"};
        // Command24_0 .. Command24_2
        static constexpr ControlName<QPushButton> botonesAyudaRapidas{"Command24"};
    };

    GraficoPuestos *grafico = nullptr;

    // The start-up layout of the information panel's grids.
    void disponer();

    // The two-team information panel for the clicked match row of `division`; names are
    // empty for a row without teams. Throws Error, leaving the panel empty, when a season file
    // can't be read.
    void Info(const QString &local, const QString &visitante, int division);

    // botonGenerarAutomatico: the automatic base forecast.
    void generarAutomatico();
    void elegirLimites();
    void elegirLimite(int indice);
    // botonHistorico: the meetings of the two clubs of the base grid's current row.
    void mostrarHistorico();
    // The two teams' meetings, which the main window hides when the user works elsewhere.
    void ocultarEnfrentamientos();

    // Draws 0, 1 or 2 for a match without división; one generator seeded once.
    std::function<int()> sorteo;

signals:
    // "Generar catorce Triples" clicked, which the main window runs.
    void catorceTriplesPulsado();
    // botonesRapidas(indice) clicked: 0 basic, 1 very reduced, 2 by percentages.
    void rapidaPulsada(int indice);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void crearPaginaManual(QWidget *pagina);
    void crearPaginaAutomatica(QWidget *pagina);
    void crearPaginaRapida(QWidget *pagina);
    void vaciarPanel();
    // Runs the weighting window; the weights of the matches it stored.
    void ponderar(Ponderaciones &local, Ponderaciones &visitante);

    OperacionesCondiciones &m_principal;
    CuadroBase &m_cuadro;

    // "Manualmente"
    QLabel *etiquetaManual = nullptr;     // the page's text
    Grid *rejillaClasificacion = nullptr; // league standings of the two teams
    QLabel *etiquetaLocal = nullptr;      // legend: home club
    QLabel *etiquetaVisitante = nullptr;  // legend: away club
    QLabel *etiquetaUltimos = nullptr;    // "Últimos partidos jugados"
    Grid *rejillaUltimos = nullptr;       // the two teams' last four rounds
    QPushButton *botonHistorico = nullptr;
    Grid *rejillaEnfrentamientos = nullptr; // the two teams' meetings

    // "Automáticamente"
    QGroupBox *marcoAutomatico = nullptr;
    QPushButton *botonGenerarAutomatico = nullptr;
    std::array<QRadioButton *, 2> opcionesLimites{};
    std::array<QComboBox *, 2> listasLimites{};
    QComboBox *listaSorpresas = nullptr;
    std::array<QLabel *, 3> etiquetasLimites{};
    QCheckBox *casillaPonderar = nullptr;
    QPushButton *botonAyudaAutomatico = nullptr;
    QPushButton *botonCatorceTriples = nullptr;
    // "Quiniela Rápida": the three quick combinations and their help buttons.
    std::array<QPushButton *, 3> botonesRapidas{};
    std::array<QPushButton *, 3> botonesAyudaRapidas{};
};
