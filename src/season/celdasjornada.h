#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <vector>

// The pairings grid of a league or pools jornada: one row a match, home then away.
using FilaPartido = std::array<QString, 2>;
using CeldasJornada = std::vector<FilaPartido>;

enum class ResultadoAgregar
{
    Colocado,
    Duplicado,
    Lleno
};

struct Agregado
{
    ResultadoAgregar resultado = ResultadoAgregar::Lleno;
    int fila = -1;
    int columna = -1;
};

// "Agregar completando": walks the cells in reading order and stops at the first empty cell
// (where the team goes) or at a cell already holding the team; later cells are not compared.
Agregado buscarHuecoCompletando(const CeldasJornada &celdas, const QString &equipo);

// Every row has both teams.
bool jornadaCompleta(const CeldasJornada &celdas);

// The date typed in a jornada's date box ("dd/mm/aa"); throws Error when it is not a date.
QDate leerFechaJornada(const QString &texto);
