#pragma once

#include "common/regpena.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <tuple>

class RecordFileSet;

// The exact cents of a syndicate's amounts. The record fields are 32-bit floats, which from
// 131.072 € on can't hold every amount in cents; the companion file beside the syndicate's
// files (ArchivoImportes) keeps the amounts a field's float does not give back (and a jornada's
// total and amount to share whenever their float stands for more than one amount), sealed so
// that a companion cut short, changed or of another syndicate is told rather than trusted.
namespace pena {

// A float field to the nearest cent (within ±10^13 euros, as far as any amount is read).
qint64 CentimosDe(float campo);
// Whether the field's float is the nearest float of more than one amount in cents, so that it
// alone does not tell which was meant (from 131.072 € on, for some cents).
bool Ambiguo(float campo);
// The cents an amount read from such a field may be off by, where nothing else tells its exact
// cents: 0 for a field that gives back one amount alone, else the distance between its floats.
qint64 HolguraDe(float campo);
// The amount when a float field would not give it back, read to the nearest cent; nothing when
// the field is all it needs.
std::optional<qint64> ExactoFueraDeCampo(qint64 centimos);
// The amount as a stake is kept: also where its float gives it back but stands for others too,
// so that a stake whose cents are known is told from one read from its float alone (a stake kept
// by an earlier release, or lost with its companion), which closing allows its rounding.
std::optional<qint64> CuotaExacta(qint64 centimos);

// Sums and products of amounts in cents, within the thirteen digits of euros any amount is read
// to; nothing past them.
std::optional<qint64> ProductoCentimos(std::optional<qint64> a, qint64 b);
std::optional<qint64> SumaCentimos(std::optional<qint64> a, std::optional<qint64> b);
// The total less the expenses, 0 when negative.
std::optional<qint64> NetoCentimos(std::optional<qint64> total, qint64 gastos);

// What a float field shows for an amount the sheet computes: the exact amount computed again
// from what was typed when the field holds that amount's float, else the field itself to the
// nearest cent (a field typed over, or written when the typed values were others).
qint64 ImporteGuardado(float campo, std::optional<qint64> calculado);

// The exact cents of a jornada record's amounts; nothing where the field's float is all there
// is.
struct ExactosJornada
{
    std::optional<qint64> importe;
    std::array<std::optional<qint64>, 6> premios;
    std::optional<qint64> totalCobrado;
    std::optional<qint64> gastos;
    std::optional<qint64> aRepartir;
    // A field with no exact cents here holds its amount to the cent: the companion was read
    // sound and had no other amount for it.
    bool sabidos = false;
    bool operator==(const ExactosJornada &) const = default;
};

// What a jornada record's prizes and hit counts make, and the total collected and amount to share
// it was saved with: each kept exact where it is, else computed again (ImporteGuardado).
struct CobradoJornada
{
    std::array<qint64, 6> premios{};
    qint64 gastos = 0;
    std::optional<qint64> total; // nothing past any amount
    qint64 totalGuardado = 0;
    std::optional<qint64> netoGuardado; // the saved total less the expenses
    qint64 aRepartirGuardado = 0;
};
CobradoJornada CobradoDe(const RegJornadaPena &registro, const ExactosJornada &exactos);

// The amounts of the companion file. One counts only while its field holds the float nearest to
// it: a field changed since, by a program that knows only the record files, is read from its
// float. Each belongs to the member whose name it carries, and goes with that member: removed
// with it, moved with its name, and never left for a member who takes a name later.
class ImportesExactos
{
public:
    ExactosJornada jornada(int j, const RegJornadaPena &registro) const;
    std::optional<qint64> jugado(const RegParticipe &participe, int j) const;
    std::optional<qint64> obtenido(const RegParticipe &participe, int j) const;
    // The cents the member's stake, as shown, may be off by (HolguraDe): 0 where its exact cents
    // are kept (CuotaExacta), whether or not the rest of the companion could be read.
    qint64 holguraJugado(const RegParticipe &participe, int j) const;

    // Why the companion was not read (a phrase that follows its name: "no existe", "es una
    // carpeta", "está dañado: ..."); empty when it was read sound. Then only the floats count.
    const QString &motivo() const { return m_motivo; }
    // No file at the companion's place, or an empty one: nothing says whether the floats are
    // exact, and a syndicate none of whose floats stands for two amounts needs none.
    bool ausente() const { return m_ausente; }
    // The amounts kept that no longer agree with their fields, or that belong to no member.
    int discordantes(const QList<RegJornadaPena> &jornadas,
                     const QList<RegParticipe> &participes) const;

    // Replaces what is kept of the jornada's amounts, or of a member's amount in it.
    void ponerJornada(int j, const ExactosJornada &exactos);
    void ponerJugado(const RegParticipe &participe, int j, std::optional<qint64> centimos);
    void ponerObtenido(const RegParticipe &participe, int j, std::optional<qint64> centimos);
    // A member's amounts follow it to its new name; whatever was kept under that name before
    // belonged to no member of the syndicate and goes.
    void renombrar(const FixedText<35> &antes, const FixedText<35> &ahora);
    // Every amount kept under the name: the member was removed, or the name is a new member's.
    // Whether there was any.
    bool quitar(const FixedText<35> &apostante);
    // Drops the amounts that no longer agree with these jornadas (record n is jornada n), or
    // that belong to no member of these.
    void ajustar(const QList<RegJornadaPena> &jornadas);
    void ajustar(const QList<RegParticipe> &participes);

    // Where the companion could not be read (motivo), keeps each jornada's total and amount to
    // share as shown (CobradoDe) wherever their float stands for more than one amount and nothing
    // else keeps them: a companion written again then reads sound, and what it keeps of them must
    // be the amounts shown, not whatever else their floats stand for.
    void fijarTotales(const QList<RegJornadaPena> &jornadas);

    QList<RegImportePena> registros() const;

private:
    friend ImportesExactos LeerImportes(const QString &raiz);

    using Clave = std::tuple<QByteArray, qint16, qint16>; // Apostante's bytes, jornada, field
    std::optional<qint64> buscar(const Clave &clave, float campo) const;
    qint64 holgura(const Clave &clave, float campo) const;
    void poner(const Clave &clave, std::optional<qint64> centimos);

    std::map<Clave, qint64> m_centimos;
    QString m_motivo;
    bool m_ausente = false;
};

// The companion at raiz. When it is missing, can't be read, is damaged or cut short, is another
// syndicate's, is larger than any such file or is no plain file (a folder, a fifo, a link in the
// data folder), it has no amounts and says why (motivo); the floats are then all there is.
ImportesExactos LeerImportes(const QString &raiz);
// What the player is to be told of the companion at raiz, naming it and why it can't be used;
// empty when it is sound and agrees with the syndicate's files, or when it is missing from a
// syndicate none of whose amounts needs it.
QString AvisoImportes(const QString &raiz);
// Adds the companion to a set that writes the files its amounts belong to, so the two never
// disagree. jornadas and participes are the syndicate's files as the set leaves them (a list
// not given is read). A syndicate none of whose amounts needs one is left without; otherwise a
// sound companion is written (one written again after it could not be read keeps each
// jornada's total and amount to share as shown, where a float stands for more than one), unless
// something that is no file of ours stands at its place: then Error says what, and the set is not
// to be committed.
void AnadirImportes(RecordFileSet &conjunto, const QString &raiz, const ImportesExactos &importes,
                    const std::optional<QList<RegJornadaPena>> &jornadas,
                    const std::optional<QList<RegParticipe>> &participes);

} // namespace pena
