#pragma once

#include <QtGlobal>

class QWidget;

// The slips lim1 to lim2 of a set of `boletos` slips that a print reaches.
qint64 BoletosEnRango(qint64 boletos, qint64 lim1, qint64 lim2);

// Before a print of more than kPagesWithoutAsking pages (platform/ui/printprogress.h), asks with
// its slips and pages whether to go on; a smaller print goes on without asking.
bool ConfirmarPaginas(QWidget *ventana, qint64 boletos, qint64 paginas);
