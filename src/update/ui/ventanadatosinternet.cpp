#include "ventanadatosinternet.h"

#include "common/combinacion.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "update/carpetaactualizacion.h"
#include "update/firmaversion.h"
#include "update/datostemporada.h"
#include "update/respuesta.h"
#include "update/servidor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

const QString NoHaSidoPosible = QStringLiteral("No ha sido posible realizar la descarga.");

void dejarPasarMensajes()
{
    QCoreApplication::processEvents();
}

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, const QRect &lugar)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(lugar);
    l->setWordWrap(true);
    return l;
}

QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto, const QRect &lugar)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(lugar);
    return b;
}

} // namespace

VentanaDatosInternet::VentanaDatosInternet(const ContextoActualizacion &contexto, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      m_contexto(contexto)
{
    setObjectName(QStringLiteral("Form27"));
    setWindowTitle(QStringLiteral("Corvanta [Actualización por Internet]"));
    setFixedSize(twipsToPixels(6600), twipsToPixels(4200));

    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("Actualización de Resultados,  Jornadas de Liga y de "
                                     "Quinielas desde el servidor de Corvanta en Internet"),
                      rectTwips(240, 120, 6120, 600));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Label2[0] = etiqueta(this, QStringLiteral("Label2_0"),
                         QStringLiteral("1) Antes de iniciar establezca una conexión con Internet"),
                         rectTwips(240, 840, 6120, 300));
    Label2[2] = etiqueta(
        this, QStringLiteral("Label2_2"),
        QStringLiteral("2) Iniciada la actualización no cancele hasta recibir algún mensaje"),
        rectTwips(240, 1200, 6120, 300));
    const char *progreso[] = {"Descargando...", "Actualizando...", "Actualización completa !!"};
    for (int i = 0; i < 3; ++i) {
        Label3[i] =
            etiqueta(this, QStringLiteral("Label3_%1").arg(i), QString::fromUtf8(progreso[i]),
                     rectTwips(1200, 1800 + 360 * i, 4000, 300));
        Label3[i]->hide();
    }
    Label4 = etiqueta(this, QStringLiteral("Label4"), QStringLiteral(">>"),
                      rectTwips(720, 1800, 400, 300));
    Label4->hide();
    Command4 = boton(this, "Command4", QStringLiteral("&Bajar Actualización"),
                     rectTwips(240, 3360, 2400, 495));
    Command2 = boton(this, "Command2", QStringLiteral("Ay&uda"), rectTwips(2880, 3360, 1560, 495));
    Command3 = boton(this, "Command3", QStringLiteral("&Salir"), rectTwips(4680, 3360, 1560, 495));

    connect(Command4, &QPushButton::clicked, this, &VentanaDatosInternet::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            showHelp(this, 20);
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            close();
    });
}

void VentanaDatosInternet::marcar(int indice)
{
    Label3[indice]->show();
    Label4->move(Label4->x(), Label3[indice]->y());
    Label4->show();
}

void VentanaDatosInternet::Command4_Click()
{
    if (m_ocupada.isBusy())
        return;
    BusyGuard ocupada(m_ocupada);
    for (QLabel *l : Label3)
        l->hide();
    marcar(0);
    dejarPasarMensajes();
    const bool completa = runGuarded(
        this,
        [this] {
            try {
                actualizar();
            } catch (const ListaNoValidaError &e) {
                Actualizacion::Vaciar(m_contexto.rutaTrabajo);
                Messages::information(this, e.description() == QString::fromUtf8(ListaNoValida)
                                                ? QString::fromUtf8(DatosNoValidos)
                                                : e.description());
            }
        },
        Messages::ErrorIcon::None);
    if (!completa)
        Actualizacion::Vaciar(m_contexto.rutaTrabajo);
    if (!Label3[2]->isVisible()) {
        Label3[0]->hide();
        Label4->hide();
    }
}

