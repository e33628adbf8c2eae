/*
 * Relays bytes between Unix sockets from one background thread, pairing each connection accepted
 * at `ruta` with a new one to `servicio`. The constructor listens before it starts the thread, so
 * a client can connect as soon as escuchando() is true. The loop polls a wake-up pipe, the
 * listening socket and both ends of each pair, and queues what the service sends until it is due.
 * The pairs belong to the loop alone. The destructor wakes the loop through the pipe, joins it and
 * only then closes the descriptors.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <deque>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A slow print service: stands between the program and a print service's socket and holds every
// piece of every answer for `retraso` before passing it on; what the program sends goes through
// at once. Each answer comes whole, only late, as from a busy service far away.
class Retardador
{
public:
    Retardador(const QString &ruta, const QString &servicio, std::chrono::milliseconds retraso)
        : m_ruta(ruta), m_servicio(QFile::encodeName(servicio)), m_retraso(retraso)
    {
        m_escucha = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un d = direccionDe(QFile::encodeName(ruta));
        // A failure here, such as a file already standing at the path, leaves the thread
        // unstarted, which is what escuchando() reports.
        if (m_escucha < 0 || ::pipe(m_despertar) != 0 ||
            bind(m_escucha, reinterpret_cast<const sockaddr *>(&d), sizeof d) != 0 ||
            listen(m_escucha, 16) != 0)
            return;
        m_hilo = std::thread([this] { correr(); });
    }
    ~Retardador()
    {
        if (m_hilo.joinable()) {
            // The flag goes up before the byte is written: the loop may be in a poll with no time
            // limit, and once woken it must find the flag set.
            m_fin = true;
            const char c = 0;
            [[maybe_unused]] const auto n = ::write(m_despertar[1], &c, 1);
            m_hilo.join();
        }
        for (const int fd : {m_escucha, m_despertar[0], m_despertar[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
        QFile::remove(m_ruta);
    }
    Retardador(const Retardador &) = delete;
    Retardador &operator=(const Retardador &) = delete;

    bool escuchando() const { return m_hilo.joinable(); }
    const QString &ruta() const { return m_ruta; }

private:
    using Reloj = std::chrono::steady_clock;
    struct Pieza
    {
        // Reading time plus the delay. The delay is the same for each piece, so a queue is in
        // order of time and its front is the next one due.
        Reloj::time_point cuando;
        // Empty: the service closed the connection.
        QByteArray datos;
    };
    struct Par
    {
        int programa;
        int servicio;
        std::deque<Pieza> pendiente;
        bool servicioCerrado = false;
    };

    static sockaddr_un direccionDe(const QByteArray &ruta)
    {
        // The path has to fit in sun_path with its final zero, since qstrncpy cuts a longer one.
        sockaddr_un d{};
        d.sun_family = AF_UNIX;
        qstrncpy(d.sun_path, ruta.constData(), sizeof d.sun_path);
        return d;
    }

    void correr()
    {
        std::vector<Par> pares;
        std::vector<char> trozo(64 * 1024);
        while (!m_fin) {
            // Places matter: 0 is the pipe, 1 the listening socket, then two entries for each
            // pair, the program's first. Pair 0 is at 2 and 3, pair 1 at 4 and 5, which (i - 2) /
            // 2 undoes below.
            std::vector<pollfd> fds{{m_despertar[0], POLLIN, 0}, {m_escucha, POLLIN, 0}};
            int espera = -1;
            const auto ahora = Reloj::now();
            for (const Par &p : pares) {
                fds.push_back({p.programa, POLLIN, 0});
                fds.push_back({p.servicio, short(p.servicioCerrado ? 0 : POLLIN), 0});
                if (!p.pendiente.empty()) {
                    const auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(
                        p.pendiente.front().cuando - ahora);
                    // With fronts due in 30 ms and 12.7 ms the wait is 12. An overdue piece gives
                    // 0, as a negative wait would have no limit.
                    const int ms = int(std::max<qint64>(0, falta.count()));
                    espera = espera < 0 ? ms : std::min(espera, ms);
                }
            }
            if (::poll(fds.data(), nfds_t(fds.size()), espera) < 0)
                continue;
            std::vector<Par> siguen;
            for (size_t i = 2; i < fds.size(); i += 2) {
                Par &p = pares[(i - 2) / 2];
                bool abierto = true;
                // A program that hangs up also comes here: a read of 0 ends the pair, and its
                // pending pieces are dropped.
                if (fds[i].revents & (POLLIN | POLLHUP)) {
                    const ssize_t n = ::read(p.programa, trozo.data(), trozo.size());
                    abierto =
                        n > 0 && ::send(p.servicio, trozo.data(), size_t(n), MSG_NOSIGNAL) == n;
                }
                if (abierto && (fds[i + 1].revents & (POLLIN | POLLHUP))) {
                    const ssize_t n = ::read(p.servicio, trozo.data(), trozo.size());
                    // The end of the service's data is queued like a piece, so the program sees
                    // the close after the answers read before it.
                    p.pendiente.push_back({Reloj::now() + m_retraso,
                                           n > 0 ? QByteArray(trozo.data(), n) : QByteArray()});
                    p.servicioCerrado = n <= 0;
                }
                while (abierto && !p.pendiente.empty() &&
                       p.pendiente.front().cuando <= Reloj::now()) {
                    const QByteArray d = p.pendiente.front().datos;
                    p.pendiente.pop_front();
                    abierto = !d.isEmpty() && ::send(p.programa, d.constData(), size_t(d.size()),
                                                     MSG_NOSIGNAL) == d.size();
                }
                if (abierto) {
                    siguen.push_back(p);
                } else {
                    ::close(p.programa);
                    ::close(p.servicio);
                }
            }
            // New connections are taken after this, as a pair added to `pares` earlier would be
            // lost here. Their entries in `fds` come with the next turn.
            pares = std::move(siguen);
            if (fds[1].revents & POLLIN) {
                const int programa = accept4(m_escucha, nullptr, nullptr, SOCK_CLOEXEC);
                const int servicio = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_un d = direccionDe(m_servicio);
                if (programa >= 0 && servicio >= 0 &&
                    ::connect(servicio, reinterpret_cast<const sockaddr *>(&d), sizeof d) == 0) {
                    pares.push_back({programa, servicio, {}, false});
                } else {
                    for (const int fd : {programa, servicio}) {
                        if (fd >= 0)
                            ::close(fd);
                    }
                }
            }
            if (fds[0].revents) {
                char c[16];
                [[maybe_unused]] const auto n = ::read(m_despertar[0], c, sizeof c);
            }
        }
        for (const Par &p : pares) {
            ::close(p.programa);
            ::close(p.servicio);
        }
    }

    const QString m_ruta;
    const QByteArray m_servicio;
    const std::chrono::milliseconds m_retraso;
    int m_escucha = -1;
    int m_despertar[2] = {-1, -1};
    std::atomic<bool> m_fin{false};
    std::thread m_hilo;
};
