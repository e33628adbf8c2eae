// Prints through a real CUPS queue: the printer step, the page as the printer's driver renders
// it, and a job that reaches the queue whole or not at all, or fails saying why and leaves the
// next one to print.

#include "platform/settings.h"
#include "platform/ui/haltedprinters.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/printthreads.h"
#include "platform/ui/stoppedjobs.h"
#include "printing/cupsprivado.h"
#include "support/errorde.h"
#include "support/pdfwords.h"
#include "support/serviciointermedio.h"
#include "support/testregistry.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

using Boletos = VentanaImprimirBoletos::Controles;
using Rango = DialogoRangoImpresion::Controles;

namespace {

const char *const VariableLleno = "CORVANTA_TEMPORAL_LLENO";
constexpr double Dpi = 144;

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

} // namespace

class TestImpresoraCups : public QObject, private CupsPrivado
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(VariableLleno)) {
            // A child of printsAgainOnceTheTemporaryFolderHasRoom: the parent's cupsd.
            heredar();
            return;
        }
        if (!posible())
            QSKIP("a private cupsd needs root with its capabilities");
        arrancar();
    }

    void printsAtTheMarginPlusTwips()
    {
        QVERIFY(m_activo);
        QVERIFY(printerList().names().contains(Cola));
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        applyPrinterSetting();
        QCOMPARE(currentPrinterName(), Cola);
        QCOMPARE(currentPrinter().printerName(), Cola);

        setPrinterPaper(PrintSurface::PaperA4, PrintSurface::Portrait);
        const QMarginsF margen = currentPrinter().pageLayout().margins(QPageLayout::Point);
        QVERIFY2(margen.left() > 0 && margen.top() > 0, "the queue has no margins");

        printWithProgress(nullptr, 1, [](PrintStop &detener) {
            PrintSurface &s = printerSurface(detener);
            s.box(1440, 1440, 1640, 1640, true);
            s.setFont({"Arial", 14, true});
            s.setCurrentX(2880);
            s.setCurrentY(2880);
            s.print(MarcaBoleto());
            s.endDoc();
        });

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

    // A print to a printer the service stopped (disabled, as an administrator pauses it) says
    // so, and that the job waits in its queue; so does the next start while it waits. Once the
    // printer is started again, the job prints.
    void impresoraDetenidaLoDice()
    {
        QVERIFY(m_activo);
        installPrinterList(nullptr);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const QString cupsdisable =
            QStandardPaths::findExecutable("cupsdisable", {"/usr/sbin", "/sbin"});
        const QString cupsenable =
            QStandardPaths::findExecutable("cupsenable", {"/usr/sbin", "/sbin"});
        QVERIFY(!cupsdisable.isEmpty() && !cupsenable.isEmpty());
        const int completados = trabajosCompletados();
        QCOMPARE(QProcess::execute(cupsdisable, {Cola}), 0);
        const auto enMarcha = qScopeGuard([&] { QProcess::execute(cupsenable, {Cola}); });
        const QString detenida = "La impresora " + Cola + " está detenida: la pusieron en pausa.";
        const QStringList textos = imprimirTres();
        QCOMPARE(textos.size(), 3);
        // Told as the window opens, and with the job that waits once it was sent.
        QCOMPARE(textos.first(), detenida);
        QCOMPARE(textos.last(), detenida + " El trabajo espera en su cola.");

        QStringList alArrancar;
        tellHaltedPrinters([&alArrancar](const QString &texto) { alArrancar << texto; });
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        QCoreApplication::processEvents();
        QCOMPARE(alArrancar,
                 QStringList{detenida + " Un trabajo que se le envió espera en su cola."});
        QCOMPARE(trabajosCompletados(), completados);

        QCOMPARE(QProcess::execute(cupsenable, {Cola}), 0);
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
        const auto imprimir = [](int paginas) {
            return errorDe([&] {
                applyPrinterSetting();
                printWithProgress(nullptr, paginas, [&](PrintStop &detener) {
                    PrintSurface &s = printerSurface(detener);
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
            setPrinterPaper(PrintSurface::PaperA4, PrintSurface::Landscape);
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
};

CORVANTA_TEST_MAIN(TestImpresoraCups)
#include "tst_impresoracups.moc"
