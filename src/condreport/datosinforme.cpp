/*
 * Prepares the figures and texts of the conditions report without drawing them.
 * CalcularDatosPrevios decides from the saved document whether the reduced or the unreduced
 * columns are reported and names the matching work file; ContarSignos counts that file's signs per
 * match, and Porcentajes turns the counts into whole percentages. TextoLimite and TextoAcierto
 * return empty text where there is nothing to print. Failures leave as Error for the caller to
 * show.
 */
#include "datosinforme.h"

#include "common/numberformat.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bounds the buffer when the file has to be read: at most this many records are held at once.
constexpr qint64 RegistrosPorBloque = 65536;

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

using Cuentas = std::array<std::array<qint64, 14>, 3>;

// Adds the signs of n played records starting at p.
void contarBloque(const char *p, qint64 n, Cuentas &cuenta)
{
#if defined(__SSE2__)
    // Byte counters per match, one compare per sign on the record's first 16 bytes, emptied
    // before a lane can overflow.
    const __m128i uno = _mm_set1_epi8('1');
    const __m128i equis = _mm_set1_epi8('X');
    const __m128i dos = _mm_set1_epi8('2');
    while (n > 0) {
        // A lane grows by at most one per record, so 255 records can fill a byte but not wrap it.
        // A full block of 65536 records takes 258 rounds, the last with a single record.
        const qint64 tramo = std::min<qint64>(n, 255);
        __m128i a1 = _mm_setzero_si128();
        __m128i aX = _mm_setzero_si128();
        __m128i a2 = _mm_setzero_si128();
        // The pointer advances in the loop header so that skipping an unplayed record still moves
        // on to the next one.
        for (qint64 i = 0; i < tramo; ++i, p += RegColumna::Longitud) {
            if (p[16] != '0')
                continue;
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            // A matching lane compares to 0xFF, which is -1, so subtracting the result adds one to
            // that match's counter.
            a1 = _mm_sub_epi8(a1, _mm_cmpeq_epi8(v, uno));
            aX = _mm_sub_epi8(aX, _mm_cmpeq_epi8(v, equis));
            a2 = _mm_sub_epi8(a2, _mm_cmpeq_epi8(v, dos));
        }
        const __m128i acumulado[3] = {a1, aX, a2};
        for (int s = 0; s < 3; ++s) {
            alignas(16) std::array<quint8, 16> bytes;
            _mm_store_si128(reinterpret_cast<__m128i *>(bytes.data()), acumulado[s]);
            // Sixteen bytes were compared but only the first 14 are matches; the last two lanes
            // are dropped here.
            for (int m = 0; m < 14; ++m)
                cuenta[s][m] += bytes[m];
        }
        n -= tramo;
    }
#else
    for (qint64 i = 0; i < n; ++i, p += RegColumna::Longitud) {
        if (p[16] != '0')
            continue;
        for (int m = 0; m < 14; ++m) {
            switch (p[m]) {
            case '1':
                ++cuenta[0][m];
                break;
            case 'X':
                ++cuenta[1][m];
                break;
            case '2':
                ++cuenta[2][m];
                break;
            // Another character counts for no sign, as in the vector version.
            default:
                break;
            }
        }
    }
#endif
}

int redondeo(double valor)
{
    return int(roundHalfAwayFromZero(valor));
}

// The eliminated bets are the records less the played ones: 1000 records with 900 played give 100,
// and at 0.75 a bet the amount is 675 euros.
QString lineaJugadas(const QString &inicio, qint64 registros, qint64 jugadas, double precio)
{
    return inicio + QStringLiteral("   Apuestas eliminadas manual.: ") +
           formatNumber(double(registros - jugadas), u"#,##0") +
           QStringLiteral("   Apuestas jugadas: ") + formatNumber(double(jugadas), u"#,##0") +
           QStringLiteral(" (") + formatNumber(precio * double(jugadas), u"#,##0.#0") +
           QStringLiteral(" \u20AC)");
}

} // namespace

void ContarSignos(const QString &ruta, CuentaSignos &cuenta)
{
    DataFile archivo(ruta);
    // Checked before opening; the caller's counts stay as they came.
    if (!archivo.exists())
        return;
    if (!archivo.open(QIODevice::ReadOnly))
        throw Error(withReason(
            QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)), archivo));
    // Integer division leaves an incomplete record at the end of the file out of the count.
    cuenta.total = archivo.size() / RegColumna::Longitud;
    if (cuenta.total == 0)
        return;
    // Mapped, the file is counted where the system keeps it, without a copy; a file that cannot
    // be mapped is read in blocks.
    if (const uchar *mapa = archivo.map(0, cuenta.total * RegColumna::Longitud)) {
        // The last block is shorter: 100000 records go as 65536 and then 34464.
        for (qint64 hecho = 0; hecho < cuenta.total; hecho += RegistrosPorBloque) {
            const qint64 cuantos = std::min(cuenta.total - hecho, RegistrosPorBloque);
            contarBloque(reinterpret_cast<const char *>(mapa) + hecho * RegColumna::Longitud,
                         cuantos, cuenta.cuenta);
        }
        archivo.unmap(const_cast<uchar *>(mapa));
        return;
    }
    QByteArray bloque;
    qint64 quedan = cuenta.total;
    while (quedan > 0) {
        const qint64 cuantos = std::min(quedan, RegistrosPorBloque);
        bloque.resize(cuantos * RegColumna::Longitud);
        const qint64 leidos = archivo.read(bloque.data(), bloque.size());
        // The file size promised these bytes, so a short read is a failure and not the normal end.
        if (leidos != bloque.size())
            throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(ruta)));
        contarBloque(bloque.constData(), cuantos, cuenta.cuenta);
        quedan -= cuantos;
    }
}

