/*
 * Shows a season's analysis records in a window, as a grid beside a summary panel. The constructor
 * builds the controls, writes the row titles and ends by calling Contenido, which reads the
 * records, has AnalisisTemporada work out cells and totals, and appends one grid column for each
 * result. Row and summary positions come from AnalisisTemporada, so its titles, cells and totals
 * must keep the same order. While m_ocupada is busy, a further load and the help button do
 * nothing.
 */
#include "results/ui/ventanaanalisisdatos.h"

#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/windowkeys.h"
#include "results/analisistemporada.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Serves both as the window's help context and as the help button's topic, so that the two agree.
constexpr int AyudaAnalisis = 440;
// In twips, the unit of the grid's column widths: 1500 is 100 pixels at 96 dots an inch.
constexpr int AnchoJornada = 1500;

// SinPremio leaves the switch for the final return, which also gives a colour to a value outside
// the enumeration.
QColor colorFondo(AnalisisTemporada::Fondo fondo)
{
    switch (fondo) {
    case AnalisisTemporada::Fondo::Premio:
        return {128, 255, 128};
    case AnalisisTemporada::Fondo::Catorce:
        return {0, 255, 0};
    case AnalisisTemporada::Fondo::SinPremio:
        break;
    }
    return {255, 128, 128};
}

} // namespace

VentanaAnalisisDatos::VentanaAnalisisDatos(const QString &rutaTemporada, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ruta(rutaTemporada)
{
    setHelpContext(this, AyudaAnalisis);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Análisis de datos]"));
    // Closing deletes the window, so it must be created with new, and a plain pointer kept
    // elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    C1Elastic1 = new QWidget(this);
    setControlName(C1Elastic1, Controles::C1Elastic1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(C1Elastic1);
    auto *todo = new QHBoxLayout(C1Elastic1);

    auto *izquierda = new QVBoxLayout;
    C1Elastic4 = new QGroupBox(QStringLiteral("Datos por Jornadas"), C1Elastic1);
    setControlName(C1Elastic4, Controles::C1Elastic4);
    auto *capaGrid = new QVBoxLayout(C1Elastic4);
    VSF1 = new Grid(C1Elastic4);
    setControlName(VSF1, Controles::VSF1);
    VSF1->setRows(AnalisisTemporada::NumFilas);
    // Only the column of titles exists at first; Contenido adds one for each jornada.
    VSF1->setCols(1);
    VSF1->setFixedRows(1);
    VSF1->setFixedCols(1);
    capaGrid->addWidget(VSF1);
    izquierda->addWidget(C1Elastic4, 1);

    auto *botones = new QHBoxLayout;
    botonAyuda = new QPushButton(QStringLiteral("Ay&uda"), C1Elastic1);
    setControlName(botonAyuda, Controles::botonAyuda);
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir = new QPushButton(QStringLiteral("&Salir"), C1Elastic1);
    setControlName(botonSalir, Controles::botonSalir);
    setKeyRole(botonSalir, KeyRole::Escape);
    botones->addStretch();
    botones->addWidget(botonAyuda);
    botones->addWidget(botonSalir);
    izquierda->addLayout(botones);
    todo->addLayout(izquierda, 1);

    C1Elastic3 = new QGroupBox(QStringLiteral("Resumen"), C1Elastic1);
    setControlName(C1Elastic3, Controles::C1Elastic3);
    auto *capaResumen = new QVBoxLayout(C1Elastic3);
    C1Elastic2 = new QWidget(C1Elastic3);
    setControlName(C1Elastic2, Controles::C1Elastic2);
    auto *panel = new QGridLayout(C1Elastic2);
    panel->setVerticalSpacing(2);
    const QStringList &captions = AnalisisTemporada::TitulosResumen();
    // NumResumen must not exceed 25, the size of the name and label arrays indexed here, and
    // TitulosResumen must hold at least that many captions.
    for (int i = 0; i < AnalisisTemporada::NumResumen; ++i) {
        auto *t = new QLabel(captions[i], C1Elastic2);
        setControlName(t, Controles::titulos[std::size_t(i)]);
        auto *v = new QLabel(C1Elastic2);
        setControlName(v, Controles::valores[std::size_t(i)]);
        v->setFrameShape(QFrame::Box);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(110);
        panel->addWidget(t, i, 0);
        panel->addWidget(v, i, 1);
        titulos[std::size_t(i)] = t;
        valores[std::size_t(i)] = v;
    }
    capaResumen->addWidget(C1Elastic2);
    capaResumen->addStretch();
    todo->addWidget(C1Elastic3);

    connect(botonSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            showHelp(this, AyudaAnalisis);
    });

    // Form_Load
    const QStringList &filas = AnalisisTemporada::TitulosFilas();
    VSF1->setColWidth(0, 3200);
    // Row 0 is the heading and gets no title, so the titles are shifted by one: filas[0] goes to
    // row 1.
    for (int f = 1; f < AnalisisTemporada::NumFilas; ++f) {
        VSF1->setCellBackColor(f, 0, QColor(201, 222, 254));
        VSF1->setCellForeColor(f, 0, palette().color(QPalette::WindowText));
        VSF1->setText(f, 0, filas[f - 1]);
    }
    // Comes last because it writes to the grid and the value labels, which must exist by then.
    Contenido();
}

// Meant for one call per window: columns are added to those already present, so a second call
// would show each jornada twice.
void VentanaAnalisisDatos::Contenido()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        // Declared inside the guarded body, so the busy mark covers the reading, the analysis and
        // the filling of the controls.
        const BusyGuard ocupada(m_ocupada);
        const auto registros =
            readRecords<RegAnalisis>(joinPath(m_ruta, QStringLiteral("Rean.rar")));
        const auto res = AnalisisTemporada::Analizar(registros);
        for (const auto &columna : res.columnas) {
            // The column count before growing is the index of the new column: with just the titles
            // it is 1, so the first jornada goes to column 1.
            const int c = VSF1->cols();
            VSF1->setCols(c + 1);
            VSF1->setColWidth(c, AnchoJornada);
            VSF1->setColAlignment(c, Qt::AlignCenter);
            const QColor fondo = colorFondo(columna.fondo);
            for (int f = 0; f < AnalisisTemporada::NumFilas; ++f) {
                VSF1->setText(f, c, columna.celdas[std::size_t(f)]);
                // The heading in row 0 keeps its own colour; the jornada's result colours the rows
                // below it.
                if (f > 0)
                    VSF1->setCellBackColor(f, c, fondo);
            }
        }
        // Outside the loop over columns, so the summary is written even when there are no records
        // and the grid keeps only its titles.
        for (int i = 0; i < AnalisisTemporada::NumResumen; ++i)
            valores[std::size_t(i)]->setText(res.resumen[std::size_t(i)]);
    });
}
