#include "app/ui/barraherramientas.h"
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "season/registros.h"
#include "support/fakeui.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

const QString Carpeta = QStringLiteral("Temporada1516");

} // namespace

// The results toolbar buttons open their data window with the button shown pressed, and the
// window's "Salir" releases it.
class TestVentanasResultados : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(joinPath(RutaTrabajo(), Carpeta));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
        RegTemporada t;
        t.Carpeta = Carpeta;
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
        escribirJornadasQuiniela(joinPath(joinPath(RutaTrabajo(), Carpeta), ArchivoQuiniela), {4});
    }

    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isWindow() && w->isVisible())
                w->close();
        }
    }

    void botonesDeResultados_data()
    {
        QTest::addColumn<int>("boton");
        QTest::addColumn<int>("pulsado");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("liga") << 9 << 11 << "Form9";
        QTest::newRow("quiniela") << 10 << 12 << "Form7";
        QTest::newRow("clasificación") << 11 << 13 << "Form10";
        QTest::newRow("aciertos") << 12 << 14 << "Form8";
    }

    void botonesDeResultados()
    {
        QFETCH(int, boton);
        QFETCH(int, pulsado);
        QFETCH(QString, ventana);
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        if (ventana == "Form8") // the hit check needs a chosen jornada
            w.cuadroBase->listaJornadas->setCurrentIndex(0);
        bool pulsadoAlAbrir = false;
        int jornadas = -1;
        ui.modal([&](QDialog &d) {
            pulsadoAlAbrir = w.barraHerramientas->pulsado(pulsado);
            if (auto *lista = d.findChild<QComboBox *>(QStringLiteral("Combo2")))
                jornadas = lista->count();
            d.findChild<QPushButton *>(ventana == "Form10" || ventana == "Form8" ? "Command1"
                                                                                 : "Command2")
                ->click();
            return d.result();
        });
        w.pulsarBotonBarra(boton);
        QCOMPARE(ui.modals, QStringList{ventana});
        QVERIFY(pulsadoAlAbrir);
        QVERIFY(!w.barraHerramientas->pulsado(pulsado));
        QCOMPARE(ui.texts(), QStringList());
        if (ventana == "Form7")
            QCOMPARE(jornadas, 1); // the season's pools jornadas
    }
};

CORVANTA_TEST_MAIN(TestVentanasResultados)
#include "tst_ventanasresultados.moc"
