/*
 * Checks a decoded combination record and returns the first fault as Spanish text, or an empty
 * string when no rule is broken. DefectoCombinacion passes one Revision through the six checks,
 * and that object is their only shared state: it keeps the first message and ignores later ones.
 * The first five checks test single values and the counts that must agree with each other;
 * revisarOrden then compares minimums with maximums. Inside a check, an early return protects the
 * steps that need values already known to be in range.
 */
#include "common/comprobacioncombinacion.h"

#include <initializer_list>

namespace {

constexpr int Partidos = 14;
constexpr int MaxJornada = 70;
constexpr qint64 TodasLasColumnas = 4782969; // 3^14
constexpr int MaxPorcentaje = 100;
// 14 matches at 100 each give 1400, the highest sum accepted.
constexpr int MaxSuma = Partidos * MaxPorcentaje;
// 14 matches in a row have 13 places where one meets the next, hence 13 pairs here and 12 trios
// below.
constexpr int MaxInterrupciones = Partidos - 1;
// "No maximum" as the basic quick window writes it: one more than any column has.
constexpr int SinMaximoInterrupciones = Partidos;
constexpr int MaxParejas = Partidos - 1;
constexpr int MaxTrios = Partidos - 2;
// Groups are counted from 0, so 49 is the last index of the 50-entry group arrays.
constexpr int UltimoGrupo = 49;
constexpr int MaxTolerancia = 10;

// Collects the first fault; later checks are skipped once one is found.
class Revision
{
public:
    // The empty message doubles as the "no fault" state, so a fault must be given with a text that
    // is not empty.
    bool hayDefecto() const { return !m_defecto.isEmpty(); }
    QString defecto() const { return m_defecto; }

    void fallo(const QString &que)
    {
        if (m_defecto.isEmpty())
            m_defecto = que;
    }

    // Both ends are allowed. Values widen to qint64, so bytes and 32-bit counts share this one
    // check. `que` must hold no %1-style marker, since the later arg() calls would fill it.
    void rango(qint64 valor, qint64 minimo, qint64 maximo, const QString &que)
    {
        // Only the first fault is told: a damaged record has hundreds, and writing out each
        // one's message cost more than the whole check.
        if (!hayDefecto() && (valor < minimo || valor > maximo))
            fallo(QStringLiteral("%1 vale %2 (debe estar entre %3 y %4)")
                      .arg(que)
                      .arg(valor)
                      .arg(minimo)
                      .arg(maximo));
    }

    template <typename C> void todos(const C &valores, qint64 maximo, const QString &que)
    {
        // The loop runs on after a fault, but rango then does nothing, so the first bad value is
        // the one told.
        for (const auto v : valores)
            rango(v, 0, maximo, que);
    }

