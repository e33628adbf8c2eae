#pragma once

#include "common/regcombinacion.h"

#include <QString>

// What is wrong with a decoded document record: the first value outside the range any save can
// write, or values that no save writes together (a count of the base forecast that disagrees
// with its marks, two reduced levels counted, a minimum above its maximum), in words that finish
// the sentence "El archivo ... está dañado: ". Empty for a sound record. A damaged file can only
// be told from a sound one where its bytes break a rule: flags and names take any value.
QString DefectoCombinacion(const RegCombinacion &r);
