/*
 * Runs the generation of columns from the base forecast into a work file and shows its counts and
 * progress. The display setters only write labels and button states, while generar() does the work
 * on the state objects reached through m_principal, which other panels share. A run clears the
 * earlier results, passes each progress report through a callback that also carries the stop
 * request, and records the totals at the end. Events are handled while it runs, so clicks can
 * arrive in the middle of it; generar() and the "&INFO" click therefore test for a busy program
 * first.
 */
#include "panelgenerar.h"

#include "common/combinacion.h"
#include "common/numberformat.h"
#include "common/operacionesboletos.h"
#include "common/pronosticobase.h"
#include "conditions/estadocondiciones.h"
#include "conditions/filtrocompilado.h"
#include "generation/archivocolumnas.h"
#include "generation/generacion.h"
#include "generation/ui/botonayuda.h"
#include "generation/ui/etiquetavalor.h"
#include "generation/ui/trabajolargo.h"
#include "platform/datafile.h"
#include "platform/folders.h"
#include "platform/systemreason.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

namespace {

// The leading space keeps the digits off the label's left edge. The final 0 of the pattern makes a
// zero count appear as " 0" and not as an empty label.
QString cuenta(double n)
{
    return QLatin1Char(' ') + formatNumber(n, u"#,##0");
}

} // namespace

// The controls are children of the panel, so Qt deletes them with it. m_principal is only a
// reference and must outlive the panel.
PanelGenerar::PanelGenerar(OperacionesBoletos &principal, QWidget *parent)
    : QFrame(parent), m_principal(principal)
{
    setObjectName(QStringLiteral("Picture2"));
    setHelpContext(this, 150);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);

    auto *titulo = new QLabel(QStringLiteral("Generación de Apuestas"), this);
    titulo->setGeometry(rectTwips(300, 200, 5000, 300));
    const std::pair<const char *, int> filas[] = {{"Dobles", 800},
                                                  {"Triples", 1250},
                                                  {"Apuestas posibles", 1700},
                                                  {"Número de Condiciones", 2150},
                                                  {"Apuestas seleccionadas", 2600}};
    // The captions are UTF-8 literals with accents, hence fromUtf8.
    for (const auto &[texto, y] : filas)
        (new QLabel(QString::fromUtf8(texto), this))->setGeometry(rectTwips(300, y, 2600, 300));
    // The two label arrays interleave down the rows: counts 0 and 1, bets 0, count 2, bets 1. Each
    // value sits 20 units above its caption (780 against 800), so moving a row means changing both
    // places.
    etiquetasCuentas[0] =
        etiquetaValor(this, Controles::etiquetasCuentas.element(0), QRect(3000, 780, 2000, 330));
    etiquetasCuentas[1] =
        etiquetaValor(this, Controles::etiquetasCuentas.element(1), QRect(3000, 1230, 2000, 330));
    etiquetasApuestas[0] =
        etiquetaValor(this, Controles::etiquetasApuestas.element(0), QRect(3000, 1680, 2000, 330));
    etiquetasCuentas[2] =
        etiquetaValor(this, Controles::etiquetasCuentas.element(2), QRect(3000, 2130, 2000, 330));
    etiquetasApuestas[1] =
        etiquetaValor(this, Controles::etiquetasApuestas.element(1), QRect(3000, 2580, 2000, 330));

    botonGenerar = new QPushButton(QStringLiteral("&Generar"), this);
    setControlName(botonGenerar, Controles::botonGenerar);
    botonGenerar->setGeometry(rectTwips(300, 3400, 1500, 420));
    // What the guide's step on generating has the player press.
    keepInSightOfHelp(botonGenerar, HelpSight::Then);
    botonDetener = new QPushButton(QStringLiteral("&Detener"), this);
    setControlName(botonDetener, Controles::botonDetener);
    botonDetener->setGeometry(rectTwips(1950, 3400, 1500, 420));
    // Disabled until there is a job to stop; generar() hands this button to TrabajoLargo.
    botonDetener->setEnabled(false);
    botonDetener->setCursor(Qt::ArrowCursor);
    botonInfo = new QPushButton(QStringLiteral("&INFO"), this);
    setControlName(botonInfo, Controles::botonInfo);
    botonInfo->setGeometry(rectTwips(3600, 3400, 1400, 420));
    botonInfo->setEnabled(false);
    botonAyudaGenerar = botonAyuda(this, Controles::botonAyudaGenerar, QStringLiteral("A&yuda"),
                                   150, [this] { return m_principal.ocupada(); });
    botonAyudaGenerar->setGeometry(rectTwips(3600, 4600, 1400, 420));
    setKeyRole(botonAyudaGenerar, KeyRole::Help);
    barraAvance = new QProgressBar(this);
    setControlName(barraAvance, Controles::barraAvance);
    barraAvance->setGeometry(rectTwips(300, 4100, 4700, 300));
    barraAvance->setTextVisible(false);
    barraAvance->setValue(0);

    connect(botonGenerar, &QPushButton::clicked, this, &PanelGenerar::generar);
    connect(botonDetener, &QPushButton::clicked, this, &PanelGenerar::detener);
    // The button can still be enabled from an earlier generation while another job runs, so the
    // busy test is made at the click.
    connect(botonInfo, &QPushButton::clicked, this, [this] {
        if (!m_principal.ocupada())
            emit infoRechazos();
    });
}

void PanelGenerar::mostrarBase(int dobles, int triples, double posibles,
                               std::optional<qint64> seleccionadas)
{
    etiquetasCuentas[0]->setText(cuenta(dobles));
    etiquetasCuentas[1]->setText(cuenta(triples));
    etiquetasApuestas[0]->setText(cuenta(posibles));
    mostrarSeleccionadas(seleccionadas);
}

