#include "pena.h"

#include "common/numberformat.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "syndicates/ordennombres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <tuple>

namespace pena {

// ---------------------------------------------------------------- folders and names

QString CarpetaPenas(const QString &rutaTrabajo)
{
    return joinPath(rutaTrabajo, QStringLiteral("Peñas"));
}

QString TemporadaDeEtiqueta(const QString &etiquetaTemporada)
{
    return etiquetaTemporada.mid(10, 2) + u'-' + etiquetaTemporada.mid(13, 2);
}

QString CarpetaTemporadaPena(const QString &rutaTrabajo, const QString &etiquetaTemporada)
{
    return joinPath(CarpetaPenas(rutaTrabajo),
                    QStringLiteral("Temporada ") + TemporadaDeEtiqueta(etiquetaTemporada));
}

void RecuperarGuardados(const QString &rutaTrabajo)
{
    FileSetSave::recoverFolder(CarpetaPenas(rutaTrabajo), true);
}

void CrearCarpetaPrivada(const QString &ruta)
{
    // Every level made here is private, so "Peñas" is too when a season folder brings it.
    QStringList faltan;
    for (QString r = QDir::cleanPath(ruta); !QFileInfo(r).exists(); r = QFileInfo(r).path())
        faltan.prepend(r);
    for (const QString &carpeta : faltan) {
        if (!QDir().mkdir(carpeta) ||
            !QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner)) {
            throw Error(withReason(QStringLiteral("No se pudo crear la carpeta %1.")
                                       .arg(QDir::toNativeSeparators(carpeta)),
                                   systemReason(errno)));
        }
    }
}

QString RaizDeCabecera(const QString &rutaCabecera)
{
    return rutaCabecera.chopped(std::min<qsizetype>(4, rutaCabecera.size()));
}

QString ArchivoCabecera(const QString &raiz)
{
    return raiz + QStringLiteral(".nmp");
}

QString ArchivoParticipes(const QString &raiz)
{
    return raiz + QStringLiteral(".ptc");
}

QString ArchivoJornadas(const QString &raiz)
{
    return raiz + QStringLiteral(".jrn");
}

QString ArchivoParticipesTemporal(const QString &raiz)
{
    return raiz + QStringLiteral(".ptb");
}

QString ArchivoImportes(const QString &raiz)
{
    return raiz + QStringLiteral(".cnt");
}

QString SinBlancos(const QString &texto)
{
    qsizetype b = 0;
    qsizetype e = texto.size();
    while (b < e && texto[b] == u' ')
        ++b;
    while (e > b && texto[e - 1] == u' ')
        --e;
    return texto.mid(b, e - b);
}

namespace {

// The fields a form's boxes show, in the order of the boxes.
constexpr auto CamposCabecera = std::make_tuple(
    &RegPena::Nombre, &RegPena::NombreReducido, &RegPena::Direccion, &RegPena::CP, &RegPena::Ciudad,
    &RegPena::Provincia, &RegPena::Telefono, &RegPena::Titular, &RegPena::Email, &RegPena::Web);
constexpr auto CamposParticipe = std::make_tuple(
    &RegParticipe::Apostante, &RegParticipe::Domicilio, &RegParticipe::Ciudad, &RegParticipe::CP,
    &RegParticipe::Provincia, &RegParticipe::Telefono1, &RegParticipe::Telefono2,
    &RegParticipe::Email, &RegParticipe::Cuenta, &RegParticipe::DNI);

template <class Registro, std::size_t N, class Campos>
void ponerTextos(Registro &r, const std::array<QString, N> &textos, const Campos &campos)
{
    std::apply(
        [&](auto... campo) {
            std::size_t k = 0;
            ((r.*campo = textos[k++]), ...);
        },
        campos);
}

template <class Registro, class Campos> auto textosDe(const Registro &r, const Campos &campos)
{
    return std::apply(
        [&](auto... campo) {
            return std::array<QString, sizeof...(campo)>{(r.*campo).trimmed()...};
        },
        campos);
}

} // namespace

// ---------------------------------------------------------------- creation and header

bool NombreReducidoValido(const QString &nombreReducido)
{
    if (nombreReducido.isEmpty() || nombreReducido.size() > LongitudNombreReducido)
        return false;
    return std::all_of(nombreReducido.begin(), nombreReducido.end(),
                       [](QChar c) { return c >= u'a' && c <= u'z'; });
}

RegPena CabeceraDe(const TextosCabecera &t, const QString &temporada)
{
    RegPena r;
    r.Temporada = temporada;
    ponerTextos(r, t, CamposCabecera);
    return r;
}

TextosCabecera TextosDe(const RegPena &r)
{
    return textosDe(r, CamposCabecera);
}

