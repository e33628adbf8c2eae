// The jornada view of the syndicate window: the sheet, its panel and their buttons.

#include "common/oledate.h"
#include "common/precioapuesta.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "season/ui/disposicion.h"
#include "season/ui/teclas.h"
#include "syndicates/ui/controlespena.h"
#include "syndicates/ui/teclaspena.h"
#include "syndicates/ui/ventanapena.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <vector>

namespace {

// Builds and runs the panel where one jornada is entered: columns played, hits, prizes, the amount
// to share and the open or closed option. Choosing a jornada loads m_hoja and writes it to the
// grid and the boxes. From then on the panel's figures live in the boxes as text, and panel()
// collects them for checks, recalculations and saving. Hand edits lead to mostrarFallo, which
// marks the faulty box and can only disable Distribuir, never enable it. The m_ocupada flag stops
// opening, closing, saving and sharing from starting inside one another.
const QColor AzulOscuro(0, 0, 192);
const QColor RojoOscuro(192, 0, 0);
const QColor RosaClaro(255, 220, 220);

// The position here is the index k used for textosAcertadas and textosPremios: 0 is "De 15" and 5
// is "De 10". The order and the six entries must match those arrays.
const char *const Aciertos[] = {"De 15", "De 14", "De 13", "De 12", "De 11", "De 10"};

// Compares pointers, so any watched object may be passed, and -1 means it is none of these six
// boxes.
int indiceEn(const std::array<QLineEdit *, 6> &cajas, const QObject *o)
{
    for (int k = 0; k < 6; ++k) {
        if (cajas[k] == o)
            return k;
    }
    return -1;
}

} // namespace

