/*
 * Points CUPS_SERVER at a relay with no service behind it, and later closes that relay and waits
 * for the pending printer questions to end.
 */
#include "support/serviciomudo.h"

#include "platform/ui/printer.h"
#include "support/waits.h"

#include <QFile>
#include <QTest>

bool ServicioMudo::iniciar()
{
    m_carpeta = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/corvanta-XXXXXX"));
    if (!m_carpeta->isValid())
        return false;
    const QString socket = m_carpeta->filePath(QStringLiteral("cups.sock"));
    m_servicio = std::make_unique<ServicioIntermedio>(socket, QString());
    if (!m_servicio->escuchando())
        return false;
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    installPrinterList(nullptr);
    return true;
}

bool ServicioMudo::parar()
{
    // Destroying the relay closes its connections, so it has to come before the wait.
    m_servicio.reset();
    return QTest::qWaitFor([] { return !printQuestionsPending(); }, kLongWaitMs);
}
