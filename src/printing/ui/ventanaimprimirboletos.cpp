/*
 * Prints played columns on official slips and keeps the four distances that calibrate where the
 * marks fall. The constructor builds the window and its panel, wires the signals and then loads
 * preview, orientation, distances and geometry in that order. orientacion() reads the radio
 * buttons directly; their handlers relabel the drawing and, once m_cargada is set, also refill the
 * boxes. After the load, box texts reach m_geometria through guardarAjuste, and both ImprimirTodos
 * and entregarAjuste work from m_geometria, not from the boxes.
 */
#include "ventanaimprimirboletos.h"

#include "avanceimpresion.h"
#include "caraboleto.h"
#include "platform/eventpump.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/twips.h"
#include "printing/importacionabierta.h"
#include "vistaboleto.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

namespace {

// Layout lengths are in twips, 1440 to the inch, so the window is 5 inches wide.
constexpr int AnchoVentana = 7200;
constexpr int ColumnaBoton[] = {180, 1920, 3660, 5400};

const QString AvisoCajaVacia = QStringLiteral(
    "Tiene que introducir un valor en cada uno de los cuatro parámetros de ajuste de la "
    "impresora. Puede restaurar a los valores predeterminados.");
const QString AvisoOrientacion = QStringLiteral(
    "Al modificar la orientación del papel se cambiarán los valores de a, b, c y d.");

QString preguntaOrientacion(OrientacionBoleto orientacion)
{
    if (orientacion == OrientacionBoleto::Vertical) {
        return QStringLiteral("Por favor introduzca en la impresora boletos de quiniela con su "
                              "lado estrecho al frente, con los nombres de los equipos arriba.");
    }
    return QStringLiteral("Por favor introduzca en la impresora boletos de quiniela con su lado "
                          "ancho al frente, con el partido uno arriba.");
}

// The slip in the calibration panel, its sign boxes and the four gaps a, b, c, d measure.
class DibujoBoleto : public QWidget
{
public:
    explicit DibujoBoleto(QWidget *parent) : QWidget(parent) {}

    // The slip and its grid of sign boxes, in the widget's pixels.
    static QRect boleto(const QSize &tam)
    {
        // Integer arithmetic: a 240x180 widget gives a slip at (20, 36) of 200x100 pixels.
        return QRect(tam.width() / 12, tam.height() / 5, tam.width() * 10 / 12,
                     tam.height() * 10 / 18);
    }
    static QRect rejilla(const QSize &tam)
    {
        const QRect b = boleto(tam);
        // adjusted() moves the edges themselves, so right and bottom take negative values: the
        // 200x100 slip at (20, 36) gives a grid at (48, 52) of 150x64.
        return b.adjusted(b.width() / 7, b.height() / 6, -b.width() / 9, -b.height() / 5);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect b = boleto(size());
        const QRect r = rejilla(size());
        p.fillRect(b, QColor(255, 250, 235));
        p.setPen(QColor(160, 60, 40));
        p.drawRect(b);
        // Doubles keep rounding from piling up over the columns: a grid 150 pixels wide has cells
        // of 6.25, where an integer 6 would leave 6 pixels unused at the right.
        const double ancho = r.width() / 24.0;
        const double alto = r.height() / 14.0;
        for (int f = 0; f < 14; ++f) {
            for (int c = 0; c < 24; ++c) {
                p.drawRect(
                    QRectF(r.left() + c * ancho + 1, r.top() + f * alto + 1, ancho - 2, alto - 2));
            }
        }
        // The four blue segments cross the gaps between the slip's edge and the grid, level with
        // the grid's centre; crearPanelAjuste puts the letters next to them.
        p.setPen(QPen(Qt::blue, 1));
        const int medioY = r.center().y();
        const int medioX = r.center().x();
        p.drawLine(b.left(), medioY, r.left(), medioY);
        p.drawLine(r.right(), medioY, b.right(), medioY);
        p.drawLine(medioX, b.top(), medioX, r.top());
        p.drawLine(medioX, r.bottom(), medioX, b.bottom());
    }
};

} // namespace

