#pragma once

#include "common/pronosticobase.h"
#include "common/regcolumna.h"

#include <QString>
#include <array>
#include <functional>

class QRandomGenerator;

// Bringing the played set to a number of bets, and the random column that completes a last
// slip. Window-free: the slips panel drives these on the window thread. Failures throw Error;
// every change reaches the work file as it is made, so after a failure or a stop the file and
// the counts below agree.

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

// Called after every draw with the played count; true stops the run.
using AvanceAjuste = std::function<bool(qint32 jugadas)>;

// One column of the base: each match's marked sign when it has one, else one of its marked
// signs with equal chance. Every match needs at least one marked sign.
std::array<char, 14> ColumnaDeLaBase(const PronosticoBase::Marcas &marcas, QRandomGenerator &azar);

// Grows the played set by `anadir` columns of the base: a drawn column already played counts for
// nothing, one excluded by hand (its first record) is played again, a missing one is appended
// with `pleno` and Estado "0". Keeps in memory where each column of the base first appears and
// its Estado, so a draw costs the same whatever the size of the file. Ends early when every
// column of the base is played. True when stopped.
bool CrecerConjunto(ConjuntoAjuste &conjunto, qint32 anadir, const PronosticoBase::Marcas &marcas,
                    const std::array<char, 2> &pleno, QRandomGenerator &azar,
                    const AvanceAjuste &avance = {});

// The same draws and the same file, looking the column up by reading the work file from the
// start at every draw.
bool CrecerConjuntoLeyendo(ConjuntoAjuste &conjunto, qint32 anadir,
                           const PronosticoBase::Marcas &marcas, const std::array<char, 2> &pleno,
                           QRandomGenerator &azar, const AvanceAjuste &avance = {});

// Excludes `quitar` played records drawn with equal chance among all the records (a record
// already excluded costs a draw). Ends early when nothing is left to exclude. True when stopped.
bool ReducirConjunto(ConjuntoAjuste &conjunto, qint32 quitar, QRandomGenerator &azar,
                     const AvanceAjuste &avance = {});

// 14 signs "1", "X", "2" with equal chance each, the given Pleno and Estado "0".
RegColumna ColumnaAleatoria(QRandomGenerator &azar, const std::array<char, 2> &pleno);

// Appends a random column to the saved column file and then to the work file, its Pleno taken
// from the saved file's last record. The saved file needs at least one record.
RegColumna AnadirColumnaAleatoria(const QString &rutaGuardada, const QString &rutaTrabajo,
                                  QRandomGenerator &azar);
