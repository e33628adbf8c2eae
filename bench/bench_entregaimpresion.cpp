#include "boletosjugados.h"
#include "medidas.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/uiservices.h"
#include "printing/geometriaboleto.h"
#include "printing/ui/caraboleto.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <cups/cups.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/un.h>
#include <unistd.h>

// How the window thread answers while "Imprimir Todos" of official slips hands its finished job
// to the print system: a queue of a print system of the benchmark's own (a cupsd started here,
// so root only), which takes the jobs and holds them unprinted. A timer on the window thread
// ticks every 5 ms while the print runs; the counters are the longest time between two ticks
// while the pages are drawn ("pausa_dibujo_ms"), from the last page to the first step of the
// hand-off, the end of the job's PDF ("pausa_cierre_ms"), and from then until the print
// returns ("pausa_entrega_ms"); "entrega_s" is how long the hand-off took and "MB" the job's
// size. "cpu_cierre_ms" is the window thread's own processor time in the end of drawing's
// pause: the rest of that pause the thread waited, for a processor held by other work or for the
// disk. The window answers when a pause stays under 200 ms, as the drawing's and the hand-off's
// do. The end of drawing is one call into the toolkit's PDF writer on the window thread, which
// writes the job's page list and cross-reference table, a few lines a page: that pause grows
// with the pages, and passes 200 ms from about 100,000 slips on a busy machine (the README gives
// it, measured).

namespace {

constexpr OrientacionBoleto Orientacion = OrientacionBoleto::Apaisada;
const QString Cola = QStringLiteral("CorvantaBanco");
const QString Entregando = QStringLiteral("Enviando el trabajo a la impresora...");

bool escribir(const QString &ruta, const QString &texto)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) == texto.toUtf8().size();
}

// A cupsd of its own with one queue, the default, that accepts jobs and prints none.
class SistemaImpresion
{
public:
    // In the temporary folder the benchmark was given (scripts/bench gives each program one of its
    // own and removes it whatever happens), never fixed in /tmp.
    SistemaImpresion() : m_dir(QDir::tempPath() + QStringLiteral("/corvanta-banco-cups-XXXXXX"))
    {
        if (geteuid() != 0) {
            m_error = "a private cupsd needs root";
            return;
        }
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        const QString lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/sbin"});
        const QString aceptar =
            QStandardPaths::findExecutable("cupsaccept", {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty() || lpadmin.isEmpty() || aceptar.isEmpty() || !m_dir.isValid()) {
            m_error = "cupsd, lpadmin or cupsaccept is not installed";
            return;
        }
        const QString raiz = m_dir.path();
        for (const char *sub : {"etc/ppd", "spool", "cache", "state", "tmp"})
            QDir().mkpath(raiz + "/" + sub);
        QProcess::execute("chmod", {"755", raiz, raiz + "/etc", raiz + "/etc/ppd", raiz + "/spool",
                                    raiz + "/cache", raiz + "/state"});
        QProcess::execute("chmod", {"1777", raiz + "/tmp"});
        // A socket's path has a limit of about a hundred bytes, which a long TMPDIR passes: the
        // socket is named through this process's descriptor of the folder, a short path whatever
        // the folder's, and goes with the folder.
        m_carpeta = open(QFile::encodeName(raiz).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_carpeta < 0) {
            m_error = "the print service's folder could not be opened";
            return;
        }
        const QString socket =
            QStringLiteral("/proc/%1/fd/%2/cups.sock").arg(getpid()).arg(m_carpeta);
        if (QFile::encodeName(socket).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
            m_error = "the print service's socket path is too long";
            return;
        }
        escribir(raiz + "/cupsd.conf",
                 QStringLiteral("Listen %1\nLogLevel warn\nDefaultAuthType None\n"
                                "WebInterface No\nBrowsing No\nMaxRequestSize 0\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                "  </Limit>\n</Policy>\n")
                     .arg(socket));
        escribir(raiz + "/cups-files.conf",
                 QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/error_log\n"
                                "AccessLog %1/access_log\nPageLog %1/page_log\n")
                     .arg(raiz));
        m_cupsd.start(cupsd, {"-f", "-c", raiz + "/cupsd.conf", "-s", raiz + "/cups-files.conf"});
        QElapsedTimer reloj;
        reloj.start();
        while (!QFile::exists(socket) && reloj.elapsed() < 15000 &&
               m_cupsd.state() != QProcess::NotRunning)
            QThread::msleep(50);
        if (!QFile::exists(socket)) {
            m_error = "cupsd did not start";
            return;
        }
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        // Not enabled: the queue keeps every job it takes.
        if (QProcess::execute(lpadmin, {"-p", Cola, "-v", "cups-pdf:/", "-m",
                                        "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"}) != 0 ||
            QProcess::execute(aceptar, {Cola}) != 0 ||
            QProcess::execute(lpadmin, {"-d", Cola}) != 0) {
            m_error = "the queue could not be made";
            return;
        }
    }
    ~SistemaImpresion()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
        }
        if (m_carpeta >= 0)
            close(m_carpeta);
    }

    const char *error() const { return m_error; }
    static void vaciar()
    {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, Cola.toLocal8Bit().constData(), CUPS_JOBID_ALL, 1);
    }

