#include "impresionimportacion.h"

#include "avanceimpresion.h"
#include "columns/boletos.h"
#include "common/conversiones.h"
#include "common/numberformat.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/eventpump.h"
#include "platform/settings.h"
#include "platform/ui/busy.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/printsurface.h"
#include "printing/geometriareplica.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "printing/ui/replicaboleto.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "printing/ui/ventanaimprimirpapel.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr qint16 MarcasAvisado = 5;
constexpr int Partidos = 14;
constexpr int LongitudRegistro = 17;

QString valor(const char *clave, const QString &porDefecto)
{
    return Settings::get(QString::fromLatin1(Settings::kMainApp),
                         QString::fromLatin1(SeccionAjuste), QString::fromLatin1(clave),
                         porDefecto);
}

void guardarDestino(const QString &destino)
{
    Settings::save(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Importar"),
                   QStringLiteral("Imprimir"), destino);
}

double numero(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("No coinciden los tipos"));
    return v;
}

const QString PreguntaApaisada = QStringLiteral(
    "Por favor introduzca en la impresora boletos de quiniela con su lado ancho al frente, con "
    "el partido uno arriba.");
const QString PreguntaVertical = QStringLiteral(
    "Por favor introduzca en la impresora boletos de quiniela con su lado estrecho al frente, "
    "con los nombres de los equipos arriba.");
const QString PreguntaDorsoH = QStringLiteral(
    "Por favor introduzca en la impresora boletos apaisados, para imprimir por el dorso. "
    "Compruebe que las marcas del lateral izquierdo e inferiores queden dentro del boleto y más "
    "o menos en la posición original, en caso contrario varíe los márgenes en el Ajuste de "
    "impresión.");
const QString PreguntaDorsoV = QStringLiteral(
    "Por favor introduzca en la impresora boletos en vertical, para imprimir por el dorso. "
    "Compruebe que las marcas del lateral izquierdo e inferiores queden dentro del boleto y más "
    "o menos en la posición original, en caso contrario varíe los márgenes en el Ajuste de "
    "impresión.");
const QString PreguntaCuartillas = QStringLiteral(
    "Por favor introduzca en la impresora papel blanco. Se imprimirá un boleto apaisado por hoja");
const QString PreguntaFolios = QStringLiteral(
    "Por favor introduzca en la impresora papel blanco. Se imprimirán dos boletos apaisados por "
    "hoja.");

bool preguntar(QWidget *parent, const QString &texto)
{
    const Message m{texto, Icon::Information, Buttons::OkCancel, Answer::Ok};
    return Messages::show(parent, m) == Answer::Ok;
}

void situar(PrintSurface &s, double x, double y)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
}

void marca(PrintSurface &s, PrintSurface::End fin = PrintSurface::End::LineEnd)
{
    s.print(MarcaBoleto(), fin);
}

bool dorsoGuardado()
{
    return valor(ClaveDorso, QStringLiteral("1")) == QLatin1String("1");
}

bool caraApaisada()
{
    return valor(ClaveOrientacion, QStringLiteral("Apaisada")) == QLatin1String("Apaisada");
}

// One imported column: 14 signs and the Pleno al 15 goals.
struct ColumnaImportada
{
    QString signos;
    char golLocal = '0';
    char golVisitante = '0';
};

char caracter(const QString &t, qsizetype i)
{
    return i >= 0 && i < t.size() ? char(t.at(i).toLatin1()) : '0';
}

