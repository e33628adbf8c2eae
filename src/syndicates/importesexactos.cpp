/*
 * Keeps, beside a syndicate's records, the exact cents of amounts that a 32-bit float field cannot
 * give back, and works out which cents a stored field stands for. LeerImportes loads the companion
 * file into a map keyed by name, jornada and field code; when it can't, the map stays empty and
 * m_motivo says why. Lookups by jornada or member go through buscar, which gives the kept cents
 * while they still convert to the float in the record, so an amount changed elsewhere falls back
 * on its own float. After callers have changed entries, AnadirImportes pins the saved totals,
 * turns the map into records, puts a seal before them and adds them to the set of files to write.
 * AvisoImportes words the message for a companion that can't be used or disagrees with the
 * records.
 */
#include "importesexactos.h"

#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/systemreason.h"
#include "syndicates/rutaspena.h"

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

// The whole cents nearest to a float field. NaN reads as 0 and an infinity as the limit of its
// sign, so the result can enter integer sums.
qint64 CentimosDe(float campo)
{
    // Thirteen digits of euros, as far as any amount is read.
    constexpr double Max = 1e15;
    // Widened before multiplying: a float's 24 significant bits times 100 fit in a double's 53, so
    // the product is exact and the one rounding is llround's.
    const double centimos = double(campo) * 100;
    if (std::isnan(centimos))
        return 0;
    // The clamp comes first because llround has no defined result for a value outside 64 bits.
    // Halves round away from zero.
    return std::llround(std::clamp(centimos, -Max, Max));
}

// Tests whether the neighbouring cent gives the same float. Up to 131.072 € floats lie less than a
// cent apart and it can't; from there the step is 1/64 €, and 131.072,01 and 131.072,02 both
// become 131072.015625.
bool Ambiguo(float campo)
{
    const qint64 c = CentimosDe(campo);
    return ImporteSimple(c + 1) == campo || ImporteSimple(c - 1) == campo;
}

// How many cents the amount behind a float may differ from the one CentimosDe reads. A float that
// stands for one amount gives 0, as does one that is not finite, which has no next float to
// measure against.
qint64 HolguraDe(float campo)
{
    if (!std::isfinite(campo) || !Ambiguo(campo))
        return 0;
    const float a = std::fabs(campo);
    // The gap to the next float away from zero; fabs makes a negative amount measure the same as
    // its positive.
    const double paso =
        double(std::nextafter(a, std::numeric_limits<float>::infinity())) - double(a);
    // Amounts sharing a float lie within half a step on either side of it, so a whole step covers
    // them. Rounded up: just above 131.072 € the step is 1,5625 cents, giving 2.
    return qint64(std::ceil(paso * 100));
}

// The cents to keep in the companion, or nothing when the float alone reads back as them. 13107202
// becomes 131072.015625 and reads back as 13107202, so nothing is kept; 13107201 becomes the same
// float, reads back one cent higher, and is kept.
std::optional<qint64> ExactoFueraDeCampo(qint64 centimos)
{
    if (CentimosDe(ImporteSimple(centimos)) == centimos)
        return std::nullopt;
    return centimos;
}

namespace {

// Thirteen digits of euros, as far as any amount is read: sums of a season's sheets stay far
// inside 64 bits.
constexpr qint64 MaxCentimos = 1'000'000'000'000'000;

// The shared end of the sums and products: an overflow or a result beyond MaxCentimos either way
// becomes "no amount", which the next operation passes on.
std::optional<qint64> acotado(bool desbordado, qint64 valor)
{
    if (desbordado || valor > MaxCentimos || valor < -MaxCentimos)
        return std::nullopt;
    return valor;
}

} // namespace

// An absent factor or a result out of range gives nothing, so a chain of calls needs a single
// check at its end.
std::optional<qint64> ProductoCentimos(std::optional<qint64> a, qint64 b)
{
    if (!a)
        return std::nullopt;
    qint64 r = 0;
    // The builtin reports overflow instead of leaving it undefined, as a plain signed
    // multiplication would; r is used only if acotado accepts it.
    const bool desbordado = __builtin_mul_overflow(*a, b, &r);
    return acotado(desbordado, r);
}

std::optional<qint64> SumaCentimos(std::optional<qint64> a, std::optional<qint64> b)
{
    if (!a || !b)
        return std::nullopt;
    qint64 r = 0;
    const bool desbordado = __builtin_add_overflow(*a, *b, &r);
    return acotado(desbordado, r);
}

// The total less the expenses, held at 0 when the expenses are larger. An absent total stays
// absent rather than turning into 0.
std::optional<qint64> NetoCentimos(std::optional<qint64> total, qint64 gastos)
{
    const std::optional<qint64> n = SumaCentimos(total, -gastos);
    return n ? std::optional(std::max<qint64>(*n, 0)) : n;
}

