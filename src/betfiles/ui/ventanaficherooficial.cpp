/*
 * Turns a saved column file into the official bet file through a chain of checks, questions and
 * one write. generar runs a single pass of comprobarYEscribir and hands whatever it throws to
 * PasosOficial::MostrarError. The pass goes from bet count, receiver, jornada and year to the file
 * name, the recount of the columns and the player's confirmation, and each step can end it before
 * the write starts. The window accepts only after the write has reported success.
 */
#include "ventanaficherooficial.h"

#include "betfiles/ficherooficial.h"
#include "betfiles/generaroficial.h"
#include "betfiles/ui/pasosoficial.h"
#include "common/precioapuesta.h"
#include "platform/error.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

VentanaFicheroOficial::VentanaFicheroOficial(const DatosFicheroOficial &datos, QWidget *parent)
    : DialogoFicheroOficial(
          {Controles::ventana,
           {QStringLiteral(
                "1.- Introduzca el Identificador del establecimiento Receptor (5 cifras)"),
            QStringLiteral("2.- Introduzca el nombre del archivo a crear"),
            QStringLiteral("3.- Genere el archivo")},
           QStringLiteral("color: #0000C0"),
           9.75,
           9.75,
           5,
           8},
          parent),
      m_datos(datos)
{
}

void VentanaFicheroOficial::generar()
{
    // The writing below gets the same m_busy, so a click that arrives during it is dropped here.
    if (m_busy.isBusy())
        return;
    try {
        comprobarYEscribir();
    } catch (...) {
        PasosOficial::MostrarError(this);
    }
}

void VentanaFicheroOficial::comprobarYEscribir()
{
    if (!PasosOficial::CabenBoletos(this, m_datos.apuestas))
        return;
    const float precio = float(PrecioApuesta());

    const std::optional<qint32> receptor = FicheroOficial::LeerReceptor(textoReceptor->text());
    if (!receptor) {
        Messages::information(this,
                              QStringLiteral("La clave del Receptor debe tener cinco cifras."));
        textoReceptor->setFocus();
        return;
    }
    // The official system knows no draw of another jornada or year.
    if (!FicheroOficial::JornadaValida(m_datos.jornada)) {
        Messages::information(this, QStringLiteral("La Jornada introducida no es correcta."));
        return;
    }
    // An invalid date passes this test and is stopped by the throw further down; this message is
    // for a valid date whose year is refused.
    if (m_datos.fecha.isValid() && !FicheroOficial::AnioValido(m_datos.fecha.year())) {
        Messages::information(
            this, QStringLiteral("El Año introducido no es correcto, debe tener cuatro cifras."));
        return;
    }
    // The receiver is kept once receiver, jornada and year have passed, even if the user then
    // cancels the file name.
    guardarReceptor();

    const QString destino = PasosOficial::Destino(this, textoNombre);
    if (destino.isEmpty())
        return;
    // The saved column file must hold the count the combination says, or the slips would not
    // be the bets the player sees.
    if (GenerarOficial::ContarJugadas(m_datos.rutaColumnas) != m_datos.apuestas) {
        Messages::information(this, GenerarOficial::MensajeNoCoinciden());
        return;
    }
    if (!PasosOficial::ConfirmarBoletos(this, m_datos.apuestas))
        return;
    // The throw leaves through generar's catch, before anything is written.
    if (!m_datos.fecha.isValid())
        throw Error(QStringLiteral("La fecha de la jornada no es válida"));
    const bool hecho =
        PasosOficial::Escribir(this, m_busy, m_datos.apuestas, [&](const AvanceDetenible &a) {
            return GenerarOficial::Escribir(destino, m_datos.rutaColumnas, true, m_datos.apuestas,
                                            m_datos.fecha.year(), m_datos.jornada, *receptor,
                                            precio, a);
        });
    // Without a finished write the window stays open, so the user can try again.
    if (!hecho)
        return;
    Messages::information(this, QStringLiteral("Proceso terminado."));
    accept();
}
