#include "app/ui/instanciaunica.h"
#include "app/ui/ventanaprincipal.h"
#include "platform/folders.h"
#include "platform/singleinstance.h"
#include "platform/ui/application.h"
#include "update/ui/comprobacionversioninternet.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Corvanta"));

    SingleInstance instancia(RutaTrabajo());
    if (!ComprobarInstanciaUnica(instancia, RutaTrabajo()))
        return 0;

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
