#pragma once

#include "common/pronosticobase.h"
#include "common/regcolumna.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QRandomGenerator;

// Bringing the played set to a number of bets, and the random column that completes a last
// slip. Window-free: the slips panel drives these on the window thread. Failures throw Error;
// the counts below follow what has reached the work file, so after a failure or a stop the file
// and the counts agree.

// Slips hold 8 columns; a last slip with a single column is not allowed.
constexpr bool UnaColumnaEnUltimoBoleto(qint64 n)
{
    return n % 8 == 1;
}

// The work file of the played set and its counts, kept up to date as the adjustment goes.
struct ConjuntoAjuste
{
    QString ruta;
    qint32 registros = 0; // records of the work file
    qint32 jugadas = 0;   // records with Estado "0"
};

// Called as the run goes with the played count it has reached (which may be ahead of the file
// while a block waits to be written); true stops the run.
using AvanceAjuste = std::function<bool(qint32 jugadas)>;

// One column of the base: each match's marked sign when it has one, else one of its marked
// signs with equal chance. Every match needs at least one marked sign.
std::array<char, 14> ColumnaDeLaBase(const PronosticoBase::Marcas &marcas, QRandomGenerator &azar);

// Grows the played set by `anadir` columns of the base: a drawn column already played counts for
// nothing, one excluded by hand (its first record) is played again, a missing one is appended
// with `pleno` and Estado "0". Keeps in memory a byte for each column of the base, the Estado of
// its first record, so a draw costs the same whatever the size of the file. Ends early when every
// column of the base is played. True when stopped.
// The file is read first, reporting after each block; a stop then leaves it as it was. The new
// columns are appended a block at a time as they are drawn and the records played again are
// written in one pass at the end, their count reported after each block; a stop during the
// draws keeps the draws made (the generator may have drawn a few more), and one asked during
// that last pass lets it end.
bool CrecerConjunto(ConjuntoAjuste &conjunto, qint32 anadir, const PronosticoBase::Marcas &marcas,
                    const std::array<char, 2> &pleno, QRandomGenerator &azar,
                    const AvanceAjuste &avance = {});

// Excludes `quitar` played records (all of them when fewer are played), every choice of that
// many with the same chance, in one pass: the choice is made first and written to the file at
// once, its count reported after each block written. A stop before the writing leaves the file
// as it was and returns true; once the writing has begun it ends the run whole.
bool ReducirConjunto(ConjuntoAjuste &conjunto, qint32 quitar, QRandomGenerator &azar,
                     const AvanceAjuste &avance = {});

// 14 signs "1", "X", "2" with equal chance each, the given Pleno and Estado "0".
RegColumna ColumnaAleatoria(QRandomGenerator &azar, const std::array<char, 2> &pleno);

// Every column of 14 matches: 3^14.
inline constexpr qint64 TodasLasColumnas = 4782969;

// A random column that the work file does not hold, with the given Pleno and Estado "0": the
// column of ColumnaAleatoria when it is absent, else one of the absent ones with equal chance.
// None when the file holds every column.
std::optional<RegColumna> ColumnaAusente(const QString &rutaTrabajo, QRandomGenerator &azar,
                                         const std::array<char, 2> &pleno);

// Appends a column the work file does not hold (ColumnaAusente) to the saved column file and
// then to the work file, its Pleno taken from the saved file's last record. The saved file
// needs at least one record. None, and nothing written, when the work file holds every column.
std::optional<RegColumna> AnadirColumnaAleatoria(const QString &rutaGuardada,
                                                 const QString &rutaTrabajo,
                                                 QRandomGenerator &azar);
