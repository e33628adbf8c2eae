#pragma once

#include "conditions/medidas.h"
#include "conditions/resumenbase.h"

#include <QString>
#include <string_view>
#include <vector>

// One row of the failed-conditions report: the condition's name and the reason. The names are
// fixed texts that the hit check reads back.
struct FilaAnalisis
{
    QString condicion;
    QString filtro;
    bool operator==(const FilaAnalisis &) const = default;
};

// Lists why the open combination does not hold column `apu` (its first 14 characters; a
// character other than a sign is skipped by the base check and counts as V): a sign outside
// the base forecast, every broken limit of the active kinds in the filter's order, and an
// exclusion by hand in the played column file of the saved document `archivoCombinacion`
// (empty when none). Rows are appended to `filas` as they are found, so the rows of the steps
// before an error stay there when an Error is thrown. Reads the state and files, changes
// nothing. `dejarPasar` runs after the general counts, runs, pairs, trios and groups of
// matches.
void Analisis(const EstadoCondiciones &estado, const MarcasBase &marcas, std::string_view apu,
              const QString &archivoCombinacion, std::vector<FilaAnalisis> &filas,
              const DejarPasar &dejarPasar = {});
