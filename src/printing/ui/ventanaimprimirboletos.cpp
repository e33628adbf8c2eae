#include "ventanaimprimirboletos.h"

#include "caraboleto.h"
#include "platform/eventpump.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/impresora.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "printing/importacionabierta.h"
#include "season/ui/teclas.h"
#include "vistaboleto.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

namespace {

constexpr int AnchoVentana = 7200;
constexpr int AltoVentana = 5520;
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
        return QRect(tam.width() / 12, tam.height() / 5, tam.width() * 10 / 12,
                     tam.height() * 10 / 18);
    }
    static QRect rejilla(const QSize &tam)
    {
        const QRect b = boleto(tam);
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
        const double ancho = r.width() / 24.0;
        const double alto = r.height() / 14.0;
        for (int f = 0; f < 14; ++f) {
            for (int c = 0; c < 24; ++c) {
                p.drawRect(
                    QRectF(r.left() + c * ancho + 1, r.top() + f * alto + 1, ancho - 2, alto - 2));
            }
        }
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
    : MarcoImpresion(parent), m_fuente(std::move(fuente))
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Corvanta [Imprimir en Boletos oficiales]"));
    setFixedSize(twipsToPixels(AnchoVentana), twipsToPixels(AltoVentana));

    // Load step 1: the preview's layout.
    Picture3 = new VistaBoleto(m_fuente.conjunto, this);
    Picture3->move(twipsToPixels((AnchoVentana - 3120) / 2), twipsToPixels(120));

    crearBotonesVista(ColumnaBoton);
    crearPanelAjuste();
    setVista(Vista::Impresion);

    conectarMarco();
    connect(Command4, &QPushButton::clicked, this, &VentanaImprimirBoletos::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &VentanaImprimirBoletos::Command5_Click);
    connect(Command7, &QPushButton::clicked, this, &VentanaImprimirBoletos::Command7_Click);
    connect(Command10, &QPushButton::clicked, this, &VentanaImprimirBoletos::Command10_Click);
    connect(Option1, &QRadioButton::toggled, this, [this](bool elegida) {
        if (elegida)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool elegida) {
        if (elegida)
            Option2_Click();
    });

    // Load step 2: slip 1 of the played set (a failure leaves the preview empty).
    Picture3->Cargar();
    // Step 3: the stored orientation and its distances.
    try {
        cargarAjuste();
    } catch (const std::exception &) {
    }
    // Step 4.
    m_cargada = true;
    // Step 5: the geometry.
    try {
        m_geometria = GeometriaDeCarga(orientacion(), cajas());
    } catch (const std::exception &) {
    }
}

VentanaImprimirBoletos::~VentanaImprimirBoletos() = default;

