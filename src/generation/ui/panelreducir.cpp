/*
 * Builds the panel that reduces the columns of Cmb.tmp into Red.tmp, and drives a run from the
 * click to the closing message. reducir opens a TrabajoLargo and picks the route by whether
 * conditions are active. Both routes hand a pass to pasarReduccion, which gives it the progress
 * callback from avanceReduccion and closes it with terminar. Counts, price, options and the stop
 * flag live in the EstadoCombinacion reached through m_principal, while the picked matches live as
 * text in the grid's second column. empezarReduccion has to run before the callback is built,
 * because it rereads the options that callback copies.
 */
#include "panelreducir.h"

#include "common/bandas.h"
#include "common/combinacion.h"
#include "common/numberformat.h"
#include "common/operacionesboletos.h"
#include "common/precioapuesta.h"
#include "common/pronosticobase.h"
#include "conditions/estadocondiciones.h"
#include "generation/archivocolumnas.h"
#include "generation/cobertura.h"
#include "generation/sistemaaplicado.h"
#include "generation/ui/botonayuda.h"
#include "generation/ui/etiquetavalor.h"
#include "generation/ui/trabajolargo.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/systemreason.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int Partidos = 14;
// Bar steps of a whole run: a fraction of 0.25 puts the bar at 250.
constexpr int EscalaBarra = 1000;

QString rutaTrabajo(const char *nombre)
{
    return joinPath(RutaTrabajo(), QString::fromLatin1(nombre));
}

void borrar(const QString &ruta)
{
    // A link standing there is refused, not removed.
    DataFile archivo(ruta);
    if ((archivo.exists() || isLinkInDataFolder(ruta)) && !archivo.remove())
        throw Error(withReason(
            QStringLiteral("No se pudo borrar el archivo %1.").arg(QDir::toNativeSeparators(ruta)),
            archivo));
}

} // namespace