// Creates the panel's controls and wires them to the handlers below. It also connects
// listaJornadas and rejillaHoja, which it does not create, so both must exist before it is called.
void VentanaPena::crearPanelJornada()
{
    marcoEstado = new QGroupBox(QStringLiteral("Estado de la Apuesta"), this);
    setControlName(marcoEstado, Controles::marcoEstado);
    colocar(marcoEstado, 4440, 480, 3240, 600);
    auto *estados = new QHBoxLayout(marcoEstado);
    estados->setContentsMargins(6, 0, 6, 0);
    opcionAbierta = new QRadioButton(QStringLiteral("Abierta"), marcoEstado);
    setControlName(opcionAbierta, Controles::opcionAbierta);
    opcionCerrada = new QRadioButton(QStringLiteral("Cerrada"), marcoEstado);
    setControlName(opcionCerrada, Controles::opcionCerrada);
    estados->addWidget(opcionAbierta);
    estados->addWidget(opcionCerrada);
    // Checked before the signals are connected, so that building the window does not run
    // abrirJornada.
    opcionAbierta->setChecked(true);
    // The two options exclude each other, so one change makes both emit toggled. Acting only on
    // the button that went on runs one action per change.
    connect(opcionAbierta, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            abrirJornada();
    });
    connect(opcionCerrada, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            cerrarJornada();
    });

    panelJornada = new QWidget(this);
    setControlName(panelJornada, Controles::panelJornada);
    // Down to the window's buttons: the reason a box is refused takes up to three lines.
    colocar(panelJornada, 7800, 660, 5280, 6510);
    auto *columna = new QVBoxLayout(panelJornada);
    columna->setSpacing(2);
    columna->setContentsMargins(0, 0, 0, 0);

    auto *jugado = new QGroupBox(QStringLiteral("Jugado"), panelJornada);
    setControlName(jugado, Controles::marcoJugado);
    auto *j = new QGridLayout(jugado);
    j->setVerticalSpacing(2);
    textoColumnas = caja(jugado, Controles::textoColumnas, 0);
    textoColumnas->setAlignment(Qt::AlignRight);
    casillaImporte = casilla(jugado, Controles::casillaImporte);
    casillaApostantes = casilla(jugado, Controles::casillaApostantes);
    j->addWidget(new QLabel(QStringLiteral("Nº Columnas:"), jugado), 0, 0);
    j->addWidget(textoColumnas, 0, 1);
    j->addWidget(new QLabel(QStringLiteral("Importe (euros)"), jugado), 1, 0);
    j->addWidget(casillaImporte, 1, 1);
    j->addWidget(new QLabel(QStringLiteral("Nº de Apostantes:"), jugado), 2, 0);
    j->addWidget(casillaApostantes, 2, 1);
    columna->addWidget(jugado);

    auto *obtenido = new QGroupBox(QStringLiteral("Obtenido"), panelJornada);
    setControlName(obtenido, Controles::marcoObtenido);
    auto *o = new QGridLayout(obtenido);
    o->setVerticalSpacing(2);
    o->addWidget(new QLabel(QStringLiteral("Col. acertadas"), obtenido), 0, 1);
    o->addWidget(new QLabel(QStringLiteral("Cobra c/u"), obtenido), 0, 3);
    for (int k = 0; k < 6; ++k) {
        textosAcertadas[k] = caja(obtenido, Controles::textosAcertadas, k, 0);
        textosPremios[k] = caja(obtenido, Controles::textosPremios, k, 0);
        textosAcertadas[k]->setAlignment(Qt::AlignRight);
        textosPremios[k]->setAlignment(Qt::AlignRight);
        o->addWidget(new QLabel(QString::fromLatin1(Aciertos[k]), obtenido), k + 1, 0);
        o->addWidget(textosAcertadas[k], k + 1, 1);
        o->addWidget(new QLabel(QStringLiteral("X"), obtenido), k + 1, 2);
        o->addWidget(textosPremios[k], k + 1, 3);
    }
    casillaTotalCobrado = casilla(obtenido, Controles::casillaTotalCobrado);
    textoGastos = caja(obtenido, Controles::textoGastos, 0);
    textoARepartir = caja(obtenido, Controles::textoARepartir, 0);
    textoGastos->setAlignment(Qt::AlignRight);
    textoARepartir->setAlignment(Qt::AlignRight);
    // Row 0 holds the headings and rows 1 to 6 the prize categories, so the totals start at row 7.
    o->addWidget(new QLabel(QStringLiteral("Total cobrado:"), obtenido), 7, 0, 1, 2);
    o->addWidget(casillaTotalCobrado, 7, 3);
    o->addWidget(new QLabel(QStringLiteral("Gastos:"), obtenido), 8, 0, 1, 2);
    o->addWidget(textoGastos, 8, 3);
    o->addWidget(new QLabel(QStringLiteral("A repartir:"), obtenido), 9, 0, 1, 2);
    o->addWidget(textoARepartir, 9, 3);
    columna->addWidget(obtenido);

    auto *botones = new QHBoxLayout;
    botonGuardar = boton(panelJornada, Controles::botonGuardar, QStringLiteral("&Guardar"));
    botonDistribuir =
        boton(panelJornada, Controles::botonDistribuir, QStringLiteral("Distri&buir"));
    // Both stay off until a jornada is chosen; elegirJornada then enables Guardar and decides on
    // Distribuir.
    botonGuardar->setEnabled(false);
    botonDistribuir->setEnabled(false);
    botones->addStretch();
    botones->addWidget(botonGuardar);
    botones->addWidget(botonDistribuir);
    columna->addLayout(botones);
    casillaAviso = etiqueta(panelJornada, Controles::casillaAviso, {});
    casillaAviso->setWordWrap(true);
    QPalette rojo = casillaAviso->palette();
    rojo.setColor(QPalette::WindowText, RojoOscuro);
    casillaAviso->setPalette(rojo);
    casillaAviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont menor = casillaAviso->font();
    menor.setPointSizeF(menor.pointSizeF() - 1);
    casillaAviso->setFont(menor);
    // The stretch gives the notice all the height left over, which keeps the groups above it
    // compact.
    columna->addWidget(casillaAviso, 1);

    for (QLineEdit *e : {textoColumnas, textoGastos, textoARepartir})
        e->installEventFilter(this);
    setBoxRule(*textoColumnas, BoxKind::Digits);
    // The condition is a function, so it reads the option at the time it is called and the box
    // follows later openings and closings without being set up again.
    setBoxLock(
        *textoColumnas, [this] { return opcionCerrada->isChecked(); },
        QStringLiteral("La Jornada está cerrada, tiene que abrirla si desea modificar datos."));
    setBoxRule(*textoGastos, BoxKind::Amount);
    setBoxRule(*textoARepartir, BoxKind::Amount);
    connect(textoARepartir, &QLineEdit::textEdited, this, [this] {
        if (pena::ImporteARepartir(panel()))
            botonDistribuir->setEnabled(true);
    });
    for (int k = 0; k < 6; ++k) {
        textosAcertadas[k]->installEventFilter(this);
        textosPremios[k]->installEventFilter(this);
        setBoxRule(*textosAcertadas[k], BoxKind::Digits);
        setBoxRule(*textosPremios[k], BoxKind::Amount);
        // textEdited fires for typing but not for setText. That lets ReCalculo and mostrarPanel
        // write to boxes without setting off another recalculation.
        connect(textosAcertadas[k], &QLineEdit::textEdited, this, &VentanaPena::ReCalculo);
        connect(textosPremios[k], &QLineEdit::textEdited, this, &VentanaPena::ReCalculo);
    }
    connect(textoGastos, &QLineEdit::textEdited, this, &VentanaPena::ReCalculo);
    // The column count affects the amount played but not the prize totals, so ReCalculo is not
    // needed and an amount typed in "A repartir" survives.
    connect(textoColumnas, &QLineEdit::textEdited, this, [this] {
        actualizarImporte();
        mostrarFallo();
    });
    // What is typed over "A repartir" is what gets shared.
    connect(textoARepartir, &QLineEdit::textEdited, this, [this] {
        // The check comes first because it can disable the button. Enabling here does not ask for
        // the jornada to be closed, unlike elegirJornada and ReCalculo.
        mostrarFallo();
        if (pena::ImporteARepartir(panel()))
            botonDistribuir->setEnabled(true);
    });

    menuHoja = new QMenu(this);
    setControlName(menuHoja, Controles::menuHoja);
    accionInformeJornada = menuHoja->addAction(QStringLiteral("Informe individual"));
    setControlName(accionInformeJornada, Controles::accionInformeJornada);
    menuHoja->addSeparator();
    accionOrdenarNombres = menuHoja->addAction(QStringLiteral("Ordenar por Nombres"));
    setControlName(accionOrdenarNombres, Controles::accionOrdenarNombres);
    accionOrdenarImporte = menuHoja->addAction(QStringLiteral("Ordenar por Importe jugado"));
    setControlName(accionOrdenarImporte, Controles::accionOrdenarImporte);

    // This signal also fires when the list is emptied, which is why elegirJornada returns on an
    // empty text.
    connect(listaJornadas, &QComboBox::currentIndexChanged, this, &VentanaPena::elegirJornada);
    connect(botonGuardar, &QPushButton::clicked, this, &VentanaPena::guardar);
    connect(botonDistribuir, &QPushButton::clicked, this, &VentanaPena::distribuir);
    // The press stores the row in NFila1, and the double click connected below depends on it:
    // informeApostanteHoja takes no row and reads that field.
    connect(rejillaHoja, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton b) { pulsarHoja(fila, b); });
    connect(rejillaHoja, &QTableWidget::cellDoubleClicked, this,
            &VentanaPena::informeApostanteHoja);
}

