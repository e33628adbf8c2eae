#pragma once

#include "generation/trabajo.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The covering reduction ("&Reducir" with conditions): in file order, a column is chosen unless a
// column chosen before it lies within N differences. This is what the passes of ReducirConCond
// choose, and in the same order: a column leaves the remaining list only when a chosen column,
// which always comes before it, lies within N of it.

// True when a and b differ in more than n of their first 14 positions.
bool DifiereMas(std::string_view a, std::string_view b, int n);

// The literal passes over 14-character columns (any characters): take the first remaining
// column, drop every remaining one within n of it, repeat. `avance` runs after every pass with
// the columns no longer remaining and the columns chosen; a stop keeps the columns chosen so far.
std::vector<std::string> CoberturaLiteral(std::vector<std::string> columnas, int n,
                                          const AvanceTrabajo &avance = {},
                                          bool *detenida = nullptr);

// The code of a column of signs "1", "X", "2" (match 1 the lowest base-3 digit), or -1 when a
// position holds another character.
std::int32_t CodigoColumna(const char *signos);

// The same choice in one pass: a bitmap over the 3^14 codes marks the columns within n of the
// columns chosen so far.
class Cobertura
{
public:
    explicit Cobertura(int n);

    // True when the column is chosen (no chosen column within n); then its ball is marked.
    bool anadir(std::int32_t codigo)
    {
        if (cubierta(codigo))
            return false;
        marcarBola(codigo);
        return true;
    }
    bool cubierta(std::int32_t codigo) const
    {
        return m_bits[std::size_t(codigo) >> 6] & (std::uint64_t(1) << (codigo & 63));
    }
    // Marks every code within n of the column.
    void marcarBola(std::int32_t codigo);

private:
    void marcar(std::int32_t codigo, const std::array<std::uint8_t, 14> &digitos, int desde,
                int quedan);

    int m_n;
    std::vector<std::uint64_t> m_bits;
};

// ReducirConCond(n) on the files: the first `registros` records of `rutaCmb` (their Estado not
// looked at) reduced into `rutaRed` (created empty), each chosen column written with `pleno` and
// "0". The fast form serves columns of "1", "X", "2"; any other record makes the whole input go
// through the literal passes. `avance` gets the columns covered and chosen; on a stop the file
// holds the columns chosen so far.
ResultadoTrabajo ReducirConCond(const QString &rutaCmb, qint64 registros, int n,
                                const QString &rutaRed, std::array<char, 2> pleno,
                                const AvanceTrabajo &avance = {});
