/*
 * Drives an update from the query to the hand-over. temporizadorConsulta fires buscarVersion(),
 * which runs consultar() as a job of m_descarga: it takes the staging folder, fetches and checks
 * the lists, asks the player, downloads the files and starts temporizadorTraspaso. That timer's
 * timeout runs lanzarActualizador(), which frees the folder, starts the updater and ends the
 * program. While temporizadorTraspaso is active a complete release is waiting: buscarVersion()
 * then keeps the folder held, and reject() knows there is a hand-over to cancel.
 */
#include "ventanaactualizarversion.h"

#include "common/fabricante.h"
#include "common/win1252.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/systemreason.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "update/carpetaactualizacion.h"
#include "update/firmaversion.h"
#include "update/instalacionpaquete.h"
#include "update/respuesta.h"
#include "update/servidor.h"
#include "update/ui/ventanacambios.h"
#include "update/ui/ventanalicencia.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString NoHaSidoPosible = QStringLiteral("No ha sido posible realizar la descarga.");

// Lets pending events in between the steps of the job, so that labels repaint and a click on the
// close box reaches retener(); consultar() then learns of it from cancelada().
void dejarPasarMensajes()
{
    QCoreApplication::processEvents();
}

} // namespace

VentanaActualizarVersion::VentanaActualizarVersion(const ContextoActualizacion &contexto,
                                                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_contexto(contexto)
{
    setHelpContext(this, 10);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Actualizar Versión]"));
    resize(twipsToPixels(6000), twipsToPixels(3600));

    auto *caja = new QVBoxLayout(this);
    // Index 0 stays null so that a label's index equals the number in its control name; the loops
    // over the labels start at 1 for the same reason.
    const char *textos[] = {nullptr, "Comprobando si hay nuevas versiones. . .",
                            "Descargando. . . ", "Instalando. . . "};
    for (int i = 1; i <= 3; ++i) {
        etiquetasEstado[i] = new QLabel(QString::fromUtf8(textos[i]), this);
        setControlName(etiquetasEstado[i], Controles::etiquetasEstado, i);
        etiquetasEstado[i]->hide();
        caja->addWidget(etiquetasEstado[i]);
    }
    etiquetaSinVersiones = new QLabel(QStringLiteral("No hay nuevas versiones del programa"), this);
    setControlName(etiquetaSinVersiones, Controles::etiquetaSinVersiones);
    etiquetaSinVersiones->hide();
    caja->addWidget(etiquetaSinVersiones);
    caja->addStretch();
    casillaComprobacion =
        new QCheckBox(QStringLiteral("Permitir comprobación periódica de nuevas versiones"), this);
    setControlName(casillaComprobacion, Controles::casillaComprobacion);
    casillaComprobacion->setChecked(true);
    caja->addWidget(casillaComprobacion);
    auto *botones = new QHBoxLayout;
    botonActualizar = new QPushButton(QStringLiteral("&Actualizar"), this);
    setControlName(botonActualizar, Controles::botonActualizar);
    botonSalir = new QPushButton(QStringLiteral("&Salir"), this);
    setControlName(botonSalir, Controles::botonSalir);
    setKeyRole(botonSalir, KeyRole::Escape);
    botonAyuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    setControlName(botonAyuda, Controles::botonAyuda);
    setKeyRole(botonAyuda, KeyRole::Help);
    botones->addWidget(botonActualizar);
    botones->addWidget(botonSalir);
    botones->addWidget(botonAyuda);
    caja->addLayout(botones);

    temporizadorTraspaso = new QTimer(this);
    setControlName(temporizadorTraspaso, Controles::temporizadorTraspaso);
    temporizadorTraspaso->setSingleShot(true);
    temporizadorTraspaso->setInterval(2000);
    temporizadorConsulta = new QTimer(this);
    setControlName(temporizadorConsulta, Controles::temporizadorConsulta);
    temporizadorConsulta->setSingleShot(true);
    temporizadorConsulta->setInterval(500);

    // Just the exact text NO unticks the box; a setting that was never saved counts as SI.
    if (Settings::get(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Actualizar"),
                      QStringLiteral("SI")) == QLatin1String("NO"))
        casillaComprobacion->setChecked(false);

    // clicked, unlike toggled, is not emitted by setChecked(), so loading the setting can't write
    // it back.
    connect(casillaComprobacion, &QCheckBox::clicked, this, [this] {
        runGuarded(this, [this] {
            Settings::save(
                Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Actualizar"),
                casillaComprobacion->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO"));
        });
    });
    // The button goes through the same timer as consultarEnBreve(). A second click within the 500
    // ms restarts the wait instead of adding a search, and a timeout during a running job does
    // nothing, because ejecutar() returns at once.
    connect(botonActualizar, &QPushButton::clicked, temporizadorConsulta,
            qOverload<>(&QTimer::start));
    // Closing while busy stops the download first (closeEvent).
    connect(botonSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 10); });
    connect(temporizadorConsulta, &QTimer::timeout, this, &VentanaActualizarVersion::buscarVersion);
    connect(temporizadorTraspaso, &QTimer::timeout, this,
            &VentanaActualizarVersion::lanzarActualizador);
}

