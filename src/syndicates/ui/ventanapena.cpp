#include "syndicates/ui/ventanapena.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/metrics.h"
#include "platform/ui/toplevel.h"
#include "season/ui/disposicion.h"
#include "season/ui/teclas.h"
#include "syndicates/ui/controlespena.h"
#include "syndicates/ui/dialogopena.h"
#include "syndicates/ui/teclaspena.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

constexpr int AyudaPenas = 310;
constexpr int AnchoVentana = 13200;
constexpr int AltoVentana = 8160;

QPointer<VentanaPena> &instancia()
{
    static QPointer<VentanaPena> ventana;
    return ventana;
}

// The member form's boxes in their Enter order, with their labels and widths (0: any length).
struct CajaApostante
{
    int indice;
    const char *etiqueta;
    int ancho;
    ReglaTecla regla;
};
constexpr CajaApostante CajasApostante[] = {
    {0, "Nombre", 35, ReglaTecla::Libre}, {9, "DNI/NIF", 9, ReglaTecla::SinPuntoNiComa},
    {3, "C. P.", 5, ReglaTecla::Libre},   {1, "Dirección", 35, ReglaTecla::Libre},
    {2, "Ciudad", 35, ReglaTecla::Libre}, {4, "Provincia", 25, ReglaTecla::Libre},
    {5, "Tfnº", 0, ReglaTecla::Digitos},  {6, "Tfnº Móvil", 0, ReglaTecla::Libre},
    {7, "E-mail", 50, ReglaTecla::Libre}, {8, "Cuenta corriente / Tarjeta", 20, ReglaTecla::Libre},
};

} // namespace

VentanaPena *VentanaPena::abierta()
{
    return instancia().data();
}

VentanaPena *VentanaPena::abrir(const QString &nom, const RegPena &cabecera,
                                const DatosPrincipal &principal)
{
    VentanaPena *v = instancia();
    if (v == nullptr) {
        v = new VentanaPena(principal);
        instancia() = v;
        v->Nom = nom;
        v->mostrarCabecera(cabecera);
        v->cargar();
    } else {
        // The sheet shown belongs to the syndicate open until now: nothing of it may reach
        // the new one's files.
        if (v->Nom != nom)
            v->vaciarHoja();
        v->m_principal = principal;
        v->Nom = nom;
        v->mostrarCabecera(cabecera);
        v->LlenarFlex2();
    }
    v->show();
    v->raise();
    v->activateWindow();
    return v;
}