bool ExistePena(const QString &raiz)
{
    // A creation cut short is no syndicate: it is undone before the name is looked at.
    FileSetSave::recover(ArchivoCabecera(raiz));
    FileSetSave::recover(ArchivoJornadas(raiz));
    // A link, a fifo or a folder at the header's place is no syndicate: creating one there
    // refuses it, naming it and what stands there.
    const QString cabecera = ArchivoCabecera(raiz);
    return QFileInfo(cabecera).isFile() && !isLinkInDataFolder(cabecera);
}

RegPena LeerCabecera(const QString &raiz)
{
    const RegPena cabecera = readRecord<RegPena>(ArchivoCabecera(raiz), 1);
    // The short name is the files' name: a header under another name is not this syndicate's.
    const QString corto = cabecera.NombreReducido.trimmed();
    if (corto != QFileInfo(raiz).fileName())
        throwDamaged(
            ArchivoCabecera(raiz),
            QStringLiteral("su nombre reducido \"%1\" no es el de sus archivos").arg(corto));
    return cabecera;
}

void EscribirCabecera(const QString &raiz, const RegPena &cabecera)
{
    writeRecords(ArchivoCabecera(raiz), QList<RegPena>{cabecera});
}

void CrearPena(const QString &raiz, const RegPena &cabecera)
{
    RegJornadaPena vacia;
    vacia.Temporada = cabecera.Temporada;
    // A header without its jornadas would be half a syndicate that blocks its own name.
    RecordFileSet conjunto;
    conjunto.add(ArchivoCabecera(raiz), QList<RegPena>{cabecera});
    conjunto.add(ArchivoJornadas(raiz), QList<RegJornadaPena>(Jornadas, vacia));
    conjunto.commit();
}

void ComprobarArchivos(const QString &raiz)
{
    LeerCabecera(raiz);
    readRecords<RegJornadaPena>(ArchivoJornadas(raiz));
    readRecords<RegParticipe>(ArchivoParticipes(raiz));
}

RegJornadaPena LeerJornada(const QString &raiz, int jornada)
{
    const QList<RegJornadaPena> jornadas = readRecords<RegJornadaPena>(ArchivoJornadas(raiz));
    if (jornada > jornadas.size())
        return RegJornadaPena{};
    if (jornada < 1)
        throwNoRecord(ArchivoJornadas(raiz), jornada);
    return jornadas[jornada - 1];
}

// ---------------------------------------------------------------- exact amounts

qint64 CentimosDe(float campo)
{
    // Thirteen digits of euros, as far as any amount is read.
    constexpr double Max = 1e15;
    const double centimos = double(campo) * 100;
    if (std::isnan(centimos))
        return 0;
    return std::llround(std::clamp(centimos, -Max, Max));
}

bool Ambiguo(float campo)
{
    const qint64 c = CentimosDe(campo);
    return ImporteSimple(c + 1) == campo || ImporteSimple(c - 1) == campo;
}

qint64 HolguraDe(float campo)
{
    if (!std::isfinite(campo) || !Ambiguo(campo))
        return 0;
    const float a = std::fabs(campo);
    const double paso =
        double(std::nextafter(a, std::numeric_limits<float>::infinity())) - double(a);
    return qint64(std::ceil(paso * 100));
}

std::optional<qint64> ExactoFueraDeCampo(qint64 centimos)
{
    if (CentimosDe(ImporteSimple(centimos)) == centimos)
        return std::nullopt;
    return centimos;
}

namespace {

QByteArray clave(const FixedText<35> &apostante)
{
    return QByteArray(apostante.data(), FixedText<35>::Size);
}

const QByteArray &claveJornada()
{
    static const QByteArray blancos = clave(FixedText<35>(u""));
    return blancos;
}

qint16 campoPremio(std::size_t k)
{
    return qint16(qint16(CampoImporte::Premio) + qint16(k));
}

// The jornada's amount fields with the member of ExactosJornada each is kept in.
template <class F> void camposJornada(const RegJornadaPena &r, F &&f)
{
    f(CampoImporte::Importe, r.Importe);
    for (std::size_t k = 0; k < r.Premio.size(); ++k)
        f(CampoImporte(campoPremio(k)), r.Premio[k]);
    f(CampoImporte::TotalCobrado, r.TotalCobrado);
    f(CampoImporte::Gastos, r.Gastos);
    f(CampoImporte::ARepartir, r.ARepartir);
}

std::optional<qint64> &exactoDe(ExactosJornada &e, CampoImporte campo)
{
    switch (campo) {
    case CampoImporte::Importe:
        return e.importe;
    case CampoImporte::TotalCobrado:
        return e.totalCobrado;
    case CampoImporte::Gastos:
        return e.gastos;
    case CampoImporte::ARepartir:
        return e.aRepartir;
    default:
        return e.premios[std::size_t(qint16(campo) - qint16(CampoImporte::Premio))];
    }
}

} // namespace

std::optional<qint64> ImportesExactos::buscar(const Clave &c, float campo) const
{
    const auto it = m_centimos.find(c);
    if (it == m_centimos.end() || ImporteSimple(it->second) != campo)
        return std::nullopt;
    return it->second;
}