// Counts 1, 1, 1 over 3 columns give 33, 33 and 34; counts 1, 2, 0 give 33, 67 and 0, as the "X"
// is then the last sign present and takes the rest.
std::array<int, 3> Porcentajes(qint64 c1, qint64 cX, qint64 c2, double jugadas)
{
    auto parte = [jugadas](qint64 c) {
        // Tested only where a division is due, so three zero counts give 0, 0, 0 even with no
        // played columns.
        if (jugadas == 0)
            throw Error(QStringLiteral("División por cero"));
        return redondeo(double(c) * 100.0 / jugadas);
    };
    std::array<int, 3> p{};
    if (c1 > 0)
        p[0] = parte(c1);
    if (cX > 0)
        p[1] = c2 != 0 ? parte(cX) : 100 - p[0];
    if (c2 > 0)
        p[2] = 100 - p[0] - p[1];
    return p;
}

QString TextoNivel(const std::array<bool, 4> &niveles)
{
    for (int n = 0; n < 4; ++n) {
        // The first level set wins: index 0 reads 13 and index 3 reads 10.
        if (niveles[n])
            return QStringLiteral("Reducida al %1").arg(13 - n);
    }
    return {};
}

DatosPrevios CalcularDatosPrevios(const DatosInforme &datos)
{
    DatosPrevios previos;
    const QString nivel = TextoNivel(datos.niveles);
    if (datos.archivoCombinacion.isEmpty()) {
        previos.hayLinea = !nivel.isEmpty();
        previos.linea = nivel;
        return previos;
    }
    const std::optional<RegCombinacion> reg = LeerCombinacion(datos.archivoCombinacion);
    // A document that yields no record is treated as not reduced.
    const bool reducida = reg && reg->Juega.text() == QLatin1String("red");
    if (!reducida) {
        previos.hayLinea = true;
        previos.linea = lineaJugadas(QStringLiteral("Sin reducir"), datos.NumRegCnd,
                                     datos.NumColCnd, datos.precio);
        previos.archivoTrabajo = joinPath(datos.carpetaTrabajo, QStringLiteral("Cmb.tmp"));
        previos.columnasJugadas = double(datos.NumColCnd);
    } else {
        // A reduced combination gets its line only when a level is shown, yet its work file is
        // named either way, so the percentages are still counted.
        if (!nivel.isEmpty()) {
            previos.hayLinea = true;
            previos.linea = lineaJugadas(nivel, datos.NumRegRed, datos.NumColRed, datos.precio);
        }
        previos.archivoTrabajo = joinPath(datos.carpetaTrabajo, QStringLiteral("Red.tmp"));
        previos.columnasJugadas = double(datos.NumColRed);
    }
    return previos;
}

QString TextoLimite(int elegido, int libre, bool conBlanco)
{
    if (elegido == libre)
        return {};
    return QString::number(elegido) + (conBlanco ? QStringLiteral(" ") : QString());
}

QString TextoComparacion(const EstadoCondiciones &estado, int fila)
{
    auto elegir = [](int codigo, std::initializer_list<const char *> textos) {
        // Codes start at 1. A 0 or a code past the list gives empty text, and the row keeps its
        // fixed words around the gap.
        if (codigo < 1 || codigo > int(textos.size()))
            return QString();
        return QString::fromLatin1(*(textos.begin() + codigo - 1));
    };
    auto signo = [&](int c) { return elegir(c, {"1", "X", "2"}); };
    auto lista = [&](int c) { return elegir(c, {"A", "B", "C", "D"}); };
    return QStringLiteral("  Nº de ") + signo(estado.CompSigno1[fila]) + QStringLiteral(" de ") +
           lista(estado.CompCol1[fila]) + QStringLiteral("   ") +
           elegir(estado.CompOperador[fila], {"<", "<=", "=", ">=", ">"}) +
           QStringLiteral("   Nº de ") + signo(estado.CompSigno2[fila]) + QStringLiteral(" de ") +
           lista(estado.CompCol2[fila]);
}

QString TextoAcierto(const std::array<char, 3> &signos)
{
    // Three blanks mean that the match is outside the group; otherwise each position adds its own
    // sign, so '1', ' ', '2' reads "12".
    if (signos[0] == ' ' && signos[1] == ' ' && signos[2] == ' ')
        return {};
    QString texto;
    if (signos[0] == '1')
        texto += u'1';
    if (signos[1] == 'X')
        texto += u'X';
    if (signos[2] == '2')
        texto += u'2';
    return texto;
}
