// Prints through a real CUPS queue: a private cupsd with a PDF printer, the printer step, the
// page as the printer's driver renders it, and a job that reaches the queue whole or not at all.

#include "columns/boletos.h"
#include "platform/settings.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/stoppedjobs.h"
#include "printing/ui/dialogoimpresora.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "support/capacidades.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/errorde.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/midjobcheck.h"
#include "support/pdfwords.h"
#include "support/retardador.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <cups/cups.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Boletos = VentanaImprimirBoletos::Controles;
using Rango = DialogoRangoImpresion::Controles;
using Impresora = DialogoImpresora::Controles;

namespace {

const QString Cola = QStringLiteral("CorvantaPrueba");
const char *const VariableLleno = "CORVANTA_TEMPORAL_LLENO";
// For the child of detenidoNuncaImprime: where it stops its print, and the cupsd's process.
const char *const VariableMomento = "CORVANTA_DETENER_EN";
const char *const VariableCupsd = "CORVANTA_CUPSD";
constexpr double Dpi = 144;

bool escribir(const QString &ruta, const QString &texto)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) == texto.toUtf8().size();
}

// The bounding box of the dark pixels of an image inside a region.
QRect tinta(const QImage &imagen, const QRect &region)
{
    QRect caja;
    const QRect r = region.intersected(imagen.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (qGray(imagen.pixel(x, y)) < 128)
                caja = caja.united(QRect(x, y, 1, 1));
        }
    }
    return caja;
}

bool pdfEntero(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF");
}

bool cerca(const QRect &a, const QRect &b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

QString texto(const QRect &r)
{
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom());
}

// Where the relay below stops the cupsd.
enum class Parada
{
    // Once a connection has sent its threshold of bytes: in the middle of a document.
    Bytes,
    // Once a connection has sent the end of a document: the whole document is in.
    FinDocumento,
    // At the first request to a job after the end of a document: as the job is released.
    Liberacion
};

// Stands between the program and the cupsd, passing everything on, until a connection gets to
// the point `parada` says: then it stops the cupsd (SIGSTOP) and passes nothing more until
// soltar(). The job is stopped at that point whatever the speed of the machine.
class Intermediario
{
public:
    Intermediario(const QString &ruta, const QString &cupsd, pid_t proceso, qint64 umbral,
                  Parada parada = Parada::Bytes)
        : m_ruta(ruta), m_cupsd(cupsd.toLocal8Bit()), m_proceso(proceso), m_umbral(umbral),
          m_parada(parada)
    {
        m_escucha = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un direccion = direccionDe(ruta.toLocal8Bit());
        if (m_escucha < 0 || ::pipe(m_despertar) != 0 ||
            bind(m_escucha, reinterpret_cast<const sockaddr *>(&direccion), sizeof direccion) !=
                0 ||
            listen(m_escucha, 16) != 0)
            return;
        m_hilo = std::thread([this] { correr(); });
    }
    ~Intermediario()
    {
        if (m_hilo.joinable()) {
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
    Intermediario(const Intermediario &) = delete;
    Intermediario &operator=(const Intermediario &) = delete;

    bool escuchando() const { return m_hilo.joinable(); }
    const QString &ruta() const { return m_ruta; }
    bool detenido() const { return m_detenido; }
    void soltar()
    {
        m_soltado = true;
        const char c = 0;
        [[maybe_unused]] const auto n = ::write(m_despertar[1], &c, 1);
    }

private:
    struct Par
    {
        int programa;
        int cupsd;
        qint64 enviados = 0;
        // The last bytes the program sent.
        QByteArray cola;
    };

    // Whether the program's bytes just passed on reach the stopping point.
    bool llega(Par &p, const char *datos, ssize_t n)
    {
        p.enviados += n;
        // What was read now, after the end of what came before.
        const QByteArray visto = p.cola + QByteArray(datos, n);
        p.cola = visto.right(256);
        switch (m_parada) {
        case Parada::Bytes:
            return p.enviados >= m_umbral;
        case Parada::FinDocumento:
            return visto.endsWith("\r\n0\r\n\r\n");
        case Parada::Liberacion:
            // On any connection: the print system may close the document's and the program
            // ask again on a new one.
            if (m_finDocumento)
                return visto.contains("POST /jobs/");
            m_finDocumento = visto.endsWith("\r\n0\r\n\r\n");
            if (m_finDocumento)
                p.cola.clear();
            return false;
        }
        return false;
    }

    static sockaddr_un direccionDe(const QByteArray &ruta)
    {
        sockaddr_un d{};
        d.sun_family = AF_UNIX;
        qstrncpy(d.sun_path, ruta.constData(), sizeof d.sun_path);
        return d;
    }

    bool pasando() const { return !m_detenido || m_soltado; }

    void correr()
    {
        std::vector<Par> pares;
        std::vector<char> trozo(64 * 1024);
        while (!m_fin) {
            std::vector<pollfd> fds{{m_despertar[0], POLLIN, 0}, {m_escucha, POLLIN, 0}};
            const bool pasa = pasando();
            if (pasa) {
                for (const Par &p : pares) {
                    fds.push_back({p.programa, POLLIN, 0});
                    fds.push_back({p.cupsd, POLLIN, 0});
                }
            }
            if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0)
                continue;
            if (fds[0].revents) {
                char c[16];
                [[maybe_unused]] const auto n = ::read(m_despertar[0], c, sizeof c);
            }
            std::vector<Par> siguen;
            for (size_t i = 2; i < fds.size(); i += 2) {
                Par &p = pares[(i - 2) / 2];
                bool abierto = true;
                for (const bool deCupsd : {false, true}) {
                    if (!abierto || !(fds[i + (deCupsd ? 1 : 0)].revents & (POLLIN | POLLHUP)))
                        continue;
                    const int desde = deCupsd ? p.cupsd : p.programa;
                    const int hacia = deCupsd ? p.programa : p.cupsd;
                    const ssize_t n = ::read(desde, trozo.data(), trozo.size());
                    abierto = n > 0 && ::send(hacia, trozo.data(), size_t(n), MSG_NOSIGNAL) == n;
                    if (abierto && !deCupsd && !m_detenido && llega(p, trozo.data(), n)) {
                        ::kill(m_proceso, SIGSTOP);
                        m_detenido = true;
                    }
                }
                if (abierto) {
                    siguen.push_back(p);
                } else {
                    ::close(p.programa);
                    ::close(p.cupsd);
                }
            }
            if (pasa)
                pares = std::move(siguen);
            if (fds[1].revents & POLLIN) {
                const int programa = accept4(m_escucha, nullptr, nullptr, SOCK_CLOEXEC);
                const int cupsd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_un d = direccionDe(m_cupsd);
                if (programa >= 0 && cupsd >= 0 &&
                    ::connect(cupsd, reinterpret_cast<const sockaddr *>(&d), sizeof d) == 0) {
                    pares.push_back({programa, cupsd, 0, {}});
                } else {
                    for (const int fd : {programa, cupsd}) {
                        if (fd >= 0)
                            ::close(fd);
                    }
                }
            }
        }
        for (const Par &p : pares) {
            ::close(p.programa);
            ::close(p.cupsd);
        }
    }

    const QString m_ruta;
    const QByteArray m_cupsd;
    const pid_t m_proceso;
    const qint64 m_umbral;
    const Parada m_parada;
    // Only the relay's thread touches it.
    bool m_finDocumento = false;
    int m_escucha = -1;
    int m_despertar[2] = {-1, -1};
    std::atomic<bool> m_fin{false};
    std::atomic<bool> m_detenido{false};
    std::atomic<bool> m_soltado{false};
    std::thread m_hilo;
};

} // namespace

