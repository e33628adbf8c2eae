#pragma once

#include <QString>
#include <QStringList>
#include <utility>

struct EstadoCondiciones;

// The rejections report's rows, "label\tcount", in the filter's order, only counts above 0,
// then "Total rechazadas\ttotal". The counts are "#,##0"; group numbers and tolerances plain.
QStringList filasRechazadas(const EstadoCondiciones &estado);

// The reduction report's figures for c conditioned and r reduced columns: first the reduction
// (100 less the two-decimal probability, shortest form), then the probability ("0.#0"), each
// followed by "%". With no conditioned column there is nothing to divide by: "-" twice.
std::pair<QString, QString> figurasReduccion(qint64 c, qint64 r);