void VentanaActualizarVersion::consultarEnBreve()
{
    temporizadorConsulta->start();
}

void VentanaActualizarVersion::buscarVersion()
{
    temporizadorConsulta->stop();
    m_descarga.ejecutar([this] {
        runGuarded(
            this,
            [this] {
                // A list that is not valid goes through abandonar(), which empties the staging
                // folder besides telling the player. Other exceptions are left to runGuarded.
                try {
                    consultar();
                } catch (const ListaNoValidaError &e) {
                    abandonar(e.description());
                }
            },
            Messages::ErrorIcon::None);
        // A search that stopped short (no server, a bad list, the player said no) is over: no
        // line may still say it is checking, downloading or installing.
        if (!temporizadorTraspaso->isActive() && etiquetaSinVersiones->isHidden())
            for (int i = 1; i <= 3; ++i)
                etiquetasEstado[i]->hide();
        // Frees the staging folder unless a hand-over is pending; then lanzarActualizador() or
        // reject() frees it later.
        if (!temporizadorTraspaso->isActive())
            m_preparacion.reset();
    });
}

// More than a question: when it returns true the folder is already emptied and the message shown,
// so the caller has only to return. The request stays set until the next job starts, so calling it
// again in the same job would repeat the message.
bool VentanaActualizarVersion::cancelada()
{
    if (!m_descarga.pedida())
        return false;
    etiquetasEstado[1]->hide();
    etiquetasEstado[2]->hide();
    abandonar(QString::fromUtf8(Servidor::DescargaCancelada));
    return true;
}

