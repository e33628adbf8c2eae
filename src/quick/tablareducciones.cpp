/*
 * Answers, for a fixed list of combinations of triples and doubles, how many bets a reduced system
 * takes and how its cell is shown. A combination is known by its row in filas; FilaDe finds that
 * row, and the other functions take it with a column k. Apuestas and Negrita look the system up
 * through sistema, and TextoApuestas formats what Apuestas returns. The table is constant, so the
 * functions share no changing state.
 */
#include "tablareducciones.h"

#include "common/numberformat.h"
#include "generation/sistemasreducidos.h"

namespace TablaReducciones {

namespace {
// The position of a row is the index that callers pass as fila, so inserting or moving one
// renumbers those after it. Rows go by triples and then by doubles, and no pair appears twice.
// NumFilas must match the list: an extra row does not compile, while a missing one leaves an empty
// row at the end. The flags are indexed by k and read by Negrita: "7 Dobles" has them set for k 0
// and 2, not for 1.
const std::array<Fila, NumFilas> filas{{
    {"3 Dobles", 0, 3, {true, false, false}},
    {"5 Dobles", 0, 5, {false, true, false}},
    {"6 Dobles", 0, 6, {true, false, false}},
    {"7 Dobles", 0, 7, {true, false, true}},
    {"8 Dobles", 0, 8, {false, false, false}},
    {"9 Dobles", 0, 9, {false, true, true}},
    {"10 Dobles", 0, 10, {false, false, false}},
    {"11 Dobles", 0, 11, {false, false, true}},
    {"1 Triple y 2 Dobles", 1, 2, {true, false, false}},
    {"1 Triple y 3 Dobles", 1, 3, {false, false, false}},
    {"1 Triple y 4 Dobles", 1, 4, {true, true, false}},
    {"1 Triple y 5 Dobles", 1, 5, {false, false, false}},
    {"1 Triple y 6 Dobles", 1, 6, {true, false, true}},
    {"1 Triple y 7 Dobles", 1, 7, {false, false, false}},
    {"1 Triple y 8 Dobles", 1, 8, {false, true, true}},
    {"1 Triple y 9 Dobles", 1, 9, {false, false, false}},
    {"1 Triple y 10 Dobles", 1, 10, {false, false, true}},
    {"2 Triples y 2 Dobles", 2, 2, {true, true, false}},
    {"2 Triples y 3 Dobles", 2, 3, {false, true, false}},
    {"2 Triples y 4 Dobles", 2, 4, {false, false, true}},
    {"2 Triples y 5 Dobles", 2, 5, {true, true, false}},
    {"2 Triples y 6 Dobles", 2, 6, {false, true, true}},
    {"2 Triples y 7 Dobles", 2, 7, {true, false, false}},
    {"2 Triples y 8 Dobles", 2, 8, {false, false, true}},
    {"2 Triples y 9 Dobles", 2, 9, {false, false, true}},
    {"3 Triples", 3, 0, {true, false, false}},
    {"3 Triples y 1 Doble", 3, 1, {false, true, false}},
    {"3 Triples y 2 Dobles", 3, 2, {false, false, false}},
    {"3 Triples y 3 Dobles", 3, 3, {true, false, true}},
    {"3 Triples y 4 Dobles", 3, 4, {false, true, false}},
    {"3 Triples y 5 Dobles", 3, 5, {false, false, true}},
    {"3 Triples y 6 Dobles", 3, 6, {false, false, true}},
    {"3 Triples y 7 Dobles", 3, 7, {false, true, false}},
    {"3 Triples y 8 Dobles", 3, 8, {false, false, true}},
    {"4 Triples", 4, 0, {true, false, false}},
    {"4 Triples y 1 Doble", 4, 1, {false, false, true}},
    {"4 Triples y 2 Dobles", 4, 2, {false, false, false}},
    {"4 Triples y 3 Dobles", 4, 3, {false, true, true}},
    {"4 Triples y 4 Dobles", 4, 4, {false, true, false}},
    {"4 Triples y 5 Dobles", 4, 5, {false, false, true}},
    {"4 Triples y 6 Dobles", 4, 6, {false, false, true}},
    {"4 Triples y 7 Dobles", 4, 7, {false, true, false}},
    {"4 Triples y 8 Dobles", 4, 8, {false, false, true}},
    {"5 Triples", 5, 0, {false, false, true}},
    {"5 Triples y 1 Doble", 5, 1, {false, false, false}},
    {"5 Triples y 2 Dobles", 5, 2, {false, false, true}},
    {"5 Triples y 3 Dobles", 5, 3, {false, false, true}},
    {"5 Triples y 4 Dobles", 5, 4, {false, false, false}},
    {"5 Triples y 5 Dobles", 5, 5, {false, false, true}},
    {"5 Triples y 6 dobles", 5, 6, {false, false, false}},
    {"5 Triples y 7 Dobles", 5, 7, {false, false, true}},
    {"6 Triples", 6, 0, {false, true, true}},
    {"6 Triples y 1 Doble", 6, 1, {false, false, false}},
    {"6 Triples y 2 Dobles", 6, 2, {false, true, true}},
    {"6 Triples y 3 Dobles", 6, 3, {false, true, true}},
    {"6 Triples y 4 Dobles", 6, 4, {false, false, false}},
    {"6 Triples y 5 Dobles", 6, 5, {false, false, true}},
    {"6 Triples y 6 Dobles", 6, 6, {false, false, true}},
    {"7 Triples", 7, 0, {false, true, true}},
    {"7 Triples y 1 Doble", 7, 1, {false, false, true}},
    {"7 Triples y 2 Dobles", 7, 2, {false, false, false}},
    {"7 Triples y 3 Dobles", 7, 3, {false, false, true}},
    {"7 Triples y 4 Dobles", 7, 4, {false, false, false}},
    {"7 Triples y 5 Dobles", 7, 5, {false, false, true}},
    {"8 Triples", 8, 0, {false, true, true}},
    {"8 Triples y 1 Doble", 8, 1, {false, false, false}},
    {"8 Triples y 2 Dobles", 8, 2, {false, false, true}},
    {"8 Triples y 3 Dobles", 8, 3, {false, false, true}},
    {"9 Triples", 9, 0, {false, false, true}},
    {"9 Triples y 1 Doble", 9, 1, {false, false, false}},
    {"9 Triples y 2 Dobles", 9, 2, {false, false, true}},
    {"10 Triples", 10, 0, {false, false, true}},
    {"11 Triples", 11, 0, {false, true, false}},
}};

// Columns k 0, 1 and 2 ask for the systems of 13, 12 and 11. The result may be null, and callers
// must test it before use. A fila outside the table makes at() throw std::out_of_range, and so
// does a negative one, which turns into a huge unsigned index.
const corvanta::SistemaReducido *sistema(int fila, int k)
{
    const Fila &f = filas.at(fila);
    return corvanta::BuscarSistemaReducido(13 - k, f.triples, f.dobles);
}
} // namespace

const std::array<Fila, NumFilas> &Filas()
{
    return filas;
}

// The count is worked out by the system found, from the row's triples and doubles; the table
// stores none. No system gives nullopt and not 0, which lets TextoApuestas tell a missing system
// from a number.
std::optional<long long> Apuestas(int fila, int k)
{
    const corvanta::SistemaReducido *s = sistema(fila, k);
    if (!s)
        return std::nullopt;
    return s->apuestas(filas.at(fila).triples, filas.at(fila).dobles);
}

QString TextoApuestas(int fila, int k)
{
    const std::optional<long long> n = Apuestas(fila, k);
    return n ? formatNumber(double(*n), u"#,###") : QStringLiteral("-");
}

// The flag in the table is not enough: the system must also exist and not be ampliado. For "3
// Dobles" only k 0 can be bold, since its other two flags are false. The null test comes first
// because the next one reads through the pointer.
bool Negrita(int fila, int k)
{
    const corvanta::SistemaReducido *s = sistema(fila, k);
    return s && !s->ampliado && filas.at(fila).optima.at(k);
}

// Compares both numbers, so 1 triple and 2 doubles give row 8, after the eight rows without
// triples. A pair outside the table, such as 4 doubles alone, gives -1; callers must check for it,
// because the functions that take a row throw on it.
int FilaDe(int triples, int dobles)
{
    for (int i = 0; i < NumFilas; ++i)
        if (filas[i].triples == triples && filas[i].dobles == dobles)
            return i;
    return -1;
}

} // namespace TablaReducciones
