#include "ventanajornadasquiniela.h"

#include "common/oledate.h"
#include "controlescomunes.h"
#include "disposicion.h"
#include "platform/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "season/edicionequipos.h"
#include "season/jornadasquiniela.h"
#include "teclas.h"

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

using jornadasquiniela::PartidosQuiniela;

namespace {

constexpr int AnchoJornada = 4200;
constexpr int AnchoNumero = 420;
constexpr int ColMarca = 3;

const QString AvisoAntes = QStringLiteral(
    "Antes de introducir los Equipos tiene que seleccionar la Jornada e indicar la Fecha.");

QLabel *etiqueta(QWidget *padre, const QString &texto, int x, int y, int ancho)
{
    auto *l = new QLabel(texto, padre);
    colocar(l, x, y, ancho, 300);
    return l;
}

// The league jornada typed in a box: empty is 0.
int jornadaLiga(const QLineEdit *box)
{
    if (box->text().isEmpty())
        return 0;
    bool ok = false;
    const int v = box->text().toInt(&ok);
    if (!ok || v > 255)
        throw Error(
            QStringLiteral("El número de la Jornada de Liga '%1' no es válido.").arg(box->text()));
    return v;
}

} // namespace

VentanaJornadasQuiniela::VentanaJornadasQuiniela(const QString &rutaTemporada, QWidget *parent)
    : PanelDatos(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ruta(rutaTemporada)
{
    setObjectName(QStringLiteral("Form4"));
    crearControles();
    runGuarded(
        this, [this] { cargar(); }, Messages::ErrorIcon::None);
}

void VentanaJornadasQuiniela::crearControles()
{
    setFixedSize(twipsToPixels(7200), twipsToPixels(7800));

    Label2 = tituloJornadas(this, QStringLiteral("Jornadas de Quinielas "), 240, 120, 6720);

    Combo1 = comboDivision(this);
    colocar(Combo1, 240, 1320, 900, 315);

    etiqueta(this, QStringLiteral("Jornada"), 2760, 660, 800);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->lineEdit()->setMaxLength(2);
    sinMenuContextual(Combo2->lineEdit());
    Combo2->lineEdit()->installEventFilter(this);
    colocar(Combo2, 3600, 620, 800, 315);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    colocar(Text1, 4680, 620, 1400, 315);

    etiqueta(this, QStringLiteral("Jorn."), 2760, 1020, 600);
    etiqueta(this, QStringLiteral("de 1ª Div. -"), 3960, 1020, 1100);
    etiqueta(this, QStringLiteral("de 2ª Div."), 5640, 1020, 1000);
    for (int i = 0; i < 2; ++i) {
        Text2[i] = new QLineEdit(this);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setAlignment(Qt::AlignCenter);
        colocar(Text2[i], i == 0 ? 3360 : 5040, 1000, 540, 315);
    }
    for (QLineEdit *box : {Text1, Text2[0], Text2[1]}) {
        sinMenuContextual(box);
        box->installEventFilter(this);
    }
    mostrarMarcadorFecha(Text1);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(1);
    MSFlexGrid1->setRows(0);
    colocar(MSFlexGrid1, 240, 1740, 2280, 4500);
    MSFlexGrid1->setColWidth(0, 2280 - 60);

    etiqueta(this, QStringLiteral("Otros Equipos"), 240, 6300, 2280);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    sinMenuContextual(Text3);
    Text3->installEventFilter(this);
    colocar(Text3, 240, 6600, 2280, 315);

    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setRows(PartidosQuiniela);
    MSFlexGrid2->setCols(4);
    MSFlexGrid2->setFixedCols(1);
    colocar(MSFlexGrid2, 2760, 1740, AnchoJornada, 5000);
    MSFlexGrid2->setColWidth(0, AnchoNumero);
    MSFlexGrid2->setColWidth(1, (AnchoJornada - AnchoNumero) / 2 - 42);
    MSFlexGrid2->setColWidth(2, (AnchoJornada - AnchoNumero) / 2 - 42);
    MSFlexGrid2->setColWidth(ColMarca, 0);
    MSFlexGrid2->setFixedHeight(PartidosQuiniela * MSFlexGrid2->rowHeight(0) +
                                2 * MSFlexGrid2->frameWidth() + 2);

    std::tie(Command1, Command2, Command3) = botonesGuardarSalirAyuda(this, 2760, 1450, 7200, 1300);

    std::tie(mnuAg, mnuAgComp, mnuAgSust) = menuAgregar(this);
    std::tie(mnuPeliminar, mnuEliminar) = menuEliminar(this);

    connect(Combo1, &QComboBox::activated, this, [this] { elegirDivision(); });
    connect(Combo2, &QComboBox::activated, this, [this] { elegirJornada(); });
    connect(Combo2->lineEdit(), &QLineEdit::textEdited, this, [this] {
        elegirJornada();
        if (Text1->text().isEmpty())
            mostrarMarcadorFecha(Text1);
    });
    connect(MSFlexGrid1, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton boton) { pulsarEquipos(fila, boton); });
    connect(MSFlexGrid1, &Grid::cellDoubleClicked, this, [this] { dobleClic(); });
    connect(MSFlexGrid2, &Grid::mousePressed, this, &VentanaJornadasQuiniela::pulsarJornada);
    connect(Command1, &QPushButton::clicked, this, &VentanaJornadasQuiniela::guardar);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_ocupado.isBusy())
            done(QDialog::Rejected);
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (!m_ocupado.isBusy())
            showHelp(this, 260);
    });
}

