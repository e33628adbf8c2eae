#pragma once

#include "common/pronosticobase.h"
#include "common/regcolumna.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class EstadoCombinacion;

// Editing the played set by hand: the work file ("Cmb.tmp" or "Red.tmp") and the saved column
// file (".cnd" or ".red") hold the same columns in the same order; every change goes to the work
// file first and then to the same record of the saved file.
struct ArchivosConjunto
{
    QString trabajo;
    QString guardado;
};
// The files of the conditioned set (condicionada) or the reduced one. With no document open the
// saved file cannot be named and this throws Error.
ArchivosConjunto archivosConjunto(const EstadoCombinacion &estado, bool condicionada,
                                  const QString &rutaTrabajo);

// The first record (from 1) of the saved file whose 14 signs equal `signos`, the Pleno al 15
// aside; numero 0 when there is none.
struct Duplicada
{
    qint64 numero = 0;
    bool excluida = false;
};
Duplicada buscarDuplicada(const QString &guardado, const std::array<char, 14> &signos);

// The messages of a refused addition.
QString textoDuplicada(const Duplicada &d);

// Appends `columna` to the work file, then the same signs with the Pleno al 15 of the saved
// file's last record to the saved file. When either write fails, both files are cut back to
// their former length and Error is thrown, so files and counts keep agreeing.
void anadirColumna(const ArchivosConjunto &archivos, const RegColumna &columna);

// What the exclusion criterion counts.
enum class Cuenta
{
    Unos,
    Equis,
    Doses,
    Variantes
};
// "Unos", "Equis", "Doses", "Variantes"; nullopt for any other text.
std::optional<Cuenta> cuentaDeTexto(const QString &texto);

// The exclusion criterion: true while the column `apu` (14 signs) stays in play. op 0 "Más"
// excludes a count above lim, 1 "Menos" below lim, 2 "Igual" equal to lim.
bool Cumple(const char *apu, int op, int lim, Cuenta signo);

// Called between blocks of a long pass; lets window events through.
using DejarPasarEdicion = std::function<void()>;

// Sets Estado "1" in both files on every column that fails the criterion (those already excluded
// stay excluded) in one pass, block by block. Returns the played columns of the work file.
qint64 eliminarPorCriterio(const ArchivosConjunto &archivos, int op, int lim, Cuenta signo,
                           const DejarPasarEdicion &dejarPasar = {});
// Sets Estado "0" on every column of both files. Returns the work file's record count.
qint64 jugarTodas(const ArchivosConjunto &archivos, const DejarPasarEdicion &dejarPasar = {});
// Estado of record r (from 1) in both files: '0' played, '1' excluded.
void cambiarEstado(const ArchivosConjunto &archivos, qint64 r, char estado);
// The played columns of a work file (a missing file has none).
qint64 contarJugadas(const QString &trabajo);
// Up to `cuantas` records of the work file from record `primera` (from 1).
QList<RegColumna> leerPagina(const QString &trabajo, qint64 primera, int cuantas);

// How many columns one unit of the page scroll bar stands for: the smallest step from 1 to 1000
// that keeps n / step below 32767.
int pasoEscrol(qint64 n);
// The scroll bar's maximum: n / paso rounded up (0 for an empty set).
qint64 maximoEscrol(qint64 n, int paso);
// The first column of the page at scroll value v (from 1).
inline qint64 primeraDePagina(int paso, qint64 v)
{
    return qint64(paso) * (v - 1) + 1;
}

// The first 14 matches of the jornada in "Jquin.rar" of the season folder, in file order, as
// the addition window lists them (rows past the jornada's last record stay empty).
std::array<std::optional<PronosticoBase::Partido>, 14> partidosJornada(const QString &rutaTemporada,
                                                                       int jornada);

class OperacionesBoletos;

// The main window after the played count of a set changed by hand (the counts already in the
// state): the conditioned set shows its count and price through PrecioComb, and its reduced set,
// made from the columns as they were, is dropped whole (counts 0, level counts empty) so no
// later edit reaches a reduced file the save has removed; the reduced set shows its count at
// the level played (Reduce) and its price, or no price when it has no records.
void mostrarConjuntoEditado(OperacionesBoletos &principal, bool condicionada);

// Adds a random column to the played set to complete the last slip, then saves and shows the
// new counts.
void completarAleatoria(OperacionesBoletos &principal, bool condicionada);

// The played count of the set (NumColCnd or NumColRed) and where it lives.
qint32 &jugadasDe(EstadoCombinacion &estado, bool condicionada);
qint32 &registrosDe(EstadoCombinacion &estado, bool condicionada);