VentanaPena::VentanaPena(const DatosPrincipal &principal)
    : QDialog(principal.ventana, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                     Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_principal(principal)
{
    setObjectName(QStringLiteral("Form36"));
    setWindowTitle(QStringLiteral("Corvanta [Peñas]"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPixels(AnchoVentana), twipsToPixels(AltoVentana));

    Label1 = etiqueta(this, "Label1", {});
    QFont titulo = Label1->font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    Label1->setFont(titulo);
    colocar(Label1, 120, 120, 8400, 420);
    Label2 = etiqueta(this, "Label2", {});
    Label2->setFont(titulo);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    colocar(Label2, 8640, 120, 4440, 420);

    crearVistaJornadas();
    crearVistaApostantes();
    crearBotones();

    centerOnScreen(this);
}

void VentanaPena::crearVistaJornadas()
{
    Label3 = etiqueta(this, "Label3", QStringLiteral("Jornada:"));
    colocar(Label3, 120, 720, 840, 315);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    colocar(Combo1, 960, 690, 900, 315);
    Label4 = etiqueta(this, "Label4", QStringLiteral("Fecha:"));
    colocar(Label4, 2160, 720, 720, 315);
    Label5 = etiqueta(this, "Label5", {});
    Label5->setFrameShape(QFrame::Panel);
    Label5->setFrameShadow(QFrame::Sunken);
    colocar(Label5, 2880, 690, 1320, 315);

    Label7 = etiqueta(this, "Label7", QStringLiteral("Apostantes"));
    QFont negrita = Label7->font();
    negrita.setBold(true);
    Label7->setFont(negrita);
    colocar(Label7, 120, 1140, 4000, 300);
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    colocar(MSFlexGrid1, 120, 1440, 7560, 5160);
    Label27 = etiqueta(this, "Label27", QStringLiteral("Totales . . . "));
    Label27->setFont(negrita);
    colocar(Label27, 120, 6660, 3900, 315);
    const int x[] = {4150, 5250, 6350};
    const int ancho[] = {1100, 1100, 1300};
    for (int i = 0; i < 3; ++i) {
        Label28[i] = casilla(this, QStringLiteral("Label28_%1").arg(i));
        Label28[i]->setFont(negrita);
        colocar(Label28[i], x[i], 6660, ancho[i], 315);
    }

    crearPanelJornada();
}

void VentanaPena::crearVistaApostantes()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    colocar(Picture1, 120, 660, 7560, 6240);
    auto *titulo =
        etiqueta(Picture1, "Label6", QStringLiteral("Relación de apostantes y cantidades jugadas"));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    colocar(titulo, 0, 0, 7560, 300);
    MSFlexGrid2 = new Grid(Picture1);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    colocar(MSFlexGrid2, 0, 360, 7560, 5880);
    connect(MSFlexGrid2, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton b) { MSFlexGrid2_MouseDown(fila, b); });
    connect(MSFlexGrid2, &QTableWidget::cellDoubleClicked, this, &VentanaPena::mnuInfo_Click);

    Flex2 = new QMenu(this);
    Flex2->setObjectName(QStringLiteral("Flex2"));
    mnuEliminarApostante = Flex2->addAction(QStringLiteral("Eliminar apostante"));
    mnuEliminarApostante->setObjectName(QStringLiteral("mnuEliminarApostante"));
    Flex2->addSeparator();
    mnuInformeIndividual = Flex2->addAction(QStringLiteral("Informe individual"));
    mnuInformeIndividual->setObjectName(QStringLiteral("mnuInformeIndividual"));

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    colocar(Picture2, 7800, 660, 5280, 6240);
    auto *columna = new QVBoxLayout(Picture2);
    columna->setContentsMargins(0, 0, 0, 0);

    auto *apostantes = new QGroupBox(QStringLiteral("Apostantes"), Picture2);
    apostantes->setObjectName(QStringLiteral("Frame3"));
    auto *rejilla = new QGridLayout(apostantes);
    rejilla->setVerticalSpacing(2);
    int fila = 0;
    for (const CajaApostante &c : CajasApostante) {
        Text2[c.indice] = caja(apostantes, QStringLiteral("Text2_%1").arg(c.indice), c.ancho);
        Text2[c.indice]->installEventFilter(this);
        rejilla->addWidget(new QLabel(QString::fromUtf8(c.etiqueta), apostantes), fila, 0);
        rejilla->addWidget(Text2[c.indice], fila, 1);
        ++fila;
    }
    auto *botones = new QHBoxLayout;
    Command8 = boton(apostantes, "Command8", QStringLiteral("A&ña&dir"));
    Command10 = boton(apostantes, "Command10", QStringLiteral("M&odificar"));
    Command10->setEnabled(false);
    Command12 = boton(apostantes, "Command12", QStringLiteral("Im&portar"));
    botones->addWidget(Command8);
    botones->addWidget(Command10);
    botones->addWidget(Command12);
    rejilla->addLayout(botones, fila, 0, 1, 2);
    columna->addWidget(apostantes);

    auto *cuotas = new QGroupBox(QStringLiteral("Introducir cuotas"), Picture2);
    cuotas->setObjectName(QStringLiteral("Frame4"));
    auto *c = new QGridLayout(cuotas);
    c->setVerticalSpacing(2);
    Combo2 = new QComboBox(cuotas);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->installEventFilter(this);
    c->addWidget(Combo2, 0, 0, 1, 4);
    c->addWidget(new QLabel(QStringLiteral("Juega en cada Jornada la cantidad de euros:"), cuotas),
                 1, 0, 1, 4);
    Text7 = caja(cuotas, QStringLiteral("Text7"), 0);
    Text7->setAlignment(Qt::AlignRight);
    c->addWidget(Text7, 2, 3);
    auto *jornadas = new QHBoxLayout;
    jornadas->addWidget(new QLabel(QStringLiteral("entre las Jornadas "), cuotas));
    Text8 = caja(cuotas, QStringLiteral("Text8"), 0);
    Text8->setFixedWidth(twipsToPixels(600));
    jornadas->addWidget(Text8);
    jornadas->addWidget(new QLabel(QStringLiteral("y"), cuotas));
    Text9 = caja(cuotas, QStringLiteral("Text9"), 0);
    Text9->setFixedWidth(twipsToPixels(600));
    jornadas->addWidget(Text9);
    jornadas->addStretch();
    c->addLayout(jornadas, 3, 0, 1, 4);
    for (QLineEdit *e : {Text7, Text8, Text9})
        e->installEventFilter(this);
    Command9 = boton(cuotas, "Command9", QStringLiteral("In&troducir"));
    c->addWidget(Command9, 4, 3);
    columna->addWidget(cuotas);

    connect(Command8, &QPushButton::clicked, this, &VentanaPena::Command8_Click);
    connect(Command10, &QPushButton::clicked, this, &VentanaPena::Command10_Click);
    connect(Command9, &QPushButton::clicked, this, &VentanaPena::Command9_Click);
    connect(Command12, &QPushButton::clicked, this, &VentanaPena::Command12_Click);

    Picture1->hide();
    Picture2->hide();
}

