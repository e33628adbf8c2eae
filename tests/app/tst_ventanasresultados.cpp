/*
 * Presses toolbar buttons 9 to 12 of a real main window and checks that each opens the expected
 * modal dialog, that a toolbar control is checked while the dialog is up, and that leaving the
 * dialog unchecks it again. Before each row init() rebuilds a small season on disk, which the main
 * window is then loaded over. The data table supplies the button, the control index, the window
 * title and the name of the exit button, so one test body serves the four windows. What happens
 * inside the dialog is scripted through FakeUi and judged once the button press has returned.
 */
#include "app/ui/barraherramientas.h"
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "results/ui/ventanacomprobacionaciertos.h"
#include "season/registros.h"
#include "season/ui/ventanaclasificacion.h"
#include "season/ui/ventanaresultadosliga.h"
#include "season/ui/ventanaresultadosquiniela.h"
#include "support/control.h"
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

using Aciertos = VentanaComprobacionAciertos::Controles;
using Herramientas = BarraHerramientas::Controles;
using Clasificacion = VentanaClasificacion::Controles;
using Cuadro = CuadroBase::Controles;
using ResultadosLiga = VentanaResultadosLiga::Controles;
using ResultadosQuiniela = VentanaResultadosQuiniela::Controles;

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
        // QtTest calls init() before each data row, so wiping the work folder first keeps files
        // written by one row out of the next.
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(joinPath(RutaTrabajo(), Carpeta));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
        RegTemporada t;
        t.Carpeta = Carpeta;
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
        // A single jornada is stored, number 4. The "quiniela" row relies on this when it expects
        // one entry in the window's jornada list.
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
        // The exit button travels as a name because the four windows have different Controles
        // types, while a QTest column has one fixed type.
        QTest::addColumn<QByteArray>("salir");
        // In these rows the checked control's index is the button number plus two: button 9 goes
        // with control 11, button 12 with control 14.
        QTest::newRow("liga") << 9 << 11 << ResultadosLiga::ventana.text()
                              << QByteArray(ResultadosLiga::botonSalir.name);
        QTest::newRow("quiniela") << 10 << 12 << ResultadosQuiniela::ventana.text()
                                  << QByteArray(ResultadosQuiniela::botonSalir.name);
        QTest::newRow("clasificación") << 11 << 13 << Clasificacion::ventana.text()
                                       << QByteArray(Clasificacion::botonSalir.name);
        QTest::newRow("aciertos") << 12 << 14 << Aciertos::ventana.text()
                                  << QByteArray(Aciertos::botonSalir.name);
    }

    void botonesDeResultados()
    {
        QFETCH(int, boton);
        QFETCH(int, pulsado);
        QFETCH(QString, ventana);
        QFETCH(QByteArray, salir);
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        if (ventana == Aciertos::ventana.text()) // the hit check needs a chosen jornada
            control(w.cuadroBase, Cuadro::listaJornadas)->setCurrentIndex(0);
        // The script stores what it sees in locals that are compared later. QCOMPARE and QVERIFY
        // leave with a plain return on failure, which doesn't fit a lambda that returns an int.
        bool pulsadoAlAbrir = false;
        int jornadas = -1;
        // The script has to be queued before the button press, since the dialog opens and ends
        // inside pulsarBotonBarra().
        ui.modal([&](QDialog &d) {
            pulsadoAlAbrir = control(w, Herramientas::botones, pulsado)->isChecked();
            // The cast succeeds for the quiniela window alone. In the other rows jornadas stays at
            // -1 and is not compared.
            if (auto *quiniela = qobject_cast<VentanaResultadosQuiniela *>(&d))
                jornadas = control(quiniela, ResultadosQuiniela::listaJornadas)->count();
            control<QPushButton>(d, salir.constData())->click();
            return d.result();
        });
        w.pulsarBotonBarra(boton);
        // Comparing the whole list checks two things at once: the right window opened, and no
        // second modal came before or after it.
        QCOMPARE(ui.modals, QStringList{ventana});
        QVERIFY(pulsadoAlAbrir);
        QVERIFY(!control(w, Herramientas::botones, pulsado)->isChecked());
        QCOMPARE(ui.texts(), QStringList());
        if (ventana == ResultadosQuiniela::ventana.text())
            QCOMPARE(jornadas, 1); // the season's pools jornadas
    }
};

CORVANTA_TEST_MAIN(TestVentanasResultados)
#include "tst_ventanasresultados.moc"