qint64 ImportesExactos::holgura(const Clave &c, float campo) const
{
    if (buscar(c, campo))
        return 0;
    if (m_motivo.isEmpty() && m_centimos.find(c) == m_centimos.end())
        return 0;
    return HolguraDe(campo);
}

void ImportesExactos::poner(const Clave &c, std::optional<qint64> centimos)
{
    if (centimos)
        m_centimos[c] = *centimos;
    else
        m_centimos.erase(c);
}

ExactosJornada ImportesExactos::jornada(int j, const RegJornadaPena &r) const
{
    ExactosJornada e;
    e.sabidos = m_motivo.isEmpty();
    camposJornada(r, [&](CampoImporte campo, float valor) {
        const Clave c{claveJornada(), qint16(j), qint16(campo)};
        exactoDe(e, campo) = buscar(c, valor);
        if (!exactoDe(e, campo) && m_centimos.find(c) != m_centimos.end())
            e.sabidos = false;
    });
    return e;
}

std::optional<qint64> ImportesExactos::jugado(const RegParticipe &p, int j) const
{
    if (j < 0 || j >= int(p.Jugado.size()))
        return std::nullopt;
    return buscar({clave(p.Apostante), qint16(j), qint16(CampoImporte::Jugado)}, p.Jugado[j]);
}

std::optional<qint64> ImportesExactos::obtenido(const RegParticipe &p, int j) const
{
    if (j < 0 || j >= int(p.Obtenido.size()))
        return std::nullopt;
    return buscar({clave(p.Apostante), qint16(j), qint16(CampoImporte::Obtenido)}, p.Obtenido[j]);
}

qint64 ImportesExactos::holguraJugado(const RegParticipe &p, int j) const
{
    if (j < 0 || j >= int(p.Jugado.size()))
        return 0;
    return holgura({clave(p.Apostante), qint16(j), qint16(CampoImporte::Jugado)}, p.Jugado[j]);
}

int ImportesExactos::discordantes(const QList<RegJornadaPena> &jornadas,
                                  const QList<RegParticipe> &participes) const
{
    std::map<QByteArray, const RegParticipe *> porNombre;
    for (const RegParticipe &p : participes)
        porNombre.emplace(clave(p.Apostante), &p);
    int n = 0;
    for (const auto &[c, valorExacto] : m_centimos) {
        const auto &[apostante, j, campoExacto] = c;
        const qint16 campo = campoExacto;
        const qint64 centimos = valorExacto;
        bool concuerda = false;
        if (apostante == claveJornada()) {
            if (j >= 1 && j <= jornadas.size()) {
                camposJornada(jornadas[j - 1], [&](CampoImporte k, float valor) {
                    if (qint16(k) == campo && ImporteSimple(centimos) == valor)
                        concuerda = true;
                });
            }
        } else if (const auto p = porNombre.find(apostante); p != porNombre.end()) {
            concuerda = (campo == qint16(CampoImporte::Jugado) ? jugado(*p->second, j)
                                                               : obtenido(*p->second, j))
                            .has_value();
        }
        n += concuerda ? 0 : 1;
    }
    return n;
}

void ImportesExactos::ponerJornada(int j, const ExactosJornada &e)
{
    ExactosJornada copia = e;
    camposJornada(RegJornadaPena{}, [&](CampoImporte campo, float) {
        poner({claveJornada(), qint16(j), qint16(campo)}, exactoDe(copia, campo));
    });
}

void ImportesExactos::ponerJugado(const RegParticipe &p, int j, std::optional<qint64> centimos)
{
    poner({clave(p.Apostante), qint16(j), qint16(CampoImporte::Jugado)}, centimos);
}

void ImportesExactos::ponerObtenido(const RegParticipe &p, int j, std::optional<qint64> centimos)
{
    poner({clave(p.Apostante), qint16(j), qint16(CampoImporte::Obtenido)}, centimos);
}