private:
    QTemporaryDir m_dir;
    int m_carpeta = -1;
    QProcess m_cupsd;
    const char *m_error = nullptr;
};

struct Pausas
{
    qint64 dibujo = 0;
    qint64 cierre = 0;
    qint64 cpuCierre = 0;
    qint64 entrega = 0;
    qint64 duracionEntrega = 0;
    qint64 bytes = 0;
};

// The calling thread's processor time, in microseconds.
qint64 cpuHiloUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

bool entregando()
{
    const QDialog *avance = JobProgress::shown();
    if (!avance)
        return false;
    const auto *texto = avance->findChild<QLabel *>(JobProgress::Controls::label.text());
    return texto && texto->text() == Entregando;
}

// The player's answers while the benchmark prints. The queue holds its jobs unprinted, so the
// program rightly says at the end that the printer is stopped and the sheets wait in its queue:
// that word is answered as the player would, and any other is kept to fail the benchmark. Every
// other modal interaction goes to the desktop's services.
class Respuestas : public UiServices
{
public:
    Respuestas() : m_escritorio(uiServices()) { m_antes = installUiServices(this); }
    ~Respuestas() override { installUiServices(m_antes); }
    Respuestas(const Respuestas &) = delete;
    Respuestas &operator=(const Respuestas &) = delete;

    Answer showMessage(QWidget *, const Message &message) override
    {
        if (!message.text.contains(QStringLiteral("esperan en su cola")) &&
            !message.text.contains(QStringLiteral("espera en su cola")))
            inesperados << message.text;
        return message.defaultAnswer;
    }
    QString openFileName(QWidget *parent, const FileRequest &request) override
    {
        return m_escritorio.openFileName(parent, request);
    }
    QString saveFileName(QWidget *parent, const FileRequest &request) override
    {
        return m_escritorio.saveFileName(parent, request);
    }
    QString folderName(QWidget *parent, const QString &title) override
    {
        return m_escritorio.folderName(parent, title);
    }
    QString inputText(QWidget *parent, const InputRequest &request) override
    {
        return m_escritorio.inputText(parent, request);
    }
    int runModal(QDialog &dialog) override { return m_escritorio.runModal(dialog); }
    QAction *runPopupMenu(QMenu &menu, const QPoint &globalPos) override
    {
        return m_escritorio.runPopupMenu(menu, globalPos);
    }
    bool openUrl(const QUrl &url) override { return m_escritorio.openUrl(url); }

    QStringList inesperados;

private:
    UiServices &m_escritorio;
    UiServices *m_antes = nullptr;
};

