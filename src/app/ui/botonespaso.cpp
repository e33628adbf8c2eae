/*
 * Builds the row of five step buttons and keeps their look in line with the combination state.
 * Control runs one way round: a click only emits pulsado with the button's index, whoever listens
 * changes the state, and its pasosCambiados signal brings mostrar back to repaint.
 */
#include "botonespaso.h"

#include "common/combinacion.h"
#include "platform/ui/helpcontext.h"
#include "platform/ui/twips.h"

#include <QColor>
#include <QPushButton>

namespace {
const char *const Captions[] = {"Quin. Base", "Condicion.", "Generar", "Reducir", "Boletos"};
const char *const PropiedadColor = "colorFondo";
} // namespace

BotonesPaso::BotonesPaso(EstadoCombinacion &estado, QWidget *contenedor)
    : QObject(contenedor), m_estado(estado)
{
    for (int i = 0; i < 5; ++i) {
        auto *boton = new QPushButton(QString::fromUtf8(Captions[i]), contenedor);
        setControlName(boton, Controles::botones, i);
        boton->setGeometry(twipsToPixels(4800 + 1320 * i), twipsToPixels(600), twipsToPixels(1215),
                           twipsToPixels(292));
        // The steps the guide walks through: the help opens beside them, not over them.
        keepInSightOfHelp(boton);
        connect(boton, &QPushButton::clicked, this, [this, i] { emit pulsado(i); });
        botones[i] = boton;
    }
    connect(&m_estado, &EstadoCombinacion::pasosCambiados, this, &BotonesPaso::mostrar);
    // The signal only tells of later changes, so the first painting is asked for here.
    mostrar();
}

int BotonesPaso::color(const QPushButton *boton)
{
    return boton->property(PropiedadColor).toInt();
}

void BotonesPaso::mostrar()
{
    for (int i = 0; i < 5; ++i) {
        QPushButton *boton = botones[i];
        // A current step of -1 matches no button, and all five take ColorNormal.
        const int color = m_estado.pasoActual() == i ? ColorActual : ColorNormal;
        boton->setEnabled(m_estado.pasoHabilitado(i));
        // The property is unset at first and reads as 0, which is neither colour, so the first
        // pass styles every button; later ones restyle only on a change.
        if (boton->property(PropiedadColor).toInt() != color) {
            boton->setProperty(PropiedadColor, color);
            boton->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }")
                                     .arg(colorFromBgr(quint32(color)).name()));
        }
    }
}
