#pragma once

#include "geometriaboleto.h"

#include <QString>
#include <QtGlobal>

// The layouts of a slip replica: landscape (plain paper, or the back of slips fed landscape) and
// the upright back of slips.
enum class DisposicionReplica
{
    Apaisada,
    Vertical
};

// The calibration of a replica, in twips: the distances a and b between its alignment marks and
// the left and top margins.
struct CalibracionReplica
{
    qint32 DH = 8335;
    qint32 DV = 4160;
    qint32 MgIzq = 1701;
    qint32 MgSup = 2268;

    bool operator==(const CalibracionReplica &) const = default;
};

// Settings of the replica (application "Corvanta-07", section "Valores").
inline constexpr char ClaveDH[] = "DH";
inline constexpr char ClaveDV[] = "DV";
inline constexpr char ClaveMgIzq[] = "ImpMgIzq";
inline constexpr char ClaveMgSup[] = "ImpMgSup";
inline constexpr char ClaveDorso[] = "DB";
inline constexpr char ClaveDorsoBoleto[] = "ImpDorsoBoleto";
inline constexpr char ClavePorPagina[] = "PorPag";

// The factory values of the boxes a, b and the two margins (millimetres).
inline constexpr qint32 DHFabrica = 8335;
inline constexpr qint32 DVFabrica = 4160;
inline constexpr int MgIzqFabrica = 30;
inline constexpr int MgSupFabrica = 40;

// A margin of whole millimetres in twips: R(mm × 56.7), halves to the even one.
qint32 MargenEnTwips(double milimetros);

// The sign grid of a replica. Landscape origenX = R(DH × 0.278) + MgIzq, origenY = R(DV × 0.015) +
// MgSup, X14 = R(DH × 0.8651) + MgIzq, Y14 = R(DV × 0.9) + MgSup, pasoX = (X14 - origenX) / 23,
// pasoY = (Y14 - origenY) / 13; upright origenX = R(DV × 0.015) - MgSup + 8300, origenY = R(DH ×
// 0.27) + MgIzq - 1350, X14 = R(DV × 0.9) - MgSup + 8300, Y14 = R(DH × 0.86) + MgIzq - 1350, pasoX
// = (X14 - origenX) / 13, pasoY = (Y14 - origenY) / 23. margenAntesDeRedondear adds the margins
// before rounding, as the import window computes it. origenX, origenY, X14 and Y14 must fit 16
// bits: throws Error("Desbordamiento").
GeometriaBoleto GeometriaReplica(const CalibracionReplica &c, DisposicionReplica disposicion,
                                 bool margenAntesDeRedondear = false);

// Whether origenX, origenY, X14 and Y14 of the layout fall within 0..32767.
bool GeometriaReplicaEnRango(const CalibracionReplica &c, DisposicionReplica disposicion);

// The stored calibration as the paper window loads it: "DH" (8335), "DV" (dvPorDefecto), and the
// margins "ImpMgIzq" (30) and "ImpMgSup" (40) in millimetres, each read as a whole number.
// Throws Error("Desbordamiento") for a stored value beyond 32 bits.
struct CalibracionGuardada
{
    qint32 DH = DHFabrica;
    qint32 DV = DVFabrica;
    qint32 margenIzq = MgIzqFabrica;
    qint32 margenSup = MgSupFabrica;

    CalibracionReplica enTwips() const;
};
CalibracionGuardada LeerCalibracionReplica(qint32 dvPorDefecto = DVFabrica);
// Stores "DH", "DV", "ImpMgIzq" and "ImpMgSup" as whole numbers.
void GuardarCalibracionReplica(const CalibracionGuardada &c);

// The texts of the calibration boxes as whole numbers (an empty or non-numeric text counts 0).
// Throws Error("Desbordamiento") beyond 32 bits.
CalibracionGuardada CalibracionDeCajas(const QString &a, const QString &b, const QString &margenIzq,
                                       const QString &margenSup);

// The other settings of the paper window, each with its default where the window reads it.
bool LeerDorso();          // "DB" "1"
QString LeerDorsoBoleto(); // "ImpDorsoBoleto", "V"
double LeerPorPagina();    // "PorPag", 1
void GuardarReplica(const char *clave, const QString &valor);
