#include "apartadodiario.h"

#include "platform/error.h"
#include "platform/savefile.h"
#include "update/instalacionenespera.h"

#include <QDateTime>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace diario {

QString queSeInterrumpio(bool temporada)
{
    return temporada ? QStringLiteral("Una descarga de datos de temporada que se interrumpió")
                     : QStringLiteral("Una actualización de Corvanta que se interrumpió");
}

[[noreturn]] void apartar(const QString &carpeta, const QString &rutaDiario, const QString &motivo,
                          bool programa, bool temporada)
{
    QString texto = queSeInterrumpio(temporada) +
                    QStringLiteral(" no se ha terminado ni deshecho, porque su registro no se "
                                   "puede seguir sin riesgo (%1). No se ha cambiado ningún "
                                   "archivo. ")
                        .arg(motivo) +
                    (temporada ? QStringLiteral("Si los datos de temporada no se abren bien, "
                                                "descárguelos de nuevo.")
                               : QStringLiteral("Si Corvanta no se abre o no funciona bien, "
                                                "descargue e instale de nuevo su última versión."));
    const QString apartado = rutaDiario + QStringLiteral(".apartado");
    struct stat st = {};
    const bool propia = ::lstat(nativa(carpeta).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
                        (programa || st.st_uid == ::geteuid());
    if (propia && replaceFile(rutaDiario, apartado))
        texto += QStringLiteral(" El registro queda guardado en %1.").arg(apartado);
    throw Error(texto);
}

[[noreturn]] void esperar(const Diario &d, const QString &por, const QString &rutaDiario)
{
    throw InstalacionEnEspera(
        queSeInterrumpio(d.temporada) +
            QStringLiteral(" no se puede terminar ni deshacer todavía: %1. No se ha cambiado "
                           "ningún archivo. Cuando vuelva a estar como lo dejó (el disco "
                           "conectado, la carpeta en su sitio y con permiso para abrirla), vuelva "
                           "a abrir Corvanta: entonces se acabará de instalar o se deshará. ")
                .arg(por) +
            (d.temporada
                 ? QStringLiteral("Hasta entonces no se pueden descargar otros datos de "
                                  "temporada. Si eso ya no va a ser posible (un disco perdido), "
                                  "borre el archivo %1 y descargue de nuevo los datos de "
                                  "temporada.")
                 : QStringLiteral("Hasta entonces no se puede instalar otra actualización del "
                                  "programa. Si eso ya no va a ser posible, borre el archivo %1 "
                                  "y descargue e instale de nuevo la última versión de "
                                  "Corvanta."))
                .arg(rutaDiario),
        d.temporada);
}

} // namespace diario