void ImportesExactos::renombrar(const FixedText<35> &antes, const FixedText<35> &ahora)
{
    const QByteArray de = clave(antes);
    const QByteArray a = clave(ahora);
    if (de == a)
        return;
    quitar(ahora);
    std::map<Clave, qint64> movidos;
    for (auto it = m_centimos.begin(); it != m_centimos.end();) {
        if (std::get<0>(it->first) == de) {
            movidos[{a, std::get<1>(it->first), std::get<2>(it->first)}] = it->second;
            it = m_centimos.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto &[c, v] : movidos)
        m_centimos[c] = v;
}

bool ImportesExactos::quitar(const FixedText<35> &apostante)
{
    const QByteArray nombre = clave(apostante);
    const auto antes = m_centimos.size();
    std::erase_if(m_centimos, [&](const auto &e) { return std::get<0>(e.first) == nombre; });
    return m_centimos.size() != antes;
}

void ImportesExactos::ajustar(const QList<RegJornadaPena> &jornadas)
{
    for (auto it = m_centimos.begin(); it != m_centimos.end();) {
        const auto &[apostante, j, campo] = it->first;
        const qint16 buscado = campo;
        const qint64 centimos = it->second;
        bool sigue = true;
        if (apostante == claveJornada()) {
            sigue = false;
            if (j >= 1 && j <= jornadas.size()) {
                camposJornada(jornadas[j - 1], [&](CampoImporte c, float valor) {
                    if (qint16(c) == buscado && ImporteSimple(centimos) == valor)
                        sigue = true;
                });
            }
        }
        it = sigue ? std::next(it) : m_centimos.erase(it);
    }
}

void ImportesExactos::ajustar(const QList<RegParticipe> &participes)
{
    std::map<QByteArray, const RegParticipe *> porNombre;
    for (const RegParticipe &p : participes)
        porNombre.emplace(clave(p.Apostante), &p);
    for (auto it = m_centimos.begin(); it != m_centimos.end();) {
        const auto &[apostante, j, campo] = it->first;
        bool sigue = true;
        if (apostante != claveJornada()) {
            const auto p = porNombre.find(apostante);
            sigue = p != porNombre.end() &&
                    (campo == qint16(CampoImporte::Jugado) ? jugado(*p->second, j)
                                                           : obtenido(*p->second, j))
                        .has_value();
        }
        it = sigue ? std::next(it) : m_centimos.erase(it);
    }
}

QList<RegImportePena> ImportesExactos::registros() const
{
    QList<RegImportePena> out;
    out.reserve(qsizetype(m_centimos.size()));
    for (const auto &[c, centimos] : m_centimos) {
        RegImportePena r;
        std::memcpy(r.Apostante.data(), std::get<0>(c).constData(), FixedText<35>::Size);
        r.Jornada = std::get<1>(c);
        r.Campo = std::get<2>(c);
        r.Centimos = centimos;
        out.append(r);
    }
    return out;
}

namespace {

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

// Why what stands at `ruta` is no file the program reads or writes; empty for a plain file or
// for nothing at all.
QString motivoNoArchivo(const QString &ruta)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat st = {};
    if (::lstat(nombre.constData(), &st) != 0)
        return {};
    if (S_ISLNK(st.st_mode)) {
        if (inDataFolder(ruta))
            return linkReason();
        if (::stat(nombre.constData(), &st) != 0)
            return {};
    }
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return systemReason(EISDIR);
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("es una tubería con nombre, no un archivo de datos");
    return QStringLiteral("no es un archivo de datos");
}

// The reason an Error about `ruta` gives after its name, or the whole description.
QString razonDe(const Error &e, const QString &ruta)
{
    QString texto = e.description();
    const QString tras = mostrada(ruta) + QStringLiteral(": ");
    if (const qsizetype i = texto.indexOf(tras); i >= 0)
        texto = texto.mid(i + tras.size());
    if (texto.endsWith(u'.'))
        texto.chop(1);
    return texto;
}

// The seal's check: the short name and the records after it, so that a companion cut short at a
// record's end, changed, or put in another syndicate's place is told from the one written.
qint64 comprobacion(const FixedText<35> &corto, const QList<RegImportePena> &registros)
{
    quint64 h = 14695981039346656037ULL;
    const auto mezclar = [&h](QByteArrayView bytes) {
        for (const char c : bytes) {
            h ^= quint8(c);
            h *= 1099511628211ULL;
        }
    };
    mezclar(QByteArrayView(corto.data(), FixedText<35>::Size));
    for (const RegImportePena &r : registros)
        mezclar(r.encode());
    return qint64(h >> 1);
}

FixedText<35> nombreCorto(const QString &raiz)
{
    return FixedText<35>(QFileInfo(raiz).fileName());
}

template <class F> void camposParticipe(const RegParticipe &p, F &&f)
{
    for (std::size_t j = 1; j < p.Jugado.size(); ++j) {
        f(p.Jugado[j]);
        f(p.Obtenido[j]);
    }
}

// Whether any amount of these files is a float that stands for more than one amount in cents:
// only the companion tells which one was meant.
bool hayAmbiguos(const QList<RegJornadaPena> &jornadas, const QList<RegParticipe> &participes)
{
    bool hay = false;
    for (const RegJornadaPena &r : jornadas)
        camposJornada(r, [&](CampoImporte, float valor) { hay = hay || Ambiguo(valor); });
    for (const RegParticipe &p : participes)
        camposParticipe(p, [&](float valor) { hay = hay || Ambiguo(valor); });
    return hay;
}

template <class R> QList<R> leidosODados(const std::optional<QList<R>> &dados, const QString &ruta)
{
    if (dados)
        return *dados;
    // A file that can't be read is refused, naming it, where it is read for itself.
    try {
        return readRecords<R>(ruta);
    } catch (const Error &) {
        return {};
    }
}

} // namespace

