#pragma once

#include <QtGlobal>
#include <functional>

class QWidget;

// A print of more pages than this asks first.
constexpr qint64 PaginasSinPregunta = 200;

// The slips lim1 to lim2 of a set of `boletos` slips that a print reaches.
qint64 BoletosEnRango(qint64 boletos, qint64 lim1, qint64 lim2);

// Before a print of more than PaginasSinPregunta pages, asks with its slips and pages whether to
// go on; a smaller print goes on without asking.
bool ConfirmarPaginas(QWidget *ventana, qint64 boletos, qint64 paginas);

// Runs a print of `paginas` pages with the progress window. cuerpo gets the step to call after
// each page: it lets events through and, once "&Detener" was pressed, unwinds the print, whose
// PrintJob then discards what it had drawn. False (after saying so) when the print was stopped.
bool ImprimirConAvance(QWidget *ventana, qint64 paginas,
                       const std::function<void(const std::function<void()> &pagina)> &cuerpo);
