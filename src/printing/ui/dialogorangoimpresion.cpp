/*
 * Asks which slips to print and passes the range to an ImpresionPorRango, without knowing which
 * window is behind it. The two options switch the limit boxes on and off, the event filter handles
 * Enter and drops unwanted keys in those boxes, and aceptar checks the limits before it starts the
 * print. A failed check leaves the dialog open with the focus on a box to correct. The window
 * passed in is held by reference and must outlive the dialog.
 */
#include "dialogorangoimpresion.h"

#include "common/conversiones.h"
#include "common/numberformat.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "printing/impresionporrango.h"
#include "season/ui/teclas.h"
#include "teclasajuste.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString AvisoLimites = QStringLiteral("Tiene que indicar los dos límites de impresión.");
const QString AvisoOrden =
    QStringLiteral("El segundo límite de impresión tiene que ser mayor o igual que el primero.");

// A count of 1 gives "Sólo hay un boleto" and 3 gives "Sólo hay 3 boletos"; both end with the
// figure itself.
QString AvisoFueraDeRango(int boletos)
{
    const QString cuantos = formatNumber(double(boletos), u"#,##0");
    return (boletos == 1 ? QStringLiteral("Sólo hay un boleto")
                         : QStringLiteral("Sólo hay ") + cuantos + QStringLiteral(" boletos")) +
           QStringLiteral(": el primer límite de impresión no puede ser mayor que ") + cuantos +
           QStringLiteral(".");
}

// Returns the widget it was given, so that a member can be named, placed and assigned in one
// expression.
template <class T, class W> W *control(ControlName<T> nombre, const QRect &sitio, W *w)
{
    setControlName(w, nombre);
    w->setGeometry(sitio);
    return w;
}

} // namespace

