#include "ventanacalendario.h"

#include "common/oledate.h"
#include "controlescomunes.h"
#include "disposicion.h"
#include "platform/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "season/calendario.h"
#include "season/edicionequipos.h"
#include "teclas.h"

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int AnchoEquipos = 2175;
constexpr int AnchoJornada = 3630;

const QString AvisoAntes = QStringLiteral(
    "Antes de introducir los Equipos tiene que seleccionar la Jornada e indicar la Fecha.");

} // namespace

VentanaCalendario::VentanaCalendario(const QString &rutaTemporada, QWidget *parent)
    : PanelDatos(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ruta(rutaTemporada)
{
    setObjectName(QStringLiteral("Form3"));
    crearControles();
    runGuarded(
        this, [this] { cargar(); }, Messages::ErrorIcon::None);
}

void VentanaCalendario::crearControles()
{
    setFixedSize(twipsToPixels(6510), twipsToPixels(7170));

    Label2 = tituloJornadas(this, QStringLiteral("Jornadas de Liga "), 240, 160, 6030);

    Combo1 = comboDivision(this);
    colocar(Combo1, 600, 720, 1000, 315);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    colocar(Combo2, 2280, 720, 1000, 315);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    colocar(Text1, 3960, 720, 1500, 315);
    sinMenuContextual(Text1);
    mostrarMarcadorFecha(Text1);
    Text1->installEventFilter(this);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(1);
    MSFlexGrid1->setRows(0);
    colocar(MSFlexGrid1, 240, 1260, AnchoEquipos, 5040);
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setCols(2);
    MSFlexGrid2->setRows(0);
    colocar(MSFlexGrid2, 2640, 1260, AnchoJornada, 5040);

    std::tie(Command1, Command2, Command3) = botonesGuardarSalirAyuda(this, 600, 1905, 6540, 1500);

    std::tie(mnuAg, mnuAgComp, mnuAgSust) = menuAgregar(this);
    std::tie(mnuPeliminar, mnuEliminar) = menuEliminar(this);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            elegirDivision();
    });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            elegirJornada();
    });
    connect(MSFlexGrid1, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton boton) { pulsarEquipos(fila, boton); });
    connect(MSFlexGrid1, &Grid::cellDoubleClicked, this, [this] { dobleClicEquipos(); });
    connect(MSFlexGrid2, &Grid::mousePressed, this, &VentanaCalendario::pulsarJornada);
    connect(Command1, &QPushButton::clicked, this, &VentanaCalendario::guardar);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_ocupado.isBusy())
            done(QDialog::Rejected);
    });
    connect(Command3, &QPushButton::clicked, this, [this] { showHelp(this, 250); });
}

void VentanaCalendario::cargar()
{
    m_temporada = edicionequipos::leerEquipos(m_ruta).temporada;
    Label2->setText(QStringLiteral("Jornadas de Liga ") + m_temporada);
    Combo1->setCurrentIndex(0);
    MSFlexGrid1->setColWidth(0, AnchoEquipos - 60);
    MSFlexGrid2->setColWidth(0, AnchoJornada / 2 - 42);
    MSFlexGrid2->setColWidth(1, AnchoJornada / 2 - 42);
}

int VentanaCalendario::division() const
{
    return Combo1->currentText().left(1).toInt();
}

int VentanaCalendario::jornada() const
{
    return Combo2->currentText().toInt();
}

void VentanaCalendario::elegirDivision()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        const int d = division();
        const int equipos = Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                          d == 1 ? QStringLiteral("NEq1") : QStringLiteral("NEq2"),
                                          d == 1 ? QStringLiteral("20") : QStringLiteral("22"))
                                .toInt();
        {
            const QSignalBlocker sinSenales(Combo2);
            Combo2->clear();
            for (int j = 1; j <= calendario::jornadasDeLiga(equipos); ++j)
                Combo2->addItem(QString::number(j));
            Combo2->setCurrentIndex(-1);
        }
        const int filas = calendario::partidosPorJornada(equipos);
        MSFlexGrid2->setRows(filas);
        MSFlexGrid2->setFixedHeight(filas * MSFlexGrid2->rowHeight(0) +
                                    2 * MSFlexGrid2->frameWidth() + 2);

        QStringList equiposDivision = edicionequipos::leerEquipos(m_ruta).listas[d == 1 ? 0 : 1];
        edicionequipos::ordenarEquipos(equiposDivision);
        MSFlexGrid1->setRows(int(equiposDivision.size()));
        for (int f = 0; f < equiposDivision.size(); ++f)
            MSFlexGrid1->setText(f, 0, equiposDivision[f]);
    });
}

void VentanaCalendario::elegirJornada()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        Sust = false;
        Cambios = false;
        CambFecha = false;
        MSFlexGrid2->clearTexts();
        vaciarFecha(Text1);
        const calendario::JornadaLiga cargada =
            calendario::cargarJornadaLiga(m_ruta, jornada(), division(), MSFlexGrid2->rows());
        for (int f = 0; f < int(cargada.celdas.size()); ++f) {
            MSFlexGrid2->setText(f, 0, cargada.celdas[std::size_t(f)][0]);
            MSFlexGrid2->setText(f, 1, cargada.celdas[std::size_t(f)][1]);
        }
        Sust = cargada.sust;
        if (cargada.fecha.isValid())
            Text1->setText(formatShortDate(cargada.fecha));
    });
}

bool VentanaCalendario::puedeAgregar() const
{
    return !Combo2->currentText().isEmpty() && Text1->text() != MarcadorFecha;
}