// Returns 0 for "no jornada", which the callers test for. Text that is no number also gives 0,
// since toInt returns 0 on failure, and so does a number outside 1 to pena::Jornadas.
int VentanaPena::jornadaElegida() const
{
    const int j = listaJornadas->currentText().toInt();
    return j >= 1 && j <= pena::Jornadas ? j : 0;
}

void VentanaPena::elegirJornada()
{
    if (listaJornadas->currentText().isEmpty())
        return;
    LlenarFlex1();
    botonGuardar->setEnabled(true);
    desplazarCuotas(jornadaElegida());
    // Must come after LlenarFlex1, because it reads the option and the amount which that call has
    // just put on screen.
    botonDistribuir->setEnabled(opcionCerrada->isChecked() && pena::ImporteARepartir(panel()));
}

// Grid row f shows m_hoja.filas[f - 1], row 0 being the heading: with 3 members the grid has 4
// rows and row 3 shows filas[2]. distribuir relies on the same offset, so the vector must not be
// reordered without calling this again.
void VentanaPena::mostrarFilas()
{
    Grid &g = *rejillaHoja;
    g.setRows(int(m_hoja.filas.size()) + 1);
    for (int f = 1; f < g.rows(); ++f) {
        const pena::FilaHoja &fila = m_hoja.filas[f - 1];
        g.setText(f, 0, fila.nombre);
        g.setText(f, 1, pena::TextoCentimos(fila.jugado));
        g.setText(f, 2, pena::TextoParticipacion(fila.participacion));
        g.setText(f, 3, pena::TextoCentimos(fila.obtenido));
    }
}

