/*
 * Helpers for the pairings grid: they find the cell for the next team, test that the rows are
 * filled and parse the typed date.
 */
#include "celdasjornada.h"

#include "common/oledate.h"
#include "platform/error.h"

Agregado buscarHuecoCompletando(const CeldasJornada &celdas, const QString &equipo)
{
    for (int f = 0; f < int(celdas.size()); ++f) {
        for (int c = 0; c < 2; ++c) {
            const QString &texto = celdas[f][c];
            if (texto.isEmpty())
                return {ResultadoAgregar::Colocado, f, c};
            // Reached only while no empty cell has been met: with an empty cell at row 0 and the
            // team at row 1, the answer is Colocado.
            if (texto == equipo)
                return {ResultadoAgregar::Duplicado, f, c};
        }
    }
    return {};
}

bool jornadaCompleta(const CeldasJornada &celdas)
{
    // A grid without rows counts as complete.
    for (const FilaPartido &fila : celdas) {
        if (fila[0].trimmed().isEmpty() || fila[1].trimmed().isEmpty())
            return false;
    }
    return true;
}

QDate leerFechaJornada(const QString &texto)
{
    const QDate fecha = parseShortDate(texto.trimmed());
    if (!fecha.isValid())
        throw Error(QStringLiteral("La fecha '%1' no es válida.").arg(texto));
    return fecha;
}