void VentanaJornadasQuiniela::cargar()
{
    m_temporada = edicionequipos::leerEquipos(m_ruta).temporada;
    Label2->setText(QStringLiteral("Jornadas de Quinielas ") + m_temporada);
    numerarPartidos();
    for (int j : jornadasquiniela::jornadasGuardadas(m_ruta))
        Combo2->addItem(QString::number(j));
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
}

void VentanaJornadasQuiniela::numerarPartidos()
{
    for (int r = 0; r < PartidosQuiniela; ++r)
        MSFlexGrid2->setText(r, 0, QString::number(r + 1));
}

void VentanaJornadasQuiniela::elegirDivision()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        const int d = Combo1->currentText().left(1).toInt();
        QStringList equipos = edicionequipos::leerEquipos(m_ruta).listas[d == 1 ? 0 : 1];
        edicionequipos::ordenarEquipos(equipos);
        MSFlexGrid1->setRows(int(equipos.size()));
        for (int f = 0; f < equipos.size(); ++f)
            MSFlexGrid1->setText(f, 0, equipos[f]);
    });
}

void VentanaJornadasQuiniela::elegirJornada()
{
    if (m_ocupado.isBusy())
        return;
    Sust = false;
    Cambios = false;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        MSFlexGrid2->clearTexts();
        numerarPartidos();
        vaciarFecha(Text1);
        for (QLineEdit *box : Text2)
            box->clear();
        const jornadasquiniela::JornadaQuiniela cargada = jornadasquiniela::cargarJornadaQuiniela(
            m_ruta, jornadasquiniela::valorInicial(Combo2->currentText()));
        for (int r = 0; r < PartidosQuiniela; ++r) {
            MSFlexGrid2->setText(r, 1, cargada.celdas[std::size_t(r)][0]);
            MSFlexGrid2->setText(r, 2, cargada.celdas[std::size_t(r)][1]);
            MSFlexGrid2->setText(r, ColMarca, cargada.marcas[r]);
        }
        if (cargada.sust) {
            Sust = true;
            Text2[0]->setText(cargada.liga1);
            Text2[1]->setText(cargada.liga2);
        }
        if (cargada.fecha.isValid())
            Text1->setText(formatShortDate(cargada.fecha));
    });
}

bool VentanaJornadasQuiniela::puedeAgregar() const
{
    return !Combo2->currentText().isEmpty() && Text1->text() != MarcadorFecha;
}

void VentanaJornadasQuiniela::activarAgregar(bool activo)
{
    mnuAgComp->setEnabled(activo);
    mnuAgSust->setEnabled(activo);
}

CeldasJornada VentanaJornadasQuiniela::celdas() const
{
    CeldasJornada c(PartidosQuiniela);
    for (int r = 0; r < PartidosQuiniela; ++r)
        c[std::size_t(r)] = {MSFlexGrid2->text(r, 1), MSFlexGrid2->text(r, 2)};
    return c;
}

QStringList VentanaJornadasQuiniela::marcas() const
{
    QStringList m;
    for (int r = 0; r < PartidosQuiniela; ++r)
        m << MSFlexGrid2->text(r, ColMarca);
    return m;
}