ImportesExactos LeerImportes(const QString &raiz)
{
    ImportesExactos importes;
    const QString ruta = ArchivoImportes(raiz);
    if (!recordFileExists(ruta)) {
        importes.m_ausente = true;
        importes.m_motivo = QStringLiteral("no existe");
        return importes;
    }
    // No more than every amount of every member could need, and its seal, nor anything that is
    // no file of ours: such a file is not read, and the floats are all there is.
    const qint64 participes =
        std::max<qint64>(plainFileSize(ArchivoParticipes(raiz)), 0) / RegParticipe::Longitud;
    const qint64 maximo = (participes + 1) * 2 * 71 + 10LL * 71 + 1;
    std::optional<QByteArray> bytes;
    try {
        bytes = readSmallFile(ruta, maximo * RegImportePena::Longitud);
    } catch (const Error &e) {
        importes.m_motivo = QStringLiteral("no se puede leer (%1)").arg(razonDe(e, ruta));
        return importes;
    }
    if (!bytes) {
        importes.m_motivo = motivoNoArchivo(ruta);
        if (importes.m_motivo.isEmpty())
            importes.m_motivo =
                QStringLiteral("es mayor de lo que pueden ocupar los importes de la Peña");
        return importes;
    }
    if (bytes->isEmpty()) {
        // As good as missing: nothing says whether the floats are exact.
        importes.m_ausente = true;
        importes.m_motivo = QStringLiteral("está vacío");
        return importes;
    }
    if (const QString defecto = recordsDefect<RegImportePena>(*bytes, ruta); !defecto.isEmpty()) {
        importes.m_motivo = QStringLiteral("está dañado (%1)").arg(defecto);
        return importes;
    }
    QList<RegImportePena> registros = decodeRecords<RegImportePena>(*bytes);
    if (!registros.isEmpty() && registros[0].esSello()) {
        const RegImportePena sello = registros.takeFirst();
        if (sello.Apostante != nombreCorto(raiz)) {
            importes.m_motivo =
                QStringLiteral("es de otra Peña (\"%1\")").arg(sello.Apostante.trimmed());
            return importes;
        }
        if (sello.Centimos != comprobacion(sello.Apostante, registros)) {
            importes.m_motivo =
                QStringLiteral("está dañado (cortado o cambiado desde que se guardó)");
            return importes;
        }
    }
    for (const RegImportePena &r : registros)
        importes.m_centimos[{clave(r.Apostante), r.Jornada, r.Campo}] = r.Centimos;
    return importes;
}

QString AvisoImportes(const QString &raiz)
{
    const ImportesExactos importes = LeerImportes(raiz);
    QList<RegJornadaPena> jornadas;
    QList<RegParticipe> participes;
    try {
        jornadas = readRecords<RegJornadaPena>(ArchivoJornadas(raiz));
        participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    } catch (const Error &) {
        // Their own fault is what the player hears of where they are read.
        return {};
    }
    QString motivo = importes.motivo();
    if (importes.ausente()) {
        if (!hayAmbiguos(jornadas, participes))
            return {};
    } else if (motivo.isEmpty()) {
        const int n = importes.discordantes(jornadas, participes);
        if (n == 0)
            return {};
        motivo = n == 1 ? QStringLiteral("uno de sus importes no concuerda con los registros de "
                                         "la Peña, que otro programa cambió o son de otra Peña")
                        : QStringLiteral("%1 de sus importes no concuerdan con los registros de "
                                         "la Peña, que otro programa cambió o son de otra Peña")
                              .arg(n);
    }
    return QStringLiteral("No se pueden usar los céntimos exactos de los importes de la Peña que "
                          "guarda el archivo %1: %2. Los importes se muestran con los céntimos "
                          "que guardan sus registros, que a partir de 131.072 € pueden no ser "
                          "los exactos. Al guardar, el archivo se escribe de nuevo con los "
                          "importes que se muestran.")
        .arg(mostrada(ArchivoImportes(raiz)), motivo);
}

void AnadirImportes(RecordFileSet &conjunto, const QString &raiz, const ImportesExactos &importes,
                    const std::optional<QList<RegJornadaPena>> &jornadas,
                    const std::optional<QList<RegParticipe>> &participes)
{
    const QList<RegImportePena> registros = importes.registros();
    const QString ruta = ArchivoImportes(raiz);
    const bool necesario =
        !registros.isEmpty() || hayAmbiguos(leidosODados(jornadas, ArchivoJornadas(raiz)),
                                            leidosODados(participes, ArchivoParticipes(raiz)));
    if (!necesario && !recordFileExists(ruta))
        return;
    if (const QString motivo = motivoNoArchivo(ruta); !motivo.isEmpty()) {
        // Not ours to remove: a companion nobody needs is not written, one needed is refused.
        if (!necesario)
            return;
        throw Error(withReason(
            QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(ruta)), motivo));
    }
    RegImportePena sello;
    sello.Apostante = nombreCorto(raiz);
    sello.Jornada = 0;
    sello.Campo = qint16(CampoImporte::Sello);
    sello.Centimos = comprobacion(sello.Apostante, registros);
    QList<RegImportePena> todos{sello};
    todos += registros;
    conjunto.add(ruta, todos);
}