// The face layout of one column; after the first, the header, product line and goals.
void columnaCara(PrintSurface &s, const ImpresionImportacion &w, const ColumnaImportada &c, int k,
                 const QString &cabeceraApaisada, const QString &cabeceraVertical)
{
    const GeometriaBoleto &g = w.geometria;
    const bool apaisada = caraApaisada();
    s.setFont(PrintFont{QStringLiteral("Arial"), 14, true});
    for (int m = 1; m <= Partidos; ++m) {
        const int desp = DesplazamientoSigno(caracter(c.signos, m - 1));
        if (apaisada)
            situar(s, float(g.origenX) + float(3 * (k - 1) + desp) * g.pasoX,
                   float(g.origenY) + float(m - 1) * g.pasoY);
        else
            situar(s, float(g.origenX) + float(Partidos - m) * g.pasoX,
                   float(g.origenY) + float(3 * (k - 1) + desp) * g.pasoY);
        marca(s);
    }
    if (k != 1)
        return;
    s.setFontSize(12);
    if (apaisada) {
        situar(s, g.origenX + 600, 125);
        s.print(cabeceraApaisada);
        s.setFontSize(8);
        situar(s, g.origenX + 600, s.currentY() - 40);
        s.print(LineaProducto());
        s.setFontSize(14);
        situar(s, float(g.origenX) + float(7 + DesplazamientoGoles(c.golLocal)) * g.pasoX,
               float(g.origenY) + 14 * g.pasoY);
        marca(s, PrintSurface::End::Stay);
        s.setCurrentX(float(g.origenX) + float(20 + DesplazamientoGoles(c.golVisitante)) * g.pasoX);
        marca(s);
    } else {
        const float y = float(g.origenY) + 24 * g.pasoY + 20;
        situar(s, g.origenX - 200, y);
        s.print(cabeceraVertical, PrintSurface::End::Stay);
        const double ancho = s.textWidth(cabeceraVertical);
        s.setFontSize(8);
        situar(s, g.origenX + ancho, y + 60);
        s.print(LineaProducto());
        s.setFontSize(14);
        const float x = std::max(float(g.origenX) - g.pasoX, 0.0f);
        situar(s, x, float(g.origenY) + float(7 + DesplazamientoGoles(c.golLocal)) * g.pasoY);
        marca(s);
        situar(s, x, float(g.origenY) + float(20 + DesplazamientoGoles(c.golVisitante)) * g.pasoY);
        marca(s);
    }
}

struct Replica
{
    GeometriaBoleto g;
    bool apaisada = true;
    ContornoReplica contorno;
    qint32 DV = 0, MgSup = 0;
};

// The replica layout of one column. enRango: the range print's header (12 pt, weight as the
// outline left it; portrait product line 60 twips lower) rather than the shown slip's.
void columnaReplica(PrintSurface &s, const Replica &r, qint16 desplazamientoReplica,
                    const ColumnaImportada &c, int k, const QString &cabecera, bool enRango)
{
    const GeometriaBoleto &g = r.g;
    s.setFont(PrintFont{QStringLiteral("Arial"), 14, true});
    for (int m = 1; m <= Partidos; ++m) {
        const int desp = DesplazamientoSigno(caracter(c.signos, m - 1));
        if (r.apaisada)
            situar(s, float(g.origenX) + float(3 * (k - 1) + desp) * g.pasoX,
                   float(g.origenY) + float(m - 1) * g.pasoY + float(desplazamientoReplica));
        else
            situar(s, float(g.origenX) - float(m) * g.pasoX,
                   float(g.origenY) + float(3 * (k - 1) + desp) * g.pasoY);
        marca(s);
    }
    if (k != 1)
        return;
    if (enRango) {
        ContornoReplica contorno = r.contorno;
        contorno.desplazamiento = desplazamientoReplica;
        ImprimirContornoReplica(s, contorno);
    }
    if (r.apaisada) {
        if (enRango) {
            s.setFontSize(12);
        } else {
            s.setFontSize(11);
            s.setFontBold(true);
        }
        situar(s, g.origenX + 600, r.MgSup - 850 + desplazamientoReplica);
        s.print(cabecera);
        s.setFontSize(8);
        situar(s, g.origenX + 600, s.currentY() - 40);
        s.print(LineaProducto());
        s.setFont(PrintFont{QStringLiteral("Arial"), 14, true});
        situar(s, float(g.origenX) + float(7 + DesplazamientoGoles(c.golLocal)) * g.pasoX,
               float(g.origenY) + 14 * g.pasoY + float(desplazamientoReplica));
        marca(s, PrintSurface::End::Stay);
        s.setCurrentX(float(g.origenX) + float(20 + DesplazamientoGoles(c.golVisitante)) * g.pasoX);
        marca(s);
    } else {
        s.setFontSize(11);
        s.setFontBold(false);
        situar(s, g.origenX - r.DV, 7670);
        s.print(cabecera, PrintSurface::End::Stay);
        s.setFontSize(8);
        if (enRango)
            s.setCurrentY(7670 + 60);
        s.print(QStringLiteral(" ") + LineaProducto());
        s.setFont(PrintFont{QStringLiteral("Arial"), 14, true});
        const float x = float(g.origenX) - 15 * g.pasoX;
        situar(s, x, float(g.origenY) + float(7 + DesplazamientoGoles(c.golLocal)) * g.pasoY);
        marca(s);
        situar(s, x, float(g.origenY) + float(20 + DesplazamientoGoles(c.golVisitante)) * g.pasoY);
        marca(s);
    }
}