// Loads the chosen jornada into m_hoja, then fills the grid, the totals and the panel. The order
// matters: selecting the option may run cerrarJornada, which reads the stakes total, the column
// count and the amount from their boxes, so these are written before it.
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
            rejillaHoja->setRows(1);
            m_hoja = pena::LlenarHoja(Nom, j, m_principal.rutaTemporada);
            mostrarFilas();
            casillasTotales[0]->setText(pena::TextoCentimos(m_hoja.sumaJugado()));
            casillasTotales[1]->setText(QStringLiteral("100%"));
            casillasTotales[2]->setText(pena::TextoCentimos(m_hoja.sumaObtenido()));
            casillaApostantes->setText(pena::TextoCuenta(double(m_hoja.filas.size())) + u' ');
            // A sheet without a valid date shows an empty box.
            casillaFecha->setText(m_hoja.fecha.isValid() ? formatShortDate(m_hoja.fecha)
                                                         : QString());

            const pena::PanelJornada p = pena::PanelDe(m_hoja.registro, m_hoja.exactos);
            textoColumnas->setText(p.columnas);
            casillaImporte->setText(p.importe);
            // Selecting the option runs its action, as a click would.
            (p.abierta ? opcionAbierta : opcionCerrada)->setChecked(true);
            // Comes after the option because closing runs ReCalculo, which rewrites the totals
            // from boxes that still hold the previous jornada's hits and prizes. This call
            // replaces all of them with the loaded figures.
            mostrarPanel(p);
        },
        Messages::ErrorIcon::None);
    avisarImportes();
}

// Writes the figures as they come, with no recalculation. The option is left to the caller.
// mostrarFallo goes last because it reads every box back through panel().
void VentanaPena::mostrarPanel(const pena::PanelJornada &p)
{
    textoColumnas->setText(p.columnas);
    casillaImporte->setText(p.importe);
    for (int k = 0; k < 6; ++k) {
        textosAcertadas[k]->setText(p.acertadas[k]);
        textosPremios[k]->setText(p.premios[k]);
    }
    casillaTotalCobrado->setText(p.totalCobrado);
    textoGastos->setText(p.gastos);
    textoARepartir->setText(p.aRepartir);
    mostrarFallo();
}

// The reverse of mostrarPanel, plus the option's state. Texts are taken exactly as typed, even
// when they are no number, so that the checks in pena can judge them.
pena::PanelJornada VentanaPena::panel() const
{
    pena::PanelJornada p;
    p.columnas = textoColumnas->text();
    p.importe = casillaImporte->text();
    p.abierta = opcionAbierta->isChecked();
    for (int k = 0; k < 6; ++k) {
        p.acertadas[k] = textosAcertadas[k]->text();
        p.premios[k] = textosPremios[k]->text();
    }
    p.totalCobrado = casillaTotalCobrado->text();
    p.gastos = textoGastos->text();
    p.aRepartir = textoARepartir->text();
    return p;
}

// Takes cents, or nullopt when there is no valid amount. For example 1250 gives blue, 0 and -300
// give red, and nullopt gives the application's text colour. hojaImpresa reads this colour back
// for the printed sheet, so a change here reaches paper too.
void VentanaPena::colorARepartir(std::optional<qint64> aRepartir)
{
    QPalette paleta = textoARepartir->palette();
    // Red says there is nothing to share; what is no amount keeps the box's own colour.
    paleta.setColor(QPalette::Text, !aRepartir
                                        ? QApplication::palette(textoARepartir).text().color()
                                    : *aRepartir > 0 ? AzulOscuro
                                                     : RojoOscuro);
    textoARepartir->setPalette(paleta);
}

