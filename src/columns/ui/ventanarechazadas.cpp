/*
 * Shows a two-column table of filters and the number of columns each rejected. The constructor
 * does all the work: it lays out the controls, then takes the rows from filasRechazadas and fills
 * the grid under a guard. The table is a snapshot, so later changes to the conditions do not reach
 * an open window. Both buttons ignore clicks while m_busy is held.
 */
#include "ventanarechazadas.h"

#include "columns/informescolumnas.h"
#include "common/estadoprincipal.h"
#include "controlesinforme.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/metrics.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QLabel>
#include <QPushButton>

VentanaRechazadas::VentanaRechazadas(EstadoPrincipal &principal, QWidget *parent) : QDialog(parent)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 60);
    setWindowTitle(QStringLiteral("Corvanta [Rechazadas]"));
    keepCenteredOnScreen(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixels(5775 - 90), twipsToPixels(5325 - 405));

    etiquetaTitulo =
        new QLabel(QStringLiteral("Informe sobre Columnas rechazadas por los filtros"), this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    etiquetaTitulo->setGeometry(rectTwips(840, 120, 4095, 615));
    etiquetaTitulo->setAlignment(Qt::AlignCenter);
    etiquetaTitulo->setWordWrap(true);
    QFont negrita(QStringLiteral("Arial"), 12);
    negrita.setBold(true);
    etiquetaTitulo->setFont(negrita);
    colorearTitulo(etiquetaTitulo, QColor(0, 0, 255));

    rejillaRechazos =
        rejillaDosColumnas(this, Controles::rejillaRechazos, rectTwips(240, 960, 5295, 3495));

    auto boton = [&](ControlName<QPushButton> nombre, const QString &texto, int izquierda) {
        return botonVentana(this, nombre, texto, rectTwips(izquierda, 4680, 1332, 372));
    };
    botonAyuda = boton(Controles::botonAyuda, QStringLiteral("Ay&uda"), 1440);
    setKeyRole(botonAyuda, KeyRole::Help);
    botonAceptar = boton(Controles::botonAceptar, QStringLiteral("&Aceptar"), 3000);
    setKeyRole(botonAceptar, KeyRole::Escape);
    connect(botonAceptar, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            close();
    });
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            showHelp(this, 60);
    });

    // An error in here ends only the filling: the dialog is still constructed, with whatever the
    // grid held by then.
    runGuarded(this, [&] {
        BusyGuard ocupada(m_busy);
        rejillaRechazos->setColWidth(1, 1400);
        // The filter column takes what is left beside the 1400 of the numbers, a vertical scroll
        // bar and 15 spare twips. With a bar of 255 twips that is 5295 - 255 - 1415 = 3625.
        rejillaRechazos->setColWidth(0, 5295 - verticalScrollBarWidthTwips() - 1415);
        rejillaRechazos->setText(0, 0, QStringLiteral("Filtro"));
        rejillaRechazos->setText(0, 1, QStringLiteral("Número"));
        rejillaRechazos->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        for (const QString &fila : filasRechazadas(principal.condiciones()))
            rejillaRechazos->addItem(fila);
        // Rows count from 0, so the last one is rows() - 1: with 6 rows it is row 5. The bold goes
        // by position only, so filasRechazadas must return the row to be stressed last.
        const int total = rejillaRechazos->rows() - 1;
        rejillaRechazos->setCellBold(total, 0, true);
        rejillaRechazos->setCellBold(total, 1, true);
    });
}

void VentanaRechazadas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    botonAceptar->setFocus();
}

void VentanaRechazadas::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A resize moves the focus back to Aceptar too, just as showing the window does.
    botonAceptar->setFocus();
}
