#pragma once

#include "common/pronosticobase.h"
#include "generation/sistemasreducidos.h"
#include "generation/trabajo.h"

#include <QString>
#include <array>
#include <string>
#include <vector>

// The reduction without conditions: the base's doubles and triples are classified, the built-in
// system of the level gives one mask per pattern row, and every column of "Cmb.tmp" that fits a
// mask is copied.

// TipoPartido: 0 not reduced, 1 double "1X", 2 double "12", 3 double "X2", 4 triple.
struct ClasificacionBase
{
    std::array<int, PronosticoBase::Partidos> tipo{};
    int triples = 0;
    int dobles = 0;
};

// `elegidos` holds the matches picked in the reduction panel, or nullptr when none is picked
// (every match is classified).
ClasificacionBase ClasificarPartidos(const PronosticoBase::Marcas &marcas,
                                     const std::array<bool, PronosticoBase::Partidos> *elegidos);

// One 14-character mask per pattern row: the sign a column must have at each match, a blank where
// any sign passes. The pattern's triple characters go to the first tp triples in match order,
// its double characters ("1" or "X") to the first dp doubles, mapped onto their two signs.
std::vector<std::string> ConstruirMascaras(const corvanta::SistemaReducido &sistema,
                                           const ClasificacionBase &clasificacion);

// The literal test: at every position whose mask character is not blank the sign is equal.
bool EncajaMascara(const char *signos, const std::string &mascara);
// The first mask (in index order) a column fits, or -1, by the literal test.
int PrimeraMascaraLiteral(const char *signos, const std::vector<std::string> &mascaras);

// The same answer as a lookup: the masks share their non-blank positions, so the signs at those
// positions index a table of the first mask fitting them.
class TablaMascaras
{
public:
    explicit TablaMascaras(const std::vector<std::string> &mascaras);
    int buscar(const char *signos) const;

private:
    bool m_literal = false; // masks of differing shapes: test them one by one
    std::vector<std::string> m_mascaras;
    std::vector<int> m_posiciones;
    std::vector<std::array<std::int8_t, 256>> m_digito; // per position: sign -> digit, -1 none
    std::vector<int> m_base;
    std::vector<int> m_primera;
};

// AplicarMascaras: copies, in order, every one of the first `registros` records of `rutaCmb`
// that fits a mask into `rutaRed` (created empty) with its own signs and Pleno and Estado "0".
// `avance` runs before every `cadaCuantas` records; a stop keeps the records copied so far.
ResultadoTrabajo AplicarMascaras(const QString &rutaCmb, qint64 registros,
                                 const std::vector<std::string> &mascaras, const QString &rutaRed,
                                 const AvanceTrabajo &avance = {}, int cadaCuantas = 1024);
