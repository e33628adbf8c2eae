/*
 * Edits the columns of a set that lives in two files, a work file and the saved one, and keeps
 * them in step. Bulk edits pass through recorrerAmbos, which reads both files in blocks and writes
 * back what changed; single edits go straight to one record in each. A column is excluded by
 * setting its state byte, at offset 16, to '1' and played again with '0', so records are never
 * removed. The last functions bring the counts and price in EstadoCombinacion into line after an
 * edit.
 */
#include "edicioncolumnas.h"

#include "columns/boletos.h"
#include "common/combinacion.h"
#include "common/lectorcolumnas.h"
#include "common/operacionesboletos.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/systemreason.h"
#include "season/registros.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int L = RegColumna::Longitud;
constexpr qint64 RegistrosPorBloque = 65536;

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

[[noreturn]] void fallo(const char *texto, const QString &ruta)
{
    throw Error(QString::fromUtf8(texto).arg(mostrada(ruta)));
}

void abrir(QFile &f, QIODevice::OpenMode modo)
{
    if (!f.open(modo))
        fallo("No se pudo abrir el archivo %1.", f.fileName());
}

void leerEn(QFile &f, qint64 posicion, char *destino, qint64 bytes)
{
    // A short read counts as a failure, so callers never work on a half-filled buffer.
    if (!f.seek(posicion) || f.read(destino, bytes) != bytes)
        fallo("No se pudo leer el archivo %1.", f.fileName());
}

[[noreturn]] void noSeEscribe(const QFile &f)
{
    throw Error(withReason(
        QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(f.fileName())), f));
}

void escribirEn(QFile &f, qint64 posicion, const char *origen, qint64 bytes)
{
    if (!f.seek(posicion) || f.write(origen, bytes) != bytes)
        noSeEscribe(f);
}

// Both files together, block by block: `cambiar` edits a block of records in place and says
// whether it changed any; a changed block goes back to the work file, then to the saved one.
// The saved file's records past its own end are left alone.
template <class Cambiar>
void recorrerAmbos(const ArchivosConjunto &a, const DejarPasarEdicion &dejarPasar, Cambiar cambiar)
{
    DataFile trabajo(a.trabajo);
    DataFile guardado(a.guardado);
    abrir(trabajo, QIODevice::ReadWrite);
    abrir(guardado, QIODevice::ReadWrite);
    // The division drops an incomplete record at the end of a file.
    const qint64 n = trabajo.size() / L;
    const qint64 nGuardado = guardado.size() / L;
    QByteArray bloqueT(RegistrosPorBloque * L, Qt::Uninitialized);
    QByteArray bloqueG(RegistrosPorBloque * L, Qt::Uninitialized);
    for (qint64 desde = 0; desde < n; desde += RegistrosPorBloque) {
        const qint64 cuantos = std::min(RegistrosPorBloque, n - desde);
        // The saved file may be shorter. With 100000 work records and 70000 saved ones, the second
        // block starts at 65536 and takes 34464 and 4464; with 60000 saved the difference is
        // negative and the clamp gives 0.
        const qint64 cuantosG = std::clamp<qint64>(nGuardado - desde, 0, cuantos);
        leerEn(trabajo, desde * L, bloqueT.data(), cuantos * L);
        if (cuantosG > 0)
            leerEn(guardado, desde * L, bloqueG.data(), cuantosG * L);
        const auto [cambioT, cambioG] = cambiar(bloqueT.data(), cuantos, bloqueG.data(), cuantosG);
        if (cambioT)
            escribirEn(trabajo, desde * L, bloqueT.constData(), cuantos * L);
        if (cambioG)
            escribirEn(guardado, desde * L, bloqueG.constData(), cuantosG * L);
        // An empty function is allowed. The call comes between blocks, when the current one has
        // been handed to both files.
        if (dejarPasar)
            dejarPasar();
    }
    // Writes are buffered, so a full disk may show up only here.
    if (!trabajo.flush())
        noSeEscribe(trabajo);
    if (!guardado.flush())
        noSeEscribe(guardado);
}

} // namespace

ArchivosConjunto archivosConjunto(const EstadoCombinacion &estado, bool condicionada,
                                  const QString &rutaTrabajo)
{
    return {
        joinPath(rutaTrabajo, condicionada ? QStringLiteral("Cmb.tmp") : QStringLiteral("Red.tmp")),
        conjuntoJugado(estado, condicionada).ruta};
}