    // `que` names the range only once it is wrong: a sound record builds no text.
    template <typename Nombre> void orden(qint64 minimo, qint64 maximo, Nombre &&que)
    {
        // Equal ends pass: 3 to 3 is a range of one value, while 4 to 3 is a fault.
        if (!hayDefecto() && minimo > maximo)
            fallo(QStringLiteral("el mínimo %1 (%2) es mayor que su máximo (%3)")
                      .arg(que())
                      .arg(minimo)
                      .arg(maximo));
    }

private:
    QString m_defecto;
};

// Tests the marks first, then counts doubles, triples and bets again from them and compares the
// results with the stored totals.
void revisarBase(const RegCombinacion &r, Revision &rev)
{
    // Runs one past the 14 matches and the three signs on purpose: row 14 and sign 3 must hold 0,
    // so a stray mark there counts as damage.
    for (int m = 0; m <= Partidos; ++m) {
        for (int s = 0; s < 4; ++s) {
            // Only the matches' three signs can be chosen.
            const int maximo = m < Partidos && s < 3 ? 1 : 0;
            rev.rango(r.Marcas(m, s), 0, maximo, QStringLiteral("una marca de la Quiniela Base"));
        }
    }
    // The counts below only mean something when each mark is 0 or 1.
    if (rev.hayDefecto())
        return;

    int dobles = 0;
    int triples = 0;
    // The bets are the product of the signs per match: two doubles and one triple give 2 * 2 * 3 =
    // 12. The largest product is 3^14, which fits easily.
    qint64 apuestas = 1;
    for (int m = 0; m < Partidos; ++m) {
        const int signos = r.Marcas(m, 0) + r.Marcas(m, 1) + r.Marcas(m, 2);
        // A match without signs would turn the product into 0 and lead to a misleading message
        // about the totals, so it is told by its number, from 1, and the check ends.
        if (signos == 0) {
            rev.fallo(QStringLiteral("el partido %1 de la Quiniela Base no tiene ningún signo")
                          .arg(m + 1));
            return;
        }
        dobles += signos == 2 ? 1 : 0;
        triples += signos == 3 ? 1 : 0;
        apuestas *= signos;
    }
    auto igual = [&](qint64 guardado, qint64 marcas, const char *que) {
        if (guardado != marcas)
            rev.fallo(QStringLiteral("%1 (%2) no coinciden con las marcas de la Quiniela Base (%3)")
                          .arg(QString::fromUtf8(que))
                          .arg(guardado)
                          .arg(marcas));
    };
    igual(r.Dobles, dobles, "los dobles");
    igual(r.Triples, triples, "los triples");
    igual(r.AlDirecto, apuestas, "las apuestas al directo");

    // Each character must be one of these four, so a blank or a NUL is refused too.
    for (const QChar c : r.Pleno.text()) {
        if (!QStringLiteral("012M").contains(c))
            rev.fallo(QStringLiteral("el Pleno al 15 de la Quiniela Base no es válido"));
    }
}

void revisarCuentas(const RegCombinacion &r, Revision &rev)
{
    // Besides the two names, three NUL characters are accepted, which is how a three-byte
    // FixedText reads when never assigned. Three blanks are refused.
    const QString juega = r.Juega.text();
    if (juega != QLatin1String("cnd") && juega != QLatin1String("red") &&
        juega != QString(3, QChar(0)))
        rev.fallo(QStringLiteral("el bloque jugado no es válido"));
    const QString columnas = QStringLiteral("el número de columnas %1");
    rev.rango(r.Condicionadas, 0, TodasLasColumnas, columnas.arg(QStringLiteral("condicionadas")));
    rev.rango(r.Al13, 0, TodasLasColumnas, columnas.arg(QStringLiteral("reducidas al 13")));
    rev.rango(r.Al12, 0, TodasLasColumnas, columnas.arg(QStringLiteral("reducidas al 12")));
    rev.rango(r.Al11, 0, TodasLasColumnas, columnas.arg(QStringLiteral("reducidas al 11")));
    rev.rango(r.Al10, 0, TodasLasColumnas, columnas.arg(QStringLiteral("reducidas al 10")));
    // A reduction counts its own level and clears the others.
    const qint32 niveles[] = {r.Al13, r.Al12, r.Al11, r.Al10};
    // Index of the level already found with columns, or -1. The levels run from 13 down, so 13 - i
    // names one: Al12 and Al10 both above 0 are found at 1 and 3 and told as "al 12 y al 10".
    int primero = -1;
    for (int i = 0; i < 4 && !rev.hayDefecto(); ++i) {
        if (niveles[i] <= 0)
            continue;
        if (primero >= 0)
            rev.fallo(QStringLiteral("guarda columnas reducidas al %1 y al %2 a la vez")
                          .arg(13 - primero)
                          .arg(13 - i));
        primero = i;
    }
    rev.rango(r.CombPorcentajes, 0, 1, QStringLiteral("la marca de combinación por porcentajes"));
    rev.todos(r.PorcentajesQP.items, MaxPorcentaje,
              QStringLiteral("un porcentaje de la combinación por porcentajes"));
    rev.rango(r.NumColPorcentajes, 0, TodasLasColumnas,
              columnas.arg(QStringLiteral("de la combinación por porcentajes")));
}

void revisarLimites(const RegCombinacion &r, Revision &rev)
{
    rev.todos(r.Activas, 1, QStringLiteral("la activación de una condición"));
    rev.todos(std::initializer_list<quint8>{r.MaxV, r.MaxVF, r.MaxX, r.MaxXF, r.Max2, r.Max2F,
                                            r.MinV, r.MinVF, r.MinX, r.MinXF, r.Min2, r.Min2F},
              Partidos, QStringLiteral("un límite de 'Generales'"));
    rev.todos(std::initializer_list<quint8>{r.Min1S, r.MinXS, r.Min2S, r.MinVS, r.Min1SF, r.MinXSF,
                                            r.Min2SF, r.MinVSF, r.Max1S, r.MaxXS, r.Max2S, r.MaxVS,
                                            r.Max1SF, r.MaxXSF, r.Max2SF, r.MaxVSF},
              Partidos, QStringLiteral("un límite de 'Seguidos'"));
    // The minimum stops at 13 because no column could reach 14; only the maximum may be 14,
    // meaning no limit.
    rev.rango(r.MinInt, 0, MaxInterrupciones, QStringLiteral("un límite de 'Interrupciones'"));
    rev.rango(r.MaxInt, 0, SinMaximoInterrupciones,
              QStringLiteral("un límite de 'Interrupciones'"));
    rev.todos(r.MaxParejas, MaxParejas, QStringLiteral("un límite de 'Parejas'"));
    rev.todos(r.MinParejas, MaxParejas, QStringLiteral("un límite de 'Parejas'"));
    rev.todos(r.MinTrios, MaxTrios, QStringLiteral("un límite de 'Tríos'"));
    rev.todos(r.MaxTrios, MaxTrios, QStringLiteral("un límite de 'Tríos'"));
    rev.rango(r.MinIntC, 0, MaxInterrupciones, QStringLiteral("un límite de 'Int. consecutivas'"));
    rev.rango(r.MaxIntC, 0, SinMaximoInterrupciones,
              QStringLiteral("un límite de 'Int. consecutivas'"));
    // These eight are tested for range alone; revisarOrden compares none of them.
    rev.todos(std::initializer_list<quint8>{r.N1R, r.NXR, r.N2R, r.NVR, r.Max1R, r.MaxXR, r.Max2R,
                                            r.MaxVR},
              Partidos, QStringLiteral("un límite de 'Repeticiones'"));
}

void revisarGrupos(const RegCombinacion &r, Revision &rev)
{
    rev.rango(r.MaxGrup, 0, UltimoGrupo, QStringLiteral("el último grupo de partidos"));
    rev.rango(r.TolGrupos, 0, MaxTolerancia, QStringLiteral("la tolerancia de 'Grupos'"));
    // The list holds pointers, so no array is copied. All 50 entries of each are tested, whatever
    // MaxGrup says.
    for (const auto *v :
         {&r.GrupoMinV, &r.GrupoMaxV, &r.GrupoMin1, &r.GrupoMax1, &r.GrupoMinX, &r.GrupoMaxX,
          &r.GrupoMin2, &r.GrupoMax2, &r.GrupoMinVF, &r.GrupoMaxVF, &r.GrupoMin1F, &r.GrupoMax1F,
          &r.GrupoMinXF, &r.GrupoMaxXF, &r.GrupoMin2F, &r.GrupoMax2F})
        rev.todos(*v, Partidos, QStringLiteral("un límite de 'Grupos'"));

    rev.rango(r.MaxAGrup, 0, UltimoGrupo, QStringLiteral("el último grupo de aciertos"));
    rev.rango(r.TolAciertos, 0, MaxTolerancia, QStringLiteral("la tolerancia de 'Aciertos'"));
    for (const auto *v :
         {&r.AciertoMax, &r.AciertoMinF, &r.FalloMinF, &r.AciertoMaxF, &r.FalloMaxF})
        rev.todos(*v, Partidos, QStringLiteral("un límite de 'Aciertos'"));
    for (const FixedText<3> &signos : r.AciertoSignos.items) {
        // Each sign has its own place, and a blank there means it is not chosen: "1 2" and three
        // blanks pass, "X1 " fails.
        const char *s = signos.data();
        if ((s[0] != '1' && s[0] != ' ') || (s[1] != 'X' && s[1] != ' ') ||
            (s[2] != '2' && s[2] != ' ')) {
            rev.fallo(QStringLiteral("los signos de un grupo de aciertos no son válidos"));
            return;
        }
    }
}

void revisarSumasYComparaciones(const RegCombinacion &r, Revision &rev)
{
    rev.todos(r.PorcSignos.items, MaxPorcentaje, QStringLiteral("un porcentaje de 'Sumas'"));
    rev.rango(r.SumaMin, 0, MaxSuma, QStringLiteral("la suma mínima"));
    rev.rango(r.SumaMax, 0, MaxSuma, QStringLiteral("la suma máxima"));

    const char listas[] = "ABCD";
    for (int l = 0; l < 4; ++l) {
        const QString lista = QStringLiteral("la columna %1 de 'Comparaciones'").arg(listas[l]);
        rev.rango(r.CompNum[std::size_t(l)], 0, Partidos,
                  QStringLiteral("el número de partidos de ") + lista);
        // The count is the bound of the loop below, so a damaged one must end the check before it
        // is used to index CompPartidos.
        if (rev.hayDefecto())
            return;
        // Entries are numbered from 1, and just the first CompNum ones are tested; what lies
        // beyond the count is not looked at.
        for (int i = 1; i <= r.CompNum[std::size_t(l)]; ++i)
            rev.rango(r.CompPartidos(i, l), 1, Partidos, QStringLiteral("un partido de ") + lista);
    }
    // These arrays are tested whole, whether or not a row is active, and 0 is accepted in each.
    const QString fila = QStringLiteral("una fila de 'Comparaciones'");
    rev.todos(r.CompActiva, 1, fila);
    rev.todos(r.CompSigno1, 3, fila);
    rev.todos(r.CompSigno2, 3, fila);
    rev.todos(r.CompCol1, 4, fila);
    rev.todos(r.CompCol2, 4, fila);
    rev.todos(r.CompOperador, 5, fila);
}

// Every range the windows let a player choose keeps its minimum at most its maximum, and so do
// the ranges worked out from the base. A group's chosen range is left out: a change of the base
// moves its two ends apart from each other and may leave it empty.
void revisarOrden(const RegCombinacion &r, Revision &rev)
{
    const char signos[] = "1X2";
    const char *const generales[] = {"las Variantes", "las Equis", "los Doses"};
    const char *const elegidos[] = {"elegidas", "elegidas", "elegidos"};
    const std::pair<quint8, quint8> posiblesGenerales[] = {
        {r.MinV, r.MaxV}, {r.MinX, r.MaxX}, {r.Min2, r.Max2}};
    const std::pair<quint8, quint8> elegidosGenerales[] = {
        {r.MinVF, r.MaxVF}, {r.MinXF, r.MaxXF}, {r.Min2F, r.Max2F}};
    for (int k = 0; k < 3; ++k) {
        // orden calls the lambda before it returns, if at all, so capturing k by reference is
        // enough.
        rev.orden(posiblesGenerales[k].first, posiblesGenerales[k].second, [&] {
            return QStringLiteral("de %1 posibles de 'Generales'").arg(QLatin1String(generales[k]));
        });
        rev.orden(elegidosGenerales[k].first, elegidosGenerales[k].second, [&] {
            return QStringLiteral("de %1 %2 de 'Generales'")
                .arg(QLatin1String(generales[k]), QLatin1String(elegidos[k]));
        });
    }

    const char seguidos[] = "1X2V";
    const std::pair<quint8, quint8> posiblesSeguidos[] = {
        {r.Min1S, r.Max1S}, {r.MinXS, r.MaxXS}, {r.Min2S, r.Max2S}, {r.MinVS, r.MaxVS}};
    const std::pair<quint8, quint8> elegidosSeguidos[] = {
        {r.Min1SF, r.Max1SF}, {r.MinXSF, r.MaxXSF}, {r.Min2SF, r.Max2SF}, {r.MinVSF, r.MaxVSF}};
    for (int k = 0; k < 4; ++k) {
        // The inner lambda runs after nombre has returned, so it copies `cual` and k instead of
        // referring to them.
        const auto nombre = [&](const char *cual) {
            return [=] {
                return QStringLiteral("de los '%1' seguidos %2 de 'Seguidos'")
                    .arg(QLatin1Char(seguidos[k]))
                    .arg(QLatin1String(cual));
            };
        };
        rev.orden(posiblesSeguidos[k].first, posiblesSeguidos[k].second, nombre("posibles"));
        rev.orden(elegidosSeguidos[k].first, elegidosSeguidos[k].second, nombre("elegidos"));
    }

    rev.orden(r.MinInt, r.MaxInt, [] { return QStringLiteral("de 'Interrupciones'"); });
    rev.orden(r.MinIntC, r.MaxIntC, [] { return QStringLiteral("de 'Int. consecutivas'"); });
    // The index is 3 * first sign + second sign: p = 5 gives 5 / 3 = 1 and 5 % 3 = 2, the pair
    // "X2".
    for (std::size_t p = 0; p < r.MinParejas.size(); ++p)
        rev.orden(r.MinParejas[p], r.MaxParejas[p], [&] {
            return QStringLiteral("de la pareja %1%2 de 'Parejas'")
                .arg(QLatin1Char(signos[p / 3]))
                .arg(QLatin1Char(signos[p % 3]));
        });
    // The same in base 3 with three digits: t = 14 gives 1, 1 and 2, the trio "XX2".
    for (std::size_t t = 0; t < r.MinTrios.size(); ++t)
        rev.orden(r.MinTrios[t], r.MaxTrios[t], [&] {
            return QStringLiteral("del trío %1%2%3 de 'Tríos'")
                .arg(QLatin1Char(signos[t / 9]))
                .arg(QLatin1Char(signos[t / 3 % 3]))
                .arg(QLatin1Char(signos[t % 3]));
        });

    // Keep this order in step with "1X2V" above, as the message takes its sign from the same index
    // k.
    const std::pair<const std::array<quint8, 50> *, const std::array<quint8, 50> *> grupos[] = {
        {&r.GrupoMin1, &r.GrupoMax1},
        {&r.GrupoMinX, &r.GrupoMaxX},
        {&r.GrupoMin2, &r.GrupoMax2},
        {&r.GrupoMinV, &r.GrupoMaxV}};
    // One index serves the match groups and the hit groups, so their arrays must have the same
    // length. The loop stops after the first group with a fault.
    for (std::size_t g = 0; g < r.GrupoMin1.size() && !rev.hayDefecto(); ++g) {
        for (int k = 0; k < 4; ++k)
            rev.orden((*grupos[k].first)[g], (*grupos[k].second)[g], [&] {
                return QStringLiteral("de los '%1' posibles del grupo %2 de 'Grupos'")
                    .arg(QLatin1Char(seguidos[k]))
                    .arg(g + 1);
            });
        rev.orden(r.AciertoMinF[g], r.AciertoMaxF[g], [&] {
            return QStringLiteral("de los aciertos elegidos del grupo %1 de 'Aciertos'").arg(g + 1);
        });
        rev.orden(r.FalloMinF[g], r.FalloMaxF[g], [&] {
            return QStringLiteral("de los fallos elegidos del grupo %1 de 'Aciertos'").arg(g + 1);
        });
    }

    rev.orden(r.SumaMin, r.SumaMax, [] { return QStringLiteral("de 'Sumas'"); });
}

} // namespace

QString DefectoCombinacion(const RegCombinacion &r)
{
    Revision rev;
    rev.rango(r.Jornada, 1, MaxJornada, QStringLiteral("la jornada"));
    // revisarOrden goes last so that a value out of range is told as such: a MinV of 200 with a
    // MaxV of 14 is reported for its range, not for being above its maximum.
    for (auto revisar : {revisarBase, revisarCuentas, revisarLimites, revisarGrupos,
                         revisarSumasYComparaciones, revisarOrden})
        revisar(r, rev);
    return rev.defecto();
}
