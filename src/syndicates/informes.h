#pragma once

#include <QList>
#include <QString>

// The season's figures of a syndicate and of one of its members, read from its files and never
// written. A jornada counts as played once its sheet was saved with columns. Money is in cents,
// each jornada's amounts as its sheet shows them (ImportesDe, Obtenidos).
namespace pena {

// &HBBGGRR colours of a result: blue above 0, dark red otherwise.
inline constexpr quint32 ColorGanancia = 0xC00000u;
inline constexpr quint32 ColorPerdida = 0x0000C0u;
quint32 ColorResultado(qint64 resultado);

// The value boxes' texts, each with its blank.
QString TextoJornadasJugadas(int jornadas); // "n "
QString TextoValorInforme(qint64 centimos); // "#,##0.#0" and " "
// "#,##0.#0" and "% " of the result over what was invested; "" with nothing invested.
QString TextoRentabilidad(qint64 resultado, qint64 invertido);

struct FilaInformePena
{
    int jornada = 0;
    qint64 importe = 0;
    qint64 cobrado = 0;
    qint64 gastos = 0;
    qint64 resultado = 0; // collected less expenses less amount
};

struct InformePena
{
    int jornadas = 0;
    qint64 invertido = 0;
    qint64 obtenido = 0;
    qint64 gastos = 0;
    QList<FilaInformePena> filas; // in jornada order

    qint64 resultado() const { return obtenido - invertido - gastos; }
};

// The jornadas with columns of the ".jrn" at raiz; a missing or short file reads as jornadas
// not played.
InformePena CalcularInformePena(const QString &raiz);

struct FilaInformeApostante
{
    int jornada = 0;
    qint64 jugado = 0;
    qint64 obtenido = 0;
    qint64 resultado = 0;
};

struct InformeApostante
{
    bool encontrado = false;
    QString dni; // trimmed
    int jornadas = 0;
    qint64 invertido = 0;
    qint64 obtenido = 0;
    // Every stake, played or not, but only when some jornada with a stake was played.
    QList<FilaInformeApostante> filas;

    qint64 resultado() const { return obtenido - invertido; }
};

// The first member whose trimmed name is exactly apostante (case included); the totals cover
// the jornadas with columns in which it staked.
InformeApostante CalcularInformeApostante(const QString &raiz, const QString &apostante);

} // namespace pena
