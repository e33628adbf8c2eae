/*
 * Prints replicas of the played slips on white paper or on the back of official slips, and keeps
 * the two distances and two margins that calibrate them. The constructor builds the controls,
 * connects them and then restores the stored choices. Sheet, back and feed choices are written to
 * the store as soon as they are toggled, while the calibration boxes reach the store and
 * m_calibracion only through guardarAjuste. geometria() and contorno() are worked out on each call
 * from m_calibracion, m_dorso and the feed option, so test, print and hand-over all follow the
 * current state.
 */
#include "ventanaimprimirpapel.h"

#include "avanceimpresion.h"
#include "platform/error.h"
#include "platform/eventpump.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/textbox.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "printing/importacionabierta.h"
#include "replicaboleto.h"
#include "vistaboleto.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

namespace {

constexpr int AnchoVentana = 7800;
constexpr int ColumnaBoton[] = {180, 2040, 3900, 5760};
// Threshold for the paper prompt: ImprimirTodos raises m_avisado straight to this value, and
// done() puts it back to 0.
constexpr int MarcasAvisado = 5;

const QString AvisoCajaVacia = QStringLiteral(
    "Tiene que introducir un valor en cada uno de los dos parámetros de ajuste de la "
    "impresora. Puede restaurar a los valores predeterminados.");
const QString AvisoMargenVacio = QStringLiteral(
    "Tiene que introducir un valor en cada uno de los dos márgenes. Puede restaurar a los "
    "valores predeterminados.");

const QString TextoMedidas = QStringLiteral(
    "Al imprimir la Prueba, la distancia \"a\" en el papel debe ser 147 milímetros y \"b\" 73 "
    "milímetros. Si hace falta, ajuste los parámetros a y b hasta conseguir en el papel esas "
    "medidas. Ajustando los márgenes se puede imprimir en el dorso de los boletos oficiales.");

// The vertical argument matters only for back printing; white paper gets one text whatever its
// value. The advice on checking the marks is appended in all cases.
QString preguntaPapel(bool dorso, bool vertical)
{
    const QString comprobar = QStringLiteral(
        " Compruebe que las marcas del lateral izquierdo e inferiores queden dentro del boleto y "
        "más o menos en la posición original, en caso contrario varíe los márgenes en el Ajuste "
        "de impresión.");
    if (!dorso)
        return QStringLiteral("Por favor introduzca en la impresora papel blanco.") + comprobar;
    return (vertical ? QStringLiteral("Por favor introduzca en la impresora boletos en vertical, "
                                      "para imprimir por el dorso.")
                     : QStringLiteral("Por favor introduzca en la impresora boletos apaisados, "
                                      "para imprimir por el dorso.")) +
           comprobar;
}

// The replica in the calibration panel: its alignment marks along the left edge, the squares at
// its bottom corners, and the distances a and b between them.
class DibujoReplica : public QWidget
{
public:
    explicit DibujoReplica(QWidget *parent) : QWidget(parent) {}