VentanaImprimirBoletos::VentanaImprimirBoletos(FuenteBoletos fuente, QWidget *parent)
    : MarcoImpresion(std::move(fuente), parent)
{
    setHelpContext(this, 1500);
    // Load step 1: the preview's layout.
    crearVentana(Controles::ventana, "Corvanta [Imprimir en Boletos oficiales]", AnchoVentana,
                 QPoint((AnchoVentana - 3120) / 2, 120));
    crearBotonesVista(ColumnaBoton);
    crearPanelAjuste();
    setVista(Vista::Impresion);

    // Connected before the load, so a stored orientation that changes the checked radio also
    // relabels the drawing. m_cargada is still false at that point, which keeps the handlers from
    // showing their notice or filling the boxes.
    conectarMarco();
    // toggled also fires on the radio that is being switched off, so the argument is tested;
    // otherwise one change would run both handlers.
    connect(opcionVertical, &QRadioButton::toggled, this, [this](bool elegida) {
        if (elegida)
            elegirVertical();
    });
    connect(opcionApaisada, &QRadioButton::toggled, this, [this](bool elegida) {
        if (elegida)
            elegirApaisada();
    });

    // Load step 2: slip 1 of the played set (a failure leaves the preview empty).
    vistaBoleto->Cargar();
    // Step 3: the stored orientation and its distances.
    try {
        // If reading the distances throws after the radio was set, the orientation stays changed
        // and the boxes stay empty; the steps below still run.
        cargarAjuste();
    } catch (const std::exception &) {
    }
    // Step 4.
    m_cargada = true;
    // Step 5: the geometry.
    try {
        // Works from the boxes as the previous step left them; if it throws, m_geometria keeps its
        // initial value.
        m_geometria = GeometriaDeCarga(orientacion(), cajas());
    } catch (const std::exception &) {
    }
}

VentanaImprimirBoletos::~VentanaImprimirBoletos() = default;

void VentanaImprimirBoletos::crearPanelAjuste()
{
    crearPanel<DibujoBoleto>(AnchoVentana, rectTwips(120, 120, 3600, 3600));
    // The letters are placed from the same two rectangles that paintEvent draws, so they follow
    // the blue segments. For a 240x180 drawing the first letter gets x = (20 + 48) / 2 = 34.
    const QSize tam = dibujoAjuste->size();
    const QRect b = DibujoBoleto::boleto(tam);
    const QRect r = DibujoBoleto::rejilla(tam);
    letraPrimera =
        letra(Controles::letraPrimera, "a", QPoint((b.left() + r.left()) / 2, r.center().y() - 10));
    letraSegunda =
        letra(Controles::letraSegunda, "b", QPoint(r.center().x() + 10, (b.top() + r.top()) / 2));
    letraTercera = letra(Controles::letraTercera, "c",
                         QPoint((r.right() + b.right()) / 2, r.center().y() - 10));
    letraCuarta = letra(Controles::letraCuarta, "d",
                        QPoint(r.center().x() + 10, (r.bottom() + b.bottom()) / 2));

    marcoOrientacion = new QGroupBox(QStringLiteral("Impresión"), panelAjuste);
    setControlName(marcoOrientacion, Controles::marcoOrientacion);
    marcoOrientacion->setGeometry(rectTwips(4080, 120, 2640, 1140));
    opcionApaisada = new QRadioButton(QStringLiteral("Apaisada"), marcoOrientacion);
    setControlName(opcionApaisada, Controles::opcionApaisada);
    opcionApaisada->setGeometry(rectTwips(240, 330, 2040, 300));
    opcionVertical = new QRadioButton(QStringLiteral("Vertical"), marcoOrientacion);
    setControlName(opcionVertical, Controles::opcionVertical);
    opcionVertical->setGeometry(rectTwips(240, 720, 2040, 300));
    // Set before the constructor connects toggled, so no handler runs. This is the orientation
    // that remains when none is stored.
    opcionApaisada->setChecked(true);

    const char *const letras[] = {"a =", "b =", "c =", "d ="};
    for (int i = 0; i < 4; ++i) {
        // Rows are 480 twips apart, from 1500 for a to 2940 for d.
        const int y = 1500 + 480 * i;
        etiquetasDistancias[size_t(i)] = new QLabel(QString::fromLatin1(letras[i]), panelAjuste);
        setControlName(etiquetasDistancias[size_t(i)], Controles::etiquetasDistancias, i);
        etiquetasDistancias[size_t(i)]->setGeometry(rectTwips(4320, y + 30, 600, 285));
        textosDistancias[size_t(i)] = cajaNumerica(rectTwips(4980, y, 1200, 330));
        setControlName(textosDistancias[size_t(i)], Controles::textosDistancias, i);
    }

    crearBotonesPanel("Ay&uda");
}

void VentanaImprimirBoletos::cargarAjuste()
{
    const std::optional<OrientacionBoleto> guardada = OrientacionGuardada();
    // With nothing stored, the boxes stay empty and Apaisada stays checked.
    if (!guardada)
        return;
    if (*guardada == OrientacionBoleto::Vertical)
        opcionVertical->setChecked(true);
    else
        opcionApaisada->setChecked(true);
    // The boxes are filled here because the handlers return early during the load, and a radio
    // that was already checked emits no signal at all.
    ponerCajas(DistanciasGuardadas(*guardada));
}

OrientacionBoleto VentanaImprimirBoletos::orientacion() const
{
    return opcionVertical->isChecked() ? OrientacionBoleto::Vertical : OrientacionBoleto::Apaisada;
}

int VentanaImprimirBoletos::numeroBoletos() const
{
    // Caps the 64-bit count at the largest int, so a huge set cannot wrap round to a negative
    // number.
    return int(std::min<qint64>(vistaBoleto->numBoletos(), std::numeric_limits<int>::max()));
}

