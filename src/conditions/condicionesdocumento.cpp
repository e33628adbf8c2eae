/*
 * Copies condition values between the editing state and a document record, in both directions. The
 * long field lists are written once as templates, and the lambda passed in decides which side is
 * written. Saving and loading both fill a local copy and assign it to the target as their last
 * step, so an Error thrown on the way leaves the target untouched. Saving can fail on a value too
 * wide for its byte or on a blank percentage; loading relies on validarEstado after all fields and
 * derived values are in place.
 */
#include "conditions/condicionesdocumento.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

// Refuses a value outside 0 to 255 instead of letting the cast wrap it: 300 would be stored as 44.
// `campo` only serves to name the field in the message.
quint8 aByte(int valor, const char *campo)
{
    if (valor < 0 || valor > 255)
        throw Error(QStringLiteral(
                        "No se puede guardar la combinación: el valor %1 de %2 no cabe en un byte.")
                        .arg(valor)
                        .arg(QLatin1String(campo)));
    return static_cast<quint8>(valor);
}

// The scalar bytes shared one to one by the state and the record.
template <typename A, typename B, typename F> void bytesComunes(A &a, B &b, F &&copiar)
{
    // The pairs hold pointers, so `copiar` writes to the real fields and not to copies. The list
    // has one pair type, set by its first element, so each field added must have that same type on
    // its side.
    for (auto [x, y] : {std::pair{&a.MaxV, &b.MaxV}, {&a.MaxVF, &b.MaxVF},   {&a.MaxX, &b.MaxX},
                        {&a.MaxXF, &b.MaxXF},        {&a.Max2, &b.Max2},     {&a.Max2F, &b.Max2F},
                        {&a.MinV, &b.MinV},          {&a.MinVF, &b.MinVF},   {&a.MinX, &b.MinX},
                        {&a.MinXF, &b.MinXF},        {&a.Min2, &b.Min2},     {&a.Min2F, &b.Min2F},
                        {&a.Min1S, &b.Min1S},        {&a.MinXS, &b.MinXS},   {&a.Min2S, &b.Min2S},
                        {&a.MinVS, &b.MinVS},        {&a.Min1SF, &b.Min1SF}, {&a.MinXSF, &b.MinXSF},
                        {&a.Min2SF, &b.Min2SF},      {&a.MinVSF, &b.MinVSF}, {&a.Max1S, &b.Max1S},
                        {&a.MaxXS, &b.MaxXS},        {&a.Max2S, &b.Max2S},   {&a.MaxVS, &b.MaxVS},
                        {&a.Max1SF, &b.Max1SF},      {&a.MaxXSF, &b.MaxXSF}, {&a.Max2SF, &b.Max2SF},
                        {&a.MaxVSF, &b.MaxVSF}})
        copiar(*x, *y);
}

// The limits of a kind whose record fields are exactly its limits, one kind at a time so that
// copying conditions from another document takes the same fields. `copiar` gets the field's
// name for the values the state holds wider than their byte.
template <typename E, typename R, typename F>
void limitesDeTipo(TipoCondicion tipo, E &e, R &r, F &&copiar)
{
    // A kind without a case here copies nothing and raises no error, so a new kind in TiposSinBase
    // also needs a case.
    switch (tipo) {
    case CondInterrupciones:
        copiar(e.MaxInt, r.MaxInt, "MaxInt");
        copiar(e.MinInt, r.MinInt, "MinInt");
        break;
    case CondParejas:
        copiar(e.MaxPareja, r.MaxParejas, "MaxParejas");
        copiar(e.MinPareja, r.MinParejas, "MinParejas");
        break;
    case CondTrios:
        copiar(e.MinTrio, r.MinTrios, "MinTrios");
        copiar(e.MaxTrio, r.MaxTrios, "MaxTrios");
        break;
    case CondRepeticiones:
        for (auto [x, y] : {std::pair{&e.N1R, &r.N1R},
                            {&e.NXR, &r.NXR},
                            {&e.N2R, &r.N2R},
                            {&e.NVR, &r.NVR},
                            {&e.Max1R, &r.Max1R},
                            {&e.MaxXR, &r.MaxXR},
                            {&e.Max2R, &r.Max2R},
                            {&e.MaxVR, &r.MaxVR}})
            copiar(*x, *y, "");
        break;
    case CondIntConsecutivas:
        copiar(e.MaxIntC, r.MaxIntC, "MaxIntC");
        copiar(e.MinIntC, r.MinIntC, "MinIntC");
        break;
    default:
        break;
    }
}

