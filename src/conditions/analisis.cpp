/*
 * Explains why one column fails the open combination by measuring it kind by kind and comparing
 * each count with the limits in the state. Analisis first makes a copy of fixed length, then runs
 * the checks in a fixed order, each adding its rows to the caller's vector through Filas. No check
 * depends on the outcome of another, so a column can collect rows from several. Some kinds report
 * every broken limit, while others stop at their first and give one row at most. The manual
 * exclusion comes last and is the one check that reads files.
 */
#include "conditions/analisis.h"

#include "common/lectorcolumnas.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "conditions/medidas.h"

#include <string>

namespace {

// Keeps a reference to the caller's vector, which must outlive it; rows go straight in, with no
// buffer to flush at the end.
class Filas
{
public:
    explicit Filas(std::vector<FilaAnalisis> &filas) : filas_(filas) {}

    void anadir(const QString &condicion, const QString &filtro)
    {
        filas_.push_back({condicion, filtro});
    }
    // "Más de " / "Menos de " followed by the limit and the words.
    void mas(const QString &condicion, int limite, const QString &palabras)
    {
        anadir(condicion, QStringLiteral("Más de ") + QString::number(limite) + palabras);
    }
    void menos(const QString &condicion, int limite, const QString &palabras)
    {
        anadir(condicion, QStringLiteral("Menos de ") + QString::number(limite) + palabras);
    }

private:
    std::vector<FilaAnalisis> &filas_;
};

// The callback is optional, so it is tested before the call.
void pasar(const DejarPasar &dejarPasar)
{
    if (dejarPasar)
        dejarPasar();
}

// Counts the signs of the matches that belong to group g and tests them against its four F limits.
// With a null `filas` it only answers whether the group fails, which is what counting against a
// tolerance needs; otherwise it adds a row for each broken limit. Signs 1, X, X, 2 give counts 1,
// 2, 1, 3, so maxima of 1 for X and 2 for V produce two rows.
bool grupoFalla(const EstadoCondiciones &e, std::string_view apu, int g, Filas *filas)
{
    int cuentas[4] = {0, 0, 0, 0};
    for (int m = 0; m < NumPartidos; ++m) {
        if (!e.GrupoPartido(m, g))
            continue;
        const char c = apu[m];
        cuentas[0] += c == '1' ? 1 : 0;
        cuentas[1] += c == 'X' ? 1 : 0;
        cuentas[2] += c == '2' ? 1 : 0;
    }
    // V is X plus 2 here, so a character that is not a sign counts in no total, unlike the general
    // V count in Analisis.
    cuentas[3] = cuentas[1] + cuentas[2];
    // The limits, the counts and the words share the order 1, X, 2, V, because one index k walks
    // them all.
    const int minimos[4] = {e.GrupoMin1F[g], e.GrupoMinXF[g], e.GrupoMin2F[g], e.GrupoMinVF[g]};
    const int maximos[4] = {e.GrupoMax1F[g], e.GrupoMaxXF[g], e.GrupoMax2F[g], e.GrupoMaxVF[g]};
    const QString palabras[4] = {QStringLiteral(" Unos"), QStringLiteral(" Equis"),
                                 QStringLiteral(" Doses"), QStringLiteral(" Variantes")};
    const QString nombre = QStringLiteral("Grupo nº ") + QString::number(g + 1);
    bool falla = false;
    for (int k = 0; k < 4; ++k) {
        if (cuentas[k] < minimos[k]) {
            falla = true;
            if (filas)
                filas->menos(nombre, minimos[k], palabras[k]);
        }
        if (cuentas[k] > maximos[k]) {
            falla = true;
            if (filas)
                filas->mas(nombre, maximos[k], palabras[k]);
        }
    }
    return falla;
}

// Stops at the first match outside the forecast, so several misses still give a single row.
void baseForecast(const MarcasBase &marcas, std::string_view apu, Filas &filas)
{
    for (int m = 0; m < NumPartidos; ++m) {
        const char c = apu[m];
        const int s = c == '1' ? 0 : c == 'X' ? 1 : c == '2' ? 2 : -1;
        if (s >= 0 && !marcas(m, s)) {
            filas.anadir(QStringLiteral("Quiniela Base"), QStringLiteral("Fallo en pronóstico"));
            return;
        }
    }
}

// Searches the played column file for this column. With no document name, or when the document
// gives no record, it returns without a row.
void eliminadas(const QString &archivo, std::string_view apu, Filas &filas)
{
    if (archivo.isEmpty())
        return;
    const std::optional<RegCombinacion> doc = LeerCombinacion(archivo);
    if (!doc)
        return;
    // Drops the last four characters, the dot and a three-letter extension, so that the column
    // file shares the document's path and base name.
    const QString raiz = archivo.left(archivo.size() - 4);
    const bool cnd = std::string_view(doc->Juega.data(), 3) == "cnd";
    const QString jugadas = raiz + (cnd ? QStringLiteral(".cnd") : QStringLiteral(".red"));
    LectorColumnas lector(jugadas, LectorColumnas::TodoElArchivo{});
    RegColumna col;
    while (lector.siguiente(col)) {
        // Equal signs are not enough: the record must also have state '1'. A matching column in
        // another state does not end the search.
        if (std::string_view(col.Signos.data(), NumPartidos) == apu && col.Estado == '1') {
            filas.anadir(QStringLiteral("Eliminadas"),
                         QStringLiteral("Apuesta eliminada manualmente"));
            return;
        }
    }
}

} // namespace