    static QRect boleto(const QSize &tam)
    {
        // A 200x120 widget gives a replica at (20, 12) of 160x84 pixels, so its right() is 179 and
        // its bottom() 95, as QRect counts the last pixel inside.
        return QRect(tam.width() / 10, tam.height() / 10, tam.width() * 8 / 10,
                     tam.height() * 7 / 10);
    }
    // The inner sides of the corner squares, and the top of edge mark 1 and of the squares.
    static int ladoIzq(const QRect &b) { return b.left() + b.width() / 14; }
    static int ladoDer(const QRect &b) { return b.right() - b.width() / 14; }
    // For that replica the four helpers give 31 and 168 across, 22 and 85 down.
    static int arriba(const QRect &b) { return b.top() + b.height() / 8; }
    static int abajo(const QRect &b) { return b.bottom() - b.height() / 8; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect b = boleto(size());
        p.fillRect(b, QColor(255, 250, 235));
        p.setPen(QColor(160, 60, 40));
        p.drawRect(b);
        const int izq = ladoIzq(b);
        const int der = ladoDer(b);
        const int top = arriba(b);
        const int base = abajo(b);
        // With top 22 and base 85 the step is 63 / 5 = 12 in whole pixels.
        const int paso = (base - top) / 5;
        p.setBrush(Qt::black);
        // Position 1 is left out, so there is a wider space after the first mark. Nine tenths of
        // the step keeps the last mark above the corner squares: with a step of 12 the marks start
        // at 22, 43, 54, 65 and 76, and the squares at 85.
        for (const int i : {0, 2, 3, 4, 5}) {
            const int y = top + i * paso * 9 / 10;
            p.drawRect(QRect(b.left() + 2, y, 3, 8));
        }
        // The left square ends where izq begins and the right one starts at der, so the dashed
        // line for a measures between their inner sides. Adding 4 puts that line at mid-height of
        // the 8 pixel squares.
        p.drawRect(QRect(izq - 8, base, 8, 8));
        p.drawRect(QRect(der, base, 8, 8));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
        p.drawLine(izq, base + 4, der, base + 4);
        p.drawLine(b.left() + 14, top, b.left() + 14, base);
    }
};

// The parent also decides which radios exclude each other: Qt groups auto-exclusive buttons by
// parent, so the sheet options and the feed options need different ones.
QRadioButton *opcion(QWidget *padre, ControlName<QRadioButton> nombre, const char *texto,
                     const QRect &sitio)
{
    auto *o = new QRadioButton(QString::fromUtf8(texto), padre);
    setControlName(o, nombre);
    o->setGeometry(sitio);
    return o;
}

// Runs the handler only for the radio that becomes checked, since toggled also fires on the one
// switched off. The connection ends when contexto is destroyed, so a handler may capture that
// object.
void alElegir(QRadioButton *o, QObject *contexto, std::function<void()> manejador)
{
    QObject::connect(o, &QRadioButton::toggled, contexto,
                     [manejador = std::move(manejador)](bool elegida) {
                         if (elegida)
                             manejador();
                     });
}

} // namespace

VentanaImprimirPapel::VentanaImprimirPapel(FuenteBoletos fuente, QWidget *parent)
    : MarcoImpresion(std::move(fuente), parent)
{
    setHelpContext(this, 1501);
    crearVentana(Controles::ventana, "Corvanta [Imprimir en papel blanco]", AnchoVentana,
                 QPoint(120, 120));

    marcoPorHoja = new QGroupBox(QStringLiteral("Imprimir"), this);
    setControlName(marcoPorHoja, Controles::marcoPorHoja);
    marcoPorHoja->setGeometry(rectTwips(3360, 120, 4320, 1140));
    opcionUnaPorHoja =
        opcion(marcoPorHoja, Controles::opcionUnaPorHoja,
               "1 por hoja (cuartillas o dorso de boletos)", rectTwips(120, 330, 4080, 300));
    opcionDosPorHoja = opcion(marcoPorHoja, Controles::opcionDosPorHoja, "2 por hoja (folios o A4)",
                              rectTwips(120, 720, 4080, 300));
    // Checked before the connections below exist, so this default is not written over the stored
    // choice.
    opcionUnaPorHoja->setChecked(true);
    botonAyuda =
        boton(this, Controles::botonAyuda, "Ay&uda", rectTwips(3360, 1440, AnchoBoton, AltoBoton));
    setKeyRole(botonAyuda, KeyRole::Help);

    crearBotonesVista(ColumnaBoton);
    crearPanelAjuste();
    setVista(Vista::Impresion);

    // Signals are connected before the stored choices are restored, so restoring one that differs
    // from the default runs its handler and writes the same choice back.
    conectarMarco();
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, helpContext(this)); });
    connect(casillaDorso, &QCheckBox::toggled, this, &VentanaImprimirPapel::elegirDorso);
    alElegir(opcionUnaPorHoja, this, [this] { elegirUnaPorHoja(); });
    alElegir(opcionDosPorHoja, this, [this] { elegirDosPorHoja(); });
    alElegir(opcionDorsoVertical, this,
             [] { GuardarReplica(ClaveDorsoBoleto, QStringLiteral("V")); });
    alElegir(opcionDorsoApaisado, this,
             [] { GuardarReplica(ClaveDorsoBoleto, QStringLiteral("H")); });

    // Load: slip 1 of the played set (a failure leaves the preview empty), then the per-sheet
    // choice, the back feed, the back flag and the calibration; each step runs whatever the
    // earlier ones did.
    vistaBoleto->Cargar();
    try {
        // A stored 2 checks the second option, and elegirDosPorHoja then runs during the load; a
        // stored 1 matches the default and emits nothing.
        elegirPorHoja();
    } catch (const std::exception &) {
    }
    try {
        if (LeerDorsoBoleto() == QLatin1String("V"))
            opcionDorsoVertical->setChecked(true);
        else
            opcionDorsoApaisado->setChecked(true);
    } catch (const std::exception &) {
    }
    try {
        // Only the flag is loaded here; the check box follows in the first showEvent.
        m_dorso = LeerDorso();
    } catch (const std::exception &) {
    }
    try {
        cargarAjuste();
    } catch (const std::exception &) {
    }
}

