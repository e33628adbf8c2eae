/*
 * Plays a CUPS print service on a Unix socket, answering from a table of jobs in memory.
 * escuchar() accepts connections on one thread and gives each its own thread in atender(), which
 * cuts the incoming bytes into HTTP requests and passes the body of each POST to responder().
 * There the IPP operation reads or changes the job table, with the outcome chosen by the Conducta
 * given to the constructor. m_mutex guards the table between those threads and the test's own
 * queries. The waits for input look at m_fin every 100 ms, which lets the destructor end and join
 * the threads.
 */
#include "support/serviciofalso.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// A reading position over a message in memory. It does not own the bytes, which must last as long
// as the ippReadIO call that uses it.
struct Lector
{
    const QByteArray *datos;
    qsizetype pos = 0;
};

ssize_t leerIpp(void *contexto, ipp_uchar_t *destino, size_t bytes)
{
    auto *l = static_cast<Lector *>(contexto);
    // Never more than what is left: with 10 bytes, `pos` at 8 and 4 asked for, it copies 2. At the
    // end it returns 0, the end of the data for libcups.
    const qsizetype n = std::min<qsizetype>(qsizetype(bytes), l->datos->size() - l->pos);
    std::memcpy(destino, l->datos->constData() + l->pos, size_t(n));
    l->pos += n;
    return n;
}

// Takes the whole piece each time, adding it to the QByteArray passed as `contexto`, so ippWriteIO
// never meets a short write.
ssize_t escribirIpp(void *contexto, ipp_uchar_t *origen, size_t bytes)
{
    static_cast<QByteArray *>(contexto)->append(reinterpret_cast<const char *>(origen),
                                                qsizetype(bytes));
    return ssize_t(bytes);
}

// The job a request is about: its "job-id", else the number that ends its "job-uri".
int trabajoDe(ipp_t *peticion)
{
    if (ipp_attribute_t *id = ippFindAttribute(peticion, "job-id", IPP_TAG_INTEGER))
        return ippGetInteger(id, 0);
    if (ipp_attribute_t *uri = ippFindAttribute(peticion, "job-uri", IPP_TAG_URI)) {
        const QByteArray texto = ippGetString(uri, 0, nullptr);
        return texto.mid(texto.lastIndexOf('/') + 1).toInt();
    }
    return 0;
}

// The first value of a text attribute, copied so that it outlives the request. IPP_TAG_ZERO
// matches an attribute of any type; one that is absent or holds no text gives an empty result.
QByteArray textoDe(ipp_t *peticion, const char *nombre)
{
    ipp_attribute_t *a = ippFindAttribute(peticion, nombre, IPP_TAG_ZERO);
    const char *valor = a ? ippGetString(a, 0, nullptr) : nullptr;
    return valor ? QByteArray(valor) : QByteArray();
}

} // namespace

ServicioFalso::ServicioFalso(const QString &ruta, Conducta conducta)
    : m_ruta(ruta), m_conducta(std::move(conducta))
{
    m_escucha = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un d{};
    d.sun_family = AF_UNIX;
    qstrncpy(d.sun_path, QFile::encodeName(ruta).constData(), sizeof d.sun_path);
    // If a step fails no thread starts, and the destructor then has only the socket, if there is
    // one, and the path to deal with.
    if (m_escucha < 0 || bind(m_escucha, reinterpret_cast<const sockaddr *>(&d), sizeof d) != 0 ||
        listen(m_escucha, 16) != 0)
        return;
    m_hilo = std::thread([this] { escuchar(); });
}

ServicioFalso::~ServicioFalso()
{
    // The order counts: with the flag set the accepting thread ends, and once it is joined nothing
    // adds to m_hilos, so the list can be walked without its mutex. The listening socket is closed
    // after that, as escuchar() polls it until it ends.
    m_fin = true;
    if (m_hilo.joinable())
        m_hilo.join();
    for (std::thread &h : m_hilos)
        h.join();
    if (m_escucha >= 0)
        ::close(m_escucha);
    QFile::remove(m_ruta);
}

