#pragma once

// Column sources for tests of the betting files: header only, for test programs that link the
// betfiles area.

#include "betfiles/ficherooficial.h"

#include <QList>
#include <memory>

// The columns given, in order.
inline FuenteColumnas desde(const QList<RegColumna> &columnas)
{
    auto i = std::make_shared<qsizetype>(0);
    return [columnas, i](RegColumna &c) {
        if (*i >= columnas.size())
            return false;
        c = columnas[(*i)++];
        return true;
    };
}
