#include "hojajornada.h"

#include "common/numberformat.h"
#include "common/oledate.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "season/registros.h"
#include "syndicates/ordennombres.h"
#include "syndicates/pena.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <optional>
#include <utility>

namespace pena {

QString TextoImporte(double valor)
{
    return formatNumber(valor, FormatoImporte);
}

QString TextoCentimos(qint64 centimos)
{
    const quint64 valor = centimos < 0 ? 0 - quint64(centimos) : quint64(centimos);
    QString euros = QString::number(valor / 100);
    for (qsizetype i = euros.size() - 3; i > 0; i -= 3)
        euros.insert(i, u'.');
    return (centimos < 0 ? QStringLiteral("-") : QString()) + euros + u',' +
           QStringLiteral("%1").arg(valor % 100, 2, 10, QChar(u'0'));
}

QString TextoParticipacion(double valor)
{
    return formatNumber(valor, FormatoParticipacion);
}

QString TextoCuenta(double valor)
{
    return formatNumber(valor, FormatoCuenta);
}

namespace {

constexpr double MaxAcertadas = 32767;
constexpr double MaxColumnas = 16777216; // 2^24, the last count a float holds with its neighbours

} // namespace

double LeerNumero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    const std::optional<double> v = parseNumber(texto);
    if (!v)
        throw Error(QStringLiteral("\"%1\" no es un número.").arg(texto.trimmed()));
    return *v;
}

qint64 LeerImporteCaja(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    const ImporteLeido leido = LeerImporte(texto);
    if (!leido.centimos)
        throw Error(leido.aviso);
    return *leido.centimos;
}

int LeerAcertadas(const QString &texto)
{
    const double v = std::round(LeerNumero(texto));
    if (!(v >= 0 && v <= MaxAcertadas))
        throw Error(QStringLiteral("El número de columnas acertadas \"%1\" no es válido: puede ir "
                                   "de 0 a 32.767.")
                        .arg(texto.trimmed()));
    return int(v);
}

qint64 LeerColumnas(const QString &texto)
{
    const double v = std::round(LeerNumero(texto));
    if (!(v >= 0 && v <= MaxColumnas))
        throw Error(QStringLiteral("El número de columnas \"%1\" no es válido: puede ir de 0 a "
                                   "16.777.216.")
                        .arg(texto.trimmed()));
    return qint64(v);
}

qint64 PrecioColumna()
{
    return std::llround(PrecioApuesta() * 100);
}

qint64 HojaJornada::sumaJugado() const
{
    qint64 s = 0;
    for (const FilaHoja &f : filas)
        s += f.jugado;
    return s;
}

qint64 HojaJornada::sumaObtenido() const
{
    qint64 s = 0;
    for (const FilaHoja &f : filas)
        s += f.obtenido;
    return s;
}

void Participaciones(QList<FilaHoja> &filas)
{
    qint64 suma = 0;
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
        return AntesEnNombre(a.nombre, b.nombre);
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
    const QList<RegParticipe> participes = AbrirParticipes(raiz);
    hoja.registro = LeerJornada(raiz, jornada);
    const ImportesExactos importes = LeerImportes(raiz);
    hoja.exactos = importes.jornada(jornada, hoja.registro);
    const ImportesJornada im = ImportesDe(hoja.registro, PrecioColumna(), hoja.exactos);
    hoja.holguraImporte = im.holguraImporte;
    const QList<qint64> obtenidos = Obtenidos(participes, jornada, im.aRepartirGuardado, importes);
    for (qsizetype i = 0; i < participes.size(); ++i) {
        const RegParticipe &p = participes[i];
        if (p.Jugado[jornada] > 0) {
            const qint64 jugado =
                importes.jugado(p, jornada).value_or(CentimosDe(p.Jugado[jornada]));
            hoja.holguraCuotas += importes.holguraJugado(p, jornada);
            hoja.filas.append({p.Apostante.trimmed(), jugado, 0, obtenidos[i]});
        }
    }
    Participaciones(hoja.filas);
    OrdenarPorNombres(hoja.filas);
    if (!rutaTemporada.isEmpty())
        hoja.fecha = FechaJornada(rutaTemporada, jornada);
    return hoja;
}

