#include "instalacion.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ziparchive.h"
#include "update/carpetaactualizacion.h"
#include "update/firmaversion.h"
#include "update/respuesta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

using Operacion = std::function<bool(const QString &, const QString &)>;

// A free name beside `ruta` for a temporary or an old file, hidden and unlikely to clash.
QString nombreAuxiliar(const QString &ruta, const char *clase)
{
    const QFileInfo info(ruta);
    for (;;) {
        const QString candidato =
            joinPath(info.path(), QLatin1Char('.') + info.fileName() + QLatin1Char('.') +
                                      QLatin1String(clase) + QLatin1Char('-') +
                                      QString::number(QRandomGenerator::global()->generate(), 16));
        if (!QFileInfo::exists(candidato) && !QFileInfo(candidato).isSymLink())
            return candidato;
    }
}

bool esEjecutable(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray cabecera = archivo.read(4);
    return cabecera == QByteArray("\x7f"
                                  "ELF") ||
           cabecera.startsWith("#!");
}

// A replaced file keeps its permissions; a new one is readable by all, executable when it is a
// program.
QFileDevice::Permissions permisosPara(const QString &destino, const QString &origen)
{
    const QFileInfo actual(destino);
    if (actual.exists() && !actual.isSymLink())
        return QFile::permissions(destino);
    QFileDevice::Permissions permisos = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                        QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    if (esEjecutable(origen))
        permisos |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    return permisos;
}

QString sinPermiso(const QString &carpeta)
{
    return QStringLiteral("No tiene permiso para escribir en la carpeta ") + carpeta +
           QStringLiteral(". No se ha instalado ningún archivo.");
}

QString errorDeCopia(const QString &origen, const QString &carpeta)
{
    if (!QFileInfo(carpeta).isWritable())
        return sinPermiso(carpeta);
    return QStringLiteral("No se pudo copiar ") + QFileInfo(origen).fileName() +
           QStringLiteral(" en la carpeta ") + carpeta +
           QStringLiteral(". No se ha instalado ningún archivo.");
}

// Puts every file of the plan in place or none: all new files are first copied beside their
// targets under temporary names, then each old file is renamed aside and the new one renamed in.
// Any failure puts back every file replaced so far and removes what was added.
class Transaccion
{
public:
    Transaccion(const Operacion &copiar, const Operacion &renombrar)
        : m_copiar(copiar), m_renombrar(renombrar)
    {
    }

    void ejecutar(const QList<PasoInstalacion> &pasos)
    {
        try {
            preparar(pasos);
            colocar();
        } catch (const Error &e) {
            const QStringList sinRestaurar = deshacer();
            if (sinRestaurar.isEmpty())
                throw;
            throw Error(e.description() + QStringLiteral(" No se pudieron restaurar: ") +
                        sinRestaurar.join(QStringLiteral(", ")) + QLatin1Char('.'));
        }
        for (const Cambio &c : std::as_const(m_cambios)) {
            if (!c.aparte.isEmpty())
                QFile::remove(c.aparte);
        }
    }

private:
    struct Cambio
    {
        QString destino;
        QString temporal;
        QString aparte; // the old file while the new one goes in
        bool colocado = false;
    };

    void preparar(const QList<PasoInstalacion> &pasos)
    {
        for (const PasoInstalacion &paso : pasos) {
            const QString carpeta = QFileInfo(paso.destino).path();
            if (paso.crearCarpeta && !QFileInfo(carpeta).isDir()) {
                if (!QDir().mkdir(carpeta)) {
                    // A program folder installed for the whole system is read-only for its users.
                    const QString programa = QFileInfo(carpeta).path();
                    if (!QFileInfo(programa).isWritable())
                        throw Error(sinPermiso(programa));
                    throw Error(QStringLiteral("No se pudo crear la carpeta ") + carpeta +
                                QStringLiteral(". No se ha instalado ningún archivo."));
                }
                m_carpetasCreadas << carpeta;
            }
            Cambio cambio;
            cambio.destino = paso.destino;
            cambio.temporal = nombreAuxiliar(paso.destino, "nuevo");
            if (!m_copiar(paso.origen, cambio.temporal)) {
                QFile::remove(cambio.temporal);
                throw Error(errorDeCopia(paso.origen, carpeta));
            }
            m_cambios << cambio;
            QFile::setPermissions(cambio.temporal, permisosPara(paso.destino, paso.origen));
        }
    }

