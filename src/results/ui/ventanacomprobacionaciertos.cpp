#include "ventanacomprobacionaciertos.h"

#include "betfiles/ficherooficial.h"
#include "columns/ui/ventanacolumnasacertadas.h"
#include "columns/ui/ventanafallos.h"
#include "common/combinacion.h"
#include "common/oledate.h"
#include "common/pleno.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "common/serviciosventanas.h"
#include "conditions/estadocondiciones.h"
#include "platform/error.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace ComprobacionAciertos;

namespace {

const QColor Azul(0, 0, 255);

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto, const QRect &r)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(r);
    return l;
}

QByteArray leerArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("No se pudo abrir el archivo %1.").arg(QDir::toNativeSeparators(ruta)));
    if (f.size() > FicheroOficial::TamanoMaximo)
        throw Error(QStringLiteral("El archivo %1 es demasiado grande.")
                        .arg(QDir::toNativeSeparators(ruta)));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Error(
            QStringLiteral("No se pudo leer el archivo %1.").arg(QDir::toNativeSeparators(ruta)));
    return bytes;
}

} // namespace

VentanaComprobacionAciertos::VentanaComprobacionAciertos(ServiciosVentanas &principal,
                                                         QWidget *parent)
    : QDialog(parent), m_principal(principal)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Comprobación de Aciertos"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(twipsToPixels(6510), twipsToPixels(7170));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(192, 255, 192));
    setPalette(fondo);

    Label2 = etiqueta(this, "Label2", QStringLiteral("Comprobación de Aciertos"),
                      rectTwips(240, 120, 6030, 480));
    Label2->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Arial"), 14);
    titulo.setBold(true);
    Label2->setFont(titulo);
    Label1 = etiqueta(this, "Label1", QStringLiteral("Columna ganadora"),
                      rectTwips(240, 720, 2300, 300));
    Label3 = etiqueta(this, "Label3",
                      QStringLiteral("Asegúrese de que la columna ganadora es la correcta"),
                      rectTwips(240, 5700, 2400, 600));
    Label3->setWordWrap(true);
    Label6 =
        etiqueta(this, "Label6", QStringLiteral("Nº Columnas"), rectTwips(4800, 1080, 1470, 300));
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label7 = etiqueta(this, "Label7", QStringLiteral("Posibilidad de:"),
                      rectTwips(2880, 720, 3390, 330));
    QFont rojo12(QStringLiteral("Arial"), 12);
    rojo12.setBold(true);
    Label7->setFont(rojo12);
    QPalette rojo = Label7->palette();
    rojo.setColor(QPalette::WindowText, Qt::red);
    Label7->setPalette(rojo);
    Label7->hide();
    Label8 = etiqueta(this, "Label8", QStringLiteral("Enhorabuena !!!"),
                      rectTwips(2880, 4200, 3390, 540));
    QFont rojo18(QStringLiteral("Arial"), 18);
    rojo18.setBold(true);
    Label8->setFont(rojo18);
    Label8->setPalette(rojo);
    Label8->setAlignment(Qt::AlignCenter);
    Label8->hide();

    static const char *const clases[] = {"Quince Aciertos", "Catorce Aciertos", "Trece Aciertos",
                                         "Doce Aciertos",   "Once Aciertos",    "Diez Aciertos",
                                         "Nueve Aciertos"};
    static constexpr int anchos[] = {615, 735, 975, 1215, 1455, 1695, 1935};
    constexpr int derecha = 6270;
    for (int k = 0; k < 7; ++k) {
        const int y = 1440 + k * 360;
        auto *cuenta =
            etiqueta(this, "", QString(), rectTwips(derecha - anchos[k], y, anchos[k], 300));
        cuenta->setObjectName(QStringLiteral("Label4_%1").arg(k));
        cuenta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cuenta->setFrameShape(QFrame::Box);
        cuenta->setAutoFillBackground(true);
        QPalette p = cuenta->palette();
        p.setColor(QPalette::Window, k == 6 ? QColor(255, 200, 132) : QColor(Qt::white));
        cuenta->setPalette(p);
        Label4[std::size_t(k)] = cuenta;
        auto *nombre = etiqueta(this, "", QString::fromUtf8(clases[k]),
                                rectTwips(2880, y, derecha - anchos[k] - 2940, 300));
        nombre->setObjectName(QStringLiteral("Label5_%1").arg(k));
        Label5[std::size_t(k)] = nombre;
    }

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setRows(EdicionColumna::Filas);
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setFixedRows(0);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->installEventFilter(this);
    connect(MSFlexGrid1, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton boton) { MSFlexGrid1_MouseDown(fila, boton); });

    mnuPEliminar = new QMenu(QStringLiteral("PEliminar"), this);
    mnuPEliminar->setObjectName(QStringLiteral("mnuPEliminar"));
    mnuEliminar = mnuPEliminar->addAction(QStringLiteral("Eliminar resultado"));
    mnuEliminar->setObjectName(QStringLiteral("mnuEliminar"));
    mnuEliminarTodos = mnuPEliminar->addAction(QStringLiteral("Eliminar todos"));
    mnuEliminarTodos->setObjectName(QStringLiteral("mnuEliminarTodos"));

    auto boton = [&](const char *nombre, const QString &texto, int columna, int fila) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(rectTwips(2880 + columna * 1710, 4860 + fila * 420, 1650, 372));
        b->setAutoDefault(false);
        return b;
    };
    Command7 = boton("Command7", QStringLiteral("&Guardar"), 0, 0);
    Command8 = boton("Command8", QStringLiteral("A&vance"), 1, 0);
    Command2 = boton("Command2", QStringLiteral("&Aciertos"), 0, 1);
    Command6 = boton("Command6", QStringLiteral("&Otras"), 1, 1);
    Command4 = boton("Command4", QStringLiteral("&Fallos"), 0, 2);
    Command5 = boton("Command5", QStringLiteral("Colu&mnas"), 1, 2);
    Command10 = boton("Command10", QStringLiteral("&Datos"), 0, 3);
    Command11 = boton("Command11", QStringLiteral("A &Peña"), 1, 3);
    Command3 = boton("Command3", QStringLiteral("Ay&uda"), 0, 4);
    Command1 = boton("Command1", QStringLiteral("&Salir"), 1, 4);
    connect(Command1, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command8_Click);
    connect(Command10, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &VentanaComprobacionAciertos::Command11_Click);
    for (QPushButton *b : {Command8, Command2, Command6, Command4, Command5, Command10, Command11})
        b->setEnabled(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &VentanaComprobacionAciertos::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &VentanaComprobacionAciertos::Timer2_Timer);

    cargar();
}

