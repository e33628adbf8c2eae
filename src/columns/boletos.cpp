/*
 * Maps played columns to slips and reads them back from a column file. The arithmetic rests on
 * NumBoletos, and both readers count only played records, so an excluded column shifts the later
 * ones forward.
 */
#include "boletos.h"

#include "common/combinacion.h"
#include "common/fabricante.h"
#include "common/lectorcolumnas.h"
#include "common/numberformat.h"
#include "common/regcombinacion.h"
#include "common/win1252.h"

qint64 NumBoletos(qint64 jugadas)
{
    if (jugadas <= 0)
        return 0;
    // Rounds up: 16 columns give 23 / 8 = 2 slips, 17 give 24 / 8 = 3.
    return (jugadas + ColumnasPorBoleto - 1) / ColumnasPorBoleto;
}

qint64 BoletoDeColumna(qint64 cuenta)
{
    // Column number k lies on the last slip that k columns need, so the same rounding serves.
    return NumBoletos(cuenta);
}

bool ColumnaEnRango(qint64 cuenta, qint32 lim1, qint32 lim2)
{
    const qint64 boleto = BoletoDeColumna(cuenta);
    return boleto >= lim1 && boleto <= lim2;
}

int DesplazamientoSigno(char signo)
{
    switch (signo) {
    case 'X':
        return 1;
    case '2':
        return 2;
    default:
        return 0;
    }
}

int DesplazamientoGoles(char goles)
{
    switch (goles) {
    case '1':
        return 1;
    case '2':
        return 2;
    case 'M':
        return 3;
    default:
        return 0;
    }
}

QString MarcaBoleto()
{
    return QString(fromWindows1252(char(176)));
}

QString CabeceraBoleto(const QString &nombre, qint64 boleto)
{
    return nombre.left(12) + QStringLiteral(" Nº ") + formatNumber(double(boleto), u"#,##0");
}

QString LineaProducto()
{
    return QStringLiteral("Corvanta (") + QString::fromUtf8(Fabricante::Web) + u')';
}

ConjuntoJugado conjuntoJugado(const EstadoCombinacion &estado, bool condicionada)
{
    if (condicionada)
        return {RutaCnd(estado.ArchivoCombinacion), estado.NumRegCnd, estado.NumColCnd};
    return {RutaRed(estado.ArchivoCombinacion), estado.NumRegRed, estado.NumColRed};
}

QList<RegColumna> ColumnasBoleto(const QString &ruta, qint64 registros, qint64 boleto)
{
    QList<RegColumna> columnas;
    LectorColumnas lector(ruta, registros);
    // For slip 3 this is 16, so played columns 17 to 24 are kept.
    const qint64 antes = (boleto - 1) * ColumnasPorBoleto;
    qint64 cuenta = 0;
    RegColumna r;
    while (columnas.size() < ColumnasPorBoleto && lector.siguiente(r)) {
        if (!r.jugada())
            continue;
        ++cuenta;
        if (cuenta > antes)
            columnas.append(r);
    }
    return columnas;
}

void RecorrerBoletos(const QString &ruta, qint64 registros, qint32 lim1, qint32 lim2,
                     const std::function<void(const ColumnaImpresa &)> &imprimir)
{
    LectorColumnas lector(ruta, registros);
    // Widened before multiplying so that a large lim2 cannot overflow 32 bits.
    const qint64 ultima = qint64(lim2) * ColumnasPorBoleto;
    qint64 cuenta = 0;
    RegColumna r;
    while (cuenta < ultima && lector.siguiente(r)) {
        if (!r.jugada())
            continue;
        ++cuenta;
        if (ColumnaEnRango(cuenta, lim1, lim2)) {
            // The record is passed by reference and overwritten by the next read, so imprimir must
            // copy what it keeps. Column 17 gets slip 3, position 16 % 8 + 1 = 1.
            imprimir({r, BoletoDeColumna(cuenta), int((cuenta - 1) % ColumnasPorBoleto) + 1});
        }
    }
}
