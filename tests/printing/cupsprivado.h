#pragma once

// A private print service for the tests that print through a real queue: a cupsd of the test's
// own on a socket under /tmp, with one PDF queue, the system's default, that CUPS_SERVER names.
// It needs root with its capabilities; a child program of such a test reuses its parent's. The
// tests that use it share the PDF printer's output folder, so CTest runs them one at a time.

#include "columns/boletos.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printthreads.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "support/capacidades.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/midjobcheck.h"
#include "support/waits.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

class CupsPrivado
{
public:
    inline static const QString Cola = QStringLiteral("CorvantaPrueba");

    ~CupsPrivado()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(kLongWaitMs))
                m_cupsd.kill();
        }
        for (const QString &f : std::as_const(m_nuevos))
            QFile::remove(m_salida + "/" + f);
    }

    // Whether this user can run one: root with its capabilities.
    static bool posible() { return geteuid() == 0 && pasaPorEncimaDeLosPermisos(); }

    // Starts the service and adds the queue (QVERIFY on failure); activo() says it went.
    void arrancar()
    {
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

    // In a child program started by a test: the parent's service, which CUPS_SERVER names.
    void heredar() { m_activo = true; }
    bool activo() const { return m_activo; }

    const QString &socket() const { return m_socket; }
    QTemporaryDir &carpeta() { return *m_dir; }
    pid_t proceso() const { return pid_t(m_cupsd.processId()); }
    QProcess &cupsd() { return m_cupsd; }
    // Points the program at the service itself again.
    void directo() const { qputenv("CUPS_SERVER", m_socket.toLocal8Bit()); }

    // Starts the service and waits until it answers.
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

    // Stops the service as the system does (SIGTERM) or kills it.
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
    void borrarCola() { QCOMPARE(QProcess::execute(m_lpadmin, {"-x", Cola}), 0); }
    void rechazar(bool rechaza)
    {
        QCOMPARE(QProcess::execute(rechaza ? m_cupsreject : m_cupsaccept, {Cola}), 0);
    }

    // Whether the service's process `cupsd` is stopped (SIGSTOP): a child's parent's too.
    static bool parado(pid_t cupsd)
    {
        QFile estado(QStringLiteral("/proc/%1/stat").arg(cupsd));
        if (!estado.open(QIODevice::ReadOnly))
            return false;
        const QByteArray linea = estado.readAll();
        const qsizetype fin = linea.lastIndexOf(')');
        return fin > 0 && linea.mid(fin + 2, 1) == "T";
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

    // Every job the queue has had, finished or not; those completed; those of `cuales`.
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
    // is whole: its name in `nuevo`, in salida().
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
    const QString &salida() const { return m_salida; }

    // The spool files of the program's prints in the temporary folder.
    static QFileInfoList spool()
    {
        return QDir(QDir::tempPath())
            .entryInfoList({"corvanta-impresion-*"}, QDir::Files | QDir::Hidden);
    }

    // Whether the progress window shows the hand-off to the print system.
    static bool entregando()
    {
        return JobProgress::shown() &&
               control(*JobProgress::shown(), JobProgress::Controls::label)->text() ==
                   QStringLiteral("Enviando el trabajo a la impresora...");
    }

    // "Todos los boletos" in the range dialog.
    static int todosLosBoletos(QDialog &d)
    {
        control(d, DialogoRangoImpresion::Controles::botonAceptar)->click();
        return d.result();
    }

    // "Imprimir Todos" on three slips, `entrega` (when given) run as the job is handed to the
    // print system: the texts of the boxes shown.
    static QStringList imprimirTres(const std::function<void()> &entrega = {})
    {
        QTemporaryDir dir;
        const QString corto = dir.filePath("corto.cnd");
        escribirColumnas(corto, 3 * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{corto, 3 * 8, 3 * 8};
                                  },
                                  [] { return QString("Q"); }});
        FakeUi ui;
        v.show();
        // What the window's look at the printers says comes before the player prints.
        static_cast<void>(QTest::qWaitFor([] { return printThreadsRunning() == 0; }, kLongWaitMs));
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        std::optional<MidJobCheck> alEntregar;
        if (entrega)
            alEntregar.emplace(&CupsPrivado::entregando, entrega);
        control(v, VentanaImprimirBoletos::Controles::botonImprimirTodos)->click();
        return ui.texts();
    }

    static bool escribir(const QString &ruta, const QString &texto)
    {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) == texto.toUtf8().size();
    }

protected:
    static bool pdfEntero(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF");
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
