#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// A print service of the test's own on a socket, which any user can run: it answers what the
// program's hand-off of a job asks (a held job created, its document, its release, its state, its
// cancel and purge, the queue's state) and keeps its jobs in memory. What it does with a release
// is the test's to say; a relay (serviciointermedio.h) in front of it slows, holds or drops its
// answers.
class ServicioFalso
{
public:
    enum class AlLiberar
    {
        // The job prints: processing, then completed.
        Imprime,
        // Answered, and the job stays held: its first release never reached it. A later one
        // prints it.
        Retiene,
        // Answered, and the job stays held however often it is released.
        NuncaLibera,
        // The service cancels the job itself, with `motivo` as its state message.
        Cancela,
        // The service gives the job up (aborted), with `razones` as its state reasons and no
        // message.
        Interrumpe,
        // The service forgets the job: asked about it, it knows no such job.
        Olvida,
        // The job waits in the queue, pending, as on a printer that does not print.
        Espera,
        // The job waits, pending, for `interrumpeTras` answers about it, and then the service
        // gives it up (aborted) with `razones` and `mensajeTrabajo`: a driver that fails.
        InterrumpeLuego
    };
    struct Conducta
    {
        AlLiberar alLiberar = AlLiberar::Imprime;
        QByteArray motivo;
        // Each answer to the state of a job whose release was asked is held this long.
        std::chrono::milliseconds retrasoEstado{0};
        // Creating a job is refused with this status and these words (0: it is created).
        int rechazaCrear = 0;
        QByteArray palabras;
        // The state reasons of a job it gave up, and what the printer's driver said then.
        QList<QByteArray> razones;
        QByteArray mensajeTrabajo;
        int interrumpeTras = 1;
        // The printer's state, its reasons and its message, as the queue's state says them.
        int estadoImpresora = 3; // idle
        QList<QByteArray> razonesImpresora = {"none"};
        QByteArray mensajeImpresora;
    };

    ServicioFalso(const QString &ruta, Conducta conducta);
    ~ServicioFalso();
    ServicioFalso(const ServicioFalso &) = delete;
    ServicioFalso &operator=(const ServicioFalso &) = delete;

    bool escuchando() const { return m_hilo.joinable(); }
    // As a service started again that kept none of its jobs: asked about one, it knows no such
    // job.
    void reiniciar();
    const QString &ruta() const { return m_ruta; }

    int creados() const { return m_creados; }
    int liberaciones() const { return m_liberaciones; }
    int cancelaciones() const { return m_cancelaciones; }
    // The questions about the state of a job whose release was asked.
    int preguntasEstado() const { return m_preguntasEstado; }
    // The questions about a queue's jobs answered so far.
    int consultasCola() const { return m_consultasCola; }
    // A job held (or in state `estado`), titled `nombre`, as a request that asked for it creates
    // it when it reaches the service: its number.
    int crearRetenido(const QByteArray &nombre, int estado = 4);
    int completados() const;
    // The jobs that printed, purged since or not.
    int impresos() const { return m_impresos; }
    // The IPP state of job `id`, 0 once it is purged or was never made.
    int estado(int id) const;
    // The number of the last job made, 0 before any.
    int ultimo() const;

private:
    struct Trabajo
    {
        int estado = 0;
        QByteArray nombre;
        QByteArray mensaje;
        qint64 creado = 0;
        int liberaciones = 0;
        int respuestas = 0;
        bool liberado = false;
        bool olvidado = false;
    };
    void escuchar();
    void atender(int conexion);
    QByteArray responder(const QByteArray &peticion);

    const QString m_ruta;
    const Conducta m_conducta;
    int m_escucha = -1;
    std::atomic<bool> m_fin{false};
    std::atomic<int> m_creados{0};
    std::atomic<int> m_liberaciones{0};
    std::atomic<int> m_cancelaciones{0};
    std::atomic<int> m_preguntasEstado{0};
    std::atomic<int> m_consultasCola{0};
    std::atomic<int> m_impresos{0};
    mutable std::mutex m_mutex;
    std::map<int, Trabajo> m_trabajos;
    int m_siguiente = 1;
    std::mutex m_hilosMutex;
    std::vector<std::thread> m_hilos;
    std::thread m_hilo;
};