VentanaComprobacionAciertos::~VentanaComprobacionAciertos() = default;

Resultado &VentanaComprobacionAciertos::resultado()
{
    static Resultado r;
    return r;
}

int VentanaComprobacionAciertos::jornada()
{
    return m_principal.datosJornada().jornada.trimmed().toInt();
}

QString VentanaComprobacionAciertos::jornadaTexto()
{
    return m_principal.datosJornada().jornada;
}

void VentanaComprobacionAciertos::cargar()
{
    const int alto = MSFlexGrid1->rowHeightTwips(0);
    MSFlexGrid1->setGeometry(rectTwips(240, 1080, 2300, (alto + 1) * EdicionColumna::Filas));
    MSFlexGrid1->setColWidth(1, 500);
    MSFlexGrid1->setColWidth(0, 2300 - 510);
    for (int r = 0; r < EdicionColumna::Filas; ++r) {
        const bool bloqueA = r <= 3 || (r >= 8 && r <= 10);
        const QColor c0 = r == 14   ? QColor(255, 192, 192)
                          : bloqueA ? QColor(255, 128, 0)
                                    : QColor(255, 192, 128);
        const QColor c1 = r == 14   ? QColor(255, 192, 192)
                          : bloqueA ? QColor(193, 202, 253)
                                    : QColor(220, 232, 254);
        MSFlexGrid1->setText(r, 0, QString::number(r + 1) + QLatin1Char(' '));
        MSFlexGrid1->setCellBackColor(r, 0, c0);
        MSFlexGrid1->setCellBackColor(r, 1, c1);
        m_edicion.celdas[std::size_t(r)] = QStringLiteral(" ");
        mostrarCelda(r);
    }

    ColG.clear();
    QByteArray columna;
    const QString ruta = m_principal.rutaTemporada();
    if (!ruta.isEmpty() && LeerColumna(ruta, m_principal.temporada(), jornada(), columna)) {
        Command2->setEnabled(true);
        Command6->setEnabled(true);
        Command8->setEnabled(true);
        for (int k = 0; k < 14; ++k)
            m_edicion.celdas[std::size_t(k)] = QString(QLatin1Char(columna.at(k)));
        const QString g = GolesDeCodigo(QString(QLatin1Char(columna.at(14))));
        m_edicion.celdas[14] = g.isEmpty() ? QStringLiteral(" ") : g.left(1) + u' ' + g.right(1);
        for (int r = 0; r < EdicionColumna::Filas; ++r) {
            mostrarCelda(r);
            MSFlexGrid1->setCellForeColor(r, 1, Azul);
        }
        ColG = ColGDe(columna);
        if (columna.contains(' ')) {
            Command2->setEnabled(false);
            Command6->setEnabled(false);
            Label7->show();
        } else {
            Command8->setEnabled(false);
        }
    }
    if (m_principal.estado().ArchivoCombinacion.isEmpty()) {
        for (QPushButton *b : {Command2, Command4, Command5, Command8})
            b->setEnabled(false);
    }
    MSFlexGrid1->setCurrentRow(0);
    MSFlexGrid1->setCurrentCol(1);
}