void VentanaDatosInternet::actualizar()
{
    const QString staging = Actualizacion::Preparar(m_contexto.rutaTrabajo);
    const Http::Response respuesta =
        Http::get(Servidor::pagina(QStringLiteral("/CVdatos.asp?a=c")), Servidor::limitePagina());
    if (!respuesta.ok()) {
        Messages::error(this, Servidor::ErrorDeConsulta(respuesta), Messages::ErrorIcon::None);
        return;
    }
    const QString carpeta = CarpetaDeRespuesta(CortarCuerpo(QString::fromLatin1(respuesta.body)));
    if (carpeta.isEmpty())
        return;

    for (const ArchivoDescargado &a : ArchivosTemporada) {
        const QString nombre = QString::fromLatin1(a.nombre);
        const QString ruta = joinPath(staging, nombre);
        const Http::Response r =
            Http::download(Servidor::archivo(carpeta, nombre), ruta, Servidor::limiteArchivo());
        dejarPasarMensajes();
        if (!r.ok() || !EsArchivoSano(ruta, a.tamanoRegistro)) {
            Actualizacion::Vaciar(m_contexto.rutaTrabajo);
            Messages::information(this, !r.ok()
                                            ? Servidor::FalloDeDescarga(r, NoHaSidoPosible)
                                            : NoHaSidoPosible + QStringLiteral(" El archivo ") +
                                                  nombre + QStringLiteral(" ha llegado dañado."));
            return;
        }
    }
    // Signed data is checked against its signed hashes on top of the record checks.
    const QHash<QString, QByteArray> hashes = hashesFirmados(carpeta, staging);
    if (!hashes.isEmpty()) {
        QStringList nombres;
        for (const ArchivoDescargado &a : ArchivosTemporada)
            nombres << QString::fromLatin1(a.nombre);
        Actualizacion::VerificarHashes(staging, hashes, nombres);
    }
    const QString historia = QString::fromLatin1(ArchivoHistoria.nombre);
    Http::download(Servidor::archivo(carpeta, historia), joinPath(staging, historia),
                   Servidor::limiteArchivo());
    if (!hashes.isEmpty()) {
        try {
            Actualizacion::VerificarHashes(staging, hashes, {historia});
        } catch (const Error &) {
            // The history stays as it was, like after a failed download.
            QFile::remove(joinPath(staging, historia));
        }
    }
    dejarPasarMensajes();

    marcar(1);
    dejarPasarMensajes();
    InstalarArchivosTemporada(staging, m_contexto.carpetaTemporada);
    if (m_contexto.estado != nullptr)
        m_contexto.estado->DatosActualizados = true;
    InstalarHistoria(staging, m_contexto.rutaTrabajo);
    Actualizacion::Vaciar(m_contexto.rutaTrabajo);
    dejarPasarMensajes();
    marcar(2);
    if (Settings::get(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Actualizar"),
                      QStringLiteral("SI")) == QLatin1String("SI"))
        NuevaV = true;
}

QHash<QString, QByteArray> VentanaDatosInternet::hashesFirmados(const QString &carpeta,
                                                                const QString &staging)
{
    auto descargar = [&](const char *nombre) {
        return Http::download(Servidor::archivo(carpeta, QString::fromLatin1(nombre)),
                              joinPath(staging, QString::fromLatin1(nombre)),
                              Servidor::limitePagina());
    };
    auto falta = [](const Http::Response &r) { return r.completed && r.status == 404; };
    const Http::Response hashes = descargar(HashesDatos);
    if (falta(hashes))
        return {};
    const Http::Response firma = hashes.ok() ? descargar(FirmaDatos) : hashes;
    if (!firma.ok() && !falta(firma))
        throw ListaNoValidaError(Servidor::FalloDeDescarga(firma, NoHaSidoPosible));
    return Actualizacion::LeerHashesFirmados(staging, QString::fromLatin1(HashesDatos),
                                             QString::fromLatin1(FirmaDatos),
                                             Servidor::clavePublica());
}

void VentanaDatosInternet::closeEvent(QCloseEvent *event)
{
    if (m_ocupada.isBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void VentanaDatosInternet::done(int resultado)
{
    if (m_ocupada.isBusy())
        return;
    if (NuevaV && m_contexto.activarComprobacion)
        m_contexto.activarComprobacion();
    NuevaV = false;
    QDialog::done(resultado);
}
