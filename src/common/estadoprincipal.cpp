/*
 * Builds the jornada's data from the base forecast alone, testing that each match has a record
 * before its teams are read; fecha stays empty.
 */
#include "estadoprincipal.h"

#include "pronosticobase.h"

QString TextoPartido(const PronosticoBase &base, int partido)
{
    const auto &p = base.partido(partido);
    return p ? p->local + QStringLiteral(" - ") + p->visitante : QString();
}

DatosJornada EstadoPrincipal::datosJornada()
{
    DatosJornada datos;
    const PronosticoBase &b = base();
    datos.jornada = b.jornada();
    for (int m = 0; m < PronosticoBase::Partidos; ++m)
        datos.partidos[m] = TextoPartido(b, m);
    return datos;
}