Pausas imprimir(int boletos)
{
    static const GeometriaBoleto geometria =
        GeometriaDeDistancias(Orientacion, DistanciasFabrica(Orientacion));
    QWidget ventana;
    ventana.show();
    Pausas p;
    QElapsedTimer reloj;
    QElapsedTimer entrega;
    bool enEntrega = false;
    qint64 ultimo = 0;
    qint64 ultimoCpu = 0;
    QTimer tic;
    tic.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tic, &QTimer::timeout, [&] {
        const qint64 ahora = reloj.elapsed();
        const qint64 pausa = ahora - ultimo;
        ultimo = ahora;
        const qint64 cpu = cpuHiloUs();
        const qint64 pausaCpu = cpu - ultimoCpu;
        ultimoCpu = cpu;
        if (!entregando()) {
            p.dibujo = std::max(p.dibujo, pausa);
        } else if (!enEntrega) {
            enEntrega = true;
            entrega.start();
            p.cierre = pausa;
            p.cpuCierre = pausaCpu;
        } else {
            p.entrega = std::max(p.entrega, pausa);
        }
    });
    reloj.start();
    tic.start(5);
    printWithProgress(&ventana, boletos, [&](PrintStop &detener) {
        PrintSurface &s = printerSurface(detener);
        PrintJob trabajo(s);
        ImprimirCaraBoletos(s, conjuntoBoletos(boletos), 1, boletos, geometria, Orientacion,
                            QStringLiteral("Banco"), [&detener] { detener.page(); });
        // The spool file being written, the newest.
        p.bytes = QDir(QDir::tempPath())
                      .entryInfoList({"corvanta-impresion-*"}, QDir::Files, QDir::Time)
                      .value(0)
                      .size();
        trabajo.end();
    });
    p.entrega = std::max(p.entrega, reloj.elapsed() - ultimo);
    p.duracionEntrega = enEntrega ? entrega.elapsed() : 0;
    return p;
}

} // namespace

static void BM_EntregarTrabajo(benchmark::State &state)
{
    static SistemaImpresion sistema;
    if (sistema.error()) {
        state.SkipWithError(sistema.error());
        return;
    }
    const int boletos = int(state.range(0));
    conjuntoBoletos(boletos);
    Pausas p;
    Respuestas respuestas;
    for (auto _ : state) {
        p = imprimir(boletos);
        SistemaImpresion::vaciar();
    }
    if (!respuestas.inesperados.isEmpty()) {
        // The library may keep the pointer until it reports.
        static std::string dicho;
        dicho = respuestas.inesperados.join(QLatin1Char(' ')).toStdString();
        state.SkipWithError(dicho.c_str());
        return;
    }
    state.counters["pausa_dibujo_ms"] = double(p.dibujo);
    state.counters["pausa_cierre_ms"] = double(p.cierre);
    state.counters["cpu_cierre_ms"] = double(p.cpuCierre) / 1000.0;
    state.counters["pausa_entrega_ms"] = double(p.entrega);
    state.counters["entrega_s"] = double(p.duracionEntrega) / 1000.0;
    state.counters["MB"] = double(p.bytes) / 1e6;
}
// Drawing costs about 3 ms of one core a slip on the README's 8-core machine, so every bet of 14
// triples (597,872 slips, a 900 MB job) takes about half an hour there, past scripts/bench's limit.
// The script runs up to a sixth of it; CORVANTA_BENCH_CONJUNTO_ENTERO=1 adds the whole set.
static void tamanos(benchmark::internal::Benchmark *b)
{
    b->Arg(20000)->Arg(100000);
    if (qEnvironmentVariableIntValue("CORVANTA_BENCH_CONJUNTO_ENTERO") == 1)
        b->Arg(597872);
}
BENCHMARK(BM_EntregarTrabajo)->Apply(tamanos)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    return ejecutarConPintura<QApplication>(argc, argv);
}
