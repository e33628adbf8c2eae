#include "generation/ajuste.h"

#include "common/recordfile.h"
#include "generation/archivocolumnas.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr char Signos[] = {'1', 'X', '2'};
constexpr int PosEstado = 16;

// Every column's signs numbered in base 3, match 1 the lowest digit; -1 for a sign outside
// "1", "X", "2".
qint64 codigoSignos(const char *signos)
{
    qint64 c = 0;
    for (int m = 13; m >= 0; --m) {
        const int s = signos[m] == '1' ? 0 : signos[m] == 'X' ? 1 : signos[m] == '2' ? 2 : -1;
        if (s < 0)
            return -1;
        c = c * 3 + s;
    }
    return c;
}

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

// Columns of the base numbered in mixed radix over each match's marked signs.
struct RadixBase
{
    // A match with more than one sign marked, in match order: each takes a word of a draw.
    struct Eleccion
    {
        int partido;
        quint32 marcados;
        qint32 peso;
        std::array<char, 3> signo;
    };
    std::array<Eleccion, 14> elecciones{};
    int conEleccion = 0;
    std::array<char, 14> fijas{}; // each match's sign where only one is marked
    qint64 columnas = 1;
    // Each match's byte to its part of the number; far below zero for a sign it has not marked,
    // so that any such sign leaves the sum of the 14 below zero.
    std::array<std::array<qint32, 256>, 14> parte{};

    explicit RadixBase(const PronosticoBase::Marcas &marcas)
    {
        constexpr qint32 Fuera = std::numeric_limits<qint32>::min() / 16;
        std::array<int, 14> marcados{};
        std::array<qint64, 14> peso{};
        std::array<std::array<char, 3>, 14> signo{};
        for (int m = 13; m >= 0; --m) {
            parte[m].fill(Fuera);
            int k = 0;
            for (int s = 0; s < 3; ++s) {
                if (!marcas[m][s])
                    continue;
                parte[m][quint8(Signos[s])] = qint32(k * columnas);
                signo[m][k++] = Signos[s];
            }
            if (k == 0)
                throw Error(QStringLiteral("La Quiniela Base no está completa."));
            marcados[m] = k;
            peso[m] = columnas;
            columnas *= k;
        }
        for (int m = 0; m < 14; ++m) {
            fijas[m] = signo[m][0];
            if (marcados[m] > 1)
                elecciones[conEleccion++] = {m, quint32(marcados[m]), qint32(peso[m]), signo[m]};
        }
    }

    // -1 for a column outside the base.
    qint64 codigo(const char *signos) const
    {
        qint32 c = 0;
        for (int m = 0; m < 14; ++m)
            c += parte[m][quint8(signos[m])];
        return c < 0 ? -1 : c;
    }
};

// The one drawing rule both growing routines share, so they see the same columns: each match
// with a choice takes one word of the generator, in match order, scaled as bounded() scales it.
// The words come in one call per draw, the same words as a bounded() call per match.
std::array<char, 14> sortear(const RadixBase &b, QRandomGenerator &azar, qint64 *codigo)
{
    std::array<quint32, 14> palabras;
    azar.fillRange(palabras.data(), b.conEleccion);
    std::array<char, 14> col = b.fijas;
    qint32 c = 0;
    for (int j = 0; j < b.conEleccion; ++j) {
        const RadixBase::Eleccion &e = b.elecciones[size_t(j)];
        const int p = int((quint64(palabras[size_t(j)]) * e.marcados) >> 32);
        col[size_t(e.partido)] = e.signo[size_t(p)];
        c += p * e.peso;
    }
    if (codigo != nullptr)
        *codigo = c;
    return col;
}

// What each column of the base is in the file, by its first record, two bits a column: the
// draws look it up at random, and a table a quarter the size stays in the processor's caches.
class EstadoColumnas
{
public:
    enum Estado : quint8
    {
        Ausente,  // no record
        Excluida, // its first record excluded by hand
        Quieta,   // played, or an Estado neither "0" nor "1": a draw of it changes nothing
        Vuelve,   // excluded and drawn: its first record is to be played again
    };

    explicit EstadoColumnas(qint64 columnas) : m_bytes(size_t((columnas + 3) / 4), 0) {}