void VentanaPena::crearBotones()
{
    const std::pair<QPushButton **, std::pair<const char *, const char *>> botones[] = {
        {&Command3, {"Command3", "&Apostantes"}},
        {&Command7, {"Command7", "Visor &Jornada"}},
        {&Command13, {"Command13", "&Copia de Seguridad"}},
        {&Command2, {"Command2", "&Modificar Peña"}},
        {&Command11, {"Command11", "I&nforme Peña"}},
        {&Command4, {"Command4", "Ay&uda"}},
        {&Command6, {"Command6", "&Salir"}},
    };
    int x = 120;
    for (const auto &[miembro, datos] : botones) {
        *miembro = boton(this, datos.first, QString::fromUtf8(datos.second));
        colocar(*miembro, x, 7200, 1800, 495);
        x += 1860;
    }
    connect(Command3, &QPushButton::clicked, this, &VentanaPena::Command3_Click);
    connect(Command7, &QPushButton::clicked, this, &VentanaPena::Command7_Click);
    connect(Command13, &QPushButton::clicked, this, &VentanaPena::Command13_Click);
    connect(Command2, &QPushButton::clicked, this, &VentanaPena::Command2_Click);
    connect(Command11, &QPushButton::clicked, this, &VentanaPena::Command11_Click);
    connect(Command4, &QPushButton::clicked, this, [this] { showHelp(this, AyudaPenas); });
    connect(Command6, &QPushButton::clicked, this, &QWidget::close);
}

void VentanaPena::cargar()
{
    {
        // Filling the list chooses no jornada.
        const QSignalBlocker bloqueo(Combo1);
        for (int j = 1; j <= pena::kJornadas; ++j)
            Combo1->addItem(QString::number(j));
        Combo1->setCurrentIndex(-1);
    }

    Grid &hoja = *MSFlexGrid1;
    hoja.setCols(4);
    hoja.setRows(1);
    hoja.setFixedRows(1);
    hoja.setColWidth(1, 1100);
    hoja.setColWidth(2, 1100);
    hoja.setColWidth(3, 1300);
    hoja.setColWidth(0, pixelsToTwips(hoja.width()) - 3530);
    const QString cabeceras[] = {QStringLiteral("Nombre"), QStringLiteral("Jugado"),
                                 QStringLiteral("Particip. %"), QStringLiteral("Obtenido")};
    for (int c = 0; c < 4; ++c)
        hoja.setText(0, c, cabeceras[c]);
    hoja.setCellAlignment(0, 1, Qt::AlignCenter);
    hoja.setCellAlignment(0, 3, Qt::AlignCenter);

    Grid &cuotas = *MSFlexGrid2;
    cuotas.setCols(pena::kJornadas + 1);
    cuotas.setRows(1);
    cuotas.setFixedRows(1);
    cuotas.setFixedCols(1);
    cuotas.setColWidth(0, 3500);
    cuotas.setText(0, 0, QStringLiteral("Apellidos y nombre"));
    for (int j = 1; j <= pena::kJornadas; ++j) {
        cuotas.setColWidth(j, 900);
        cuotas.setText(0, j, QStringLiteral("Jorn. %1").arg(j));
        cuotas.setCellAlignment(0, j, Qt::AlignCenter);
        cuotas.setColAlignment(j, Qt::AlignRight | Qt::AlignVCenter);
    }
    cuotas.setCellAlignment(0, 0, Qt::AlignCenter);

    LlenarFlex2();
    desplazarCuotas(m_principal.jornada.toInt());
}