QString ImporteColumnas(const QString &columnas, qint64 precio)
{
    const std::optional<qint64> importe = ProductoCentimos(LeerColumnas(columnas), precio);
    if (!importe)
        throw Error(QStringLiteral("El importe de %1 columnas es demasiado grande.")
                        .arg(columnas.trimmed()));
    return TextoCentimos(*importe) + u' ';
}

Recalculo ReCalculo(const std::array<QString, 6> &acertadas, const std::array<QString, 6> &premios,
                    const QString &gastos)
{
    std::optional<qint64> total = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        if (!acertadas[k].isEmpty() && !premios[k].isEmpty()) {
            const qint64 premio = LeerImporteCaja(premios[k]);
            total = SumaCentimos(total, ProductoCentimos(premio, LeerAcertadas(acertadas[k])));
        }
    }
    if (!total)
        throw Error(QStringLiteral("El total cobrado es demasiado grande."));
    Recalculo r;
    r.totalCobrado = TextoCentimos(*total) + u' ';
    const qint64 importe = *total - LeerImporteCaja(gastos);
    r.aRepartir = TextoCentimos(std::max<qint64>(importe, 0)) + u' ';
    r.positivo = importe > 0;
    return r;
}

FalloCierre ComprobarCierre(bool jornadaElegida, const QString &importe, const QString &sumaJugado,
                            const QString &columnas, qint64 holgura)
{
    if (!jornadaElegida)
        return FalloCierre::SinJornada;
    if (importe.trimmed() != sumaJugado.trimmed() &&
        (holgura <= 0 ||
         std::abs(LeerImporteCaja(importe) - LeerImporteCaja(sumaJugado)) > holgura))
        return FalloCierre::ImporteDistinto;
    if (LeerNumero(columnas) == 0)
        return FalloCierre::SinColumnas;
    return FalloCierre::Ninguno;
}

namespace {

// Distribuir over parallel lists of names and stakes.
QList<qint64> Repartir(qint64 importe, const QStringList &nombres, const QList<qint64> &cuotas)
{
    const qsizetype n = cuotas.size();
    QList<qint64> partes(n, 0);
    __int128 total = 0;
    for (qint64 c : cuotas)
        total += std::max<qint64>(c, 0);
    if (total == 0 || importe <= 0)
        return partes;
    QList<__int128> restos(n, 0);
    qint64 repartido = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const __int128 exacto = __int128(importe) * std::max<qint64>(cuotas[i], 0);
        partes[i] = qint64(exacto / total);
        restos[i] = exacto % total;
        repartido += partes[i];
    }
    QList<qsizetype> orden(n);
    std::iota(orden.begin(), orden.end(), qsizetype(0));
    std::stable_sort(orden.begin(), orden.end(), [&](qsizetype a, qsizetype b) {
        return AntesEnNombre(nombres[a], nombres[b]);
    });
    std::stable_sort(orden.begin(), orden.end(),
                     [&](qsizetype a, qsizetype b) { return restos[a] > restos[b]; });
    // The cents cut off add up to fewer than the members with a fraction, one cent each.
    for (qint64 k = 0; k < importe - repartido; ++k)
        ++partes[orden[k]];
    return partes;
}

} // namespace

void Distribuir(QList<FilaHoja> &filas, qint64 aRepartir)
{
    if (aRepartir < 0 || filas.isEmpty())
        return;
    QStringList nombres;
    QList<qint64> cuotas;
    for (const FilaHoja &f : filas) {
        nombres << f.nombre;
        cuotas << f.jugado;
    }
    const QList<qint64> partes = Repartir(aRepartir, nombres, cuotas);
    for (qsizetype i = 0; i < filas.size(); ++i)
        filas[i].obtenido = partes[i];
}

namespace {

const char *const Aciertos[] = {"De 15", "De 14", "De 13", "De 12", "De 11", "De 10"};

// Why `leer` refuses what a box holds, naming the box; empty when it reads.
QString avisoDe(const QString &caja, const std::function<void()> &leer)
{
    try {
        leer();
        return {};
    } catch (const Error &e) {
        return caja + QStringLiteral(": ") + e.description();
    }
}

FalloPanel fallo(CajaPanel caja, QString aviso, int fila = 0)
{
    if (aviso.isEmpty())
        return {};
    return {caja, fila, std::move(aviso)};
}

} // namespace

