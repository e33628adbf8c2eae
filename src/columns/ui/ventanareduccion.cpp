/*
 * Shows two figures about a reduction, each beside its caption, worked out from the column counts
 * before and after it. The counts arrive by value and figurasReduccion turns them into finished
 * texts inside the constructor, so the window keeps no link to the combination and never
 * refreshes. Nothing runs after construction, so there is no busy state to check.
 */
#include "ventanareduccion.h"

#include "columns/informescolumnas.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QLabel>
#include <QPushButton>

VentanaReduccion::VentanaReduccion(qint64 condicionadas, qint64 reducidas, QWidget *parent)
    : QDialog(parent)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 1043);
    setWindowTitle(QStringLiteral("Corvanta [Reducción]"));
    keepCenteredOnScreen(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixels(5400 - 90), twipsToPixels(2550 - 405));
    setAutoFillBackground(true);
    // palette() gives read-only access, so a copy is changed and set back.
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(192, 255, 192));
    setPalette(fondo);

    etiquetaTitulo = new QLabel(QStringLiteral("Informe sobre Reducción"), this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    etiquetaTitulo->setGeometry(rectTwips(120, 120, 5172, 492));
    etiquetaTitulo->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Arial"), 13);
    // Replaces the whole-point size given to the constructor, which cannot take a fraction.
    titulo.setPointSizeF(13.5);
    titulo.setBold(true);
    titulo.setUnderline(true);
    etiquetaTitulo->setFont(titulo);

    const QString textos[] = {QStringLiteral("La reducción realizada es del"),
                              QStringLiteral("Probabilidad de obtener 14 aciertos")};
    // The order matters: the first text belongs to the reduction caption and the second to the
    // probability caption, as the loop pairs textos and figuras by index.
    const auto [reduccion, probabilidad] = figurasReduccion(condicionadas, reducidas);
    const QString figuras[] = {reduccion, probabilidad};
    QFont pequena(QStringLiteral("Arial"), 7);
    pequena.setPointSizeF(7.5);
    pequena.setBold(true);
    for (int k = 0; k < 2; ++k) {
        // The rows are 360 twips apart, so the tops are 840 and 1200; with a height of 252 that
        // leaves 108 between them.
        const int top = 840 + 360 * k;
        etiquetasConcepto[k] = new QLabel(textos[k], this);
        // Both captions share one control name, and the index k tells them apart.
        setControlName(etiquetasConcepto[k], Controles::etiquetasConcepto, k);
        etiquetasConcepto[k]->setGeometry(rectTwips(240, top, 3252, 252));
        etiquetasConcepto[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiquetasConcepto[k]->setFont(pequena);
        etiquetasCifra[k] = new QLabel(figuras[k], this);
        setControlName(etiquetasCifra[k], Controles::etiquetasCifra, k);
        etiquetasCifra[k]->setGeometry(rectTwips(3600, top, 1212, 252));
        etiquetasCifra[k]->setAlignment(Qt::AlignCenter);
        etiquetasCifra[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
    }

    botonSalir = new QPushButton(QStringLiteral("&Salir"), this);
    setControlName(botonSalir, Controles::botonSalir);
    botonSalir->setGeometry(rectTwips(2040, 1920, 1332, 372));
    // Without this Enter could press the button even when it does not have the focus.
    botonSalir->setAutoDefault(false);
    setKeyRole(botonSalir, KeyRole::Escape);
    connect(botonSalir, &QPushButton::clicked, this, &QDialog::close);
}