void PanelGenerar::mostrarSeleccionadas(std::optional<qint64> seleccionadas)
{
    // No value and zero differ: an empty optional blanks the label, while 0 shows " 0".
    if (seleccionadas)
        etiquetasApuestas[1]->setText(cuenta(double(*seleccionadas)));
    else
        etiquetasApuestas[1]->clear();
}

void PanelGenerar::mostrarCondiciones(int condiciones)
{
    etiquetasCuentas[2]->setText(QLatin1Char(' ') + QString::number(condiciones));
}

void PanelGenerar::setGenerarHabilitado(bool habilitado)
{
    botonGenerar->setEnabled(habilitado);
}

void PanelGenerar::setInfoHabilitado(bool habilitado)
{
    botonInfo->setEnabled(habilitado);
}

void PanelGenerar::detener()
{
    // The TrabajoLargo object is local to generar(), so the request goes through the shared state
    // instead. This returns without waiting for the run to end.
    TrabajoLargo::detener(m_principal.estado(), this);
}

void PanelGenerar::generar()
{
    EstadoCombinacion &e = m_principal.estado();
    EstadoCondiciones &c = m_principal.condiciones();
    if (e.Generando || m_principal.ocupada())
        return;
    const QString ruta = joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp"));
    ResultadoTrabajo r;
    QString error;
    {
        // The inner block ends the job before any error is reported or the slips notice is shown,
        // both of which come after it. Exceptions are turned into text inside the block for the
        // same reason.
        TrabajoLargo trabajo(m_principal, this, botonDetener);
        // Both steps are closed before anything can fail. Only step 3 is opened again below, after
        // a finished run with at least one column.
        e.setPasoHabilitado(3, false);
        e.setPasoHabilitado(4, false);
        try {
            // A link standing there is refused, not removed.
            DataFile anterior(ruta);
            // Removal comes before the resets: if it fails, the throw skips them and
            // generacionEmpezada() is not emitted.
            if ((anterior.exists() || isLinkInDataFolder(ruta)) && !anterior.remove())
                throw Error(withReason(QStringLiteral("No se pudo borrar el archivo %1.")
                                           .arg(QDir::toNativeSeparators(ruta)),
                                       anterior));
            e.CombPorcentajes = 0;
            trabajo.dejarPasar();
            // Rejections are counted afresh, otherwise those of the previous run would be added to
            // this one's.
            c.Rechazos.ponerACero();
            e.marcarCambiada();
            emit generacionEmpezada();
            etiquetasApuestas[1]->clear();
            // The reduced counts go too, since they belonged to the conditioned set being
            // replaced.
            e.NumRegCnd = e.NumRegRed = e.NumColCnd = e.NumColRed = 0;
            // A range of 0 to 0 would turn the bar into Qt's endless busy indicator, so an nn of 0
            // gives 0 to 1.
            barraAvance->setRange(0, std::max(int(e.nn), 1));
            barraAvance->setValue(0);
            // Read once here, so the callback doesn't look the settings up at every report.
            const bool verCuenta = AjusteVer("VerAp1");
            const bool verBarra = AjusteVer("VerBar1");
            e.VerAp1 = verCuenta;
            e.VerBar1 = verBarra;
            trabajo.dejarPasar();

            // Without active conditions the filter stays empty and a null pointer is passed. It is
            // built inside the try, so a failure in building it is reported like any other.
            std::optional<FiltroCompilado> filtro;
            if (c.NCond > 0)
                filtro.emplace(c);
            r = GenerarColumnas(m_principal.base().marcas(), PlenoRegistro(e.Pleno15Base),
                                filtro ? &*filtro : nullptr, c.Rechazos, ruta,
                                [&](qint64 hechas, qint64 escritas) {
                                    // The counts follow every report, but the label and bar are
                                    // touched only when toca() allows it. Both ways out return the
                                    // stop state, so a request is also seen on the reports that
                                    // draw nothing.
                                    e.NumRegCnd = e.NumColCnd = qint32(escritas);
                                    if (!trabajo.toca())
                                        return e.Parar;
                                    if (verCuenta)
                                        etiquetasApuestas[1]->setText(cuenta(double(escritas)));
                                    if (verBarra)
                                        barraAvance->setValue(int(hechas));
                                    return trabajo.pasar();
                                });
            // A stopped run keeps the columns it wrote as its count. The callback's last drawing
            // may lag behind, so the label is set again from the result.
            e.NumRegCnd = e.NumColCnd = qint32(r.escritas);
            etiquetasApuestas[1]->setText(cuenta(double(r.escritas)));
            // Only a complete run fills the bar, registers the conditioned set and updates the
            // price. "&INFO" needs active conditions, as without them no column can be rejected.
            if (!r.detenido) {
                barraAvance->setValue(barraAvance->maximum());
                e.setCondicionadas(r.escritas);
                m_principal.PrecioComb();
                botonInfo->setEnabled(c.NCond > 0);
            }
        } catch (...) {
            error = currentErrorDescription();
        }
    }
    // After an exception r still holds its initial values, so the count is taken from the file
    // itself.
    if (!error.isEmpty()) {
        // The work file keeps what reached it; the counts say so.
        e.NumRegCnd = e.NumColCnd = qint32(RegistrosEnArchivo(ruta));
        reportError(this, error, Messages::ErrorIcon::Information);
        return;
    }
    // A finished run may select nothing: with 0 columns written the bar is full and the label
    // shows " 0", but step 3 stays closed and no notice appears.
    if (!r.detenido && r.escritas >= 1) {
        e.setPasoHabilitado(3, true);
        // Pending events, such as repaints, are handled before the notice comes up.
        QCoreApplication::processEvents();
        m_principal.MostrarAvisoBoletos();
    }
}
