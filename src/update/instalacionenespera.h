#pragma once

#include "platform/error.h"

// A set left as it is, nothing touched: it waits for a folder, or for files that are not the
// set's now, or it is another user's. The description says what was found and what the
// player can do. `temporada`: the set is a season-data download, which no update of the
// program touches.
class InstalacionEnEspera : public Error
{
public:
    InstalacionEnEspera(const QString &descripcion, bool temporada)
        : Error(descripcion), m_temporada(temporada)
    {
    }
    bool temporada() const { return m_temporada; }

private:
    bool m_temporada;
};