VentanaImprimirPapel::~VentanaImprimirPapel() = default;

void VentanaImprimirPapel::crearPanelAjuste()
{
    crearPanel<DibujoReplica>(AnchoVentana, rectTwips(120, 120, 3240, 2280));
    // The panel hides the per-sheet choice and help button it is raised above.
    panelAjuste->setAutoFillBackground(true);
    // Letter positions come from the rectangle that DibujoReplica paints, so both must keep using
    // the same helpers.
    const QRect b = DibujoReplica::boleto(dibujoAjuste->size());
    letraPrimera =
        letra(Controles::letraPrimera, "a", QPoint(b.center().x(), DibujoReplica::abajo(b) - 6));
    letraSegunda = letra(Controles::letraSegunda, "b", QPoint(b.left() + 24, b.center().y()));

    etiquetaMedidas = new QLabel(TextoMedidas, panelAjuste);
    setControlName(etiquetaMedidas, Controles::etiquetaMedidas);
    etiquetaMedidas->setWordWrap(true);
    etiquetaMedidas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etiquetaMedidas->setGeometry(rectTwips(120, 2640, AnchoVentana - 480, 1200));

    // Builds a label and its box on one row. A maximo of 0 leaves the box's length limit alone;
    // the margins pass 2.
    const auto caja = [this](const QString &nombre, const char *titulo, int y, int maximo) {
        auto *l = new QLabel(QString::fromLatin1(titulo), panelAjuste);
        l->setGeometry(rectTwips(3600, y + 30, 1200, 285));
        QLineEdit *t = cajaNumerica(rectTwips(4860, y, 1200, 330));
        t->setObjectName(nombre);
        if (maximo > 0)
            t->setMaxLength(maximo);
        return t;
    };
    textosDistancias[0] = caja(Controles::textosDistancias.element(0), "a =", 120, 0);
    textosDistancias[1] = caja(Controles::textosDistancias.element(1), "b =", 540, 0);
    textoMargenIzq = caja(Controles::textoMargenIzq.text(), "Margen Izq", 960, 2);
    textoMargenSup = caja(Controles::textoMargenSup.text(), "Margen Sup", 1380, 2);

    casillaDorso = new QCheckBox(QStringLiteral("Imp.dorso boletos"), panelAjuste);
    setControlName(casillaDorso, Controles::casillaDorso);
    casillaDorso->setGeometry(rectTwips(3600, 1860, 2640, 300));
    opcionDorsoVertical = opcion(panelAjuste, Controles::opcionDorsoVertical, "Vertical",
                                 rectTwips(3840, 2220, 1320, 300));
    opcionDorsoApaisado = opcion(panelAjuste, Controles::opcionDorsoApaisado, "Apaisado",
                                 rectTwips(5220, 2220, 1320, 300));
    // Vertical is the starting feed, and both options stay disabled until elegirDorso finds the
    // back box checked.
    opcionDorsoVertical->setChecked(true);
    opcionDorsoVertical->setEnabled(false);
    opcionDorsoApaisado->setEnabled(false);

    crearBotonesPanel("&Ay&uda");
}

