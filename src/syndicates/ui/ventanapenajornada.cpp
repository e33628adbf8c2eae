// The jornada view of the syndicate window: the sheet, its panel and their buttons.

#include "common/numberformat.h"
#include "common/oledate.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "season/ui/disposicion.h"
#include "syndicates/ui/controlespena.h"
#include "syndicates/ui/teclaspena.h"
#include "syndicates/ui/ventanapena.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor AzulOscuro(0, 0, 192);
const QColor RojoOscuro(192, 0, 0);

const char *const Aciertos[] = {"De 15", "De 14", "De 13", "De 12", "De 11", "De 10"};

int indiceEn(const std::array<QLineEdit *, 6> &cajas, const QObject *o)
{
    for (int k = 0; k < 6; ++k) {
        if (cajas[k] == o)
            return k;
    }
    return -1;
}

} // namespace

void VentanaPena::crearPanelJornada()
{
    Frame1 = new QGroupBox(QStringLiteral("Estado de la Apuesta"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    colocar(Frame1, 4440, 480, 3240, 600);
    auto *estados = new QHBoxLayout(Frame1);
    estados->setContentsMargins(6, 0, 6, 0);
    Option1 = new QRadioButton(QStringLiteral("Abierta"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Cerrada"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    estados->addWidget(Option1);
    estados->addWidget(Option2);
    Option1->setChecked(true);
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });

    Picture3 = new QWidget(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    colocar(Picture3, 7800, 660, 5280, 6360);
    auto *columna = new QVBoxLayout(Picture3);
    columna->setContentsMargins(0, 0, 0, 0);

    auto *jugado = new QGroupBox(QStringLiteral("Jugado"), Picture3);
    jugado->setObjectName(QStringLiteral("Frame2"));
    auto *j = new QGridLayout(jugado);
    j->setVerticalSpacing(2);
    Text1 = caja(jugado, QStringLiteral("Text1"), 0);
    Text1->setAlignment(Qt::AlignRight);
    Label21 = casilla(jugado, QStringLiteral("Label21"));
    Label10 = casilla(jugado, QStringLiteral("Label10"));
    j->addWidget(new QLabel(QStringLiteral("Nº Columnas:"), jugado), 0, 0);
    j->addWidget(Text1, 0, 1);
    j->addWidget(new QLabel(QStringLiteral("Importe (euros)"), jugado), 1, 0);
    j->addWidget(Label21, 1, 1);
    j->addWidget(new QLabel(QStringLiteral("Nº de Apostantes:"), jugado), 2, 0);
    j->addWidget(Label10, 2, 1);
    columna->addWidget(jugado);

    auto *obtenido = new QGroupBox(QStringLiteral("Obtenido"), Picture3);
    obtenido->setObjectName(QStringLiteral("Frame5"));
    auto *o = new QGridLayout(obtenido);
    o->setVerticalSpacing(2);
    o->addWidget(new QLabel(QStringLiteral("Col. acertadas"), obtenido), 0, 1);
    o->addWidget(new QLabel(QStringLiteral("Cobra c/u"), obtenido), 0, 3);
    for (int k = 0; k < 6; ++k) {
        Text3[k] = caja(obtenido, QStringLiteral("Text3_%1").arg(k), 0);
        Text4[k] = caja(obtenido, QStringLiteral("Text4_%1").arg(k), 0);
        Text3[k]->setAlignment(Qt::AlignRight);
        Text4[k]->setAlignment(Qt::AlignRight);
        o->addWidget(new QLabel(QString::fromLatin1(Aciertos[k]), obtenido), k + 1, 0);
        o->addWidget(Text3[k], k + 1, 1);
        o->addWidget(new QLabel(QStringLiteral("X"), obtenido), k + 1, 2);
        o->addWidget(Text4[k], k + 1, 3);
    }
    Label16 = casilla(obtenido, QStringLiteral("Label16"));
    Text5 = caja(obtenido, QStringLiteral("Text5"), 0);
    Text6 = caja(obtenido, QStringLiteral("Text6"), 0);
    Text5->setAlignment(Qt::AlignRight);
    Text6->setAlignment(Qt::AlignRight);
    o->addWidget(new QLabel(QStringLiteral("Total cobrado:"), obtenido), 7, 0, 1, 2);
    o->addWidget(Label16, 7, 3);
    o->addWidget(new QLabel(QStringLiteral("Gastos:"), obtenido), 8, 0, 1, 2);
    o->addWidget(Text5, 8, 3);
    o->addWidget(new QLabel(QStringLiteral("A repartir:"), obtenido), 9, 0, 1, 2);
    o->addWidget(Text6, 9, 3);
    columna->addWidget(obtenido);

    auto *botones = new QHBoxLayout;
    Command5 = boton(Picture3, "Command5", QStringLiteral("&Guardar"));
    Command1 = boton(Picture3, "Command1", QStringLiteral("Distri&buir"));
    Command5->setEnabled(false);
    Command1->setEnabled(false);
    botones->addStretch();
    botones->addWidget(Command5);
    botones->addWidget(Command1);
    columna->addLayout(botones);
    columna->addStretch();

    for (QLineEdit *e : {Text1, Text5, Text6})
        e->installEventFilter(this);
    for (int k = 0; k < 6; ++k) {
        Text3[k]->installEventFilter(this);
        Text4[k]->installEventFilter(this);
    }

    Flex1 = new QMenu(this);
    Flex1->setObjectName(QStringLiteral("Flex1"));
    mnuInformeJornada = Flex1->addAction(QStringLiteral("Informe individual"));
    mnuInformeJornada->setObjectName(QStringLiteral("mnuInformeJornada"));
    Flex1->addSeparator();
    mnuOrdenarNombres = Flex1->addAction(QStringLiteral("Ordenar por Nombres"));
    mnuOrdenarNombres->setObjectName(QStringLiteral("mnuOrdenarNombres"));
    mnuOrdenarImporte = Flex1->addAction(QStringLiteral("Ordenar por Importe jugado"));
    mnuOrdenarImporte->setObjectName(QStringLiteral("mnuOrdenarImporte"));

    connect(Combo1, &QComboBox::currentIndexChanged, this, &VentanaPena::Combo1_Click);
    connect(Command5, &QPushButton::clicked, this, &VentanaPena::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &VentanaPena::Command1_Click);
    connect(MSFlexGrid1, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton b) { MSFlexGrid1_MouseDown(fila, b); });
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, &VentanaPena::mnuInfo2_Click);
}

int VentanaPena::jornadaElegida() const
{
    const int j = Combo1->currentText().toInt();
    return j >= 1 && j <= pena::kJornadas ? j : 0;
}

void VentanaPena::Combo1_Click()
{
    if (Combo1->currentText().isEmpty())
        return;
    LlenarFlex1();
    Command5->setEnabled(true);
    desplazarCuotas(jornadaElegida());
    Command1->setEnabled(!Option1->isChecked());
}

void VentanaPena::mostrarFilas()
{
    Grid &g = *MSFlexGrid1;
    g.setRows(int(m_hoja.filas.size()) + 1);
    for (int f = 1; f < g.rows(); ++f) {
        const pena::FilaHoja &fila = m_hoja.filas[f - 1];
        g.setText(f, 0, fila.nombre);
        g.setText(f, 1, pena::TextoImporte(fila.jugado));
        g.setText(f, 2, pena::TextoParticipacion(fila.participacion));
        g.setText(f, 3, pena::TextoImporte(fila.obtenido));
    }
}

void VentanaPena::LlenarFlex1()
{
    const int j = jornadaElegida();
    if (j == 0)
        return;
    runGuarded(
        this,
        [&] {
            // A failed filling leaves an empty sheet, never another jornada's rows.
            m_hoja = {};
            MSFlexGrid1->setRows(1);
            m_hoja = pena::LlenarHoja(Nom, j, m_principal.rutaTemporada);
            mostrarFilas();
            Label28[0]->setText(pena::TextoImporte(m_hoja.sumaJugado()));
            Label28[1]->setText(QStringLiteral("100%"));
            Label28[2]->setText(pena::TextoImporte(m_hoja.sumaObtenido()));
            Label10->setText(pena::TextoCuenta(double(m_hoja.filas.size())) + u' ');
            Label5->setText(m_hoja.fecha.isValid() ? formatShortDate(m_hoja.fecha) : QString());

            const pena::PanelJornada p = pena::PanelDe(m_hoja.registro);
            Text1->setText(p.columnas);
            Label21->setText(p.importe);
            // Selecting the option runs its action, as a click would.
            (p.abierta ? Option1 : Option2)->setChecked(true);
            mostrarPanel(p);
            colorARepartir(m_hoja.registro.ARepartir > 0);
        },
        Messages::ErrorIcon::None);
}

void VentanaPena::mostrarPanel(const pena::PanelJornada &p)
{
    Text1->setText(p.columnas);
    Label21->setText(p.importe);
    for (int k = 0; k < 6; ++k) {
        Text3[k]->setText(p.acertadas[k]);
        Text4[k]->setText(p.premios[k]);
    }
    Label16->setText(p.totalCobrado);
    Text5->setText(p.gastos);
    Text6->setText(p.aRepartir);
}

pena::PanelJornada VentanaPena::panel() const
{
    pena::PanelJornada p;
    p.columnas = Text1->text();
    p.importe = Label21->text();
    p.abierta = Option1->isChecked();
    for (int k = 0; k < 6; ++k) {
        p.acertadas[k] = Text3[k]->text();
        p.premios[k] = Text4[k]->text();
    }
    p.totalCobrado = Label16->text();
    p.gastos = Text5->text();
    p.aRepartir = Text6->text();
    return p;
}

void VentanaPena::colorARepartir(bool positivo)
{
    QPalette paleta = Text6->palette();
    paleta.setColor(QPalette::Text, positivo ? AzulOscuro : RojoOscuro);
    Text6->setPalette(paleta);
}

void VentanaPena::ReCalculo()
{
    runGuarded(
        this,
        [this] {
            std::array<QString, 6> acertadas;
            std::array<QString, 6> premios;
            for (int k = 0; k < 6; ++k) {
                acertadas[k] = Text3[k]->text();
                premios[k] = Text4[k]->text();
            }
            const pena::Recalculo r = pena::ReCalculo(acertadas, premios, Text5->text());
            Label16->setText(r.totalCobrado);
            Text6->setText(r.aRepartir);
            colorARepartir(r.positivo);
            if (r.positivo && Option2->isChecked())
                Command1->setEnabled(true);
        },
        Messages::ErrorIcon::None);
}

// ---------------------------------------------------------------- the options

void VentanaPena::Option1_Click()
{
    const int j = jornadaElegida();
    if (m_ocupada.isBusy() || j == 0)
        return;
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            pena::PonerCerrada(Nom, j, false);
        },
        Messages::ErrorIcon::None);
}