// The replica of a print run. The upright back layout gets its own geometry from the stored
// calibration, as the target handlers compute only the landscape one. On the back of official
// slips the dashed frame is left out.
Replica replicaDe(const ImpresionImportacion &w, bool enDorso)
{
    Replica r;
    r.apaisada = w.disposicionApaisada();
    r.DV = w.calibracion.DV;
    r.MgSup = w.calibracion.MgSup;
    r.contorno.calibracion = w.calibracion;
    r.contorno.marco = !enDorso;
    r.contorno.disposicion =
        r.apaisada ? DisposicionReplica::Apaisada : DisposicionReplica::Vertical;
    if (r.apaisada)
        r.g = w.geometria;
    else
        r.g = GeometriaReplica(r.contorno.calibracion, DisposicionReplica::Vertical);
    return r;
}

// "Arimp.tmp", read record by record.
class Arimp
{
public:
    explicit Arimp(const QString &ruta) : m_file(ruta)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("No se encuentra el archivo"));
    }
    ColumnaImportada leer(qint64 r)
    {
        if (!m_file.seek((r - 1) * LongitudRegistro))
            throw Error(QStringLiteral("Número de registro incorrecto"));
        const QByteArray b = m_file.read(LongitudRegistro);
        if (b.size() < 16)
            throw Error(QStringLiteral("Se ha sobrepasado el final del archivo"));
        ColumnaImportada c;
        c.signos = QString::fromLatin1(b.left(Partidos));
        c.golLocal = b.at(14);
        c.golVisitante = b.at(15);
        return c;
    }

private:
    DataFile m_file;
};

} // namespace

ImpresionImportacion::ImpresionImportacion(FuenteImportacion &fuente, QWidget *parent)
    : QGroupBox(QStringLiteral("Imprimir quinielas"), parent), m_fuente(fuente)
{
    setControlName(this, Controles::marcoImprimir);
    auto *capa = new QVBoxLayout(this);
    auto crear = [&](ControlName<QRadioButton> nombre, const QString &texto,
                     void (ImpresionImportacion::*h)()) {
        auto *o = new QRadioButton(texto, this);
        setControlName(o, nombre);
        capa->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, h] { (this->*h)(); });
        return o;
    };
    opcionCara = crear(Controles::opcionCara, QStringLiteral("En cara de boletos oficiales"),
                       &ImpresionImportacion::elegirCara);
    opcionCuartillas =
        crear(Controles::opcionCuartillas, QStringLiteral("En cuartillas (1 por página)"),
              &ImpresionImportacion::elegirCuartillas);
    opcionFolios = crear(Controles::opcionFolios, QStringLiteral("En folios o A4 (2 por página)"),
                         &ImpresionImportacion::elegirFolios);
    opcionDorso = crear(Controles::opcionDorso, QStringLiteral("En dorso de boletos oficiales"),
                        &ImpresionImportacion::elegirDorso);
    opcionCara->setChecked(true);
}

