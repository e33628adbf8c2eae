#include "support/testregistry.h"
#include "support/vigilantecajas.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>

// A box the running test doesn't drive fails the row and is closed, so that the code that showed
// it goes on; a box the test drives, or a modal window that asks nothing, shows as always.
class TestVigilanteCajas : public QObject
{
    Q_OBJECT

    static std::unique_ptr<QDialog> caja(const QString &tipo)
    {
        if (tipo == QLatin1String("mensaje"))
            return std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Corvanta"),
                                                 QStringLiteral("Sin respuesta"), QMessageBox::Ok);
        if (tipo == QLatin1String("entrada"))
            return std::make_unique<QInputDialog>();
        if (tipo == QLatin1String("archivo"))
            return std::make_unique<QFileDialog>();
        auto ventana = std::make_unique<QDialog>();
        ventana->setModal(true);
        return ventana;
    }

    // Closes the dialog once it is the modal window, as a test's handler does.
    static void responder(QDialog *dialogo)
    {
        QTimer::singleShot(0, dialogo, [dialogo] {
            if (QApplication::activeModalWidget() == dialogo)
                dialogo->reject();
            else
                responder(dialogo);
        });
    }

    // Closes the dialog the watcher left open, after the close it queued as the box showed.
    static void respaldo(QDialog *dialogo, bool &cerrada)
    {
        QTimer::singleShot(0, dialogo, [dialogo, &cerrada] {
            if (QApplication::activeModalWidget() != dialogo) {
                respaldo(dialogo, cerrada);
                return;
            }
            QMetaObject::invokeMethod(
                dialogo,
                [dialogo, &cerrada] {
                    cerrada = true;
                    dialogo->reject();
                },
                Qt::QueuedConnection);
        });
    }

private slots:
    void cajaMostrada_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("quien");
        QTest::addColumn<bool>("falla");
        QTest::newRow("mensaje sin nadie") << "mensaje"
                                           << "nadie" << true;
        QTest::newRow("entrada sin nadie") << "entrada"
                                           << "nadie" << true;
        QTest::newRow("archivo sin nadie") << "archivo"
                                           << "nadie" << true;
        QTest::newRow("mensaje conducido") << "mensaje"
                                           << "conducida" << false;
        QTest::newRow("mensaje esperado") << "mensaje"
                                          << "esperada" << false;
        QTest::newRow("ventana modal que no pregunta") << "ventana"
                                                       << "nadie" << false;
    }
    void cajaMostrada()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, quien);
        QFETCH(bool, falla);
        VigilanteCajas vigilante([&] { return quien == QLatin1String("esperada"); });
        const std::unique_ptr<QDialog> dialogo = caja(tipo);
        if (quien == QLatin1String("conducida"))
            VigilanteCajas::conducida(dialogo.get());
        bool dejadaAbierta = false;
        if (falla)
            respaldo(dialogo.get(), dejadaAbierta);
        else
            responder(dialogo.get());
        if (falla)
            QEXPECT_FAIL("", "no handler waits for this box", Continue);
        dialogo->exec();
        // Passes always: with no failure of the watcher before it, an XPASS fails the row.
        QVERIFY2(!dialogo->isVisible(), "the box failed no row");
        QVERIFY2(!dejadaAbierta, "the box was left open for nobody to answer");
    }
};

CORVANTA_TEST_MAIN(TestVigilanteCajas)
#include "tst_vigilantecajas.moc"
