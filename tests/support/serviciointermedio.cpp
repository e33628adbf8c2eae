/*
 * Relays bytes between a program and a print service's Unix socket, on one thread that polls the
 * connections. The constructor binds the relay's own socket and starts correr(), which passes the
 * program's bytes on and queues the service's answers until they are due. On the way, llega()
 * watches what the program sends for the request that the configured action applies to. Other
 * threads steer the loop through atomic flags, and a byte written to a pipe breaks its poll so
 * that it reads them; the destructor stops it the same way before it closes anything.
 */
#include "support/serviciointermedio.h"

#include <QFile>
#include <algorithm>
#include <cups/ipp.h>
#include <deque>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

// A path that does not fit in `sun_path` is cut, still with its ending zero, so socket paths have
// to be short.
sockaddr_un direccionDe(const QByteArray &ruta)
{
    sockaddr_un d{};
    d.sun_family = AF_UNIX;
    qstrncpy(d.sun_path, ruta.constData(), sizeof d.sun_path);
    return d;
}

// The end of a document sent in chunks.
constexpr char FinDeTrozos[] = "\r\n0\r\n\r\n";

// Whether `visto` holds, whole, an IPP request of operation `operacion` posted to a resource
// starting with `recurso`.
bool peticion(const QByteArray &visto, const char *recurso, int operacion)
{
    // The last POST is taken because the bytes seen may still hold an earlier request of the same
    // connection.
    const qsizetype post = visto.lastIndexOf(QByteArray("POST ") + recurso);
    const qsizetype cuerpo = post < 0 ? -1 : visto.indexOf("\r\n\r\n", post);
    // The blank line takes 4 bytes and the IPP version 2, so the operation is at +6 and +7: a
    // release, 0x000D, shows there as 00 0D. With fewer bytes the answer is no, and a later read
    // completes them.
    if (cuerpo < 0 || visto.size() < cuerpo + 8)
        return false;
    // The body: the version's two bytes, then the operation's.
    return uchar(visto.at(cuerpo + 6)) == ((operacion >> 8) & 0xff) &&
           uchar(visto.at(cuerpo + 7)) == (operacion & 0xff);
}

} // namespace

// One connection of the program and its own connection to the service. It has no destructor:
// correr() closes both descriptors when it drops the pair.
struct ServicioIntermedio::Par
{
    int programa = -1;
    // -1 with no service behind.
    int servicio = -1;
    qint64 enviados = 0;
    // The last bytes the program sent.
    QByteArray cola;
    struct Pieza
    {
        Reloj::time_point cuando;
        // Empty: the service closed the connection.
        QByteArray datos;
    };
    // Answers in the order they were read. They all get the same delay, so the front one is due
    // first and is the only one to check.
    std::deque<Pieza> pendiente;
    // What the program sent that reached the point, held for the service until soltar().
    QByteArray retenido;
    // Held by a Demorar: this connection alone waits for soltar().
    bool demorado = false;
    // What was held was passed on: the service's answer to it is waited for.
    bool esperaRespuesta = false;
    // The program closed its end while that answer was waited for.
    bool programaCerrado = false;
    bool servicioCerrado = false;
    // The request that reached the point was sent on this connection: its answer is dropped.
    bool cortar = false;
    // The request that reached the point was sent on this connection: it closes once its answer
    // is passed on.
    bool cerrar = false;
    // When set, the moment from which the connection is closed, whatever is still queued.
    std::optional<Reloj::time_point> cierre;
    // With a `ritmo`, nothing of the program's is read before this.
    Reloj::time_point turno;
};

ServicioIntermedio::ServicioIntermedio(const QString &ruta, const QString &servicio)
    : ServicioIntermedio(ruta, servicio, Conducta{})
{
}

