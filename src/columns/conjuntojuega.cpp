/*
 * Reads the first record of the document afresh to tell which set is played, then passes that
 * choice to conjuntoJugado, which takes the counts from the state in memory.
 */
#include "conjuntojuega.h"

#include "common/combinacion.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "platform/error.h"

bool documentoJuegaCondicionada(const QString &archivoCombinacion)
{
    if (archivoCombinacion.isEmpty())
        throw Error(QStringLiteral("No hay ninguna combinación abierta."));
    const auto registro = readRecord<RegCombinacion>(archivoCombinacion, 1);
    return QByteArray(registro.Juega.data(), 3) == "cnd";
}

ConjuntoJugado conjuntoSegunJuega(const EstadoCombinacion &estado)
{
    return conjuntoJugado(estado, documentoJuegaCondicionada(estado.ArchivoCombinacion));
}