void VentanaImprimirPapel::cargarAjuste()
{
    const CalibracionGuardada c = LeerCalibracionReplica();
    ponerCajas(c.DH, c.DV, c.margenIzq, c.margenSup);
    // The boxes show the stored numbers, while m_calibracion holds the same calibration converted
    // by enTwips(); the two must be updated together.
    m_calibracion = c.enTwips();
}

void VentanaImprimirPapel::ponerCajas(qint32 a, qint32 b, qint32 margenIzq, qint32 margenSup)
{
    textosDistancias[0]->setText(QString::number(a));
    textosDistancias[1]->setText(QString::number(b));
    // QLineEdit::setText cuts to the maximum length, which is 2 for the margins, so 120 would
    // appear as 12. That is why these two boxes go through setTextUncut.
    setTextUncut(*textoMargenIzq, QString::number(margenIzq));
    setTextUncut(*textoMargenSup, QString::number(margenSup));
}

void VentanaImprimirPapel::elegirPorHoja()
{
    // Any stored value other than 1 selects two per sheet.
    if (LeerPorPagina() != 1)
        opcionDosPorHoja->setChecked(true);
    else
        opcionUnaPorHoja->setChecked(true);
}

void VentanaImprimirPapel::vistaCambiada()
{
    // The calibration panel stays above the print view it hides.
    panelAjuste->raise();
}

DisposicionReplica VentanaImprimirPapel::disposicion() const
{
    // The feed option counts only for back printing; on white paper the layout is Apaisada even
    // though Vertical may still be checked in the disabled options.
    return m_dorso && opcionDorsoVertical->isChecked() ? DisposicionReplica::Vertical
                                                       : DisposicionReplica::Apaisada;
}

GeometriaBoleto VentanaImprimirPapel::geometria() const
{
    return GeometriaReplica(m_calibracion, disposicion());
}

ContornoReplica VentanaImprimirPapel::contorno() const
{
    ContornoReplica c;
    c.calibracion = m_calibracion;
    c.desplazamiento = m_desplazamiento;
    // The frame is requested only for a real print on white paper, not on slip backs or in the
    // calibration test.
    c.marco = !m_dorso && !m_enPrueba;
    c.disposicion = disposicion();
    return c;
}

int VentanaImprimirPapel::numeroBoletos() const
{
    qint64 boletos = 0;
    // A set that cannot be counted becomes 0 slips instead of an error, and the preview is told
    // that count too. So asking for the number also refreshes the preview's own.
    try {
        boletos = NumBoletos(m_fuente.conjunto().jugadas);
    } catch (const std::exception &) {
        boletos = 0;
    }
    vistaBoleto->Recontar(boletos);
    return int(std::min<qint64>(boletos, std::numeric_limits<int>::max()));
}

void VentanaImprimirPapel::showEvent(QShowEvent *event)
{
    MarcoImpresion::showEvent(event);
    // The stored choices are applied on the first showing only; later ones keep what the user has
    // selected.
    if (m_mostrada)
        return;
    m_mostrada = true;
    runGuarded(this, [this] {
        // The box goes first because its handler may change the sheet choice that elegirPorHoja
        // then reads. With back printing and 2 per sheet both stored, checking the box stores 1,
        // and one per sheet ends up selected.
        casillaDorso->setChecked(m_dorso);
        elegirPorHoja();
    });
}

void VentanaImprimirPapel::fijarDorso(bool dorso)
{
    // Goes through the check box so that a change runs elegirDorso, which saves it and enables the
    // feed options.
    casillaDorso->setChecked(dorso);
}