// Finds the box a fault refers to, or nullptr when it refers to none. fallo.fila is used only for
// hits and prizes, where it must be an index from 0 to 5.
QLineEdit *VentanaPena::cajaDe(const pena::FalloPanel &fallo) const
{
    switch (fallo.caja) {
    case pena::CajaPanel::Columnas:
        return textoColumnas;
    case pena::CajaPanel::Acertadas:
        return textosAcertadas[std::size_t(fallo.fila)];
    case pena::CajaPanel::Premio:
        return textosPremios[std::size_t(fallo.fila)];
    case pena::CajaPanel::Gastos:
        return textoGastos;
    case pena::CajaPanel::ARepartir:
        return textoARepartir;
    case pena::CajaPanel::Ninguna:
        break;
    }
    return nullptr;
}

// Checks the whole panel again and repaints all 15 editable boxes, so the mark of a corrected
// fault goes away in the same pass that shows the next one. One fault is shown at a time, in the
// box's colour, its tooltip and the notice.
void VentanaPena::mostrarFallo()
{
    const pena::FalloPanel fallo = pena::ComprobarPanel(panel());
    // With no fault this is nullptr, which equals no box, so the loop restores them all.
    QLineEdit *const mal = cajaDe(fallo);
    std::vector<QLineEdit *> cajas{textoColumnas, textoGastos, textoARepartir};
    cajas.insert(cajas.end(), textosAcertadas.begin(), textosAcertadas.end());
    cajas.insert(cajas.end(), textosPremios.begin(), textosPremios.end());
    for (QLineEdit *c : cajas) {
        QPalette paleta = c->palette();
        paleta.setColor(QPalette::Base,
                        c == mal ? RosaClaro : QApplication::palette(c).base().color());
        c->setPalette(paleta);
        c->setToolTip(c == mal ? fallo.aviso : QString());
    }
    casillaAviso->setText(fallo.aviso);
    // The amount is read only if the whole panel is free of faults. A bad prize therefore disables
    // Distribuir and drops the amount's colour even if "A repartir" itself reads well.
    const std::optional<qint64> aRepartir =
        fallo.aviso.isEmpty() ? LeerImporte(textoARepartir->text()).centimos : std::nullopt;
    colorARepartir(aRepartir);
    if (!aRepartir || *aRepartir <= 0)
        botonDistribuir->setEnabled(false);
}

// Works out the amount from the column count and the price of a column; a faulty count empties the
// box. As the result is exact, its rounding allowance drops to 0, and cerrarJornada then has only
// the stakes' own allowance left.
void VentanaPena::actualizarImporte()
{
    // No amount while the count is no count: its box is named by mostrarFallo.
    QString importe;
    if (pena::FalloColumnas(panel()).aviso.isEmpty())
        importe = pena::ImporteColumnas(textoColumnas->text(), pena::PrecioColumna());
    casillaImporte->setText(importe);
    // Worked out now, to the cent.
    m_hoja.holguraImporte = 0;
}

// Derives the total collected and the amount to share from the boxes. It runs on edits to hits,
// prizes or expenses and on closing, and overwrites whatever was typed in "A repartir".
void VentanaPena::ReCalculo()
{
    pena::Recalculo r;
    // r counts only when no fault comes back. Otherwise both results are cleared, so that old
    // totals do not stand beside figures they no longer match.
    if (pena::FalloTotales(panel(), &r).aviso.isEmpty()) {
        casillaTotalCobrado->setText(r.totalCobrado);
        textoARepartir->setText(r.aRepartir);
    } else {
        casillaTotalCobrado->clear();
        textoARepartir->clear();
    }
    // Before the enabling below, since this call may disable the button.
    mostrarFallo();
    if (pena::ImporteARepartir(panel()) && opcionCerrada->isChecked())
        botonDistribuir->setEnabled(true);
}

// ---------------------------------------------------------------- the options

void VentanaPena::abrirJornada()
{
    // Also reached when cerrarJornada refuses and checks opcionAbierta again, so a refused closing
    // passes through here. With no jornada chosen nothing is stored.
    const int j = jornadaElegida();
    if (m_ocupada.isBusy() || j == 0)
        return;
    ponerCerrada(j, false);
}

// Shared by both options. The busy flag is held throughout, so an option toggled meanwhile is
// ignored. Closing also recalculates, which is what can enable Distribuir, as ReCalculo requires
// the closed option.
void VentanaPena::ponerCerrada(int j, bool cerrada)
{
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            pena::PonerCerrada(Nom, j, cerrada);
            if (cerrada)
                ReCalculo();
        },
        Messages::ErrorIcon::None);
}

