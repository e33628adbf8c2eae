#include "common/comprobacioncombinacion.h"

#include <initializer_list>

namespace {

constexpr int Partidos = 14;
constexpr int MaxJornada = 70;
constexpr qint64 TodasLasColumnas = 4782969; // 3^14
constexpr int MaxPorcentaje = 100;
constexpr int MaxSuma = Partidos * MaxPorcentaje;
constexpr int MaxInterrupciones = Partidos - 1;
constexpr int MaxParejas = Partidos - 1;
constexpr int MaxTrios = Partidos - 2;
constexpr int UltimoGrupo = 49;
constexpr int MaxTolerancia = 10;

// Collects the first fault; later checks are skipped once one is found.
class Revision
{
public:
    bool hayDefecto() const { return !m_defecto.isEmpty(); }
    QString defecto() const { return m_defecto; }

    void fallo(const QString &que)
    {
        if (m_defecto.isEmpty())
            m_defecto = que;
    }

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
        for (const auto v : valores)
            rango(v, 0, maximo, que);
    }

private:
    QString m_defecto;
};

void revisarBase(const RegCombinacion &r, Revision &rev)
{
    for (int m = 0; m <= Partidos; ++m) {
        for (int s = 0; s < 4; ++s) {
            // Only the matches' three signs can be chosen.
            const int maximo = m < Partidos && s < 3 ? 1 : 0;
            rev.rango(r.Marcas(m, s), 0, maximo, QStringLiteral("una marca de la Quiniela Base"));
        }
    }
    if (rev.hayDefecto())
        return;

    int dobles = 0;
    int triples = 0;
    qint64 apuestas = 1;
    for (int m = 0; m < Partidos; ++m) {
        const int signos = r.Marcas(m, 0) + r.Marcas(m, 1) + r.Marcas(m, 2);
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

    for (const QChar c : r.Pleno.text()) {
        if (!QStringLiteral("012M").contains(c))
            rev.fallo(QStringLiteral("el Pleno al 15 de la Quiniela Base no es válido"));
    }
}

void revisarCuentas(const RegCombinacion &r, Revision &rev)
{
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
    rev.todos(std::initializer_list<quint8>{r.MaxInt, r.MinInt}, MaxInterrupciones,
              QStringLiteral("un límite de 'Interrupciones'"));
    rev.todos(r.MaxParejas, MaxParejas, QStringLiteral("un límite de 'Parejas'"));
    rev.todos(r.MinParejas, MaxParejas, QStringLiteral("un límite de 'Parejas'"));
    rev.todos(r.MinTrios, MaxTrios, QStringLiteral("un límite de 'Tríos'"));
    rev.todos(r.MaxTrios, MaxTrios, QStringLiteral("un límite de 'Tríos'"));
    rev.todos(std::initializer_list<quint8>{r.MaxIntC, r.MinIntC}, MaxInterrupciones,
              QStringLiteral("un límite de 'Int. consecutivas'"));
    rev.todos(std::initializer_list<quint8>{r.N1R, r.NXR, r.N2R, r.NVR, r.Max1R, r.MaxXR, r.Max2R,
                                            r.MaxVR},
              Partidos, QStringLiteral("un límite de 'Repeticiones'"));
}

void revisarGrupos(const RegCombinacion &r, Revision &rev)
{
    rev.rango(r.MaxGrup, 0, UltimoGrupo, QStringLiteral("el último grupo de partidos"));
    rev.rango(r.TolGrupos, 0, MaxTolerancia, QStringLiteral("la tolerancia de 'Grupos'"));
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
        if (rev.hayDefecto())
            return;
        for (int i = 1; i <= r.CompNum[std::size_t(l)]; ++i)
            rev.rango(r.CompPartidos(i, l), 1, Partidos, QStringLiteral("un partido de ") + lista);
    }
    const QString fila = QStringLiteral("una fila de 'Comparaciones'");
    rev.todos(r.CompActiva, 1, fila);
    rev.todos(r.CompSigno1, 3, fila);
    rev.todos(r.CompSigno2, 3, fila);
    rev.todos(r.CompCol1, 4, fila);
    rev.todos(r.CompCol2, 4, fila);
    rev.todos(r.CompOperador, 5, fila);
}

} // namespace

QString DefectoCombinacion(const RegCombinacion &r)
{
    Revision rev;
    rev.rango(r.Jornada, 1, MaxJornada, QStringLiteral("la jornada"));
    for (auto revisar :
         {revisarBase, revisarCuentas, revisarLimites, revisarGrupos, revisarSumasYComparaciones})
        revisar(r, rev);
    return rev.defecto();
}