template <typename A, typename B, typename F> void tablasComunes(A &a, B &b, F &&copiar)
{
    // Each assignment copies a whole table. AciertoMin, FalloMin and FalloMax are not in the list,
    // because loading sets them itself.
    for (auto [x, y] : {std::pair{&a.GrupoMin1, &b.GrupoMin1}, {&a.GrupoMax1, &b.GrupoMax1},
                        {&a.GrupoMinX, &b.GrupoMinX},          {&a.GrupoMaxX, &b.GrupoMaxX},
                        {&a.GrupoMin2, &b.GrupoMin2},          {&a.GrupoMax2, &b.GrupoMax2},
                        {&a.GrupoMinV, &b.GrupoMinV},          {&a.GrupoMaxV, &b.GrupoMaxV},
                        {&a.GrupoMin1F, &b.GrupoMin1F},        {&a.GrupoMax1F, &b.GrupoMax1F},
                        {&a.GrupoMinXF, &b.GrupoMinXF},        {&a.GrupoMaxXF, &b.GrupoMaxXF},
                        {&a.GrupoMin2F, &b.GrupoMin2F},        {&a.GrupoMax2F, &b.GrupoMax2F},
                        {&a.GrupoMinVF, &b.GrupoMinVF},        {&a.GrupoMaxVF, &b.GrupoMaxVF},
                        {&a.AciertoMax, &b.AciertoMax},        {&a.AciertoMinF, &b.AciertoMinF},
                        {&a.FalloMinF, &b.FalloMinF},          {&a.AciertoMaxF, &b.AciertoMaxF},
                        {&a.FalloMaxF, &b.FalloMaxF}})
        copiar(*x, *y);
    // A braced list holds a single pair type, so tables of another type need a loop of their own.
    for (auto [x, y] : {std::pair{&a.CompActiva, &b.CompActiva},
                        {&a.CompSigno1, &b.CompSigno1},
                        {&a.CompCol1, &b.CompCol1},
                        {&a.CompOperador, &b.CompOperador},
                        {&a.CompSigno2, &b.CompSigno2},
                        {&a.CompCol2, &b.CompCol2}})
        copiar(*x, *y);
}

// Boxes copied in both directions. 5 and 6 are left out because loading works them out from the
// first group of each sort.
const int CasillasGuardadas[] = {0, 1, 2, 3, 4, 7, 8, 9, 10};

} // namespace

void cargarTipo(TipoCondicion tipo, const RegCombinacion &r, EstadoCondiciones &e)
{
    // Must come before the box is copied: limitesDeTipo ignores an unlisted kind, but its box
    // would still change.
    if (std::find(std::begin(TiposSinBase), std::end(TiposSinBase), tipo) == std::end(TiposSinBase))
        return;
    limitesDeTipo(tipo, e, r, [](auto &x, const auto &y, const char *) { x = y; });
    e.activas[tipo] = r.Activas[tipo];
}

void guardarCondiciones(const EstadoCondiciones &e, RegCombinacion &destino)
{
    // Starting from the caller's record keeps every byte that is not written below.
    RegCombinacion r = destino;
    for (int i : CasillasGuardadas)
        r.Activas[i] = e.activas[i];
    bytesComunes(e, r, [](const quint8 &x, quint8 &y) { y = x; });
    tablasComunes(e, r, [](const auto &x, auto &y) { y = x; });
    for (TipoCondicion tipo : TiposSinBase) {
        limitesDeTipo(tipo, e, r, [](const auto &x, auto &y, const char *campo) {
            // Only limits held as int can exceed a byte, so only they go through aByte; the others
            // are assigned as they are. The choice is made at compile time because aByte would not
            // accept a whole table.
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, int>)
                y = aByte(x, campo);
            else
                y = x;
        });
    }

    r.GrupoActivo = e.GrupoActivo;
    r.GrupoPartido.items = e.GrupoPartido.v;
    r.MaxGrup = aByte(e.MaxGrup, "MaxGrup");
    r.TolGrupos = aByte(e.TolGrupos, "TolGrupos");
    r.AciertoActivo = e.AciertoActivo;
    for (size_t i = 0; i < e.AciertoSignos.v.size(); ++i)
        std::copy_n(e.AciertoSignos.v[i].data(), 3, r.AciertoSignos.items[i].data());
    r.MaxAGrup = aByte(e.MaxAGrup, "MaxAGrup");
    r.TolAciertos = aByte(e.TolAciertos, "TolAciertos");

    // A blank cell is kept as 0 with its flag set, and the record receives only the numbers, so
    // saving it would turn a blank into a real 0.
    if (std::find(e.PorcSignosVacia.v.begin(), e.PorcSignosVacia.v.end(), true) !=
        e.PorcSignosVacia.v.end())
        throw Error(QStringLiteral("No se puede guardar la combinación: en la página 'Sumas' "
                                   "hay algún porcentaje sin indicar."));
    r.PorcSignos.items = e.PorcSignosRejilla.v;
    r.SumaMax = e.SumaMax;
    r.SumaMin = e.SumaMin;

    r.CompNum = e.CompNum;
    for (int l = 0; l < 4; ++l) {
        // The lists start at element 1, and the indexes are swapped: list then element in the
        // state, element then list in the record. The cap keeps a count above NumPartidos from
        // running past the last match.
        for (int i = 1; i <= std::min<int>(e.CompNum[l], NumPartidos); ++i)
            r.CompPartidos(i, l) = e.CompPartidos[l][i];
    }
    destino = r;
}

