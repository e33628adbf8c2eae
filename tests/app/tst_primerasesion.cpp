/*
 * Drives one session of the main window on an empty data folder and checks the records it leaves
 * on disk. The teams window stores the season text and two teams, a pools jornada is then added
 * with that stored text, and the results window types and saves its column. FakeUi runs a queued
 * handler for the dialog a menu action opens, so each handler has to be queued before its action
 * is triggered. The record files in the season folder carry the state from one step to the next.
 */
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/grid.h"
#include "season/edicionequipos.h"
#include "season/jornadasquiniela.h"
#include "season/registros.h"
#include "season/ui/ventanaequipos.h"
#include "season/ui/ventanaresultadosquiniela.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using Equipos = VentanaEquipos::Controles;
using Menu = MenuPrincipal::Controles;
using Principal = VentanaPrincipal::Controles;
using ResultadosQuiniela = VentanaResultadosQuiniela::Controles;

} // namespace

// A first session on an empty data folder, from the first start to a saved pools result.
class TestPrimeraSesion : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // An empty data folder, as the splash leaves it on a first start.
        QDir(RutaTrabajo()).removeRecursively();
        // A failed check in init makes QtTest skip the test body, so the session never runs
        // without its folder.
        QVERIFY(QDir().mkpath(RutaTrabajo()));
    }

    void aResultSavedInTheFirstSessionKeepsItsColumn()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        QCOMPARE(ui.texts(), QStringList());
        // No team is stored yet, so the season text is empty and the label ends in the bare space.
        QCOMPARE(control(w, Principal::etiquetaTemporada)->text(), QStringLiteral("Temporada "));
        const QString carpeta = joinPath(RutaTrabajo(), w.CarpetaTemporada);

        // The teams window stores the first season text with the first team: the label follows
        // at once, while the window is still open.
        QString etiquetaConElPrimerEquipo;
        // The handler captures the locals by reference. It runs inside the trigger() call below,
        // while they are all alive.
        ui.modal([&](QDialog &d) {
            // QCOMPARE and QVERIFY return without a value, so they can't stand in a handler that
            // returns int. Another dialog leaves the captured label text empty, and the
            // comparisons after the trigger fail.
            if (!qobject_cast<VentanaEquipos *>(&d))
                return 0;
            control(d, Equipos::textoTemporada)->setText("15/16");
            control(d, Equipos::textosCuenta, 0)->setText("20");
            control(d, Equipos::textosCuenta, 1)->setText("22");
            auto *nombre = control(d, Equipos::textosNombre, 0);
            nombre->setText("Betis");
            QTest::keyClick(nombre, Qt::Key_Return);
            etiquetaConElPrimerEquipo = control(w, Principal::etiquetaTemporada)->text();
            nombre = control(d, Equipos::textosNombre, 1);
            nombre->setText("Elche");
            QTest::keyClick(nombre, Qt::Key_Return);
            control(d, Equipos::botonSalir)->click();
            return d.result();
        });
        control(w, Menu::accionEquipos)->trigger();
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(etiquetaConElPrimerEquipo, QStringLiteral("Temporada 15/16"));
        QCOMPARE(w.TextoTemporada, QStringLiteral("15/16"));
        QCOMPARE(readRecords<RegEquipo>(joinPath(carpeta, ArchivoEquipos)).size(), 2);

        // A pools jornada composed as its window does, with the season text of the teams.
        jornadasquiniela::DatosJornada datos;
        datos.jornada = 1;
        datos.fecha = QDate(2015, 8, 23);
        datos.liga1 = 1;
        for (int p = 1; p <= 15; ++p) {
            datos.celdas.push_back({QStringLiteral("L%1").arg(p), QStringLiteral("V%1").arg(p)});
            datos.marcas << QStringLiteral("1");
        }
        // The season text is read back from the teams file, so the jornada can only carry "15/16"
        // if the teams window really stored it.
        jornadasquiniela::agregarJornadaQuiniela(
            carpeta, edicionequipos::leerEquipos(carpeta).temporada, datos);

        const QString signos = QStringLiteral("1X21X21X21X21X");
        ui.modal([&](QDialog &d) {
            auto *resultados = qobject_cast<VentanaResultadosQuiniela *>(&d);
            if (!resultados)
                return 0;
            auto *jornadas = control(resultados, ResultadosQuiniela::listaJornadas);
            jornadas->setCurrentIndex(0);
            // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so
            // the signal is sent by hand.
            emit jornadas->activated(0);
            auto *rejilla = control(resultados, ResultadosQuiniela::rejillaResultados);
            rejilla->setFocus();
            QTest::keyClicks(rejilla, signos);
            // The Pleno al 15 shows "-" until it is cleared and typed.
            QTest::keyClick(rejilla, Qt::Key_Delete);
            QTest::keyClicks(rejilla, QStringLiteral("2m"));
            control(resultados, ResultadosQuiniela::botonGuardar)->click();
            return 0;
        });
        control(w, Menu::accionResultadosQuiniela)->trigger();
        QCOMPARE(ui.texts(), QStringList());
        const QList<RegJornada> jornadas =
            readRecords<RegJornada>(joinPath(carpeta, ArchivoJornadas));
        QCOMPARE(jornadas.size(), 1);
        QCOMPARE(jornadas[0].Temporada.text(), QStringLiteral("15/16"));
        // Positions 0 to 13 hold the fourteen typed signs and position 14 the fifteenth match,
        // which only has to be something other than a blank.
        QCOMPARE(jornadas[0].Columna.text().left(14), signos);
        QVERIFY(jornadas[0].Columna.text().at(14) != QLatin1Char(' '));
    }
};

CORVANTA_TEST_MAIN(TestPrimeraSesion)
#include "tst_primerasesion.moc"
