#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// How official slips are fed for a face print: "Apaisada" (wide side first, match 1 on top) or
// "Vertical" (narrow side first, team names on top).
enum class OrientacionBoleto
{
    Apaisada,
    Vertical
};

// The calibration distances a, b, c and d in twips, as the calibration boxes hold them.
using DistanciasBoleto = std::array<QString, 4>;

// Where the marks of a face print land, in twips: origenX, origenY the first sign box, pasoX and
// pasoY the pitches of the sign boxes across and down the page.
struct GeometriaBoleto
{
    qint16 origenX = 0;
    qint16 origenY = 0;
    float pasoX = 0;
    float pasoY = 0;

    bool operator==(const GeometriaBoleto &) const = default;
};

// Settings of the calibration: application "Corvanta-07", section "Valores".
inline constexpr char SeccionAjuste[] = "Valores";
inline constexpr char ClaveOrientacion[] = "Imp";

QString TextoOrientacion(OrientacionBoleto orientacion);
// The keys of a, b, c and d: "HX0", "HY0", "HX14", "HY14" or "VX0", "VY0", "VX14", "VY14".
std::array<QString, 4> ClavesAjuste(OrientacionBoleto orientacion);

// The defaults where the distances are read (both orientations), and the factory values that
// "&Restaurar" and a first choice of "Vertical" put in the boxes.
DistanciasBoleto DistanciasLeidas();
DistanciasBoleto DistanciasFabrica(OrientacionBoleto orientacion);

// The stored orientation: "Imp" (default "Apaisada"); any other word gives none.
std::optional<OrientacionBoleto> OrientacionGuardada();
// The stored distances of an orientation, each missing key taking its default.
DistanciasBoleto DistanciasGuardadas(OrientacionBoleto orientacion,
                                     const DistanciasBoleto &porDefecto = DistanciasLeidas());
// Stores "Imp" and the orientation's four distances, each as a whole number.
void GuardarAjuste(OrientacionBoleto orientacion, const DistanciasBoleto &distancias);

// The pitches of the distances (an empty or non-numeric text counts 0), computed in double
// precision and kept in single precision:
//   Apaisada  pasoX = (9072 - c - a) / 23   pasoY = (5897 - d - b) / 13
//   Vertical  pasoX = (7897 - a - c) / 13   pasoY = (9072 - d - b) / 23
void PasosBoleto(OrientacionBoleto orientacion, const DistanciasBoleto &d, float &pasoX,
                 float &pasoY);

// The distance that becomes origenX (a in landscape, c in portrait) and the one that becomes
// origenY (b).
int IndiceX0(OrientacionBoleto orientacion);
inline constexpr int IndiceY0 = 1;

// Whether origenX and origenY of these distances fit 0..32767.
bool AjusteEnRango(OrientacionBoleto orientacion, const DistanciasBoleto &d);
inline constexpr char AvisoAjusteFueraDeRango[] =
    "Los valores de ajuste tienen que estar entre 0 y 32767.";

// A numeric text as a 16-bit whole number, halves to the even one. A text that is no number
// throws Error("No coinciden los tipos"), one out of range Error("Desbordamiento").
qint16 Entero16DeTexto(const QString &texto);

// The geometry of the distances: origenX and origenY from their boxes, the pitches as PasosBoleto.
// Throws as Entero16DeTexto.
GeometriaBoleto GeometriaDeDistancias(OrientacionBoleto orientacion, const DistanciasBoleto &d);

// The geometry as the stored calibration gives it, read with the read defaults: none when "Imp"
// holds neither word. Throws as Entero16DeTexto for a stored origenX or origenY that is no number.
std::optional<GeometriaBoleto> GeometriaGuardada();

// The geometry of the face-print window's load: origenX and origenY from the stored distances of
// the orientation chosen, the pitches from the boxes as they were filled.
GeometriaBoleto GeometriaDeCarga(OrientacionBoleto orientacion, const DistanciasBoleto &cajas);
