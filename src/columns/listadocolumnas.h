#pragma once

#include "common/regcolumna.h"

#include <QList>
#include <QString>
#include <optional>

// The paged listing of a work file: at most 50 columns a page, a scroll bar moving the page.

inline constexpr int FilasListado = 50;

// How many records one unit of the scroll bar stands for (the smallest FH from 1 to 1000 that
// keeps Tasi / FH below 32767) and the scroll bar's maximum (Tasi / FH rounded up). None for a
// Tasi of 32,767,000 or more.
struct EscalaListado
{
    qint16 FH = 0;
    qint32 maximo = 0;
};
std::optional<EscalaListado> escalaListado(float Tasi);

// The first record a page shows for a scroll value: valor × FH, at most Tasi, at least 1.
qint64 inicioPagina(int valor, int FH, float Tasi);

struct FilaListado
{
    qint64 numero; // the record's number in its file
    RegColumna columna;
};

// The records inicio to inicio + 49 of a work file holding registros records (fewer at its
// end). A file shorter than registros says so with an Error.
QList<FilaListado> paginaListado(const QString &ruta, qint64 registros, qint64 inicio);