void VentanaPena::desplazarCuotas(int jornada)
{
    if (jornada >= 1 && jornada <= pena::kJornadas)
        MSFlexGrid2->setLeftCol(jornada);
}

void VentanaPena::mostrarCabecera(const RegPena &cabecera)
{
    Label1->setText(cabecera.Nombre.trimmed());
    Label2->setText(QStringLiteral("Temporada ") + cabecera.Temporada.text());
}

void VentanaPena::vaciarHoja()
{
    {
        // Clearing is no choice of the user: no option action may write anything.
        const BusyGuard ocupada(m_ocupada);
        Combo1->setCurrentIndex(-1);
        Option1->setChecked(true);
    }
    m_hoja = {};
    Label5->clear();
    MSFlexGrid1->setRows(1);
    for (QLabel *l : Label28)
        l->clear();
    mostrarPanel({});
    Label10->clear();
    Command5->setEnabled(false);
    Command1->setEnabled(false);
}

void VentanaPena::LlenarFlex2()
{
    runGuarded(
        this,
        [this] {
            const QList<RegParticipe> participes = pena::AbrirParticipes(Nom);
            Grid &g = *MSFlexGrid2;
            g.setRows(1);
            Combo2->clear();
            for (const RegParticipe &p : participes)
                Combo2->addItem(p.Apostante.trimmed());
            Combo2->setCurrentIndex(-1);
            const QList<pena::FilaParticipe> filas = pena::FilasOrdenadas(participes);
            g.setRows(int(filas.size()) + 1);
            for (int f = 1; f <= filas.size(); ++f) {
                const pena::FilaParticipe &fila = filas[f - 1];
                g.setText(f, 0, fila.nombre);
                for (int j = 1; j <= pena::kJornadas; ++j)
                    g.setText(f, j, pena::TextoImporte(fila.jugado[j]) + u' ');
            }
            if (g.rowHeightTwips(0) * g.rows() > pixelsToTwips(g.height())) {
                g.setColWidth(0, pixelsToTwips(g.width()) - 3530 - verticalScrollBarWidthTwips());
            }
        },
        Messages::ErrorIcon::None);
}

// ---------------------------------------------------------------- views and header

void VentanaPena::Command3_Click()
{
    const bool aApostantes = Command3->text() == QLatin1String("&Apostantes");
    Picture1->setVisible(aApostantes);
    Picture2->setVisible(aApostantes);
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4),
                       static_cast<QWidget *>(Label5), static_cast<QWidget *>(Combo1)})
        w->setVisible(!aApostantes);
    // The members view takes the place of the rest of the jornada view.
    for (QWidget *w : {static_cast<QWidget *>(Picture3), static_cast<QWidget *>(Frame1),
                       static_cast<QWidget *>(Label7), static_cast<QWidget *>(MSFlexGrid1),
                       static_cast<QWidget *>(Label27)})
        w->setVisible(!aApostantes);
    for (QLabel *l : Label28)
        l->setVisible(!aApostantes);
    if (aApostantes) {
        Picture2->move(twipsToPixels(7800), Picture2->y());
        Picture2->raise();
        Picture1->raise();
        Command3->setText(QStringLiteral("&Jornadas"));
        Command7->setText(QStringLiteral("&Imprimir"));
    } else {
        Command3->setText(QStringLiteral("&Apostantes"));
        Command7->setText(QStringLiteral("&Visor Jornada"));
    }
}

void VentanaPena::Command2_Click()
{
    if (m_ocupada.isBusy())
        return;
    const bool hecho = runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            const RegPena cabecera = pena::LeerCabecera(Nom);
            DialogoPena::mostrarModificar(m_principal.rutaTrabajo, m_principal.etiquetaTemporada,
                                          m_principal.ventana, Nom, cabecera);
        },
        Messages::ErrorIcon::None);
    if (hecho)
        close();
}

// ---------------------------------------------------------------- members

QString VentanaPena::nombreFila() const
{
    return MSFlexGrid2->text(NFila2, 0);
}

void VentanaPena::MSFlexGrid2_MouseDown(int fila, Qt::MouseButton boton)
{
    NFila2 = fila;
    if (boton == Qt::RightButton) {
        if (m_ocupada.isBusy())
            return;
        const QAction *elegida = runPopupMenu(*Flex2, QCursor::pos());
        if (elegida == mnuEliminarApostante)
            eliminarApostante();
        else if (elegida == mnuInformeIndividual)
            mnuInfo_Click();
        return;
    }
    if (boton == Qt::LeftButton)
        elegirApostante();
}

