#pragma once

#include "common/regpena.h"
#include "syndicates/pena.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The sheet of one jornada of a syndicate: who staked in it and their participation, the
// columns played, the prizes, the amount to share and its distribution. Money is counted in
// whole cents: a sum of 32-bit floats loses cents once it passes 131.072 €, which is where a
// syndicate's winnings land. The record fields stay 32-bit floats, each holding the float
// nearest to its amount; the amounts such a float does not give back are kept exact in the
// companion file (ImportesExactos), and a computed amount without one is computed anew from
// what the player typed (ImporteGuardado), so the sheet reads as it did before it was saved.
namespace pena {

inline const QString FormatoImporte = QStringLiteral("#,##0.#0");
inline const QString FormatoParticipacion = QStringLiteral("#,##0.##0");
inline const QString FormatoCuenta = QStringLiteral("#,##0");

// "1.296,50" and the like; importes shown in labels and boxes carry one blank after them.
QString TextoImporte(double valor);
QString TextoCentimos(qint64 centimos); // the same format, exact to the cent at any size
QString TextoParticipacion(double valor);
QString TextoCuenta(double valor);

// A shown or typed number read back with the Spanish rules ("1.296" is 1296). Empty or blank
// reads 0; anything else that is no number throws Error.
double LeerNumero(const QString &texto);

// A money box of the panel, typed (a prize, the expenses) or computed and shown (the amount
// played, the total, the amount to share), in cents whatever its size, read as every price box
// reads it (LeerImporte). Empty or blank reads 0; what is no amount throws Error telling why.
qint64 LeerImporteCaja(const QString &texto);

// A hit count box read as the number it shows, rounded; its field holds at most 32.767, and a
// larger count throws Error rather than be saved as another one.
int LeerAcertadas(const QString &texto);
// The column count box read as the number it shows, rounded; its field keeps every count up to
// 16.777.216 exactly, and a larger one throws Error.
qint64 LeerColumnas(const QString &texto);

// The price of one bet (PrecioApuesta) in cents.
qint64 PrecioColumna();

// One row of the sheet, its money in cents.
struct FilaHoja
{
    QString nombre;
    qint64 jugado = 0;
    double participacion = 0; // percent, three decimals
    qint64 obtenido = 0;
};

struct HojaJornada
{
    int jornada = 0;
    QList<FilaHoja> filas; // in the order shown
    RegJornadaPena registro;
    ExactosJornada exactos; // the exact cents of registro's amounts, where kept
    QDate fecha;            // invalid when the season's pools file has no such jornada
    // The cents the stakes shown, together, and the amount played shown may be off by, where
    // the companion keeps no exact cents for them (HolguraDe): what closing the jornada allows
    // between them. A companion written again after it was lost keeps none of the lost cents,
    // so a jornada closed on the floats' amounts stays closed whatever the companion says.
    qint64 holguraCuotas = 0;
    qint64 holguraImporte = 0;

