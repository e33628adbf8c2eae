#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// A print service on a socket of the test's own. It stands between the program and a real
// service's socket and passes everything on, and as the test asks it holds the service's answers
// for a while, stops passing anything once a request reaches a point, or drops the connection
// whose answer the service gave there; with no service behind it, it takes every connection and
// answers nothing, until it goes.
class ServicioIntermedio
{
public:
    // Where, in what the program sends, the relay acts.
    enum class Punto
    {
        Ninguno,
        // Once a connection has sent `umbral` bytes: in the middle of a document.
        Bytes,
        // Once a connection has sent the end of a document: the whole document is in.
        FinDocumento,
        // At a request that releases a held job, on any connection.
        Liberacion,
        // At a request that creates a held job.
        Creacion
    };
    enum class Accion
    {
        // Passes nothing more, either way, until soltar().
        Retener,
        // Holds the service's answer to that request for `cortarTras`, then closes the
        // connection: the service did what was asked, and the program never hears it.
        Cortar,
        // Passes the service's answer to that request, and the connection takes nothing more
        // from the program: its next request fails as it is written.
        CerrarTrasResponder,
        // Swallows that request, never passing it on, and closes the connection: the program
        // sent it whole, and the service never saw it.
        Tragar,
        // Holds that request on its way until soltar(), the rest passing as usual: a request
        // slow on a network. It reaches the service even when the program gave up on it.
        Demorar
    };
    struct Conducta
    {
        // Every piece of every answer is held this long.
        std::chrono::milliseconds retraso{0};
        Punto punto = Punto::Ninguno;
        qint64 umbral = 0;
        // Which time the point is reached that counts (a document's end, a release, a creation),
        // counted on every connection; with `cadaVez`, that one and every one after it.
        int vez = 1;
        bool cadaVez = false;
        Accion accion = Accion::Retener;
        // With Retener: what reaches the point is held too, and passed on only by soltar():
        // the service never saw that request.
        bool retenerPeticion = false;
        std::chrono::milliseconds cortarTras{0};
        // From the point on, each new connection is closed as it comes: the service is out of
        // reach.
        bool inalcanzableTras = false;
        // From the point on, no connection is taken at all: connecting fails.
        bool rechazaTras = false;
        // Run on the relay's thread once the point is reached (for example to stop the
        // service's process).
        std::function<void()> alLlegar;
        // With a `ritmo`, what the program sends is passed on `porTurno` bytes a turn, one turn
        // each `ritmo` on each connection: a service that takes a document slowly and keeps
        // taking it.
        std::chrono::milliseconds ritmo{0};
        qint64 porTurno = 32 * 1024;
    };

    // `servicio` empty: a service that answers nothing.
    ServicioIntermedio(const QString &ruta, const QString &servicio);
    ServicioIntermedio(const QString &ruta, const QString &servicio, Conducta conducta);
    ~ServicioIntermedio();
    ServicioIntermedio(const ServicioIntermedio &) = delete;
    ServicioIntermedio &operator=(const ServicioIntermedio &) = delete;

    bool escuchando() const { return m_hilo.joinable(); }
    const QString &ruta() const { return m_ruta; }
    // Whether a request reached the point.
    bool llegado() const { return m_llegado; }
    // Whether a request held by `retenerPeticion` still waits: not passed on yet, or passed on
    // and neither answered by the service nor its connection closed. Once passed on, it is
    // waited for even when the program has closed its end, so the service acts on it whole.
    bool peticionPendiente() const { return m_retenida && !m_atendida; }
    // What a Retener or a Demorar held passes on.
    void soltar();
    // The connections taken so far.
    int conexiones() const { return m_conexiones; }
    // The turns in which, with a `ritmo`, it passed on bytes of the program's: each came at
    // least `ritmo` after the one before on its connection.
    int turnos() const { return m_turnos; }

private:
    struct Par;
    void correr();
    void despertar();
    bool llega(Par &p, const char *datos, qint64 n);

    const QString m_ruta;
    const QByteArray m_servicio;
    const Conducta m_conducta;
    // Only the relay's thread touches these.
    int m_vistos = 0;
    int m_escucha = -1;
    int m_despertar[2] = {-1, -1};
    std::atomic<bool> m_fin{false};
    std::atomic<bool> m_llegado{false};
    std::atomic<bool> m_soltado{false};
    std::atomic<bool> m_retenida{false};
    std::atomic<bool> m_atendida{false};
    std::atomic<int> m_conexiones{0};
    std::atomic<int> m_turnos{0};
    std::thread m_hilo;
};
