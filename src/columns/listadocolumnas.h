#pragma once

#include "common/regcolumna.h"

#include <QList>
#include <QString>

// The paged listing of a work file: at most 50 columns a page, a scroll bar moving the page.

inline constexpr int FilasListado = 50;

// The scroll bar counts records: its value is the number of the first record shown less one, a
// page step is the rows the grid shows whole (`filasVisibles`), and at its end those rows are
// the file's last records. Its maximum for a file of `registros` records (0 when they all fit).
int maximoListado(qint64 registros, int filasVisibles);

// The first record a page shows for a scroll value, from 1 to registros (1 for none).
qint64 inicioPagina(int valor, qint64 registros);

struct FilaListado
{
    qint64 numero; // the record's number in its file
    RegColumna columna;
};

// The records inicio to inicio + 49 of a work file holding registros records (fewer at its
// end). A file shorter than registros says so with an Error.
QList<FilaListado> paginaListado(const QString &ruta, qint64 registros, qint64 inicio);
