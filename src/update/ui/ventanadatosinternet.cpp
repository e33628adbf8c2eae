/*
 * Runs the season data update from a click to the installed files. bajarActualizacion() wraps one
 * run: it calls actualizar() under an error guard, then empties and lets go of the staging folder.
 * actualizar() fetches the signed hashes first, then downloads and checks the files one by one,
 * and installs them only after the last has passed. m_descarga holds the request to stop, which
 * cancelada() looks at between steps. A false from descargar() means the player has been told
 * already; other failures travel as exceptions up to bajarActualizacion().
 */
#include "ventanadatosinternet.h"

#include "common/combinacion.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "update/carpetaactualizacion.h"
#include "update/datostemporada.h"
#include "update/firmaversion.h"
#include "update/respuesta.h"
#include "update/servidor.h"
#include "update/ui/avisoespera.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

const QString NoHaSidoPosible = QStringLiteral("No ha sido posible realizar la descarga.");

// Lets the labels repaint and a click on "&Salir" be handled in the middle of a run. A stop asked
// for during this call is seen by the cancelada() that follows it.
void dejarPasarMensajes()
{
    QCoreApplication::processEvents();
}

// The name comes as plain text so that both a single control and one element of a control array
// can pass theirs. The parent owns the label.
QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, const QRect &lugar)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(lugar);
    l->setWordWrap(true);
    return l;
}

QPushButton *boton(QWidget *padre, ControlName<QPushButton> nombre, const QString &texto,
                   const QRect &lugar)
{
    auto *b = new QPushButton(texto, padre);
    setControlName(b, nombre);
    b->setGeometry(lugar);
    return b;
}

} // namespace

