#include "platform/folders.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "update/instalacion.h"
#include "update/servidor.h"

#include <QProcess>
#include <QThread>
#include <QTimer>

namespace {

void esperar(int milisegundos)
{
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(milisegundos));
    QCoreApplication::processEvents();
}

bool iniciar(const QString &programa, const QString &carpeta)
{
    return QProcess::startDetached(programa, {}, carpeta);
}

} // namespace

// Finishes a program update: started without arguments by the update window, which ends the
// main program right after. Shows no window of its own, only error messages.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Tessaron"));
    Application::setQuitOnLastWindowClosed(false);

    EntornoInstalacion entorno;
    entorno.carpetaPrograma = programFolder();
    entorno.rutaTrabajo = RutaTrabajo();
    entorno.clavePublica = Servidor::clavePublica();
    entorno.esperar = esperar;
    entorno.iniciar = iniciar;
    entorno.avisar = [](const QString &texto) { Messages::information(nullptr, texto); };

    int resultado = 0;
    // Leaves the main program time to end.
    QTimer::singleShot(6000, &app, [&] {
        resultado = Instalar(entorno) == ResultadoInstalacion::Instalada ? 0 : 1;
        Application::quit();
    });
    app.exec();
    return resultado;
}
