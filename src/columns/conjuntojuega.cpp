#include "conjuntojuega.h"

#include "common/combinacion.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"

bool documentoJuegaCondicionada(const QString &archivoCombinacion)
{
    const auto registro = readRecord<RegCombinacion>(archivoCombinacion, 1);
    return QByteArray(registro.Juega.data(), 3) == "cnd";
}

ConjuntoJugado conjuntoSegunJuega(const EstadoCombinacion &estado)
{
    return conjuntoJugado(estado, documentoJuegaCondicionada(estado.ArchivoCombinacion));
}