void VentanaPena::Option2_Click()
{
    if (m_ocupada.isBusy())
        return;
    const int j = jornadaElegida();
    pena::FalloCierre fallo = pena::FalloCierre::Ninguno;
    const bool leido = runGuarded(
        this,
        [&] {
            fallo =
                pena::ComprobarCierre(j > 0, Label21->text(), Label28[0]->text(), Text1->text());
        },
        Messages::ErrorIcon::None);
    if (!leido) {
        Option1->setChecked(true);
        return;
    }
    const auto rechazo = [this](const QString &texto) {
        Messages::information(this, texto);
        Option1->setChecked(true);
    };
    switch (fallo) {
    case pena::FalloCierre::Ninguno:
        break;
    case pena::FalloCierre::SinJornada:
        return rechazo(
            QStringLiteral("Tiene que seleccionar la Jornada de quinielas que se juega."));
    case pena::FalloCierre::ImporteDistinto:
        return rechazo(QStringLiteral("El importe que juegan los apostantes tiene que ser igual "
                                      "al importe de las columnas jugadas."));
    case pena::FalloCierre::SinColumnas:
        return rechazo(QStringLiteral("No ha indicado el número de columnas que se juegan."));
    }
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            pena::PonerCerrada(Nom, j, true);
            ReCalculo();
        },
        Messages::ErrorIcon::None);
}