ImpresionImportacion::~ImpresionImportacion()
{
    if (m_registrada)
        descargar();
}

void ImpresionImportacion::cargar()
{
    m_dorso = dorsoGuardado();
    const QString destino =
        Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Importar"),
                      QStringLiteral("Imprimir"), QStringLiteral("Boletos"));
    // A value this program never stores prints on plain sheets rather than on the slips.
    if (destino == QLatin1String("Boletos"))
        elegir(opcionCara);
    else if (destino == QLatin1String("Papel1"))
        elegir(opcionCuartillas);
    else if (destino == QLatin1String("Papel0"))
        elegir(opcionDorso);
    else
        elegir(opcionFolios);
    registrarImportacionAbierta(this);
    m_registrada = true;
}

void ImpresionImportacion::descargar()
{
    m_avisado = 0;
    m_avisadoVertical = 0;
    if (importacionAbierta() == this)
        registrarImportacionAbierta(nullptr);
    m_registrada = false;
}

void ImpresionImportacion::elegir(QRadioButton *opcion)
{
    opcion->setChecked(true);
    if (opcion == opcionCara)
        elegirCara();
    else if (opcion == opcionCuartillas)
        elegirCuartillas();
    else if (opcion == opcionFolios)
        elegirFolios();
    else
        elegirDorso();
}

void ImpresionImportacion::elegirCara()
{
    runGuarded(
        this,
        [this] {
            const QString imp = valor(ClaveOrientacion, QStringLiteral("Apaisada"));
            auto texto = [](const char *clave) {
                const QString k = QString::fromLatin1(clave);
                const bool x = k.at(1) == u'X';
                const bool cero = k.endsWith(u'0');
                return valor(clave, x && cero ? QStringLiteral("2340")
                                    : cero    ? QStringLiteral("1040")
                                    : x       ? QStringLiteral("1850")
                                              : QStringLiteral("1130"));
            };
            auto n = [&](const char *clave) { return valorNumerico(texto(clave)); };
            auto r = [&](const char *clave) { return Entero16DeTexto(texto(clave)); };
            GeometriaBoleto &g = geometria;
            if (imp == QLatin1String("Vertical")) {
                g.origenX = r("VX14");
                g.origenY = r("VY0");
                g.pasoY = float((9072 - n("VY14") - n("VY0")) / 23);
                g.pasoX = float((7897 - n("VX0") - n("VX14")) / 13);
            } else if (imp == QLatin1String("Apaisada")) {
                g.origenX = r("HX0");
                g.origenY = r("HY0");
                g.pasoX = float((9072 - n("HX14") - n("HX0")) / 23);
                g.pasoY = float((5897 - n("HY14") - n("HY0")) / 13);
            }
            guardarDestino(QStringLiteral("Boletos"));
        },
        Messages::ErrorIcon::None);
}

void ImpresionImportacion::geometriaReplica(const char *destino)
{
    runGuarded(
        this,
        [this, destino] {
            CalibracionReplica &c = calibracion;
            c.DH = aEntero32(numero(valor(ClaveDH, QString::number(DHFabrica))));
            c.DV = aEntero32(numero(valor(ClaveDV, QStringLiteral("4139"))));
            c.MgIzq =
                aEntero32(double(float(numero(valor(ClaveMgIzq, QStringLiteral("30"))))) * 56.7);
            c.MgSup =
                aEntero32(double(float(numero(valor(ClaveMgSup, QStringLiteral("40"))))) * 56.7);
            geometria = GeometriaReplica(c, DisposicionReplica::Apaisada, true);
            guardarDestino(QString::fromLatin1(destino));
        },
        Messages::ErrorIcon::None);
}

