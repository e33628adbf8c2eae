#include "recuperaciondiario.h"

#include "apartadoasentado.h"
#include "apartadodanado.h"
#include "apartadodiario.h"
#include "diarioajeno.h"
#include "ejecucionrecuperacion.h"
#include "planrecuperacion.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "platform/singleinstance.h"
#include "update/rutasactualizacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace diario;

namespace {

// A record set aside that can't be followed yet, and why: nothing of it is touched.
struct NoSeSigue
{
    QString motivo;
};

// The judgement's reason, which names a file by its name alone, with the folder of the target
// it is about; one about a folder away names that folder itself.
QString conCarpeta(const saveset::Verdict &v, const QList<saveset::Target> &objetivos)
{
    const saveset::Target &t = objetivos.at(v.target);
    if (!t.reachable)
        return v.why;
    return QStringLiteral("en la carpeta %1, %2").arg(QFileInfo(t.shown).path(), v.why);
}

// Follows the journal at `rutaDiario` in `carpeta`, once the folder and the lock were seen to.
// `apartado`: it is a record set aside, followed only when every check passes and every target
// can be reached, and otherwise left as it is (NoSeSigue, saying why).
bool seguir(const QString &staging, const QString &carpeta, const QString &rutaDiario,
            const LugarDelDiario &fueraDeLugar,
            const std::function<bool(const QString &ruta)> &deOtraInstalacion,
            const std::function<QString(const QString &ruta)> &ausente,
            const QString &programaMovido, QString *registro, bool apartado)
{
    const bool enPrograma = carpeta != staging;
    const auto rechazar = [&](const QString &motivo, std::optional<bool> temporada) {
        if (apartado)
            throw NoSeSigue{motivo};
        apartar(carpeta, rutaDiario, motivo, enPrograma, temporada);
    };
    QString motivo;
    // Opened once: what the journal names relative to its folder is acted on inside the folder
    // opened here, however it is reached.
    const CarpetasAbiertas abiertas(carpeta);
    if (abiertas.carpeta < 0)
        rechazar(noEsSoloSuya(QStringLiteral("la carpeta"), carpeta), std::nullopt);
    QByteArray texto;
    motivo = leerDiarioPropio(abiertas.carpeta, rutaDiario, texto);
    std::optional<Diario> d;
    if (motivo.isEmpty()) {
        d = analizar(texto);
        if (!d)
            motivo = QStringLiteral("el diario no es válido");
        // Damaged by hand: its set is known by its hidden copies, and settled from what they
        // hold where its files stand whole.
        if (!d && !apartado) {
            if (const std::optional<ConjuntoDanado> c = buscarConjuntoDanado(
                    idDeLoQueQueda(texto), staging, enPrograma ? carpeta : programaMovido,
                    QFileInfo(staging).path())) {
                if (asentarDanado(*c)) {
                    removeFile(rutaDiario);
                    syncFolder(carpeta);
                    return true;
                }
                // Once the staging folder is emptied, what it staged is still known.
                const bool mezcla = !mezclaDanada(*c).isEmpty() && anotarNuevos(*c);
                apartar(carpeta, rutaDiario, motivo, enPrograma, c->temporada, c->id,
                        !mezcla ? QString()
                                : archivosMezclados(c->temporada, c->nuevos, c->viejos));
            }
        }
    }
    if (!motivo.isEmpty())
        rechazar(motivo, std::nullopt);
    const Base &base = abiertas.base;
    resolver(*d, base);
    if (!programaMovido.isEmpty() && deOtraInstalacion)
        reubicar(*d, deOtraInstalacion, programaMovido);
    if (deOtraInstalacion && std::any_of(d->pasos.begin(), d->pasos.end(), [&](const Paso &p) {
            return deOtraInstalacion(mostrar(p.destino, base));
        })) {
        // Given up at the player's word once that copy's folder is gone: its record is kept
        // apart, and nothing of it is touched.
        const QString otra = carpetaDeOtraCopia(*d);
        if (registro == nullptr || otra.isEmpty() || hayEntrada(otra))
            return false;
        *registro = registrarAparte(rutaDiario, d->id);
        return true;
    }
    // A target out of reach now is not looked at: the set waits for it, neither settled nor
    // set aside, since either would leave the copies beside it with no journal.
    QStringList lejos;
    for (const Paso &p : std::as_const(d->pasos))
        lejos << (ausente ? ausente(mostrar(p.destino, base)) : QString());
    motivo = comprobarLugares(*d, fueraDeLugar, base, lejos);
    if (!motivo.isEmpty())
        rechazar(motivo, d->temporada);
    saveset::Direction hacia = sentido(*d);
    // The one judgement of the set, which weighs what its hidden copies hold too; the plan only
    // carries it out.
    QList<saveset::Target> objetivos;
    const auto leer = [&] {
        objetivos.clear();
        for (qsizetype i = 0; i < d->pasos.size(); ++i) {
            const Paso &p = d->pasos.at(i);
            saveset::Target t = objetivo(p, base, hacia, lejos.at(i));
            for (const QString &copia : {p.nuevo, p.aparte}) {
                if (t.reachable && t.strayCopy.isEmpty() &&
                    !copiaDelConjunto(p, copia, staging, hacia))
                    t.strayCopy = mostrar(copia, base);
            }
            objetivos << t;
        }
    };
    leer();
    // A phase found behind is met by what the targets hold: a set still "staging" whose target
    // holds its new bytes, its old ones kept beside it under the set's name, had begun to
    // switch (a power cut kept the switch and lost the phase written before it).
    if (d->fase == saveset::Phase::Staging && !d->atras &&
        std::any_of(objetivos.begin(), objetivos.end(), [](const saveset::Target &t) {
            return t.reachable && t.holds == saveset::Holds::New && t.foundFile && t.keptOld;
        })) {
        d->fase = saveset::Phase::Switching;
        hacia = sentido(*d);
        leer();
    }
    // What is out of reach given up at the player's word: what can be reached is judged alone
    // and settled, and the journal is kept apart for the rest, which stays as the cut left it.
    const bool fuera = std::any_of(objetivos.begin(), objetivos.end(),
                                   [](const saveset::Target &t) { return !t.reachable; });
    if (registro != nullptr && fuera) {
        for (qsizetype i = d->pasos.size() - 1; i >= 0; --i) {
            if (!objetivos.at(i).reachable) {
                d->pasos.removeAt(i);
                objetivos.removeAt(i);
            }
        }
        d->carpetas.clear();
    }
    saveset::Verdict veredicto = saveset::classify(d->fase, objetivos, hacia);
    if (veredicto.state == saveset::State::Committed) {
        // What can't be reached now keeps its copies: the journal waits for them.
        for (qsizetype i = 0; i < objetivos.size(); ++i) {
            if (!objetivos.at(i).reachable) {
                veredicto = saveset::classify(saveset::Phase::Staging, {objetivos.at(i)}, hacia);
                veredicto.target = int(i);
            }
        }
    }
    if (veredicto.state == saveset::State::Waiting) {
        if (apartado)
            throw NoSeSigue{conCarpeta(veredicto, objetivos)};
        esperar(*d, conCarpeta(veredicto, objetivos), fuera && registro == nullptr);
    }
    if (veredicto.state == saveset::State::Unfollowed)
        rechazar(conCarpeta(veredicto, objetivos), d->temporada);

    const Recuperacion r = planificar(*d, objetivos, veredicto, hacia, staging, base);
    if (registro != nullptr && fuera) {
        ejecutar(r, {});
        *registro = registrarAparte(rutaDiario, d->id);
        return true;
    }
    ejecutar(r, rutaDiario);
    return true;
}

// What the record at `ruta` in `carpeta`, which can't be followed now for `motivo`, leaves of
// its set: where its files stand half old and half new, the text told at every start until it
// can be followed, naming its kind of set, every file and the program's own way to make them
// whole; "" where they don't, or where the record can't be read or names what it may not.
// Only read: nothing is touched.
QString avisoDeApartado(const QString &carpeta, const QString &ruta, const QString &motivo,
                        const LugarDelDiario &fueraDeLugar,
                        const std::function<QString(const QString &ruta)> &ausente)
{
    const CarpetasAbiertas abiertas(carpeta);
    if (abiertas.carpeta < 0)
        return {};
    std::optional<Diario> d = leerApartado(abiertas.carpeta, ruta);
    if (!d)
        return {};
    const Base &base = abiertas.base;
    resolver(*d, base);
    QStringList lejos;
    for (const Paso &p : std::as_const(d->pasos))
        lejos << (ausente ? ausente(mostrar(p.destino, base)) : QString());
    if (!comprobarLugares(*d, fueraDeLugar, base, lejos).isEmpty())
        return {};
    QStringList todos;
    QStringList nuevos;
    QStringList viejos;
    for (qsizetype i = 0; i < d->pasos.size(); ++i) {
        const Paso &p = d->pasos.at(i);
        const saveset::Target t = objetivo(p, base, saveset::Direction::Forward, lejos.at(i));
        todos << t.shown;
        // A target whose new bytes are its old ones is on both sides.
        if (!t.reachable || p.hashNuevo == p.hashAnterior)
            continue;
        if (t.holds == saveset::Holds::New)
            nuevos << t.shown;
        else if (t.holds == saveset::Holds::Old ||
                 (!t.foundFile && t.holds == saveset::Holds::Nothing))
            viejos << t.shown;
    }
    if (nuevos.isEmpty() || viejos.isEmpty())
        return {};
    return queSeInterrumpio(d->temporada) +
           QStringLiteral(" quedó a medias, y su registro, guardado en %1, no se puede seguir "
                          "ahora (%2). ")
               .arg(ruta, motivo) +
           archivosMezclados(d->temporada, nuevos, viejos);
}

// The record at `ruta` in `carpeta` that can't be read at all, set aside with the id its set's
// hidden copies carry: told at every start while its files stand mixed, and gone with its
// copies once they stand whole. False where it is not such a record.
bool seguirDanado(const QString &staging, const QString &carpeta, const QString &ruta,
                  const QString &programa, QStringList &avisos)
{
    static const QRegularExpression conId(
        QStringLiteral("\\.apartado-\\d{8}-\\d{6}-([0-9a-f]{16})(-\\d+)?$"));
    const QRegularExpressionMatch m = conId.match(ruta);
    QFile archivo(ruta);
    if (!m.hasMatch() || !archivo.open(QIODevice::ReadOnly) || analizar(archivo.read(1 << 20)))
        return false;
    const std::optional<ConjuntoDanado> c = buscarConjuntoDanado(
        m.captured(1).toLatin1(), staging, programa, QFileInfo(staging).path());
    if (!c)
        return false;
    if (const QString mezcla = mezclaDanada(*c); !mezcla.isEmpty())
        avisos << mezcla;
    else if (asentarDanado(*c) && removeFile(ruta))
        syncFolder(carpeta);
    return true;
}

} // namespace