// Prefers a recomputed amount to the float's own reading, provided it converts to that very float.
// With the field at 131072.015625, a computed 13107201 is returned, while CentimosDe alone would
// say 13107202; a computed amount giving another float is ignored.
qint64 ImporteGuardado(float campo, std::optional<qint64> calculado)
{
    if (calculado && ImporteSimple(*calculado) == campo)
        return *calculado;
    return CentimosDe(campo);
}

// Works out two totals: the one the present prizes and hit counts make, and the one that was
// saved. They part when hit counts change after the save, since the new total no longer converts
// to the stored float. Each amount takes the kept cents first and its float last.
CobradoJornada CobradoDe(const RegJornadaPena &r, const ExactosJornada &e)
{
    CobradoJornada c;
    std::optional<qint64> total = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        c.premios[k] = e.premios[k].value_or(CentimosDe(r.Premio[k]));
        // A negative hit count counts as 0. Once a product or sum passes the limit the total stays
        // absent through the remaining rows.
        total = SumaCentimos(total,
                             ProductoCentimos(c.premios[k], std::max<qint64>(r.Acertadas[k], 0)));
    }
    c.total = total;
    c.gastos = e.gastos.value_or(CentimosDe(r.Gastos));
    c.totalGuardado = e.totalCobrado.value_or(ImporteGuardado(r.TotalCobrado, total));
    // Taken from the saved total, not the recomputed one, so the amount to share is compared with
    // what it was derived from at the save.
    c.netoGuardado = NetoCentimos(c.totalGuardado, c.gastos);
    c.aRepartirGuardado = e.aRepartir.value_or(ImporteGuardado(r.ARepartir, c.netoGuardado));
    return c;
}

// Stricter than ExactoFueraDeCampo: it keeps the cents whenever the float is ambiguous, even if it
// reads back right. 13107202 is kept here though not there, which lets a later lookup know it as
// exact and leave no margin.
std::optional<qint64> CuotaExacta(qint64 centimos)
{
    if (Ambiguo(ImporteSimple(centimos)))
        return centimos;
    return ExactoFueraDeCampo(centimos);
}

namespace {

// The whole fixed-width field, padding included, so two names match only byte for byte and
// registros can copy the key straight back into a record.
QByteArray clave(const FixedText<35> &apostante)
{
    return QByteArray(apostante.data(), FixedText<35>::Size);
}

// The name part under which a jornada's own amounts are filed. They share one map with the
// members' amounts, and comparing with this key is how the methods tell the two kinds apart.
const QByteArray &claveJornada()
{
    static const QByteArray blancos = clave(FixedText<35>(u""));
    return blancos;
}

// Prize k has the code Premio + k, so the codes following Premio must stay free for the other
// prizes. exactoDe undoes this sum.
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

// Returns a reference so that one function serves both reading and filling. Codes without a case
// are taken as prizes and index the array by their distance from Premio, so pass only codes that
// camposJornada hands out.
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

// Kept cents count only while they still convert to the float now in the record. If another
// program rewrote the amount, the entry is stale and the caller gets nothing.
std::optional<qint64> ImportesExactos::buscar(const Clave &c, float campo) const
{
    const auto it = m_centimos.find(c);
    if (it == m_centimos.end() || ImporteSimple(it->second) != campo)
        return std::nullopt;
    return it->second;
}

qint64 ImportesExactos::holgura(const Clave &c, float campo) const
{
    // A sound companion without the amount does not make its float exact: one written again
    // after it was lost holds none of the cents that were lost with it.
    return buscar(c, campo) ? 0 : HolguraDe(campo);
}

// Nothing to keep means removing the entry, so cents from an earlier save can't outlive the amount
// they belonged to.
void ImportesExactos::poner(const Clave &c, std::optional<qint64> centimos)
{
    if (centimos)
        m_centimos[c] = *centimos;
    else
        m_centimos.erase(c);
}

// Gathers the kept cents that agree with the record r. sabidos ends false if the companion could
// not be used or if an entry contradicts r; a merely absent entry leaves it as it was.
ExactosJornada ImportesExactos::jornada(int j, const RegJornadaPena &r) const
{
    ExactosJornada e;
    e.sabidos = m_motivo.isEmpty();
    camposJornada(r, [&](CampoImporte campo, float valor) {
        const Clave c{claveJornada(), qint16(j), qint16(campo)};
        exactoDe(e, campo) = buscar(c, valor);
        // Present in the map yet refused by buscar: the record was changed without the companion.
        if (!exactoDe(e, campo) && m_centimos.find(c) != m_centimos.end())
            e.sabidos = false;
    });
    return e;
}

// j indexes the member's array directly, unlike the jornada records, which are found at j - 1. Out
// of range gives nothing instead of reading past the array.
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

// Counts the entries that no longer match a record: the jornada or member is gone, the number is
// out of range, or the cents convert to another float.
int ImportesExactos::discordantes(const QList<RegJornadaPena> &jornadas,
                                  const QList<RegParticipe> &participes) const
{
    // emplace leaves the first entry in place, so among members with the same name the first in
    // the file is the one compared.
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
            // jugado and obtenido look the entry up again under the member's key, which adds the
            // range check and the comparison with the float.
            concuerda = (campo == qint16(CampoImporte::Jugado) ? jugado(*p->second, j)
                                                               : obtenido(*p->second, j))
                            .has_value();
        }
        n += concuerda ? 0 : 1;
    }
    return n;
}

