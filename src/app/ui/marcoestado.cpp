#include "marcoestado.h"

#include "common/combinacion.h"
#include "common/numberformat.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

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

QString cuenta(std::optional<qint64> n)
{
    return n ? QLatin1Char(' ') + formatNumber(double(*n), u"#,##0") : QString();
}

} // namespace

MarcoEstado::MarcoEstado(EstadoCombinacion &estado, QWidget *parent)
    : QGroupBox(QStringLiteral("Estado de la Combinación"), parent), m_estado(estado)
{
    setObjectName(QStringLiteral("Frame1"));
    auto *rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(6, 4, 6, 4);
    rejilla->setVerticalSpacing(2);
    auto texto = [this](const QString &t) { return new QLabel(t, this); };

    Label4 = valor(this, QStringLiteral("Label4"));
    Label6 = valor(this, QStringLiteral("Label6"));
    Label7 = valor(this, QStringLiteral("Label7"));
    Label9 = valor(this, QStringLiteral("Label9"));
    for (int i = 0; i < 4; ++i)
        Label12[i] = valor(this, QStringLiteral("Label12_%1").arg(i));
    for (int i = 0; i < 2; ++i)
        Label55[i] = valor(this, QStringLiteral("Label55_%1").arg(i));
    Label53 = new QLabel(this);
    Label53->setObjectName(QStringLiteral("Label53"));
    Label53->setAlignment(Qt::AlignCenter);

    int fila = 0;
    rejilla->addWidget(texto(QStringLiteral("Nombre")), fila, 0);
    rejilla->addWidget(Label4, fila++, 1, 1, 2);
    rejilla->addWidget(texto(QStringLiteral("Guardada")), fila, 0);
    rejilla->addWidget(Label6, fila++, 1);
    rejilla->addWidget(texto(QStringLiteral("Al Directo")), fila, 0);
    rejilla->addWidget(Label7, fila, 1);
    rejilla->addWidget(texto(QStringLiteral("Apuestas")), fila++, 2);
    rejilla->addWidget(texto(QStringLiteral("Condicionada")), fila, 0);
    rejilla->addWidget(Label9, fila, 1);
    rejilla->addWidget(texto(QStringLiteral("Apuestas")), fila++, 2);
    for (int i = 0; i < 4; ++i) {
        rejilla->addWidget(texto(QStringLiteral("Al %1").arg(13 - i)), fila, 0);
        rejilla->addWidget(Label12[i], fila++, 1);
    }
    rejilla->addWidget(texto(QStringLiteral("Nº Dobles")), fila, 0);
    rejilla->addWidget(Label55[0], fila++, 1);
    rejilla->addWidget(texto(QStringLiteral("Nº Triples")), fila, 0);
    rejilla->addWidget(Label55[1], fila++, 1);
    rejilla->addWidget(Label53, fila++, 0, 1, 3);
    rejilla->setColumnStretch(1, 1);

    connect(&m_estado, &EstadoCombinacion::estadoCambiado, this, &MarcoEstado::mostrar);
    mostrar();
}

void MarcoEstado::mostrar()
{
    Label4->setText(m_estado.nombre());
    Label6->setText(m_estado.guardada() ? QStringLiteral("SI") : QStringLiteral("NO"));
    const auto alDirecto = m_estado.alDirecto();
    Label7->setText(alDirecto ? QLatin1Char(' ') + formatNumber(*alDirecto, u"#,##0") : QString());
    Label9->setText(cuenta(m_estado.condicionadas()));
    for (int i = 0; i < 4; ++i)
        Label12[i]->setText(cuenta(m_estado.reducidas(i)));
    const auto dobles = m_estado.dobles();
    const auto triples = m_estado.triples();
    Label55[0]->setText(cuenta(dobles ? std::optional<qint64>(*dobles) : std::nullopt));
    Label55[1]->setText(cuenta(triples ? std::optional<qint64>(*triples) : std::nullopt));
    const auto precio = m_estado.precio();
    Label53->setText(precio ? QStringLiteral("Precio: ") + formatNumber(*precio, u"#,##0.#0") +
                                  QStringLiteral(" Euros")
                            : QString());
}

void MarcoEstado::mousePressEvent(QMouseEvent *event)
{
    QGroupBox::mousePressEvent(event);
    emit pulsado();
}
