/*
 * Asks for a layout and a target path, then copies a combination's column file into a text file.
 * The layout is settled first, outside the guarded part. The rest runs inside runGuarded, where an
 * empty path or a refused overwrite ends the work before anything is written.
 */
#include "exportartxt.h"

#include "betfiles/archivotxt.h"
#include "betfiles/fuentecolumnas.h"
#include "betfiles/ui/dialogotipoarchivo.h"
#include "common/regcombinacion.h"
#include "platform/datafile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/messages.h"

#include <QFileInfo>

void ExportarTxt(QWidget *parent, const QString &documento, bool condicionada, quint8 &tipo)
{
    const int elegido = DialogoTipoArchivo::Elegir(parent);
    // A negative choice leaves the caller's tipo as it was; 0 is stored in it and still ends the
    // export.
    if (elegido < 0)
        return;
    tipo = quint8(elegido);
    if (tipo == 0)
        return;
    runGuarded(parent, [&] {
        const QString origen = condicionada ? RutaCnd(documento) : RutaRed(documento);
        const QFileInfo doc(documento);
        FileRequest peticion;
        peticion.filter = QStringLiteral("Archivo de texto (*.txt)|*.txt|");
        peticion.folder = doc.absolutePath();
        peticion.fileName = doc.completeBaseName() + QStringLiteral(".txt");
        QString ruta = saveFileDialog(parent, peticion);
        if (ruta.isEmpty())
            return;
        // Done before the existence check, so that the question concerns the path really written:
        // "lista" becomes "lista.txt", "lista.TXT" stays.
        if (!ruta.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            ruta += QStringLiteral(".txt");
        if (DataFile::exists(ruta) &&
            Messages::question(parent,
                               QStringLiteral("Ese archivo ya existe, ¿desea sobrescribirlo?"),
                               Buttons::YesNo, Answer::No) != Answer::Yes)
            return;
        qint64 escritas = 0;
        {
            // The total is in columns: the file's size over the length of one record.
            JobProgress avance(parent, QStringLiteral("Escribiendo el archivo de texto..."),
                               DataFile(origen).size() / RegColumna::Longitud);
            escritas =
                ArchivoTxt::Escribir(ruta, FuenteArchivoColumnas(origen), ArchivoTxt::Formato(tipo),
                                     true, [&](qint64 n) { return avance(n); });
        }
        // Only a negative count means a stop; zero columns still counts as finished.
        Messages::information(parent, escritas < 0 ? QStringLiteral("Proceso detenido: no se ha "
                                                                    "generado el archivo.")
                                                   : QStringLiteral("Proceso terminado."));
    });
}