void VentanaImprimirBoletos::crearPanelAjuste()
{
    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    Picture2->setGeometry(rectTwips(120, 120, AnchoVentana - 240, 4620));

    auto *dibujo = new DibujoBoleto(Picture2);
    Picture1 = dibujo;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rectTwips(120, 120, 3600, 3600));
    const QSize tam = Picture1->size();
    const QRect b = DibujoBoleto::boleto(tam);
    const QRect r = DibujoBoleto::rejilla(tam);
    Label3 = letra("Label3", "a", QPoint((b.left() + r.left()) / 2, r.center().y() - 10));
    Label4 = letra("Label4", "b", QPoint(r.center().x() + 10, (b.top() + r.top()) / 2));
    Label5 = letra("Label5", "c", QPoint((r.right() + b.right()) / 2, r.center().y() - 10));
    Label6 = letra("Label6", "d", QPoint(r.center().x() + 10, (r.bottom() + b.bottom()) / 2));

    Frame1 = new QGroupBox(QStringLiteral("Impresión"), Picture2);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(rectTwips(4080, 120, 2640, 1140));
    Option2 = new QRadioButton(QStringLiteral("Apaisada"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(rectTwips(240, 330, 2040, 300));
    Option1 = new QRadioButton(QStringLiteral("Vertical"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(rectTwips(240, 720, 2040, 300));
    Option2->setChecked(true);

    const char *const letras[] = {"a =", "b =", "c =", "d ="};
    for (int i = 0; i < 4; ++i) {
        const int y = 1500 + 480 * i;
        Label7[size_t(i)] = new QLabel(QString::fromLatin1(letras[i]), Picture2);
        Label7[size_t(i)]->setObjectName(QStringLiteral("Label7_%1").arg(i));
        Label7[size_t(i)]->setGeometry(rectTwips(4320, y + 30, 600, 285));
        auto *caja = new QLineEdit(Picture2);
        caja->setObjectName(QStringLiteral("Text1_%1").arg(i));
        caja->setGeometry(rectTwips(4980, y, 1200, 330));
        caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sinMenuContextual(caja);
        caja->installEventFilter(this);
        Text1[size_t(i)] = caja;
    }

    crearBotonesPanel("Ay&uda");
}

void VentanaImprimirBoletos::cargarAjuste()
{
    const std::optional<OrientacionBoleto> guardada = OrientacionGuardada();
    if (!guardada)
        return;
    if (*guardada == OrientacionBoleto::Vertical)
        Option1->setChecked(true);
    else
        Option2->setChecked(true);
    ponerCajas(DistanciasGuardadas(*guardada));
}

OrientacionBoleto VentanaImprimirBoletos::orientacion() const
{
    return Option1->isChecked() ? OrientacionBoleto::Vertical : OrientacionBoleto::Apaisada;
}

int VentanaImprimirBoletos::numeroBoletos() const
{
    return int(std::min<qint64>(Picture3->numBoletos(), std::numeric_limits<int>::max()));
}

DistanciasBoleto VentanaImprimirBoletos::cajas() const
{
    DistanciasBoleto d;
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = Text1[i]->text();
    return d;
}

void VentanaImprimirBoletos::ponerCajas(const DistanciasBoleto &distancias)
{
    for (size_t i = 0; i < distancias.size(); ++i)
        Text1[i]->setText(distancias[i]);
}

bool VentanaImprimirBoletos::cajasValidas()
{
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
    GuardarAjuste(orientacion(), d);
    m_geometria = GeometriaDeDistancias(orientacion(), d);
}

void VentanaImprimirBoletos::ImprimirTodos(qint32 Lim1, qint32 Lim2)
{
    imprimirGuardado([this, Lim1, Lim2](EventPump &bomba) {
        const OrientacionBoleto o = orientacion();
        const Message pregunta{preguntaOrientacion(o), Icon::Information, Buttons::OkCancel,
                               Answer::Ok};
        if (Messages::show(this, pregunta) != Answer::Ok)
            return;
        PrintSurface &s = printerSurface();
        const BusyGuard ocupado(m_ocupado);
        PrintJob trabajo(s);
        ImprimirCaraBoletos(s, m_fuente.conjunto(), Lim1, Lim2, m_geometria, o, m_fuente.nombre(),
                            [&bomba] { bomba.flush(); });
        trabajo.end();
        bomba.flush();
    });
}

void VentanaImprimirBoletos::Command4_Click()
{
    if (m_ocupado.isBusy())
        return;
    ponerCajas(DistanciasFabrica(orientacion()));
}

void VentanaImprimirBoletos::Command5_Click()
{
    if (m_ocupado.isBusy() || !cajasValidas())
        return;
    runGuarded(this, [this] {
        const BusyGuard ocupado(m_ocupado);
        PasoImpresora();
        PrintSurface &s = printerSurface();
        PrintJob trabajo(s);
        ImprimirPruebaCara(s, orientacion(), cajas());
        trabajo.end();
        EventPump().flush();
        guardarAjuste();
    });
}

void VentanaImprimirBoletos::Command7_Click()
{
    if (m_ocupado.isBusy() || !cajasValidas())
        return;
    setVista(Vista::Impresion);
    runGuarded(this, [this] { guardarAjuste(); });
}

void VentanaImprimirBoletos::Command10_Click()
{
    if (!cajasValidas())
        return;
    runGuarded(this, [this] {
        guardarAjuste();
        if (ImportacionAbierta *importacion = importacionAbierta())
            importacion->recibirGeometria(m_geometria);
        accept();
    });
}

void VentanaImprimirBoletos::Option2_Click()
{
    Label3->setText(QStringLiteral("a"));
    Label4->setText(QStringLiteral("b"));
    Label5->setText(QStringLiteral("c"));
    Label6->setText(QStringLiteral("d"));
    if (!m_cargada)
        return;
    Messages::information(this, AvisoOrientacion);
    runGuarded(this, [this] { ponerCajas(DistanciasGuardadas(OrientacionBoleto::Apaisada)); });
}

void VentanaImprimirBoletos::Option1_Click()
{
    Label3->setText(QStringLiteral("b"));
    Label4->setText(QStringLiteral("a"));
    Label5->setText(QStringLiteral("d"));
    Label6->setText(QStringLiteral("c"));
    if (!m_cargada)
        return;
    Messages::information(this, AvisoOrientacion);
    runGuarded(this, [this] {
        ponerCajas(DistanciasGuardadas(OrientacionBoleto::Vertical,
                                       DistanciasFabrica(OrientacionBoleto::Vertical)));
    });
}

bool VentanaImprimirBoletos::eventFilter(QObject *watched, QEvent *event)
{
    if (teclaRechazada(watched, event, {Text1[0], Text1[1], Text1[2], Text1[3]}))
        return true;
    return MarcoImpresion::eventFilter(watched, event);
}