bool RecuperarDiario(const QString &staging, const LugarDelDiario &fueraDeLugar,
                     const SingleInstance *cerrojo, const QString &carpetaDiario,
                     const std::function<bool(const QString &ruta)> &deOtraInstalacion,
                     const std::function<QString(const QString &ruta)> &ausente,
                     const QString &programaMovido, QString *registro)
{
    const QString carpeta = carpetaDiario.isEmpty() ? staging : carpetaDiario;
    const bool enPrograma = carpeta != staging;
    const QString rutaDiario = rutaDelDiario(carpeta, staging);
    if (!hayEntrada(rutaDiario) && !hayTemporal(rutaDiario))
        return false;
    // In a program folder its group may write, another user's journal, or the temporary of one
    // being written, is that user's set: never set aside, tidied or read here.
    if (enPrograma) {
        siEsDeOtroUsuario(carpeta, rutaDiario);
        if (!hayEntrada(rutaDiario) && CerrojoDeCarpeta::sostenido(carpeta))
            return false;
    }
    // The staging folder must be the user's alone; a program folder may be writable by its
    // group (installed under a umask of 002): there only the journal itself must be the user's.
    QString motivo =
        enPrograma
            ? (esCarpeta(carpeta) ? QString() : noEsSoloSuya(QStringLiteral("la carpeta"), carpeta))
            : comprobarCarpeta(carpeta);
    if (!motivo.isEmpty() && hayEntrada(rutaDiario))
        apartar(carpeta, rutaDiario, motivo, enPrograma);
    if (!motivo.isEmpty())
        return false;
    std::optional<SingleInstance> propio;
    if (cerrojo == nullptr) {
        propio.emplace(staging, QString::fromLatin1(CerrojoInstalacion));
        if (!propio->isFirst()) {
            // Another process holds it and recovers the set itself; otherwise the set stays
            // half done until the lock can be taken, and the player must know.
            if (propio->problem().isEmpty())
                return false;
            throw Error(QStringLiteral("No se pudo terminar ni deshacer una instalación "
                                       "interrumpida de Corvanta. ") +
                        propio->problem());
        }
    }
    std::optional<CerrojoDeCarpeta> enUso;
    if (enPrograma)
        enUso.emplace(carpeta);
    // A kill while the journal's next state was being put in place left its temporary file:
    // the journal in place (or none, before the first) is what the installation had reached.
    removeTemporariesOf(rutaDiario);
    if (!hayEntrada(rutaDiario))
        return false;
    return seguir(staging, carpeta, rutaDiario, fueraDeLugar, deOtraInstalacion, ausente,
                  programaMovido, registro, false);
}