void VentanaActualizarVersion::consultar()
{
    // A package's files belong to the package manager, whoever runs the program: say so before
    // anything is asked of the server.
    if (EsInstalacionDePaquete(m_contexto.carpetaPrograma)) {
        Messages::information(this, QString::fromUtf8(InstalacionDePaquete));
        return;
    }
    // Hidden at the start of a search because buscarVersion() reads this label to tell "nothing
    // newer" from a search that stopped short.
    etiquetaSinVersiones->hide();
    // Taken before the first request, since the downloads below write into this folder.
    m_preparacion.emplace(m_contexto.rutaTrabajo, m_contexto.carpetaPrograma, true);
    m_staging = m_preparacion->carpeta();
    dejarPasarMensajes();
    etiquetasEstado[1]->show();

    const QString carpeta = m_descarga.carpetaDelServidor(QStringLiteral("/CVactualizar.asp?a=c"),
                                                          [this] { return cancelada(); });
    if (carpeta.isEmpty())
        return;
    m_carpeta = carpeta;
    dejarPasarMensajes();

    if (!descargar(QString::fromLatin1(ListaVersion),
                   QStringLiteral("No ha sido posible realizar la descarga. Compruebe si tiene "
                                  "conexión a internet y que ningún programa antivirus o corta "
                                  "fuego impida la salida de Corvanta a internet.")))
        return;
    // The change list is optional, but one that arrived and could not be written is not.
    const Http::Response cambios =
        Http::download(Servidor::archivo(m_carpeta, QString::fromLatin1(ListaCambios)),
                       joinPath(m_staging, QString::fromLatin1(ListaCambios)),
                       Servidor::limitePagina(m_descarga.cancelacion()));
    dejarPasarMensajes();
    if (cancelada())
        return;
    if (cambios.problem == Http::Problem::LocalFile) {
        abandonar(Servidor::FalloDeDescarga(cambios, NoHaSidoPosible));
        return;
    }

    // Nothing of a release is run or installed unless the maker signed its hash list: whoever
    // controls the server or its certificate can't ship code on their own.
    for (const char *nombre : {ListaHashes, FirmaHashes}) {
        const Http::Response r =
            Http::download(Servidor::archivo(m_carpeta, QString::fromLatin1(nombre)),
                           joinPath(m_staging, QString::fromLatin1(nombre)),
                           Servidor::limitePagina(m_descarga.cancelacion()));
        if (cancelada())
            return;
        // A 404 doesn't stop the loop: what the absence of either file means is left to
        // LeerHashesFirmados below.
        if (!r.ok() && !(r.completed && r.status == 404)) {
            abandonar(Servidor::FalloDeDescarga(r, NoHaSidoPosible));
            return;
        }
    }
    m_hashes = Actualizacion::LeerHashesFirmados(m_staging, QString::fromLatin1(ListaHashes),
                                                 QString::fromLatin1(FirmaHashes),
                                                 Servidor::clavePublica());
    // The version list has to match its hash before it is parsed. The change list is optional, so
    // it is checked only when the signed list names it.
    if (!comprobarHash(QString::fromLatin1(ListaVersion)) ||
        (m_hashes.contains(QString::fromLatin1(ListaCambios)) &&
         !comprobarHash(QString::fromLatin1(ListaCambios))))
        return;

    QList<RegVersion> lista =
        LeerListaVersion(joinPath(m_staging, QString::fromLatin1(ListaVersion)));
    // Must come before the calls to first(), which needs a list with at least one entry.
    if (lista.isEmpty())
        throw ListaNoValidaError();
    Actualizacion::ValidarLista(lista);
    // The first entry gives the release's number. It is kept as text for the change window, which
    // may save it as the version the player doesn't want to hear of again.
    NVers = QString::number(lista.first().NumVersion);
    if (lista.first().NumVersion <= Fabricante::VersionPrograma) {
        etiquetaSinVersiones->show();
        return;
    }
    // A program folder the player can't write (another user's, or on a read-only disk) can't be
    // replaced from here: say so, with the system's reason, before anything is downloaded rather
    // than after. A package's folder was told so above.
    if (const int error = folderWriteError(m_contexto.carpetaPrograma); error != 0) {
        const QString noPuede = QStringLiteral("Hay una nueva versión de Corvanta, pero esta "
                                               "instalación no puede actualizarse desde el "
                                               "programa: ");
        abandonar(isPermissionError(error)
                      ? noPuede + QStringLiteral("no tiene permiso para escribir en la carpeta ") +
                            m_contexto.carpetaPrograma +
                            QStringLiteral(". Abra Corvanta con el usuario dueño de esa carpeta, "
                                           "o con otro que pueda escribir en ella, y busque de "
                                           "nuevo la actualización.")
                      : withReason(noPuede + QStringLiteral("no se puede escribir en la carpeta ") +
                                       m_contexto.carpetaPrograma + QLatin1Char('.'),
                                   systemReason(error)));
        return;
    }

    {
        // The busy state is lifted while the questions wait for the player. The block ends before
        // the downloads, so that closing the window is held back again while they run.
        IdleGuard libre(m_descarga.ocupada());
        if (Messages::question(this,
                               QStringLiteral("Hay disponible una nueva versión del programa en el "
                                              "servidor, ¿desea ver las modificaciones que "
                                              "introduce?"),
                               Buttons::YesNo, Answer::No) == Answer::Yes) {
            QFile archivo(joinPath(m_staging, QString::fromLatin1(ListaCambios)));
            if (!archivo.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("No se puede abrir ") + archivo.fileName());
            VentanaCambios cambios(fromWindows1252(archivo.readAll()), NVers, this);
            archivo.close();
            dejarPasarMensajes();
            runModal(cambios);
            // Meaningful only once runModal() has returned, because the change window fills it
            // while closing.
            Cargar = cambios.Cargar;
            if (!Cargar) {
                Cancelar();
                return;
            }
        }
        if (Messages::question(
                this,
                QStringLiteral("Se va a descargar e instalar en un proceso automático la nueva "
                               "versión de Corvanta. Durante el mismo se cerrará Corvanta, por lo "
                               "que si está realizando alguna combinación debe antes guardarla "
                               "para que no se pierdan los datos. ¿Desea continuar?"),
                Buttons::YesNo, Answer::No) != Answer::Yes) {
            Cancelar();
            return;
        }
    }

    etiquetasEstado[2]->show();
    dejarPasarMensajes();
    // A list without a patch needs the licence accepted first. Declining it does more than cancel
    // the update: it ends the program.
    if (!TieneParche(lista)) {
        Aceptar = false;
        VentanaLicencia licencia(this);
        licencia.Origen = QStringLiteral("F42");
        {
            IdleGuard libre(m_descarga.ocupada());
            runModal(licencia);
        }
        Aceptar = licencia.Aceptar;
        if (!Aceptar) {
            // Emptied before terminar(), which by default ends the process without running the
            // destructors that could tidy up.
            vaciar();
            SalidaPrograma::terminar();
            // An installed hook can let terminar() return, and the downloads must not go on after
            // a declined licence.
            return;
        }
    }

    // Entry 0 was used above for the release's number, so the files start at 1. Entries not above
    // the running version are skipped: with version 40 running, entries numbered 39, 40, 41 and 42
    // give two downloads, 41 and 42, in the order of the list.
    for (qsizetype j = 1; j < lista.size(); ++j) {
        dejarPasarMensajes();
        const RegVersion &registro = lista.at(j);
        if (registro.NumVersion <= Fabricante::VersionPrograma)
            continue;
        // The hash is checked before the archive is opened, so DescomprimirZip is given just files
        // that matched. Both calls have already told the player when they return false.
        if (!descargar(registro.Archivo, NoHaSidoPosible) || !comprobarHash(registro.Archivo))
            return;
        if (EsArchivoZip(registro.Archivo)) {
            const QString error = DescomprimirZip(joinPath(m_staging, registro.Archivo), m_staging,
                                                  registro.Instalado);
            // An empty text means that the archive was unpacked; otherwise it is the message to
            // show, here with the critical icon.
            if (!error.isEmpty()) {
                abandonar(error, true);
                return;
            }
        }
        // DescomprimirZip is given nothing to watch, so a stop asked for while it unpacks is
        // noticed only here.
        dejarPasarMensajes();
        if (cancelada())
            return;
    }

    dejarPasarMensajes();
    if (cancelada())
        return;
    etiquetasEstado[3]->show();
    // From here the release is ready but not yet handed over: the player has 2 seconds in which
    // leaving the window still cancels it.
    temporizadorTraspaso->start();
}