void Analisis(const EstadoCondiciones &e, const MarcasBase &marcas, std::string_view texto,
              const QString &archivoCombinacion, std::vector<FilaAnalisis> &salida,
              const DejarPasar &dejarPasar)
{
    // Padding with blanks makes every index below NumPartidos valid even for a short or empty
    // text. `apu` is a view of this string, so the string must stay alive and unchanged until the
    // end.
    std::string columna(texto.substr(0, NumPartidos));
    columna.resize(NumPartidos, ' ');
    const std::string_view apu = columna;
    Filas filas(salida);

    baseForecast(marcas, apu, filas);

    if (e.activa(CondInterrupciones)) {
        const QString nombre = QStringLiteral("Interrupciones totales");
        const int i = interrupciones(apu);
        // Limits are inclusive here and in the checks below: with MaxInt 5, a count of 5 passes
        // and 6 adds a row.
        if (i > e.MaxInt)
            filas.mas(nombre, e.MaxInt, QStringLiteral(" Interrupciones"));
        if (i < e.MinInt)
            filas.menos(nombre, e.MinInt, QStringLiteral(" Interrupciones"));
    }

    if (e.activa(CondIntConsecutivas)) {
        const QString nombre = QStringLiteral("Interrupciones consecutivas");
        const int i = interrupcionesSeguidas(apu);
        if (i > e.MaxIntC)
            filas.mas(nombre, e.MaxIntC, QStringLiteral(" Interrupciones seguidas"));
        if (i < e.MinIntC)
            filas.menos(nombre, e.MinIntC, QStringLiteral(" Interrupciones seguidas"));
    }

    if (e.activa(CondGenerales)) {
        const QString nombre = QStringLiteral("Cond. Generales");
        // A sign is tested only when its F limits differ from the plain ones; equal pairs mean
        // that nothing was narrowed, and the count is skipped.
        if (e.MinXF != e.MinX || e.MaxXF != e.MaxX) {
            const int n = cuentaSigno(apu, 'X');
            if (n > e.MaxXF)
                filas.mas(nombre, e.MaxXF, QStringLiteral(" Equis"));
            if (n < e.MinXF)
                filas.menos(nombre, e.MinXF, QStringLiteral(" Equis"));
        }
        if (e.Min2F != e.Min2 || e.Max2F != e.Max2) {
            const int n = cuentaSigno(apu, '2');
            if (n > e.Max2F)
                filas.mas(nombre, e.Max2F, QStringLiteral(" Doses"));
            if (n < e.Min2F)
                filas.menos(nombre, e.Min2F, QStringLiteral(" Doses"));
        }
        if (e.MinVF != e.MinV || e.MaxVF != e.MaxV) {
            // Everything that is not '1' counts as V, padding included: five ones in 14 characters
            // give 9.
            const int v = NumPartidos - cuentaSigno(apu, '1');
            if (v < e.MinVF)
                filas.menos(nombre, e.MinVF, QStringLiteral(" Variantes"));
            if (v > e.MaxVF)
                filas.mas(nombre, e.MaxVF, QStringLiteral(" Variantes"));
        }
    }
    pasar(dejarPasar);

    if (e.activa(CondSeguidos)) {
        const struct
        {
            char signo;
            int min, max, minF, maxF;
            const char *palabras;
        } signos[] = {
            {'1', e.Min1S, e.Max1S, e.Min1SF, e.Max1SF, " Unos seguidos"},
            {'X', e.MinXS, e.MaxXS, e.MinXSF, e.MaxXSF, " Equis seguidas"},
            {'2', e.Min2S, e.Max2S, e.Min2SF, e.Max2SF, " Doses seguidos"},
            {'V', e.MinVS, e.MaxVS, e.MinVSF, e.MaxVSF, " Variantes seguidas"},
        };
        for (const auto &s : signos) {
            // As with the general counts, a sign whose F limits equal the plain ones is not
            // measured.
            if (s.minF == s.min && s.maxF == s.max)
                continue;
            const int l = rachaMasLarga(apu, s.signo);
            const QString palabras = QString::fromUtf8(s.palabras);
            if (l > s.maxF)
                filas.mas(QStringLiteral("Seguidos"), s.maxF, palabras);
            // The longest run is below the minimum, so no run of that length exists; the reason
            // says so instead of giving a count.
            if (l < s.minF)
                filas.anadir(QStringLiteral("Seguidos"),
                             QStringLiteral("No hay ") + QString::number(s.minF) + palabras);
        }
    }
    pasar(dejarPasar);

    if (e.activa(CondParejas)) {
        for (int p = 0; p < NumParejas; ++p) {
            // A pair with minimum 0 and a maximum at or above its untouched value cannot be
            // broken, so it is not counted. The first broken pair ends the loop.
            if (e.MinPareja[p] == 0 && e.MaxPareja[p] >= maximoIntactoPareja(p))
                continue;
            const int n = cuentaSecuencia(apu, Parejas[p]);
            const QString palabras = QStringLiteral(" Parejas  ") + QLatin1String(Parejas[p]);
            if (n > e.MaxPareja[p]) {
                filas.mas(QStringLiteral("Parejas"), e.MaxPareja[p], palabras);
                break;
            }
            if (n < e.MinPareja[p]) {
                filas.menos(QStringLiteral("Parejas"), e.MinPareja[p], palabras);
                break;
            }
        }
    }
    pasar(dejarPasar);

    if (e.activa(CondTrios)) {
        for (int t = 0; t < NumTrios; ++t) {
            // Same rule as for pairs, with the untouched maximum of the trio; again one row at
            // most.
            if (e.MinTrio[t] == 0 && e.MaxTrio[t] >= maximoIntactoTrio(t))
                continue;
            const int n = cuentaSecuencia(apu, Trios[t]);
            const QString palabras = QStringLiteral(" Tríos  ") + QLatin1String(Trios[t]);
            if (n > e.MaxTrio[t]) {
                filas.mas(QStringLiteral("Tríos"), e.MaxTrio[t], palabras);
                break;
            }
            if (n < e.MinTrio[t]) {
                filas.menos(QStringLiteral("Tríos"), e.MinTrio[t], palabras);
                break;
            }
        }
    }
    pasar(dejarPasar);

    // Adds the percentage of the sign played in each match; a character that is not a sign adds
    // nothing. If each of 14 signs carries 50, the sum is 700, which still passes a SumaMin of
    // 700.
    if (e.activa(CondSumas)) {
        int suma = 0;
        for (int m = 0; m < NumPartidos; ++m) {
            const char c = apu[m];
            if (c == '1' || c == 'X' || c == '2')
                suma += e.PorcSignos(m, c == '1' ? 0 : c == 'X' ? 1 : 2);
        }
        if (suma < e.SumaMin)
            filas.anadir(QStringLiteral("Sumas"),
                         QStringLiteral("La Suma es inferior a ") + QString::number(e.SumaMin));
        if (suma > e.SumaMax)
            filas.anadir(QStringLiteral("Sumas"),
                         QStringLiteral("La Suma es superior a ") + QString::number(e.SumaMax));
    }

    // The loops below include these last indexes, so values outside 0 to NumGrupos - 1 go to
    // validarEstado before they are used.
    if (e.MaxGrup < 0 || e.MaxGrup >= NumGrupos || e.MaxAGrup < 0 || e.MaxAGrup >= NumGrupos)
        validarEstado(e);
    int fallados = 0;
    for (int g = 0; g <= e.MaxGrup; ++g) {
        if (!e.GrupoActivo[g])
            continue;
        // With tolerance 0, each active group lists its own broken limits. Otherwise failing
        // groups are only counted: with tolerance 2, the first two add nothing and the third adds
        // one "Más de 2" row and ends the loop.
        if (e.TolGrupos == 0) {
            grupoFalla(e, apu, g, &filas);
        } else if (grupoFalla(e, apu, g, nullptr) && ++fallados > e.TolGrupos) {
            filas.mas(QStringLiteral("Grupos"), e.TolGrupos, QStringLiteral(" Grupos fallados"));
            break;
        }
    }
    pasar(dejarPasar);

    // Hit groups have a tolerance of their own, so failures from the groups above must not carry
    // over.
    fallados = 0;
    for (int g = 0; g <= e.MaxAGrup; ++g) {
        if (!e.AciertoActivo[g])
            continue;
        const int fallos = fallosGrupoAciertos(e, apu, g);
        // Same two modes as for the groups above, but the measured value is the number of errors,
        // which must lie from FalloMinF to FalloMaxF.
        if (e.TolAciertos == 0) {
            const QString nombre = QStringLiteral("Aciertos nº ") + QString::number(g + 1);
            if (fallos < e.FalloMinF[g])
                filas.menos(nombre, e.FalloMinF[g], QStringLiteral(" Errores"));
            if (fallos > e.FalloMaxF[g])
                filas.mas(nombre, e.FalloMaxF[g], QStringLiteral(" Errores"));
        } else if ((fallos < e.FalloMinF[g] || fallos > e.FalloMaxF[g]) &&
                   ++fallados > e.TolAciertos) {
            filas.mas(QStringLiteral("Grupos de Aciertos"), e.TolAciertos,
                      QStringLiteral(" Grupos fallados"));
            break;
        }
    }

    if (e.activa(CondComparaciones)) {
        const CuentasComparacion cuentas = cuentasComparacion(e, apu);
        for (int r = 0; r < NumFilasComparacion; ++r) {
            // Only rows marked exactly 1 are tested, against counts taken once for the whole
            // column; the first that does not hold ends the loop.
            if (e.CompActiva[r] == 1 && !filaComparacionSeCumple(e, cuentas, r)) {
                filas.anadir(QStringLiteral("Comparaciones"), QStringLiteral("No se cumple"));
                break;
            }
        }
    }

    if (e.activa(CondRepeticiones)) {
        const struct
        {
            char signo;
            int longitud, maximo;
            const char *razon;
        } signos[] = {
            {'1', e.N1R, e.Max1R, "Unos repetidos no se cumple"},
            {'X', e.NXR, e.MaxXR, "Equis repetidas no se cumple"},
            {'2', e.N2R, e.Max2R, "Doses repetidos no se cumple"},
            {'V', e.NVR, e.MaxVR, "Variantes repetidas no se cumple"},
        };
        for (const auto &s : signos) {
            // A maximum of 0 means that the sign has no limit, not that repetitions are forbidden.
            if (s.maximo > 0 && repeticiones(apu, s.signo, s.longitud) > s.maximo) {
                filas.anadir(QStringLiteral("Repeticiones"), QString::fromUtf8(s.razon));
                break;
            }
        }
    }

    eliminadas(archivoCombinacion, apu, filas);
}
