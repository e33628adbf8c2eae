#pragma once

#include <QtGlobal>
#include <functional>

// How a long job reports: called every few steps with the steps done and the columns written so
// far; returns true to stop the job. The window answers by letting events through now and then.
using AvanceTrabajo = std::function<bool(qint64 hechos, qint64 escritas)>;

struct ResultadoTrabajo
{
    qint64 hechos = 0;   // columns enumerated or read
    qint64 escritas = 0; // columns written to the output
    bool detenido = false;
};