// Runs once the option already shows "Cerrada", so each refusal has to check opcionAbierta again.
// The tests go from the column count to the match between stakes and amount, and ponerCerrada is
// called only after they pass.
void VentanaPena::cerrarJornada()
{
    if (m_ocupada.isBusy())
        return;
    const int j = jornadaElegida();
    // The amount played can't be compared with the stakes while the column count is no count.
    if (const pena::FalloPanel columnas = pena::FalloColumnas(panel());
        !columnas.aviso.isEmpty() && j > 0) {
        Messages::information(this, columnas.aviso);
        opcionAbierta->setChecked(true);
        return;
    }
    // Declared outside the lambda so that its result outlives it; leido tells a finished check
    // from one that ended in an error, which also puts the option back.
    pena::FalloCierre fallo = pena::FalloCierre::Ninguno;
    const bool leido = runGuarded(
        this,
        [&] {
            // The stakes total and the amount are compared as displayed, and the two allowances
            // are added because either side may carry rounding. After the count is edited, the
            // second one is 0.
            fallo = pena::ComprobarCierre(j > 0, casillaImporte->text(), casillasTotales[0]->text(),
                                          textoColumnas->text(),
                                          m_hoja.holguraCuotas + m_hoja.holguraImporte);
        },
        Messages::ErrorIcon::None);
    if (!leido) {
        opcionAbierta->setChecked(true);
        return;
    }
    const auto rechazo = [this](const QString &texto) {
        Messages::information(this, texto);
        opcionAbierta->setChecked(true);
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
    // A jornada shown as it was saved, closed, is not closed anew.
    const bool yaCerrada = m_hoja.jornada == j && m_hoja.registro.Cerrada;
    // This line is also reached while LlenarFlex1 shows a jornada stored as closed; yaCerrada,
    // taken before it, keeps the notice below from appearing in that case.
    ponerCerrada(j, true);
    // Closed on the allowance the floats leave where the exact cents are not known: said, so the
    // player can check the stakes.
    const QString jugado = casillasTotales[0]->text().trimmed();
    // Trimmed on both sides, so that padding alone, as in "30,00 " against "30,00", does not count
    // as a difference.
    const QString importe = casillaImporte->text().trimmed();
    if (!yaCerrada && jugado != importe && opcionCerrada->isChecked())
        Messages::information(
            this, QStringLiteral("La Jornada se ha cerrado aunque el importe que juegan los "
                                 "apostantes (%1) no es igual al de las columnas jugadas (%2): "
                                 "los céntimos exactos de sus importes no se conocen y la "
                                 "diferencia cabe en el redondeo con que se guardaron.")
                      .arg(jugado, importe));
}

// ---------------------------------------------------------------- save and distribution

void VentanaPena::guardar()
{
    // sinFallo is tested last because it reports to the user and moves the focus, which must not
    // happen when there is nothing to save or other work is running.
    const int j = jornadaElegida();
    if (m_ocupada.isBusy() || j == 0 || !sinFallo())
        return;
    const bool guardada = runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            // The rows come from m_hoja, not from the grid, so they include the amounts from the
            // last distribuir and follow the order of the last sort.
            pena::GuardarHoja(Nom, j, panel(), m_hoja.filas);
        },
        Messages::ErrorIcon::None);
    // The save wrote a sound companion: a fault found later is a new one.
    if (guardada)
        avisarImportes();
}

// A check with side effects: on a fault it shows the notice, puts the cursor in the faulty box and
// returns false. guardar and distribuir both go through it before starting.
bool VentanaPena::sinFallo()
{
    const pena::FalloPanel fallo = pena::ComprobarPanel(panel());
    if (fallo.aviso.isEmpty())
        return true;
    reportError(this, fallo.aviso, Messages::ErrorIcon::None);
    if (QLineEdit *caja = cajaDe(fallo))
        caja->setFocus();
    return false;
}

