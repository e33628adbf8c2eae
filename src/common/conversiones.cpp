/*
 * Rounds doubles to 16 or 32-bit whole numbers through one range-checked template, and reads the
 * number at the start of a text.
 */
#include "conversiones.h"

#include "numberformat.h"
#include "platform/error.h"

#include <cmath>
#include <limits>

namespace {

template <class T> T aEntero(double valor)
{
    const double r = roundHalfEven(valor);
    // Tested after rounding: 32767.4 fits a qint16, while 32767.5 rounds to 32768 and throws. NaN
    // needs its own test because its comparisons are false.
    if (std::isnan(r) || r < double(std::numeric_limits<T>::min()) ||
        r > double(std::numeric_limits<T>::max()))
        throw Error(QStringLiteral("Desbordamiento"));
    return T(r);
}

} // namespace

qint16 aEntero16(double valor)
{
    return aEntero<qint16>(valor);
}

qint32 aEntero32(double valor)
{
    return aEntero<qint32>(valor);
}

double valorNumerico(QStringView texto)
{
    double entero = 0;
    double fraccion = 0;
    double escala = 1;
    bool negativo = false;
    bool haySigno = false;
    bool hayDigito = false;
    bool enDecimales = false;
    for (const QChar c : texto) {
        // Blanks are skipped between digits too: "1 234" gives 1234.
        if (c == u' ' || c == u'\t')
            continue;
        if ((c == u'-' || c == u'+') && !haySigno && !hayDigito && !enDecimales) {
            haySigno = true;
            negativo = c == u'-';
        } else if (c == u'.' && !enDecimales) {
            enDecimales = true;
        } else if (c >= u'0' && c <= u'9') {
            hayDigito = true;
            const int d = c.unicode() - u'0';
            if (enDecimales) {
                escala /= 10;
                fraccion += d * escala;
            } else {
                entero = entero * 10 + d;
            }
        } else {
            // A second point or a late sign also ends the number: "1.2.3" gives 1.2 and "1-2"
            // gives 1.
            break;
        }
    }
    const double valor = entero + fraccion;
    return negativo ? -valor : valor;
}