// ---------------------------------------------------------------- members

QList<RegParticipe> AbrirParticipes(const QString &raiz)
{
    const QString ruta = ArchivoParticipes(raiz);
    if (!QFileInfo::exists(ruta)) {
        DataFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadWrite)) {
            throw Error(withReason(QStringLiteral("No se pudo abrir el archivo %1.")
                                       .arg(QDir::toNativeSeparators(ruta)),
                                   archivo));
        }
    }
    return readRecords<RegParticipe>(ruta);
}

bool MismoApostante(const QString &a, const QString &b)
{
    return SinBlancos(a).toUpper() == SinBlancos(b).toUpper();
}

int BuscarApostante(const QList<RegParticipe> &participes, const QString &nombre)
{
    for (qsizetype i = 0; i < participes.size(); ++i) {
        if (participes[i].Apostante.trimmed() == nombre)
            return int(i);
    }
    return -1;
}

void PonerTextos(RegParticipe &p, const TextosParticipe &t)
{
    ponerTextos(p, t, CamposParticipe);
}

TextosParticipe TextosDe(const RegParticipe &p)
{
    return textosDe(p, CamposParticipe);
}

namespace {

// Whether a member other than the one at excluido already has the name.
bool NombreOcupado(const QList<RegParticipe> &participes, const QString &nombre, int excluido)
{
    // Compared as it would be stored: two names that differ past the field's end are one.
    const QString guardado = decltype(RegParticipe::Apostante)(nombre).text();
    for (qsizetype i = 0; i < participes.size(); ++i) {
        if (i != excluido && MismoApostante(participes[i].Apostante.text(), guardado))
            return true;
    }
    return false;
}

bool TieneCuotas(const RegParticipe &p)
{
    return std::any_of(p.Jugado.begin() + 1, p.Jugado.end(), [](float v) { return v > 0; });
}

} // namespace

namespace {

// The members file with the new members after the others. Amounts the companion still keeps
// under a new member's name are of a member gone (removed by a program that knows only the
// record files, or by an earlier release): they go in the same set, never to be taken for the
// new member's.
void EscribirParticipesNuevos(const QString &raiz, const QList<RegParticipe> &participes,
                              const QList<RegParticipe> &nuevos)
{
    ImportesExactos importes = LeerImportes(raiz);
    bool quitados = false;
    if (importes.motivo().isEmpty()) {
        for (const RegParticipe &p : nuevos)
            quitados = importes.quitar(p.Apostante) || quitados;
    }
    if (!quitados) {
        if (nuevos.size() == 1)
            appendRecord(ArchivoParticipes(raiz), nuevos[0]);
        else
            writeRecords(ArchivoParticipes(raiz), participes + nuevos);
        return;
    }
    const QList<RegParticipe> todos = participes + nuevos;
    RecordFileSet conjunto;
    conjunto.add(ArchivoParticipes(raiz), todos);
    AnadirImportes(conjunto, raiz, importes, std::nullopt, todos);
    conjunto.commit();
}

} // namespace

Resultado AnadirParticipe(const QString &raiz, const QString &temporada,
                          const TextosParticipe &textos)
{
    const QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    if (NombreOcupado(participes, textos[0], -1))
        return Resultado::Existe;
    RegParticipe nuevo;
    nuevo.Temporada = temporada;
    PonerTextos(nuevo, textos);
    EscribirParticipesNuevos(raiz, participes, {nuevo});
    return Resultado::Hecho;
}

Resultado ModificarParticipe(const QString &raiz, const QString &nombre,
                             const TextosParticipe &textos)
{
    const QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    const int i = BuscarApostante(participes, nombre);
    if (i < 0)
        return Resultado::NoEncontrado;
    if (NombreOcupado(participes, textos[0], i))
        return Resultado::Existe;
    QList<RegParticipe> cambiados = participes;
    PonerTextos(cambiados[i], textos);
    ImportesExactos importes = LeerImportes(raiz);
    importes.renombrar(participes[i].Apostante, cambiados[i].Apostante);
    importes.ajustar(cambiados);
    RecordFileSet conjunto;
    conjunto.add(ArchivoParticipes(raiz), cambiados);
    AnadirImportes(conjunto, raiz, importes, std::nullopt, cambiados);
    conjunto.commit();
    return Resultado::Hecho;
}