void VentanaPena::elegirApostante()
{
    if (m_ocupada.isBusy() || NFila2 < 1)
        return;
    runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            const QList<RegParticipe> participes = pena::AbrirParticipes(Nom);
            const int i = pena::BuscarApostante(participes, nombreFila());
            if (i < 0)
                return;
            const pena::TextosParticipe textos = pena::TextosDe(participes[i]);
            for (int k = 0; k < 10; ++k)
                Text2[k]->setText(textos[k]);
            Command10->setEnabled(true);
        },
        Messages::ErrorIcon::None);
}

pena::TextosParticipe VentanaPena::textosFormulario() const
{
    pena::TextosParticipe t;
    for (int k = 0; k < 10; ++k)
        t[k] = Text2[k]->text();
    return t;
}

void VentanaPena::vaciarFormulario()
{
    for (QLineEdit *c : Text2)
        c->clear();
}

namespace {

const QString AvisoSinNombre =
    QStringLiteral("Es preciso que cumplimente al menos el nombre del apostante.");

QString avisoExiste(const QString &nombre)
{
    return QStringLiteral("El apostante ") + pena::SinBlancos(nombre) +
           QStringLiteral(" ya existe en la base de datos y no puede haber dos apostantes con el "
                          "mismo nombre y apellidos.");
}

} // namespace

void VentanaPena::Command8_Click()
{
    if (m_ocupada.isBusy())
        return;
    // A name of blanks alone would be a key no one can tell apart.
    if (pena::SinBlancos(Text2[0]->text()).isEmpty()) {
        Messages::information(this, AvisoSinNombre);
        return;
    }
    runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            if (pena::AnadirParticipe(Nom, Label2->text().right(5), textosFormulario()) ==
                pena::Resultado::Existe) {
                Messages::information(this, avisoExiste(Text2[0]->text()));
                return;
            }
            vaciarFormulario();
            LlenarFlex2();
            Command10->setEnabled(false);
            Text2[0]->setFocus();
        },
        Messages::ErrorIcon::None);
}

void VentanaPena::Command10_Click()
{
    if (m_ocupada.isBusy())
        return;
    if (NFila2 < 1) {
        Messages::information(
            this, QStringLiteral(
                      "Tiene que seleccionar un apostante del cuadro, pinchando sobre el mismo."));
        return;
    }
    const QString nombre = nombreFila();
    if (Messages::question(this,
                           QStringLiteral("¿Está seguro de que desea modificar los datos del "
                                          "apostante ") +
                               nombre + u'?',
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    if (pena::SinBlancos(Text2[0]->text()).isEmpty()) {
        Messages::information(this, AvisoSinNombre);
        return;
    }
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            if (pena::ModificarParticipe(Nom, nombre, textosFormulario()) ==
                pena::Resultado::Existe) {
                Messages::information(this, avisoExiste(Text2[0]->text()));
                return;
            }
            vaciarFormulario();
            LlenarFlex2();
            Command10->setEnabled(false);
        },
        Messages::ErrorIcon::None);
}

void VentanaPena::eliminarApostante()
{
    if (m_ocupada.isBusy())
        return;
    const QString nombre = nombreFila();
    if (Messages::question(this,
                           QStringLiteral("¿Está seguro de que desea eliminar de la base de datos "
                                          "al apostante ") +
                               nombre + u'?',
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            if (pena::EliminarParticipe(Nom, nombre) == pena::Resultado::ConCuotas) {
                Messages::information(
                    this, QStringLiteral("No es posible eliminar de la base de datos al "
                                         "apostante ") +
                              nombre +
                              QStringLiteral(" porque tiene introducidas cuotas jugadas en "
                                             "algunas jornadas."));
            }
            LlenarFlex2();
        },
        Messages::ErrorIcon::None);
}

// ---------------------------------------------------------------- stakes

