/*
 * Takes a base from its row in the table of reduced systems to a finished reduced set. Fijar ticks
 * the matching row and enables the button; generar checks the conditions and the table, drives the
 * main window step by step and, on success, closes the window through terminar. m_corriendo marks
 * a run in progress and bars a second run and closing. A timer keeps the window beside its parent,
 * and a flag in the shared combination state tells whether the window is open.
 */
#include "ventanamuyreducida.h"

#include "common/combinacion.h"
#include "common/pasosprincipal.h"
#include "conditions/estadocondiciones.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "quick/tablareducciones.h"
#include "ventanasrapidas.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <tuple>

VentanaMuyReducida::VentanaMuyReducida(PasosPrincipal &principal, QWidget *parent)
    : QWidget(parent), m_principal(principal)
{
    setHelpContext(this, 520);
    setControlName(this, Controles::ventana);
    PrepararAsistente(*this);

    etiquetaTitulo = new QLabel(QStringLiteral("Quiniela muy reducida"), this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(15.75);
    titulo.setBold(true);
    titulo.setUnderline(true);
    etiquetaTitulo->setFont(titulo);
    etiquetaTitulo->setStyleSheet(QStringLiteral("color: blue"));
    etiquetaTitulo->setAlignment(Qt::AlignCenter);
    etiquetaTitulo->setGeometry(rectTwips(840, 120, 4815, 495));

    auto *texto = new QLabel(
        QStringLiteral("Ajuste los Dobles y Triples de la Quiniela Base a una de las combinaciones "
                       "de esta tabla. Marque si quiere reducir al 13, 12 o 11 y pulse Generar."),
        this);
    setControlName(texto, Controles::etiquetaExplicacion);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    texto->setGeometry(rectTwips(480, 600, 5775, 855));

    rejillaReducciones = new Grid(this);
    setControlName(rejillaReducciones, Controles::rejillaReducciones);
    rejillaReducciones->setGeometry(rectTwips(480, 1440, 5775, 4215));

    // k is both the button's place and the level later passed to Reducir: k = 2 reads "Reducir al
    // 11" and stands at x = 1200 + 1440 * 2 = 4080 twips.
    for (int k = 0; k < 3; ++k) {
        opcionesNivel[size_t(k)] =
            new QRadioButton(QStringLiteral("Reducir al %1").arg(13 - k), this);
        setControlName(opcionesNivel[size_t(k)], Controles::opcionesNivel, k);
        opcionesNivel[size_t(k)]->setGeometry(rectTwips(1200 + 1440 * k, 5880, 1455, 255));
    }
    opcionesNivel[0]->setChecked(true);

    // Holds the address of each member pointer, so that the loop can store the button it makes in
    // the right field.
    const std::array<std::tuple<QPushButton **, ControlName<QPushButton>, const char *>, 3> botones{
        {{&botonGenerar, Controles::botonGenerar, "&Generar"},
         {&botonAyuda, Controles::botonAyuda, "Ay&uda"},
         {&botonSalir, Controles::botonSalir, "&Salir"}}};
    for (int i = 0; i < 3; ++i) {
        const auto &[miembro, nombre, caption] = botones[size_t(i)];
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        setControlName(b, nombre);
        b->setGeometry(rectTwips(1200 + 1440 * i, 6480, 1335, 375));
        *miembro = b;
    }
    setKeyRole(botonAyuda, KeyRole::Help);
    setKeyRole(botonSalir, KeyRole::Escape);
    // Stays disabled until Fijar finds the row of the base; the constructor fills the table but
    // does not call Fijar.
    botonGenerar->setEnabled(false);
    connect(botonGenerar, &QPushButton::clicked, this, &VentanaMuyReducida::generar);
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 520); });
    connect(botonSalir, &QPushButton::clicked, this, [this] {
        if (!m_corriendo)
            close();
    });

    temporizadorAcople = new QTimer(this);
    setControlName(temporizadorAcople, Controles::temporizadorAcople);
    temporizadorAcople->setInterval(500);
    connect(temporizadorAcople, &QTimer::timeout, this, &VentanaMuyReducida::acoplar);
    temporizadorAcople->start();

    LlenarTablaReducciones(*rejillaReducciones, true);
    m_principal.estado().MuyReducidaAbierta = true;
}

VentanaMuyReducida::~VentanaMuyReducida()
{
    // Covers a window deleted without being closed, where closeEvent has not cleared the flag.
    if (!m_cerrada)
        m_principal.estado().MuyReducidaAbierta = false;
}