Resultado EliminarParticipe(const QString &raiz, const QString &nombre)
{
    const QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    const int i = BuscarApostante(participes, nombre);
    if (i < 0)
        return Resultado::NoEncontrado;
    if (TieneCuotas(participes[i]))
        return Resultado::ConCuotas;
    // The member's exact amounts (its shares of past jornadas) go with it, in one set, so that
    // no member who takes the name later finds them.
    ImportesExactos importes = LeerImportes(raiz);
    if (importes.motivo().isEmpty() && importes.quitar(participes[i].Apostante)) {
        QList<RegParticipe> quedan = participes;
        quedan.removeAt(i);
        RecordFileSet conjunto;
        conjunto.add(ArchivoParticipes(raiz), quedan);
        AnadirImportes(conjunto, raiz, importes, std::nullopt, quedan);
        conjunto.commit();
        return Resultado::Hecho;
    }
    RecordFile(ArchivoParticipes(raiz), RegParticipe::Longitud)
        .removeRecord(i + 1, ArchivoParticipesTemporal(raiz));
    return Resultado::Hecho;
}

QList<FilaParticipe> FilasOrdenadas(const QList<RegParticipe> &participes,
                                    const ImportesExactos &importes)
{
    QList<FilaParticipe> filas;
    filas.reserve(participes.size());
    for (const RegParticipe &p : participes) {
        FilaParticipe fila{p.Apostante.trimmed(), {}};
        for (int j = 0; j < int(fila.jugado.size()); ++j)
            fila.jugado[j] = importes.jugado(p, j).value_or(CentimosDe(p.Jugado[j]));
        filas.append(fila);
    }
    std::stable_sort(filas.begin(), filas.end(),
                     [](const FilaParticipe &a, const FilaParticipe &b) {
                         return AntesEnNombre(a.nombre, b.nombre);
                     });
    return filas;
}

// ---------------------------------------------------------------- stakes

int ValorJornada(const QString &texto)
{
    const QString t = SinBlancos(texto);
    int valor = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            break;
        valor = std::min(valor * 10 + (c.unicode() - u'0'), 1000000);
    }
    return valor;
}

std::optional<qint64> ValorImporte(const QString &texto)
{
    return LeerImporte(texto).centimos;
}

FalloCuotas ComprobarCuotas(bool apostanteElegido, const QString &importe, const QString &primera,
                            const QString &ultima)
{
    if (!apostanteElegido)
        return FalloCuotas::SinApostante;
    if (importe.trimmed().isEmpty() || importe == QLatin1String(","))
        return FalloCuotas::SinImporte;
    if (!ValorImporte(importe))
        return FalloCuotas::ImporteNoValido;
    if (primera.isEmpty())
        return FalloCuotas::SinPrimera;
    const int desde = ValorJornada(primera);
    const int hasta = ValorJornada(ultima);
    if (desde > hasta)
        return FalloCuotas::FinalMenor;
    if (desde > Jornadas)
        return FalloCuotas::PrimeraMayor;
    if (hasta > Jornadas)
        return FalloCuotas::UltimaMayor;
    return FalloCuotas::Ninguno;
}

QString NumeroSimple(qint64 centimos)
{
    const quint64 valor = centimos < 0 ? 0 - quint64(centimos) : quint64(centimos);
    QString texto = (centimos < 0 ? QStringLiteral("-") : QString()) + QString::number(valor / 100);
    if (const quint64 resto = valor % 100; resto != 0) {
        texto += u',' + QString::number(resto / 10);
        if (resto % 10 != 0)
            texto += QString::number(resto % 10);
    }
    return texto;
}

bool IntroducirCuotas(const QString &raiz, const QString &nombre, qint64 centimos, int primera,
                      int ultima, const AvisosCuotas &avisos)
{
    QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    const int i = BuscarApostante(participes, nombre);
    if (i < 0)
        return false;
    if (centimos < 0)
        throw Error(QStringLiteral("El importe %1 no es válido.").arg(NumeroSimple(centimos)));
    ImportesExactos importes = LeerImportes(raiz);
    RegParticipe &participe = participes[i];
    for (int j = std::max(primera, 1); j <= std::min(ultima, Jornadas); ++j) {
        if (LeerJornada(raiz, j).Cerrada) {
            avisos.cerrada(j);
            continue;
        }
        if (participe.Jugado[j] > 0) {
            const qint64 actual =
                importes.jugado(participe, j).value_or(CentimosDe(participe.Jugado[j]));
            const Sustitucion respuesta = avisos.sustituir(j, actual);
            if (respuesta == Sustitucion::No)
                continue;
            if (respuesta == Sustitucion::Cancelar)
                break;
        }
        participe.Jugado[j] = ImporteSimple(centimos);
        importes.ponerJugado(participe, j, ExactoFueraDeCampo(centimos));
    }
    importes.ajustar(participes);
    RecordFileSet conjunto;
    conjunto.add(ArchivoParticipes(raiz), participes);
    AnadirImportes(conjunto, raiz, importes, std::nullopt, participes);
    conjunto.commit();
    return true;
}

} // namespace pena