void VentanaComprobacionAciertos::mostrarCelda(int fila)
{
    MSFlexGrid1->setText(fila, 1, m_edicion.celdas[std::size_t(fila)]);
    MSFlexGrid1->setCellBold(fila, 1, true);
    MSFlexGrid1->setCellAlignment(fila, 1, Qt::AlignCenter);
}

void VentanaComprobacionAciertos::trasEditar(bool todasLasCuentas)
{
    for (QPushButton *b : {Command2, Command4, Command5, Command6, Command8})
        b->setEnabled(false);
    for (int k = todasLasCuentas ? 0 : 1; k < (todasLasCuentas ? NumClases : 6); ++k) {
        m_cuentas[std::size_t(k)].reset();
        Label4[std::size_t(k)]->clear();
    }
}

void VentanaComprobacionAciertos::MSFlexGrid1_KeyPress(QChar c)
{
    m_edicion.fila = std::clamp(MSFlexGrid1->currentRow(), 0, EdicionColumna::FilaPleno);
    const int fila = m_edicion.fila;
    m_edicion.tecla(c);
    mostrarCelda(fila);
    MSFlexGrid1->setCellForeColor(fila, 1, Azul);
    trasEditar();
    MSFlexGrid1->setCurrentRow(std::min(m_edicion.fila, int(EdicionColumna::FilaPleno)));
    MSFlexGrid1->setCurrentCol(1);
}

void VentanaComprobacionAciertos::MSFlexGrid1_KeyDown(int key)
{
    if (key != Qt::Key_Delete && key != Qt::Key_Backspace)
        return;
    m_edicion.fila = std::clamp(MSFlexGrid1->currentRow(), 0, EdicionColumna::FilaPleno);
    if (!m_edicion.borrar(key == Qt::Key_Backspace))
        return;
    Timer1->stop();
    Timer2->stop();
    QApplication::processEvents();
    mostrarCelda(m_edicion.fila);
    trasEditar();
    Label7->hide();
    Label8->hide();
}

void VentanaComprobacionAciertos::MSFlexGrid1_MouseDown(int fila, Qt::MouseButton boton)
{
    if (fila < 0)
        return;
    Fila2 = fila;
    MSFlexGrid1->setCurrentRow(Fila2);
    MSFlexGrid1->setCurrentCol(1);
    if (boton != Qt::RightButton)
        return;
    mnuEliminar->setEnabled(m_edicion.puedeEliminar(Fila2));
    QAction *elegida = runPopupMenu(*mnuPEliminar, QCursor::pos());
    if (elegida == mnuEliminar && mnuEliminar->isEnabled())
        mnuEliminar_Click();
    else if (elegida == mnuEliminarTodos)
        mnuEliminarTodos_Click();
}

void VentanaComprobacionAciertos::mnuEliminar_Click()
{
    m_edicion.eliminarResultado(Fila2);
    mostrarCelda(Fila2);
    trasEditar(false);
}

void VentanaComprobacionAciertos::mnuEliminarTodos_Click()
{
    m_edicion.eliminarTodos();
    for (int r = 0; r < EdicionColumna::Filas; ++r)
        mostrarCelda(r);
    trasEditar(false);
}

