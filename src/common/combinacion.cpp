/*
 * Holds the status values of the open combination and tells listeners when they are set. Each
 * setter stores its value and emits without comparing old and new, so a directly connected slot
 * that calls a setter of the same signal runs again inside itself.
 */
#include "combinacion.h"

EstadoCombinacion::EstadoCombinacion(QObject *parent) : QObject(parent) {}

void EstadoCombinacion::setNombre(const QString &nombre)
{
    m_nombre = nombre;
    emit estadoCambiado();
}

void EstadoCombinacion::setGuardada(bool guardada)
{
    m_guardada = guardada;
    emit estadoCambiado();
}

void EstadoCombinacion::setAlDirecto(std::optional<double> apuestas)
{
    m_alDirecto = apuestas;
    emit estadoCambiado();
}

void EstadoCombinacion::setCondicionadas(std::optional<qint64> columnas)
{
    m_condicionadas = columnas;
    emit estadoCambiado();
}

// nivel runs from 0 to 3; at() throws for other values, before the signal.
void EstadoCombinacion::setReducidas(int nivel, std::optional<qint64> columnas)
{
    m_reducidas.at(nivel) = columnas;
    emit estadoCambiado();
}

void EstadoCombinacion::setDobles(std::optional<int> dobles)
{
    m_dobles = dobles;
    emit estadoCambiado();
}

void EstadoCombinacion::setTriples(std::optional<int> triples)
{
    m_triples = triples;
    emit estadoCambiado();
}

void EstadoCombinacion::setPrecio(std::optional<double> euros)
{
    m_precio = euros;
    emit estadoCambiado();
}

// The name, alDirecto, dobles and triples stay. The signal comes last, so listeners find
// everything already emptied.
void EstadoCombinacion::marcarCambiada()
{
    m_condicionadas.reset();
    m_reducidas.fill(std::nullopt);
    m_precio.reset();
    m_guardada = false;
    emit estadoCambiado();
}

void EstadoCombinacion::vaciarEstado()
{
    m_nombre.clear();
    m_alDirecto.reset();
    m_dobles.reset();
    m_triples.reset();
    // Empties the rest and emits the one signal, so it must come last.
    marcarCambiada();
}

void EstadoCombinacion::setPasoHabilitado(int paso, bool habilitado)
{
    m_pasoHabilitado.at(paso) = habilitado;
    emit pasosCambiados();
}

void EstadoCombinacion::setPasoActual(int paso)
{
    m_pasoActual = paso;
    emit pasosCambiados();
}

bool EstadoCombinacion::completaSinGuardar() const
{
    return m_pasoHabilitado[1] && !m_guardada;
}