DistanciasBoleto VentanaImprimirBoletos::cajas() const
{
    DistanciasBoleto d;
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = textosDistancias[i]->text();
    return d;
}

void VentanaImprimirBoletos::ponerCajas(const DistanciasBoleto &distancias)
{
    for (size_t i = 0; i < distancias.size(); ++i)
        textosDistancias[i]->setText(distancias[i]);
}

bool VentanaImprimirBoletos::cajasValidas()
{
    // Empty boxes are reported first, so the range check below gets four non-empty texts. The
    // first failure shows its message and ends the check.
    const DistanciasBoleto d = cajas();
    for (const QString &texto : d) {
        if (texto.isEmpty()) {
            Messages::information(this, AvisoCajaVacia);
            return false;
        }
    }
    if (!AjusteEnRango(orientacion(), d)) {
        Messages::information(this, QString::fromUtf8(AvisoAjusteFueraDeRango));
        return false;
    }
    return true;
}

void VentanaImprimirBoletos::guardarAjuste()
{
    const DistanciasBoleto d = cajas();
    // Storing comes first: if it throws, m_geometria still holds the values from before the call.
    GuardarAjuste(orientacion(), d);
    m_geometria = GeometriaDeDistancias(orientacion(), d);
}

void VentanaImprimirBoletos::ImprimirTodos(qint32 Lim1, qint32 Lim2)
{
    imprimirGuardado([this, Lim1, Lim2](EventPump &bomba) {
        const qint64 boletos = BoletosEnRango(numeroBoletos(), Lim1, Lim2);
        // Each slip is a page of its own here, so the same count is passed for slips and for
        // pages.
        if (!ConfirmarPaginas(this, boletos, boletos))
            return;
        // Read once, so the feeding prompt and the printed marks agree on the orientation.
        const OrientacionBoleto o = orientacion();
        const Message pregunta{preguntaOrientacion(o), Icon::Information, Buttons::OkCancel,
                               Answer::Ok};
        if (Messages::show(this, pregunta) != Answer::Ok)
            return;
        // Created after both prompts, so cancelling either one returns before the guard exists. It
        // lives until the lambda ends, past the print and the final flush.
        const BusyGuard ocupado(m_ocupado);
        printWithProgress(this, boletos, [&](PrintStop &detener) {
            PrintSurface &s = printerSurface(detener);
            PrintJob trabajo(s);
            ImprimirCaraBoletos(s, m_fuente.conjunto(), Lim1, Lim2, m_geometria, o,
                                m_fuente.nombre(), [&detener] { detener.page(); });
            // Reached only when ImprimirCaraBoletos returns normally; an exception skips it and
            // leaves through the destructor of trabajo.
            trabajo.end();
        });
        bomba.flush();
    });
}

void VentanaImprimirBoletos::restaurarCajas()
{
    // Only the box texts change; m_geometria and the stored distances stay as they are until
    // guardarAjuste runs.
    ponerCajas(DistanciasFabrica(orientacion()));
}

void VentanaImprimirBoletos::imprimirPrueba()
{
    // The test is drawn from the boxes as they read at that moment, not from m_geometria. Saving
    // goes in as a second callback, and pruebaGuardada decides when to call it.
    pruebaGuardada([this](PrintSurface &s) { ImprimirPruebaCara(s, orientacion(), cajas()); },
                   [this] { guardarAjuste(); });
}

void VentanaImprimirBoletos::entregarAjuste(ImportacionAbierta &importacion)
{
    importacion.recibirGeometria(m_geometria);
}

void VentanaImprimirBoletos::elegirApaisada()
{
    letraPrimera->setText(QStringLiteral("a"));
    letraSegunda->setText(QStringLiteral("b"));
    letraTercera->setText(QStringLiteral("c"));
    letraCuarta->setText(QStringLiteral("d"));
    if (!m_cargada)
        return;
    Messages::information(this, AvisoOrientacion);
    // Replaces whatever the boxes hold, so edits that were not saved are lost when the orientation
    // changes.
    runGuarded(this, [this] { ponerCajas(DistanciasGuardadas(OrientacionBoleto::Apaisada)); });
}

void VentanaImprimirBoletos::elegirVertical()
{
    // The drawing does not turn; the letters trade places instead. The left gap is a for landscape
    // slips and b here, the top gap goes from b to a, and c and d swap in the same way.
    letraPrimera->setText(QStringLiteral("b"));
    letraSegunda->setText(QStringLiteral("a"));
    letraTercera->setText(QStringLiteral("d"));
    letraCuarta->setText(QStringLiteral("c"));
    if (!m_cargada)
        return;
    Messages::information(this, AvisoOrientacion);
    runGuarded(this, [this] {
        ponerCajas(DistanciasGuardadas(OrientacionBoleto::Vertical,
                                       DistanciasFabrica(OrientacionBoleto::Vertical)));
    });
}
