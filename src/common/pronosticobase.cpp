/*
 * Holds the marks, goals and teams of the forecast and emits cambiado so that listeners read them
 * again; the signal does not say what changed. The setters here store first and emit last, so a
 * directly connected slot sees the new state. setMarcado stays silent when the mark is already as
 * asked, while the other setters here emit even for equal values.
 */
#include "pronosticobase.h"

namespace {

bool golValido(QChar c)
{
    return c == u'0' || c == u'1' || c == u'2' || c == u'M';
}

} // namespace

PronosticoBase::PronosticoBase(QObject *parent) : QObject(parent) {}

bool PronosticoBase::marcado(int partido, int signo) const
{
    return m_marcas.at(partido).at(signo);
}

void PronosticoBase::setMarcado(int partido, int signo, bool marcado)
{
    // at throws std::out_of_range for a match or sign outside the table.
    bool &m = m_marcas.at(partido).at(signo);
    if (m == marcado)
        return;
    m = marcado;
    emit cambiado();
}

void PronosticoBase::alternar(int partido, int signo)
{
    setMarcado(partido, signo, !marcado(partido, signo));
}

int PronosticoBase::signosMarcados(int partido) const
{
    const auto &m = m_marcas.at(partido);
    return int(m[0]) + int(m[1]) + int(m[2]);
}

void PronosticoBase::setMarcas(const Marcas &marcas)
{
    m_marcas = marcas;
    emit cambiado();
}

void PronosticoBase::marcarTodo()
{
    for (auto &fila : m_marcas)
        fila.fill(true);
    emit cambiado();
}

void PronosticoBase::quitarMarcas()
{
    m_marcas = Marcas{};
    emit cambiado();
}

void PronosticoBase::setGol(int lado, QChar gol)
{
    // A lower-case "m" is not valid here and empties the goal; golDeTecla is what turns it into
    // 'M'.
    m_goles.at(lado) = golValido(gol) ? gol : QChar();
    emit cambiado();
}

bool PronosticoBase::golesDados() const
{
    return !m_goles[0].isNull() && !m_goles[1].isNull();
}

// With one goal missing, the single character does not tell which side it belongs to; golesDados
// says whether both are there.
QString PronosticoBase::goles() const
{
    QString texto;
    for (QChar c : m_goles) {
        if (!c.isNull())
            texto += c;
    }
    return texto;
}

void PronosticoBase::setGoles(const QString &goles)
{
    for (int lado = 0; lado < 2; ++lado) {
        // A short text clears the rest: "1" sets home and leaves away null.
        const QChar c = lado < goles.size() ? goles.at(lado) : QChar();
        m_goles[lado] = golValido(c) ? c : QChar();
    }
    emit cambiado();
}

void PronosticoBase::setPartidos(const std::array<std::optional<Partido>, Filas> &partidos)
{
    m_partidos = partidos;
    emit cambiado();
}

QChar PronosticoBase::golDeTecla(const QString &tecla)
{
    if (tecla.size() != 1)
        return {};
    const QChar c = tecla.at(0);
    if (c == u'0' || c == u'1' || c == u'2')
        return c;
    if (c == u'm' || c == u'M')
        return u'M';
    return {};
}

void PronosticoBase::vaciar()
{
    // m_jornada is kept, and the one signal follows once all three are empty.
    m_marcas = Marcas{};
    m_goles = {};
    m_partidos = {};
    emit cambiado();
}