bool VentanaComprobacionAciertos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == MSFlexGrid1 && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Delete) {
            MSFlexGrid1_KeyDown(Qt::Key_Delete);
            return true;
        }
        if (tecla->key() == Qt::Key_Backspace) {
            MSFlexGrid1_KeyDown(Qt::Key_Backspace);
            MSFlexGrid1_KeyPress(QChar(u'\b'));
            return true;
        }
        // The digits of the numeric keypad come with their own modifier.
        const auto sinControl = Qt::ShiftModifier | Qt::KeypadModifier;
        if (!tecla->text().isEmpty() && (tecla->modifiers() & ~sinControl) == 0) {
            MSFlexGrid1_KeyPress(tecla->text().at(0));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void VentanaComprobacionAciertos::Timer1_Timer()
{
    Label8->show();
    Timer1->stop();
    if (Parpadeo::arrancarSegundo())
        Timer2->start();
}

void VentanaComprobacionAciertos::Timer2_Timer()
{
    Label8->hide();
    Timer1->start();
    Timer2->stop();
}

void VentanaComprobacionAciertos::Command1_Click()
{
    if (m_busy.isBusy())
        return;
    Timer1->stop();
    Timer2->stop();
    m_principal.SoltarBotonBarra(14);
    done(QDialog::Rejected);
}

void VentanaComprobacionAciertos::Command3_Click()
{
    if (m_busy.isBusy())
        return;
    showHelp(this, 70);
}

void VentanaComprobacionAciertos::Command7_Click()
{
    if (m_busy.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_busy);
        Timer1->stop();
        Timer2->stop();
        QApplication::processEvents();
        Label7->hide();
        Label8->hide();
        ColG.clear();
        const QString ruta = m_principal.rutaTemporada();
        if (ruta.isEmpty())
            throw Error(QStringLiteral("No hay una temporada abierta."));
        ColG = GuardarColumna(ruta, m_principal.temporada(), jornada(), m_edicion.celdas);
        const bool completa = ColG.size() >= 16 && !ColG.left(14).contains(u' ');
        for (QPushButton *b : {Command4, Command5, Command11})
            b->setEnabled(false);
        Command2->setEnabled(completa);
        Command8->setEnabled(!completa);
        if (completa)
            Command6->setEnabled(true);
        Label7->setVisible(!completa);
    });
}

void VentanaComprobacionAciertos::empezarComprobacion()
{
    m_contando = true;
    resultado().vaciar();
    m_cuentas.fill(0);
    mostrarCuentas(false);
}

void VentanaComprobacionAciertos::mostrarCuentas(bool final)
{
    for (int k = 0; k < NumClases; ++k) {
        const auto &c = m_cuentas[std::size_t(k)];
        Label4[std::size_t(k)]->setText(!c      ? QString()
                                        : final ? TextoCuenta(*c)
                                                : QString::number(*c) + QLatin1Char(' '));
    }
}

void VentanaComprobacionAciertos::finComprobacion()
{
    const Resultado &r = resultado();
    for (int k = 0; k < NumClases; ++k)
        m_cuentas[std::size_t(k)] = r.cuentas[std::size_t(k)];
    if (r.hayListas())
        Command5->setEnabled(true);
    mostrarCuentas(true);
    if (r.cuentas[1] != 0)
        Timer1->start();
    Messages::information(this, QStringLiteral("Comprobación finalizada."));
}

QString VentanaComprobacionAciertos::archivoJugado(const std::function<void()> &empezar)
{
    const QString documento = m_principal.estado().ArchivoCombinacion;
    if (documento.isEmpty()) {
        Messages::information(this, QStringLiteral("La Quiniela que se juega no está guardada."));
        return QString();
    }
    const QString juega = readRecord<RegCombinacion>(documento, 1).Juega.text();
    empezar();
    if (juega != QStringLiteral("cnd") && juega != QStringLiteral("red")) {
        Messages::information(
            this, QStringLiteral("La Quiniela que se juega no está generada. Vaya a BOLETOS "
                                 "(último botón verde) e indique si se juega la combinación "
                                 "Condicionada o Reducida."));
        return QString();
    }
    return documento.left(documento.size() - 4) + QLatin1Char('.') + juega;
}

