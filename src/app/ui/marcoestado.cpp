/*
 * Builds the frame that shows the combination's figures and keeps its text in step with the
 * EstadoCombinacion it was given. The constructor creates the labels, lays them out in a
 * three-column grid, connects estadoCambiado to mostrar and calls mostrar once for the first
 * values. From then on each signal makes mostrar read the model again and rewrite the value
 * labels. Data flows one way, from model to labels; a press on the frame only goes out as pulsado.
 */
#include "marcoestado.h"

#include "common/combinacion.h"
#include "common/numberformat.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The Base role shows only because auto-fill is on: a QLabel leaves its background unpainted by
// default.
QLabel *valor(QWidget *padre, const QString &nombre)
{
    auto *label = new QLabel(padre);
    label->setObjectName(nombre);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    return label;
}

// A missing count gives an empty text, while a count of zero still reads " 0", so unknown and none
// look different.
QString cuenta(std::optional<qint64> n)
{
    return n ? QLatin1Char(' ') + formatNumber(double(*n), u"#,##0") : QString();
}

} // namespace

MarcoEstado::MarcoEstado(EstadoCombinacion &estado, QWidget *parent)
    : QGroupBox(QStringLiteral("Estado de la Combinación"), parent), m_estado(estado)
{
    setControlName(this, Controles::marcoEstado);
    auto *rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(6, 4, 6, 4);
    rejilla->setVerticalSpacing(2);
    auto texto = [this](const QString &t) { return new QLabel(t, this); };

    etiquetaNombre = valor(this, Controles::etiquetaNombre.text());
    etiquetaGuardada = valor(this, Controles::etiquetaGuardada.text());
    etiquetaAlDirecto = valor(this, Controles::etiquetaAlDirecto.text());
    etiquetaCondicionadas = valor(this, Controles::etiquetaCondicionadas.text());
    for (int i = 0; i < 4; ++i)
        etiquetasReducidas[i] = valor(this, Controles::etiquetasReducidas.element(i));
    for (int i = 0; i < 2; ++i)
        etiquetasDoblesTriples[i] = valor(this, Controles::etiquetasDoblesTriples.element(i));
    etiquetaPrecio = new QLabel(this);
    setControlName(etiquetaPrecio, Controles::etiquetaPrecio);
    etiquetaPrecio->setAlignment(Qt::AlignCenter);

    // The row number advances only with the last widget of each row: Nombre is row 0, Guardada 1,
    // Al Directo 2, Condicionada 3, the four "Al" rows 4 to 7, Dobles 8, Triples 9 and the price
    // 10.
    int fila = 0;
    rejilla->addWidget(texto(QStringLiteral("Nombre")), fila, 0);
    rejilla->addWidget(etiquetaNombre, fila++, 1, 1, 2);
    rejilla->addWidget(texto(QStringLiteral("Guardada")), fila, 0);
    rejilla->addWidget(etiquetaGuardada, fila++, 1);
    rejilla->addWidget(texto(QStringLiteral("Al Directo")), fila, 0);
    rejilla->addWidget(etiquetaAlDirecto, fila, 1);
    rejilla->addWidget(texto(QStringLiteral("Apuestas")), fila++, 2);
    rejilla->addWidget(texto(QStringLiteral("Condicionada")), fila, 0);
    rejilla->addWidget(etiquetaCondicionadas, fila, 1);
    rejilla->addWidget(texto(QStringLiteral("Apuestas")), fila++, 2);
    for (int i = 0; i < 4; ++i) {
        // Index 0 is "Al 13" and index 3 is "Al 10"; mostrar passes the same index to reducidas.
        rejilla->addWidget(texto(QStringLiteral("Al %1").arg(13 - i)), fila, 0);
        rejilla->addWidget(etiquetasReducidas[i], fila++, 1);
    }
    rejilla->addWidget(texto(QStringLiteral("Nº Dobles")), fila, 0);
    rejilla->addWidget(etiquetasDoblesTriples[0], fila++, 1);
    rejilla->addWidget(texto(QStringLiteral("Nº Triples")), fila, 0);
    rejilla->addWidget(etiquetasDoblesTriples[1], fila++, 1);
    rejilla->addWidget(etiquetaPrecio, fila++, 0, 1, 3);
    rejilla->setColumnStretch(1, 1);

    // The signal only tells of later changes, so the first values need the direct call. The model
    // is held by reference and must outlive the frame.
    connect(&m_estado, &EstadoCombinacion::estadoCambiado, this, &MarcoEstado::mostrar);
    mostrar();
}

void MarcoEstado::mostrar()
{
    etiquetaNombre->setText(m_estado.nombre());
    etiquetaGuardada->setText(m_estado.guardada() ? QStringLiteral("SI") : QStringLiteral("NO"));
    const auto alDirecto = m_estado.alDirecto();
    etiquetaAlDirecto->setText(alDirecto ? QLatin1Char(' ') + formatNumber(*alDirecto, u"#,##0")
                                         : QString());
    etiquetaCondicionadas->setText(cuenta(m_estado.condicionadas()));
    for (int i = 0; i < 4; ++i)
        etiquetasReducidas[i]->setText(cuenta(m_estado.reducidas(i)));
    const auto dobles = m_estado.dobles();
    const auto triples = m_estado.triples();
    // Converted to the qint64 that cuenta takes with the absence kept, so an unknown number stays
    // blank instead of turning into 0.
    etiquetasDoblesTriples[0]->setText(
        cuenta(dobles ? std::optional<qint64>(*dobles) : std::nullopt));
    etiquetasDoblesTriples[1]->setText(
        cuenta(triples ? std::optional<qint64>(*triples) : std::nullopt));
    const auto precio = m_estado.precio();
    etiquetaPrecio->setText(precio
                                ? QStringLiteral("Precio: ") + formatNumber(*precio, u"#,##0.#0") +
                                      QStringLiteral(" Euros")
                                : QString());
}

void MarcoEstado::mousePressEvent(QMouseEvent *event)
{
    // Any mouse button counts. Presses on the plain labels arrive here too, since a QLabel without
    // text interaction passes them to its parent.
    QGroupBox::mousePressEvent(event);
    emit pulsado();
}