FalloPanel FalloColumnas(const PanelJornada &p)
{
    return fallo(CajaPanel::Columnas, avisoDe(QStringLiteral("Nº Columnas"), [&] {
                     ImporteColumnas(p.columnas, PrecioColumna());
                 }));
}

FalloPanel FalloTotales(const PanelJornada &p, Recalculo *recalculo)
{
    for (int k = 0; k < 6; ++k) {
        const QString fila = QStringLiteral(" (%1)").arg(QString::fromLatin1(Aciertos[k]));
        if (FalloPanel f = fallo(CajaPanel::Acertadas,
                                 avisoDe(QStringLiteral("Col. acertadas") + fila,
                                         [&] { LeerAcertadas(p.acertadas[k]); }),
                                 k);
            !f.aviso.isEmpty())
            return f;
        if (FalloPanel f = fallo(
                CajaPanel::Premio,
                avisoDe(QStringLiteral("Cobra c/u") + fila, [&] { LeerImporteCaja(p.premios[k]); }),
                k);
            !f.aviso.isEmpty())
            return f;
    }
    if (FalloPanel f = fallo(CajaPanel::Gastos,
                             avisoDe(QStringLiteral("Gastos"), [&] { LeerImporteCaja(p.gastos); }));
        !f.aviso.isEmpty())
        return f;
    return fallo(CajaPanel::Ninguna, avisoDe(QStringLiteral("Total cobrado"), [&] {
                     const Recalculo r = ReCalculo(p.acertadas, p.premios, p.gastos);
                     if (recalculo != nullptr)
                         *recalculo = r;
                 }));
}

FalloPanel ComprobarPanel(const PanelJornada &p)
{
    if (FalloPanel f = FalloColumnas(p); !f.aviso.isEmpty())
        return f;
    if (FalloPanel f = FalloTotales(p); !f.aviso.isEmpty())
        return f;
    return fallo(CajaPanel::ARepartir,
                 avisoDe(QStringLiteral("A repartir"), [&] { LeerImporteCaja(p.aRepartir); }));
}

std::optional<qint64> ImporteARepartir(const PanelJornada &p)
{
    if (!ComprobarPanel(p).aviso.isEmpty())
        return std::nullopt;
    const std::optional<qint64> importe = LeerImporte(p.aRepartir).centimos;
    if (!importe || *importe <= 0)
        return std::nullopt;
    return importe;
}

namespace {

// Whether the field was saved for this amount: its exact cents where they are kept, else its
// float to the cent where the companion says the float is exact, else as near as its float
// tells.
bool guardadoPara(float campo, std::optional<qint64> exacto, bool sabidos, qint64 centimos)
{
    if (exacto)
        return *exacto == centimos;
    // A companion read sound that keeps no cents for the field says its float gives them back,
    // however many other amounts that float stands for.
    if (sabidos)
        return CentimosDe(campo) == centimos;
    return std::abs(CentimosDe(campo) - centimos) <= HolguraDe(campo) ||
           ImporteSimple(centimos) == campo;
}

// The total collected and the amount to share, from the prizes, the hit counts and the
// expenses.
void Cobrado(ImportesJornada &im, const RegJornadaPena &r, const ExactosJornada &e)
{
    const CobradoJornada c = CobradoDe(r, e);
    im.premios = c.premios;
    im.gastos = c.gastos;
    im.totalGuardado = c.totalGuardado;
    im.aRepartirGuardado = c.aRepartirGuardado;
    im.leible = c.total.has_value();
    im.totalCobrado = c.total.value_or(0);
    // An amount to share saved as other than the saved total less the expenses was typed over,
    // and it stays as typed for as long as the hit counts and prizes still make the total it was
    // typed against. Once they make another (the counts copied in by "A Peña", say), it was
    // typed for winnings that are no longer these, and the amount to share is again the total
    // less the expenses: nothing is shared that the boxes shown don't give.
    const bool tecleado =
        c.netoGuardado && !guardadoPara(r.ARepartir, e.aRepartir, e.sabidos, *c.netoGuardado);
    const bool vigente =
        c.total && guardadoPara(r.TotalCobrado, e.totalCobrado, e.sabidos, *c.total);
    im.aRepartir =
        tecleado && vigente ? im.aRepartirGuardado : NetoCentimos(c.total, im.gastos).value_or(0);
}

} // namespace