CeldasJornada VentanaCalendario::celdas() const
{
    CeldasJornada c(std::size_t(MSFlexGrid2->rows()));
    for (int f = 0; f < MSFlexGrid2->rows(); ++f)
        c[std::size_t(f)] = {MSFlexGrid2->text(f, 0), MSFlexGrid2->text(f, 1)};
    return c;
}

void VentanaCalendario::pulsarEquipos(int fila, Qt::MouseButton boton)
{
    if (fila < 0 || fila >= MSFlexGrid1->rows())
        return;
    Fila1 = fila;
    MSFlexGrid1->setCurrentCell(fila, 0);
    const bool activo = puedeAgregar();
    mnuAgComp->setEnabled(activo);
    mnuAgSust->setEnabled(activo);
    if (boton != Qt::RightButton || m_ocupado.isBusy())
        return;
    QAction *elegida = runPopupMenu(*mnuAg, QCursor::pos());
    if (elegida == mnuAgComp)
        agregarCompletando();
    else if (elegida == mnuAgSust)
        agregarSustituyendo();
}

void VentanaCalendario::dobleClicEquipos()
{
    if (m_ocupado.isBusy() || MSFlexGrid1->rows() == 0)
        return;
    if (puedeAgregar())
        agregarCompletando();
    else
        Messages::information(this, AvisoAntes);
}

void VentanaCalendario::agregarCompletando()
{
    if (m_ocupado.isBusy() || Fila1 >= MSFlexGrid1->rows())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        Cambios = true;
        const QString equipo = MSFlexGrid1->text(Fila1, 0);
        const Agregado a = buscarHuecoCompletando(celdas(), equipo);
        if (a.resultado == ResultadoAgregar::Colocado) {
            MSFlexGrid2->setText(a.fila, a.columna, equipo);
        } else if (a.resultado == ResultadoAgregar::Duplicado) {
            Messages::information(this, QStringLiteral("Este Equipo ya está introducido."));
            MSFlexGrid2->setCurrentCell(a.fila, a.columna);
        }
    });
}

void VentanaCalendario::agregarSustituyendo()
{
    if (m_ocupado.isBusy() || Fila1 >= MSFlexGrid1->rows() || Fila2 >= MSFlexGrid2->rows())
        return;
    MSFlexGrid2->setText(Fila2, Columna2, MSFlexGrid1->text(Fila1, 0));
    MSFlexGrid2->setCurrentCell(Fila2, Columna2);
    Cambios = true;
}

void VentanaCalendario::pulsarJornada(int fila, int columna, Qt::MouseButton boton)
{
    if (m_ocupado.isBusy() || fila < 0 || columna < 0)
        return;
    Fila2 = fila;
    Columna2 = columna;
    MSFlexGrid2->setCurrentCell(fila, columna);
    if (boton != Qt::RightButton || MSFlexGrid2->text(fila, columna).isEmpty())
        return;
    if (runPopupMenu(*mnuPeliminar, QCursor::pos()) == mnuEliminar) {
        MSFlexGrid2->setText(Fila2, Columna2, QString());
        MSFlexGrid2->setCurrentCell(Fila2, Columna2);
    }
}

bool VentanaCalendario::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1) {
        if (event->type() == QEvent::FocusIn)
            quitarMarcadorFecha(Text1);
        if (event->type() == QEvent::KeyPress)
            return teclaFecha(static_cast<QKeyEvent *>(event));
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

bool VentanaCalendario::teclaFecha(QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    switch (::teclaFecha(event)) {
    case TeclaFecha::Enter:
        Command1->setFocus();
        return true;
    case TeclaFecha::Aceptada:
        CambFecha = true;
        return false;
    case TeclaFecha::Rechazada:
        Messages::information(this, AvisoFormatoFecha);
        return true;
    case TeclaFecha::Libre:
        break;
    }
    return false;
}

void VentanaCalendario::guardar()
{
    if (m_ocupado.isBusy())
        return;
    if (Text1->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir la fecha de la Jornada."));
        Text1->setFocus();
        return;
    }
    if (!Cambios && !(Sust && CambFecha)) {
        done(QDialog::Accepted);
        return;
    }
    runGuarded(this, [this] { guardarJornada(); });
}

void VentanaCalendario::guardarJornada()
{
    BusyGuard ocupado(m_ocupado);
    // A change of división empties the jornada list but keeps the grid: without a jornada the
    // matches would be stored under jornada 0.
    if (jornada() < 1) {
        Messages::information(this, QStringLiteral("Tiene que seleccionar la Jornada de Liga."));
        Combo2->setFocus();
        return;
    }
    const CeldasJornada c = celdas();
    if (Cambios && !jornadaCompleta(c)) {
        Messages::information(this, QStringLiteral("No están introducidos todos los Equipos."));
        return;
    }
    const QDate fecha = leerFechaJornada(Text1->text());
    if (Sust) {
        calendario::actualizarJornadaLiga(m_ruta, jornada(), division(), fecha,
                                          Cambios ? &c : nullptr, CambFecha);
        return;
    }
    calendario::agregarJornadaLiga(m_ruta, m_temporada, jornada(), division(), fecha, c);
    MSFlexGrid2->clearTexts();
    mostrarMarcadorFecha(Text1);
    const int siguiente =
        Combo2->currentIndex() + 1 < Combo2->count() ? Combo2->currentIndex() + 1 : 0;
    IdleGuard libre(m_ocupado);
    if (siguiente == Combo2->currentIndex())
        elegirJornada();
    else
        Combo2->setCurrentIndex(siguiente);
}
