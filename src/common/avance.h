#pragma once

#include <QtGlobal>
#include <functional>

// How a long job of the logic reports: called every few steps with the steps done so far;
// returns true to stop the job. The window answers it by letting events through now and then.
using AvanceDetenible = std::function<bool(qint64 hechos)>;