void VentanaImprimirPapel::elegirDorso()
{
    if (casillaDorso->isChecked()) {
        m_dorso = true;
        GuardarReplica(ClaveDorso, QStringLiteral("1"));
        // When this changes the radio, elegirUnaPorHoja already stores the 1; the write below also
        // covers a radio that was checked before.
        opcionUnaPorHoja->setChecked(true);
        GuardarReplica(ClavePorPagina, QStringLiteral("1"));
    } else {
        // Switching the back off leaves the sheet choice alone, so elegirDosPorHoja can clear the
        // box without its own selection being undone.
        m_dorso = false;
        GuardarReplica(ClaveDorso, QStringLiteral("0"));
    }
    opcionDorsoVertical->setEnabled(m_dorso);
    opcionDorsoApaisado->setEnabled(m_dorso);
}

void VentanaImprimirPapel::elegirUnaPorHoja()
{
    GuardarReplica(ClavePorPagina, QStringLiteral("1"));
}

// If the back box was checked, clearing it runs elegirDorso first, which resets m_dorso and stores
// 0 before the 2 is written.
void VentanaImprimirPapel::elegirDosPorHoja()
{
    // Back printing is one slip a sheet.
    casillaDorso->setChecked(false);
    GuardarReplica(ClavePorPagina, QStringLiteral("2"));
}

bool VentanaImprimirPapel::cajasValidas()
{
    if (textosDistancias[0]->text().isEmpty() || textosDistancias[1]->text().isEmpty()) {
        Messages::information(this, AvisoCajaVacia);
        return false;
    }
    if (textoMargenIzq->text().isEmpty() || textoMargenSup->text().isEmpty()) {
        Messages::information(this, AvisoMargenVacio);
        return false;
    }
    bool valido;
    try {
        const CalibracionReplica c =
            CalibracionDeCajas(textosDistancias[0]->text(), textosDistancias[1]->text(),
                               textoMargenIzq->text(), textoMargenSup->text())
                .enTwips();
        // Both layouts must be in range, not just the selected one, so switching the feed
        // afterwards does not need a new check.
        valido = GeometriaReplicaEnRango(c, DisposicionReplica::Apaisada) &&
                 GeometriaReplicaEnRango(c, DisposicionReplica::Vertical);
    } catch (const Error &) {
        // A box text that CalibracionDeCajas rejects with an Error is reported like an
        // out-of-range value; other exceptions pass on to the caller.
        valido = false;
    }
    if (!valido)
        Messages::information(this, QString::fromUtf8(AvisoAjusteFueraDeRango));
    return valido;
}

void VentanaImprimirPapel::guardarAjuste()
{
    const CalibracionGuardada c =
        CalibracionDeCajas(textosDistancias[0]->text(), textosDistancias[1]->text(),
                           textoMargenIzq->text(), textoMargenSup->text());
    // Stored before m_calibracion changes: if saving throws, the window goes on with its previous
    // calibration.
    GuardarCalibracionReplica(c);
    m_calibracion = c.enTwips();
}