ServicioIntermedio::ServicioIntermedio(const QString &ruta, const QString &servicio,
                                       Conducta conducta)
    : m_ruta(ruta), m_servicio(QFile::encodeName(servicio)), m_conducta(std::move(conducta))
{
    m_escucha = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un d = direccionDe(QFile::encodeName(ruta));
    // On a failure no thread starts, which is how escuchando() tells it; the destructor closes
    // what was opened.
    if (m_escucha < 0 || ::pipe(m_despertar) != 0 ||
        bind(m_escucha, reinterpret_cast<const sockaddr *>(&d), sizeof d) != 0 ||
        listen(m_escucha, 16) != 0)
        return;
    m_hilo = std::thread([this] { correr(); });
}

ServicioIntermedio::~ServicioIntermedio()
{
    if (m_hilo.joinable()) {
        // The flag goes before the byte, so the woken thread finds it set. The descriptors are
        // closed only after the join, as the loop uses them until then.
        m_fin = true;
        despertar();
        m_hilo.join();
    }
    for (const int fd : {m_escucha, m_despertar[0], m_despertar[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
    QFile::remove(m_ruta);
}

void ServicioIntermedio::soltar()
{
    // Never cleared: what reaches the point after this is held no longer than until the loop's
    // next round.
    m_soltado = true;
    despertar();
}

void ServicioIntermedio::despertar()
{
    const char c = 0;
    [[maybe_unused]] const auto n = ::write(m_despertar[1], &c, 1);
}

bool ServicioIntermedio::llega(Par &p, const char *datos, qint64 n)
{
    p.enviados += n;
    // What was read now, after the end of what came before.
    const QByteArray visto = p.cola + QByteArray(datos, n);
    // This tail lets a request or a document's end split between two reads be recognised, as when
    // "\r\n0" comes first and "\r\n\r\n" next.
    p.cola = visto.right(1024);
    bool visto1 = false;
    switch (m_conducta.punto) {
    case Punto::Ninguno:
        return false;
    case Punto::Bytes:
        // Counted for each connection on its own, and `vez` plays no part.
        return p.enviados >= m_conducta.umbral;
    case Punto::FinDocumento:
        visto1 = visto.endsWith(FinDeTrozos);
        break;
    case Punto::Liberacion:
        visto1 = peticion(visto, "/jobs/", IPP_OP_RELEASE_JOB);
        break;
    case Punto::Creacion:
        visto1 = peticion(visto, "/printers/", IPP_OP_CREATE_JOB);
        break;
    }
    if (!visto1)
        return false;
    // Counted once.
    p.cola.clear();
    // The tail was cleared first, or the next bytes of the same request would match its header
    // again.
    ++m_vistos;
    // With `vez` 2, only the second match counts; with `cadaVez` too, the second, the third and so
    // on.
    return m_vistos == m_conducta.vez || (m_conducta.cadaVez && m_vistos > m_conducta.vez);
}

void ServicioIntermedio::correr()
{
    const bool callado = m_servicio.isEmpty();
    const bool retener = m_conducta.accion == Accion::Retener;
    std::vector<Par> pares;
    std::vector<char> trozo(64 * 1024);
    while (!m_fin) {
        // Held, or with no service behind, the connections are left as they stand.
        const bool pasa = !callado && (!(retener && m_llegado) || m_soltado);
        std::vector<pollfd> fds{{m_despertar[0], POLLIN, 0}, {m_escucha, POLLIN, 0}};
        // -1 lets poll wait without limit; hasta() lowers it to the nearest moment at which
        // something is due.
        int espera = -1;
        const auto ahora = Reloj::now();
        const auto hasta = [&](Reloj::time_point cuando) {
            const auto falta =
                std::chrono::duration_cast<std::chrono::milliseconds>(cuando - ahora).count();
            // Past moments give 0, as a negative number would make poll wait forever.
            const int ms = int(std::max<qint64>(0, falta));
            espera = espera < 0 ? ms : std::min(espera, ms);
        };
        for (const Par &p : pares) {
            if (!pasa)
                break;
            const bool aguarda = m_conducta.ritmo.count() > 0 && p.turno > ahora;
            if (aguarda)
                hasta(p.turno);
            const bool demorado = p.demorado && !m_soltado;
            // poll skips a negative descriptor. A closed program would otherwise be reported as
            // readable in every round, and a paused one would wake the loop before its turn.
            fds.push_back({p.programaCerrado || aguarda || demorado ? -1 : p.programa, POLLIN, 0});
            fds.push_back({p.servicio, short(p.servicioCerrado ? 0 : POLLIN), 0});
            if (!p.retenido.isEmpty() && !demorado)
                hasta(ahora);
            if (p.cierre)
                hasta(*p.cierre);
            else if (!p.pendiente.empty() && !p.cortar)
                hasta(p.pendiente.front().cuando);
        }
        // An interrupted poll changes nothing: the pairs have not been moved yet.
        if (::poll(fds.data(), nfds_t(fds.size()), espera) < 0)
            continue;
        if (fds[0].revents) {
            char c[16];
            [[maybe_unused]] const auto n = ::read(m_despertar[0], c, sizeof c);
        }
        std::vector<Par> siguen;
        // Nothing but the pipe and the listening socket was polled, so the loop below does not run
        // and the pairs are carried over whole.
        if (!pasa)
            siguen = std::move(pares);
        for (size_t i = 2; i < fds.size(); i += 2) {
            // Two entries come before the pairs and each pair has two: entry 4 belongs to pair 1.
            Par &p = pares[(i - 2) / 2];
            bool abierto = true;
            if (!p.retenido.isEmpty() && (!p.demorado || m_soltado)) {
                abierto = ::send(p.servicio, p.retenido.constData(), size_t(p.retenido.size()),
                                 MSG_NOSIGNAL) == p.retenido.size();
                p.retenido.clear();
                p.esperaRespuesta = abierto;
                // The service can no longer answer, so peticionPendiente() must stop waiting for
                // it.
                if (!abierto)
                    m_atendida = true;
            }
            if (abierto && (fds[i].revents & (POLLIN | POLLHUP))) {
                const bool pausado = m_conducta.ritmo.count() > 0;
                const size_t cabe =
                    pausado ? size_t(std::min<qint64>(m_conducta.porTurno, qint64(trozo.size())))
                            : trozo.size();
                const ssize_t n = ::read(p.programa, trozo.data(), cabe);
                if (pausado && n > 0) {
                    p.turno = Reloj::now() + m_conducta.ritmo;
                    ++m_turnos;
                }
                // The pair outlives the program here, so that the service can finish with the
                // request that was passed on late.
                if (n <= 0 && p.esperaRespuesta) {
                    p.programaCerrado = true;
                } else {
                    abierto = n > 0;
                    // llega() also counts, so it is called only for bytes really read and, without
                    // `cadaVez`, no more once the point is reached.
                    const bool alPunto =
                        abierto && (!m_llegado || m_conducta.cadaVez) && llega(p, trozo.data(), n);
                    const bool tragar = alPunto && m_conducta.accion == Accion::Tragar;
                    if (alPunto && retener && m_conducta.retenerPeticion) {
                        p.retenido = QByteArray(trozo.data(), n);
                        m_retenida = true;
                    } else if (alPunto && m_conducta.accion == Accion::Demorar) {
                        p.retenido = QByteArray(trozo.data(), n);
                        p.demorado = true;
                        m_retenida = true;
                    } else if (tragar) {
                        // Already due, so the check further down closes the connection in this
                        // same round.
                        p.cierre = Reloj::now();
                    } else if (abierto) {
                        abierto = ::send(p.servicio, trozo.data(), size_t(n), MSG_NOSIGNAL) == n;
                    }
                    if (alPunto) {
                        // Run before the flag is set: whoever sees llegado() true knows that the
                        // callback has returned.
                        if (!m_llegado && m_conducta.alLlegar)
                            m_conducta.alLlegar();
                        m_llegado = true;
                        p.cortar = m_conducta.accion == Accion::Cortar;
                        p.cerrar = m_conducta.accion == Accion::CerrarTrasResponder;
                        if (m_conducta.rechazaTras && m_escucha >= 0) {
                            ::close(m_escucha);
                            // With -1, poll ignores the entry and the destructor does not close it
                            // twice.
                            m_escucha = -1;
                        }
                    }
                }
            }
            if (abierto && (fds[i + 1].revents & (POLLIN | POLLHUP))) {
                const ssize_t n = ::read(p.servicio, trozo.data(), trozo.size());
                // The service's closing is queued as an empty piece, so it reaches the program
                // after the answers read before it.
                p.pendiente.push_back({Reloj::now() + m_conducta.retraso,
                                       n > 0 ? QByteArray(trozo.data(), n) : QByteArray()});
                p.servicioCerrado = n <= 0;
                // The service answered what reached the point: the answer is lost. Its leave to
                // send the rest of a request is no answer: the service may not have read it yet.
                const bool interino = n > 0 &&
                                      QByteArray(trozo.data(), n).startsWith("HTTP/1.1 100 ") &&
                                      QByteArray(trozo.data(), n).endsWith("\r\n\r\n") &&
                                      QByteArray(trozo.data(), n).count("\r\n\r\n") == 1;
                // A lone "100 Continue" has one blank line and does not count. Read together with
                // the final answer's header it has two, and counts. The service closing counts
                // too.
                if (p.esperaRespuesta && !interino) {
                    p.esperaRespuesta = false;
                    m_atendida = true;
                }
                if (p.cortar && !p.cierre && !interino)
                    p.cierre = Reloj::now() + m_conducta.cortarTras;
                // Nothing the program sends from here on is taken: its next write fails.
                if (p.cerrar && !p.cierre && !interino) {
                    ::shutdown(p.programa, SHUT_RD);
                    p.cierre = Reloj::now();
                }
            }
            // Nobody is left to take the service's answers.
            if (p.programaCerrado)
                p.pendiente.clear();
            // Runs before `cierre` is checked, so a piece already due still goes out on a
            // connection about to close. With `cortar` the pieces stay queued and are lost with
            // it.
            while (abierto && !p.cortar && !p.pendiente.empty() &&
                   p.pendiente.front().cuando <= Reloj::now()) {
                const QByteArray d = p.pendiente.front().datos;
                p.pendiente.pop_front();
                abierto = !d.isEmpty() && ::send(p.programa, d.constData(), size_t(d.size()),
                                                 MSG_NOSIGNAL) == d.size();
            }
            if ((p.cierre && *p.cierre <= Reloj::now()) ||
                (p.programaCerrado && !p.esperaRespuesta))
                abierto = false;
            if (abierto) {
                siguen.push_back(std::move(p));
            } else {
                ::close(p.programa);
                if (p.servicio >= 0)
                    ::close(p.servicio);
            }
        }
        pares = std::move(siguen);
        // New connections are taken last, since the polled entries match the pairs as they were
        // before.
        if (fds[1].revents & POLLIN) {
            const int programa = accept4(m_escucha, nullptr, nullptr, SOCK_CLOEXEC);
            if (programa >= 0)
                ++m_conexiones;
            int servicio = -1;
            // A connection refused here was still counted in conexiones(). With no service behind,
            // it is kept with `servicio` at -1 and never read.
            bool unido = programa >= 0 && !(m_conducta.inalcanzableTras && m_llegado);
            if (unido && !callado) {
                servicio = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_un d = direccionDe(m_servicio);
                unido = servicio >= 0 &&
                        ::connect(servicio, reinterpret_cast<const sockaddr *>(&d), sizeof d) == 0;
            }
            if (unido) {
                Par p;
                p.programa = programa;
                p.servicio = servicio;
                pares.push_back(std::move(p));
            } else {
                for (const int fd : {programa, servicio}) {
                    if (fd >= 0)
                        ::close(fd);
                }
            }
        }
    }
    // Whoever still waits for an answer sees the connection end.
    for (const Par &p : pares) {
        ::close(p.programa);
        if (p.servicio >= 0)
            ::close(p.servicio);
    }
}