// ---------------------------------------------------------------- save and distribution

void VentanaPena::Command5_Click()
{
    const int j = jornadaElegida();
    if (m_ocupada.isBusy() || j == 0)
        return;
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            pena::GuardarHoja(Nom, j, panel(), m_hoja.filas);
        },
        Messages::ErrorIcon::None);
}

void VentanaPena::Command1_Click()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            const float aRepartir = float(pena::LeerNumero(Text6->text()));
            if (aRepartir < 0 || m_hoja.filas.isEmpty())
                return;
            pena::Distribuir(m_hoja.filas, aRepartir);
            for (int f = 1; f <= m_hoja.filas.size(); ++f)
                MSFlexGrid1->setText(f, 3, pena::TextoImporte(m_hoja.filas[f - 1].obtenido));
            Label28[2]->setText(pena::TextoImporte(aRepartir));
        },
        Messages::ErrorIcon::None);
}

void VentanaPena::MSFlexGrid1_MouseDown(int fila, Qt::MouseButton boton)
{
    NFila1 = fila;
    if (boton != Qt::RightButton || m_ocupada.isBusy())
        return;
    const QAction *elegida = runPopupMenu(*Flex1, QCursor::pos());
    if (elegida == mnuInformeJornada) {
        mnuInfo2_Click();
        return;
    }
    if (elegida == mnuOrdenarNombres)
        pena::OrdenarPorNombres(m_hoja.filas);
    else if (elegida == mnuOrdenarImporte)
        pena::OrdenarPorImporte(m_hoja.filas);
    else
        return;
    mostrarFilas();
}