void VentanaImprimirPapel::ImprimirTodos(qint32 Lim1, qint32 Lim2)
{
    imprimirGuardado([this, Lim1, Lim2](EventPump &bomba) {
        const qint64 boletos = BoletosEnRango(numeroBoletos(), Lim1, Lim2);
        // Rounds up, so an odd last slip gets its own sheet: 7 slips at two per sheet make (7 + 1)
        // / 2 = 4 pages.
        const qint64 paginas = opcionDosPorHoja->isChecked() ? (boletos + 1) / 2 : boletos;
        if (!ConfirmarPaginas(this, boletos, paginas))
            return;
        if (m_avisado < MarcasAvisado) {
            const Message pregunta{
                preguntaPapel(casillaDorso->isChecked(), opcionDorsoVertical->isChecked()),
                Icon::Information, Buttons::OkCancel, Answer::Ok};
            const Answer respuesta = Messages::show(this, pregunta);
            // Set before the answer is examined, so the prompt is not repeated after a cancel
            // either, until done() resets the counter.
            m_avisado = MarcasAvisado;
            if (respuesta != Answer::Ok)
                return;
        }
        const BusyGuard ocupado(m_ocupado);
        TrabajoReplica t;
        // contorno() copies m_desplazamiento into t, so this run starts from the offset where the
        // last one stopped.
        t.contorno = contorno();
        t.dosPorHoja = opcionDosPorHoja->isChecked();
        t.geometria = geometria();
        // Set and name are fetched once, before printing starts, so the whole run uses the same
        // ones.
        const ConjuntoJugado jugado = m_fuente.conjunto();
        const QString nombre = m_fuente.nombre();
        // The offset keeps the value the run reached, also when it stops on an error.
        struct Guardar
        {
            qint16 &destino;
            const qint16 &origen;
            // Runs on normal exit and on an exception alike. t is declared earlier and is
            // destroyed later, so origen still refers to a live value here.
            ~Guardar() { destino = origen; }
        } guardar{m_desplazamiento, t.contorno.desplazamiento};
        printWithProgress(this, paginas, [&](PrintStop &detener) {
            PrintSurface &s = printerSurface(detener);
            // Inside the print: a print system that keeps the printer's paper waiting is
            // stopped like the rest of the print.
            s.setPaperSize(PrintSurface::PaperA4);
            s.setOrientation(PrintSurface::Portrait);
            s.setFont(PrintFont{QStringLiteral("Arial"), 8, true});
            PrintJob trabajo(s);
            ImprimirReplicas(s, jugado, Lim1, Lim2, t, nombre, [&detener] { detener.page(); });
            trabajo.end();
        });
        bomba.flush();
    });
}

void VentanaImprimirPapel::restaurarCajas()
{
    ponerCajas(DHFabrica, DVFabrica, MgIzqFabrica, MgSupFabrica);
}

void VentanaImprimirPapel::imprimirPrueba()
{
    pruebaGuardada([this](PrintSurface &s) {
        s.setFont(PrintFont{QStringLiteral("Arial"), 8, true});
        s.setPaperSize(PrintSurface::PaperA4);
        s.setOrientation(PrintSurface::Portrait);
        // The sheet choice and the calibration are saved before drawing, because contorno() reads
        // m_calibracion and not the boxes.
        GuardarReplica(ClavePorPagina,
                       opcionUnaPorHoja->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
        guardarAjuste();
        // Makes contorno() leave out the frame, so it must be set before that call and cleared
        // before the next real print.
        m_enPrueba = true;
        ImprimirContornoReplica(s, contorno());
        m_enPrueba = false;
    });
    // If drawing throws, the reset inside the callback is skipped; this one clears the flag once
    // pruebaGuardada has returned.
    m_enPrueba = false;
}

void VentanaImprimirPapel::guardarParaImprimir()
{
    setPrinterPaper(PrintSurface::PaperA4, PrintSurface::Portrait);
    guardarAjuste();
    // Makes sure a real print does not inherit the test state, which would drop the frame on white
    // paper.
    m_enPrueba = false;
}

void VentanaImprimirPapel::entregarAjuste(ImportacionAbierta &importacion)
{
    // The geometry comes from m_calibracion, so edits in the boxes count here only after
    // guardarAjuste has run.
    importacion.recibirGeometria(geometria());
    if (casillaDorso->isChecked()) {
        // Toggling already stores the feed, but the initial Vertical emits no signal; writing it
        // here stores the letter in that case too.
        GuardarReplica(ClaveDorsoBoleto, opcionDorsoVertical->isChecked() ? QStringLiteral("V")
                                                                          : QStringLiteral("H"));
        importacion.elegirDestinoReplica(ImportacionAbierta::DestinoReplica::DorsoBoletos);
    } else {
        importacion.elegirDestinoReplica(ImportacionAbierta::DestinoReplica::Folios);
    }
}

void VentanaImprimirPapel::done(int resultado)
{
    // QDialog's accept() and reject() both go through done(), so closing the window either way
    // brings the paper prompt back for its next use.
    m_avisado = 0;
    QDialog::done(resultado);
}