    void colocar()
    {
        for (Cambio &c : m_cambios) {
            const QFileInfo actual(c.destino);
            if (actual.exists() || actual.isSymLink()) {
                const QString aparte = nombreAuxiliar(c.destino, "anterior");
                if (!m_renombrar(c.destino, aparte))
                    throw Error(QStringLiteral("No se pudo reemplazar ") + c.destino +
                                QStringLiteral(". No se ha instalado ningún archivo."));
                c.aparte = aparte;
            }
            if (!m_renombrar(c.temporal, c.destino))
                throw Error(QStringLiteral("No se pudo instalar ") + c.destino +
                            QStringLiteral(". No se ha instalado ningún archivo."));
            c.colocado = true;
        }
    }

    // Undoes in reverse order; returns the files that could not be put back.
    QStringList deshacer()
    {
        QStringList sinRestaurar;
        for (qsizetype i = m_cambios.size() - 1; i >= 0; --i) {
            const Cambio &c = m_cambios.at(i);
            if (c.colocado)
                QFile::remove(c.destino);
            else
                QFile::remove(c.temporal);
            if (!c.aparte.isEmpty() && !m_renombrar(c.aparte, c.destino))
                sinRestaurar << c.destino;
        }
        for (qsizetype i = m_carpetasCreadas.size() - 1; i >= 0; --i)
            QDir().rmdir(m_carpetasCreadas.at(i));
        return sinRestaurar;
    }

    const Operacion &m_copiar;
    const Operacion &m_renombrar;
    QList<Cambio> m_cambios;
    QStringList m_carpetasCreadas;
};

QString canonica(const QString &carpeta)
{
    const QString ruta = QFileInfo(carpeta).canonicalFilePath();
    if (ruta.isEmpty() || !QFileInfo(ruta).isDir())
        throw Error(QStringLiteral("No se encuentra la carpeta ") + carpeta);
    return ruta;
}

bool mismoContenido(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

void mensajeDeError(const EntornoInstalacion &entorno, const Error &e)
{
    if (dynamic_cast<const ListaNoValidaError *>(&e))
        entorno.avisar(e.description());
    else
        entorno.avisar(QStringLiteral("Error: ") + e.description());
}

} // namespace

PlanInstalacion PlanificarInstalacion(const QList<RegVersion> &lista, const QString &carpetaStaging,
                                      const QString &carpetaPrograma, const QString &rutaTrabajo)
{
    Actualizacion::ValidarLista(lista);
    const QString programa = canonica(carpetaPrograma);
    PlanInstalacion plan;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const RegVersion &r = lista.at(i);
        if (r.Destino == QLatin1String(DestinoParche)) {
            const QString parche = joinPath(carpetaStaging, r.Archivo);
            if (plan.parche.isEmpty() && QFileInfo(parche).isFile()) {
                plan.parche = parche;
                plan.archivoParche = r.Archivo;
            }
            continue;
        }
        const QString nombre = NombreOrigen(r);
        const QString origen = joinPath(carpetaStaging, nombre);
        if (!QFileInfo(origen).isFile())
            continue;
        if (r.Destino.isEmpty() && r.Archivo == QLatin1String("versionCVPr.txt"))
            continue;

        PasoInstalacion paso{r.Archivo, origen, {}, false, false};
        if (r.Destino.isEmpty()) {
            paso.destino = joinPath(programa, r.Instalado);
            paso.esProgramaPrincipal = nombre == QLatin1String(ProgramaPrincipal) ||
                                       r.Instalado == QLatin1String(ProgramaPrincipal);
        } else if (r.Destino == QLatin1String(DestinoMisDoc)) {
            paso.destino = joinPath(canonica(rutaTrabajo), nombre);
        } else {
            const QString subcarpeta = joinPath(programa, r.Destino);
            const QFileInfo info(subcarpeta);
            if ((info.exists() || info.isSymLink()) &&
                (!info.isDir() || info.canonicalFilePath() != subcarpeta))
                throw Error(QStringLiteral("La carpeta ") + subcarpeta +
                            QStringLiteral(" no está dentro de la carpeta del programa."));
            paso.destino = joinPath(subcarpeta, r.Instalado);
            paso.crearCarpeta = true;
        }
        if (QFileInfo(paso.destino).isDir())
            throw Error(QStringLiteral("No se puede reemplazar la carpeta ") + paso.destino);
        plan.pasos << paso;
    }
    return plan;
}

