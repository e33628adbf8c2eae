/*
 * Takes the user from a typed name to a written official bet file, in steps that a window calls
 * one by one. A window first checks the slip limit and obtains a path, then confirms the counts,
 * and last hands its own writer to the step that shows progress. The steps keep no state between
 * calls: a refusal or cancel comes back as an empty path or false, and the caller must then stop.
 */
#include "pasosoficial.h"

#include "betfiles/ficherooficial.h"
#include "betfiles/generaroficial.h"
#include "common/numberformat.h"
#include "platform/datafile.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/messages.h"

#include <QFileInfo>
#include <QLineEdit>

namespace PasosOficial {

QString Destino(QWidget *ventana, QLineEdit *nombre)
{
    const QString texto = nombre->text();
    if (texto.isEmpty()) {
        Messages::information(
            ventana, QStringLiteral("Debe introducir el nombre del archivo que se va a generar"));
        // The focus goes back only when the name is at fault; a cancel further down leaves it
        // alone.
        nombre->setFocus();
        return {};
    }
    if (!GenerarOficial::NombreValido(texto)) {
        Messages::information(ventana, GenerarOficial::MensajeNombreNoValido());
        nombre->setFocus();
        return {};
    }
    Message aviso;
    aviso.text =
        QStringLiteral("Por favor seleccione el directorio donde desea guardar el archivo.");
    aviso.buttons = Buttons::OkCancel;
    if (Messages::show(ventana, aviso) != Answer::Ok)
        return {};
    const QString carpeta = chooseFolder(ventana);
    if (carpeta.isEmpty())
        return {};
    // The extension is added here, so "prueba" typed for the chosen folder gives "prueba.json" in
    // it.
    const QString destino = joinPath(carpeta, texto + QStringLiteral(".json"));
    if (DataFile::exists(destino) &&
        Messages::question(ventana,
                           QStringLiteral("Ya existe un archivo de nombre ") + texto +
                               QStringLiteral(" en la carpeta ") + carpeta +
                               QStringLiteral(", que se eliminará. ¿Desea continuar?"),
                           Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return {};
    return destino;
}

bool CabenBoletos(QWidget *ventana, qint64 apuestas)
{
    // The limit is judged by the message itself: an empty one means that the slips fit.
    const QString mensaje = GenerarOficial::MensajeDemasiadosBoletos(apuestas);
    if (mensaje.isEmpty())
        return true;
    Messages::information(ventana, mensaje);
    return false;
}

bool ConfirmarBoletos(QWidget *ventana, qint64 apuestas)
{
    // The limit is checked again here, so the count question is never asked for bets that do not
    // fit.
    if (!CabenBoletos(ventana, apuestas))
        return false;
    const qint64 boletos = FicheroOficial::BoletosNecesarios(apuestas);
    return Messages::question(ventana,
                              QStringLiteral("El archivo que se va a generar contiene ") +
                                  formatNumber(double(boletos), u"#,##0") +
                                  QStringLiteral(" Boletos con ") +
                                  formatNumber(double(apuestas), u"#,##0") +
                                  QStringLiteral(" Apuestas. ¿Desea continuar?"),
                              Buttons::YesNo, Answer::Yes) == Answer::Yes;
}

bool Escribir(QWidget *ventana, BusyState &busy, qint64 apuestas,
              const std::function<bool(const AvanceDetenible &)> &escribir)
{
    // The inner block ends the progress and then the busy state before the stop message shows. If
    // the writer throws, both are released as well, but no stop message appears and the exception
    // reaches the caller.
    bool hecho = false;
    {
        BusyGuard ocupado(busy);
        JobProgress avance(ventana, QStringLiteral("Generando el archivo oficial..."),
                           FicheroOficial::BoletosNecesarios(apuestas));
        hecho = escribir([&](qint64 boletos) { return avance(boletos); });
    }
    if (!hecho)
        Messages::information(ventana,
                              QStringLiteral("Proceso detenido: no se ha generado el archivo."));
    return hecho;
}

void MostrarError(QWidget *ventana)
{
    // A full stop is added only where it is lacking, so a description never ends in two.
    QString descripcion = currentErrorDescription();
    if (!descripcion.endsWith(QLatin1Char('.')))
        descripcion += QLatin1Char('.');
    reportError(ventana, descripcion);
}

} // namespace PasosOficial