VentanaDatosInternet::VentanaDatosInternet(const ContextoActualizacion &contexto, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      m_contexto(contexto)
{
    setHelpContext(this, 20);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Actualización por Internet]"));
    setFixedSize(twipsToPixels(6600), twipsToPixels(4200));

    etiquetaTitulo = etiqueta(this, Controles::etiquetaTitulo.text(),
                              QStringLiteral("Actualización de Resultados, Jornadas de Liga y de "
                                             "Quinielas desde el servidor de Corvanta en Internet"),
                              rectTwips(240, 120, 6120, 600));
    QFont negrita = etiquetaTitulo->font();
    negrita.setBold(true);
    etiquetaTitulo->setFont(negrita);
    // Element 1 is never filled and stays null, so a loop over this array would have to skip it.
    etiquetasAviso[0] =
        etiqueta(this, Controles::etiquetasAviso.element(0),
                 QStringLiteral("1) Antes de iniciar establezca una conexión con Internet"),
                 rectTwips(240, 840, 6120, 300));
    etiquetasAviso[2] = etiqueta(
        this, Controles::etiquetasAviso.element(2),
        QStringLiteral("2) Iniciada la actualización no cancele hasta recibir algún mensaje"),
        rectTwips(240, 1200, 6120, 300));
    const char *progreso[] = {"Descargando...", "Actualizando...", "Actualización completa !!"};
    for (int i = 0; i < 3; ++i) {
        // The steps stand at 1800, 2160 and 2520 twips from the top, hidden until marcar() shows
        // them.
        etiquetasProgreso[i] =
            etiqueta(this, Controles::etiquetasProgreso.element(i), QString::fromUtf8(progreso[i]),
                     rectTwips(1200, 1800 + 360 * i, 4000, 300));
        etiquetasProgreso[i]->hide();
    }
    etiquetaMarca = etiqueta(this, Controles::etiquetaMarca.text(), QStringLiteral(">>"),
                             rectTwips(720, 1800, 400, 300));
    etiquetaMarca->hide();
    botonBajar = boton(this, Controles::botonBajar, QStringLiteral("&Bajar Actualización"),
                       rectTwips(240, 3360, 2400, 495));
    botonAyuda = boton(this, Controles::botonAyuda, QStringLiteral("Ay&uda"),
                       rectTwips(2880, 3360, 1560, 495));
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir = boton(this, Controles::botonSalir, QStringLiteral("&Salir"),
                       rectTwips(4680, 3360, 1560, 495));
    setKeyRole(botonSalir, KeyRole::Escape);

    connect(botonBajar, &QPushButton::clicked, this, &VentanaDatosInternet::bajarActualizacion);
    // Clicks still arrive during a download, because the run processes events between steps, so
    // help stays shut until it is over.
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!m_descarga.enCurso())
            showHelp(this, 20);
    });
    // Closing while busy stops the download first (closeEvent).
    connect(botonSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Shows the step and puts the mark beside it, changing only the mark's height. Earlier steps are
// not hidden, so they pile up as a list of what has been done. `indice` must be 0 to 2.
void VentanaDatosInternet::marcar(int indice)
{
    etiquetasProgreso[indice]->show();
    etiquetaMarca->move(etiquetaMarca->x(), etiquetasProgreso[indice]->y());
    etiquetaMarca->show();
}

void VentanaDatosInternet::bajarActualizacion()
{
    m_descarga.ejecutar([this] {
        for (QLabel *l : etiquetasProgreso)
            l->hide();
        marcar(0);
        dejarPasarMensajes();
        // Stays false when a stop was asked for before the work began, so the folder is emptied
        // below in that case too.
        bool completa = false;
        if (!cancelada())
            completa = runGuarded(
                this,
                [this] {
                    // Only these two kinds of error get their own message here; anything else goes
                    // on to runGuarded().
                    try {
                        actualizar();
                    } catch (const InstalacionEnEspera &e) {
                        // A set waits: the download writes nothing, and the box may offer to
                        // give up what it waits for.
                        vaciar();
                        // m_preparacion has no value if its own constructor threw, since a failed
                        // emplace leaves the optional empty; null is passed then.
                        AvisarEspera(this, e, m_contexto.rutaTrabajo, m_contexto.carpetaPrograma,
                                     m_preparacion ? &m_preparacion->cerrojo() : nullptr);
                    } catch (const ListaNoValidaError &e) {
                        vaciar();
                        // Only the general text of a bad list is swapped for the one about data.
                        // Any other description, such as the download failure built in
                        // hashesFirmados(), is shown as it is.
                        Messages::information(this,
                                              e.description() == QString::fromUtf8(ListaNoValida)
                                                  ? QString::fromUtf8(DatosNoValidos)
                                                  : e.description());
                    }
                },
                Messages::ErrorIcon::None);
        if (!completa)
            vaciar();
        // Has to follow the last vaciar(), which does nothing once m_preparacion is empty.
        m_preparacion.reset();
        // The last label is shown only by marcar(2), after the installation, so seeing it here
        // means success: the finished steps then stay on screen until the next click hides them.
        if (!etiquetasProgreso[2]->isVisible()) {
            etiquetasProgreso[0]->hide();
            etiquetaMarca->hide();
        }
    });
}

// Each call that finds a stop pending shows the message again, so a caller must return at the
// first true and not ask twice.
bool VentanaDatosInternet::cancelada()
{
    if (!m_descarga.pedida())
        return false;
    vaciar();
    Messages::information(this, QString::fromUtf8(Servidor::DescargaCancelada));
    return true;
}

void VentanaDatosInternet::vaciar()
{
    if (m_preparacion)
        m_preparacion->vaciar();
}

void VentanaDatosInternet::actualizar()
{
    m_preparacion.emplace(m_contexto.rutaTrabajo, m_contexto.carpetaPrograma);
    const QString staging = m_preparacion->carpeta();
    const QString carpeta = m_descarga.carpetaDelServidor(QStringLiteral("/CVdatos.asp?a=c"),
                                                          [this] { return cancelada(); });
    if (carpeta.isEmpty())
        return;

    // Nothing of the data is taken unless the maker signed it: whoever controls the server or
    // its certificate can't change the season or its history on their own.
    const QHash<QString, QByteArray> hashes = hashesFirmados(carpeta, staging);
    // After a stop hashesFirmados() returns an empty hash. This check has to come before its use,
    // or it would pass for a list that names no files.
    if (cancelada())
        return;
    // The first file that fails ends the run with nothing installed, even if the ones before it
    // were good.
    for (const ArchivoDescargado &a : ArchivosTemporada) {
        if (!descargar(carpeta, staging, a, hashes))
            return;
    }
    // The history comes when the signed list names it; then it must arrive whole and match.
    const QString historia = QString::fromLatin1(ArchivoHistoria.nombre);
    const bool conHistoria = hashes.contains(historia);
    if (conHistoria && !descargar(carpeta, staging, ArchivoHistoria, hashes))
        return;
    // The last chance to stop: from marcar(1) on, this method no longer asks.
    dejarPasarMensajes();
    if (cancelada())
        return;

    marcar(1);
    dejarPasarMensajes();
    // The path for the history is empty when the signed list didn't name it. An exception here
    // skips everything below, so neither the state nor the last step claims new data.
    InstalarArchivosTemporada(staging, m_contexto.carpetaTemporada,
                              conHistoria ? m_contexto.rutaTrabajo : QString(),
                              &m_preparacion->cerrojo());
    if (m_contexto.estado != nullptr)
        m_contexto.estado->DatosActualizados = true;
    vaciar();
    dejarPasarMensajes();
    marcar(2);
    // A missing setting counts as "SI". The flag is only noted here; done() acts on it when the
    // window closes.
    if (Settings::get(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Actualizar"),
                      QStringLiteral("SI")) == QLatin1String("SI"))
        NuevaV = true;
}

// The checks go from cheap to deep: the transfer and the record size, then the signed hash, then
// the content. Each relies on the one before it, so their order matters.
bool VentanaDatosInternet::descargar(const QString &carpeta, const QString &staging,
                                     const ArchivoDescargado &a,
                                     const QHash<QString, QByteArray> &hashes)
{
    const QString nombre = QString::fromLatin1(a.nombre);
    const QString ruta = joinPath(staging, nombre);
    const Http::Response r = Http::download(Servidor::archivo(carpeta, nombre), ruta,
                                            Servidor::limiteArchivo(m_descarga.cancelacion()));
    dejarPasarMensajes();
    // Asked before looking at the response, so that a transfer cut by the player is told as
    // cancelled and not as a failed download.
    if (cancelada())
        return false;
    // The file is examined only if the transfer went well; the message below makes the same
    // distinction between a failed transfer and a damaged file.
    if (!r.ok() || !EsArchivoSano(ruta, a.tamanoRegistro)) {
        vaciar();
        Messages::information(this, !r.ok() ? Servidor::FalloDeDescarga(r, NoHaSidoPosible)
                                            : NoHaSidoPosible + QStringLiteral(" El archivo ") +
                                                  nombre + QStringLiteral(" ha llegado dañado."));
        return false;
    }
    // Checks this file alone, as others named in the list may not have been downloaded yet.
    Actualizacion::VerificarHashes(staging, hashes, {nombre});
    // Signed is not enough: what the program would refuse to open at the next start is refused
    // before anything is installed.
    if (const QString defecto = DefectoDescargado(ruta, a); !defecto.isEmpty()) {
        vaciar();
        Messages::information(this, NoHaSidoPosible + QStringLiteral(" El archivo ") + nombre +
                                        QStringLiteral(" ha llegado dañado: ") + defecto +
                                        QStringLiteral("."));
        return false;
    }
    return true;
}

// Fetches the list and then its signature, both into the staging folder, where they are read
// together against the public key. No hash is returned before that reading.
QHash<QString, QByteArray> VentanaDatosInternet::hashesFirmados(const QString &carpeta,
                                                                const QString &staging)
{
    for (const char *nombre : {HashesDatos, FirmaDatos}) {
        const Http::Response r =
            Http::download(Servidor::archivo(carpeta, QString::fromLatin1(nombre)),
                           joinPath(staging, QString::fromLatin1(nombre)),
                           Servidor::limitePagina(m_descarga.cancelacion()));
        // Asks pedida() and not cancelada(), which would show its message here and again in
        // actualizar().
        if (m_descarga.pedida())
            return {};
        // A completed answer of 404 means the server has no such file, which is told as missing
        // signature rather than as a failed download. It must be tested before the general
        // failure, which would take it in too.
        if (r.completed && r.status == 404)
            throw ListaNoValidaError(QString::fromUtf8(Actualizacion::SinFirma));
        if (!r.ok())
            throw ListaNoValidaError(Servidor::FalloDeDescarga(r, NoHaSidoPosible));
    }
    return Actualizacion::LeerHashesFirmados(staging, QString::fromLatin1(HashesDatos),
                                             QString::fromLatin1(FirmaDatos),
                                             Servidor::clavePublica());
}

// Closing by the frame or "&Salir" comes through here, while Escape goes through reject() straight
// to done(). Both therefore ask retener() before letting the window go.
void VentanaDatosInternet::closeEvent(QCloseEvent *event)
{
    if (m_descarga.retener()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void VentanaDatosInternet::done(int resultado)
{
    if (m_descarga.retener())
        return;
    // The callback is optional. It runs before QDialog::done(), which hides the window and emits
    // its closing signals.
    if (NuevaV && m_contexto.activarComprobacion)
        m_contexto.activarComprobacion();
    // Cleared so that closing the same window again doesn't re-arm the check without new data.
    NuevaV = false;
    QDialog::done(resultado);
}
