#pragma once

#include <QList>
#include <QString>

// The season's figures of a syndicate and of one of its members, read from its files and never
// written. A jornada counts as played once its sheet was saved with columns.
namespace pena {

// &HBBGGRR colours of a result: blue above 0, dark red otherwise.
inline constexpr quint32 ColorGanancia = 0xC00000u;
inline constexpr quint32 ColorPerdida = 0x0000C0u;
quint32 ColorResultado(double resultado);

// The value boxes' texts, each with its blank.
QString TextoJornadasJugadas(int jornadas); // "n "
QString TextoValorInforme(double valor);    // "#,##0.#0" and " "
// "#,##0.#0" and "% " of the result over what was invested; "" with nothing invested.
QString TextoRentabilidad(double resultado, double invertido);

struct FilaInformePena
{
    int jornada = 0;
    float importe = 0;
    float cobrado = 0;
    float gastos = 0;
    float resultado = 0; // collected less expenses less amount, in float as the grid shows it
};

struct InformePena
{
    int jornadas = 0;
    double invertido = 0;
    double obtenido = 0;
    double gastos = 0;
    QList<FilaInformePena> filas; // in jornada order

    double resultado() const { return obtenido - invertido - gastos; }
};

// The jornadas with columns of the ".jrn" at raiz; a missing or short file reads as jornadas
// not played.
InformePena CalcularInformePena(const QString &raiz);

struct FilaInformeApostante
{
    int jornada = 0;
    float jugado = 0;
    float obtenido = 0;
    float resultado = 0;
};

struct InformeApostante
{
    bool encontrado = false;
    QString dni; // trimmed
    int jornadas = 0;
    float invertido = 0;
    float obtenido = 0;
    // Every stake, played or not, but only when some jornada with a stake was played.
    QList<FilaInformeApostante> filas;

    float resultado() const { return obtenido - invertido; }
};

// The first member whose trimmed name is exactly apostante (case included); the totals cover
// the jornadas with columns in which it staked.
InformeApostante CalcularInformeApostante(const QString &raiz, const QString &apostante);

} // namespace pena
