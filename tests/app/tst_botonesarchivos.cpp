/*
 * Drives the main window's two file buttons, the official slip file and the plain text file, from
 * click to file on disk, with scripted answers standing in for the user. Each test first has
 * combinacion() put a conditioned combination in the work folder and in the window's state. The
 * replies are then queued in FakeUi, because the click opens its dialogs and consumes them before
 * returning. What is checked afterwards is the file written, or the refusal shown, along with the
 * messages collected on the way.
 */
#include "app/ui/ventanaprincipal.h"
#include "betfiles/ficherooficial.h"
#include "betfiles/ui/dialogotipoarchivo.h"
#include "betfiles/ui/ventanaficherooficial.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "forecast/ui/cuadrobase.h"
#include "generation/ui/panelboletos.h"
#include "platform/folders.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Boletos = PanelBoletos::Controles;
using Cuadro = CuadroBase::Controles;
using Oficial = VentanaFicheroOficial::Controles;
using TipoArchivo = DialogoTipoArchivo::Controles;

// A saved combination of 203 conditioned columns, one excluded by hand, chosen as played.
void combinacion(VentanaPrincipal &w)
{
    // The work folder must already exist, which init() sees to before each test.
    const QString doc = joinPath(RutaTrabajo(), QStringLiteral("q.tqr"));
    RegCombinacion r;
    writeRecord(doc, 1, r);
    EstadoCombinacion &e = w.estado();
    e.ArchivoCombinacion = doc;
    e.setNombre(QStringLiteral("q"));
    escribirColumnas(joinPath(RutaTrabajo(), QStringLiteral("q.cnd")), 203, {4});
    escribirColumnas(joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp")), 203, {4});
    // The two counts differ by the excluded column: 203 records are in the file, 203 - 1 = 202 are
    // played.
    e.NumRegCnd = 203;
    e.NumColCnd = 202;
    e.setCondicionadas(202);
    w.cuadroBase->setJornadas({"4", "5"});
    // Index 1 of the two entries is "5", the same jornada given to the base below, so the list and
    // the base agree.
    control(w.cuadroBase, Cuadro::listaJornadas)->setCurrentIndex(1);
    control(w.cuadroBase, Cuadro::textoFecha)->setText(QStringLiteral("13/12/15"));
    w.base().setJornada(QStringLiteral("5"));
    e.setAlDirecto(1);
    e.setDobles(0);
    e.setTriples(0);
    clicEnOpcion(w.panelBoletos, Boletos::opcionCondicionada);
}

} // namespace

class TestBotonesArchivos : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Emptied and made again so that no q.* or Cmb.tmp left by one test can feed the next.
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(RutaTrabajo());
    }

    void ficheroOficial()
    {
        QTemporaryDir destino;
        VentanaPrincipal w;
        FakeUi ui;
        combinacion(w);
        QVERIFY(control(w.panelBoletos, Boletos::botonArchivoOficial)->isEnabled());
        ui.modal([&](QDialog &d) {
              auto *v = qobject_cast<VentanaFicheroOficial *>(&d);
              // A dialog of another class gets -1 and is left untouched, so the checks after the
              // click fail instead of a wrong window being filled in.
              if (!v)
                  return -1;
              control(v, Oficial::textoReceptor)->setText(QStringLiteral("12345"));
              control(v, Oficial::textoNombre)->setText(QStringLiteral("oficial"));
              control(v, Oficial::botonGenerar)->click();
              return d.result();
          })
            .answer(Answer::Ok)
            .folder(destino.path())
            .answer(Answer::Yes);
        control(w.panelBoletos, Boletos::botonArchivoOficial)->click();
        QCOMPARE(ui.modals, QStringList{Oficial::ventana.text()});
        QCOMPARE(ui.texts().last(), QStringLiteral("Proceso terminado."));
        QVERIFY(!ui.texts().join("|").contains("Error"));
        FicheroOficial::Lectura l;
        QVERIFY(FicheroOficial::LeerArchivo(destino.filePath("oficial.json"), l));
        // The jornada, 5, appears padded to three digits.
        QCOMPARE(l.cabecera.idSorteo, QStringLiteral("2015/005"));
        QCOMPARE(l.cabecera.totalApuestasSencillas, 202);
        // Eight columns fit on a slip: 202 / 8 = 25.25, so 25 full slips and a last one with the 2
        // columns left over.
        QCOMPARE(l.boletos.size(), 26);
    }

    // A set that needs more slips than the file takes is refused before the window opens,
    // naming the slips it needs.
    void ficheroOficialDemasiadosBoletos()
    {
        VentanaPrincipal w;
        FakeUi ui;
        combinacion(w);
        // Only the count is raised, the files keep their 203 records: 600000 / 8 = 75000 slips,
        // above the 65535 allowed.
        w.estado().NumColCnd = 600000;
        control(w.panelBoletos, Boletos::botonArchivoOficial)->click();
        QVERIFY(ui.modals.isEmpty());
        QCOMPARE(ui.texts(),
                 QStringList{"Las 600.000 apuestas necesitan 75.000 boletos y el número máximo "
                             "de boletos permitidos en el fichero es de 65.535."});
    }

    void archivoTxt()
    {
        QTemporaryDir destino;
        VentanaPrincipal w;
        FakeUi ui;
        combinacion(w);
        ui.modal([](QDialog &d) {
              auto *t = qobject_cast<DialogoTipoArchivo *>(&d);
              if (!t)
                  return -1;
              control(t, TipoArchivo::opcionContinuo)->setChecked(true);
              control(t, TipoArchivo::botonAceptar)->click();
              // The result is read after the click on accept, which is what sets it.
              return d.result();
          }).saveFile(destino.filePath("columnas"));
        control(w.panelBoletos, Boletos::botonArchivoTxt)->click();
        QCOMPARE(int(w.Tipo), 3);
        // The name was answered without an extension, and the file is found with .txt added. Its
        // size is 16 bytes for each of the 202 columns, 3232 in all, so the excluded one is not
        // written.
        QCOMPARE(QFileInfo(destino.filePath("columnas.txt")).size(), 202 * 16);
        QCOMPARE(ui.texts(), QStringList{"Proceso terminado."});
    }
};

CORVANTA_TEST_MAIN(TestBotonesArchivos)
#include "tst_botonesarchivos.moc"