Duplicada buscarDuplicada(const QString &guardado, const std::array<char, 14> &signos)
{
    LectorColumnas lector(guardado, LectorColumnas::TodoElArchivo{});
    while (const char *r = lector.siguiente()) {
        // Excluded columns are compared too, and the first match ends the search; the caller
        // learns from the flag whether it is excluded.
        if (std::memcmp(r, signos.data(), 14) == 0)
            return {lector.numero(), r[16] == '1'};
    }
    return {};
}

QString textoDuplicada(const Duplicada &d)
{
    QString texto = QStringLiteral("Esta columna ya está incluida en la combinación, columna ") +
                    QString::number(d.numero);
    if (d.excluida)
        texto += QStringLiteral(", aunque está excluida manualmente. Puede anular la exclusión.");
    return texto;
}

void anadirColumna(const ArchivosConjunto &archivos, const RegColumna &columna)
{
    DataFile trabajo(archivos.trabajo);
    DataFile guardado(archivos.guardado);
    abrir(trabajo, QIODevice::ReadWrite);
    abrir(guardado, QIODevice::ReadWrite);
    // Rounded down to whole records, so the new column starts on a record boundary even if the
    // file ends in a fragment.
    const qint64 largoT = trabajo.size() / L * L;
    const qint64 largoG = guardado.size() / L * L;
    RegColumna paraGuardado = columna;
    // The saved file's new record takes the Pleno of its last record; the work file gets the
    // column as passed. An empty saved file has none to copy, so the column's own stays.
    if (largoG >= L) {
        char ultimo[L];
        leerEn(guardado, largoG - L, ultimo, L);
        paraGuardado.Pleno = RegColumna::decodeFrom(ultimo).Pleno;
    }
    try {
        escribirEn(trabajo, largoT, columna.encode().constData(), L);
        if (!trabajo.flush())
            noSeEscribe(trabajo);
        escribirEn(guardado, largoG, paraGuardado.encode().constData(), L);
        if (!guardado.flush())
            noSeEscribe(guardado);
    } catch (const Error &) {
        // If either write fails, both files are cut back to their earlier whole records, so that
        // one does not keep a column the other lacks.
        trabajo.resize(largoT);
        guardado.resize(largoG);
        throw;
    }
}

std::optional<Cuenta> cuentaDeTexto(const QString &texto)
{
    // The position in this list becomes the Cuenta value, so the order must follow that
    // enumeration.
    static const QString nombres[] = {QStringLiteral("Unos"), QStringLiteral("Equis"),
                                      QStringLiteral("Doses"), QStringLiteral("Variantes")};
    for (int k = 0; k < 4; ++k) {
        if (texto == nombres[k])
            return Cuenta(k);
    }
    return std::nullopt;
}

namespace {

// How many of the 14 signs at r are c: the zero bytes of r ^ c, eight at a time (the second
// word covers signs 6 to 13 and only its last six bytes are counted).
inline int contarSigno(const char *r, char c)
{
    constexpr quint64 unos = 0x0101010101010101ull;
    constexpr quint64 bajos = 0x7f7f7f7f7f7f7f7full;
    auto ceros = [&](quint64 x) {
        // After the exclusive or, a byte is zero exactly where the sign equals c.
        x ^= unos * quint8(c);
        // Sets the top bit of each non-zero byte. Adding 0x7f to seven bits gives at most 0xfe, so
        // nothing carries into the next byte: 0x00 becomes 0x7f, top bit clear, and 0x01 becomes
        // 0x80. The inversion below then leaves one bit per match, ready for popcount.
        const quint64 t = ((x & bajos) + bajos) | x;
        return ~t & ~bajos;
    };
    quint64 a;
    quint64 b;
    // memcpy because r need not be aligned for a 64-bit read. The second word starts at 6 so as
    // not to read past sign 13; signs 6 and 7 are then in both words, and the mask drops them from
    // the second.
    std::memcpy(&a, r, 8);
    std::memcpy(&b, r + 6, 8);
    const quint64 altos = 0xffffffffffff0000ull; // bytes 8 to 13 of the column, little-endian
    return std::popcount(ceros(a)) + std::popcount(ceros(b) & altos);
}

// The criterion as bounds: a column stays while its count lies within [desde, hasta], or,
// for "Igual", while it does not.
struct Criterio
{
    char buscado;
    bool variantes;
    int desde;
    int hasta;
    bool fuera;