    Estado operator[](qint64 c) const
    {
        return Estado((m_bytes[size_t(c >> 2)] >> desplazamiento(c)) & 3);
    }
    // Brings c's entry towards the processor ahead of its use.
    void anticipar(qint64 c) const { __builtin_prefetch(m_bytes.data() + (c >> 2)); }
    void poner(qint64 c, Estado e)
    {
        quint8 &b = m_bytes[size_t(c >> 2)];
        b = quint8((b & ~(3 << desplazamiento(c))) | (e << desplazamiento(c)));
    }

private:
    static int desplazamiento(qint64 c) { return int(c & 3) * 2; }

    std::vector<quint8> m_bytes;
};

} // namespace

std::array<char, 14> ColumnaDeLaBase(const PronosticoBase::Marcas &marcas, QRandomGenerator &azar)
{
    return sortear(RadixBase(marcas), azar, nullptr);
}

bool CrecerConjunto(ConjuntoAjuste &conjunto, qint32 anadir, const PronosticoBase::Marcas &marcas,
                    const std::array<char, 2> &pleno, QRandomGenerator &azar,
                    const AvanceAjuste &avance)
{
    constexpr qint64 PorBloque = 8192;
    // How often a run of draws that add nothing reports: a stop is still seen at once.
    constexpr qint64 SorteosPorAviso = 4096;
    const RadixBase base(marcas);
    DataFile archivo(conjunto.ruta);
    if (!archivo.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(conjunto.ruta)));
    const auto noSeEscribe = [&] {
        throw Error(withReason(
            QStringLiteral("No se pudo escribir en el archivo %1.").arg(mostrada(conjunto.ruta)),
            archivo));
    };
    const qint64 inicial = archivo.size() / LongitudColumna;

    // The reading reports the count unchanged as it goes, so the run is live and can be stopped
    // from its start.
    EstadoColumnas columna(base.columnas);
    qint64 sinJugar = base.columnas;
    {
        LectorColumnas lector(conjunto.ruta, inicial, int(PorBloque));
        qint64 cuantos = 0;
        while (const char *bloque = lector.bloque(cuantos)) {
            for (const char *r = bloque; r < bloque + cuantos * LongitudColumna;
                 r += LongitudColumna) {
                const qint64 c = base.codigo(r);
                if (c < 0 || columna[c] != EstadoColumnas::Ausente)
                    continue;
                const char e = r[PosEstado];
                columna.poner(c, e == '1' ? EstadoColumnas::Excluida : EstadoColumnas::Quieta);
                sinJugar -= e == '0' ? 1 : 0;
            }
            if (avance && avance(conjunto.jugadas))
                return true;
        }
    }

    // The draws change memory only: new columns gather into a block appended whole, and the
    // columns played again are written in one pass at the end. The counts follow what reached
    // the file; the progress sees the draws as they come.
    QByteArray nuevas;
    nuevas.reserve(PorBloque * LongitudColumna);
    qint32 pendientes = 0;
    qint64 enArchivo = inicial;
    const auto escribirNuevas = [&] {
        if (nuevas.isEmpty())
            return;
        const qint64 posicion = enArchivo * LongitudColumna;
        if (!archivo.seek(posicion) || archivo.write(nuevas) != nuevas.size()) {
            archivo.resize(posicion); // no part of a block is left past the counted records
            noSeEscribe();
        }
        const qint32 cuantas = qint32(nuevas.size() / LongitudColumna);
        enArchivo += cuantas;
        conjunto.registros += cuantas;
        conjunto.jugadas += cuantas;
        pendientes -= cuantas;
        nuevas.clear();
    };

    // The draws come a few at a time, their entries of the table fetched while the generator
    // works; never more than the run is sure to make, so the generator ends where drawing one
    // at a time leaves it, unless the run is stopped part way through a few.
    constexpr qint64 PorTanda = 32;
    std::array<std::array<char, 14>, PorTanda> sorteadas;
    std::array<qint64, PorTanda> codigos;
    bool detenido = false;
    qint32 vuelven = 0;
    qint64 sinCambio = 0;
    for (qint32 contadas = 0; !detenido && contadas < anadir && sinJugar > 0;) {
        const qint64 tanda = std::min({PorTanda, qint64(anadir - contadas), sinJugar});
        for (qint64 k = 0; k < tanda; ++k) {
            sorteadas[size_t(k)] = sortear(base, azar, &codigos[size_t(k)]);
            columna.anticipar(codigos[size_t(k)]);
        }
        for (qint64 k = 0; k < tanda; ++k) {
            const qint64 c = codigos[size_t(k)];
            const EstadoColumnas::Estado estado = columna[c];
            const bool anadida = estado == EstadoColumnas::Ausente;
            if (anadida) {
                char r[LongitudColumna];
                std::memcpy(r, sorteadas[size_t(k)].data(), 14);
                std::memcpy(r + 14, pleno.data(), 2);
                r[PosEstado] = '0';
                nuevas.append(r, LongitudColumna);
                columna.poner(c, EstadoColumnas::Quieta);
            } else if (estado == EstadoColumnas::Excluida) {
                columna.poner(c, EstadoColumnas::Vuelve);
                ++vuelven;
            } else {
                if (++sinCambio % SorteosPorAviso == 0 && avance &&
                    avance(conjunto.jugadas + pendientes)) {
                    detenido = true;
                    break;
                }
                continue;
            }
            ++pendientes;
            ++contadas;
            --sinJugar;
            if (anadida && nuevas.size() == PorBloque * LongitudColumna)
                escribirNuevas();
            if (avance && avance(conjunto.jugadas + pendientes)) {
                detenido = true;
                break;
            }
        }
    }
    escribirNuevas();

    // The records played again, block by block in file order, so each column's first record
    // is the one met first; a stop asked now waits for the end, as the draws it would drop are
    // already shown.
    QByteArray bloque;
    for (qint64 desde = 0; desde < inicial && vuelven > 0; desde += PorBloque) {
        const qint64 cuantos = std::min(PorBloque, inicial - desde);
        const qint64 posicion = desde * LongitudColumna;
        bloque.resize(cuantos * LongitudColumna);
        if (!archivo.seek(posicion) || archivo.read(bloque.data(), bloque.size()) != bloque.size())
            throw Error(
                QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(conjunto.ruta)));
        qint32 mas = 0;
        for (char *r = bloque.data(); r < bloque.data() + bloque.size(); r += LongitudColumna) {
            const qint64 c = base.codigo(r);
            if (c >= 0 && columna[c] == EstadoColumnas::Vuelve) {
                columna.poner(c, EstadoColumnas::Quieta);
                r[PosEstado] = '0';
                ++mas;
            }
        }
        if (mas == 0)
            continue;
        if (!archivo.seek(posicion) || archivo.write(bloque) != bloque.size())
            noSeEscribe();
        conjunto.jugadas += mas;
        pendientes -= mas;
        vuelven -= mas;
        if (avance)
            avance(conjunto.jugadas + pendientes);
    }
    return detenido;
}

