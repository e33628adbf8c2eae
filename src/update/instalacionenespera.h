#pragma once

#include "platform/error.h"

// A set left as it is, nothing touched: it waits for a folder, or for files that are not the
// set's now, or it is another user's. The description says what was found and what the
// player can do. `temporada`: the set is a season-data download, which no update of the
// program touches. `salida`: the description offers the player to give up what the set waits
// for, which DarPorPerdido (recuperacioninstalacion.h) does; the box asks.
class InstalacionEnEspera : public Error
{
public:
    InstalacionEnEspera(const QString &descripcion, bool temporada, bool salida = false)
        : Error(descripcion), m_temporada(temporada), m_salida(salida)
    {
    }
    bool temporada() const { return m_temporada; }
    bool salida() const { return m_salida; }

private:
    bool m_temporada;
    bool m_salida;
};
