/*
 * Generates different columns whose signs follow typed percentages, and stores them as the open
 * combination's work file. GenerarPorcentajes works in memory: in each round it turns the
 * percentages into quotas with CalcularCuotas, fills the open columns match by match through
 * ElegirSigno, and drops repeats. EjecutarPorcentajes runs it, writes the records and brings the
 * combination's counts in line with the file. Randomness comes in only through the Sorteo passed
 * along, so a fixed seed repeats a run.
 */
#include "porcentajes.h"

#include "common/combinacion.h"
#include "common/recordfile.h"
#include "conditions/estadocondiciones.h"
#include "generation/archivocolumnas.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/systemreason.h"

#include <QDateTime>
#include <QDir>
#include <random>
#include <unordered_set>

namespace {

constexpr char SignoDe[3] = {'1', 'X', '2'};

// The quotas of match partido for n columns.
Cuotas cuotasDe(const PorcentajesQuiniela &p, int partido, int n)
{
    return CalcularCuotas(n, p[partido][0], p[partido][1], p[partido][2]);
}

// Blank columns hold ' ' and count for no sign, so during a refill the result is what the kept
// columns have already used of each quota.
std::array<int, 3> recontar(const std::vector<RegColumna> &cols, int partido)
{
    std::array<int, 3> cuenta{};
    for (const RegColumna &c : cols)
        for (int s = 0; s < 3; ++s)
            if (c.Signos[partido] == SignoDe[s])
                ++cuenta[s];
    return cuenta;
}

// Two bits a sign, so 14 signs take 28 of the 32 bits and different columns get different keys. A
// blank counts as 3, which keeps columns with unmarked matches comparable.
quint32 clave(const RegColumna &c)
{
    quint32 k = 0;
    for (char s : c.Signos)
        k = k * 4 + (s == '1' ? 0 : s == 'X' ? 1 : s == '2' ? 2 : 3);
    return k;
}

} // namespace

Sorteo SorteoConSemilla(quint64 semilla)
{
    // The engine is shared because copies of a std::function copy its captures: copies of this
    // Sorteo go on with one sequence instead of each repeating it.
    auto motor = std::make_shared<std::mt19937_64>(semilla);
    return [motor] { return std::uniform_real_distribution<double>(0.0, 1.0)(*motor); };
}

Sorteo SorteoDelReloj()
{
    return SorteoConSemilla(quint64(QDateTime::currentMSecsSinceEpoch()) ^
                            quint64(std::random_device{}()));
}

QString Signos(const PronosticoBase::Marcas &marcas, int partido)
{
    const auto &m = marcas.at(partido);
    const int n = int(m[0]) + int(m[1]) + int(m[2]);
    if (n == 3)
        return QStringLiteral("6");
    if (n == 2)
        return m[0] && m[1] ? QStringLiteral("3")
               : m[0]       ? QStringLiteral("4")
                            : QStringLiteral("5");
    for (int s = 0; s < 3; ++s)
        if (m[s])
            return QString(QChar(SignoDe[s]));
    return {};
}

// With all three marked, 50/30/20 changed to 60/30/20 exceeds by 10 and X drops to 20. Changed to
// 40/30/20, X rises to 40. If the next sign cannot absorb the excess, as in 70/10/40, it becomes 0
// and the third takes 100 - 70 = 30.
void SumaCien(PorcentajesQuiniela &p, const PronosticoBase::Marcas &marcas, int fila, int columna)
{
    const auto &m = marcas.at(fila);
    if (!m[0] && !m[1] && !m[2])
        return;
    auto &r = p.at(fila);
    const auto siguiente = [&](int k) {
        // The third step comes back to k itself, so a sign that is the only one marked corrects
        // itself.
        for (int i = 1; i <= 3; ++i) {
            const int c = (k + i) % 3;
            if (m[c])
                return c;
        }
        return k;
    };
    const int suma = qint16(r[0] + r[1] + r[2]);
    if (suma > 100) {
        const int d = siguiente(columna);
        const int exceso = suma - 100;
        if (r[d] >= exceso) {
            r[d] -= exceso;
        } else {
            r[d] = 0;
            r[(d + 1) % 3] = 100 - r[columna];
        }
    } else if (suma < 100) {
        const int d = siguiente(columna);
        if (r[d] + 100 - suma <= 100)
            r[d] += 100 - suma;
    }
}