void ImpresionImportacion::elegirCuartillas()
{
    geometriaReplica("Papel1");
}
void ImpresionImportacion::elegirFolios()
{
    geometriaReplica("Papel2");
}
void ImpresionImportacion::elegirDorso()
{
    geometriaReplica("Papel0");
}

void ImpresionImportacion::recibirGeometria(const GeometriaBoleto &g)
{
    geometria = g;
}

void ImpresionImportacion::elegirDestinoReplica(DestinoReplica destino)
{
    QRadioButton *o = destino == DestinoReplica::DorsoBoletos ? opcionDorso : opcionFolios;
    if (o->isChecked()) {
        // Already chosen: store it, keep the geometry just handed over.
        guardarDestino(o == opcionDorso ? QStringLiteral("Papel0") : QStringLiteral("Papel2"));
        return;
    }
    elegir(o);
}

int ImpresionImportacion::numeroBoletos() const
{
    return m_fuente.numeroBoletos();
}

void ImpresionImportacion::imprimirRango(int lim1, int lim2)
{
    if (opcionCara->isChecked())
        ImprimirTodosBoletos(lim1, lim2);
    else
        ImprimirTodosPapel(lim1, lim2);
}

void ImpresionImportacion::imprimirUno()
{
    if (opcionCara->isChecked())
        ImprimirUnoBoletos();
    else
        ImprimirUnoPapel();
}

void ImpresionImportacion::imprimirTodos()
{
    if (m_fuente.ocupado().isBusy())
        return;
    DialogoRangoImpresion rango(*this, this);
    runModal(rango);
}

namespace {

FuenteBoletos sinJugadas()
{
    return {[] {
                EstadoCombinacion ninguna;
                return conjuntoJugado(ninguna, true);
            },
            [] { return QString(); }};
}

// Column c (1..8) of the shown slip; false at the first empty cell, where the slip ends.
bool columnaMostrada(FuenteImportacion &fuente, int c, const QString &pleno, ColumnaImportada &col)
{
    for (int m = 1; m <= Partidos; ++m) {
        const QString celda = fuente.celda(m - 1, c);
        if (celda.isEmpty())
            return false;
        col.signos += celda.left(1);
    }
    col.golLocal = caracter(pleno, 0);
    col.golVisitante = caracter(pleno, pleno.size() - 1);
    return true;
}

// The shown slip's columns in order, each drawn by dibujar(col, c); the first empty one ends it.
void imprimirMostradas(FuenteImportacion &fuente, EventPump &bomba,
                       const std::function<void(const ColumnaImportada &, int)> &dibujar)
{
    const QString pleno = fuente.plenoMostrado();
    for (int c = 1; c <= ColumnasPorBoleto; ++c) {
        ColumnaImportada col;
        if (!columnaMostrada(fuente, c, pleno, col))
            return;
        dibujar(col, c);
        bomba.flush();
    }
}

// Every slip k of lim1..lim2 with its columns read from the file: dibujar(col, i, numero) for
// its column i (1..8), numero being " Nº " and k, then finBoleto().
void imprimirBoletosDelRango(
    const FuenteImportacion &fuente, Arimp &archivo, qint32 lim1, qint32 lim2, EventPump &bomba,
    const std::function<void(const ColumnaImportada &, int, const QString &)> &dibujar,
    const std::function<void()> &finBoleto)
{
    const qint32 nCC = fuente.numeroColumnas();
    for (qint32 k = 1; k <= fuente.numeroBoletos(); ++k) {
        if (k < lim1 || k > lim2)
            continue;
        const QString numero = QStringLiteral(" Nº ") + formatNumber(double(k), u"#,##0");
        int i = 0;
        for (qint64 r = 8LL * k - 7; r <= nCC && i < ColumnasPorBoleto; ++r) {
            const ColumnaImportada col = archivo.leer(r);
            ++i;
            dibujar(col, i, numero);
            bomba.flush();
        }
        finBoleto();
    }
}

} // namespace

