#include "hojajornada.h"

#include "common/numberformat.h"
#include "common/oledate.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "season/registros.h"
#include "syndicates/pena.h"

#include <algorithm>
#include <cmath>

namespace pena {

QString TextoImporte(double valor)
{
    return formatNumber(valor, FormatoImporte);
}

QString TextoParticipacion(double valor)
{
    return formatNumber(valor, FormatoParticipacion);
}

QString TextoCuenta(double valor)
{
    return formatNumber(valor, FormatoCuenta);
}

double LeerNumero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    const std::optional<double> v = parseNumber(texto);
    if (!v)
        throw Error(QStringLiteral("\"%1\" no es un número.").arg(texto.trimmed()));
    return *v;
}

float LeerImporteCaja(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    const ImporteLeido leido = LeerImporteSimple(texto);
    if (!leido.centimos)
        throw Error(leido.aviso);
    return ImporteSimple(*leido.centimos);
}

bool ImporteLeible(const QString &texto)
{
    return texto.trimmed().isEmpty() || LeerImporteSimple(texto).centimos.has_value();
}

float PrecioColumna()
{
    return float(PrecioApuesta());
}

namespace {

// A value as its cell shows it.
float comoImporte(double valor)
{
    return float(LeerNumero(TextoImporte(valor)));
}

} // namespace

float HojaJornada::sumaJugado() const
{
    float s = 0;
    for (const FilaHoja &f : filas)
        s += f.jugado;
    return s;
}

float HojaJornada::sumaObtenido() const
{
    float s = 0;
    for (const FilaHoja &f : filas)
        s += f.obtenido;
    return s;
}

void Participaciones(QList<FilaHoja> &filas)
{
    float suma = 0;
    for (const FilaHoja &f : filas)
        suma += f.jugado;
    for (FilaHoja &f : filas) {
        f.participacion =
            suma > 0 ? LeerNumero(TextoParticipacion(double(f.jugado) * 100 / double(suma))) : 0;
    }
}

void OrdenarPorNombres(QList<FilaHoja> &filas)
{
    std::stable_sort(filas.begin(), filas.end(), [](const FilaHoja &a, const FilaHoja &b) {
        return QString::compare(a.nombre, b.nombre, Qt::CaseInsensitive) < 0;
    });
}

void OrdenarPorImporte(QList<FilaHoja> &filas)
{
    std::stable_sort(filas.begin(), filas.end(),
                     [](const FilaHoja &a, const FilaHoja &b) { return a.jugado < b.jugado; });
}

QDate FechaJornada(const QString &rutaTemporada, int jornada)
{
    const QList<RegPartidoQuiniela> partidos =
        readRecords<RegPartidoQuiniela>(joinPath(rutaTemporada, QStringLiteral("Jquin.rar")));
    for (const RegPartidoQuiniela &r : partidos) {
        if (r.Jornada == jornada)
            return fromOleDate(r.Fecha);
    }
    return {};
}

HojaJornada LlenarHoja(const QString &raiz, int jornada, const QString &rutaTemporada)
{
    HojaJornada hoja;
    hoja.jornada = jornada;
    if (jornada < 1 || jornada > Jornadas)
        throw Error(QStringLiteral("La jornada %1 no existe.").arg(jornada));
    for (const RegParticipe &p : AbrirParticipes(raiz)) {
        if (p.Jugado[jornada] > 0) {
            hoja.filas.append({p.Apostante.trimmed(), comoImporte(p.Jugado[jornada]), 0,
                               comoImporte(p.Obtenido[jornada])});
        }
    }
    Participaciones(hoja.filas);
    OrdenarPorNombres(hoja.filas);
    hoja.registro = LeerJornada(raiz, jornada);
    if (!rutaTemporada.isEmpty())
        hoja.fecha = FechaJornada(rutaTemporada, jornada);
    return hoja;
}

QString ImporteColumnas(const QString &columnas, float precio)
{
    return TextoImporte(double(float(LeerNumero(columnas)) * precio)) + u' ';
}

Recalculo ReCalculo(const std::array<QString, 6> &acertadas, const std::array<QString, 6> &premios,
                    const QString &gastos)
{
    float total = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        if (!acertadas[k].isEmpty() && !premios[k].isEmpty())
            total += LeerImporteCaja(premios[k]) * float(LeerNumero(acertadas[k]));
    }
    Recalculo r;
    r.totalCobrado = TextoImporte(total) + u' ';
    const float importe = total - LeerImporteCaja(gastos);
    r.aRepartir = importe < 0 ? QStringLiteral("0,00 ") : TextoImporte(importe) + u' ';
    r.positivo = LeerNumero(r.aRepartir) > 0;
    return r;
}

