#pragma once

#include "forecast/pronosticoautomatico.h"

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

    // "Generar catorce Triples", which the main window runs.
    QPushButton *botonCatorceTriples = nullptr;
    // The two teams' meetings, which the main window hides when the user works elsewhere.
    Grid *rejillaEnfrentamientos = nullptr;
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

    // Draws 0, 1 or 2 for a match without división; one generator seeded once.
    std::function<int()> sorteo;

signals:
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

    // "Automáticamente"
    QGroupBox *marcoAutomatico = nullptr;
    QPushButton *botonGenerarAutomatico = nullptr;
    std::array<QRadioButton *, 2> opcionesLimites{};
    std::array<QComboBox *, 2> listasLimites{};
    QComboBox *listaSorpresas = nullptr;
    std::array<QLabel *, 3> etiquetasLimites{};
    QCheckBox *casillaPonderar = nullptr;
    QPushButton *botonAyudaAutomatico = nullptr;
    // "Quiniela Rápida": the three quick combinations and their help buttons.
    std::array<QPushButton *, 3> botonesRapidas{};
    std::array<QPushButton *, 3> botonesAyudaRapidas{};
};