    // op 0 keeps counts up to lim, op 1 keeps counts from lim, and any other op drops exactly lim.
    // With lim 5, a count of 6 fails op 0 and passes op 1; with op 2 only 5 fails.
    Criterio(int op, int lim, Cuenta signo)
        : buscado(signo == Cuenta::Equis   ? 'X'
                  : signo == Cuenta::Doses ? '2'
                                           : '1'),
          variantes(signo == Cuenta::Variantes), desde(op == 0 ? 0 : lim),
          hasta(op == 1 ? 14 : lim), fuera(op != 0 && op != 1)
    {
    }

    bool cumple(const char *apu) const
    {
        int k = contarSigno(apu, buscado);
        // For Variantes the ones were counted, and the rest of the 14 are variants: 9 ones give 5.
        if (variantes)
            k = 14 - k;
        const bool dentro = k >= desde && k <= hasta;
        return dentro != fuera;
    }
};

} // namespace

bool Cumple(const char *apu, int op, int lim, Cuenta signo)
{
    return Criterio(op, lim, signo).cumple(apu);
}

// Only adds exclusions: a column that meets the criterion but was already excluded stays so.
// Returns how many columns of the work file are still played.
qint64 eliminarPorCriterio(const ArchivosConjunto &archivos, int op, int lim, Cuenta signo,
                           const DejarPasarEdicion &dejarPasar)
{
    qint64 jugadas = 0;
    const Criterio criterio(op, lim, signo);
    recorrerAmbos(archivos, dejarPasar, [&](char *t, qint64 n, char *g, qint64 nG) {
        bool cambioT = false;
        bool cambioG = false;
        for (qint64 i = 0; i < n; ++i) {
            char *r = t + i * L;
            if (!criterio.cumple(r)) {
                // Testing first keeps an unchanged block from being written back. The two files
                // are tested apart because their states may differ.
                if (r[16] != '1') {
                    r[16] = '1';
                    cambioT = true;
                }
                if (i < nG && g[i * L + 16] != '1') {
                    g[i * L + 16] = '1';
                    cambioG = true;
                }
            }
            // Counted after the marking above, so the total already reflects this edit.
            if (r[16] == '0')
                ++jugadas;
        }
        return std::pair{cambioT, cambioG};
    });
    return jugadas;
}

// Turns each '1' state back to '0' in both files and returns the number of work records, not the
// number changed.
qint64 jugarTodas(const ArchivosConjunto &archivos, const DejarPasarEdicion &dejarPasar)
{
    qint64 registros = 0;
    recorrerAmbos(archivos, dejarPasar, [&](char *t, qint64 n, char *g, qint64 nG) {
        bool cambioT = false;
        bool cambioG = false;
        for (qint64 i = 0; i < n; ++i) {
            if (t[i * L + 16] == '1') {
                t[i * L + 16] = '0';
                cambioT = true;
            }
            if (i < nG && g[i * L + 16] == '1') {
                g[i * L + 16] = '0';
                cambioG = true;
            }
        }
        registros += n;
        return std::pair{cambioT, cambioG};
    });
    return registros;
}

void cambiarEstado(const ArchivosConjunto &archivos, qint64 r, char estado)
{
    for (const QString &ruta : {archivos.trabajo, archivos.guardado}) {
        DataFile f(ruta);
        abrir(f, QIODevice::ReadWrite);
        // Records are numbered from 1, and r * L must fit in the file, so a fragment at the end is
        // not taken for a record.
        if (r < 1 || r * L > f.size())
            fallo("No se pudo leer el archivo %1.", ruta);
        escribirEn(f, (r - 1) * L + 16, &estado, 1);
        if (!f.flush())
            noSeEscribe(f);
    }
}

qint64 contarJugadas(const QString &trabajo)
{
    qint64 jugadas = 0;
    LectorColumnas lector(trabajo, LectorColumnas::TodoElArchivo{}, int(RegistrosPorBloque));
    while (const char *r = lector.siguiente())
        jugadas += r[16] == '0' ? 1 : 0;
    return jugadas;
}

