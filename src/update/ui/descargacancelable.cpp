/*
 * Runs one job at a time for a window and turns a closing asked for meanwhile into a delayed one:
 * retener() only notes the request, and ejecutar() closes the window once the job has returned.
 */
#include "descargacancelable.h"

#include "platform/ui/messages.h"
#include "update/respuesta.h"
#include "update/servidor.h"

#include <QWidget>

void DescargaCancelable::ejecutar(const std::function<void()> &trabajo)
{
    if (m_ocupada.isBusy())
        return;
    // A stop left over from an earlier job would cancel this one.
    m_cancelar.reset();
    {
        // The inner block ends the busy state before close() below; still busy, retener() would
        // hold the window open again.
        BusyGuard ocupada(m_ocupada);
        trabajo();
    }
    if (m_cerrarAlTerminar) {
        m_cerrarAlTerminar = false;
        m_ventana.close();
    }
}

bool DescargaCancelable::retener()
{
    if (!m_ocupada.isBusy())
        return false;
    m_cancelar.request();
    m_cerrarAlTerminar = true;
    return true;
}

QString DescargaCancelable::carpetaDelServidor(const QString &consulta,
                                               const std::function<bool()> &cancelada)
{
    const Http::Response respuesta =
        Http::get(Servidor::pagina(consulta), Servidor::limitePagina(&m_cancelar));
    if (cancelada())
        return {};
    if (!respuesta.ok()) {
        Messages::error(&m_ventana, Servidor::ErrorDeConsulta(respuesta),
                        Messages::ErrorIcon::None);
        return {};
    }
    return CarpetaDeRespuesta(CortarCuerpo(QString::fromLatin1(respuesta.body)));
}