// A team of the list needs a row of the list; one typed by hand needs a name.
bool VentanaJornadasQuiniela::entradaDisponible() const
{
    if (Origen == 1)
        return Fila1 >= 0 && Fila1 < MSFlexGrid1->rows() && !Combo1->currentText().isEmpty();
    return !Text3->text().trimmed().isEmpty();
}

void VentanaJornadasQuiniela::pulsarEquipos(int fila, Qt::MouseButton boton)
{
    if (m_ocupado.isBusy() || fila < 0 || fila >= MSFlexGrid1->rows())
        return;
    Origen = 1;
    Fila1 = fila;
    MSFlexGrid1->setCurrentCell(fila, 0);
    activarAgregar(puedeAgregar());
    if (boton == Qt::RightButton)
        abrirMenuAgregar();
}

void VentanaJornadasQuiniela::pulsarOtros(Qt::MouseButton boton)
{
    if (m_ocupado.isBusy())
        return;
    Origen = 2;
    if (boton == Qt::RightButton)
        abrirMenuAgregar();
}

void VentanaJornadasQuiniela::abrirMenuAgregar()
{
    if (!puedeAgregar())
        activarAgregar(false);
    QAction *elegida = runPopupMenu(*mnuAg, QCursor::pos());
    if (elegida == mnuAgComp)
        agregarCompletando();
    else if (elegida == mnuAgSust)
        agregarSustituyendo();
}

void VentanaJornadasQuiniela::dobleClic()
{
    if (m_ocupado.isBusy())
        return;
    if (mnuAgComp->isEnabled())
        agregarCompletando();
    else
        Messages::information(this, AvisoAntes);
}

void VentanaJornadasQuiniela::agregarCompletando()
{
    if (m_ocupado.isBusy() || !entradaDisponible())
        return;
    runGuarded(this, [this] {
        if (Origen == 1) {
            const int d = Combo1->currentText().left(1).toInt();
            if (Text2[d == 1 ? 0 : 1]->text().isEmpty()) {
                Messages::information(this, QStringLiteral("Debe introducir el número de la "
                                                           "jornada de Liga de %1ª División de "
                                                           "que se trate.")
                                                .arg(d == 1 ? 1 : 2));
                Text2[d == 1 ? 0 : 1]->setFocus();
                return;
            }
        }
        BusyGuard ocupado(m_ocupado);
        Cambios = true;
        const QString entrada = Origen == 1 ? MSFlexGrid1->text(Fila1, 0) : Text3->text();
        const Agregado a = buscarHuecoCompletando(celdas(), entrada);
        if (a.resultado == ResultadoAgregar::Colocado) {
            colocarEntrada(a.fila, a.columna + 1);
        } else if (a.resultado == ResultadoAgregar::Duplicado) {
            Messages::information(this, QStringLiteral("Este Equipo ya está introducido."));
            MSFlexGrid2->setCurrentCell(a.fila, a.columna + 1);
        }
    });
}

void VentanaJornadasQuiniela::agregarSustituyendo()
{
    if (m_ocupado.isBusy() || !entradaDisponible())
        return;
    colocarEntrada(Fila2, Columna2);
    MSFlexGrid2->setCurrentCell(Fila2, Columna2);
    Cambios = true;
}

// Puts the entry in the cell; the last team placed in a row decides its división marker.
void VentanaJornadasQuiniela::colocarEntrada(int fila, int columna)
{
    if (Origen == 1) {
        MSFlexGrid2->setText(fila, columna, MSFlexGrid1->text(Fila1, 0));
        MSFlexGrid2->setText(fila, ColMarca, Combo1->currentText().left(1));
    } else {
        MSFlexGrid2->setText(fila, columna, Text3->text());
        MSFlexGrid2->setText(fila, ColMarca, QString());
        Text3->clear();
    }
}