PanelReducir::PanelReducir(OperacionesBoletos &principal, QWidget *parent)
    : QFrame(parent), m_principal(principal)
{
    setObjectName(QStringLiteral("Picture3"));
    setHelpContext(this, 350);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);

    auto *titulo = new QLabel(QStringLiteral("Reducción de Apuestas"), this);
    titulo->setGeometry(rectTwips(300, 200, 3000, 300));
    const char *const textos[] = {"Total Apuestas", "Apuestas reducidas", "Nº Condiciones"};
    for (int i = 0; i < 3; ++i) {
        (new QLabel(QString::fromUtf8(textos[i]), this))
            ->setGeometry(rectTwips(300, 700 + 450 * i, 1900, 300));
        etiquetasCuentas[i] = etiquetaValor(this, Controles::etiquetasCuentas.element(i),
                                            QRect(2200, 680 + 450 * i, 1300, 330));
    }
    for (int i = 0; i < Niveles; ++i) {
        opcionesNivel[i] = new QRadioButton(QStringLiteral(" Reducir al %1").arg(13 - i), this);
        setControlName(opcionesNivel[i], Controles::opcionesNivel, i);
        opcionesNivel[i]->setGeometry(rectTwips(300, 2200 + 380 * i, 2200, 330));
    }
    // With an option checked from the start, nivel() gives 0 until another is chosen. Sibling
    // radio buttons exclude each other, so checking one clears the rest.
    opcionesNivel[0]->setChecked(true);
    botonReducir = new QPushButton(QStringLiteral("R&educir"), this);
    setControlName(botonReducir, Controles::botonReducir);
    botonReducir->setGeometry(rectTwips(300, 3900, 1000, 420));
    // What the guide's step on reducing has the player choose and press.
    keepInSightOfHelp(opcionesNivel[1], HelpSight::Then);
    keepInSightOfHelp(botonReducir, HelpSight::Then);
    botonDetener = new QPushButton(QStringLiteral("&Detener"), this);
    setControlName(botonDetener, Controles::botonDetener);
    botonDetener->setGeometry(rectTwips(1380, 3900, 1000, 420));
    botonDetener->setEnabled(false);
    // A pointer of its own keeps this button from inheriting the wait cursor that TrabajoLargo
    // sets on the panel.
    botonDetener->setCursor(Qt::ArrowCursor);
    botonInfo = new QPushButton(QStringLiteral("&INFO"), this);
    setControlName(botonInfo, Controles::botonInfo);
    botonInfo->setGeometry(rectTwips(2460, 3900, 1000, 420));
    barraAvance = new QProgressBar(this);
    setControlName(barraAvance, Controles::barraAvance);
    barraAvance->setGeometry(rectTwips(300, 4600, 3150, 300));
    barraAvance->setRange(0, EscalaBarra);
    barraAvance->setTextVisible(false);
    barraAvance->setValue(0);

    etiquetaPartidos = new QLabel(
        QStringLiteral("Si lo desea seleccione los partidos a incluir en la reducción"), this);
    setControlName(etiquetaPartidos, Controles::etiquetaPartidos);
    etiquetaPartidos->setWordWrap(true);
    etiquetaPartidos->setGeometry(rectTwips(3800, 300, 2500, 600));
    rejillaPartidos = new Grid(this);
    setControlName(rejillaPartidos, Controles::rejillaPartidos);
    rejillaPartidos->setRows(Partidos);
    rejillaPartidos->setCols(2);
    rejillaPartidos->setFixedRows(0);
    rejillaPartidos->setFixedCols(1);
    rejillaPartidos->setFont(QFont(QStringLiteral("Arial"), 8));
    rejillaPartidos->setDefaultRowHeightTwips(240);
    rejillaPartidos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaPartidos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is 14 rows of 240 twips, 3360, plus 60 to spare: with both scroll bars off, a row
    // left outside could not be scrolled to with them.
    rejillaPartidos->setGeometry(rectTwips(3800, 950, 1500, Partidos * 240 + 60));
    botonTabla = new QPushButton(QStringLiteral("&Tabla"), this);
    setControlName(botonTabla, Controles::botonTabla);
    botonTabla->setGeometry(rectTwips(3800, 4700, 1500, 420));

    botonAyudaReducir =
        botonAyuda(this, Controles::botonAyudaReducir, QStringLiteral("A&yuda"), 350);
    botonAyudaReducir->setGeometry(rectTwips(2460, 5200, 1000, 420));
    setKeyRole(botonAyudaReducir, KeyRole::Help);

    connect(botonReducir, &QPushButton::clicked, this, &PanelReducir::reducir);
    connect(botonInfo, &QPushButton::clicked, this, &PanelReducir::infoReduccion);
    connect(botonTabla, &QPushButton::clicked, this, &PanelReducir::tablaSistemas);
    connect(botonDetener, &QPushButton::clicked, this, &PanelReducir::detener);
    connect(rejillaPartidos, &Grid::mousePressed, this,
            [this](int fila, int columna, Qt::MouseButton boton) {
                if (boton == Qt::LeftButton && fila >= 0)
                    elegirPartido(fila, columna);
            });
}

void PanelReducir::disponer()
{
    Grid &g = *rejillaPartidos;
    // The pick column takes 500 twips and the number column the rest less 5. Both come from the
    // grid's present width, so this has to run again if that width changes.
    g.setColWidth(0, pixelsToTwips(g.width()) - 505);
    g.setColWidth(1, 500);
    for (int fila = 0; fila < Partidos; ++fila) {
        g.setText(fila, 0, QStringLiteral(" %1").arg(fila + 1));
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        g.setCellBackColor(fila, 1, QColor(QRgb(Bandas::colorCelda(fila))));
    }
    g.setColAlignment(1, Qt::AlignCenter);
}

void PanelReducir::mostrarCuentas(qint64 condicionadas, qint64 reducidas)
{
    etiquetasCuentas[0]->setText(QLatin1Char(' ') + formatNumber(double(condicionadas), u"#,##0"));
    mostrarReducidas(reducidas);
}

void PanelReducir::mostrarReducidas(qint64 reducidas)
{
    etiquetasCuentas[1]->setText(QLatin1Char(' ') + formatNumber(double(reducidas), u"#,##0"));
}

