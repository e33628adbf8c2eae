#include "app/ui/instanciaunica.h"
#include "app/ui/ventanaprincipal.h"
#include "platform/folders.h"
#include "platform/singleinstance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanta"));

    SingleInstance instancia(RutaTrabajo());
    if (!ComprobarInstanciaUnica(instancia))
        return 0;

    VentanaPrincipal ventana;
    if (!ventana.MostrarPresentacion())
        return 1;
    QStringList argumentos = QApplication::arguments();
    argumentos.removeFirst();
    ventana.Cargar(argumentos);
    ventana.show();
    return app.exec();
}