bool ReducirConjunto(ConjuntoAjuste &conjunto, qint32 quitar, QRandomGenerator &azar,
                     const AvanceAjuste &avance)
{
    constexpr qint64 PorBloque = 8192;
    const auto avisar = [&] { return avance && avance(conjunto.jugadas); };

    // Where the played records are: one byte a record, the file's states in order.
    DataFile archivo(conjunto.ruta);
    if (!archivo.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(conjunto.ruta)));
    const qint64 registros = archivo.size() / LongitudColumna;
    std::vector<char> quitado(size_t(registros), 0);
    qint64 jugadas = 0;
    {
        LectorColumnas lector(conjunto.ruta, registros, int(PorBloque));
        qint64 cuantos = 0;
        size_t i = 0;
        while (const char *r = lector.bloque(cuantos)) {
            for (qint64 k = 0; k < cuantos; ++k, ++i) {
                const bool jugada = r[k * LongitudColumna + PosEstado] == '0';
                quitado[i] = jugada ? 1 : 0; // 1: a candidate for now
                jugadas += jugada ? 1 : 0;
            }
            if (avisar())
                return true;
        }
    }

    // Selection sampling: each played record is dropped with the chance of the drops still
    // owed over the played records still ahead, which gives every subset of that size the same
    // chance, as drawing records one by one until enough were dropped would.
    qint64 faltan = std::min<qint64>(quitar, jugadas);
    qint64 porVer = jugadas;
    for (size_t i = 0; i < quitado.size(); ++i) {
        if (quitado[i] == 0)
            continue;
        const bool fuera = qint64(azar.bounded(quint32(porVer))) < faltan;
        quitado[i] = fuera ? 1 : 0;
        faltan -= fuera ? 1 : 0;
        --porVer;
        if (porVer % (16 * PorBloque) == 0 && avisar())
            return true;
    }

    // One pass writing the file in place, block by block; the counts follow each block written,
    // so a failure part way leaves them agreeing with the file. A stop asked now waits for the
    // end: the drops are already chosen and stopping half way would bunch them at the start.
    QByteArray bloque;
    for (qint64 desde = 0; desde < registros; desde += PorBloque) {
        const qint64 cuantos = std::min(PorBloque, registros - desde);
        const qint64 posicion = desde * LongitudColumna;
        qint32 menos = 0;
        for (qint64 k = 0; k < cuantos; ++k)
            menos += quitado[size_t(desde + k)];
        if (menos == 0)
            continue;
        bloque.resize(cuantos * LongitudColumna);
        if (!archivo.seek(posicion) || archivo.read(bloque.data(), bloque.size()) != bloque.size())
            throw Error(
                QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(conjunto.ruta)));
        for (qint64 k = 0; k < cuantos; ++k) {
            if (quitado[size_t(desde + k)] != 0)
                bloque[k * LongitudColumna + PosEstado] = '1';
        }
        if (!archivo.seek(posicion) || archivo.write(bloque) != bloque.size())
            throw Error(withReason(QStringLiteral("No se pudo escribir en el archivo %1.")
                                       .arg(mostrada(conjunto.ruta)),
                                   archivo));
        conjunto.jugadas -= menos;
        avisar();
    }
    return false;
}