void VerificarPlan(const PlanInstalacion &plan, const QString &carpetaStaging,
                   const QHash<QString, QByteArray> &hashes)
{
    for (const PasoInstalacion &paso : plan.pasos) {
        Actualizacion::VerificarHashes(carpetaStaging, hashes, {paso.archivo});
        if (!EsArchivoZip(paso.archivo))
            continue;
        // The unpacked file has no hash of its own: it must be what the checked archive holds.
        const QString nombre = QFileInfo(paso.origen).fileName();
        QTemporaryDir comprobacion(
            joinPath(carpetaStaging, QStringLiteral(".comprobacion-XXXXXX")));
        const Zip::Result r =
            comprobacion.isValid()
                ? Zip::extract(joinPath(carpetaStaging, paso.archivo), comprobacion.path())
                : Zip::Result{};
        if (!r.ok || !mismoContenido(comprobacion.filePath(nombre), paso.origen))
            throw Error(QStringLiteral("El archivo descargado ") + nombre +
                        QStringLiteral(" no coincide con su suma de comprobación."));
    }
    if (!plan.parche.isEmpty())
        Actualizacion::VerificarHashes(carpetaStaging, hashes, {plan.archivoParche});
}

bool ProgramaPrincipalEnUso(const QString &rutaTrabajo)
{
    // The program holds this lock while it runs; a lock left by a program that died is stale
    // and taken over.
    QLockFile cerrojo(joinPath(rutaTrabajo, QStringLiteral("Corvanta.lock")));
    cerrojo.setStaleLockTime(0);
    if (cerrojo.tryLock(0)) {
        cerrojo.unlock();
        return false;
    }
    return cerrojo.error() == QLockFile::LockFailedError;
}

bool EsperarArchivoLibre(const QString &ruta, const EntornoInstalacion &entorno)
{
    if (!QFileInfo::exists(ruta))
        return false;
    const auto enUso = entorno.programaEnUso ? entorno.programaEnUso : [&entorno] {
        return ProgramaPrincipalEnUso(entorno.rutaTrabajo);
    };
    for (int espera = 0;; ++espera) {
        if (!enUso())
            return false;
        if (espera == 10)
            return true;
        entorno.esperar(2000);
    }
}