// Replaces all the amounts of jornada j: those that e lacks are erased. The blank record serves
// only to run through the field codes, and the copy is there because exactoDe needs an object it
// can modify.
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

// Moves a member's entries to the new name, keeping jornada, field and cents.
void ImportesExactos::renombrar(const FixedText<35> &antes, const FixedText<35> &ahora)
{
    const QByteArray de = clave(antes);
    const QByteArray a = clave(ahora);
    // Needed before quitar: with equal names it would delete the very entries meant to be moved.
    if (de == a)
        return;
    // Entries left under the new name would otherwise mix with the moved ones wherever the latter
    // have no amount for the same jornada and field.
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

// Returns whether there was anything to remove.
bool ImportesExactos::quitar(const FixedText<35> &apostante)
{
    const QByteArray nombre = clave(apostante);
    const auto antes = m_centimos.size();
    std::erase_if(m_centimos, [&](const auto &e) { return std::get<0>(e.first) == nombre; });
    return m_centimos.size() != antes;
}

// Drops the jornada entries that no longer match these records; members' entries pass untouched,
// as the other overload deals with them.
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
        // erase returns the following element, which keeps the walk valid; the names bound to the
        // entry's key must not be used after it.
        it = sigue ? std::next(it) : m_centimos.erase(it);
    }
}

// The counterpart for members: an entry goes when its member is not in the list or its cents don't
// convert to the member's float. Jornada entries are left alone.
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

// Acts when the companion was missing or unusable and is about to be written anew. The saved
// totals can still be recomputed from the counts and prizes; once a count changes they can't. A
// total computed as 13107201 over the field 131072.015625 would then read 13107202, so it is
// stored now.
void ImportesExactos::fijarTotales(const QList<RegJornadaPena> &jornadas)
{
    if (m_motivo.isEmpty())
        return;
    for (int j = 1; j <= int(jornadas.size()); ++j) {
        const RegJornadaPena &r = jornadas[j - 1];
        const CobradoJornada c = CobradoDe(r, jornada(j, r));
        const auto fijar = [&](CampoImporte campo, float valor, qint64 mostrado) {
            const Clave k{claveJornada(), qint16(j), qint16(campo)};
            // Pins only a float that stands for several amounts, only cents that convert to it,
            // and never over an entry that already agrees.
            if (Ambiguo(valor) && ImporteSimple(mostrado) == valor && !buscar(k, valor))
                poner(k, mostrado);
        };
        fijar(CampoImporte::TotalCobrado, r.TotalCobrado, c.totalGuardado);
        fijar(CampoImporte::ARepartir, r.ARepartir, c.aRepartirGuardado);
    }
}

