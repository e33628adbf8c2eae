#include "app/ui/instanciaunica.h"
#include "app/ui/ventanaprincipal.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/singleinstance.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "update/diarioinstalacion.h"
#include "update/ui/comprobacionversioninternet.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Corvanta"));

    SingleInstance instancia(RutaTrabajo());
    if (!ComprobarInstanciaUnica(instancia, RutaTrabajo()))
        return 0;
    // An update cut short (a crash, a logout, a power cut) is finished or undone before the
    // program reads anything of its folder.
    try {
        RecuperarInstalacion(RutaTrabajo(), programFolder());
    } catch (const Error &e) {
        Messages::information(nullptr, QStringLiteral("Error: ") + e.description());
    }

    VentanaPrincipal ventana;
    ComprobacionVersionInternet comprobacion(ventana.contextoActualizacion(), &ventana);
    ventana.setComprobacionVersion(&comprobacion);
    if (!ventana.MostrarPresentacion())
        return 1;
    QStringList argumentos = Application::arguments();
    argumentos.removeFirst();
    ventana.Cargar(argumentos);
    ventana.show();
    return app.exec();
}
