#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <algorithm>

// A probe on the event loop while a print waits on a silent service: how often the loop ran, its
// longest gap and its gaps over 200 ms. A window that froze waiting would show one gap of
// seconds.
class SondaBucle
{
public:
    SondaBucle()
    {
        m_sonda.setInterval(5);
        QObject::connect(&m_sonda, &QTimer::timeout, &m_sonda, [this] {
            const qint64 hueco = m_desde.restart();
            m_mayor = std::max(m_mayor, hueco);
            m_largos += hueco > 200 ? 1 : 0;
            ++m_vueltas;
        });
    }

    void empezar()
    {
        m_desde.start();
        m_sonda.start();
    }
    void parar() { m_sonda.stop(); }

    // The loop kept turning: never stopped for seconds, and hardly ever for a noticeable moment.
    bool siguioRespondiendo() const { return m_vueltas > 0 && m_mayor < 1500 && m_largos <= 3; }
    QString resumen() const
    {
        return QStringLiteral("the event loop ran %1 times, its longest gap %2 ms, %3 gaps over "
                              "200 ms")
            .arg(m_vueltas)
            .arg(m_mayor)
            .arg(m_largos);
    }

private:
    QElapsedTimer m_desde;
    QTimer m_sonda;
    qint64 m_mayor = 0;
    int m_largos = 0;
    int m_vueltas = 0;
};