// Follows the map's key order, so the same entries produce the same records and hence the same
// seal.
QList<RegImportePena> ImportesExactos::registros() const
{
    QList<RegImportePena> out;
    out.reserve(qsizetype(m_centimos.size()));
    for (const auto &[c, centimos] : m_centimos) {
        RegImportePena r;
        // The key holds exactly Size bytes because it was made by clave; a shorter one would be
        // read past its end.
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

// Why what stands at `ruta` is no file the program reads or writes, in the words every data file
// gives; empty for a plain file or for nothing at all. The companion is the program's own file
// wherever the syndicate lies, so a link at its place is never followed.
QString motivoNoArchivo(const QString &ruta)
{
    struct stat st = {};
    // A failed lstat counts as nothing standing there.
    if (!savelayer::lstatPath(ruta, st) || S_ISREG(st.st_mode))
        return {};
    // lstat describes the link itself, so a link to a folder does not reach the directory case; a
    // link outside the data folder gets the general reason at the end.
    if (S_ISLNK(st.st_mode) && inDataFolder(ruta))
        return linkReason();
    if (S_ISDIR(st.st_mode))
        return systemReason(EISDIR);
    return notDataFileReason(ruta);
}

// The reason an Error about `ruta` gives after its name, or the whole description.
QString razonDe(const Error &e, const QString &ruta)
{
    // Cuts everything up to the path and its colon, and the final full stop, because the callers
    // put the result inside parentheses in a longer sentence.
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
    // Each byte is mixed in and multiplied, wrapping at 64 bits, so the order of the records
    // matters as well as their content. Changing a constant or the order would make companions
    // already sealed read as damaged.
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
    // The shift clears the top bit, so the value fits the signed field as a non-negative number.
    return qint64(h >> 1);
}

// The last part of the syndicate's path. Writer and reader both build it here, so the two agree
// however the name fits the field.
FixedText<35> nombreCorto(const QString &raiz)
{
    return FixedText<35>(QFileInfo(raiz).fileName());
}

// Starts at 1, so slot 0 of the arrays is not looked at.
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

// Lists handed in take precedence over what is on disk. A file that can't be read counts as having
// no records.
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

// A companion that can't be read does not throw: the reason goes into m_motivo. Entries are loaded
// after the checks have passed, so a reason always comes with an empty map. m_ausente marks a
// missing or empty file, which AvisoImportes treats more mildly than a damaged one.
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
    // Counted in records, with one member to spare. Ten members give 11 × 2 × 71 + 10 × 71 + 1 =
    // 2273; a missing members' file still allows 853.
    const qint64 maximo = (participes + 1) * 2 * 71 + 10LL * 71 + 1;
    std::optional<QByteArray> bytes;
    try {
        bytes = readSmallFile(ruta, maximo * RegImportePena::Longitud, {.noFollow = true});
    } catch (const Error &e) {
        importes.m_motivo = QStringLiteral("no se puede leer (%1)").arg(razonDe(e, ruta));
        return importes;
    }
    // No bytes means either something other than a plain file or one above the limit;
    // motivoNoArchivo tells them apart, its empty answer leaving the size as the cause.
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
        // Taken out of the list because the check covers only the records after it.
        const RegImportePena sello = registros.takeFirst();
        // The check below uses the name inside the seal, so a companion copied whole from another
        // syndicate would pass it; this comparison is what catches that case.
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
    // With a repeated key the last record wins.
    for (const RegImportePena &r : registros)
        importes.m_centimos[{clave(r.Apostante), r.Jornada, r.Campo}] = r.Centimos;
    return importes;
}

// Returns an empty text when there is nothing to tell the player.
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
    // Tested before the reason, since an absent companion has one too. Its absence matters only if
    // some float is ambiguous; a damaged one is reported in any case.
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
    // Both texts go in through one arg call, which substitutes in a single pass, so a "%2" inside
    // the path is not taken for a placeholder.
    return QStringLiteral("No se pueden usar los céntimos exactos de los importes de la Peña que "
                          "guarda el archivo %1: %2. Los importes se muestran con los céntimos "
                          "que guardan sus registros, que a partir de 131.072 € pueden no ser "
                          "los exactos. Al guardar, el archivo se escribe de nuevo con los "
                          "importes que se muestran.")
        .arg(mostrada(ArchivoImportes(raiz)), motivo);
}

// Adds the companion to the files being saved, with the jornadas and members given, or those on
// disk where none are.
void AnadirImportes(RecordFileSet &conjunto, const QString &raiz, const ImportesExactos &importes,
                    const std::optional<QList<RegJornadaPena>> &jornadas,
                    const std::optional<QList<RegParticipe>> &participes)
{
    const QList<RegJornadaPena> registrosJornadas = leidosODados(jornadas, ArchivoJornadas(raiz));
    ImportesExactos escritos = importes;
    // Must come before registros, or the pinned totals would not reach the file.
    escritos.fijarTotales(registrosJornadas);
    const QList<RegImportePena> registros = escritos.registros();
    const QString ruta = ArchivoImportes(raiz);
    // Ambiguous floats call for a companion even without entries: a file holding just the seal
    // says on the next read that nothing was lost.
    const bool necesario =
        !registros.isEmpty() ||
        hayAmbiguos(registrosJornadas, leidosODados(participes, ArchivoParticipes(raiz)));
    // An existing companion that is no longer needed is still rewritten, with the seal alone, so
    // that its old entries don't remain.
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
    // Computed over the same name and record order that LeerImportes will check, and placed first,
    // where it looks for the seal.
    sello.Centimos = comprobacion(sello.Apostante, registros);
    QList<RegImportePena> todos{sello};
    todos += registros;
    conjunto.add(ruta, todos);
}

} // namespace pena
