// The syndicate window's services around its members: the printed list, the backup copy and
// the member import.

#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "syndicates/ui/impresionparticipes.h"
#include "syndicates/ui/ventanaimportarparticipes.h"
#include "syndicates/ui/ventanapena.h"

#include <QLabel>
#include <QPushButton>

// Prints the member list, copies the syndicate's data to a chosen folder and opens the window that
// imports members. The handler here picks between the list and the jornada preview by the button's
// caption, so changing that text, ampersand included, changes which one runs. The three services
// do their work inside runGuarded while holding m_ocupada, the flag that also holds back saving,
// sharing and closing in the jornada view.
void VentanaPena::visorOImprimir()
{
    if (m_ocupada.isBusy())
        return;
    if (botonVisorImprimir->text() == QLatin1String("&Imprimir"))
        ImpParticipes();
    else
        VisorJornada();
}

void VentanaPena::ImpParticipes()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            applyPrinterSetting();
            // The names are gathered from column 0, below the heading, before printing starts, so
            // the print callback does not depend on the grid.
            QStringList nombres;
            for (int f = 1; f < rejillaCuotas->rows(); ++f)
                nombres << rejillaCuotas->text(f, 0);
            printWithProgress(this, 1, [&](PrintStop &detener) {
                ImprimirParticipes(printerSurface(detener),
                                   pena::SinBlancos(etiquetaNombre->text()),
                                   pena::SinBlancos(etiquetaTemporada->text()), nombres);
            });
        },
        Messages::ErrorIcon::None);
}

// The dialogs come first and the busy flag is taken only for the copy itself. Declining the
// question ends silently, while leaving the folder unchosen is told to the user.
void VentanaPena::copiaSeguridad()
{
    if (m_ocupada.isBusy())
        return;
    if (Messages::question(this,
                           QStringLiteral("¿Desea realizar copia de seguridad de los datos de ") +
                               etiquetaNombre->text() + u'?',
                           Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return;
    Messages::information(
        this, QStringLiteral("Por favor seleccione la carpeta donde quiere que se haga la copia."));
    const QString carpeta = chooseFolder(this);
    if (carpeta.isEmpty()) {
        Messages::information(this, QStringLiteral("No se ha seleccionado la carpeta donde se va "
                                                   "a hacer la copia de seguridad."));
        return;
    }
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            // The syndicate's own folder is refused through the result value, not as an error;
            // this return leaves only the lambda.
            if (pena::CopiaSeguridad(Nom, carpeta) == pena::ResultadoCopia::MismaCarpeta) {
                Messages::information(this, QStringLiteral("La copia de seguridad no puede "
                                                           "hacerse en la carpeta de la propia "
                                                           "Peña."));
                return;
            }
            Messages::information(this, QStringLiteral("Proceso terminado"));
        },
        Messages::ErrorIcon::None);
}

void VentanaPena::importarParticipes()
{
    if (Messages::question(
            this, QStringLiteral("¿Desea importar partícipes de otra Peña o de otro ejercicio?"),
            Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return;
    FileRequest pedido;
    pedido.filter = QStringLiteral("Fichero de partícipes (*.ptc)|*.ptc|");
    const QString ruta = openFileDialog(this, pedido);
    // A cancelled dialog gives an empty path; without a syndicate open there is no destination.
    if (ruta.isEmpty() || Nom.isEmpty())
        return;
    // Compares the stem of the chosen file with the open syndicate's, so that members are not
    // imported onto themselves.
    if (pena::RaizDeCabecera(ruta) == Nom) {
        Messages::information(this, QStringLiteral("No se puede importar de la misma Peña"));
        return;
    }
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            // Read before the window is touched, so a list that fails to load leaves an import
            // window already open as it was.
            const QList<pena::TextosImportar> lista = pena::ListarParticipes(ruta);
            // Created on first use and then reused, so its list and destination must be set on
            // each call.
            if (m_importar == nullptr)
                m_importar = new VentanaImportarParticipes(this);
            m_importar->llenar(lista);
            // The season is the last five characters of the label: a text ending in "24/25" gives
            // "24/25".
            m_importar->Nom = Nom;
            // Set with the stem, so that both stay the destination's if another syndicate
            // is opened meanwhile.
            m_importar->Temporada = etiquetaTemporada->text().right(5);
            // The window may already be open behind others, so it is also raised and activated.
            m_importar->show();
            m_importar->raise();
            m_importar->activateWindow();
        },
        Messages::ErrorIcon::None);
}