RegColumna ColumnaAleatoria(QRandomGenerator &azar, const std::array<char, 2> &pleno)
{
    RegColumna c;
    for (char &s : c.Signos)
        s = Signos[azar.bounded(3u)];
    c.Pleno = pleno;
    c.Estado = '0';
    return c;
}

std::optional<RegColumna> ColumnaAusente(const QString &rutaTrabajo, QRandomGenerator &azar,
                                         const std::array<char, 2> &pleno)
{
    RegColumna nueva = ColumnaAleatoria(azar, pleno);
    std::vector<bool> esta(size_t(TodasLasColumnas), false);
    qint64 presentes = 0;
    {
        LectorColumnas lector(rutaTrabajo, LectorColumnas::TodoElArchivo{});
        qint64 cuantos = 0;
        while (const char *r = lector.bloque(cuantos)) {
            for (qint64 k = 0; k < cuantos; ++k) {
                const qint64 c = codigoSignos(r + k * LongitudColumna);
                if (c >= 0 && !esta[size_t(c)]) {
                    esta[size_t(c)] = true;
                    ++presentes;
                }
            }
        }
    }
    if (!esta[size_t(codigoSignos(nueva.Signos.data()))])
        return nueva;
    // Drawn again among the absent ones alone, so the column is still any absent one with the
    // same chance however few are left.
    if (presentes == TodasLasColumnas)
        return std::nullopt;
    qint64 orden = azar.bounded(quint32(TodasLasColumnas - presentes));
    qint64 c = 0;
    for (;; ++c) {
        if (!esta[size_t(c)] && orden-- == 0)
            break;
    }
    for (char &s : nueva.Signos) {
        s = Signos[c % 3];
        c /= 3;
    }
    return nueva;
}

std::optional<RegColumna> AnadirColumnaAleatoria(const QString &rutaGuardada,
                                                 const QString &rutaTrabajo, QRandomGenerator &azar)
{
    const RecordFile guardada(rutaGuardada, RegColumna::Longitud);
    const qint64 ultimo = guardada.count();
    if (ultimo < 1)
        throw Error(QStringLiteral("El archivo %1 no tiene columnas.").arg(mostrada(rutaGuardada)));
    const std::optional<RegColumna> nueva =
        ColumnaAusente(rutaTrabajo, azar, RegColumna::decode(guardada.read(ultimo)).Pleno);
    if (nueva) {
        appendRecord(rutaGuardada, *nueva);
        appendRecord(rutaTrabajo, *nueva);
    }
    return nueva;
}
