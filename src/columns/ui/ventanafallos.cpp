/*
 * Explains why a column fails the open combination: it runs the combination's conditions over the
 * column and lists one row per finding. Both ways in, the constructor and filasFallos, go through
 * analizar, which adds to a vector the caller owns. The constructor lays out the controls first,
 * then analyses, then fills the grid, so the rows are in place before the dialog is shown. m_busy
 * is held during the analysis and makes both buttons ignore clicks meanwhile.
 */
#include "ventanafallos.h"

#include "common/combinacion.h"
#include "common/estadoprincipal.h"
#include "common/pronosticobase.h"
#include "controlesinforme.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

constexpr int AnchoRejilla = 6135;

// Analisis on the column's first 14 characters; rows found before an error stay in filas.
void analizar(EstadoPrincipal &principal, const QString &columna, std::vector<FilaAnalisis> &filas)
{
    // apu is a named local because the string_view below points into its bytes, so it has to live
    // until Analisis returns. A column shorter than 14 characters gives a shorter view, with no
    // padding.
    const QByteArray apu = columna.left(14).toLatin1();
    Analisis(principal.condiciones(), marcasDe(principal.base().marcas()),
             std::string_view(apu.constData(), size_t(apu.size())),
             principal.estado().ArchivoCombinacion, filas);
}

} // namespace

VentanaFallos::VentanaFallos(EstadoPrincipal &principal, const QString &columna, QWidget *parent)
    : QDialog(parent)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 230);
    setWindowTitle(QStringLiteral("Corvanta [Informe sobre Fallos]"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(twipsToPixels(6585 - 90), twipsToPixels(4605 - 405));

    etiquetaTitulo = new QLabel(QStringLiteral("Condiciones incumplidas"), this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    etiquetaTitulo->setGeometry(rectTwips(1080, 120, 4215, 375));
    etiquetaTitulo->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Arial"), 14);
    // The QFont constructor takes whole points only, so the fractional size is set separately.
    titulo.setPointSizeF(14.25);
    titulo.setUnderline(true);
    etiquetaTitulo->setFont(titulo);
    colorearTitulo(etiquetaTitulo, QColor(0, 0, 255));

    rejillaFallos =
        rejillaDosColumnas(this, Controles::rejillaFallos, rectTwips(240, 840, AnchoRejilla, 3015));

    auto boton = [&](ControlName<QPushButton> nombre, const QString &texto, int izquierda) {
        return botonVentana(this, nombre, texto, rectTwips(izquierda, 4080, 1332, 372));
    };
    botonAyuda = boton(Controles::botonAyuda, QStringLiteral("Ay&uda"), 1800);
    setKeyRole(botonAyuda, KeyRole::Help);
    botonCancelar = boton(Controles::botonCancelar, QStringLiteral("&Cancelar"), 3360);
    setKeyRole(botonCancelar, KeyRole::Escape);
    connect(botonCancelar, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            reject();
    });
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            showHelp(this, 230);
    });

    // Declared outside the guarded block so that rows found before an error outlive it and are
    // still listed by the loop below.
    std::vector<FilaAnalisis> filas;
    runGuarded(this, [&] {
        BusyGuard ocupada(m_busy);
        // The columns share the grid 2 to 3: 6135 * 2 / 5 = 2454 and 6135 * 3 / 5 - 20 = 3661,
        // which leaves 20 twips of the width unused.
        rejillaFallos->setColWidth(0, int(std::lround(AnchoRejilla * 2 / 5.0)));
        rejillaFallos->setColWidth(1, int(std::lround(AnchoRejilla * 3 / 5.0 - 20)));
        rejillaFallos->setText(0, 0, QStringLiteral("Condición"));
        rejillaFallos->setText(0, 1, QStringLiteral("Filtro"));
        analizar(principal, columna, filas);
    });
    // The tab splits the text into cells: the condition goes under "Condición", the filter under
    // "Filtro".
    for (const FilaAnalisis &f : filas)
        rejillaFallos->addItem(f.condicion + QLatin1Char('\t') + f.filtro);
}

std::vector<FilaAnalisis> VentanaFallos::filasFallos(EstadoPrincipal &principal,
                                                     const QString &columna)
{
    std::vector<FilaAnalisis> filas;
    // There is no window here to own an error message, hence the null parent. filas is filled by
    // reference and keeps its rows if the analysis stops halfway.
    runGuarded(nullptr, [&] { analizar(principal, columna, filas); });
    return filas;
}

void VentanaFallos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centerOnScreen(this);
    botonCancelar->setFocus();
}

void VentanaFallos::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    botonCancelar->setFocus();
}