// Empties the table but leaves the numbering alone: if the last job was 4, the next is 5, so an
// old id cannot come to mean a new job.
void ServicioFalso::reiniciar()
{
    const std::lock_guard lock(m_mutex);
    m_trabajos.clear();
}

int ServicioFalso::completados() const
{
    const std::lock_guard lock(m_mutex);
    // Counts the table as it stands: a completed job that was purged, or cleared by reiniciar(),
    // is no longer in it.
    return int(std::count_if(m_trabajos.begin(), m_trabajos.end(), [](const auto &t) {
        return t.second.estado == IPP_JSTATE_COMPLETED;
    }));
}

int ServicioFalso::estado(int id) const
{
    const std::lock_guard lock(m_mutex);
    const auto t = m_trabajos.find(id);
    // 0 is not an IPP job state, so it can mean that the job is not in the table. A job marked
    // `olvidado` still gives its state here, though requests about it are told it does not exist.
    return t == m_trabajos.end() ? 0 : t->second.estado;
}

int ServicioFalso::ultimo() const
{
    const std::lock_guard lock(m_mutex);
    // The id given last, whether or not that job is still in the table.
    return m_siguiente - 1;
}

void ServicioFalso::escuchar()
{
    while (!m_fin) {
        pollfd p{m_escucha, POLLIN, 0};
        // A timeout and an error both go round again, to the test of m_fin.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int conexion = accept4(m_escucha, nullptr, nullptr, SOCK_CLOEXEC);
        if (conexion < 0)
            continue;
        // A thread whose connection has ended stays in the list until the destructor joins it.
        const std::lock_guard lock(m_hilosMutex);
        m_hilos.emplace_back([this, conexion] { atender(conexion); });
    }
}