bool VentanaActualizarVersion::descargar(const QString &nombre, const QString &mensaje)
{
    const QString ruta = joinPath(m_staging, nombre);
    const Http::Response r = Http::download(Servidor::archivo(m_carpeta, nombre), ruta,
                                            Servidor::limiteArchivo(m_descarga.cancelacion()));
    dejarPasarMensajes();
    // Tested before the result, so that a download the player stopped is told as cancelled and not
    // as a failure.
    if (cancelada())
        return false;
    // A good reply doesn't prove that the file is on disk, so both are checked. When only the file
    // is missing, the reply has no failure to describe and the general text is used.
    if (!r.ok() || !QFile::exists(ruta)) {
        abandonar(r.ok() ? NoHaSidoPosible : Servidor::FalloDeDescarga(r, mensaje));
        return false;
    }
    return true;
}

// Turns a failed check into false, with the message shown and the folder emptied by abandonar(),
// so the caller only has to return.
bool VentanaActualizarVersion::comprobarHash(const QString &nombre)
{
    try {
        Actualizacion::VerificarHashes(m_staging, m_hashes, {nombre});
    } catch (const Error &e) {
        abandonar(e.description());
        return false;
    }
    return true;
}

// Empties the folder before opening the box, so the files of the failed release don't wait there
// until the player answers.
void VentanaActualizarVersion::abandonar(const QString &mensaje, bool critico)
{
    vaciar();
    IdleGuard libre(m_descarga.ocupada());
    if (critico)
        Messages::show(this, Message{mensaje, Icon::Critical, Buttons::Ok, Answer::Ok, 0});
    else
        Messages::information(this, mensaje);
}

// Does nothing when no folder was taken. The folder is emptied but still held; resetting
// m_preparacion is what lets it go.
void VentanaActualizarVersion::vaciar()
{
    if (m_preparacion)
        m_preparacion->vaciar();
}

// The quiet counterpart of abandonar(): the player has just said no, so no message is needed.
void VentanaActualizarVersion::Cancelar()
{
    etiquetasEstado[1]->hide();
    vaciar();
}

void VentanaActualizarVersion::lanzarActualizador()
{
    temporizadorTraspaso->stop();
    // The updater takes the staging folder's lock itself.
    m_preparacion.reset();
    dejarPasarMensajes();
    runGuarded(
        this,
        [this] {
            const QString actualizador = RutaActualizador(m_contexto.carpetaPrograma);
            if (!QFile::exists(actualizador))
                throw Error(QStringLiteral("No se encuentra el programa ") + actualizador);
            // Detached, so that the updater outlives this program. A failed start throws before
            // terminar() is reached, and the program stays open with the message.
            if (!QProcess::startDetached(actualizador, {}, m_contexto.carpetaPrograma))
                throw Error(QStringLiteral("No se pudo iniciar ") + actualizador);
            dejarPasarMensajes();
            SalidaPrograma::terminar();
        },
        Messages::ErrorIcon::None);
}

void VentanaActualizarVersion::reject()
{
    if (m_descarga.retener())
        return;
    // Leaving in the seconds before the hand-over stops it too: nothing is installed.
    if (temporizadorTraspaso->isActive()) {
        // Stopped before the message: while its box is open the timer could run out and start the
        // updater on an emptied folder.
        temporizadorTraspaso->stop();
        etiquetasEstado[3]->hide();
        abandonar(QString::fromUtf8(Servidor::DescargaCancelada));
        // buscarVersion() ended earlier and left the folder held for the hand-over, so it has to
        // be freed here.
        m_preparacion.reset();
    }
    QDialog::reject();
}

// Needs only the check for a running job: otherwise QDialog::closeEvent() calls reject() on a
// visible window, and a pending hand-over is cancelled there.
void VentanaActualizarVersion::closeEvent(QCloseEvent *event)
{
    if (m_descarga.retener()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