void VentanaComprobacionAciertos::Command2_Click()
{
    if (m_busy.isBusy())
        return;
    const bool terminada = runGuarded(this, [this] {
        BusyGuard ocupada(m_busy);
        const QString ruta = archivoJugado([this] { empezarComprobacion(); });
        if (ruta.isEmpty())
            return;
        EventPump pump;
        ContarJugadas(ruta, ColG.toLatin1(), resultado(), [&] { refrescar(pump); });
        finComprobacion();
        for (QPushButton *b : {Command4, Command10, Command11})
            b->setEnabled(true);
    });
    // An error mid-check leaves the counts it had reached on show.
    if (!terminada && m_contando)
        mostrarAlcanzado();
    m_contando = false;
}

void VentanaComprobacionAciertos::refrescar(EventPump &pump)
{
    if (!pump.due())
        return;
    mostrarAlcanzado();
    pump();
}

void VentanaComprobacionAciertos::mostrarAlcanzado()
{
    const Resultado &r = resultado();
    for (int k = 0; k < NumClases; ++k)
        m_cuentas[std::size_t(k)] = r.cuentas[std::size_t(k)];
    mostrarCuentas(false);
}

void VentanaComprobacionAciertos::Command6_Click()
{
    if (m_busy.isBusy())
        return;
    FileRequest pedido;
    pedido.filter = QStringLiteral("Archivos de apuestas (*.json *.*)");
    const QString ruta = openFileDialog(this, pedido);
    if (ruta.isEmpty())
        return;
    bool json = false;
    if (!runGuarded(this, [&] { json = PareceJson(leerArchivo(ruta)); }))
        return;
    if (json)
        AciertosJSON(ruta);
    else
        AciertosAD243(ruta);
}

void VentanaComprobacionAciertos::AciertosJSON(const QString &ruta)
{
    if (ruta.isEmpty())
        return;
    const bool terminada = runGuarded(this, [&] {
        BusyGuard ocupada(m_busy);
        QApplication::processEvents();
        empezarComprobacion();
        const QByteArray bytes = leerArchivo(ruta);
        // The base's date box shows the year in two digits ("23/08/15").
        const QDate fecha = parseShortDate(m_principal.datosJornada().fecha);
        EventPump pump;
        const ComprobacionJson c =
            ContarJson(bytes, jornada(), fecha.isValid() ? fecha.year() : 0, ColG.toLatin1(),
                       resultado(), [&] { refrescar(pump); });
        if (c.avisoFormato)
            Messages::information(
                this, QStringLiteral("Posiblemente este archivo no tenga formato JSON."));
        if (c.estado == EstadoArchivo::AnioIncorrecto)
            throw Error(Mensaje(c.estado, jornadaTexto()));
        if (c.estado != EstadoArchivo::Correcto) {
            Messages::information(this, Mensaje(c.estado, jornadaTexto()));
            return;
        }
        finComprobacion();
    });
    // An error mid-check leaves the counts it had reached on show.
    if (!terminada && m_contando)
        mostrarAlcanzado();
    m_contando = false;
}

void VentanaComprobacionAciertos::AciertosAD243(const QString &ruta)
{
    if (ruta.isEmpty())
        return;
    const bool terminada = runGuarded(this, [&] {
        BusyGuard ocupada(m_busy);
        empezarComprobacion();
        const QByteArray bytes = leerArchivo(ruta);
        EventPump pump;
        const EstadoArchivo e =
            ContarAD243(bytes, jornada(), ColG.toLatin1(), resultado(), [&] { refrescar(pump); });
        if (e != EstadoArchivo::Correcto) {
            Messages::information(this, Mensaje(e, jornadaTexto()));
            return;
        }
        finComprobacion();
    });
    // An error mid-check leaves the counts it had reached on show.
    if (!terminada && m_contando)
        mostrarAlcanzado();
    m_contando = false;
}

