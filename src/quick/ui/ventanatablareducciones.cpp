/*
 * Shows the shared table of reduced systems in a fixed-size window with a title and a close
 * button; LlenarTablaReducciones supplies the rows, and the window only sets up the frame around
 * them.
 */
#include "ventanatablareducciones.h"

#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "ventanasrapidas.h"

#include <QLabel>
#include <QPushButton>

VentanaTablaReducciones::VentanaTablaReducciones(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setHelpContext(this, 1530);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Tabla de reducciones"));
    // The window must be created with new, and whoever opened it can't use its pointer after it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(6225), twipsToPixels(6975));

    etiquetaTitulo = new QLabel(QString::fromUtf8("Tabla de Reducciones que se utiliza si no hay "
                                                  "Condiciones (en negrita reducciones óptimas)"),
                                this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    etiquetaTitulo->setWordWrap(true);
    QFont f = etiquetaTitulo->font();
    f.setPointSizeF(12);
    etiquetaTitulo->setFont(f);
    etiquetaTitulo->setGeometry(rectTwips(240, 120, 5775, 615));

    rejillaReducciones = new Grid(this);
    setControlName(rejillaReducciones, Controles::rejillaReducciones);
    rejillaReducciones->setGeometry(rectTwips(240, 960, 5775, 5175));

    botonSalir = new QPushButton(QStringLiteral("&Salir"), this);
    setControlName(botonSalir, Controles::botonSalir);
    botonSalir->setGeometry(rectTwips(2520, 6360, 1215, 420));
    // Escape goes through the same button, so both ways out end in close.
    setKeyRole(botonSalir, KeyRole::Escape);
    connect(botonSalir, &QPushButton::clicked, this, &QWidget::close);

    move(0, 0);
    // Comes after the grid has its geometry, since the width of the "Combinaciones" column is
    // worked out from it. With false, column 0 gets no width, as there are no check boxes here.
    LlenarTablaReducciones(*rejillaReducciones, false);
}