// The quotas add up to n whatever was rounded off: 10 columns at 33/33/34 give 3, 3, 3 and then
// "2" takes 4. At 50/45/5 the share of "2" rounds to 0 and must stay so, so X goes from 4 to 5.
// The product is taken in 64 bits to avoid overflow.
Cuotas CalcularCuotas(int n, int p1, int pX, int p2)
{
    Cuotas q;
    q.N1 = int(qint64(n) * p1 / 100);
    q.NX = int(qint64(n) * pX / 100);
    q.N2 = int(qint64(n) * p2 / 100);
    if (q.N2 >= 1)
        q.N2 = n - q.N1 - q.NX;
    else if (q.NX >= 1)
        q.NX = n - q.N1 - q.N2;
    else
        q.N1 = n - q.NX - q.N2;
    return q;
}

char ElegirSigno(char codigo, const Cuotas &q, std::array<int, 3> &cuenta, int ncol,
                 const Sorteo &sorteo)
{
    // As sorteo stays below 1, this gives 1 to ncol, and comparing it with a quota picks that sign
    // in proportion to its share.
    const auto sortear = [&] { return int(sorteo() * ncol) + 1; };
    const std::array<int, 3> cuota{q.N1, q.NX, q.N2};
    // The sign drawn gives way to the other when its quota is full. The other is then taken
    // without checking its own quota, so a double always yields a sign.
    auto doble = [&](int a, int b, int limite) {
        const int e = sortear();
        int s;
        if (e <= limite)
            s = cuenta[a] < cuota[a] ? a : b;
        else
            s = cuenta[b] < cuota[b] ? b : a;
        ++cuenta[s];
        return SignoDe[s];
    };
    switch (codigo) {
    case '3':
        return doble(0, 1, q.N1);
    case '4':
        return doble(0, 2, q.N1);
    case '5':
        return doble(1, 2, q.NX);
    case '6':
        for (;;) {
            const int e = sortear();
            // With quotas 5, 3, 2 of 10 columns, draws 1 to 5 prefer "1", 6 to 8 "X", and 9 and 10
            // "2".
            const int pref = e <= q.N1 ? 0 : (e <= q.N1 + q.NX ? 1 : 2);
            if (cuenta[pref] < cuota[pref]) {
                ++cuenta[pref];
                return SignoDe[pref];
            }
            const int o1 = (pref + 1) % 3, o2 = (pref + 2) % 3;
            const bool l1 = cuenta[o1] < cuota[o1], l2 = cuenta[o2] < cuota[o2];
            // Two signs are still open, so the draw is repeated to let their shares decide. With
            // quotas adding up to ncol the loop ends: an open quota is at least 1, so some draw
            // reaches it.
            if (l1 && l2)
                continue;
            if (!l1 && !l2)
                return 0;
            const int s = l1 ? o1 : o2;
            ++cuenta[s];
            return SignoDe[s];
        }
    default:
        return 0;
    }
}