class TestImpresoraCups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(VariableLleno) ||
            qEnvironmentVariableIsSet(VariableMomento)) {
            // A child of printsAgainOnceTheTemporaryFolderHasRoom or detenidoNuncaImprime: the
            // parent's cupsd.
            m_activo = true;
            return;
        }
        if (geteuid() != 0 || !pasaPorEncimaDeLosPermisos())
            QSKIP("a private cupsd needs root with its capabilities");
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        const QString lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/sbin"});
        // scripts/setup installs all of these: a missing one is a broken set-up, not a skip.
        QVERIFY2(!cupsd.isEmpty() && !lpadmin.isEmpty(), "cupsd or lpadmin is not installed");
        QVERIFY2(QFile::exists("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                 "the PDF printer driver is not installed");
        QVERIFY2(!QStandardPaths::findExecutable("pdftoppm").isEmpty(),
                 "pdftoppm is not installed");

        // Under /tmp itself: the filters run as lp and must reach the temporary folder.
        m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/corvanta-cups-XXXXXX"));
        QVERIFY(m_dir->isValid());
        const QString raiz = m_dir->path();
        QFile::setPermissions(raiz, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
        for (const char *sub : {"etc/ppd", "spool", "cache", "state", "tmp"})
            QVERIFY(QDir().mkpath(raiz + "/" + sub));
        QVERIFY(QProcess::execute("chmod", {"755", raiz + "/etc", raiz + "/etc/ppd",
                                            raiz + "/spool", raiz + "/cache", raiz + "/state"}) ==
                0);
        QVERIFY(QProcess::execute("chmod", {"1777", raiz + "/tmp"}) == 0);
        m_socket = raiz + "/cups.sock";
        QVERIFY(escribir(raiz + "/cupsd.conf",
                         // Printers are written at once: a cupsd killed keeps its queue.
                         QStringLiteral("Listen %1\nLogLevel warn\nDefaultAuthType None\n"
                                        "DirtyCleanInterval 0\n"
                                        "WebInterface No\nBrowsing No\n"
                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                        "  </Limit>\n</Policy>\n")
                             .arg(m_socket)));
        QVERIFY(escribir(raiz + "/cups-files.conf",
                         QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\n"
                                        "CacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                                        "ErrorLog %1/error_log\nAccessLog %1/access_log\n"
                                        "PageLog %1/page_log\n")
                             .arg(raiz)));

        m_programaCupsd = cupsd;
        m_lpadmin = lpadmin;
        m_cupsreject = QStandardPaths::findExecutable("cupsreject", {"/usr/sbin", "/sbin"});
        m_cupsaccept = QStandardPaths::findExecutable("cupsaccept", {"/usr/sbin", "/sbin"});
        QVERIFY2(!m_cupsreject.isEmpty() && !m_cupsaccept.isEmpty(),
                 "cupsreject or cupsaccept is not installed");
        // Before Qt or CUPS first look for printers.
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        arrancarCupsd();
        if (QTest::currentTestFailed())
            return;
        anadirCola();
        if (QTest::currentTestFailed())
            return;

        const passwd *usuario = getpwuid(geteuid());
        QVERIFY(usuario);
        m_salida = QString::fromLocal8Bit(usuario->pw_dir) + "/PDF";
        // Every private cupsd numbers its jobs from 1, so a file left by a run that was killed
        // has the very name this run's output takes: what is new is told by its time.
        for (const QFileInfo &f : QDir(m_salida).entryInfoList(QDir::Files))
            m_antes.insert(f.fileName(), f.lastModified());
        m_activo = true;
    }

    void cleanupTestCase()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(kLongWaitMs))
                m_cupsd.kill();
        }
        for (const QString &f : m_nuevos)
            QFile::remove(m_salida + "/" + f);
    }

    void printsAtTheMarginPlusTwips()
    {
        QVERIFY(m_activo);
        QVERIFY(printerList().names().contains(Cola));
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        applyPrinterSetting();
        QCOMPARE(currentPrinterName(), Cola);
        QCOMPARE(currentPrinter().printerName(), Cola);

        PrintSurface &s = printerSurface();
        s.setPaperSize(PrintSurface::PaperA4);
        s.setOrientation(PrintSurface::Portrait);
        const QMarginsF margen = currentPrinter().pageLayout().margins(QPageLayout::Point);
        QVERIFY2(margen.left() > 0 && margen.top() > 0, "the queue has no margins");

        s.box(1440, 1440, 1640, 1640, true);
        s.setFont({"Arial", 14, true});
        s.setCurrentX(2880);
        s.setCurrentY(2880);
        s.print(MarcaBoleto());
        s.endDoc();

        QString nuevo;
        esperarPdf(nuevo);
        if (QTest::currentTestFailed())
            return;

        const QString base = m_dir->filePath("pagina");
        QCOMPARE(QProcess::execute("pdftoppm", {"-r", QString::number(Dpi), "-png", "-singlefile",
                                                m_salida + "/" + nuevo, base}),
                 0);
        const QImage pagina(base + ".png");
        QVERIFY(!pagina.isNull());

        const double pxPorTwip = Dpi / 1440;
        const QPointF origen(margen.left() * 20 * pxPorTwip, margen.top() * 20 * pxPorTwip);

        // The box: 200 twips square at (1440, 1440).
        const QRect esperada(QPoint(qRound(origen.x() + 144), qRound(origen.y() + 144)),
                             QSize(20, 20));
        const QRect caja = tinta(pagina, esperada.adjusted(-20, -20, 20, 20));
        QVERIFY2(cerca(caja, esperada),
                 qPrintable("box at " + texto(caja) + ", expected " + texto(esperada)));

        // The mark: where the same drawing lands on a page drawn here at that resolution.
        QImage propia(pagina.size(), QImage::Format_RGB32);
        propia.fill(Qt::white);
        {
            PrintPage p;
            PrintOp marca;
            marca.kind = PrintOp::Kind::Text;
            marca.from = QPointF(2880, 2880);
            marca.text = MarcaBoleto();
            marca.font = {"Arial", 14, true};
            p.ops.append(marca);
            QPainter painter(&propia);
            painter.translate(origen);
            painter.scale(pxPorTwip, pxPorTwip);
            paintPrintPage(painter, p);
        }
        const QRect zona(QPoint(qRound(origen.x() + 270), qRound(origen.y() + 270)), QSize(60, 60));
        const QRect marcaEsperada = tinta(propia, zona);
        const QRect marca = tinta(pagina, zona);
        QVERIFY(!marcaEsperada.isEmpty());
        QVERIFY2(cerca(marca, marcaEsperada),
                 qPrintable("mark at " + texto(marca) + ", expected " + texto(marcaEsperada)));
    }

    // "Imprimir Todos" on the real queue: the pages are spooled as they are drawn and the job
    // reaches the queue only whole. "&Detener" in the middle removes the spool and leaves the
    // queue without a job; a whole print is one job with every page.
    void slipsReachTheQueueWholeOrNotAtAll()
    {
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        QTemporaryDir dir;
        const QString largo = dir.filePath("largo.cnd");
        escribirColumnas(largo, 201 * 8);
        const QString corto = dir.filePath("corto.cnd");
        escribirColumnas(corto, 3 * 8);
        const int trabajos = trabajosEnCola();
        const auto todos = [](QDialog &d) {
            control(d, Rango::botonAceptar)->click(); // "Todos los boletos"
            return d.result();
        };
        const auto spool = [] {
            return QDir(QDir::tempPath())
                .entryInfoList({"corvanta-impresion-*"}, QDir::Files | QDir::Hidden);
        };

        {
            VentanaImprimirBoletos v({[&] {
                                          return ConjuntoJugado{largo, 201 * 8, 201 * 8};
                                      },
                                      [] { return QString("Q"); }});
            v.show();
            FakeUi ui;
            ui.modal(todos).answer(Answer::Yes).answer(Answer::Ok);
            // Stops once pages are in the spool file: a job that held them until its end never
            // gets there.
            const MidJobCheck enMedio(
                [&] {
                    const QFileInfoList f = spool();
                    return JobProgress::shown() && f.size() == 1 && f.first().size() > 0;
                },
                [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
            control(v, Boletos::botonImprimirTodos)->click();
            QVERIFY(enMedio.ran());
            QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
            QVERIFY(spool().isEmpty());
            QCOMPARE(trabajosEnCola(), trabajos);
        }

        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{corto, 3 * 8, 3 * 8};
                                  },
                                  [] { return QString("Q"); }});
        FakeUi ui;
        ui.modal(todos).answer(Answer::Ok);
        control(v, Boletos::botonImprimirTodos)->click();
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(spool().isEmpty());
        QCOMPARE(trabajosEnCola(), trabajos + 1);
        QString nuevo;
        esperarPdf(nuevo);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(pdfPages(m_salida + "/" + nuevo), 3);
    }

    void detenerConElServicioCallado_data()
    {
        QTest::addColumn<bool>("enviando");
        QTest::newRow("al crear el trabajo") << false;
        QTest::newRow("enviando el documento") << true;
    }

    // "&Detener" ends the print within 2 s while the print service is stopped and stays so, as
    // the job is created or in the middle of its document: the spool file is gone at once, the
    // job is purged from the queue once the service answers again, and the next print prints.
    void detenerConElServicioCallado()
    {
        QFETCH(bool, enviando);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int trabajos = trabajosEnCola();
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());
        std::unique_ptr<Intermediario> intermediario;
        if (enviando) {
            // Stops the cupsd once the job's document is on its way.
            intermediario = std::make_unique<Intermediario>(m_dir->filePath("intermediario.sock"),
                                                            m_socket, cupsd, 64 * 1024);
            QVERIFY(intermediario->escuchando());
            qputenv("CUPS_SERVER", intermediario->ruta().toLocal8Bit());
        }
        const auto reanudar = [&] {
            ::kill(cupsd, SIGCONT);
            if (intermediario)
                intermediario->soltar();
        };
        const auto alFinal = qScopeGuard([&] {
            reanudar();
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        });
        // The requirement's bound: past it the service answers again, so the test ends anyway.
        bool seguiaAbierta = false;
        QTimer guardia;
        guardia.setSingleShot(true);
        guardia.setInterval(2000);
        connect(&guardia, &QTimer::timeout, this, [&] {
            seguiaAbierta = JobProgress::shown() != nullptr;
            reanudar();
        });
        const auto detener = [&] {
            pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton);
            guardia.start();
        };

        QTemporaryDir dir;
        const QString ruta = dir.filePath("boletos.cnd");
        const int boletos = enviando ? 120 : 3;
        escribirColumnas(ruta, boletos * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{ruta, boletos * 8, boletos * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        const MidJobCheck callado(
            [&] { return enviando ? intermediario->detenido() : entregando(); },
            [&] {
                if (enviando) {
                    detener();
                } else {
                    QCOMPARE(::kill(cupsd, SIGSTOP), 0);
                    // Once the job is asked for.
                    QTimer::singleShot(200, this, detener);
                }
            });
        control(v, Boletos::botonImprimirTodos)->click();
        QVERIFY(callado.ran());
        QVERIFY2(!seguiaAbierta, "the print was still running 2 s after \"Detener\"");
        guardia.stop();
        QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        QCOMPARE(spool(), QFileInfoList());

        reanudar();
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        // Only the question every print of slips asks first.
        const QStringList textos = imprimirTres();
        QVERIFY2(textos.size() == 1, qPrintable(textos.join(" | ")));
        // Counted once the next job is in the queue: just after the service is let go, its
        // answer to the count may come before it took the stopped job at all.
        esperarTrabajos(CUPS_WHICHJOBS_ALL, trabajos + 1);
        esperarTrabajos(CUPS_WHICHJOBS_COMPLETED, completados + 1);
    }

    void conElServicioParadoAlImprimir_data()
    {
        QTest::addColumn<bool>("detener");
        QTest::newRow("esperando a que responda") << false;
        QTest::newRow("pulsando Detener") << true;
    }

    // "Imprimir Todos" with the print service stopped before it is pressed: the window keeps
    // answering while the program waits for the service and the progress window offers
    // "&Detener". While it shows, the print waits for the player: a service that answers again
    // after 6 s prints the job, a stop ends it. The next print prints.
    void conElServicioParadoAlImprimir()
    {
        QFETCH(bool, detener);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());

        // A probe on the event loop: how often it ran, its longest gap and its gaps over 200 ms.
        // A window that froze waiting for the service would show one gap of seconds.
        QElapsedTimer desde;
        qint64 mayor = 0;
        int largos = 0;
        int vueltas = 0;
        QTimer sonda;
        sonda.setInterval(5);
        connect(&sonda, &QTimer::timeout, this, [&] {
            const qint64 hueco = desde.restart();
            mayor = std::max(mayor, hueco);
            largos += hueco > 200 ? 1 : 0;
            ++vueltas;
        });

        QTemporaryDir dir;
        const QString corto = dir.filePath("corto.cnd");
        escribirColumnas(corto, 3 * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{corto, 3 * 8, 3 * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        bool botonDetener = false;
        const MidJobCheck avance([] { return JobProgress::shown() != nullptr; },
                                 [&] {
                                     QPushButton *boton = control(
                                         *JobProgress::shown(), JobProgress::Controls::stopButton);
                                     botonDetener = boton->isVisible() && boton->isEnabled();
                                     if (detener)
                                         boton->click();
                                 });
        QCOMPARE(::kill(cupsd, SIGSTOP), 0);
        // Past any bound on the whole wait the print system may have had.
        QTimer::singleShot(6000, this, [cupsd] { ::kill(cupsd, SIGCONT); });
        const auto alFinal = qScopeGuard([cupsd] { ::kill(cupsd, SIGCONT); });
        desde.start();
        sonda.start();
        control(v, Boletos::botonImprimirTodos)->click();
        sonda.stop();
        QVERIFY(avance.ran());
        QVERIFY(botonDetener);
        QVERIFY2(vueltas > 0 && mayor < 1500 && largos <= 3,
                 qPrintable(QStringLiteral("the event loop ran %1 times, its longest gap %2 ms, "
                                           "%3 gaps over 200 ms")
                                .arg(vueltas)
                                .arg(mayor)
                                .arg(largos)));
        if (detener) {
            QCOMPARE(ui.texts().size(), 2);
            QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        } else {
            QVERIFY2(ui.texts().size() == 1, qPrintable(ui.texts().join(" | ")));
            QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + 1, kLongWaitMs);
        }
        QCOMPARE(spool(), QFileInfoList());

        QCOMPARE(::kill(cupsd, SIGCONT), 0);
        const QStringList textos = imprimirTres();
        QVERIFY2(textos.size() == 1, qPrintable(textos.join(" | ")));
        QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + (detener ? 1 : 2),
                                  kLongWaitMs);
    }

    // "Seleccionar Impresora" with the print service stopped: the question shows "&Detener",
    // and once it is pressed the dialog opens offering the system's default, and says the
    // service does not answer.
    void elegirImpresoraConElServicioParado()
    {
        QVERIFY(m_activo);
        const auto cupsd = pid_t(m_cupsd.processId());
        QCOMPARE(::kill(cupsd, SIGSTOP), 0);
        const auto alFinal = qScopeGuard([cupsd] { ::kill(cupsd, SIGCONT); });
        FakeUi ui;
        const MidJobCheck detener(
            [] { return JobProgress::shown() != nullptr; },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        DialogoImpresora d;
        d.show();
        QVERIFY(detener.ran());
        QTRY_COMPARE_WITH_TIMEOUT(ui.texts().size(), 1, kLongWaitMs);
        QCOMPARE(ui.texts().first(), QStringLiteral("Error: No se pudo obtener la lista de "
                                                    "impresoras: el servicio de impresión no "
                                                    "responde."));
        const auto *lista = control(d, Impresora::listaImpresoras);
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->itemText(0), QStringLiteral("Predeterminada del sistema"));
        QCOMPARE(::kill(cupsd, SIGCONT), 0);
        // Once the service answers again, the list is whole.
        QTRY_VERIFY_WITH_TIMEOUT(installedPrinterNames().contains(Cola), kLongWaitMs);
    }

    void detenidoNuncaImprime_data()
    {
        QTest::addColumn<int>("momento");
        QTest::addColumn<int>("servicio");
        QTest::addColumn<bool>("salir");
        const char *const momentos[] = {"al crear el trabajo", "a mitad del documento",
                                        "con el documento entero"};
        const char *const servicios[] = {"reanuda", "reinicia", "muere y arranca"};
        for (int m = 0; m < 3; ++m) {
            for (int v = 0; v < 3; ++v) {
                for (const bool salir : {false, true}) {
                    QTest::addRow("%s, %s%s", momentos[m], servicios[v],
                                  salir ? ", tras salir" : "")
                        << m << v << salir;
                }
            }
        }
    }

    // "&Detener" while the print service does not answer, as the job is created, in the middle
    // of its document or once the whole document is in; then the service answers again, is
    // restarted or is killed and started again, with the program still running or quit first.
    // Nothing of the stopped job ever prints, and once the service is back and the program has
    // started again no job of it is left held or pending in the queue.
    void detenidoNuncaImprime()
    {
        QFETCH(int, momento);
        QFETCH(int, servicio);
        QFETCH(bool, salir);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());
        std::unique_ptr<Intermediario> intermediario;
        if (Momento(momento) != Momento::Creacion) {
            intermediario = std::make_unique<Intermediario>(
                m_dir->filePath("intermediario.sock"), m_socket, cupsd, 64 * 1024,
                Momento(momento) == Momento::Documento ? Parada::Bytes : Parada::FinDocumento);
            QVERIFY(intermediario->escuchando());
        }
        const QString servidor = intermediario ? intermediario->ruta() : m_socket;
        const auto alFinal = qScopeGuard([&] {
            if (m_cupsd.state() == QProcess::Running)
                ::kill(pid_t(m_cupsd.processId()), SIGCONT);
            if (intermediario)
                intermediario->soltar();
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        });

        if (salir) {
            detenerEnOtroPrograma(Momento(momento), servidor, cupsd);
        } else {
            qputenv("CUPS_SERVER", servidor.toLocal8Bit());
            QCOMPARE(detenerImpresion(Momento(momento), cupsd),
                     QStringLiteral("Impresión detenida."));
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        }
        if (QTest::currentTestFailed())
            return;

        switch (Servicio(servicio)) {
        case Servicio::Reanuda:
            QCOMPARE(::kill(cupsd, SIGCONT), 0);
            if (intermediario)
                intermediario->soltar();
            break;
        case Servicio::Reinicia:
            // Stopped as the system stops it, once it runs again.
            QCOMPARE(::kill(cupsd, SIGTERM), 0);
            QCOMPARE(::kill(cupsd, SIGCONT), 0);
            QVERIFY(m_cupsd.waitForFinished(kLongWaitMs));
            arrancarCupsd();
            break;
        case Servicio::Muere:
            m_cupsd.kill();
            QVERIFY(m_cupsd.waitForFinished(kLongWaitMs));
            arrancarCupsd();
            break;
        }
        if (QTest::currentTestFailed())
            return;
        // Asked once the service has read what was waiting for it.
        trabajosEnCola();
        // The program started again.
        tidyStoppedPrints();
        esperarTrabajos(CUPS_WHICHJOBS_ACTIVE, 0);
        QCOMPARE(trabajosCompletados(), completados);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(registroDetenidos()), kLongWaitMs);
        QCOMPARE(spool(), QFileInfoList());
    }

    // The print of detenidoNuncaImprime, run in a program of its own that quits once the print
    // was stopped, its hand-off still waiting on the print service.
    void detenidoAlSalir()
    {
        if (!qEnvironmentVariableIsSet(VariableMomento))
            QSKIP("run by detenidoNuncaImprime in a program of its own");
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        QCOMPARE(detenerImpresion(Momento(qEnvironmentVariableIntValue(VariableMomento)),
                                  pid_t(qEnvironmentVariableIntValue(VariableCupsd))),
                 QStringLiteral("Impresión detenida."));
    }

    // "&Detener" after the job was released to print: the print goes on, and the player is told
    // the stop came too late.
    void detenerTardeLoDice()
    {
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());
        Intermediario intermediario(m_dir->filePath("intermediario.sock"), m_socket, cupsd, 0,
                                    Parada::Liberacion);
        QVERIFY(intermediario.escuchando());
        qputenv("CUPS_SERVER", intermediario.ruta().toLocal8Bit());
        const auto alFinal = qScopeGuard([&] {
            ::kill(cupsd, SIGCONT);
            intermediario.soltar();
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        });
        QTemporaryDir dir;
        const QString corto = dir.filePath("corto.cnd");
        escribirColumnas(corto, 3 * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{corto, 3 * 8, 3 * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        const MidJobCheck liberando(
            [&] { return intermediario.detenido(); },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        control(v, Boletos::botonImprimirTodos)->click();
        QVERIFY(liberando.ran());
        QCOMPARE(ui.texts().last(), QStringLiteral("No se pudo detener la impresión: el trabajo "
                                                   "ya se estaba imprimiendo."));
        ::kill(cupsd, SIGCONT);
        intermediario.soltar();
        QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + 1, kLongWaitMs);
    }

    void imprimeConElServicioLento_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<bool>("directa");
        QTest::newRow("boletos, 10 s") << 10 << false;
        QTest::newRow("lista directa, 6 s") << 6 << true;
    }

    // A print service that answers everything, each answer held for seconds: while "&Detener"
    // shows, the print waits for it and prints whole, from "Imprimir Todos" of the slips window
    // and from a list drawn straight onto the printer (as the syndicate's members, the winning
    // columns and the JSON file window print), by a program just started.
    void imprimeConElServicioLento()
    {
        QFETCH(int, segundos);
        QFETCH(bool, directa);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        Retardador lento(m_dir->filePath("lento.sock"), m_socket, std::chrono::seconds(segundos));
        QVERIFY(lento.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(lento.ruta()));
        const auto alFinal =
            qScopeGuard([this] { qputenv("CUPS_SERVER", m_socket.toLocal8Bit()); });
        installPrinterList(nullptr);
        if (directa) {
            FakeUi ui;
            QWidget ventana;
            ventana.show();
            applyPrinterSetting();
            const bool impresa = printWithStop(&ventana, [] {
                PrintSurface &s = printerSurface();
                PrintJob trabajo(s);
                s.setFont({"Arial", 12});
                s.print(QStringLiteral("Partícipes"));
                trabajo.end();
            });
            QVERIFY2(impresa && ui.texts().isEmpty(), qPrintable(ui.texts().join(" | ")));
        } else {
            // Only the question every print of slips asks first.
            const QStringList textos = imprimirTres();
            QVERIFY2(textos.size() == 1, qPrintable(textos.join(" | ")));
        }
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        // Released only once whole: a job completed is the whole document printed.
        QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + 1, kLongWaitMs);
    }

    void imprimeConElRegistroOcupado_data()
    {
        QTest::addColumn<QString>("caso");
        for (const char *caso : {"enlace", "tuberia", "carpeta", "ajeno"})
            QTest::newRow(caso) << QString::fromLatin1(caso);
    }

    // Something that is not the program's own file at the record of stopped jobs' path: the
    // slips print all the same, the player is told what could not be written, and what stands
    // there, and what a link there points to, stay as they were.
    void imprimeConElRegistroOcupado()
    {
        QFETCH(QString, caso);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const QString ruta = registroDetenidos();
        const QByteArray nativa = QFile::encodeName(ruta);
        const QString destino = m_dir->filePath("del jugador");
        QVERIFY(escribir(destino, QStringLiteral("del jugador\n")));
        if (caso == QLatin1String("enlace"))
            QVERIFY(::symlink(QFile::encodeName(destino).constData(), nativa.constData()) == 0);
        else if (caso == QLatin1String("tuberia"))
            QVERIFY(::mkfifo(nativa.constData(), 0600) == 0);
        else if (caso == QLatin1String("carpeta"))
            QVERIFY(QDir().mkdir(ruta));
        else
            QVERIFY(escribir(ruta, QStringLiteral("ajeno\n")) &&
                    ::chown(nativa.constData(), 65534, 65534) == 0);
        const auto alFinal = qScopeGuard([&] {
            if (!QDir().rmdir(ruta))
                ::unlink(nativa.constData());
        });
        const QStringList textos = imprimirTres();
        QVERIFY2(textos.size() == 2 &&
                     textos.last().startsWith("No se pudo guardar el archivo " + ruta + ": "),
                 qPrintable(textos.join(" | ")));
        QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + 1, kLongWaitMs);
        QCOMPARE(readFile(destino), QByteArray("del jugador\n"));
        const QFileInfo f(ruta);
        if (caso == QLatin1String("enlace"))
            QCOMPARE(f.symLinkTarget(), destino);
        else if (caso == QLatin1String("tuberia"))
            QVERIFY(!f.isFile() && !f.isDir() && f.exists());
        else if (caso == QLatin1String("carpeta"))
            QVERIFY(f.isDir() && QDir(ruta).isEmpty());
        else
            QVERIFY(f.ownerId() == 65534 && readFile(ruta) == "ajeno\n");
    }

    // The tidying of stopped prints cancels only what it can prove the program's own: a job the
    // player holds under the program's plain title stays, whatever an entry of the record (an
    // earlier release's, with that plain title) says; the job of a stopped print whose number
    // never came back, known by the title unique to its print, goes.
    void soloCancelaLoSuyo()
    {
        QVERIFY(m_activo);
        const auto crear = [](const QByteArray &titulo) {
            char nombre[] = "job-hold-until";
            char valor[] = "indefinite";
            cups_option_t retener{nombre, valor};
            return cupsCreateJob(CUPS_HTTP_DEFAULT, Cola.toUtf8().constData(), titulo.constData(),
                                 1, &retener);
        };
        const QByteArray clave = "0123abcd-1111-2222-3333-444455556666";
        const QByteArray titulo = stoppedjobs::uniqueTitle("Corvanta", clave);
        const int delJugador = crear("Corvanta");
        const int detenido = crear(titulo);
        QVERIFY(delJugador > 0 && detenido > 0);
        const auto alFinal = qScopeGuard(
            [&] { cupsCancelJob2(CUPS_HTTP_DEFAULT, Cola.toUtf8().constData(), delJugador, 1); });
        const qint64 antes = QDateTime::currentMSecsSinceEpoch() - 60000;
        QCOMPARE(stoppedjobs::addJob({"anterior", Cola.toUtf8(), 0, antes, "Corvanta"}), QString());
        QCOMPARE(stoppedjobs::addJob({clave, Cola.toUtf8(), 0, antes, titulo}), QString());
        tidyStoppedPrints();
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(registroDetenidos()), kLongWaitMs);
        QCOMPARE(estadoDe(delJugador), int(IPP_JSTATE_HELD));
        QCOMPARE(estadoDe(detenido), 0);
    }

    void imprimeTrasCadaFallo_data()
    {
        QTest::addColumn<QString>("eleccion");
        QTest::addColumn<int>("fallo");
        QTest::addColumn<QString>("motivo");
        const QString callado = QStringLiteral("el servicio de impresión no responde");
        const struct
        {
            const char *nombre;
            QString eleccion;
        } estados[] = {{"elegida", Cola},
                       {"ninguna elegida", QString()},
                       {"la elegida ya no existe", QStringLiteral("Desaparecida")}};
        const struct
        {
            const char *nombre;
            Fallo fallo;
            QString motivo;
        } fallos[] = {
            {"servicio parado", Fallo::Parado, callado},
            {"servicio matado", Fallo::Matado, callado},
            {"cola borrada", Fallo::ColaBorrada, QStringLiteral("la impresora ya no existe")},
            {"cola que rechaza trabajos", Fallo::Rechaza,
             QStringLiteral("la impresora no admite trabajos")}};
        for (const auto &estado : estados) {
            for (const auto &fallo : fallos) {
                QTest::addRow("%s, %s", estado.nombre, fallo.nombre)
                    << estado.eleccion << int(fallo.fallo) << fallo.motivo;
            }
        }
    }

    // Whatever printer the settings name, a job that fails as it is handed to the print system
    // says why, and the next job in the same program prints once the queue is back.
    void imprimeTrasCadaFallo()
    {
        QFETCH(QString, eleccion);
        QFETCH(int, fallo);
        QFETCH(QString, motivo);
        QVERIFY(m_activo);
        // The choice as a program just started has it.
        installPrinterList(nullptr);
        if (eleccion.isNull())
            Settings::remove(Settings::kMainApp, "Valores", "Impresora");
        else
            Settings::save(Settings::kMainApp, "Valores", "Impresora", eleccion);

        const QStringList textos = imprimirTres([&] {
            switch (Fallo(fallo)) {
            case Fallo::Parado:
                pararCupsd(false);
                break;
            case Fallo::Matado:
                pararCupsd(true);
                break;
            case Fallo::ColaBorrada:
                QCOMPARE(QProcess::execute(m_lpadmin, {"-x", Cola}), 0);
                break;
            case Fallo::Rechaza:
                QCOMPARE(QProcess::execute(m_cupsreject, {Cola}), 0);
                break;
            }
        });
        QCOMPARE(textos.size(), 2);
        QCOMPARE(textos.last(),
                 "Error: No se pudo imprimir en la impresora " + Cola + ": " + motivo + ".");
        QCOMPARE(spool(), QFileInfoList());

        if (Fallo(fallo) == Fallo::ColaBorrada)
            anadirCola();
        else if (Fallo(fallo) == Fallo::Rechaza)
            QCOMPARE(QProcess::execute(m_cupsaccept, {Cola}), 0);
        else
            arrancarCupsd();
        if (QTest::currentTestFailed())
            return;
        const int completados = trabajosCompletados();
        // Only the question every print of slips asks first.
        const QStringList siguiente = imprimirTres();
        QVERIFY2(siguiente.size() == 1, qPrintable(siguiente.join(" | ")));
        QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + 1, kLongWaitMs);
    }

    // A print that fails because the temporary folder is full says so, whether the spool fills
    // between pages or at the job's end, and the next one, once there is room, reaches the
    // queue with the printer as it was, whatever printer the settings name: the failure left
    // nothing behind.
    void printsAgainOnceTheTemporaryFolderHasRoom()
    {
        QVERIFY(m_activo);
        const QString disco = qEnvironmentVariable(VariableLleno);
        if (disco.isEmpty()) {
            enUnTemporalPropio(QStringLiteral("printsAgainOnceTheTemporaryFolderHasRoom"));
            return;
        }
        QCOMPARE(QDir::tempPath(), disco);
        PrintSurface &s = printerSurface();
        const auto imprimir = [&s](int paginas) {
            return errorDe([&] {
                applyPrinterSetting();
                PrintJob job(s);
                s.setFont({"Arial", 12});
                for (int p = 0; p < paginas; ++p) {
                    if (p > 0)
                        s.newPage();
                    for (int l = 0; l < 30; ++l)
                        s.print(QStringLiteral("Página %1, línea %2").arg(p + 1).arg(l + 1));
                }
                job.end();
            });
        };
        const QString lleno = QStringLiteral("No se pudo escribir el trabajo de impresión en la "
                                             "carpeta temporal %1: no queda espacio en el disco.")
                                  .arg(disco);
        // The printer chosen, none chosen, a chosen one that is gone: each prints on the queue.
        for (const QString &eleccion : {Cola, QString(), QStringLiteral("Desaparecida")}) {
            installPrinterList(nullptr);
            if (eleccion.isNull())
                Settings::remove(Settings::kMainApp, "Valores", "Impresora");
            else
                Settings::save(Settings::kMainApp, "Valores", "Impresora", eleccion);
            applyPrinterSetting();
            s.setOrientation(PrintSurface::Landscape);
            currentPrinter().setCopyCount(2);
            const QPageLayout formato = currentPrinter().pageLayout();
            for (const int paginas : {1, 40}) {
                const int trabajos = trabajosEnCola();
                QVERIFY(fillDisk(disco + "/relleno"));
                QCOMPARE(imprimir(paginas), lleno);
                QCOMPARE(trabajosEnCola(), trabajos);
                QVERIFY(QFile::remove(disco + "/relleno"));
                QCOMPARE(currentPrinter().printerName(), Cola);
                QVERIFY(currentPrinter().pageLayout().isEquivalentTo(formato));
                QCOMPARE(currentPrinter().copyCount(), 2);

                QCOMPARE(imprimir(paginas), QString());
                QCOMPARE(trabajosEnCola(), trabajos + 1);
                QCOMPARE(QDir(disco).entryList(QDir::Files | QDir::Hidden), QStringList());
            }
        }
    }