void PanelReducir::mostrarCondiciones(int condiciones)
{
    etiquetasCuentas[2]->setText(QLatin1Char(' ') + QString::number(condiciones));
}

void PanelReducir::vaciarSeleccion()
{
    // Empties the cells only. boolSelRed, which reducirSinCond reads, is recomputed by a click in
    // the pick column and not here.
    for (int fila = 0; fila < Partidos; ++fila)
        rejillaPartidos->setText(fila, 1, QString());
}

void PanelReducir::setSeleccionHabilitada(bool habilitada)
{
    rejillaPartidos->setEnabled(habilitada);
    etiquetaPartidos->setEnabled(habilitada);
    botonTabla->setEnabled(habilitada);
}

int PanelReducir::nivel() const
{
    for (int k = 0; k < Niveles; ++k) {
        if (opcionesNivel[k]->isChecked())
            return k;
    }
    // reducir raises this to 0, so a run with no option checked goes al 13.
    return -1;
}

void PanelReducir::elegirNivel(int k)
{
    // at() throws when k is outside 0 to 3; a negative k becomes a huge index and throws too.
    opcionesNivel.at(std::size_t(k))->setChecked(true);
}

void PanelReducir::setReducirHabilitado(bool habilitado)
{
    botonReducir->setEnabled(habilitado);
}

void PanelReducir::setInfoHabilitado(bool habilitado)
{
    botonInfo->setEnabled(habilitado);
}

void PanelReducir::vaciarAvance()
{
    barraAvance->setValue(0);
}

// Toggles the match's cell between its base signs and empty; reducirSinCond later takes a
// non-empty cell as picked. Clicks during a job are dropped, so the selection can't change under a
// running pass.
void PanelReducir::elegirPartido(int fila, int columna)
{
    if (m_principal.ocupada() || fila < 0 || fila >= Partidos)
        return;
    if (columna > 0) {
        static constexpr char Signos[] = {'1', 'X', '2'};
        QString signos;
        for (int s = 0; s < 3; ++s) {
            if (m_principal.base().marcado(fila, s))
                signos += QLatin1Char(Signos[s]);
        }
        // A match with a single sign has nothing to reduce, so only doubles and triples are
        // picked. With 1 and X marked the first click writes "1X", and the next one finds text
        // there and empties it.
        if (signos.size() > 1)
            rejillaPartidos->setText(fila, 1,
                                     rejillaPartidos->text(fila, 1).isEmpty() ? signos : QString());
        // The flag is worked out from all the rows and not from this click, since unpicking one
        // match may leave others picked.
        bool alguno = false;
        for (int m = 0; m < Partidos; ++m)
            alguno = alguno || !rejillaPartidos->text(m, 1).isEmpty();
        m_principal.estado().boolSelRed = alguno;
    }
}

void PanelReducir::detener()
{
    // This raises the stop flag and returns at once; the pass learns of it through the value its
    // progress callback returns.
    TrabajoLargo::detener(m_principal.estado(), this);
}

void PanelReducir::mostrarAvance(double fraccion)
{
    barraAvance->setValue(int(fraccion * EscalaBarra));
}

void PanelReducir::mostrarNivel(int k, qint64 reducidas)
{
    EstadoCombinacion &e = m_principal.estado();
    // Writing every level, not just k, clears a result left at another one, so a single level
    // holds a count.
    for (int i = 0; i < EstadoCombinacion::NumNiveles; ++i)
        e.setReducidas(i, i == k ? std::optional<qint64>(reducidas) : std::nullopt);
    // With no columns the price has no value, which is not the same as a price of zero.
    e.setPrecio(reducidas < 1 ? std::nullopt
                              : std::optional<double>(PrecioApuesta() * double(reducidas)));
}