void VentanaComprobacionAciertos::Command8_Click()
{
    if (m_busy.isBusy())
        return;
    runGuarded(
        this,
        [this] {
            BusyGuard ocupada(m_busy);
            Label7->show();
            const QString ruta = archivoJugado([this] {
                m_cuentas.fill(0);
                mostrarCuentas(false);
                QApplication::processEvents();
            });
            if (ruta.isEmpty())
                return;
            std::array<qint64, NumClases> cuentas{};
            EventPump pump;
            Avance(ruta, ColG.toLatin1(), cuentas, [&] {
                if (pump.due()) {
                    for (int k = 1; k < NumClases; ++k)
                        m_cuentas[std::size_t(k)] = cuentas[std::size_t(k)];
                    mostrarCuentas(false);
                    pump();
                }
            });
            cuentas[0] = CuentaQuince(cuentas[1], MSFlexGrid1->text(14, 1), ColG.mid(14, 2),
                                      m_principal.estado().Pleno15Base);
            for (int k = 0; k < NumClases; ++k)
                m_cuentas[std::size_t(k)] = cuentas[std::size_t(k)];
            mostrarCuentas(true);
        },
        Messages::ErrorIcon::None);
}

void VentanaComprobacionAciertos::Command10_Click()
{
    if (m_busy.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_busy);
        for (const auto &c : m_cuentas) {
            if (!c) {
                Messages::information(
                    this, QStringLiteral("La columna ganadora ha cambiado y los aciertos se han "
                                         "borrado. Guárdela y compruebe de nuevo los aciertos."));
                return;
            }
        }
        const QString ruta = m_principal.rutaTemporada();
        if (ruta.isEmpty())
            throw Error(QStringLiteral("No hay una temporada abierta."));
        const EstadoCombinacion &e = m_principal.estado();
        DatosAnalisis d;
        d.jornada = jornada();
        d.alDirecto = e.alDirecto();
        d.condicionadas = e.condicionadas();
        for (int i = 0; i < 4; ++i)
            d.reducidas[std::size_t(i)] = e.reducidas(i);
        d.dobles = e.dobles().value_or(0);
        d.triples = e.triples().value_or(0);
        for (int k = 0; k < NumClases; ++k)
            d.cuentas[std::size_t(k)] = *m_cuentas[std::size_t(k)];
        const EstadoCondiciones &cond = m_principal.condiciones();
        for (int i = 0; i < 11; ++i)
            d.check1[std::size_t(i)] = cond.Check1[std::size_t(i)] == 1;
        d.NumRegCnd = e.NumRegCnd;
        d.NumColCnd = e.NumColCnd;
        d.NumRegRed = e.NumRegRed;
        d.NumColRed = e.NumColRed;
        for (const FilaAnalisis &f : VentanaFallos::filasFallos(m_principal, ColG.left(14)))
            d.filasFallos.push_back(f.condicion);
        GuardarAnalisis(QDir(ruta).filePath(QStringLiteral("Rean.rar")), ComponerAnalisis(d));
        Messages::information(this, QStringLiteral("Se han guardados los datos."));
        Command10->setEnabled(false);
    });
}

void VentanaComprobacionAciertos::Command5_Click()
{
    runGuarded(this, [this] {
        VentanaColumnasAcertadas ventana(m_principal, this);
        ventana.vaciar();
        const Resultado &r = resultado();
        for (int l = 0; l < NumListas; ++l) {
            for (qint32 ordinal : r.listas[std::size_t(l)])
                ventana.agregarFila(ordinal, 15 - l);
        }
        ventana.ordenar();
        runModal(ventana);
    });
}

void VentanaComprobacionAciertos::Command4_Click()
{
    if (m_busy.isBusy())
        return;
    runGuarded(this, [this] {
        VentanaFallos ventana(m_principal, ColG, this);
        runModal(ventana);
    });
}

void VentanaComprobacionAciertos::Command11_Click()
{
    if (m_busy.isBusy())
        return;
    if (Messages::question(this,
                           QStringLiteral("¿Desea copiar el número de aciertos obtenidos a la "
                                          "jornada correspondiente de una Peña?"),
                           Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return;
    const QString penas = joinPath(RutaTrabajo(), QStringLiteral("Peñas"));
    FileRequest pedido;
    pedido.folder = QDir(penas).exists() ? penas : RutaTrabajo();
    pedido.filter = QStringLiteral("Peña de Corvanta (*.nmp)|*.nmp|");
    const QString ruta = openFileDialog(this, pedido);
    if (ruta.isEmpty())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupada(m_busy);
        std::array<qint64, NumListas> cuentas{};
        for (int k = 0; k < NumListas; ++k)
            cuentas[std::size_t(k)] = m_cuentas[std::size_t(k)].value_or(0);
        CopiarAPena(ruta, jornada(), cuentas);
        Messages::information(this, QStringLiteral("Datos copiados."));
    });
}