void cargarCondiciones(const RegCombinacion &r, EstadoCondiciones &destino)
{
    // Starting from the current state keeps what the record does not hold.
    EstadoCondiciones e = destino;
    for (int i : CasillasGuardadas)
        e.activas[i] = r.Activas[i];
    bytesComunes(e, r, [](quint8 &x, const quint8 &y) { x = y; });
    tablasComunes(e, r, [](auto &x, const auto &y) { x = y; });
    for (TipoCondicion tipo : TiposSinBase)
        cargarTipo(tipo, r, e);

    e.GrupoActivo = r.GrupoActivo;
    e.GrupoPartido.v = r.GrupoPartido.items;
    e.MaxGrup = r.MaxGrup;
    e.TolGrupos = r.TolGrupos;
    e.AciertoActivo = r.AciertoActivo;
    for (size_t i = 0; i < e.AciertoSignos.v.size(); ++i)
        std::copy_n(r.AciertoSignos.items[i].data(), 3, e.AciertoSignos.v[i].data());
    e.MaxAGrup = r.MaxAGrup;
    e.TolAciertos = r.TolAciertos;
    // Needs AciertoMax from the record, so it must follow tablasComunes.
    e.FalloMax = e.AciertoMax;
    e.AciertoMin.fill(0);
    e.FalloMin.fill(0);
    e.NGrup = 0;
    e.NAGrup = 0;
    // NGrup and NAGrup were just set to 0, so the boxes show whether the first group of each sort
    // is active, even if later groups are.
    e.activas[CondGrupos] = e.GrupoActivo[0] ? 1 : 0;
    e.activas[CondAciertos] = e.AciertoActivo[0] ? 1 : 0;

    e.PorcSignos.v = r.PorcSignos.items;
    e.PorcSignosRejilla.v = r.PorcSignos.items;
    e.PorcSignosVacia.v.fill(false);
    e.SumaMax = r.SumaMax;
    e.SumaMin = r.SumaMin;
    // The loop over the boxes has already overwritten this one. With SumaMin at 0 the earlier tick
    // is put back from `destino`, which still holds the old state.
    if (e.SumaMin <= 0)
        e.activas[CondSumas] = destino.activas[CondSumas];

    e.CompNum = r.CompNum;
    for (int l = 0; l < 4; ++l) {
        // Clears what the previous document left: with a count of 3, elements 1 to 3 are loaded
        // and the rest stay 0.
        e.CompPartidos[l].fill(0);
        for (int i = 1; i <= std::min<int>(r.CompNum[l], NumPartidos); ++i)
            e.CompPartidos[l][i] = r.CompPartidos(i, l);
    }
    // Replaces the box read from Activas, so the tick cannot disagree with the rows. A row value
    // other than 1 does not count as active.
    const bool filaActiva =
        std::any_of(e.CompActiva.begin(), e.CompActiva.end(), [](quint8 a) { return a == 1; });
    e.activas[CondComparaciones] = filaActiva ? 1 : 0;

    // Runs on the finished copy, before the assignment that makes it visible to the caller.
    validarEstado(e);
    destino = e;
}