// ---------------------------------------------------------------- keys

bool VentanaPena::teclaJornada(QObject *watched, QEvent *event)
{
    auto *caja = qobject_cast<QLineEdit *>(watched);
    const int k3 = indiceEn(Text3, watched);
    const int k4 = indiceEn(Text4, watched);
    if (caja == nullptr || (caja != Text1 && caja != Text5 && caja != Text6 && k3 < 0 && k4 < 0))
        return false;

    if (event->type() == QEvent::FocusIn) {
        if (k3 >= 0 || k4 >= 0)
            QTimer::singleShot(0, caja, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        if (caja == Text1) {
            runGuarded(
                this,
                [this] {
                    Label21->setText(pena::ImporteColumnas(Text1->text(), pena::PrecioColumna()));
                },
                Messages::ErrorIcon::None);
        }
        if (caja != Text6)
            ReCalculo();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    const auto *tecla = static_cast<QKeyEvent *>(event);
    const bool escribe = claseTecla(tecla) != ClaseTecla::Navegacion;
    if (caja == Text1) {
        if (Option2->isChecked() && escribe) {
            Messages::information(this, QStringLiteral("La Jornada está cerrada, tiene que "
                                                       "abrirla si desea modificar datos."));
            return true;
        }
        return teclaRechazada(Text1, tecla, ReglaTecla::Digitos);
    }
    if (k3 >= 0) {
        if (esEnter(tecla)) {
            Text4[k3]->setFocus();
            return true;
        }
        return teclaRechazada(caja, tecla, ReglaTecla::Digitos);
    }
    if (k4 >= 0) {
        if (esEnter(tecla)) {
            if (k4 < 5)
                Text3[k4 + 1]->setFocus();
            return true;
        }
        return teclaRechazada(caja, tecla, ReglaTecla::Importe);
    }
    if (caja == Text5) {
        if (esEnter(tecla)) {
            Text6->setFocus();
            return true;
        }
        return teclaRechazada(caja, tecla, ReglaTecla::Importe);
    }
    // Text6: what is typed over it is what gets shared.
    if (escribe) {
        const std::optional<double> antes = parseNumber(Text6->text());
        if (antes && *antes > 0)
            Command1->setEnabled(true);
    }
    if (esEnter(tecla)) {
        if (Command1->isEnabled())
            Command1->setFocus();
        return true;
    }
    return teclaRechazada(caja, tecla, ReglaTecla::Importe);
}