ResultadoInstalacion Instalar(const EntornoInstalacion &entorno)
{
    const QString staging = Actualizacion::Carpeta(entorno.rutaTrabajo);
    const QString rutaLista = joinPath(staging, QString::fromLatin1(ListaVersion));
    const QString principal =
        joinPath(entorno.carpetaPrograma, QString::fromLatin1(ProgramaPrincipal));
    const Operacion copiar =
        entorno.copiar ? entorno.copiar
                       : [](const QString &a, const QString &b) { return QFile::copy(a, b); };
    const Operacion renombrar =
        entorno.renombrar ? entorno.renombrar
                          : [](const QString &a, const QString &b) { return QFile::rename(a, b); };

    auto iniciarPrincipal = [&] {
        if (!QFileInfo(principal).isFile()) {
            entorno.avisar(QStringLiteral("Error: No se encuentra el programa ") + principal);
            return false;
        }
        if (!entorno.iniciar(principal, entorno.carpetaPrograma)) {
            entorno.avisar(QStringLiteral("Error: No se pudo iniciar ") + principal);
            return false;
        }
        return true;
    };

    if (!QFileInfo(rutaLista).isFile()) {
        entorno.avisar(QString::fromUtf8(NadaInstalado));
        const bool iniciado = iniciarPrincipal();
        entorno.esperar(6000);
        return iniciado ? ResultadoInstalacion::Instalada : ResultadoInstalacion::Fallida;
    }

    PlanInstalacion plan;
    QHash<QString, QByteArray> hashes;
    const QString rutaHashes = joinPath(staging, QString::fromLatin1(ListaHashes));
    const bool firmada = !entorno.clavePublica.isEmpty();
    const bool conHashes = firmada || QFileInfo(rutaHashes).isFile();
    try {
        if (firmada) {
            hashes = Actualizacion::LeerHashesFirmados(staging, QString::fromLatin1(ListaHashes),
                                                       QString::fromLatin1(FirmaHashes),
                                                       entorno.clavePublica);
            Actualizacion::VerificarHashes(staging, hashes, {QString::fromLatin1(ListaVersion)});
        } else if (conHashes) {
            QFile archivo(rutaHashes);
            if (!archivo.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("No se puede abrir ") + rutaHashes);
            hashes = Actualizacion::LeerHashes(archivo.readAll());
            if (hashes.contains(QString::fromLatin1(ListaVersion)))
                Actualizacion::VerificarHashes(staging, hashes,
                                               {QString::fromLatin1(ListaVersion)});
        }
        plan = PlanificarInstalacion(LeerListaVersion(rutaLista), staging, entorno.carpetaPrograma,
                                     entorno.rutaTrabajo);
        if (conHashes)
            VerificarPlan(plan, staging, hashes);
    } catch (const Error &e) {
        mensajeDeError(entorno, e);
        iniciarPrincipal();
        return ResultadoInstalacion::Fallida;
    }

    if (plan.pasos.isEmpty() && plan.parche.isEmpty())
        entorno.avisar(QString::fromUtf8(NadaInstalado));

    const bool reemplazaPrincipal =
        std::any_of(plan.pasos.cbegin(), plan.pasos.cend(),
                    [](const PasoInstalacion &p) { return p.esProgramaPrincipal; });
    if (reemplazaPrincipal && EsperarArchivoLibre(principal, entorno)) {
        entorno.avisar(QString::fromUtf8(ErrorProgramaEnUso));
        return ResultadoInstalacion::ProgramaEnUso;
    }

    try {
        Transaccion(copiar, renombrar).ejecutar(plan.pasos);
    } catch (const Error &e) {
        mensajeDeError(entorno, e);
        iniciarPrincipal();
        return ResultadoInstalacion::Fallida;
    }
    for (const PasoInstalacion &paso : std::as_const(plan.pasos))
        QFile::remove(paso.origen);

    bool iniciado = false;
    if (!plan.parche.isEmpty()) {
        try {
            if (conHashes)
                Actualizacion::VerificarHashes(staging, hashes, {plan.archivoParche});
            QFile::setPermissions(plan.parche, QFile::permissions(plan.parche) | QFile::ExeOwner);
            if (!entorno.iniciar(plan.parche, staging))
                throw Error(QStringLiteral("No se pudo iniciar ") + plan.parche);
            iniciado = true;
        } catch (const Error &e) {
            mensajeDeError(entorno, e);
            iniciarPrincipal();
            return ResultadoInstalacion::Fallida;
        }
    }
    if (!iniciado && !iniciarPrincipal())
        return ResultadoInstalacion::Fallida;
    entorno.esperar(6000);
    QFile::remove(rutaLista);
    return ResultadoInstalacion::Instalada;
}