void PanelReducir::empezarReduccion()
{
    EstadoCombinacion &e = m_principal.estado();
    // Old level counts and price go before the pass starts. terminar writes them again only for a
    // finished run, so a stopped or failed one leaves them empty.
    for (int i = 0; i < EstadoCombinacion::NumNiveles; ++i)
        e.setReducidas(i, std::nullopt);
    e.setPrecio(std::nullopt);
    e.setGuardada(false);
    mostrarReducidas(0);
    // The options are reread at the start of each run, so a changed setting takes effect without
    // reopening the window.
    e.VerR = AjusteVer("VerR");
    e.VerBar2 = AjusteVer("VerBar2");
    barraAvance->setValue(0);
}

void PanelReducir::reducir()
{
    EstadoCombinacion &e = m_principal.estado();
    // A running job lets events through, so a second call can arrive while the first is still
    // inside this method; it is turned away here.
    if (m_principal.ocupada() || e.Generando)
        return;
    const int k = std::max(nivel(), 0);
    Resultado r;
    {
        // The inner block ends the job before anything is told: the destructor restores the
        // pointers and clears Generando, so no message box opens with the window still marked
        // busy.
        TrabajoLargo trabajo(m_principal, this, botonDetener);
        r = m_principal.condiciones().NCond != 0 ? reducirConCond(trabajo, k)
                                                 : reducirSinCond(trabajo, k);
        // The level is recorded whatever the outcome, including a stop, a failure or no fitting
        // system.
        e.Reduce = k;
    }
    // Pending events, such as the repaint of the last count, are handled before a message takes
    // over.
    QCoreApplication::processEvents();
    switch (r.fin) {
    case Fin::Terminada:
    case Fin::Detenida:
        m_principal.MostrarAvisoBoletos();
        break;
    case Fin::SinSistema:
        Messages::information(
            this, QStringLiteral("No hay ningún sistema reducido incluido en el programa que se "
                                 "ajuste a la Quiniela Base al %1.")
                      .arg(13 - k));
        break;
    case Fin::Fallida:
        reportError(this, r.error, Messages::ErrorIcon::None);
        break;
    }
}

// Reached after a finished, stopped or failed pass. When no system fits, pasarReduccion returns
// earlier and the pass itself has zeroed the counts.
void PanelReducir::terminar(const Resultado &r, int k, bool verCuentaDetenida)
{
    EstadoCombinacion &e = m_principal.estado();
    const QString rutaRed = rutaTrabajo("Red.tmp");
    qint64 n = r.reducidas;
    if (r.fin == Fin::Fallida) {
        // What the covering or the copy wrote before the failure is the reduced set now.
        n = RegistrosEnArchivo(rutaRed);
    }
    e.NumRegRed = e.NumColRed = qint32(n);
    // Only a stopped run can leave the label as it was; a finished or failed one shows its count.
    if (r.fin != Fin::Detenida || verCuentaDetenida)
        mostrarReducidas(n);
    // A set cut short is not a full reduction at level k, so it gets neither a level count nor a
    // price.
    if (r.fin == Fin::Terminada)
        mostrarNivel(k, n);
    // After a failure there is something to inspect only if at least one record reached Red.tmp.
    botonInfo->setEnabled(r.fin != Fin::Fallida || n >= 1);
    e.setPasoHabilitado(4, false);
    barraAvance->setValue(EscalaBarra);
}

AvanceTrabajo PanelReducir::avanceReduccion(TrabajoLargo &trabajo, qint64 total)
{
    EstadoCombinacion &e = m_principal.estado();
    // The options are copied, so the display keeps one behaviour through the pass. The callback
    // holds the job by reference and must not outlive it.
    const bool verCuenta = e.VerR;
    const bool verBarra = e.VerBar2;
    return [this, &trabajo, &e, total, verCuenta, verBarra](qint64 hechas, qint64 escritas) {
        // Until the pump is due, a call costs little more than reading the stop flag, which keeps
        // frequent calls from the pass cheap.
        if (!trabajo.toca())
            return e.Parar;
        if (verCuenta)
            mostrarReducidas(escritas);
        // An empty source would mean dividing by zero, so the bar then stays put. With 250 done of
        // 1000 the fraction is 0.25.
        if (verBarra && total > 0)
            mostrarAvance(double(hechas) / double(total));
        return trabajo.pasar();
    };
}