// Shares the amount in "A repartir" among the members, in m_hoja and on screen. Nothing is stored
// here; the result reaches the saved sheet through guardar.
void VentanaPena::distribuir()
{
    if (m_ocupada.isBusy() || !sinFallo())
        return;
    runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            const qint64 aRepartir = pena::LeerImporteCaja(textoARepartir->text());
            // A negative amount or a sheet without members leaves rows and totals as they were.
            if (aRepartir < 0 || m_hoja.filas.isEmpty())
                return;
            pena::Distribuir(m_hoja.filas, aRepartir);
            for (int f = 1; f <= m_hoja.filas.size(); ++f)
                rejillaHoja->setText(f, 3, pena::TextoCentimos(m_hoja.filas[f - 1].obtenido));
            // The total shows the amount shared out, not a new sum of the rows.
            casillasTotales[2]->setText(pena::TextoCentimos(aRepartir));
        },
        Messages::ErrorIcon::None);
}

// The row is stored for every button, even while busy, because the double click needs it. It may
// be the heading or lie past the last row; informeApostanteHoja checks the range.
void VentanaPena::pulsarHoja(int fila, Qt::MouseButton boton)
{
    NFila1 = fila;
    if (boton != Qt::RightButton || m_ocupada.isBusy())
        return;
    const QAction *elegida = runPopupMenu(*menuHoja, QCursor::pos());
    if (elegida == accionInformeJornada) {
        informeApostanteHoja();
        return;
    }
    if (elegida == accionOrdenarNombres)
        pena::OrdenarPorNombres(m_hoja.filas);
    else if (elegida == accionOrdenarImporte)
        pena::OrdenarPorImporte(m_hoja.filas);
    else
        return;
    // The sort changed m_hoja.filas, so the grid is redrawn to keep each row matched to its
    // member. The totals do not depend on the order and stay.
    mostrarFilas();
}

// ---------------------------------------------------------------- keys

bool VentanaPena::teclaJornada(QObject *watched, QEvent *event)
{
    // Returning true consumes the event and false lets the box handle it. Enter walks the panel:
    // hits, then the prize of the same category, then the next category's hits, so from "De 13" (k
    // = 2) it goes to textosPremios[2] and then textosAcertadas[3]. Expenses lead to "A repartir"
    // and from there to Distribuir.
    auto *caja = qobject_cast<QLineEdit *>(watched);
    const int k3 = indiceEn(textosAcertadas, watched);
    const int k4 = indiceEn(textosPremios, watched);
    if (caja == nullptr || (caja != textoColumnas && caja != textoGastos &&
                            caja != textoARepartir && k3 < 0 && k4 < 0))
        return false;

    if (event->type() == QEvent::FocusIn) {
        // Not when a message box gives the focus back: the keys typed on add to the box.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(event)->reason();
        // The selection waits for the event loop because a mouse click places the cursor after the
        // focus arrives and would undo it. Passing caja as context drops the call if the box is
        // destroyed first.
        if ((k3 >= 0 || k4 >= 0) && razon != Qt::ActiveWindowFocusReason &&
            razon != Qt::PopupFocusReason)
            QTimer::singleShot(0, caja, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    const auto *tecla = static_cast<QKeyEvent *>(event);
    // The filter sees the key before the box does, so panel() still gives the text without it; the
    // textEdited handlers judge the new text afterwards.
    const bool escribe = claseTecla(tecla) != ClaseTecla::Navegacion;
    // A closed jornada's box is locked, and its lock tells the keys that reach it.
    if (caja == textoColumnas)
        return false;
    if (k3 >= 0) {
        if (esEnter(tecla)) {
            textosPremios[k3]->setFocus();
            return true;
        }
        return false;
    }
    // The money boxes take every key: what is no amount is shown beside them, not turned into
    // another one.
    if (k4 >= 0) {
        if (esEnter(tecla)) {
            // "De 10" is the last category, so Enter there is consumed and the focus stays.
            if (k4 < 5)
                textosAcertadas[k4 + 1]->setFocus();
            return true;
        }
        return false;
    }
    if (caja == textoGastos) {
        if (esEnter(tecla)) {
            textoARepartir->setFocus();
            return true;
        }
        return false;
    }
    // textoARepartir: what is typed over it is what gets shared.
    if (escribe && pena::ImporteARepartir(panel()))
        botonDistribuir->setEnabled(true);
    // A disabled button cannot take the focus, so Enter then stays in the box but is still
    // consumed.
    if (esEnter(tecla)) {
        if (botonDistribuir->isEnabled())
            botonDistribuir->setFocus();
        return true;
    }
    return false;
}
