#include "marcoimpresion.h"

#include "dialogoimpresora.h"
#include "dialogorangoimpresion.h"
#include "platform/eventpump.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/impresora.h"
#include "platform/ui/twips.h"
#include "season/ui/teclas.h"
#include "teclasajuste.h"
#include "vistaboleto.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

MarcoImpresion::MarcoImpresion(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
}

MarcoImpresion::~MarcoImpresion() = default;

QPushButton *MarcoImpresion::boton(QWidget *padre, const char *nombre, const char *texto,
                                   const QRect &sitio)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(sitio);
    b->setAutoDefault(false);
    return b;
}

void MarcoImpresion::crearBotonesVista(const int (&columnas)[4])
{
    const auto sitio = [&columnas](int columna) {
        return rectTwips(columnas[columna], FilaBotones, AnchoBoton, AltoBoton);
    };
    Command2 = boton(this, "Command2", "Imprimir U&no", sitio(0));
    Command3 = boton(this, "Command3", "Imprimir &Todos", sitio(1));
    Command1 = boton(this, "Command1", "&Ajustar Impresora", sitio(2));
    Command8 = boton(this, "Command8", "&Salir", sitio(3));
    Command7 = boton(this, "Command7", "I&mprimir", sitio(2));
    Command10 = boton(this, "Command10", "&Aceptar", sitio(2));
    Command11 = boton(this, "Command11", "&Cancelar", sitio(3));
}

void MarcoImpresion::crearBotonesPanel(const char *ayuda)
{
    Command5 = boton(Picture2, "Command5", "&Prueba", rectTwips(120, 3960, 1320, AltoBoton));
    Command4 = boton(Picture2, "Command4", "&Restaurar", rectTwips(1560, 3960, 1320, AltoBoton));
    Command6 = boton(Picture2, "Command6", ayuda, rectTwips(3000, 3960, 1320, AltoBoton));
    Command9 = boton(Picture2, "Command9", "S&eleccionar Impresora",
                     rectTwips(4440, 3960, 2400, AltoBoton));
}

void MarcoImpresion::conectarMarco()
{
    connect(Command1, &QPushButton::clicked, this, &MarcoImpresion::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MarcoImpresion::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &MarcoImpresion::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &MarcoImpresion::Command6_Click);
    connect(Command8, &QPushButton::clicked, this, &MarcoImpresion::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &MarcoImpresion::Command9_Click);
    connect(Command11, &QPushButton::clicked, this, &QDialog::reject);
}

QLabel *MarcoImpresion::letra(const char *nombre, const char *texto, QPoint centro)
{
    auto *l = new QLabel(QString::fromLatin1(texto), Picture1);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignCenter);
    QFont negrita = l->font();
    negrita.setBold(true);
    l->setFont(negrita);
    l->setStyleSheet(QStringLiteral("color: blue"));
    l->resize(16, 16);
    l->move(centro - QPoint(8, 8));
    return l;
}

bool MarcoImpresion::teclaRechazada(QObject *watched, QEvent *event,
                                    std::initializer_list<QLineEdit *> cajas)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    for (QLineEdit *caja : cajas) {
        if (watched != caja)
            continue;
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (esTeclaEnter(tecla) || teclaNoNumerica(tecla))
            return true;
    }
    return false;
}

void MarcoImpresion::imprimirGuardado(const std::function<void(EventPump &)> &cuerpo)
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [&cuerpo] {
        PasoImpresora();
        EventPump bomba;
        bomba.flush();
        cuerpo(bomba);
    });
}

void MarcoImpresion::setVista(Vista vista)
{
    m_vista = vista;
    const bool impresion = vista == Vista::Impresion;
    const bool calibracion = vista == Vista::Calibracion;
    const bool soloAjuste = vista == Vista::SoloAjuste;
    Picture3->setVisible(impresion);
    Picture2->setVisible(!impresion);
    Command2->setVisible(impresion);
    Command3->setVisible(impresion);
    Command1->setVisible(impresion);
    Command7->setVisible(calibracion);
    Command8->setVisible(!soloAjuste);
    Command10->setVisible(soloAjuste);
    Command11->setVisible(soloAjuste);
    vistaCambiada();
}

void MarcoImpresion::Command1_Click()
{
    if (m_ocupado.isBusy())
        return;
    setVista(Vista::Calibracion);
}

void MarcoImpresion::Command2_Click()
{
    const int boleto = Picture3->HScroll1->value();
    imprimirRango(boleto, boleto);
}

void MarcoImpresion::Command3_Click()
{
    DialogoRangoImpresion rango(*this, this);
    runModal(rango);
}

void MarcoImpresion::Command6_Click()
{
    showHelp(this, 220);
}

void MarcoImpresion::Command8_Click()
{
    if (m_ocupado.isBusy())
        return;
    reject();
}

void MarcoImpresion::Command9_Click()
{
    DialogoImpresora dialogo(this);
    runModal(dialogo);
}

void MarcoImpresion::closeEvent(QCloseEvent *event)
{
    if (m_ocupado.isBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
