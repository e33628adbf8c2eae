/*
 * Enumerates the columns a base allows with a counter over the matches and writes those that pass
 * the filter. The current column is held twice, as sign characters in the record to write and as
 * one bit mask per sign for the filter, and each step changes both together so that they describe
 * the same column. Progress is reported after the write, so a stop keeps every column counted.
 */
#include "generation/generacion.h"

#include "conditions/filtrocompilado.h"
#include "generation/archivocolumnas.h"

namespace {

constexpr char Signos[3] = {'1', 'X', '2'};

} // namespace

ResultadoTrabajo GenerarColumnas(const PronosticoBase::Marcas &marcas, std::array<char, 2> pleno,
                                 const FiltroCompilado *filtro, RechazosCondiciones &rechazos,
                                 const QString &ruta, const AvanceTrabajo &avance, int cadaCuantas)
{
    constexpr int P = PronosticoBase::Partidos;
    ResultadoTrabajo r;
    EscritorColumnas salida(ruta);

    // The marked signs of each match, in the order "1", "X", "2".
    std::array<std::array<int, 3>, P> lista{};
    std::array<int, P> cuantos{};
    for (int m = 0; m < P; ++m) {
        for (int s = 0; s < 3; ++s) {
            if (marcas[m][s])
                lista[m][cuantos[m]++] = s;
        }
        // A match without a marked sign allows no column at all: the file is closed empty and the
        // counts stay 0.
        if (cuantos[m] == 0) {
            salida.cerrar();
            return r;
        }
    }

    std::array<int, P> pos{};
    char registro[LongitudColumna];
    ColumnaBits bits;
    for (int m = 0; m < P; ++m) {
        registro[m] = Signos[lista[m][0]];
        bits.s[lista[m][0]] |= std::uint16_t(1u << m);
    }
    registro[14] = pleno[0];
    registro[15] = pleno[1];
    registro[16] = '0';
    if (filtro != nullptr && filtro->vacio())
        filtro = nullptr;
    const int paso = std::max(cadaCuantas, 1);
    int hastaAvance = paso;

    for (;;) {
        ++r.hechos;
        if (filtro == nullptr || filtro->evaluar(bits, rechazos)) {
            salida.anadir(registro);
            ++r.escritas;
        }
        if (--hastaAvance == 0) {
            hastaAvance = paso;
            if (avance && avance(r.hechos, r.escritas)) {
                r.detenido = true;
                break;
            }
        }
        // From match 14 backwards, a match on its last sign returns to its first and carries to
        // the match before. With "1X" at 13 and "12" at 14 the order is 1-1, 1-2, X-1, X-2.
        int m = P - 1;
        while (m >= 0 && pos[m] == cuantos[m] - 1) {
            const std::uint16_t bit = std::uint16_t(1u << m);
            bits.s[lista[m][pos[m]]] &= std::uint16_t(~bit);
            pos[m] = 0;
            bits.s[lista[m][0]] |= bit;
            registro[m] = Signos[lista[m][0]];
            --m;
        }
        // The carry ran past match 1, so the last combination is done.
        if (m < 0)
            break;
        const std::uint16_t bit = std::uint16_t(1u << m);
        bits.s[lista[m][pos[m]]] &= std::uint16_t(~bit);
        ++pos[m];
        bits.s[lista[m][pos[m]]] |= bit;
        registro[m] = Signos[lista[m][pos[m]]];
    }
    salida.cerrar();
    return r;
}
