/*
 * Handles the syndicates menu: preparing folders, starting a new syndicate, and opening one from a
 * file dialog or from the remembered path. File work runs inside runGuarded, and what follows
 * depends on its result or sits inside the same guarded block. AbrirPena writes the path that
 * AbrirUltimaPena later reads from the settings.
 */
#include "syndicates/ui/menupenas.h"

#include "common/recordfile.h"
#include "platform/settings.h"
#include "platform/ui/busy.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "syndicates/pena.h"
#include "syndicates/ui/dialogopena.h"

#include <QAction>

namespace {

const QString Valores = QStringLiteral("Valores");
const QString ClaveRuta = QStringLiteral("UPeña");
const QString ClaveNombre = QStringLiteral("NPeña");

} // namespace

void AbrirMenuPenas(const MenuPenas &menu)
{
    runGuarded(menu.principal.ventana,
               [&] { pena::CrearCarpetaPrivada(pena::CarpetaPenas(menu.principal.rutaTrabajo)); });
}

void CrearNuevaPena(const MenuPenas &menu)
{
    const DatosPrincipal &p = menu.principal;
    const bool hecho = runGuarded(p.ventana, [&] {
        pena::CrearCarpetaPrivada(pena::CarpetaTemporadaPena(p.rutaTrabajo, p.etiquetaTemporada));
    });
    // The dialog opens only when the season's folder is in place.
    if (hecho)
        DialogoPena::mostrarCrear(p.rutaTrabajo, p.etiquetaTemporada, p.ventana);
}

void AbrirPena(const MenuPenas &menu)
{
    const DatosPrincipal &p = menu.principal;
    if (menu.ocupada->isBusy())
        return;
    // The dialog lists no syndicate that a creation cut short left half made.
    if (!runGuarded(p.ventana, [&] { pena::RecuperarGuardados(p.rutaTrabajo); }))
        return;
    FileRequest pedido;
    pedido.filter = QStringLiteral("Peña de Corvanta (*.nmp)|*.nmp|");
    pedido.folder = p.rutaTrabajo;
    const QString ruta = openFileDialog(p.ventana, pedido);
    // An empty path means the dialog was cancelled.
    if (ruta.isEmpty())
        return;
    runGuarded(
        p.ventana,
        [&] {
            const BusyGuard ocupada(*menu.ocupada);
            // The header is read and the files are checked before anything is saved. If either
            // throws, the remembered syndicate and its menu item stay as they were.
            const RegPena cabecera = readRecord<RegPena>(ruta, 1);
            pena::ComprobarArchivos(pena::RaizDeCabecera(ruta));
            const QString nombre = cabecera.NombreReducido.trimmed();
            Settings::save(Settings::kMainApp, Valores, ClaveRuta, ruta);
            Settings::save(Settings::kMainApp, Valores, ClaveNombre, nombre);
            menu.accionUltimaPena->setText(nombre.toUpper());
            menu.accionUltimaPena->setVisible(true);
            menu.separadorUltimaPena->setVisible(true);
            VentanaPena::abrir(pena::RaizDeCabecera(ruta), cabecera, p);
        },
        Messages::ErrorIcon::None);
}

void AbrirUltimaPena(const MenuPenas &menu)
{
    if (menu.ocupada->isBusy())
        return;
    const QString ruta = Settings::get(Settings::kMainApp, Valores, ClaveRuta);
    // Nothing has been remembered yet, so there is nothing to open.
    if (ruta.isEmpty())
        return;
    runGuarded(
        menu.principal.ventana,
        [&] {
            const BusyGuard ocupada(*menu.ocupada);
            // Checked again, as the files may have changed since the path was saved. The header is
            // also read afresh; only its path is remembered.
            pena::ComprobarArchivos(pena::RaizDeCabecera(ruta));
            VentanaPena::abrir(pena::RaizDeCabecera(ruta), readRecord<RegPena>(ruta, 1),
                               menu.principal);
        },
        Messages::ErrorIcon::None);
}