void ServicioFalso::atender(int conexion)
{
    // Bytes received and not yet used. One read may bring half a line or more than one request, so
    // `linea` and `bytes` take just what they need from the front and leave the rest for the next
    // call.
    QByteArray llegado;
    // Reads what comes next; false once the connection or the service ends.
    const auto leerMas = [&] {
        while (!m_fin) {
            pollfd p{conexion, POLLIN, 0};
            const int r = ::poll(&p, 1, 100);
            // A timeout or a signal only leads to another look at m_fin; other errors end the
            // connection.
            if (r < 0 && errno != EINTR)
                return false;
            if (r > 0) {
                char trozo[64 * 1024];
                const ssize_t n = ::read(conexion, trozo, sizeof trozo);
                if (n <= 0)
                    return false;
                llegado.append(trozo, n);
                return true;
            }
        }
        return false;
    };
    const auto enviar = [conexion](const QByteArray &d) {
        // MSG_NOSIGNAL turns a client that has gone into a false here; without it SIGPIPE would by
        // default end the test process.
        return ::send(conexion, d.constData(), size_t(d.size()), MSG_NOSIGNAL) == d.size();
    };
    // The next line of what came, without its end.
    const auto linea = [&](QByteArray &l) {
        qsizetype fin;
        // From "abc\r\nde" it takes "abc" and leaves "de". An empty line is a success with `l`
        // empty; false means that the connection or the service ended first.
        while ((fin = llegado.indexOf("\r\n")) < 0) {
            if (!leerMas())
                return false;
        }
        l = llegado.left(fin);
        llegado.remove(0, fin + 2);
        return true;
    };
    const auto bytes = [&](qint64 n, QByteArray &destino) {
        while (llegado.size() < n) {
            if (!leerMas())
                return false;
        }
        // Added to what `destino` holds, so that successive chunks build one body.
        destino += llegado.left(n);
        llegado.remove(0, n);
        return true;
    };
    for (;;) {
        QByteArray cabecera;
        // The request line and the headers, up to the empty line. They are put in lower case
        // because header names may come in any case, and the searches below, "post " included,
        // rely on it.
        for (QByteArray l; linea(l) && !l.isEmpty();)
            cabecera += l.toLower() + '\n';
        if (cabecera.isEmpty())
            break;
        QByteArray cuerpo;
        bool entero = true;
        if (cabecera.contains("transfer-encoding: chunked")) {
            // A request whose length is known is answered once read whole: libcups reads that
            // answer as soon as it comes.
            if (cabecera.contains("expect: 100-continue") &&
                !enviar("HTTP/1.1 100 Continue\r\n\r\n"))
                break;
            for (QByteArray l; (entero = linea(l));) {
                // The size is in hexadecimal and may be followed by extensions: "1a;x" is 26
                // bytes. Size 0 ends the body.
                const qint64 tam = l.split(';').first().trimmed().toLongLong(nullptr, 16);
                if (tam == 0) {
                    // The trailer, to its empty line.
                    while ((entero = linea(l)) && !l.isEmpty()) {
                    }
                    break;
                }
                QByteArray fin;
                // The two bytes after the data are the chunk's line end. Left unread, they would
                // pass for an empty size line, which counts as 0 and would cut the body short.
                if (!(entero = bytes(tam, cuerpo) && bytes(2, fin)))
                    break;
            }
        } else {
            // 15 is the length of "content-length:", so "content-length: 42" gives 42. Without
            // that header the body is taken as empty.
            const qsizetype desde = cabecera.indexOf("content-length:");
            const qint64 largo =
                desde < 0 ? 0
                          : cabecera.mid(desde + 15, cabecera.indexOf('\n', desde) - desde - 15)
                                .trimmed()
                                .toLongLong();
            entero = bytes(largo, cuerpo);
        }
        // The connection ended inside the body, so there is no whole request to answer.
        if (!entero)
            break;
        if (!cabecera.startsWith("post ")) {
            if (!enviar("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"))
                break;
            // The body has been read already, so the next request starts at the front of `llegado`
            // and the connection can go on.
            continue;
        }
        const QByteArray respuesta = responder(cuerpo);
        if (!enviar("HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                    QByteArray::number(respuesta.size()) + "\r\n\r\n" + respuesta))
            break;
    }
    ::close(conexion);
}

// Puts a job in the table with no request behind it, so `rechazaCrear` has no say. It starts in
// whatever state `estado` gives, takes the next id and counts among those created.
int ServicioFalso::crearRetenido(const QByteArray &nombre, int estado)
{
    const std::lock_guard lock(m_mutex);
    const int nuevo = m_siguiente++;
    Trabajo &n = m_trabajos[nuevo];
    n.estado = estado;
    n.nombre = nombre;
    n.creado = qint64(std::time(nullptr));
    ++m_creados;
    return nuevo;
}

// Decodes one IPP request, applies it to the table under m_mutex and encodes the answer. A message
// that cannot be decoded gives an empty result, which atender() sends as a 200 with no body.
QByteArray ServicioFalso::responder(const QByteArray &peticionIpp)
{
    ipp_t *peticion = ippNew();
    Lector lector{&peticionIpp};
    // IPP_STATE_DATA means that the attributes are complete. Document data that follows them stays
    // unread in `peticionIpp`.
    if (ippReadIO(&lector, leerIpp, 1, nullptr, peticion) != IPP_STATE_DATA) {
        ippDelete(peticion);
        return {};
    }
    // Built from the request so that it carries the same request id. The status stays OK unless a
    // case below changes it.
    ipp_t *respuesta = ippNewResponse(peticion);
    ippSetStatusCode(respuesta, IPP_STATUS_OK);
    const auto noEsta = [respuesta] { ippSetStatusCode(respuesta, IPP_STATUS_ERROR_NOT_FOUND); };
    // Adds one job's attributes to the answer. It copies the state at that moment, so a change
    // made afterwards shows only in a later answer.
    const auto describir = [this, respuesta](int id, const Trabajo &t) {
        ippAddInteger(respuesta, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", id);
        ippAddString(respuesta, IPP_TAG_JOB, IPP_TAG_URI, "job-uri", nullptr,
                     QByteArray("ipp://localhost/jobs/" + QByteArray::number(id)).constData());
        ippAddInteger(respuesta, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", t.estado);
        ippAddString(respuesta, IPP_TAG_JOB, IPP_TAG_URI, "job-printer-uri", nullptr,
                     "ipp://localhost/printers/Falsa");
        ippAddString(respuesta, IPP_TAG_JOB, IPP_TAG_NAME, "job-name", nullptr,
                     t.nombre.constData());
        ippAddString(respuesta, IPP_TAG_JOB, IPP_TAG_NAME, "job-originating-user-name", nullptr,
                     cupsUser());
        ippAddInteger(respuesta, IPP_TAG_JOB, IPP_TAG_INTEGER, "time-at-creation", int(t.creado));
        if (!t.mensaje.isEmpty())
            ippAddString(respuesta, IPP_TAG_JOB, IPP_TAG_TEXT, "job-state-message", nullptr,
                         t.mensaje.constData());
        // Reasons go only with an aborted job, and the printer's message only with reasons:
        // `mensajeTrabajo` has no effect while `razones` is empty.
        if (t.estado == IPP_JSTATE_ABORTED && !m_conducta.razones.isEmpty()) {
            std::vector<const char *> razones;
            for (const QByteArray &r : m_conducta.razones)
                razones.push_back(r.constData());
            ippAddStrings(respuesta, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons",
                          int(razones.size()), nullptr, razones.data());
            if (!m_conducta.mensajeTrabajo.isEmpty())
                ippAddString(respuesta, IPP_TAG_JOB, IPP_TAG_TEXT, "job-printer-state-message",
                             nullptr, m_conducta.mensajeTrabajo.constData());
        }
    };
    const int id = trabajoDe(peticion);
    // Noted under the lock and acted on after it: a wait inside would hold up the other
    // connections and the test's own queries.
    bool estadoPreguntado = false;
    {
        const std::lock_guard lock(m_mutex);
        const auto t = m_trabajos.find(id);
        // A forgotten job stays in the table but is answered as if it were not there.
        const bool conocido = t != m_trabajos.end() && !t->second.olvidado;
        switch (ippGetOperation(peticion)) {
        case IPP_OP_CREATE_JOB: {
            // A refusal uses up no id and adds nothing to the jobs created.
            if (m_conducta.rechazaCrear != 0) {
                ippSetStatusCode(respuesta, ipp_status_t(m_conducta.rechazaCrear));
                ippAddString(respuesta, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr,
                             m_conducta.palabras.constData());
                break;
            }
            const int nuevo = m_siguiente++;
            Trabajo &n = m_trabajos[nuevo];
            // Held from the start, so nothing prints until a release, where `alLiberar` decides
            // what becomes of the job.
            n.estado = IPP_JSTATE_HELD;
            n.nombre = textoDe(peticion, "job-name");
            n.creado = qint64(std::time(nullptr));
            ++m_creados;
            describir(nuevo, n);
            break;
        }
        // The document is not looked at and the job keeps its state; the answer just describes it.
        case IPP_OP_SEND_DOCUMENT:
            if (conocido)
                describir(id, t->second);
            else
                noEsta();
            break;
        case IPP_OP_RELEASE_JOB:
            // Counts each release asked for, even one refused below; the job's own `liberaciones`
            // counts those accepted.
            ++m_liberaciones;
            if (!conocido) {
                noEsta();
                break;
            }
            // As a real service: only a held job is released.
            if (t->second.estado != IPP_JSTATE_HELD) {
                ippSetStatusCode(respuesta, IPP_STATUS_ERROR_NOT_POSSIBLE);
                break;
            }
            // Set whatever the behaviour, as it is what makes later status requests count and
            // wait.
            t->second.liberado = true;
            ++t->second.liberaciones;
            switch (m_conducta.alLiberar) {
            case AlLiberar::Imprime:
                t->second.estado = IPP_JSTATE_COMPLETED;
                ++m_impresos;
                break;
            case AlLiberar::Retiene:
                // The first release leaves the job held, so a second one passes the check above
                // and prints it.
                if (t->second.liberaciones > 1) {
                    t->second.estado = IPP_JSTATE_COMPLETED;
                    ++m_impresos;
                }
                break;
            // The release is answered with OK, yet the job stays held however often it is
            // repeated.
            case AlLiberar::NuncaLibera:
                break;
            case AlLiberar::Cancela:
                t->second.estado = IPP_JSTATE_CANCELED;
                t->second.mensaje = m_conducta.motivo;
                break;
            case AlLiberar::Interrumpe:
                t->second.estado = IPP_JSTATE_ABORTED;
                break;
            // The state stays held, but later requests are told that there is no such job, and the
            // queue leaves it out.
            case AlLiberar::Olvida:
                t->second.olvidado = true;
                break;
            case AlLiberar::Espera:
            // Both wait as pending. Only InterrumpeLuego goes on from there, through the status
            // requests counted below.
            case AlLiberar::InterrumpeLuego:
                t->second.estado = IPP_JSTATE_PENDING;
                break;
            }
            break;
        case IPP_OP_GET_JOB_ATTRIBUTES:
            // Tests the table and not `conocido`, so questions about a released job that was then
            // forgotten count and wait too.
            if (t != m_trabajos.end() && t->second.liberado) {
                ++m_preguntasEstado;
                estadoPreguntado = true;
            }
            if (conocido) {
                describir(id, t->second);
                // Counted after the job is described: with `interrumpeTras` at 2, the first two
                // answers say pending and the third says aborted.
                if (m_conducta.alLiberar == AlLiberar::InterrumpeLuego && t->second.liberado &&
                    ++t->second.respuestas == m_conducta.interrumpeTras)
                    t->second.estado = IPP_JSTATE_ABORTED;
            } else {
                noEsta();
            }
            break;
        case IPP_OP_CANCEL_JOB:
            ++m_cancelaciones;
            if (!conocido) {
                // The presence of "purge-job" decides, whatever its value: the job leaves the
                // table. Without it the job stays, marked as cancelled.
                noEsta();
            } else if (ippFindAttribute(peticion, "purge-job", IPP_TAG_BOOLEAN)) {
                m_trabajos.erase(t);
            } else {
                t->second.estado = IPP_JSTATE_CANCELED;
            }
            break;
        case IPP_OP_GET_JOBS:
            // Lists finished jobs along with the others, whatever selection the request asks for.
            // The separator starts a new group, without which the attributes of two jobs would run
            // together.
            for (const auto &[numero, trabajo] : m_trabajos) {
                if (trabajo.olvidado)
                    continue;
                describir(numero, trabajo);
                ippAddSeparator(respuesta);
            }
            ++m_consultasCola;
            break;
        case IPP_OP_GET_PRINTER_ATTRIBUTES:
        case IPP_OP_CUPS_GET_DEFAULT:
            // What libcups needs to make a destination of it and send it a job.
            ippAddString(respuesta, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr,
                         "Falsa");
            ippAddString(respuesta, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                         "ipp://localhost/printers/Falsa");
            ippAddString(respuesta, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr,
                         "file:///dev/null");
            ippAddInteger(respuesta, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", 0);
            ippAddBoolean(respuesta, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
            ippAddInteger(respuesta, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state",
                          m_conducta.estadoImpresora);
            {
                std::vector<const char *> razones;
                for (const QByteArray &r : m_conducta.razonesImpresora)
                    razones.push_back(r.constData());
                ippAddStrings(respuesta, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons",
                              int(razones.size()), nullptr, razones.data());
            }
            if (!m_conducta.mensajeImpresora.isEmpty())
                ippAddString(respuesta, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-state-message",
                             nullptr, m_conducta.mensajeImpresora.constData());
            break;
        default:
            // Needed because the answer starts as OK: an operation not handled here would
            // otherwise seem to have worked.
            ippSetStatusCode(respuesta, IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED);
            break;
        }
    }
    if (estadoPreguntado) {
        // The answer is already composed, so it tells the state from before the wait even if
        // another request changes the job meanwhile. Sleeping in steps of 10 ms keeps a long delay
        // from holding up the destructor.
        const auto hasta = std::chrono::steady_clock::now() + m_conducta.retrasoEstado;
        while (!m_fin && std::chrono::steady_clock::now() < hasta)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    QByteArray salida;
    // ippWriteIO goes on from the state the message is in, so idle has it write from the
    // beginning.
    ippSetState(respuesta, IPP_STATE_IDLE);
    ippWriteIO(&salida, escribirIpp, 1, nullptr, respuesta);
    ippDelete(respuesta);
    ippDelete(peticion);
    return salida;
}