QStringList AsentarApartados(const QString &staging, const LugarDelDiario &fueraDeLugar,
                             const SingleInstance *cerrojo, const QString &carpetaDiario,
                             const std::function<bool(const QString &ruta)> &deOtraInstalacion,
                             const std::function<QString(const QString &ruta)> &ausente,
                             const QString &programa)
{
    const QString carpeta = carpetaDiario.isEmpty() ? staging : carpetaDiario;
    const bool enPrograma = carpeta != staging;
    const QString rutaDiario = rutaDelDiario(carpeta, staging);
    // A set still pending there is settled first, by its own journal.
    if (hayEntrada(rutaDiario) || hayTemporal(rutaDiario))
        return {};
    const QString nombre = QFileInfo(rutaDiario).fileName() + QStringLiteral(".apartado");
    const QStringList registros =
        QDir(carpeta).entryList({nombre, nombre + QStringLiteral("-*")},
                                QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (registros.isEmpty())
        return {};
    QStringList avisos;
    const auto decir = [&](const QString &ruta, const QString &motivo) {
        if (const QString a = avisoDeApartado(carpeta, ruta, motivo, fueraDeLugar, ausente);
            !a.isEmpty())
            avisos << a;
    };
    // A folder that can't hold a record to follow now (its mode changed) is told of, record by
    // record, until it can.
    const QString carpetaMala =
        enPrograma
            ? (esCarpeta(carpeta) ? QString() : noEsSoloSuya(QStringLiteral("la carpeta"), carpeta))
            : comprobarCarpeta(carpeta);
    if (!carpetaMala.isEmpty()) {
        for (const QString &r : registros)
            decir(joinPath(carpeta, r), carpetaMala);
        return avisos;
    }
    std::optional<SingleInstance> propio;
    if (cerrojo == nullptr) {
        propio.emplace(staging, QString::fromLatin1(CerrojoInstalacion));
        if (!propio->isFirst())
            return {};
    }
    std::optional<CerrojoDeCarpeta> enUso;
    if (enPrograma)
        enUso.emplace(carpeta);
    for (const QString &r : registros) {
        const QString ruta = joinPath(carpeta, r);
        struct stat st = {};
        if (::lstat(nativa(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        try {
            seguir(staging, carpeta, ruta, fueraDeLugar, deOtraInstalacion, ausente, {}, nullptr,
                   true);
        } catch (const NoSeSigue &n) {
            if (!seguirDanado(staging, carpeta, ruta, enPrograma ? carpeta : programa, avisos) &&
                !RetirarApartadoAsentado(staging, carpeta, ruta, fueraDeLugar, ausente))
                decir(ruta, n.motivo);
        } catch (const Error &) {
            // Left as it is: the next start tries it again.
        }
    }
    return avisos;
}
