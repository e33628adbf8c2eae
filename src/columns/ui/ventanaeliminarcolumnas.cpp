#include "ventanaeliminarcolumnas.h"

#include "common/combinacion.h"
#include "common/numberformat.h"
#include "common/operacionesprincipal.h"
#include "controlesinforme.h"
#include "platform/error.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr int AnchoRejilla = 5412;
constexpr int FilaEstado = 15;
const QColor Jugada(128, 255, 128);
const QColor Excluida(255, 0, 0);

QString cuenta(qint64 n)
{
    return formatNumber(double(n), u"#,##0") + QLatin1Char(' ');
}

QColor colorBanda(int partido)
{
    const bool oscura = (partido >= 1 && partido <= 4) || (partido >= 9 && partido <= 11);
    return oscura ? QColor(193, 202, 253) : QColor(220, 232, 254);
}

} // namespace

VentanaEliminarColumnas::VentanaEliminarColumnas(OperacionesPrincipal &principal, QWidget *parent)
    : QDialog(parent), m_principal(principal)
{
    setObjectName(QStringLiteral("Form46"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(twipsToPixels(6510), twipsToPixels(7170));

    const QString titulos[] = {QStringLiteral("Eliminar columnas manualmente"),
                               QStringLiteral("de la combinación")};
    tituloDosLineas(this, Label3, titulos, QColor(0, 0, 192));

    VSFG1 = new Grid(this);
    VSFG1->setObjectName(QStringLiteral("VSFG1"));
    rejillaSinBarras(VSFG1, 16, 11, 1, 1);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setPageStep(5);
    HScroll1->setSingleStep(1);

    Frame1 = new QGroupBox(QStringLiteral("Eliminar columnas que tengan"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(rectTwips(600, 5160, 5412, 852));
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Más"), QStringLiteral("Menos"), QStringLiteral("Igual")});
    Combo1->setGeometry(rectTwips(120, 360, 972, 315));
    Label2 = new QLabel(QStringLiteral("de"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(rectTwips(1200, 360, 300, 315));
    Combo2 = new QComboBox(Frame1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    for (int n = 0; n <= 14; ++n)
        Combo2->addItem(QString::number(n));
    Combo2->setGeometry(rectTwips(1560, 360, 732, 315));
    Combo3 = new QComboBox(Frame1);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->addItems({QStringLiteral("Unos"), QStringLiteral("Equis"), QStringLiteral("Doses"),
                      QStringLiteral("Variantes")});
    Combo3->setGeometry(rectTwips(2400, 360, 1332, 315));
    for (QComboBox *c : {Combo1, Combo2, Combo3})
        c->setCurrentIndex(-1);
    connect(Combo1, &QComboBox::activated, this, [this](int indice) {
        Label2->setText(indice == 2 ? QStringLiteral("a") : QStringLiteral("de"));
    });
    Command1 = botonVentana(Frame1, "Command1", QStringLiteral("&Eliminar"),
                            rectTwips(3840, 340, 1452, 295));

    const QString captions[] = {QStringLiteral("Total Combinación:"), QStringLiteral("Eliminadas:"),
                                QStringLiteral("Jugadas")};
    QLabel **etiquetas[] = {&Label1, &Label4, &Label5};
    const char *nombres[] = {"Label1", "Label4", "Label5"};
    for (int k = 0; k < 3; ++k) {
        const int linea = 6240 + 240 * k;
        *etiquetas[k] = new QLabel(captions[k], this);
        (*etiquetas[k])->setObjectName(QString::fromLatin1(nombres[k]));
        (*etiquetas[k])->setGeometry(rectTwips(600, linea, 1600, 255));
        Label6[k] = new QLabel(this);
        Label6[k]->setObjectName(QStringLiteral("Label6_%1").arg(k));
        Label6[k]->setGeometry(rectTwips(2280, linea, 1335, 255));
        Label6[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label6[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
        Label6[k]->setAutoFillBackground(true);
        QPalette p = Label6[k]->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Base));
        Label6[k]->setPalette(p);
    }
    auto boton = [&](const char *nombre, const QString &texto, QRect r) {
        return botonVentana(this, nombre, texto, r);
    };
    Command2 = boton("Command2", QStringLiteral("Jugar &Todas"), rectTwips(3720, 6240, 2292, 295));
    Command3 = boton("Command3", QStringLiteral("Ay&uda"), rectTwips(3720, 6600, 1092, 295));
    Command4 = boton("Command4", QStringLiteral("&Salir"), rectTwips(4920, 6600, 1092, 295));

    mnuEliminar = new QMenu(QStringLiteral("Eliminar"), this);
    mnuEliminar->setObjectName(QStringLiteral("mnuEliminar"));
    mnuJugar = mnuEliminar->addAction(QStringLiteral("Jugar columna"));
    mnuJugar->setObjectName(QStringLiteral("mnuJugar"));
    mnuNoJugar = mnuEliminar->addAction(QStringLiteral("No jugar columna"));
    mnuNoJugar->setObjectName(QStringLiteral("mnuNoJugar"));

    connect(Command1, &QPushButton::clicked, this, &VentanaEliminarColumnas::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VentanaEliminarColumnas::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, [this] { showHelp(this, 120); });
    connect(Command4, &QPushButton::clicked, this, [this] { accept(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, &VentanaEliminarColumnas::Escrol);
    connect(VSFG1, &Grid::mousePressed, this, &VentanaEliminarColumnas::botonPulsado);

    runGuarded(this, [this] {
        BusyGuard ocupada(m_busy);
        VSFG1->setColWidth(0, 1008);
        const int ancho = int(std::lround((AnchoRejilla - 1008 - 10) / 10.0));
        for (int c = 1; c <= 10; ++c) {
            VSFG1->setColWidth(c, ancho);
            VSFG1->setColAlignment(c, Qt::AlignCenter);
        }
        const int alto = 16 * (VSFG1->rowHeightTwips(0) + 1);
        VSFG1->setGeometry(rectTwips(600, 1080, AnchoRejilla, alto));
        HScroll1->setGeometry(rectTwips(600, 1080 + alto, AnchoRejilla, 252));
        VSFG1->setMergeRow(0, true);
        for (int c = 1; c <= 10; ++c)
            VSFG1->setText(0, c, QStringLiteral("Col. 1"));
        for (int r = 1; r <= 14; ++r) {
            VSFG1->setText(r, 0, QStringLiteral("P. %1").arg(r));
            for (int c = 1; c <= 10; ++c)
                VSFG1->setCellBackColor(r, c, colorBanda(r));
        }
        VSFG1->setText(FilaEstado, 0, QStringLiteral("Eliminada"));
        const qint64 n = registros();
        Label6[0]->setText(cuenta(n));
        mostrarCuentas();
        if (n > 0) {
            const auto pagina = leerPagina(archivos().trabajo, 1, int(std::min<qint64>(n, 10)));
            for (int c = 1; c <= int(pagina.size()); ++c) {
                for (int r = 1; r <= 14; ++r)
                    VSFG1->setText(r, c, QString(QLatin1Char(pagina[c - 1].Signos[r - 1])));
                VSFG1->setCellBackColor(FilaEstado, c,
                                        pagina[c - 1].Estado == '0' ? Jugada : Excluida);
            }
        }
        const int paso = pasoEscrol(n);
        HScroll1->setRange(1, int(std::max<qint64>(1, maximoEscrol(n, paso))));
        Paso = paso;
        VSFG1->setCurrentCol(0);
    });
}

bool VentanaEliminarColumnas::condicionada() const
{
    return m_principal.juegaCondicionada();
}

qint64 VentanaEliminarColumnas::registros() const
{
    return registrosDe(m_principal.estado(), condicionada());
}

qint64 VentanaEliminarColumnas::jugadas() const
{
    return jugadasDe(m_principal.estado(), condicionada());
}

ArchivosConjunto VentanaEliminarColumnas::archivos() const
{
    return archivosConjunto(m_principal.estado(), condicionada(), RutaTrabajo());
}

void VentanaEliminarColumnas::mostrarCuentas()
{
    Label6[1]->setText(cuenta(registros() - jugadas()));
    Label6[2]->setText(cuenta(jugadas()));
}

qint64 VentanaEliminarColumnas::primeraColumna() const
{
    return primeraDePagina(std::max(Paso, 1), HScroll1->value());
}

void VentanaEliminarColumnas::Escrol()
{
    if (Paso == 0 || m_busy.isBusy())
        return;
    runGuarded(this, [this] {
        const qint64 f = primeraColumna();
        const qint64 n = registros();
        const int cuantas = int(std::clamp<qint64>(n - f + 1, 0, 10));
        const auto pagina =
            cuantas > 0 ? leerPagina(archivos().trabajo, f, cuantas) : QList<RegColumna>{};
        for (int c = 1; c <= 10; ++c) {
            const bool hay = c <= pagina.size();
            for (int r = 1; r <= 14; ++r) {
                VSFG1->setText(r, c,
                               hay ? QString(QLatin1Char(pagina[c - 1].Signos[r - 1])) : QString());
            }
            if (hay)
                VSFG1->setCellBackColor(FilaEstado, c,
                                        pagina[c - 1].Estado == '0' ? Jugada : Excluida);
            else
                VSFG1->setCellBackColor(FilaEstado, c, VSFG1->backColor());
        }
        const QString cabecera = QStringLiteral("Col. ") + formatNumber(double(f), u"#,##0");
        for (int c = 1; c <= 10; ++c)
            VSFG1->setText(0, c, cabecera);
        VSFG1->setCurrentCol(0);
    });
}

void VentanaEliminarColumnas::terminarComando(bool guardar)
{
    const bool cnd = condicionada();
    m_editada = true;
    jugadasDe(m_principal.estado(), cnd) = qint32(contarJugadas(archivos().trabajo));
    mostrarConjuntoEditado(m_principal, cnd);
    mostrarCuentas();
    if (guardar)
        m_principal.Guardar();
}

void VentanaEliminarColumnas::Command1_Click()
{
    if (m_busy.isBusy())
        return;
    if (Combo1->currentText().isEmpty() || Combo2->currentText().isEmpty() ||
        Combo3->currentText().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que seleccionar los tres parámetros."));
        return;
    }
    if (registros() - jugadas() != 0) {
        Message m;
        m.text = QStringLiteral("Esta eliminación de apuestas es acumulativa a la realizada "
                                "anteriormente. Para que no sea acumulativa utilice antes el "
                                "botón 'Jugar todas'.");
        m.buttons = Buttons::OkCancel;
        if (Messages::show(this, m) == Answer::Cancel)
            return;
    }
    runGuarded(
        this,
        [this] {
            {
                BusyGuard ocupada(m_busy);
                const std::optional<Cuenta> signo = cuentaDeTexto(Combo3->currentText());
                bool esNumero = false;
                const int lim = Combo2->currentText().trimmed().toInt(&esNumero);
                if (!signo || !esNumero)
                    throw Error(QStringLiteral("No coinciden los tipos"));
                EventPump pump;
                try {
                    eliminarPorCriterio(archivos(), Combo1->currentIndex(), lim, *signo,
                                        [&pump] { pump(); });
                } catch (const Error &) {
                    terminarComando(false);
                    throw;
                }
                terminarComando(true);
            }
            Escrol();
        },
        Messages::ErrorIcon::None);
}

void VentanaEliminarColumnas::Command2_Click()
{
    if (m_busy.isBusy())
        return;
    runGuarded(
        this,
        [this] {
            {
                BusyGuard ocupada(m_busy);
                EventPump pump;
                try {
                    jugarTodas(archivos(), [&pump] { pump(); });
                } catch (const Error &) {
                    terminarComando(false);
                    throw;
                }
                terminarComando(true);
            }
            Escrol();
        },
        Messages::ErrorIcon::None);
}

void VentanaEliminarColumnas::botonPulsado(int fila, int columna, Qt::MouseButton boton)
{
    Q_UNUSED(fila);
    if (boton != Qt::RightButton || m_busy.isBusy())
        return;
    // Only a grid column that shows a column of the set has a menu.
    if (columna < 1 || columna > 10 || primeraColumna() + columna - 1 > registros())
        return;
    VSFG1->setCurrentCol(columna);
    const bool jugada = VSFG1->cellBackColor(FilaEstado, columna) == Jugada;
    mnuJugar->setEnabled(!jugada);
    mnuNoJugar->setEnabled(jugada);
    QAction *elegida = runPopupMenu(*mnuEliminar, QCursor::pos());
    if (elegida == mnuJugar || elegida == mnuNoJugar)
        cambiarColumna(columna, elegida == mnuJugar);
}

void VentanaEliminarColumnas::cambiarColumna(int c, bool jugar)
{
    if (m_busy.isBusy())
        return;
    runGuarded(
        this,
        [&] {
            BusyGuard ocupada(m_busy);
            const qint64 r = primeraColumna() + c - 1;
            try {
                cambiarEstado(archivos(), r, jugar ? '0' : '1');
            } catch (const Error &) {
                terminarComando(false);
                throw;
            }
            terminarComando(true);
            VSFG1->setCellBackColor(FilaEstado, c, jugar ? Jugada : Excluida);
            VSFG1->setCurrentCol(0);
        },
        Messages::ErrorIcon::None);
}

// The last-slip check: false while the window must stay open.
bool VentanaEliminarColumnas::cerrar()
{
    const bool cnd = condicionada();
    if (jugadas() % 8 == 1) {
        Message m;
        m.text = QStringLiteral("El último boleto tiene una sola columna. ¿Desea mantener una de "
                                "las columnas eliminadas?");
        m.icon = Icon::Question;
        m.buttons = Buttons::YesNo;
        m.defaultAnswer = Answer::Yes;
        if (Messages::show(this, m) == Answer::Yes) {
            Messages::information(this, QStringLiteral("Rehabilite una de las columnas "
                                                       "eliminadas pinchando sobre ella con el "
                                                       "botón derecho del ratón."));
            return false;
        }
        runGuarded(
            this,
            [&] {
                const Answer a = Messages::question(
                    this,
                    QStringLiteral("Es preciso agregar una columna para completar el último "
                                   "boleto. ¿Desea añadirla manualmente?"),
                    Buttons::YesNo, Answer::Yes);
                bool anadida = false;
                if (a == Answer::Yes) {
                    m_principal.estado().Anadida = false;
                    m_principal.Command52_Click();
                    anadida = m_principal.estado().Anadida;
                }
                m_editada = true;
                if (anadida)
                    m_principal.Guardar();
                else
                    completarAleatoria(m_principal, cnd);
            },
            Messages::ErrorIcon::None);
    }
    if (m_editada)
        mostrarConjuntoEditado(m_principal, cnd);
    return true;
}

void VentanaEliminarColumnas::done(int result)
{
    if (m_busy.isBusy() || !cerrar())
        return;
    QDialog::done(result);
}