// Compares columns 5 and 6 of the rows from 2 on with the triples and doubles of the base. An
// unset count matches no row, so the ticks go and the button stays disabled.
void VentanaMuyReducida::Fijar()
{
    rejillaReducciones->setCurrentCol(0);
    botonGenerar->setEnabled(false);
    const EstadoCombinacion &e = m_principal.estado();
    const std::optional<int> dobles = e.dobles(), triples = e.triples();
    for (int r = 2; r < rejillaReducciones->rows(); ++r) {
        const bool coincide = dobles && triples &&
                              rejillaReducciones->text(r, 5).toInt() == *triples &&
                              rejillaReducciones->text(r, 6).toInt() == *dobles;
        if (coincide) {
            rejillaReducciones->setCellCheckable(r, 0, true);
            botonGenerar->setEnabled(true);
            rejillaReducciones->scrollToItem(rejillaReducciones->item(r, 0),
                                             QAbstractItemView::PositionAtTop);
        } else if (QTableWidgetItem *it = rejillaReducciones->item(r, 0)) {
            // Both are needed: an item view draws a check box as long as the role holds a value,
            // even when the item can no longer be checked by the user.
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            it->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

void VentanaMuyReducida::generar()
{
    if (m_corriendo)
        return;
    m_corriendo = true;
    // Resets the flag on every way out, the early returns below included.
    const auto fin = qScopeGuard([this] { m_corriendo = false; });
    int k = 0;
    for (int i = 0; i < 3; ++i)
        if (opcionesNivel[size_t(i)]->isChecked())
            k = i;
    EstadoCombinacion &e = m_principal.estado();
    if (m_principal.condiciones().NCond > 0) {
        Messages::information(
            this, QString::fromUtf8(
                      "Se detecta que hay Condiciones puestas. Para utilizar esta forma de generar "
                      "apuestas reducidas no debe haber ninguna Condición activada."));
        return;
    }
    // An unset count goes in as -1. The row is tested first because Apuestas takes only 0 to 72;
    // an empty result means this level has no system, though another level may have one.
    const int fila = TablaReducciones::FilaDe(e.triples().value_or(-1), e.dobles().value_or(-1));
    if (fila < 0 || !TablaReducciones::Apuestas(fila, k)) {
        Messages::information(this, QStringLiteral("No hay reducción al %1 en la tabla para esta "
                                                   "Quiniela Base. Elija otro nivel.")
                                        .arg(13 - k));
        return;
    }
    // The size of the full base decides the warning: 120,000 asks first, 50,000 only announces a
    // wait, and exactly 40,000 starts at once.
    const double n = e.alDirecto().value_or(0);
    if (n > 100000) {
        Message m;
        m.text = QStringLiteral("El proceso puede ser largo, ¿desea continuar?");
        m.icon = Icon::None;
        m.buttons = Buttons::YesNo;
        m.defaultAnswer = Answer::Yes;
        if (Messages::show(this, m) != Answer::Yes)
            return;
    } else if (n > 40000) {
        Messages::information(this, QStringLiteral("El proceso puede durar cierto tiempo"));
    }
    // Becomes true only at the end of the body, so a failed step or an exception leaves the window
    // open for another try.
    bool hecho = false;
    runGuarded(
        this,
        [&] {
            BusyGuard reloj(m_ocupado);
            // The order matters, as each step works on what the one before left: generate, reduce
            // to level k, save, choose the reduced set. The first Fallido ends the chain.
            m_principal.PulsarPaso(2);
            // Lets the windows repaint between steps. Clicks are handled here too, and m_corriendo
            // is what stops them from starting a second run or closing the window.
            QCoreApplication::processEvents();
            if (m_principal.Generar() == ResultadoPaso::Fallido)
                return;
            QCoreApplication::processEvents();
            m_principal.PulsarPaso(3);
            if (m_principal.Reducir(k) == ResultadoPaso::Fallido)
                return;
            QCoreApplication::processEvents();
            if (m_principal.GuardarMenu() == ResultadoPaso::Fallido)
                return;
            m_principal.PulsarPaso(4);
            if (m_principal.ElegirReducida() == ResultadoPaso::Fallido)
                return;
            m_principal.PulsarPaso(4);
            hecho = true;
        },
        Messages::ErrorIcon::None);
    if (!hecho)
        return;
    Messages::information(this, QStringLiteral("Proceso terminado. Ya puede imprimir sus boletos"));
    terminar();
}

// Runs on each tick of the timer; with no parent, or a hidden one, the window stays where it is.
void VentanaMuyReducida::acoplar()
{
    QWidget *principal = parentWidget();
    if (!principal || !principal->isVisible())
        return;
    move(besideOwner(principal, 4800, 600));
}

void VentanaMuyReducida::terminar()
{
    // Must drop before close(): closeEvent refuses while it is set, and the guard in generar has
    // not run yet.
    m_corriendo = false;
    close();
}

void VentanaMuyReducida::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    raise();
}

void VentanaMuyReducida::closeEvent(QCloseEvent *event)
{
    // generar may still be on the stack, inside processEvents, so the window must outlive the run.
    if (m_corriendo) {
        event->ignore();
        return;
    }
    // A closed window that is not yet deleted would otherwise go on following its owner.
    temporizadorAcople->stop();
    m_principal.estado().MuyReducidaAbierta = false;
    m_cerrada = true;
    QWidget::closeEvent(event);
}