namespace pena {

// ---------------------------------------------------------------- backup

namespace {

void copiarArchivo(const QString &origen, const QString &destino)
{
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) {
        throw Error(
            QStringLiteral("No se pudo leer el archivo %1.").arg(QDir::toNativeSeparators(origen)));
    }
    SaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly)) {
        throw Error(withReason(QStringLiteral("No se pudo escribir el archivo %1.")
                                   .arg(QDir::toNativeSeparators(destino)),
                               salida));
    }
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 16);
        if (bloque.isEmpty() && entrada.error() != QFileDevice::NoError)
            break;
        salida.write(bloque);
    }
    if (entrada.error() != QFileDevice::NoError) {
        throw Error(QStringLiteral("No se pudo copiar el archivo %1.")
                        .arg(QDir::toNativeSeparators(origen)));
    }
    if (!salida.commit()) {
        throw Error(withReason(QStringLiteral("No se pudo copiar el archivo %1.")
                                   .arg(QDir::toNativeSeparators(origen)),
                               salida));
    }
}

} // namespace

ResultadoCopia CopiaSeguridad(const QString &raiz, const QString &carpeta)
{
    const QFileInfo stem(SinBlancos(raiz));
    const QString propia = QFileInfo(stem.absolutePath()).canonicalFilePath();
    const QString destino = QFileInfo(carpeta).canonicalFilePath();
    if (!propia.isEmpty() && propia == destino)
        return ResultadoCopia::MismaCarpeta;
    const QString corto = stem.fileName();
    const QString origen = stem.filePath();
    const QString importes = joinPath(carpeta, corto + QStringLiteral(".cnt"));
    if (!removeFile(importes)) {
        throw Error(withReason(QStringLiteral("No se pudo borrar el archivo %1.")
                                   .arg(QDir::toNativeSeparators(importes)),
                               systemReason(errno)));
    }
    for (const QString &ext :
         {QStringLiteral(".jrn"), QStringLiteral(".ptc"), QStringLiteral(".nmp")})
        copiarArchivo(origen + ext, joinPath(carpeta, corto + ext));
    if (recordFileExists(ArchivoImportes(origen)))
        copiarArchivo(ArchivoImportes(origen), importes);
    return ResultadoCopia::Hecho;
}

// ---------------------------------------------------------------- import

QList<TextosImportar> ListarParticipes(const QString &rutaParticipes)
{
    QList<TextosImportar> filas;
    for (const RegParticipe &p : readRecords<RegParticipe>(rutaParticipes)) {
        TextosImportar t = {p.Apostante.text(), p.DNI.text(),       p.Domicilio.text(),
                            p.CP.text(),        p.Ciudad.text(),    p.Provincia.text(),
                            p.Telefono1.text(), p.Telefono2.text(), p.Email.text(),
                            p.Cuenta.text()};
        // A field never assigned holds NULs: it is as empty as a blank one.
        for (QString &texto : t)
            texto.replace(QChar(0), u' ');
        filas.append(t);
    }
    return filas;
}

namespace {

// The member form's order of an import row: Apostante, Domicilio, Ciudad, CP, Provincia,
// Telefono1, Telefono2, Email, Cuenta, DNI; empty when the row has no name.
std::optional<TextosParticipe> formularioImportado(const TextosImportar &t)
{
    TextosImportar limpios;
    for (std::size_t k = 0; k < t.size(); ++k)
        limpios[k] = SinBlancos(t[k]);
    if (limpios[0].isEmpty())
        return std::nullopt;
    return TextosParticipe{limpios[0], limpios[2], limpios[4], limpios[3], limpios[5],
                           limpios[6], limpios[7], limpios[8], limpios[9], limpios[1]};
}

} // namespace

ResultadoImportar ImportarParticipe(const QString &raiz, const QString &temporada,
                                    const TextosImportar &t)
{
    const std::optional<TextosParticipe> formulario = formularioImportado(t);
    if (!formulario)
        return ResultadoImportar::SinNombre;
    return AnadirParticipe(raiz, temporada, *formulario) == Resultado::Existe
               ? ResultadoImportar::Existe
               : ResultadoImportar::Hecho;
}

bool ImportarParticipes(const QString &raiz, const QString &temporada,
                        const QList<TextosImportar> &lista,
                        const std::function<void(qsizetype, ResultadoImportar)> &resultado,
                        const AvanceDetenible &avance)
{
    const QList<RegParticipe> antes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    QList<RegParticipe> participes = antes;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        ResultadoImportar r = ResultadoImportar::SinNombre;
        if (const std::optional<TextosParticipe> formulario = formularioImportado(lista[i])) {
            r = ResultadoImportar::Existe;
            if (!NombreOcupado(participes, (*formulario)[0], -1)) {
                RegParticipe nuevo;
                nuevo.Temporada = temporada;
                PonerTextos(nuevo, *formulario);
                participes.append(nuevo);
                r = ResultadoImportar::Hecho;
            }
        }
        if (resultado)
            resultado(i, r);
        if (avance && avance(i + 1))
            return false;
    }
    if (participes.size() > antes.size())
        EscribirParticipesNuevos(raiz, antes, participes.mid(antes.size()));
    return true;
}

} // namespace pena