ColumnasPorcentajes GenerarPorcentajes(const PronosticoBase::Marcas &marcas,
                                       const PorcentajesQuiniela &p, int n,
                                       const std::array<char, 2> &pleno, const Sorteo &sorteo)
{
    ColumnasPorcentajes r;
    if (n <= 0)
        return r;
    std::array<char, PronosticoBase::Partidos> codigos{};
    for (int i = 0; i < PronosticoBase::Partidos; ++i) {
        const QString c = Signos(marcas, i);
        codigos[i] = c.isEmpty() ? 0 : c.at(0).toLatin1();
    }
    std::vector<RegColumna> cols(size_t(n), ColumnaVacia(pleno));
    int hechas = 0;
    std::unordered_set<quint32> vistas;
    vistas.reserve(size_t(n) * 2);
    // The limit matters when the marks allow fewer than n columns: five columns asked of a base of
    // singles keep one in the first round, and the later rounds add nothing.
    while (r.rondas < MaxRondasPorcentajes) {
        ++r.rondas;
        for (int i = 0; i < PronosticoBase::Partidos; ++i) {
            const char codigo = codigos[i];
            if (!codigo)
                continue;
            // The quotas are for all n columns but the count starts from the kept ones: if "1" has
            // a quota of 50 and 47 kept columns carry it, the refill has 3 left.
            const Cuotas q = cuotasDe(p, i, n);
            std::array<int, 3> cuenta = recontar(cols, i);
            for (int j = hechas; j < n; ++j) {
                if (codigo == '1' || codigo == 'X' || codigo == '2') {
                    cols[size_t(j)].Signos[i] = codigo;
                } else if (const char s = ElegirSigno(codigo, q, cuenta, n, sorteo)) {
                    cols[size_t(j)].Signos[i] = s;
                }
            }
        }
        // The kept columns are all different already: only the refilled ones can repeat.
        int escritas = hechas;
        // Moves new columns down over the repeats. escritas never passes j, so no unread column is
        // overwritten, and vistas must last through all rounds to recognise the kept ones.
        for (int j = hechas; j < n; ++j)
            if (vistas.insert(clave(cols[size_t(j)])).second)
                cols[size_t(escritas++)] = cols[size_t(j)];
        // Blanked so that the next recontar does not count the signs of dropped columns.
        for (int j = escritas; j < n; ++j)
            cols[size_t(j)] = ColumnaVacia(pleno);
        hechas = escritas;
        if (hechas >= n)
            break;
    }
    cols.resize(size_t(hechas));
    r.columnas = std::move(cols);
    return r;
}

int EjecutarPorcentajes(EstadoCombinacion &estado, EstadoCondiciones &condiciones,
                        const PronosticoBase &base, const PorcentajesQuiniela &p, int n,
                        const Sorteo &sorteo)
{
    const QString ruta = joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp"));
    estado.CombPorcentajes = 1;
    estado.marcarCambiada();
    condiciones.Rechazos.ponerACero();
    condiciones.activas.fill(0);
    const ColumnasPorcentajes r =
        GenerarPorcentajes(base.marcas(), p, n, PlenoRegistro(estado.Pleno15Base), sorteo);
    QList<QByteArray> registros;
    registros.reserve(qsizetype(r.columnas.size()));
    for (const RegColumna &c : r.columnas)
        registros.append(c.encode());
    try {
        RecordFile(ruta, RegColumna::Longitud).writeAll(registros);
    } catch (...) {
        // An empty work file in place of what was cut short. The open refuses a link standing
        // there, also one put there meanwhile, and only empties what it opened.
        DataFile vacio(ruta);
        (void)vacio.open(QIODevice::WriteOnly | QIODevice::Truncate);
        estado.NumRegCnd = estado.NumColCnd = estado.NumColPorcentajes = 0;
        estado.setCondicionadas(0);
        throw;
    }
    // Taken from the result and not from n, which the rounds may not have reached.
    const int obtenidas = int(r.columnas.size());
    estado.NumRegCnd = estado.NumColCnd = estado.NumColPorcentajes = obtenidas;
    estado.setCondicionadas(obtenidas);
    return obtenidas;
}

RegColumna ColumnaVacia(const std::array<char, 2> &pleno)
{
    RegColumna c;
    c.Signos.fill(' ');
    c.Pleno = pleno;
    c.Estado = '0';
    return c;
}
