/*
 * Builds the window that the official-file dialogs derive from and guards it while a file is being
 * written. The derived class passes its texts and sizes in an Aspecto and supplies generar(),
 * which the default button runs. The shared m_busy state ties the rest together: while it is busy,
 * the boxes are locked and both closing and rejecting are refused. The receptor is read from the
 * settings on opening and written back only when the derived class asks for it.
 */
#include "dialogoficherooficial.h"

#include "betfiles/ui/pasosoficial.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/help.h"
#include "platform/ui/textbox.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/windowkeys.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The constructor reads and guardarReceptor writes under this same pair; changing one use alone
// would lose the remembered value.
const QString kSeccion = QStringLiteral("Valores");
const QString kReceptor = QStringLiteral("Receptor");

} // namespace

DialogoFicheroOficial::DialogoFicheroOficial(const Aspecto &aspecto, QWidget *parent)
    : QDialog(parent)
{
    setControlName(this, aspecto.nombre);
    setHelpContext(this, 1050);
    setWindowTitle(QStringLiteral("Corvanta [Generar fichero oficial]"));
    keepCenteredOnScreen(this);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);

    QFont etiqueta(QStringLiteral("Arial"));
    etiqueta.setPointSizeF(12);
    // Labels count from 1 to match their control names, so slot 0 stays null and texts after the
    // third are ignored. An Aspecto needs at least two texts, because the layout below places
    // labels 1 and 2 without a check.
    for (int i = 1; i <= aspecto.etiquetas.size() && i < int(etiquetas.size()); ++i) {
        QLabel *l = new QLabel(aspecto.etiquetas[i - 1], this);
        setControlName(l, Controles::etiquetas, i);
        l->setFont(etiqueta);
        if (!aspecto.estiloEtiquetas.isEmpty())
            l->setStyleSheet(aspecto.estiloEtiquetas);
        etiquetas[std::size_t(i)] = l;
    }
    auto caja = [&](ControlName<QLineEdit> nombre, int largo) {
        auto *t = new QLineEdit(this);
        setControlName(t, nombre);
        // A limit of 0 must not reach setMaxLength, which would then allow no text at all;
        // skipping it keeps Qt's own limit.
        if (largo > 0)
            t->setMaxLength(largo);
        if (aspecto.puntosCajas > 0) {
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(aspecto.puntosCajas);
            t->setFont(f);
        }
        return t;
    };
    textoReceptor = caja(Controles::textoReceptor, aspecto.largoReceptor);
    setBoxRule(*textoReceptor, BoxKind::Digits);
    // The lock is given as a function because m_busy changes during the window's life; a plain
    // value would freeze its state at construction.
    setBoxLock(
        *textoReceptor, [this] { return m_busy.isBusy(); }, QString());
    textoReceptor->installEventFilter(this);
    textoNombre = caja(Controles::textoNombre, aspecto.largoNombre);
    setBoxRule(*textoNombre, BoxKind::Name);
    setBoxLock(
        *textoNombre, [this] { return m_busy.isBusy(); }, QString());

    QFont botones(QStringLiteral("Arial"));
    botones.setPointSizeF(aspecto.puntosBotones);
    auto boton = [&](ControlName<QPushButton> nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        setControlName(b, nombre);
        b->setFont(botones);
        // Push buttons in a QDialog are auto-default, so a focused Help or Cancel would take Enter
        // from the default button.
        b->setAutoDefault(false);
        return b;
    };
    botonGenerar = boton(Controles::botonGenerar, QStringLiteral("&Generar"));
    botonAyuda = boton(Controles::botonAyuda, QStringLiteral("Ay&uda"));
    setKeyRole(botonAyuda, KeyRole::Help);
    botonCancelar = boton(Controles::botonCancelar, QStringLiteral("&Cancelar"));
    setKeyRole(botonCancelar, KeyRole::Escape);
    // Enter in the name box writes the file.
    botonGenerar->setDefault(true);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(etiquetas[1]);
    capa->addWidget(textoReceptor);
    capa->addWidget(etiquetas[2]);
    capa->addWidget(textoNombre);
    // The third label is optional and goes under the boxes when the window has one.
    for (std::size_t i = 3; i < etiquetas.size(); ++i) {
        if (etiquetas[i])
            capa->addWidget(etiquetas[i]);
    }
    auto *fila = new QHBoxLayout;
    fila->addWidget(botonGenerar);
    fila->addWidget(botonAyuda);
    fila->addWidget(botonCancelar);
    capa->addLayout(fila);
    // Holds the window at the size its contents ask for, so the user can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // generar() is pure virtual here. It is reached only on a click, when the derived object is
    // complete; calling it from this constructor would fail.
    connect(botonGenerar, &QPushButton::clicked, this, [this] { generar(); });
    connect(botonCancelar, &QPushButton::clicked, this, &DialogoFicheroOficial::reject);
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 1050); });

    // With nothing saved, the box stays empty.
    const QString receptor = Settings::get(Settings::kProgramApp, kSeccion, kReceptor);
    if (!receptor.isEmpty())
        setTextUncut(*textoReceptor, receptor);
}

void DialogoFicheroOficial::guardarReceptor() const
{
    // Stores the text as it stands, even if empty. Closing or cancelling does not come through
    // here, so a derived window must call it to have the receptor remembered.
    Settings::save(Settings::kProgramApp, kSeccion, kReceptor, textoReceptor->text());
}

bool DialogoFicheroOficial::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == textoReceptor && evento->type() == QEvent::KeyPress) {
        // Swallows every key press in this box during a write, including those that would
        // otherwise pass on to the dialog.
        if (m_busy.isBusy())
            return true;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Enter here moves to the Generar button instead of writing the file. Returning true
        // matters: passed on, the key would reach the dialog and press the default button at once.
        // Key_Enter is the one on the numeric keypad.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            botonGenerar->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void DialogoFicheroOficial::closeEvent(QCloseEvent *evento)
{
    // The write replaces the file only once it is complete; closing under it would leave the
    // window's job without a window.
    if (m_busy.isBusy())
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}

void DialogoFicheroOficial::reject()
{
    // Needed besides closeEvent, because the Cancel button and QDialog's own handling of Escape
    // call reject() directly.
    if (!m_busy.isBusy())
        QDialog::reject();
}
