/*
 * Shows the first steps for a new user on a tinted rounded panel and remembers whether to show
 * them again. The constructor turns a table of texts into a column of labels, makes the guide's
 * name in one of them a link to the help, and puts the tick box and the exit button at the foot.
 * Ticking the box stores nothing by itself: closeEvent reads it as the window closes, whichever
 * way that happens, and writes the setting the main window looks at before creating this one.
 */
#include "ventanabienvenida.h"

#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Controles = VentanaBienvenida::Controles;

// A control's name with the text it shows. The text stays a plain UTF-8 literal until the
// constructor turns it into a QString.
struct Linea
{
    ControlName<QLabel> nombre;
    const char *texto;
};

// The order here is the order on the screen. The step numbers are part of the texts, so moving a
// row means renumbering them by hand.
const Linea Lineas[] = {
    {Controles::etiquetaPrograma,
     "El programa que le permitirá realizar combinaciones de Quinielas por medio de un potente "
     "sistema informático muy fácil de usar. Corvanta posee una amplia Ayuda, a la que puede "
     "acceder desde cualquier sitio pulsando la tecla F1, siendo aconsejable que lea la Guía de "
     "iniciación."},
    {Controles::etiquetaCuestiones,
     "Puede empezar a hacer su primera Quiniela inmediatamente. Las cuestiones básicas "
     "a tener en cuenta son:"},
    {Controles::etiquetaActualizar,
     "1) El programa permite actualizar el resultado de las Jornadas mediante "
     "Internet. Realice esta actualización para disponer de los últimos resultados. "
     "Utilice para ello el botón que hay en la barra de Herramientas."},
    {Controles::etiquetaJornada, "2) Seleccione la Jornada que se va a jugar. "},
    {Controles::etiquetaQuinielaBase,
     "3) Rellene la Quiniela Base (primer Botón verde), con los dobles o triples que "
     "quiera. A continuación puede hacer una Quiniela Rápida, con un número exacto de "
     "columnas, o bien:"},
    {Controles::etiquetaCondiciones, "4) Ponga las Condiciones que estime (segundo Botón verde)"},
    {Controles::etiquetaGenerar, "5) Genere las apuestas (tercer Botón verde)"},
    {Controles::etiquetaReducir,
     "6) Si lo desea, haga la Reducción que le convenga (cuarto Botón verde)"},
    {Controles::etiquetaGuardar,
     "7) Guarde la Quiniela y después Genere los boletos (último Botón verde)"},
};

// The label belongs to padre but is in no layout yet. Word wrap is needed because the window has a
// fixed width and most of the texts are longer than one line.
QLabel *etiqueta(QWidget *padre, ControlName<QLabel> nombre, const QString &texto,
                 const QFont &fuente)
{
    auto *l = new QLabel(texto, padre);
    setControlName(l, nombre);
    l->setFont(fuente);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Qt::Window keeps this a window of its own even when it is given a parent; without it, it would
// be drawn inside that parent.
VentanaBienvenida::VentanaBienvenida(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 1060);
    setWindowTitle(QStringLiteral("Corvanta"));
    // 514 by 479 pixels at 15 twips per pixel.
    setFixedSize(twipsToPixels(7710), twipsToPixels(7185));

    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(twipsToPixels(400), twipsToPixels(300), twipsToPixels(400),
                             twipsToPixels(300));
    QFont titulo(QStringLiteral("Arial Black"), 18);
    titulo.setItalic(true);
    QLabel *etiquetaTitulo =
        etiqueta(this, Controles::etiquetaTitulo, QStringLiteral("Bienvenido a Corvanta"), titulo);
    etiquetaTitulo->setAlignment(Qt::AlignCenter);
    etiquetaTitulo->setStyleSheet(QStringLiteral("color: #0000C0;"));
    caja->addWidget(etiquetaTitulo);
    const QFont normal(QStringLiteral("Arial"), 9);
    for (const Linea &linea : Lineas)
        caja->addWidget(etiqueta(this, linea.nombre, QString::fromUtf8(linea.texto), normal));
    // The guide it recommends opens from its name.
    auto *programa = findChild<QLabel *>(Controles::etiquetaPrograma.text());
    // This wording must match the text in Lineas letter for letter. If either one changes alone,
    // the replacement finds nothing and the link disappears.
    const QString guia = QStringLiteral("Guía de iniciación");
    // The text is escaped before the link goes in; the other way round, the link's own tags would
    // be escaped and shown as text. The guide's name has no character that escaping alters, so it
    // is still found.
    programa->setText(programa->text().toHtmlEscaped().replace(
        guia, QStringLiteral("<a href=\"#guia\">%1</a>").arg(guia)));
    programa->setTextFormat(Qt::RichText);
    // Both flags are needed for the link to answer to the mouse and to the keyboard.
    programa->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The signal brings the address of the link, which is ignored because the label holds a single
    // one.
    connect(programa, &QLabel::linkActivated, this,
            [this] { showHelp(this, kHelpGettingStarted); });
    QFont suerte(QStringLiteral("Times New Roman"));
    suerte.setPointSizeF(15.75);
    suerte.setBold(true);
    suerte.setItalic(true);
    QLabel *etiquetaSuerte =
        etiqueta(this, Controles::etiquetaSuerte, QStringLiteral("y ... Suerte !!!"), suerte);
    etiquetaSuerte->setAlignment(Qt::AlignCenter);
    etiquetaSuerte->setStyleSheet(QStringLiteral("color: #0000C0;"));
    caja->addWidget(etiquetaSuerte);

    // The stretch between the two pushes the tick box to the left edge and the button to the
    // right.
    auto *pie = new QHBoxLayout;
    casillaNoVerMas = new QCheckBox(QStringLiteral("No ver más esta pantalla"), this);
    setControlName(casillaNoVerMas, Controles::casillaNoVerMas);
    botonSalir = new QPushButton(QStringLiteral("&Salir"), this);
    setControlName(botonSalir, Controles::botonSalir);
    setKeyRole(botonSalir, KeyRole::Escape);
    botonSalir->setFont(normal);
    pie->addWidget(casillaNoVerMas);
    pie->addStretch();
    pie->addWidget(botonSalir);
    caja->addLayout(pie);
    // The button goes through close, so it reaches closeEvent just as the caption's close button
    // does.
    connect(botonSalir, &QPushButton::clicked, this, &QWidget::close);

    keepCenteredOnScreen(this);
}

void VentanaBienvenida::closeEvent(QCloseEvent *event)
{
    // Only a ticked box writes. Left clear, the setting stays as it was, and the main window takes
    // a missing one as "SI" and shows this window on the next start.
    if (casillaNoVerMas->isChecked())
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
    event->accept();
}

void VentanaBienvenida::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Without a pen the panel has no outline, only its fill.
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0xFF, 0xC0, 0xC0));
    const int margen = twipsToPixels(150);
    // Positive on the left and top, negative on the right and bottom, so the panel shrinks by the
    // margin on each side. With 150 twips as 10 pixels, a window of 514 by 479 gets a panel of 494
    // by 459. The labels are children and are painted over it.
    pintor.drawRoundedRect(rect().adjusted(margen, margen, -margen, -margen), 16, 16);
}