DialogoRangoImpresion::DialogoRangoImpresion(ImpresionPorRango &origen, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      m_origen(origen)
{
    setHelpContext(this, 1503);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Impresión]"));
    setFixedSize(twipsToPixels(4680), twipsToPixels(3240));

    etiquetaTitulo = control(Controles::etiquetaTitulo, rectTwips(240, 120, 4200, 420),
                             new QLabel(QStringLiteral("Selección de Impresión"), this));
    etiquetaTitulo->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(14.25);
    titulo.setBold(true);
    titulo.setUnderline(true);
    etiquetaTitulo->setFont(titulo);

    etiquetaImprimir = control(Controles::etiquetaImprimir, rectTwips(240, 720, 1200, 285),
                               new QLabel(QStringLiteral("Imprimir:"), this));
    QFont negrita = etiquetaImprimir->font();
    negrita.setBold(true);
    etiquetaImprimir->setFont(negrita);

    opcionTodos = control(Controles::opcionTodos, rectTwips(480, 1080, 2400, 300),
                          new QRadioButton(QStringLiteral("Todos los boletos"), this));
    opcionDesde = control(Controles::opcionDesde, rectTwips(480, 1500, 1500, 300),
                          new QRadioButton(QStringLiteral("Desde boleto"), this));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(opcionTodos);
    grupo->addButton(opcionDesde);
    textoDesde =
        control(Controles::textoDesde, rectTwips(2040, 1470, 780, 330), new QLineEdit(this));
    etiquetaHasta = control(Controles::etiquetaHasta, rectTwips(2940, 1500, 600, 285),
                            new QLabel(QStringLiteral("hasta"), this));
    textoHasta =
        control(Controles::textoHasta, rectTwips(3600, 1470, 780, 330), new QLineEdit(this));
    for (QLineEdit *caja : {textoDesde, textoHasta}) {
        sinMenuContextual(caja);
        // The filter sees a key before the box does, which is what lets it move the focus on
        // Enter.
        caja->installEventFilter(this);
        setBoxRule(*caja, BoxKind::Digits);
    }

    botonAceptar = control(Controles::botonAceptar, rectTwips(720, 2400, 1440, 420),
                           new QPushButton(QStringLiteral("&Aceptar"), this));
    botonCancelar = control(Controles::botonCancelar, rectTwips(2520, 2400, 1440, 420),
                            new QPushButton(QStringLiteral("&Cancelar"), this));
    setKeyRole(botonCancelar, KeyRole::Escape);

    opcionTodos->setChecked(true);
    // setChecked emits no clicked signal, so the boxes have to be disabled here by hand to match
    // the option.
    pintarCajas(false);

    connect(opcionTodos, &QRadioButton::clicked, this, &DialogoRangoImpresion::elegirTodos);
    connect(opcionDesde, &QRadioButton::clicked, this, &DialogoRangoImpresion::elegirDesde);
    connect(botonAceptar, &QPushButton::clicked, this, &DialogoRangoImpresion::aceptar);
    connect(botonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoRangoImpresion::pintarCajas(bool habilitadas)
{
    for (QLineEdit *caja : {textoDesde, textoHasta}) {
        caja->setEnabled(habilitadas);
        QPalette p = caja->palette();
        const QColor fondo = habilitadas ? QColor(Qt::white) : palette().color(QPalette::Button);
        // The colour is set for all three groups, because a disabled widget paints from Disabled
        // and an enabled one from Active or Inactive.
        for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(grupo, QPalette::Base, fondo);
        caja->setPalette(p);
    }
}

void DialogoRangoImpresion::elegirTodos()
{
    // Clearing drops limits typed earlier, so they do not come back when the range option is
    // chosen again.
    textoDesde->clear();
    textoHasta->clear();
    pintarCajas(false);
}

void DialogoRangoImpresion::elegirDesde()
{
    // The boxes must be enabled first, as a disabled one cannot take the focus.
    pintarCajas(true);
    textoDesde->setFocus();
}

bool DialogoRangoImpresion::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == textoDesde || watched == textoHasta) && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // Enter is consumed so that QDialog does not press its default button: it leads from the
        // first limit to the second, then to Aceptar, which needs a further press.
        if (esTeclaEnter(tecla)) {
            if (opcionDesde->isChecked()) {
                if (watched == textoDesde)
                    textoHasta->setFocus();
                else
                    botonAceptar->setFocus();
            }
            return true;
        }
        if (teclaNoNumerica(tecla))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DialogoRangoImpresion::aceptar()
{
    // The count is asked for at each acceptance, so a change since the dialog opened is taken into
    // account.
    const int boletos = m_origen.numeroBoletos();
    int lim1 = 1;
    int lim2 = boletos;
    if (opcionDesde->isChecked()) {
        for (QLineEdit *caja : {textoDesde, textoHasta}) {
            if (caja->text().isEmpty()) {
                Messages::information(this, AvisoLimites);
                caja->setFocus();
                return;
            }
        }
        // A range that begins past the last slip holds none: the last one is not printed in
        // its place without a word.
        if (valorNumerico(textoDesde->text()) > boletos) {
            Messages::information(this, AvisoFueraDeRango(boletos));
            textoDesde->setFocus();
            return;
        }
        // The first limit is already within the count, so only the second can change here. With 10
        // slips, 3 to 50 becomes 3 to 10, and the box shows it.
        for (QLineEdit *caja : {textoDesde, textoHasta}) {
            if (valorNumerico(caja->text()) > boletos)
                caja->setText(QString::number(boletos));
        }
        const double desde = valorNumerico(textoDesde->text());
        const double hasta = valorNumerico(textoHasta->text());
        // Equal limits are allowed and mean one slip; 8 to 5 is refused.
        if (hasta < desde) {
            Messages::information(this, AvisoOrden);
            textoDesde->setFocus();
            return;
        }
        // The casts come after the limits are cut to the count, so a long number typed in a box
        // cannot overflow int.
        lim1 = int(desde);
        lim2 = int(hasta);
    }
    // accept runs once the print has returned, so a cancelled print closes the dialog too.
    m_origen.imprimirRango(lim1, lim2);
    accept();
}
