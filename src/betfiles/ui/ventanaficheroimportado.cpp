/*
 * Generates an official bet file from imported columns, with the user supplying receptor, file
 * name, jornada and date. The button's handler runs the checks and questions in a fixed order and
 * writes only after the last is accepted, using the shared steps for path, slip limit and
 * progress. The jornada and its date come from a small loop of questions that can go back a step.
 * A refusal or cancel leaves the dialog open, and only a written file closes it.
 */
#include "ventanaficheroimportado.h"

#include "betfiles/ficherooficial.h"
#include "betfiles/importacion.h"
#include "betfiles/ui/pasosoficial.h"
#include "common/numberformat.h"
#include "common/precioapuesta.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"

#include <QFileInfo>
#include <QLineEdit>

VentanaFicheroImportado::VentanaFicheroImportado(QWidget *parent)
    : DialogoFicheroOficial({Controles::ventana,
                             {QStringLiteral("Identificación del establecimiento Receptor"),
                              QStringLiteral("Nombre del archivo")},
                             {},
                             0,
                             9,
                             9,
                             0},
                            parent)
{
    // The dialog is destroyed once it closes, so whoever opens it must not keep using the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Runs as a state machine: a break leaves the switch and the loop repeats whatever step paso
// holds. True comes only from the final confirmation; on false the two outputs may already have
// been changed and must not be used.
bool VentanaFicheroImportado::pedirJornada(int &jornada, QDate &fecha)
{
    enum class Paso
    {
        Jornada,
        Fecha,
        Confirmar
    };
    Paso paso = Paso::Jornada;
    int numero = 0;
    // Without a season folder the path stays empty, no date is looked up and the user is asked for
    // it.
    const QString jquin =
        rutaTemporada.isEmpty() ? QString() : joinPath(rutaTemporada, QStringLiteral("Jquin.rar"));
    for (;;) {
        switch (paso) {
        case Paso::Jornada: {
            const QString respuesta = inputBox(
                this, QStringLiteral("Por favor, introduzca el nº de la Jornada de quinielas a la "
                                     "que corresponde la combinación."));
            if (respuesta.isEmpty()) {
                if (Messages::question(this,
                                       QStringLiteral("¿Desea cancelar la generación del fichero?"),
                                       Buttons::YesNo, Answer::No) == Answer::Yes)
                    return false;
                // Not cancelling leaves paso alone, so the same question comes again.
                break;
            }
            const std::optional<double> valor = parseNumber(respuesta);
            if (!valor) {
                Messages::information(
                    this, QStringLiteral("Debe introducir el número de jornada correctamente."));
                break;
            }
            // The range is tested before rounding, so 0.7 is refused rather than taken as 1. What
            // passes still lies within 1 and 80 once rounded; a half goes to the even number, 2.5
            // to 2 and 3.5 to 4.
            if (*valor < 1 || *valor > 80) {
                Messages::information(
                    this, QStringLiteral("Debe introducir un número comprendido entre 1 y 80."));
                break;
            }
            numero = int(roundHalfEven(*valor));
            jornada = numero;
            fecha = jquin.isEmpty() ? QDate() : Importacion::FechaJornada(jquin, numero);
            // A date that was found skips the date question and goes straight to confirmation.
            paso = fecha.isValid() ? Paso::Confirmar : Paso::Fecha;
            break;
        }
        case Paso::Fecha: {
            const QString respuesta = inputBox(
                this,
                QStringLiteral("Por favor introduzca la fecha de la Jornada de la Quiniela en "
                               "formato 'dd/mm/aa'"),
                QStringLiteral("Corvanta"));
            if (respuesta.isEmpty()) {
                Messages::information(this, QStringLiteral("Proceso cancelado"));
                return false;
            }
            // The form dd/mm/aa has eight characters; any other length asks again with no message.
            if (respuesta.size() != 8)
                break;
            const QDate leida = Importacion::LeerFecha(respuesta);
            if (!leida.isValid()) {
                Messages::information(this, QStringLiteral("La fecha no es correcta"));
                break;
            }
            fecha = leida;
            jornada = numero;
            paso = Paso::Confirmar;
            break;
        }
        case Paso::Confirmar:
            if (Messages::question(this,
                                   QStringLiteral("¿Es correcto Jornada nº ") +
                                       QString::number(jornada) + QStringLiteral(", de fecha ") +
                                       fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                                       QStringLiteral("?"),
                                   Buttons::YesNo, Answer::Yes) == Answer::Yes)
                return true;
            // Refusing the confirmation leads to a second question: yes changes only the date and
            // keeps the number, no starts again from the jornada.
            paso =
                Messages::question(this, QStringLiteral("¿Desea cambiar la fecha de la Jornada?"),
                                   Buttons::YesNo, Answer::No) == Answer::Yes
                    ? Paso::Fecha
                    : Paso::Jornada;
            break;
        }
    }
}

void VentanaFicheroImportado::generar()
{
    // A click that arrives while a file is being written is ignored.
    if (m_busy.isBusy())
        return;
    bool hecho = false;
    try {
        // The limit comes first, so the user is not led through the questions for bets that cannot
        // fit.
        if (!PasosOficial::CabenBoletos(this, NCC))
            return;
        // A receptor kept from before the box had its rule may be no number: it is told, not 0.
        const std::optional<qint32> receptor = FicheroOficial::LeerReceptor(textoReceptor->text());
        if (!receptor) {
            Messages::information(this,
                                  QStringLiteral("La clave del Receptor debe tener cinco cifras."));
            textoReceptor->setFocus();
            return;
        }
        const float precio = float(PrecioApuesta());
        // Comes after the check above, so only a receptor that could be read is kept.
        guardarReceptor();
        const QString ruta = PasosOficial::Destino(this, textoNombre);
        if (ruta.isEmpty())
            return;
        int jornada = 0;
        QDate fecha;
        if (!pedirJornada(jornada, fecha))
            return;
        // One copy serves the count question, the progress total and the writer, so all three work
        // with the same number.
        const qint64 apuestas = NCC;
        if (!PasosOficial::ConfirmarBoletos(this, apuestas))
            return;
        hecho = PasosOficial::Escribir(this, m_busy, apuestas, [&](const AvanceDetenible &a) {
            return Importacion::EscribirFichero(ruta, Importacion::RutaArimp(), apuestas,
                                                fecha.year(), jornada, *receptor, precio, a);
        });
    } catch (...) {
        // Called inside the handler, while the exception is still the current one. The dialog
        // stays open for another try.
        PasosOficial::MostrarError(this);
        return;
    }
    // A stop has already been reported by Escribir, so nothing more is said here.
    if (hecho) {
        Messages::information(this, QStringLiteral("Proceso terminado"));
        accept();
    }
}