ImportesJornada ImportesDe(const RegJornadaPena &r, qint64 precio, const ExactosJornada &e)
{
    ImportesJornada im;
    const double columnas =
        std::isfinite(r.Columnas) ? std::clamp(double(r.Columnas), 0.0, MaxColumnas) : 0;
    const std::optional<qint64> calculado = ProductoCentimos(std::llround(columnas), precio);
    im.importe = e.importe.value_or(ImporteGuardado(r.Importe, calculado));
    if (!e.importe && im.importe != calculado)
        im.holguraImporte = HolguraDe(r.Importe);
    Cobrado(im, r, e);
    return im;
}

QList<qint64> Obtenidos(const QList<RegParticipe> &participes, int jornada, qint64 aRepartir,
                        const ImportesExactos &importes)
{
    QList<qint64> obtenidos;
    QStringList nombres;
    QList<qint64> cuotas;
    QList<qsizetype> conCuota;
    for (qsizetype i = 0; i < participes.size(); ++i) {
        const RegParticipe &p = participes[i];
        obtenidos << CentimosDe(p.Obtenido[jornada]);
        if (p.Jugado[jornada] > 0) {
            nombres << p.Apostante.trimmed();
            cuotas << importes.jugado(p, jornada).value_or(CentimosDe(p.Jugado[jornada]));
            conCuota << i;
        }
    }
    const QList<qint64> partes = Repartir(aRepartir, nombres, cuotas);
    for (qsizetype k = 0; k < conCuota.size(); ++k) {
        const qsizetype i = conCuota[k];
        obtenidos[i] = ImporteGuardado(participes[i].Obtenido[jornada], partes[k]);
    }
    for (qsizetype i = 0; i < participes.size(); ++i) {
        if (const std::optional<qint64> exacto = importes.obtenido(participes[i], jornada))
            obtenidos[i] = *exacto;
    }
    return obtenidos;
}

PanelJornada PanelDe(const RegJornadaPena &r, const ExactosJornada &exactos)
{
    const ImportesJornada im = ImportesDe(r, PrecioColumna(), exactos);
    PanelJornada p;
    p.columnas = TextoCuenta(r.Columnas);
    p.importe = TextoCentimos(im.importe) + u' ';
    p.abierta = !r.Cerrada;
    for (std::size_t k = 0; k < 6; ++k) {
        p.acertadas[k] = TextoCuenta(r.Acertadas[k]);
        p.premios[k] = TextoCentimos(im.premios[k]);
    }
    // Counts and prizes past any amount show none; the panel names the box at fault.
    p.totalCobrado = im.leible ? TextoCentimos(im.totalCobrado) + u' ' : QString();
    p.gastos = TextoCentimos(im.gastos) + u' ';
    p.aRepartir = im.leible ? TextoCentimos(im.aRepartir) + u' ' : QString();
    return p;
}

namespace {

// Puts the amount in its field and, where the field alone would not give it back, in e.
void poner(float &campo, std::optional<qint64> &e, qint64 centimos)
{
    campo = ImporteSimple(centimos);
    e = ExactoFueraDeCampo(centimos);
}

} // namespace

RegJornadaPena RegistroDe(RegJornadaPena r, int jornada, const PanelJornada &p,
                          ExactosJornada *exactos)
{
    ExactosJornada e;
    e.sabidos = true;
    r.Jornada = qint16(jornada);
    r.Columnas = float(LeerColumnas(p.columnas));
    const qint64 importe = LeerImporteCaja(p.importe);
    poner(r.Importe, e.importe, importe);
    r.Cerrada = !p.abierta;
    for (std::size_t k = 0; k < 6; ++k) {
        r.Acertadas[k] = qint16(LeerAcertadas(p.acertadas[k]));
        poner(r.Premio[k], e.premios[k], LeerImporteCaja(p.premios[k]));
    }
    const qint64 totalCobrado = LeerImporteCaja(p.totalCobrado);
    poner(r.TotalCobrado, e.totalCobrado, totalCobrado);
    poner(r.Gastos, e.gastos, LeerImporteCaja(p.gastos));
    const qint64 aRepartir = LeerImporteCaja(p.aRepartir);
    poner(r.ARepartir, e.aRepartir, aRepartir);
    // Whether the amount to share was typed over, and whether the total it was typed against
    // still stands, is told in cents: the two keep theirs wherever a float stands for more than
    // one amount.
    if (Ambiguo(r.TotalCobrado))
        e.totalCobrado = totalCobrado;
    if (Ambiguo(r.ARepartir))
        e.aRepartir = aRepartir;
    // A computed amount that computing it again would make another one (typed over, or the
    // price changed) is kept as it was saved. The total first: the amount to share follows it.
    if (ImportesDe(r, PrecioColumna(), e).importe != importe)
        e.importe = importe;
    if (ImportesDe(r, PrecioColumna(), e).totalGuardado != totalCobrado)
        e.totalCobrado = totalCobrado;
    if (ImportesDe(r, PrecioColumna(), e).aRepartirGuardado != aRepartir)
        e.aRepartir = aRepartir;
    if (exactos)
        *exactos = e;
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

QList<RegJornadaPena> decodificadas(const QList<QByteArray> &jornadas)
{
    QList<RegJornadaPena> out;
    out.reserve(jornadas.size());
    for (const QByteArray &r : jornadas)
        out.append(RegJornadaPena::decode(r));
    return out;
}

} // namespace