void VentanaPena::Command9_Click()
{
    if (m_ocupada.isBusy())
        return;
    const QString mayor70 = QStringLiteral("El número de la Jornada tiene que ser como máximo 70.");
    const auto rechazo = [this](const QString &texto, QWidget *foco) {
        Messages::information(this, texto);
        foco->setFocus();
    };
    switch (pena::ComprobarCuotas(Combo2->currentIndex() >= 0, Text7->text(), Text8->text(),
                                  Text9->text())) {
    case pena::FalloCuotas::Ninguno:
        break;
    case pena::FalloCuotas::SinApostante:
        return rechazo(QStringLiteral("Tiene que seleccionar un apostante de la lista."), Combo2);
    case pena::FalloCuotas::SinImporte:
        Text7->clear();
        return rechazo(QStringLiteral("Es preciso que introduzca el importe en euros que se "
                                      "juega por jornada."),
                       Text7);
    case pena::FalloCuotas::SinPrimera:
        return rechazo(QStringLiteral("Es preciso que introduzca el número de la Jornada "
                                      "inicial, en la que quiere introducir cuotas."),
                       Text8);
    case pena::FalloCuotas::FinalMenor:
        return rechazo(QStringLiteral("La Jornada final debe ser mayor o igual que la inicial."),
                       Text9);
    case pena::FalloCuotas::PrimeraMayor:
        return rechazo(mayor70, Text8);
    case pena::FalloCuotas::UltimaMayor:
        return rechazo(mayor70, Text9);
    }
    const QString nombre = Combo2->currentText();
    const float importe = pena::ValorImporte(Text7->text()).value_or(0);
    pena::AvisosCuotas avisos;
    avisos.cerrada = [this](int j) {
        Messages::information(this, QStringLiteral("La jornada %1 está cerrada y no se pueden "
                                                   "modificar sus datos mientras no se abra.")
                                        .arg(j));
    };
    avisos.sustituir = [this, &nombre](int j, float actual) {
        const Answer a = Messages::question(
            this,
            QStringLiteral("El apostante ") + nombre +
                QStringLiteral(" ya figura con una cuota de ") + pena::NumeroSimple(actual) +
                QStringLiteral(" euros en la Jornada ") + QString::number(j) +
                QStringLiteral(". ¿Desea sustituir esa cuota por esta nueva?"),
            Buttons::YesNoCancel, Answer::No);
        return a == Answer::Yes  ? pena::Sustitucion::Si
               : a == Answer::No ? pena::Sustitucion::No
                                 : pena::Sustitucion::Cancelar;
    };
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            pena::IntroducirCuotas(Nom, nombre, importe, pena::ValorJornada(Text8->text()),
                                   pena::ValorJornada(Text9->text()), avisos);
            Text7->clear();
            Text8->clear();
            Text9->clear();
            Combo2->setFocus();
            LlenarFlex2();
            if (jornadaElegida() > 0)
                LlenarFlex1();
        },
        Messages::ErrorIcon::None);
}

// ---------------------------------------------------------------- keys

bool VentanaPena::teclaApostante(int i, const QKeyEvent *event)
{
    for (std::size_t k = 0; k < std::size(CajasApostante); ++k) {
        if (CajasApostante[k].indice != i)
            continue;
        if (esEnter(event)) {
            if (k + 1 < std::size(CajasApostante))
                Text2[CajasApostante[k + 1].indice]->setFocus();
            else
                Command8->setFocus();
            return true;
        }
        return teclaRechazada(Text2[i], event, CajasApostante[k].regla);
    }
    return false;
}

bool VentanaPena::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == Text9 && Text9->text().isEmpty())
        Text9->setText(Text8->text());
    if (event->type() != QEvent::KeyPress) {
        if (teclaJornada(watched, event))
            return true;
        return QDialog::eventFilter(watched, event);
    }
    const auto *tecla = static_cast<QKeyEvent *>(event);
    if (teclaJornada(watched, event))
        return true;
    for (int i = 0; i < 10; ++i) {
        if (watched == Text2[i])
            return teclaApostante(i, tecla);
    }
    const std::tuple<QObject *, QWidget *, ReglaTecla> cuotas[] = {
        {Combo2, Text7, ReglaTecla::Libre},
        {Text7, Text8, ReglaTecla::Importe},
        {Text8, Text9, ReglaTecla::Digitos},
        {Text9, Command9, ReglaTecla::Digitos},
    };
    for (const auto &[caja, siguiente, regla] : cuotas) {
        if (watched != caja)
            continue;
        if (esEnter(tecla)) {
            siguiente->setFocus();
            return true;
        }
        if (auto *linea = qobject_cast<QLineEdit *>(caja))
            return teclaRechazada(linea, tecla, regla);
        return false;
    }
    return QDialog::eventFilter(watched, event);
}
