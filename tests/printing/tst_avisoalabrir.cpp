// The print windows tell, as they open, a printer that stopped since it was last told.

#include "platform/ui/printthreads.h"
#include "platform/ui/stoppedjobs.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "printing/ui/ventanaimprimirpapel.h"
#include "support/fakeui.h"
#include "support/guardwaits.h"
#include "support/serviciofalso.h"
#include "support/testregistry.h"
#include "support/ventanasimpresion.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cups/ipp.h>
#include <memory>

namespace {

// The words in «» are the mensajeImpresora given to the stopped service below. The state reason
// "paused" is not part of the text, so the notice has to carry the message and not the reason.
const QString Detenida =
    QStringLiteral("La impresora Falsa está detenida y el servicio de impresión dice «Backend "
                   "failed».");

// Builds either print window behind their common base, so one test body serves both. The window is
// already shown on return, and the caller owns it: letting the pointer go destroys the window and
// ends that opening.
std::unique_ptr<MarcoImpresion> abrir(bool papel)
{
    std::unique_ptr<MarcoImpresion> v;
    if (papel)
        v = std::make_unique<VentanaImprimirPapel>(sinDocumento());
    else
        v = std::make_unique<VentanaImprimirBoletos>(sinDocumento());
    v->show();
    return v;
}

} // namespace

class TestAvisoAlAbrir : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every row, so a row with an empty "elegida" has no stored printer rather than
    // the one an earlier row saved.
    void init() { Settings::remove(Settings::kMainApp, "Valores", "Impresora"); }

    void avisaAlAbrir_data()
    {
        QTest::addColumn<bool>("papel");
        QTest::addColumn<QString>("elegida");
        // True when a job titled by stoppedjobs::uniqueTitle waits in the queue, which adds the
        // second sentence to the notice.
        QTest::addColumn<bool>("nuestro");
        QTest::addColumn<QString>("aviso");
        const QString conTrabajo = Detenida + " Un trabajo que se le envió espera en su cola.";
        QTest::newRow("boletos, trabajo nuestro esperando") << false << "" << true << conTrabajo;
        QTest::newRow("papel, trabajo nuestro esperando") << true << "" << true << conTrabajo;
        QTest::newRow("papel, la elegida detenida") << true << "Falsa" << false << Detenida;
        QTest::newRow("boletos, la predeterminada detenida")
            << false << "Predeterminada del sistema" << false << Detenida;
    }

    // A printer that prints at one opening and has stopped by the next is told then, in the
    // print service's words, while the window answers; the opening after says nothing again.
    void avisaAlAbrir()
    {
        QFETCH(bool, papel);
        QFETCH(QString, elegida);
        QFETCH(bool, nuestro);
        QFETCH(QString, aviso);
        if (!elegida.isEmpty())
            Settings::save(Settings::kMainApp, "Valores", "Impresora", elegida);
        QTemporaryDir dir;
        ServicioFalso enMarcha(dir.filePath("marcha.sock"), {});
        ServicioFalso::Conducta conducta;
        conducta.estadoImpresora = IPP_PSTATE_STOPPED;
        conducta.razonesImpresora = {"paused"};
        conducta.mensajeImpresora = "Backend failed";
        ServicioFalso detenida(dir.filePath("detenida.sock"), conducta);
        QVERIFY(enMarcha.escuchando() && detenida.escuchando());
        const QByteArray titulo =
            stoppedjobs::uniqueTitle("Corvanta", "0123abcd-1111-2222-3333-444455556666");
        for (ServicioFalso *s : {&enMarcha, &detenida}) {
            // Both services get the job, so between the first and second openings only the
            // printer's state differs.
            if (nuestro)
                s->crearRetenido(titulo, IPP_JSTATE_PENDING);
        }
        // The variable belongs to the whole process. The guard unsets it even when a failed
        // QCOMPARE leaves the test early.
        const auto sinServicio = qScopeGuard([] { qunsetenv("CUPS_SERVER"); });
        FakeUi ui;
        // Asked off the window thread: nothing is said while the window opens.
        bool alMostrar = false;
        const auto aperturaCon = [&](ServicioFalso &servicio) {
            qputenv("CUPS_SERVER", QFile::encodeName(servicio.ruta()));
            // Texts pile up in ui across openings; counting them first lets each call return just
            // its own.
            const qsizetype antes = ui.texts().size();
            const auto v = abrir(papel);
            alMostrar = alMostrar || ui.texts().size() != antes;
            // A timeout is not reported here: it would surface as a missing notice in the
            // comparison. Events are then processed while the window still exists, so that
            // anything queued for its thread can run.
            static_cast<void>(
                QTest::qWaitFor([] { return printThreadsRunning() == 0; }, kGuardWaitMs));
            QCoreApplication::processEvents();
            return ui.texts().mid(antes);
        };
        QCOMPARE(aperturaCon(enMarcha), QStringList());
        QCOMPARE(aperturaCon(detenida), QStringList{aviso});
        QCOMPARE(aperturaCon(detenida), QStringList());
        QVERIFY(!alMostrar);
    }
};

CORVANTA_TEST_MAIN(TestAvisoAlAbrir)
#include "tst_avisoalabrir.moc"