VentanaImprimirPapel *ImpresionImportacion::ajustesImpresion()
{
    if (m_fuente.ocupado().isBusy())
        return nullptr;
    if (opcionCara->isChecked()) {
        VentanaImprimirBoletos cara(sinJugadas(), this);
        cara.setVista(VentanaImprimirBoletos::Vista::SoloAjuste);
        runModal(cara);
        return nullptr;
    }
    if (!m_papel) {
        m_papel = new VentanaImprimirPapel(sinJugadas(), window());
        m_papel->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_papel->setVista(VentanaImprimirPapel::Vista::SoloAjuste);
    m_papel->show();
    const bool dorso = opcionDorso->isChecked();
    m_papel->fijarDorso(dorso);
    return m_papel;
}

bool ImpresionImportacion::disposicionApaisada() const
{
    if (opcionCuartillas->isChecked() || opcionFolios->isChecked())
        return true;
    // "DB" again: the paper window opened from here may have changed it.
    return !dorsoGuardado() || valor(ClaveDorsoBoleto, QStringLiteral("V")) == QLatin1String("H");
}

bool ImpresionImportacion::preguntarPapel()
{
    if (m_avisado >= MarcasAvisado)
        return true;
    QString texto = PreguntaFolios;
    if (opcionDorso->isChecked())
        texto =
            dorsoGuardado() && valor(ClaveDorsoBoleto, QStringLiteral("V")) == QLatin1String("H")
                ? PreguntaDorsoH
                : PreguntaDorsoV;
    else if (opcionCuartillas->isChecked())
        texto = PreguntaCuartillas;
    const bool ok = preguntar(this, texto);
    m_avisado = MarcasAvisado;
    return ok;
}

void ImpresionImportacion::imprimirEnMarco(const std::function<void(EventPump &)> &cuerpo)
{
    if (m_fuente.ocupado().isBusy())
        return;
    applyPrinterSetting();
    EventPump bomba;
    bomba.flush();
    runGuarded(this, [&] { cuerpo(bomba); });
}

void ImpresionImportacion::ImprimirUnoBoletos()
{
    imprimirEnMarco([&](EventPump &bomba) {
        const bool apaisada = caraApaisada();
        qint16 &marcaAviso = apaisada ? m_avisado : m_avisadoVertical;
        if (marcaAviso < MarcasAvisado) {
            const bool ok = preguntar(this, apaisada ? PreguntaApaisada : PreguntaVertical);
            marcaAviso = MarcasAvisado;
            if (!ok)
                return;
        }
        printWithProgress(this, 1, [&](PrintStop &detener) {
            PrintSurface &s = printerSurface(detener);
            PrintJob trabajo(s);
            const BusyGuard ocupado(m_fuente.ocupado());
            s.setFont(PrintFont{QStringLiteral("Arial"), 14, true});
            const QString etiqueta = m_fuente.numeroMostrado();
            const QString inicio = m_fuente.nombreArchivo().left(12) + QStringLiteral(" Nº ");
            imprimirMostradas(m_fuente, bomba, [&](const ColumnaImportada &col, int c) {
                columnaCara(s, *this, col, c, inicio + etiqueta, inicio + etiqueta.trimmed());
            });
            trabajo.end();
        });
    });
}

void ImpresionImportacion::ImprimirTodosBoletos(qint32 Lim1, qint32 Lim2)
{
    imprimirEnMarco([&](EventPump &bomba) {
        const qint64 boletos = BoletosEnRango(m_fuente.numeroBoletos(), Lim1, Lim2);
        if (!ConfirmarPaginas(this, boletos, boletos))
            return;
        if (!preguntar(this, caraApaisada() ? PreguntaApaisada : PreguntaVertical))
            return;
        Arimp archivo(m_fuente.rutaArimp());
        const BusyGuard ocupado(m_fuente.ocupado());
        printWithProgress(this, boletos, [&](PrintStop &detener) {
            PrintSurface &s = printerSurface(detener);
            PrintJob trabajo(s);
            s.setFont(PrintFont{QStringLiteral("Arial"), 14, true});
            const QString nombre = m_fuente.nombreArchivo();
            imprimirBoletosDelRango(
                m_fuente, archivo, Lim1, Lim2, bomba,
                [&](const ColumnaImportada &col, int i, const QString &numero) {
                    columnaCara(s, *this, col, i, nombre.left(10) + numero,
                                nombre.left(12) + numero);
                },
                [&] {
                    bomba.flush();
                    s.newPage();
                    detener.page();
                });
            trabajo.end();
        });
    });
}

void ImpresionImportacion::ImprimirUnoPapel()
{
    imprimirEnMarco([&](EventPump &bomba) {
        if (!preguntarPapel())
            return;
        printWithProgress(this, 1, [&](PrintStop &detener) {
            PrintSurface &s = printerSurface(detener);
            PrintJob trabajo(s);
            const BusyGuard ocupado(m_fuente.ocupado());
            const Replica r = replicaDe(*this, opcionDorso->isChecked());
            desplazamientoReplica = 0;
            ImprimirContornoReplica(s, r.contorno);
            s.setFont(PrintFont{QStringLiteral("Arial"), 14, true});
            const QString cabecera = m_fuente.nombreArchivo().left(12) + QStringLiteral(" Nº ") +
                                     m_fuente.numeroMostrado();
            imprimirMostradas(m_fuente, bomba, [&](const ColumnaImportada &col, int c) {
                columnaReplica(s, r, desplazamientoReplica, col, c, cabecera, false);
            });
            trabajo.end();
        });
    });
}

void ImpresionImportacion::ImprimirTodosPapel(qint32 Lim1, qint32 Lim2)
{
    imprimirEnMarco([&](EventPump &bomba) {
        const Replica r = replicaDe(*this, opcionDorso->isChecked());
        const bool dos = r.apaisada && opcionFolios->isChecked();
        const qint64 boletos = BoletosEnRango(m_fuente.numeroBoletos(), Lim1, Lim2);
        const qint64 paginas = dos ? (boletos + 1) / 2 : boletos;
        if (!ConfirmarPaginas(this, boletos, paginas))
            return;
        if (!preguntarPapel())
            return;
        Arimp archivo(m_fuente.rutaArimp());
        const BusyGuard ocupado(m_fuente.ocupado());
        desplazamientoReplica = 0;
        const QString nombre = m_fuente.nombreArchivo().left(10);
        // An error or a stop drops the sheet being drawn; the sheets sent before stay sent.
        printWithProgress(this, paginas, [&](PrintStop &detener) {
            detener.setSheets(paginas);
            PrintSurface &s = printerSurface(detener);
            s.setFont(PrintFont{QStringLiteral("Arial"), 8, true});
            try {
                int n = 0;
                bool abierto = false;
                imprimirBoletosDelRango(
                    m_fuente, archivo, Lim1, Lim2, bomba,
                    [&](const ColumnaImportada &col, int i, const QString &numero) {
                        abierto = true;
                        columnaReplica(s, r, desplazamientoReplica, col, i, nombre + numero, true);
                    },
                    [&] {
                        ++n;
                        if (dos && n % 2 == 1) {
                            desplazamientoReplica = DesplazamientoSegundaReplica;
                            return;
                        }
                        if (dos)
                            desplazamientoReplica = 0;
                        s.endDoc();
                        abierto = false;
                        detener.page();
                    });
                if (abierto)
                    s.endDoc();
            } catch (...) {
                s.abort();
                throw;
            }
        });
    });
}
