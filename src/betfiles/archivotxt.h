#pragma once

#include "betfiles/ficherooficial.h"
#include "common/regcolumna.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

// Text files of columns: one line a column, 14 signs and the two goals of the Pleno al 15, in
// three layouts that differ only in the line terminator; and the older forms with the earlier
// Pleno al 15 sign or with the 14 signs only.
namespace ArchivoTxt {

// The values of the main window's Tipo.
enum class Formato
{
    ConSeparadores = 1,
    EnColumna = 2,
    Continuo = 3
};

int LongitudLinea(Formato formato);
QByteArray Terminador(Formato formato);
// The line of a column: its first 16 characters and the layout's terminator.
QByteArray Linea(const RegColumna &columna, Formato formato);

// Writes the columns of the source as a whole new file (beside the target, then renamed into
// place); with soloJugadas a column whose Estado is not "0" is left out. Returns the lines
// written. avance gets the columns read now and then and may stop the writing: then nothing is
// written (a file already at ruta stays as it was) and -1 comes back.
qint64 Escribir(const QString &ruta, const FuenteColumnas &fuente, Formato formato,
                bool soloJugadas, const AvanceDetenible &avance = {});

// The line length of a file whose lines carry `ancho` characters before their terminator (16,
// or 15 and 14 in the old forms), from the file's first bytes: no terminator, one (CR or LF)
// or two. A byte past the end is neither CR nor LF.
int DetectarLongitud(QByteArrayView inicio, int ancho = 16);
// The terminator that a last line lacks, for the caller to append: CR LF for a two-character
// terminator, CR for a one-character one; empty when nothing is missing or completion cannot
// make the length exact.
QByteArray TerminadorQueFalta(qint64 longitudArchivo, int longitudLinea, int ancho = 16);
// The number of lines, or -1 when the length is not a whole number of lines.
qint64 NumeroLineas(qint64 longitudArchivo, int longitudLinea);
QString MensajeNoExacto();

// Line n (from 1) of the file's bytes as a played column: its first 16 characters and "0".
RegColumna Columna(QByteArrayView contenido, int longitudLinea, qint64 n);
// Every line of the file's bytes as a played column; throws when the length is not exact.
QList<RegColumna> Columnas(QByteArrayView contenido, int longitudLinea);

// The bytes of a file (at most maximo of them), and the first n bytes of a file.
QByteArray LeerArchivo(const QString &ruta, qint64 maximo);
QByteArray LeerInicio(const QString &ruta, int n);
// Appends the missing terminator to the file in place.
void Completar(const QString &ruta, const QByteArray &terminador);

// A set of columns whose last slip would hold one column.
bool UltimoBoletoDeUnaColumna(qint64 columnas);
// The column offered to complete it: fourteen "1" and the given Pleno al 15.
RegColumna ColumnaDeRelleno(const std::array<char, 2> &pleno);
// A column of random signs with the given Pleno al 15, state "0".
RegColumna ColumnaAleatoria(QRandomGenerator &generador, const std::array<char, 2> &pleno);

// The old forms: 15 characters (the earlier Pleno al 15 sign) or 14 (signs only) before the
// terminator. Gives the lines of the file in the layout "Texto en columna" with the given
// Pleno al 15; throws when the length is not exact.
QByteArray ConvertirAntiguo(QByteArrayView contenido, int longitudLinea,
                            const std::array<char, 2> &pleno);

} // namespace ArchivoTxt