PanelReducir::Resultado PanelReducir::pasarReduccion(TrabajoLargo &trabajo, int k,
                                                     const bool &verCuentaDetenida,
                                                     const Pasada &pasada)
{
    const QString rutaRed = rutaTrabajo("Red.tmp");
    Resultado resultado;
    try {
        empezarReduccion();
        // After a failure terminar counts the records in Red.tmp, so columns of an earlier run
        // must be gone before the pass writes.
        borrar(rutaRed);
        // Lets the zeroed count and bar be painted before the pass begins.
        trabajo.dejarPasar();
        const qint64 total = m_principal.estado().NumRegCnd;
        const std::optional<ResultadoTrabajo> r =
            pasada(rutaRed, total, avanceReduccion(trabajo, total));
        // terminar is skipped on purpose: nothing was written, and the bar stays at 0 instead of
        // jumping to full.
        if (!r) {
            resultado.fin = Fin::SinSistema;
            return resultado;
        }
        resultado.fin = r->detenido ? Fin::Detenida : Fin::Terminada;
        resultado.reducidas = r->escritas;
    } catch (...) {
        // Any exception ends here as text, so terminar still runs and reducir can report it. The
        // description is taken inside the handler, while the exception is still the current one.
        resultado.fin = Fin::Fallida;
        resultado.error = currentErrorDescription();
    }
    terminar(resultado, k, verCuentaDetenida);
    return resultado;
}

PanelReducir::Resultado PanelReducir::reducirConCond(TrabajoLargo &trabajo, int k)
{
    // The literal true makes a stopped run show its count whatever VerR says. The temporary lives
    // until this call returns, which is as long as the reference is used.
    return pasarReduccion(
        trabajo, k, true,
        [this, k](const QString &rutaRed, qint64 total, const AvanceTrabajo &avance) {
            // k + 1 is 14 minus the level: al 13 (k = 0) passes 1, and al 10 (k = 3) passes 4.
            return std::optional(ReducirConCond(rutaTrabajo("Cmb.tmp"), total, k + 1, rutaRed,
                                                PlenoRegistro(m_principal.estado().Pleno15Base),
                                                avance));
        });
}

PanelReducir::Resultado PanelReducir::reducirSinCond(TrabajoLargo &trabajo, int k)
{
    EstadoCombinacion &e = m_principal.estado();
    // VerR is handed over by reference because empezarReduccion rereads it inside the call; a copy
    // made here would carry the value of the run before.
    return pasarReduccion(
        trabajo, k, e.VerR,
        [this, &e, &trabajo, k](const QString &rutaRed, qint64 total,
                                const AvanceTrabajo &avance) -> std::optional<ResultadoTrabajo> {
            std::array<bool, Partidos> elegidos{};
            for (int m = 0; m < Partidos; ++m)
                elegidos[m] = !rejillaPartidos->text(m, 1).isEmpty();
            // The picks are passed only when boolSelRed says there are some; otherwise a null
            // pointer stands for no selection.
            const ClasificacionBase clasificacion =
                ClasificarPartidos(m_principal.base().marcas(), e.boolSelRed ? &elegidos : nullptr);
            // Built-in systems are looked up for al 13, 12 and 11 only (k 0 to 2). Al 10 takes the
            // null branch and ends as SinSistema.
            const corvanta::SistemaReducido *sistema =
                k <= 2 ? corvanta::BuscarSistemaReducido(13 - k, clasificacion.triples,
                                                         clasificacion.dobles)
                       : nullptr;
            if (sistema == nullptr) {
                // This path never reaches terminar, so the counts are zeroed here.
                e.NumRegRed = e.NumColRed = 0;
                mostrarReducidas(0);
                return std::nullopt;
            }
            const std::vector<std::string> mascaras = ConstruirMascaras(*sistema, clasificacion);
            const ResultadoTrabajo r =
                AplicarMascaras(rutaTrabajo("Cmb.tmp"), total, mascaras, rutaRed, avance);
            // The result is already fixed, so a stop asked during these events no longer turns a
            // finished run into a stopped one.
            trabajo.dejarPasar();
            return r;
        });
}
