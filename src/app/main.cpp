#include "app/inicio.h"
#include "app/ui/arranque.h"
#include "app/ui/instanciaunica.h"
#include "app/ui/ventanaprincipal.h"
#include "platform/folders.h"
#include "platform/singleinstance.h"
#include "platform/ui/application.h"
#include "platform/ui/haltedprinters.h"
#include "platform/ui/jobends.h"
#include "platform/ui/messages.h"
#include "platform/ui/stoppedjobs.h"
#include "update/ui/comprobacionversioninternet.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--quitar-registro") == 0) {
        // Run by an uninstall, perhaps with no display.
        QCoreApplication app(argc, argv);
        QTextStream salida(stdout);
        if (!Inicio::QuitarRegistroDocumentos(
                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))) {
            salida << "No se pudo quitar el tipo de documento .tqr de este usuario.\n";
            return 1;
        }
        salida << "Se ha quitado el tipo de documento .tqr de este usuario.\n";
        return 0;
    }
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Corvanta"));

    SingleInstance instancia(RutaTrabajo());
    if (!ComprobarInstanciaUnica(instancia, RutaTrabajo()))
        return 0;
    RecuperarInstalacionesAlArrancar(RutaTrabajo(), programFolder());

    // Stopped prints whose jobs an earlier run could not cancel (the print service did not
    // answer, or the program ended first) never print: their held jobs go now, in the
    // background.
    tidyStoppedPrints();
    // Jobs sent in an earlier run that still wait on a printer that does not print: the player
    // is told what keeps it.
    tellHaltedPrinters([](const QString &text) { Messages::information(nullptr, text); });
    // The last print's jobs the print system had not finished: one it ended without printing is
    // told with its reason.
    followLastPrint();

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
