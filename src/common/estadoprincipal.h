#pragma once

#include <QString>
#include <array>

class BusyState;
class EstadoCombinacion;
struct EstadoCondiciones;
class PronosticoBase;

// What the main window shows of the chosen jornada: the jornada selector's text, the jornada's
// date as text and the 14 matches as the base grid names them (home " - " away, "" for a
// match the jornada has no record for).
struct DatosJornada
{
    QString jornada;
    QString fecha;
    std::array<QString, 14> partidos;
};

// Match partido (0..13) of the base as the base grid names it.
QString TextoPartido(const PronosticoBase &base, int partido);

// What the main window holds of the open combination, as the windows of other areas read and
// change it. Every other role of the main window derives from this one (virtually, so the main
// window holds it once): whoever drives the main window also reads its state.
class EstadoPrincipal
{
public:
    virtual ~EstadoPrincipal() = default;

    virtual EstadoCombinacion &estado() = 0;
    virtual EstadoCondiciones &condiciones() = 0;
    // The base forecast: marks, Pleno al 15 goals and the jornada's teams.
    virtual PronosticoBase &base() = 0;
    // The jornada as the main window shows it. Without a jornada selector of its own (a test's
    // stand-in) the base's jornada is given, with no date.
    virtual DatosJornada datosJornada();
    // The current season's folder and its "aa/aa" text as the main window shows them; "" when
    // there is none (the season's files then read as empty).
    virtual QString rutaTemporada() const { return {}; }
    virtual QString temporada() const { return {}; }
    // True while the main window is busy with a long job or a guarded handler.
    virtual bool ocupada() const = 0;
    // The busy state itself, which a long job of another area holds while it runs.
    virtual BusyState &estadoOcupado() = 0;
    // True while "Condicionada" is chosen in the slips panel: the conditioned set is played,
    // else the reduced one. Read again every time a window acts on the played set.
    virtual bool juegaCondicionada() const = 0;
};