    qint64 sumaJugado() const;
    qint64 sumaObtenido() const;
};

// The members with a stake in the jornada (file order, then sorted by name), each with its
// participation, the jornada's record and its date from "Jquin.rar" in rutaTemporada.
HojaJornada LlenarHoja(const QString &raiz, int jornada, const QString &rutaTemporada);

// Participation of each row: stake × 100 / the sum of the stakes, rounded as shown.
void Participaciones(QList<FilaHoja> &filas);

// The two sorts of the sheet's menu, ascending and stable.
void OrdenarPorNombres(QList<FilaHoja> &filas);
void OrdenarPorImporte(QList<FilaHoja> &filas);

// The first record of jornada j in the pools file's records, or an invalid date.
QDate FechaJornada(const QString &rutaTemporada, int jornada);

// "Importe": the columns typed times the price of one column (in cents).
QString ImporteColumnas(const QString &columnas, qint64 precio);

// ReCalculo: the total collected over the prize rows with both boxes filled, the amount to
// share (the total less the expenses, shown "0,00 " when negative) and whether it is positive.
struct Recalculo
{
    QString totalCobrado; // with its blank
    QString aRepartir;    // with its blank
    bool positivo = false;
};
Recalculo ReCalculo(const std::array<QString, 6> &acertadas, const std::array<QString, 6> &premios,
                    const QString &gastos);

// Why "Cerrada" is refused, checked in this order.
enum class FalloCierre
{
    Ninguno,
    SinJornada,
    ImporteDistinto, // the stakes do not add up to the amount played, as shown
    SinColumnas
};
// The amount and the stakes compare as shown, unless their exact cents are not known: then
// they may differ by as many cents as holgura says the floats they were read from allow, so
// that a jornada closed with exact amounts is not reopened for the rounding of a float.
FalloCierre ComprobarCierre(bool jornadaElegida, const QString &importe, const QString &sumaJugado,
                            const QString &columnas, qint64 holgura = 0);

// The amount shared among the rows in proportion to their stakes, to the cent and adding up to
// it exactly. Each member first gets amount × stake / sum of the stakes cut down to the cent;
// the cents this leaves over (fewer than the members) go one each to the members whose cut
// fractions are the largest, a tie going to the member whose name comes first in the sheet's
// name order (the order it opens in), so the shares never depend on how the sheet is sorted.
// Shares of 0 when the stakes add up to nothing; nothing for a negative amount or an empty
// sheet.
void Distribuir(QList<FilaHoja> &filas, qint64 aRepartir);

// The amounts of a jornada record as the sheet shows them, in cents. The amount played, the
// prizes and the expenses: each one kept exact where it is (exactos), else the prizes and
// expenses as their fields hold them and the amount played computed again (ImporteGuardado)
// with the price of one column given. The total collected is always what the prizes and hit
// counts shown make, whoever changed the counts since the save ("A Peña" copies hit counts into
// the record and nothing else). The amount to share is that total less the expenses, unless the
// player typed over it: see ImportesDe.
struct ImportesJornada
{
    qint64 importe = 0;
    qint64 holguraImporte = 0; // see HojaJornada
    std::array<qint64, 6> premios{};
    bool leible = true; // false: the counts and prizes make a total beyond any amount
    qint64 totalCobrado = 0;
    qint64 gastos = 0;
    qint64 aRepartir = 0;
    // The total and the amount to share as they were saved: the shares were worked out from
    // this amount to share, and are read back against it.
    qint64 totalGuardado = 0;
    qint64 aRepartirGuardado = 0;
};
ImportesJornada ImportesDe(const RegJornadaPena &registro, qint64 precio,
                           const ExactosJornada &exactos = {});
// Each member's share of the jornada as the sheet shows it, in file order: the share kept exact
// where it is; otherwise, for a member with a stake, aRepartir (the amount to share as saved,
// aRepartirGuardado) shared again (ImporteGuardado against what Distribuir gives), and the field
// to the nearest cent for the others.
QList<qint64> Obtenidos(const QList<RegParticipe> &participes, int jornada, qint64 aRepartir,
                        const ImportesExactos &importes = {});

// The panel's texts as the window shows them.
struct PanelJornada
{
    QString columnas;
    QString importe;
    bool abierta = true;
    std::array<QString, 6> acertadas;
    std::array<QString, 6> premios;
    QString totalCobrado;
    QString gastos;
    QString aRepartir;
};
// The box of the panel whose text can't be read, and why, naming the box; the first such box in
// the order the panel reads them (the column count, each row's hits and prize, the expenses,
// the amount to share).
enum class CajaPanel
{
    Ninguna, // every box reads, or the total itself is out of reach
    Columnas,
    Acertadas, // of the row fila
    Premio,    // of the row fila
    Gastos,
    ARepartir
};
struct FalloPanel
{
    CajaPanel caja = CajaPanel::Ninguna;
    int fila = 0;  // 0 (15 hits) to 5 (10 hits)
    QString aviso; // empty when every box reads
};
// The column count alone.
FalloPanel FalloColumnas(const PanelJornada &panel);
// The hits, the prizes and the expenses, and the total they make; recalculo, when given, gets
// that total and the amount to share when they read.
FalloPanel FalloTotales(const PanelJornada &panel, Recalculo *recalculo = nullptr);
// Every box the player types in.
FalloPanel ComprobarPanel(const PanelJornada &panel);
// The amount to share when every box reads and it is above zero.
std::optional<qint64> ImporteARepartir(const PanelJornada &panel);

// The panel of a record, as the filling shows it, with the price of one column set now.
PanelJornada PanelDe(const RegJornadaPena &registro, const ExactosJornada &exactos = {});
// The record the save writes: the one read, with the panel's numbers as their nearest floats;
// season and date kept. exactos, when given, gets the cents of the amounts that the record
// alone would give back as others.
RegJornadaPena RegistroDe(RegJornadaPena leido, int jornada, const PanelJornada &panel,
                          ExactosJornada *exactos = nullptr);

// Record j of the ".jrn", with the exact cents of its amounts (none: the floats are all);
// a file shorter than j - 1 records first gets zero records, so record n stays jornada n.
void EscribirJornada(const QString &raiz, int jornada, const RegJornadaPena &registro,
                     const ExactosJornada &exactos = {});
// Writes the Cerrada flag alone.
void PonerCerrada(const QString &raiz, int jornada, bool cerrada);
// "&Guardar": the jornada record and the share of every row's member (the first of its name).
// Members not on the sheet keep their shares.
void GuardarHoja(const QString &raiz, int jornada, const PanelJornada &panel,
                 const QList<FilaHoja> &filas);

} // namespace pena
