#pragma once

#include "common/regpena.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// The sheet of one jornada of a syndicate: who staked in it and their participation, the
// columns played, the prizes, the amount to share and its distribution. The numbers follow
// what the window shows: a value is rounded to its shown format before anything is computed
// from it, and sums run in 32-bit floats.
namespace pena {

inline const QString FormatoImporte = QStringLiteral("#,##0.#0");
inline const QString FormatoParticipacion = QStringLiteral("#,##0.##0");
inline const QString FormatoCuenta = QStringLiteral("#,##0");

// "1.296,50" and the like; importes shown in labels and boxes carry one blank after them.
QString TextoImporte(double valor);
QString TextoParticipacion(double valor);
QString TextoCuenta(double valor);

// A shown or typed number read back with the Spanish rules ("1.296" is 1296). Empty or blank
// reads 0; anything else that is no number throws Error.
double LeerNumero(const QString &texto);

// A money box of the sheet (a prize, the expenses, the amount to share) read as every price box
// reads it, as its single-precision field keeps it (LeerImporteSimple). Empty or blank reads
// 0; an amount refused throws Error telling why.
float LeerImporteCaja(const QString &texto);
// Whether LeerImporteCaja takes the text.
bool ImporteLeible(const QString &texto);

// The price of one bet (PrecioApuesta), as the sheet keeps it.
float PrecioColumna();

// One row of the sheet. Numbers hold exactly what their cell shows.
struct FilaHoja
{
    QString nombre;
    float jugado = 0;
    double participacion = 0; // percent, three decimals
    float obtenido = 0;       // two decimals
};

struct HojaJornada
{
    int jornada = 0;
    QList<FilaHoja> filas; // in the order shown
    RegJornadaPena registro;
    QDate fecha; // invalid when the season's pools file has no such jornada

    float sumaJugado() const;
    float sumaObtenido() const;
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

// "Importe": the columns typed times the price of one column.
QString ImporteColumnas(const QString &columnas, float precio);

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
FalloCierre ComprobarCierre(bool jornadaElegida, const QString &importe, const QString &sumaJugado,
                            const QString &columnas);

// Shares the amount by the shown participations, each share rounded as shown; what the
// rounding leaves goes to the last row in the order shown. Nothing for a negative amount or
// an empty sheet.
void Distribuir(QList<FilaHoja> &filas, float aRepartir);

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
// The panel of a record, as the filling shows it.
PanelJornada PanelDe(const RegJornadaPena &registro);
// The record the save writes: the one read, with the panel's numbers; season and date kept.
RegJornadaPena RegistroDe(RegJornadaPena leido, int jornada, const PanelJornada &panel);

// Record j of the ".jrn"; a file shorter than j - 1 records first gets zero records, so record
// n stays jornada n.
void EscribirJornada(const QString &raiz, int jornada, const RegJornadaPena &registro);
// Writes the Cerrada flag alone.
void PonerCerrada(const QString &raiz, int jornada, bool cerrada);
// "&Guardar": the jornada record and the share of every row's member (the first of its name).
// Members not on the sheet keep their shares.
void GuardarHoja(const QString &raiz, int jornada, const PanelJornada &panel,
                 const QList<FilaHoja> &filas);

} // namespace pena
