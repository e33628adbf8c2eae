/*
 * Fetches the server's version number and offers the update window when it is above the running
 * program's. comprobar() makes the request, one check at a time, and hands a good reply to
 * procesar(), which decides whether to ask the player.
 */
#include "comprobacionversioninternet.h"

#include "common/fabricante.h"
#include "platform/error.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/messages.h"
#include "update/respuesta.h"
#include "update/servidor.h"
#include "update/ui/ventanaactualizarversion.h"

#include <QTimer>
#include <QWidget>

ComprobacionVersionInternet::ComprobacionVersionInternet(const ContextoActualizacion &contexto,
                                                         QWidget *ventana)
    : QObject(ventana), m_contexto(contexto), m_ventana(ventana)
{
}

void ComprobacionVersionInternet::comprobar()
{
    if (m_enCurso)
        return;
    m_enCurso = true;
    QUrl direccion;
    try {
        direccion = Servidor::pagina(QStringLiteral("/VersionActual.asp?a=c&PP=Corva"));
    } catch (const Error &) {
        // An address that can't be built ends the check without a message, and the flag is cleared
        // so that the next call tries again.
        m_enCurso = false;
        return;
    }
    const Http::Response respuesta = Http::get(direccion, Servidor::limitePagina());
    if (respuesta.ok())
        runGuarded(
            m_ventana, [&] { procesar(respuesta.body); }, Messages::ErrorIcon::None);
    // Cleared only after procesar() is done, so a check that arrives while its question is still
    // open is dropped.
    m_enCurso = false;
}

void ComprobacionVersionInternet::procesar(const QByteArray &respuesta)
{
    const QString version = CortarCuerpo(QString::fromLatin1(respuesta));
    bool esNumero = false;
    const qlonglong numero = version.trimmed().toLongLong(&esNumero);
    if (!esNumero)
        throw Error(QStringLiteral("La versión recibida no es un número: ") + version);
    // Tested before the comparison below, which would drop a 2 silently for a running version of 2
    // or more.
    if (numero == 2) {
        Messages::information(m_ventana, QStringLiteral("Error al comprobar versión"));
        return;
    }
    if (numero <= Fabricante::VersionPrograma)
        return;
    // Compared as text with the number that VentanaCambios saves when the player wants no more
    // notices of a version.
    if (Settings::get(Settings::kMainApp, QStringLiteral("Opciones"),
                      QStringLiteral("NoActualizar"), QStringLiteral("101000")) == version)
        return;
    if (Messages::question(m_ventana,
                           QStringLiteral("Hay disponible nueva versión del programa, ¿desea "
                                          "actualizar ahora?"),
                           Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return;
    auto *ventana = new VentanaActualizarVersion(m_contexto, m_ventana);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // Modal like the one of the menu: the main window can't close under its downloads.
    ventana->setWindowModality(Qt::ApplicationModal);
    // show() doesn't wait, so this check ends while the window stays open; it deletes itself on
    // closing.
    ventana->show();
    ventana->consultarEnBreve();
}
