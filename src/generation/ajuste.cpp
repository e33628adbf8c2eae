#include "generation/ajuste.h"

#include "common/recordfile.h"
#include "generation/archivocolumnas.h"
#include "platform/error.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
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

// The work file opened for reading and writing in place for the length of a run.
class ArchivoAjuste
{
public:
    explicit ArchivoAjuste(const QString &ruta) : m_archivo(ruta)
    {
        if (!m_archivo.open(QIODevice::ReadWrite))
            throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
        m_registros = m_archivo.size() / LongitudColumna;
    }

    qint64 registros() const { return m_registros; }

    void escribir(qint64 posicion, const char *datos, qint64 largo)
    {
        if ((m_archivo.pos() != posicion && !m_archivo.seek(posicion)) ||
            m_archivo.write(datos, largo) != largo)
            noSeEscribe();
    }

    void jugar(qint64 registro, char estado)
    {
        escribir((registro - 1) * LongitudColumna + PosEstado, &estado, 1);
    }

    void anadir(const std::array<char, 14> &signos, const std::array<char, 2> &pleno)
    {
        char r[LongitudColumna];
        std::memcpy(r, signos.data(), 14);
        std::memcpy(r + 14, pleno.data(), 2);
        r[PosEstado] = '0';
        escribir(m_registros * LongitudColumna, r, LongitudColumna);
        ++m_registros;
    }

    void cerrar()
    {
        if (!m_archivo.flush())
            noSeEscribe();
        m_archivo.close();
    }

private:
    [[noreturn]] void noSeEscribe() const
    {
        throw Error(withReason(QStringLiteral("No se pudo escribir en el archivo %1.")
                                   .arg(mostrada(m_archivo.fileName())),
                               systemReason(m_archivo)));
    }

    QFile m_archivo;
    qint64 m_registros = 0;
};

// Columns of the base numbered in mixed radix over each match's marked signs.
struct RadixBase
{
    std::array<std::array<int, 3>, 14> posicion{}; // sign -> place among the marked, -1 unmarked
    std::array<int, 14> marcados{};
    std::array<std::array<char, 3>, 14> signo{};
    std::array<qint64, 14> peso{};
    qint64 columnas = 1;

    explicit RadixBase(const PronosticoBase::Marcas &marcas)
    {
        for (int m = 13; m >= 0; --m) {
            int k = 0;
            for (int s = 0; s < 3; ++s) {
                posicion[m][s] = marcas[m][s] ? k : -1;
                if (marcas[m][s])
                    signo[m][k++] = Signos[s];
            }
            if (k == 0)
                throw Error(QStringLiteral("La Quiniela Base no está completa."));
            marcados[m] = k;
            peso[m] = columnas;
            columnas *= k;
        }
    }

    // -1 for a column outside the base.
    qint64 codigo(const char *signos) const
    {
        qint64 c = 0;
        for (int m = 0; m < 14; ++m) {
            const int s = signos[m] == '1' ? 0 : signos[m] == 'X' ? 1 : signos[m] == '2' ? 2 : -1;
            const int p = s < 0 ? -1 : posicion[m][s];
            if (p < 0)
                return -1;
            c += p * peso[m];
        }
        return c;
    }
};

// The one drawing rule both growing routines share, so they see the same columns.
std::array<char, 14> sortear(const RadixBase &b, QRandomGenerator &azar, qint64 *codigo)
{
    std::array<char, 14> col{};
    qint64 c = 0;
    for (int m = 0; m < 14; ++m) {
        const int p = b.marcados[m] == 1 ? 0 : int(azar.bounded(quint32(b.marcados[m])));
        col[m] = b.signo[m][p];
        c += p * b.peso[m];
    }
    if (codigo != nullptr)
        *codigo = c;
    return col;
}

} // namespace

std::array<char, 14> ColumnaDeLaBase(const PronosticoBase::Marcas &marcas, QRandomGenerator &azar)
{
    return sortear(RadixBase(marcas), azar, nullptr);
}

bool CrecerConjunto(ConjuntoAjuste &conjunto, qint32 anadir, const PronosticoBase::Marcas &marcas,
                    const std::array<char, 2> &pleno, QRandomGenerator &azar,
                    const AvanceAjuste &avance)
{
    const RadixBase base(marcas);
    ArchivoAjuste archivo(conjunto.ruta);
    // For each column of the base, its first record (0 none) and that record's Estado.
    std::vector<qint32> primero(size_t(base.columnas), 0);
    std::vector<char> estado(size_t(base.columnas), 0);
    qint64 sinJugar = base.columnas;
    {
        LectorColumnas lector(conjunto.ruta, archivo.registros());
        qint32 n = 0;
        while (const char *r = lector.siguiente()) {
            ++n;
            const qint64 c = base.codigo(r);
            if (c < 0 || primero[size_t(c)] != 0)
                continue;
            primero[size_t(c)] = n;
            estado[size_t(c)] = r[PosEstado];
            if (r[PosEstado] == '0')
                --sinJugar;
        }
    }
    bool detenido = false;
    for (qint32 contadas = 0; contadas < anadir && sinJugar > 0;) {
        qint64 c = 0;
        const std::array<char, 14> col = sortear(base, azar, &c);
        const size_t i = size_t(c);
        if (primero[i] == 0) {
            archivo.anadir(col, pleno);
            ++conjunto.registros;
            primero[i] = qint32(archivo.registros());
            estado[i] = '0';
            ++conjunto.jugadas;
            ++contadas;
            --sinJugar;
        } else if (estado[i] == '1') {
            archivo.jugar(primero[i], '0');
            estado[i] = '0';
            ++conjunto.jugadas;
            ++contadas;
            --sinJugar;
        }
        if (avance && avance(conjunto.jugadas)) {
            detenido = true;
            break;
        }
    }
    archivo.cerrar();
    return detenido;
}

bool CrecerConjuntoLeyendo(ConjuntoAjuste &conjunto, qint32 anadir,
                           const PronosticoBase::Marcas &marcas, const std::array<char, 2> &pleno,
                           QRandomGenerator &azar, const AvanceAjuste &avance)
{
    const RadixBase base(marcas);
    for (qint32 contadas = 0; contadas < anadir;) {
        const std::array<char, 14> col = sortear(base, azar, nullptr);
        ArchivoAjuste archivo(conjunto.ruta);
        qint64 encontrado = 0;
        char estado = 0;
        {
            LectorColumnas lector(conjunto.ruta, archivo.registros());
            while (const char *r = lector.siguiente()) {
                if (std::memcmp(r, col.data(), 14) == 0) {
                    encontrado = lector.numero();
                    estado = r[PosEstado];
                    break;
                }
            }
        }
        if (encontrado == 0) {
            archivo.anadir(col, pleno);
            ++conjunto.registros;
            ++conjunto.jugadas;
            ++contadas;
        } else if (estado == '1') {
            archivo.jugar(encontrado, '0');
            ++conjunto.jugadas;
            ++contadas;
        }
        archivo.cerrar();
        if (avance && avance(conjunto.jugadas))
            return true;
    }
    return false;
}

bool ReducirConjunto(ConjuntoAjuste &conjunto, qint32 quitar, QRandomGenerator &azar,
                     const AvanceAjuste &avance)
{
    constexpr qint64 PorBloque = 8192;
    const auto avisar = [&] { return avance && avance(conjunto.jugadas); };

    // Where the played records are: one byte a record, the file's states in order.
    QFile archivo(conjunto.ruta);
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
