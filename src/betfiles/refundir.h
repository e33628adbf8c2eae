#pragma once

#include "betfiles/archivotxt.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

// The merge of several played column files into one text file of columns: one pass in list
// order then file order, every column with the Pleno al 15 of the first record, the first
// occurrence of each sign string kept, and one random column added when the last slip would
// hold a single column.
namespace Refundir {

struct Resultado
{
    enum class Fin
    {
        Terminado,
        Cancelado, // the Pleno al 15 was not confirmed
        Detenido   // stopped from the window
    };
    Fin fin = Fin::Terminado;
    qint64 columnas = 0;  // N: lines written
    qint64 repetidas = 0; // D
    int agregadas = 0;    // A
    std::array<char, 2> pleno{};
};

struct Avisos
{
    // Asked once with the first record's Pleno al 15; false cancels.
    std::function<bool(const std::array<char, 2> &)> confirmarPleno;
    // Called now and then with the file (from 0), the records read in it and its record count;
    // true stops the merge.
    std::function<bool(int, qint64, qint64)> avance;
};

// The output is replaced only when the merge completes: a cancel, a stop or an error leaves
// what was there before. A file without records, or a merge that collects nothing, is an Error.
Resultado Ejecutar(const QStringList &archivosColumnas, const QString &salida,
                   ArchivoTxt::Formato formato, const Avisos &avisos, QRandomGenerator &azar);

// The set of sign strings already kept.
class Vistas
{
public:
    Vistas();
    // Whether the 14 signs were new (and are now kept).
    bool anadir(const char *signos);
    // Whether every string of fourteen "1", "X", "2" is kept: no new one can be drawn.
    bool completas() const { return m_completas == Combinaciones; }

    static constexpr qint64 Combinaciones = 4782969; // 3^14

private:
    qint64 m_completas = 0;
    std::vector<quint64> m_bits; // one bit per base-3 index of fourteen "1", "X", "2"
    std::unordered_set<std::string> m_otras;
};

} // namespace Refundir
