#pragma once

#include "common/regcolumna.h"
#include "results/reganalisis.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

// The hit check: how many bets of a set hit 15 down to 9 against the winning column, which
// bets hit 15 to 10, and, mid-jornada, what can still be won.
namespace ComprobacionAciertos {

constexpr int NumClases = 7; // 15, 14, 13, 12, 11, 10 and 9 hits
constexpr int NumListas = 6; // 15 to 10 hits

// Called now and then during a count so the window can show the running counts and let its
// events through.
using Progreso = std::function<void()>;

struct Resultado
{
    std::array<qint64, NumClases> cuentas{};
    std::array<std::vector<qint32>, NumListas> listas;

    void vaciar();
    // Some list of 14 down to 10 hits holds a bet (a 15-hit bet is in the 14 list too).
    bool hayListas() const;
};

// Counts bets one at a time against the winning column W (14 characters, or 16 with the
// Pleno al 15 goals).
static_assert(std::endian::native == std::endian::little);

class Contador
{
public:
    Contador(QByteArrayView columnaGanadora, Resultado &resultado);

    // The class of the bet (0 for 15 hits ... 6 for 9), or -1 when it misses 6 or more. The
    // differing matches are counted a word at a time, without a branch per match.
    int contar(const char *signos, const char *pleno, qint32 ordinal)
    {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, signos, 8);
        std::memcpy(&b, signos + 6, 8); // matches 7 to 14; the overlap is masked off in m_mascara
        const int m = distintos(a ^ m_a) + distintos((b ^ m_b) & m_mascara);
        return m >= 6 ? -1 : anotar(m, pleno, ordinal);
    }

private:
    // The number of non-zero bytes of x.
    static int distintos(std::uint64_t x)
    {
        constexpr std::uint64_t Bajos = 0x7F7F7F7F7F7F7F7FULL;
        // One bit a differing byte, summed into the top byte by the multiplication.
        const std::uint64_t altos = ((((x & Bajos) + Bajos) | x) & ~Bajos) >> 7;
        return int((altos * 0x0101010101010101ULL) >> 56);
    }
    int anotar(int m, const char *pleno, qint32 ordinal);

    std::uint64_t m_a = 0, m_b = 0, m_mascara = 0;

    std::array<char, 14> m_w{};
    std::array<char, 2> m_pleno{};
    bool m_conPleno = false;
    Resultado &m_r;
};

// The played set of a column file: records whose Estado is "0", numbered among themselves.
void ContarJugadas(const QString &rutaColumnas, QByteArrayView w, Resultado &r,
                   const Progreso &progreso = {});

enum class EstadoArchivo
{
    Correcto,
    OtraJornada,
    OtraFecha,
    AnioIncorrecto, // the jornada matched but the year part of "idSorteo" is not a number
    Ad243Longitud,
    Ad243Cabecera,
    Ad243Jornada,
};

// What a JSON check tells before counting.
struct ComprobacionJson
{
    EstadoArchivo estado = EstadoArchivo::Correcto;
    bool avisoFormato = false; // the year of "idSorteo" is not numeric
};

// The official JSON bet file's bytes against the jornada and the year of its date. Counts
// only when the jornada and the year match.
ComprobacionJson ContarJson(QByteArrayView bytes, int jornada, int anio, QByteArrayView w,
                            Resultado &r, const Progreso &progreso = {});
// An AD243 file's bytes: length, header and jornada checked first.
EstadoArchivo ContarAD243(QByteArrayView bytes, int jornada, QByteArrayView w, Resultado &r,
                          const Progreso &progreso = {});
// The message of a refused file.
QString Mensaje(EstadoArchivo estado, const QString &jornadaTexto);
// "&Otras": a file whose first non-blank byte opens a JSON text.
bool PareceJson(QByteArrayView bytes);

// The advance: the box of c hits (index 14 - c + 1) counts the played columns that can still
// reach c hits; blanks of W never miss. cuentas[0] (15 hits) is left for CuentaQuince.
void Avance(const QString &rutaColumnas, QByteArrayView w, std::array<qint64, NumClases> &cuentas,
            const Progreso &progreso = {});
// The 15-hit box of the advance: celdaPleno is the grid's Pleno cell as typed, plenoW the
// goals of W (empty when incomplete), plenoBase the base's Pleno al 15.
qint64 CuentaQuince(qint64 catorce, const QString &celdaPleno, const QString &plenoW,
                    const QString &plenoBase);

// A count as the boxes show it: "#,##0" and one blank.
QString TextoCuenta(qint64 n);

// ------------------------------------------------------------ the winning column in the files

// The winning column of the jornada and season in "Jornadas.rar": the 15 characters of
// Columna, or false when no record matches.
bool LeerColumna(const QString &rutaTemporada, const QString &temporada, int jornada,
                 QByteArray &columna);
// ColG from a stored Columna: the 14 signs and, when the pleno letter decodes, its two goals.
QString ColGDe(const QByteArray &columna);

// Stores the grid (match cells 0..13: one character; cell 14: the pleno as typed) as the
// winning column: every "Jquin.rar" record of the jornada gets its Signo, the season's
// "Jornadas.rar" record (when there is one) its Columna. Each file is rewritten whole or left
// unchanged. Gives ColG.
QString GuardarColumna(const QString &rutaTemporada, const QString &temporada, int jornada,
                       const std::array<QString, 15> &celdas);

// ------------------------------------------------------------ the jornada's analysis record

struct DatosAnalisis
{
    int jornada = 0;
    std::optional<double> alDirecto;
    std::optional<qint64> condicionadas;
    std::array<std::optional<qint64>, 4> reducidas; // al 13 .. al 10
    int dobles = 0;
    int triples = 0;
    std::array<qint64, NumClases> cuentas{};
    std::array<bool, 11> check1{}; // activation boxes 0..10
    qint32 NumRegCnd = 0, NumColCnd = 0, NumRegRed = 0, NumColRed = 0;
    std::vector<QString> filasFallos; // the failed conditions' names
};

RegAnalisis ComponerAnalisis(const DatosAnalisis &d);
// Replaces the jornada's record of "Rean.rar" or appends it; the file is rewritten whole.
void GuardarAnalisis(const QString &rutaRean, const RegAnalisis &registro);

// ------------------------------------------------------------ hand-over to a syndicate

// Copies the counts of 15 to 10 hits into record `jornada` of the ".jrn" beside the ".nmp";
// every other byte stays. Throws Error with a Spanish message on any refusal.
void CopiarAPena(const QString &rutaNmp, int jornada, const std::array<qint64, NumListas> &cuentas);

} // namespace ComprobacionAciertos