QList<RegColumna> leerPagina(const QString &trabajo, qint64 primera, int cuantas)
{
    QList<RegColumna> pagina;
    DataFile f(trabajo);
    abrir(f, QIODevice::ReadOnly);
    const qint64 n = f.size() / L;
    // The last page may be short: with 20 records, primera 17 and cuantas 8, hasta is 20 and four
    // records are read. Starting at 21 gives hasta below primera and an empty page.
    const qint64 hasta = std::min(n, primera + cuantas - 1);
    if (primera < 1 || hasta < primera)
        return pagina;
    QByteArray datos((hasta - primera + 1) * L, Qt::Uninitialized);
    leerEn(f, (primera - 1) * L, datos.data(), datos.size());
    for (qint64 i = 0; i <= hasta - primera; ++i)
        pagina.append(RegColumna::decodeFrom(datos.constData() + i * L));
    return pagina;
}

// The smallest step that brings n / e below the limit, capped at 1000. For n = 100000, steps 1 to
// 3 give 100000, 50000 and 33333, and step 4 gives 25000, so 4 is returned.
int pasoEscrol(qint64 n)
{
    for (int e = 1; e < 1000; ++e) {
        if (n / e < 32767)
            return e;
    }
    return 1000;
}

qint64 maximoEscrol(qint64 n, int paso)
{
    // Rounds up so that a last partial step is still reachable: 100001 with step 4 gives 25001.
    // The step must not be zero.
    return (n + paso - 1) / paso;
}

std::array<std::optional<PronosticoBase::Partido>, 14> partidosJornada(const QString &rutaTemporada,
                                                                       int jornada)
{
    std::array<std::optional<PronosticoBase::Partido>, 14> partidos{};
    const QString ruta = joinPath(rutaTemporada, ArchivoQuiniela);
    // Without a season folder or its file all fourteen entries stay empty; this is not an error.
    if (rutaTemporada.isEmpty() || !recordFileExists(ruta))
        return partidos;
    int fila = 0;
    for (const RegPartidoQuiniela &r : readRecords<RegPartidoQuiniela>(ruta)) {
        if (r.Jornada != jornada)
            continue;
        partidos[fila] = PronosticoBase::Partido{r.EquipoLocal.trimmed(),
                                                 r.EquipoVisitante.trimmed(), r.Division};
        // fila counts only matches of this jornada; stopping at 14 keeps the index inside the
        // array, and with fewer matches the rest stay empty.
        if (++fila == 14)
            break;
    }
    return partidos;
}

// Returns a reference into estado, so the caller can assign the count as well as read it.
qint32 &jugadasDe(EstadoCombinacion &estado, bool condicionada)
{
    return condicionada ? estado.NumColCnd : estado.NumColRed;
}

qint32 &registrosDe(EstadoCombinacion &estado, bool condicionada)
{
    return condicionada ? estado.NumRegCnd : estado.NumRegRed;
}

void mostrarConjuntoEditado(OperacionesBoletos &principal, bool condicionada)
{
    EstadoCombinacion &e = principal.estado();
    // Editing the conditioned set clears the reduced set's counts and all its levels before the
    // price is worked out again.
    if (condicionada) {
        e.NumRegRed = 0;
        e.NumColRed = 0;
        for (int k = 0; k < EstadoCombinacion::NumNiveles; ++k)
            e.setReducidas(k, std::nullopt);
        principal.PrecioComb();
        return;
    }
    // Editing the reduced set updates just the level in use, and the price comes from its played
    // columns; with no records there is no price.
    e.setReducidas(e.Reduce, e.NumColRed);
    if (e.NumRegRed < 1)
        e.setPrecio(std::nullopt);
    else
        e.setPrecio(PrecioApuesta() * double(e.NumColRed));
}

void completarAleatoria(OperacionesBoletos &principal, bool condicionada)
{
    if (condicionada)
        principal.AleatoriaCon();
    else
        principal.AleatoriaRed();
    // Saved before mostrarConjuntoEditado, which may reset counts of the reduced set.
    principal.Guardar();
    mostrarConjuntoEditado(principal, condicionada);
}
