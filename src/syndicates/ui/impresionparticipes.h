#pragma once

#include <QStringList>

class PrintSurface;

// The printed member list on A4 portrait: the syndicate's name and season, two rules, the
// title, the names one a line, and on every page the footer with the page number. Positions in
// twips; the document is sent at the end.
void ImprimirParticipes(PrintSurface &surface, const QString &nombrePena, const QString &temporada,
                        const QStringList &nombres);