void EscribirJornada(const QString &raiz, int jornada, const RegJornadaPena &registro,
                     const ExactosJornada &exactos)
{
    const QList<QByteArray> jornadas = JornadasCon(raiz, jornada, registro);
    ImportesExactos importes = LeerImportes(raiz);
    importes.ponerJornada(jornada, exactos);
    const QList<RegJornadaPena> registros = decodificadas(jornadas);
    importes.ajustar(registros);
    RecordFileSet conjunto;
    conjunto.add(ArchivoJornadas(raiz), RegJornadaPena::Longitud, jornadas);
    AnadirImportes(conjunto, raiz, importes, registros, std::nullopt);
    conjunto.commit();
}

void PonerCerrada(const QString &raiz, int jornada, bool cerrada)
{
    RegJornadaPena r = LeerJornada(raiz, jornada);
    // Showing a jornada selects its own state: the file already says so.
    if (r.Cerrada == cerrada && jornada <= Jornadas)
        return;
    r.Cerrada = cerrada;
    // The amounts stay, and so do their exact cents.
    RecordFile(ArchivoJornadas(raiz), RegJornadaPena::Longitud)
        .writeAll(JornadasCon(raiz, jornada, r));
}

void GuardarHoja(const QString &raiz, int jornada, const PanelJornada &panel,
                 const QList<FilaHoja> &filas)
{
    ExactosJornada exactos;
    const RegJornadaPena registro =
        RegistroDe(LeerJornada(raiz, jornada), jornada, panel, &exactos);
    QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    const QList<QByteArray> jornadas = JornadasCon(raiz, jornada, registro);
    ImportesExactos importes = LeerImportes(raiz);
    importes.ponerJornada(jornada, exactos);
    QList<std::pair<int, qint64>> repartidos;
    for (const FilaHoja &f : filas) {
        const int i = BuscarApostante(participes, f.nombre);
        if (i >= 0) {
            participes[i].Obtenido[jornada] = ImporteSimple(f.obtenido);
            importes.ponerObtenido(participes[i], jornada, ExactoFueraDeCampo(f.obtenido));
            repartidos.append({i, f.obtenido});
        }
    }
    // A share that sharing the amount again would make another one is kept as it was saved.
    const QList<qint64> devueltos =
        Obtenidos(participes, jornada,
                  ImportesDe(registro, PrecioColumna(), exactos).aRepartirGuardado, importes);
    for (const auto &[i, obtenido] : repartidos) {
        if (devueltos[i] != obtenido)
            importes.ponerObtenido(participes[i], jornada, obtenido);
    }
    const QList<RegJornadaPena> registros = decodificadas(jornadas);
    importes.ajustar(registros);
    importes.ajustar(participes);
    // The sheet's jornada, its members' winnings and their exact cents change together or not
    // at all.
    RecordFileSet conjunto;
    conjunto.add(ArchivoJornadas(raiz), RegJornadaPena::Longitud, jornadas);
    if (!repartidos.isEmpty())
        conjunto.add(ArchivoParticipes(raiz), participes);
    AnadirImportes(conjunto, raiz, importes, registros, participes);
    conjunto.commit();
}

} // namespace pena