private:
    enum class Fallo
    {
        Parado,
        Matado,
        ColaBorrada,
        Rechaza
    };

    // Where a print is stopped, and what the print service does then.
    enum class Momento
    {
        Creacion,
        Documento,
        DocumentoEntero
    };
    enum class Servicio
    {
        Reanuda,
        Reinicia,
        Muere
    };

    static bool cupsdParado(pid_t cupsd)
    {
        QFile estado(QStringLiteral("/proc/%1/stat").arg(cupsd));
        if (!estado.open(QIODevice::ReadOnly))
            return false;
        const QByteArray linea = estado.readAll();
        const qsizetype fin = linea.lastIndexOf(')');
        return fin > 0 && linea.mid(fin + 2, 1) == "T";
    }

    // "Imprimir Todos" stopped at `momento` while the cupsd `cupsd` is stopped (by this function
    // as the job is created, else by the relay CUPS_SERVER names): the last box shown.
    QString detenerImpresion(Momento momento, pid_t cupsd)
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("boletos.cnd");
        const int boletos = momento == Momento::Creacion ? 3 : 120;
        escribirColumnas(ruta, boletos * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{ruta, boletos * 8, boletos * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        const auto detener = [] {
            pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton);
        };
        const MidJobCheck parada(
            [&] { return momento == Momento::Creacion ? entregando() : cupsdParado(cupsd); },
            [&] {
                if (momento == Momento::Creacion) {
                    QCOMPARE(::kill(cupsd, SIGSTOP), 0);
                    // Once the job is asked for.
                    QTimer::singleShot(200, this, detener);
                } else {
                    detener();
                }
            });
        control(v, Boletos::botonImprimirTodos)->click();
        if (!parada.ran() || ui.texts().isEmpty())
            return {};
        return ui.texts().last();
    }

    // detenerImpresion in a program of its own, which then quits.
    void detenerEnOtroPrograma(Momento momento, const QString &servidor, pid_t cupsd)
    {
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(VariableMomento, QString::number(int(momento)));
        entorno.insert(VariableCupsd, QString::number(cupsd));
        entorno.insert("CUPS_SERVER", servidor);
        hijo.setProcessEnvironment(entorno);
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        hijo.start(QCoreApplication::applicationFilePath(),
                   testregistry::selfArguments() + QStringList{"detenidoAlSalir"});
        QVERIFY(hijo.waitForFinished(kLongWaitMs));
        const QByteArray salida = hijo.readAll();
        QVERIFY2(hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0,
                 salida.constData());
        QVERIFY2(salida.contains("PASS   : TestImpresoraCups::detenidoAlSalir()"),
                 salida.constData());
    }

    // Where the program keeps the stopped jobs it has still to cancel.
    static QString registroDetenidos() { return stoppedjobs::recordPath(); }

    // Starts the private cupsd and waits until it answers.
    void arrancarCupsd()
    {
        const QString raiz = m_dir->path();
        m_cupsd.start(m_programaCupsd,
                      {"-f", "-c", raiz + "/cupsd.conf", "-s", raiz + "/cups-files.conf"});
        QVERIFY2(m_cupsd.waitForStarted(kLongWaitMs), "cupsd could not be started");
        QElapsedTimer reloj;
        reloj.start();
        const auto responde = [this] {
            http_t *http = httpConnect2(m_socket.toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC,
                                        HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr);
            if (http)
                httpClose(http);
            return http != nullptr;
        };
        while (!responde() && reloj.elapsed() < kLongWaitMs && m_cupsd.state() == QProcess::Running)
            QTest::qWait(50);
        QVERIFY2(responde(),
                 qPrintable("cupsd did not start listening: " + m_cupsd.readAllStandardError() +
                            readFile(raiz + "/error_log")));
    }

    // Stops the private cupsd as the system does (SIGTERM) or kills it.
    void pararCupsd(bool matar)
    {
        if (matar)
            m_cupsd.kill();
        else
            m_cupsd.terminate();
        QVERIFY(m_cupsd.waitForFinished(kLongWaitMs));
    }

    // The queue, the system's default, as a PDF printer.
    void anadirCola()
    {
        QProcess admin;
        admin.start(m_lpadmin, {"-p", Cola, "-E", "-v", "cups-pdf:/", "-m",
                                "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"});
        QVERIFY(admin.waitForFinished(kLongWaitMs));
        QVERIFY2(admin.exitCode() == 0, admin.readAllStandardError().constData());
        QCOMPARE(QProcess::execute(m_lpadmin, {"-d", Cola}), 0);
    }

    static int todosLosBoletos(QDialog &d)
    {
        control(d, Rango::botonAceptar)->click(); // "Todos los boletos"
        return d.result();
    }

    static bool entregando()
    {
        return JobProgress::shown() &&
               control(*JobProgress::shown(), JobProgress::Controls::label)->text() ==
                   QStringLiteral("Enviando el trabajo a la impresora...");
    }

    static QFileInfoList spool()
    {
        return QDir(QDir::tempPath())
            .entryInfoList({"corvanta-impresion-*"}, QDir::Files | QDir::Hidden);
    }

    // "Imprimir Todos" on three slips, `entrega` (when given) run as the job is handed to the
    // print system: the texts of the boxes shown.
    QStringList imprimirTres(const std::function<void()> &entrega = {})
    {
        QTemporaryDir dir;
        const QString corto = dir.filePath("corto.cnd");
        escribirColumnas(corto, 3 * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{corto, 3 * 8, 3 * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        std::optional<MidJobCheck> alEntregar;
        if (entrega)
            alEntregar.emplace(&TestImpresoraCups::entregando, entrega);
        control(v, Boletos::botonImprimirTodos)->click();
        return ui.texts();
    }

    // Runs the test function `funcion` again in a mount namespace of its own, with a small
    // memory file system for its temporary folder; it prints on this process's cupsd.
    void enUnTemporalPropio(const QString &funcion)
    {
        const QString unshare = QStandardPaths::findExecutable("unshare");
        QVERIFY2(!unshare.isEmpty(), "unshare (util-linux) is not installed");
        const QString disco = QDir::tempPath() + "/temporal";
        QVERIFY(QDir().mkpath(disco));
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(VariableLleno, disco);
        entorno.insert("TMPDIR", disco);
        hijo.setProcessEnvironment(entorno);
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        hijo.start(unshare, {"--mount", "/bin/sh", "-c",
                             "mount -t tmpfs -o size=256k,mode=1777 corvanta \"$0\" && "
                             "exec \"$1\" tst_impresoracups \"$2\"",
                             disco, QCoreApplication::applicationFilePath(), funcion});
        QVERIFY(hijo.waitForFinished(120000));
        const QByteArray salida = hijo.readAll();
        QVERIFY2(hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0,
                 salida.constData());
        QVERIFY2(salida.contains("PASS   : TestImpresoraCups::" + funcion.toLatin1() + "()"),
                 salida.constData());
    }

    // The state of job `id` of the queue, 0 once it is gone from the queue's history.
    static int estadoDe(int id)
    {
        cups_job_t *lista = nullptr;
        const int n = cupsGetJobs(&lista, Cola.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        int estado = 0;
        for (int i = 0; i < n; ++i) {
            if (lista[i].id == id)
                estado = int(lista[i].state);
        }
        cupsFreeJobs(n, lista);
        return estado;
    }

    // Every job the queue has had, finished or not.
    static int trabajosEnCola() { return trabajos(CUPS_WHICHJOBS_ALL); }
    static int trabajosCompletados() { return trabajos(CUPS_WHICHJOBS_COMPLETED); }
    static int trabajos(int cuales)
    {
        cups_job_t *lista = nullptr;
        const int n = cupsGetJobs(&lista, Cola.toUtf8().constData(), 0, cuales);
        cupsFreeJobs(n, lista);
        return n;
    }

    // Waits until the queue has `cuantos` jobs of `cuales`, each count asked once (the service
    // may not answer one question while it starts again).
    static void esperarTrabajos(int cuales, int cuantos)
    {
        QElapsedTimer reloj;
        reloj.start();
        int n = trabajos(cuales);
        while (n != cuantos && reloj.elapsed() < kLongWaitMs) {
            QTest::qWait(100);
            n = trabajos(cuales);
        }
        QCOMPARE(n, cuantos);
    }

    // Waits for the next PDF the queue's backend writes, some seconds after the job, until it
    // is whole.
    void esperarPdf(QString &nuevo)
    {
        // The backend has closed the file once the queue has no job left to finish.
        esperarTrabajos(CUPS_WHICHJOBS_ACTIVE, 0);
        if (QTest::currentTestFailed())
            return;
        QElapsedTimer reloj;
        reloj.start();
        while (nuevo.isEmpty() && reloj.elapsed() < kLongWaitMs) {
            for (const QFileInfo &f : QDir(m_salida).entryInfoList(QDir::Files)) {
                const auto antes = m_antes.constFind(f.fileName());
                const bool cambiado = antes == m_antes.cend() || f.lastModified() != antes.value();
                if (cambiado && !m_nuevos.contains(f.fileName())) {
                    nuevo = f.fileName();
                    m_nuevos << nuevo;
                    break;
                }
            }
            if (nuevo.isEmpty())
                QTest::qWait(250);
        }
        QVERIFY2(!nuevo.isEmpty(), "no PDF came out of the queue");
        // Whole: its end mark is there and it no longer grows.
        const QString ruta = m_salida + "/" + nuevo;
        qint64 tamano = -1;
        while (reloj.elapsed() < kLongWaitMs) {
            const qint64 ahora = QFileInfo(ruta).size();
            if (ahora == tamano && pdfEntero(ruta))
                break;
            tamano = ahora;
            QTest::qWait(250);
        }
        QVERIFY2(pdfEntero(ruta) && QFileInfo(ruta).size() == tamano,
                 "the PDF never came out whole");
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_programaCupsd;
    QString m_lpadmin;
    QString m_cupsreject;
    QString m_cupsaccept;
    QProcess m_cupsd;
    QString m_socket;
    QString m_salida;
    QHash<QString, QDateTime> m_antes;
    QStringList m_nuevos;
    bool m_activo = false;
};

CORVANTA_TEST_MAIN(TestImpresoraCups)
#include "tst_impresoracups.moc"