FalloCierre ComprobarCierre(bool jornadaElegida, const QString &importe, const QString &sumaJugado,
                            const QString &columnas)
{
    if (!jornadaElegida)
        return FalloCierre::SinJornada;
    if (importe.trimmed() != sumaJugado.trimmed())
        return FalloCierre::ImporteDistinto;
    if (LeerNumero(columnas) == 0)
        return FalloCierre::SinColumnas;
    return FalloCierre::Ninguno;
}

void Distribuir(QList<FilaHoja> &filas, float aRepartir)
{
    if (aRepartir < 0 || filas.isEmpty())
        return;
    float suma = 0;
    for (FilaHoja &f : filas) {
        f.obtenido = comoImporte(double(aRepartir) * f.participacion / 100);
        suma += f.obtenido;
    }
    if (aRepartir != suma) {
        FilaHoja &ultima = filas.last();
        ultima.obtenido = comoImporte(double(ultima.obtenido + (aRepartir - suma)));
    }
}

PanelJornada PanelDe(const RegJornadaPena &r)
{
    PanelJornada p;
    p.columnas = TextoCuenta(r.Columnas);
    p.importe = TextoImporte(r.Importe) + u' ';
    p.abierta = !r.Cerrada;
    for (std::size_t k = 0; k < 6; ++k) {
        p.acertadas[k] = TextoCuenta(r.Acertadas[k]);
        p.premios[k] = TextoImporte(r.Premio[k]);
    }
    p.totalCobrado = TextoImporte(r.TotalCobrado) + u' ';
    p.gastos = TextoImporte(r.Gastos) + u' ';
    p.aRepartir = TextoImporte(r.ARepartir) + u' ';
    return p;
}

RegJornadaPena RegistroDe(RegJornadaPena r, int jornada, const PanelJornada &p)
{
    r.Jornada = qint16(jornada);
    r.Columnas = float(LeerNumero(p.columnas));
    r.Importe = float(LeerNumero(p.importe));
    r.Cerrada = !p.abierta;
    for (std::size_t k = 0; k < 6; ++k) {
        const double acertadas =
            std::clamp(std::round(LeerNumero(p.acertadas[k])), -32768.0, 32767.0);
        r.Acertadas[k] = qint16(acertadas);
        r.Premio[k] = LeerImporteCaja(p.premios[k]);
    }
    r.TotalCobrado = float(LeerNumero(p.totalCobrado));
    r.Gastos = LeerImporteCaja(p.gastos);
    r.ARepartir = LeerImporteCaja(p.aRepartir);
    return r;
}

namespace {

// The jornadas file with `registro` at `jornada`; a missing file starts as blank jornadas.
QList<QByteArray> JornadasCon(const QString &raiz, int jornada, const RegJornadaPena &registro)
{
    if (jornada < 1 || jornada > Jornadas)
        throw Error(QStringLiteral("La jornada %1 no existe.").arg(jornada));
    QList<QByteArray> jornadas = readCheckedRecords<RegJornadaPena>(ArchivoJornadas(raiz));
    // Always all of them: a shorter file would read as damaged.
    while (jornadas.size() < Jornadas)
        jornadas.append(RegJornadaPena{}.encode());
    jornadas[jornada - 1] = registro.encode();
    return jornadas;
}

} // namespace

void EscribirJornada(const QString &raiz, int jornada, const RegJornadaPena &registro)
{
    RecordFile(ArchivoJornadas(raiz), RegJornadaPena::Longitud)
        .writeAll(JornadasCon(raiz, jornada, registro));
}

void PonerCerrada(const QString &raiz, int jornada, bool cerrada)
{
    RegJornadaPena r = LeerJornada(raiz, jornada);
    r.Cerrada = cerrada;
    EscribirJornada(raiz, jornada, r);
}

void GuardarHoja(const QString &raiz, int jornada, const PanelJornada &panel,
                 const QList<FilaHoja> &filas)
{
    const RegJornadaPena registro = RegistroDe(LeerJornada(raiz, jornada), jornada, panel);
    QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    // The sheet's jornada and its members' winnings change together or not at all.
    RecordFileSet conjunto;
    conjunto.add(ArchivoJornadas(raiz), RegJornadaPena::Longitud,
                 JornadasCon(raiz, jornada, registro));
    bool cambiado = false;
    for (const FilaHoja &f : filas) {
        const int i = BuscarApostante(participes, f.nombre);
        if (i >= 0) {
            participes[i].Obtenido[jornada] = f.obtenido;
            cambiado = true;
        }
    }
    if (cambiado)
        conjunto.add(ArchivoParticipes(raiz), participes);
    conjunto.commit();
}

} // namespace pena