void VentanaJornadasQuiniela::pulsarJornada(int fila, int columna, Qt::MouseButton boton)
{
    if (m_ocupado.isBusy() || fila < 0 || (columna != 1 && columna != 2))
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

bool VentanaJornadasQuiniela::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    if (watched == Text1) {
        if (tipo == QEvent::FocusIn)
            quitarMarcadorFecha(Text1);
        if (tipo == QEvent::KeyPress)
            return teclaFecha(static_cast<QKeyEvent *>(event));
    } else if (watched == Text2[0] || watched == Text2[1]) {
        if (tipo == QEvent::KeyPress)
            return teclaLiga(watched == Text2[0] ? 0 : 1, static_cast<QKeyEvent *>(event));
    } else if (watched == Text3) {
        if (tipo == QEvent::MouseButtonPress)
            pulsarOtros(static_cast<QMouseEvent *>(event)->button());
        if (tipo == QEvent::MouseButtonDblClick)
            dobleClic();
        if (tipo == QEvent::KeyPress &&
            claseTecla(static_cast<QKeyEvent *>(event)) == ClaseTecla::Enter) {
            dobleClic();
            return true;
        }
    } else if (watched == Combo2->lineEdit() && tipo == QEvent::KeyPress) {
        return teclaJornada(static_cast<QKeyEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

bool VentanaJornadasQuiniela::teclaFecha(QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    const TeclaFecha tecla = ::teclaFecha(event);
    if (tecla == TeclaFecha::Libre)
        return false;
    Cambios = true;
    if (tecla == TeclaFecha::Enter) {
        Command1->setFocus();
        return true;
    }
    if (tecla == TeclaFecha::Rechazada) {
        Messages::information(this, AvisoFormatoFecha);
        return true;
    }
    return false;
}

bool VentanaJornadasQuiniela::teclaLiga(int i, QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    const ClaseTecla clase = claseTecla(event);
    if (clase == ClaseTecla::Navegacion)
        return false;
    Cambios = true;
    if (clase == ClaseTecla::Enter) {
        Command1->setFocus();
        return true;
    }
    if (clase == ClaseTecla::Borrar || caracterTecla(event).isDigit())
        return false;
    Messages::information(
        this, QStringLiteral("Sólo tiene que introducir el número de la Jornada de Liga."));
    Text2[i]->setFocus();
    return true;
}

bool VentanaJornadasQuiniela::teclaJornada(QKeyEvent *event)
{
    const ClaseTecla clase = claseTecla(event);
    if (clase == ClaseTecla::Navegacion || event->key() == Qt::Key_Backspace)
        return false;
    return Combo2->currentText().size() >= 2;
}

void VentanaJornadasQuiniela::guardar()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] { guardarJornada(); });
}

void VentanaJornadasQuiniela::guardarJornada()
{
    BusyGuard ocupado(m_ocupado);
    if (Text1->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir la fecha de la Jornada."));
        Text1->setFocus();
        return;
    }
    const int falta = jornadasquiniela::jornadaLigaQueFalta(marcas(), Text2[0]->text().isEmpty(),
                                                            Text2[1]->text().isEmpty());
    if (falta >= 0) {
        Messages::information(this, QStringLiteral("Tiene que consignar la Jornada de %1ª "
                                                   "División que entra en la Quiniela.")
                                        .arg(falta + 1));
        Text2[falta]->setFocus();
        return;
    }
    if (!Cambios) {
        done(QDialog::Accepted);
        return;
    }

    jornadasquiniela::DatosJornada datos;
    bool numero = false;
    datos.jornada = Combo2->currentText().trimmed().toInt(&numero);
    if (!numero || !jornadasquiniela::jornadaValida(datos.jornada)) {
        Messages::information(
            this, QStringLiteral("El número de la Jornada tiene que estar entre 1 y 70."));
        Combo2->setFocus();
        return;
    }
    datos.celdas = celdas();
    datos.marcas = marcas();
    if (!jornadaCompleta(datos.celdas)) {
        Messages::information(this, QStringLiteral("No están introducidos todos los Equipos."));
        return;
    }
    datos.fecha = leerFechaJornada(Text1->text());
    datos.liga1 = jornadaLiga(Text2[0]);
    datos.liga2 = jornadaLiga(Text2[1]);

    if (Sust) {
        jornadasquiniela::reescribirJornadaQuiniela(m_ruta, datos);
        return;
    }
    jornadasquiniela::agregarJornadaQuiniela(m_ruta, m_temporada, datos);
    const QString texto = QString::number(datos.jornada);
    emit jornadaAgregada(texto);
    MSFlexGrid2->clearTexts();
    mostrarMarcadorFecha(Text1);
    Combo2->addItem(texto);
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
}
