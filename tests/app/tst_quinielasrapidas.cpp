#include "app/ui/ventanaprincipal.h"
#include "common/oledate.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "generation/ui/panelreducir.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/grid.h"
#include "quick/ui/ventanamuyreducida.h"
#include "quick/ui/ventanaquinielabasica.h"
#include "quick/ui/ventanaquinielaporcentajes.h"
#include "quick/ui/ventanatablareducciones.h"
#include "season/registros.h"
#include "support/fakeui.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Carpeta = QStringLiteral("Temporada1516");
const QString AvisoGoles = QStringLiteral(
    "Desde la Temporada 2014/2015 el Pleno al 15 se juega a goles. Tiene que introducir mediante "
    "el teclado los goles que marcará cada equipo con los siguientes valores: 0, 1, 2 o M (si son "
    "más de dos goles)");
const QString MensajeGenerales = QStringLiteral(
    "Este cambio ha llevado consigo modificación en los límites fijados en Condiciones Generales.");
const QString MensajeSeguidos =
    QStringLiteral("Se ha modificado alguna de las condiciones de 'Seguidos'.");
const QString MensajeComparaciones =
    QStringLiteral("Este cambio ha afectado a la condición 'Comparaciones'.");

QString rutaTemporada()
{
    return joinPath(RutaTrabajo(), Carpeta);
}

QString archivoQuiniela()
{
    return joinPath(rutaTemporada(), ArchivoQuiniela);
}

RegPartidoQuiniela partido(int jornada, int numero)
{
    RegPartidoQuiniela r;
    r.Jornada = quint8(jornada);
    r.Marca = QStringLiteral("14");
    r.Partido = quint8(numero);
    r.Fecha = toOleDate(QDate(2015, 10, jornada));
    r.Division = quint8(numero == 15 ? 0 : 1);
    r.EquipoLocal = QStringLiteral("L%1-%2").arg(jornada).arg(numero);
    r.EquipoVisitante = QStringLiteral("V%1").arg(numero);
    return r;
}

// Jornadas 7 and 8 complete, in match order; jornada 9 holds only `cuantos9` records.
void escribirJornadas(const QList<int> &orden7 = {}, int cuantos9 = 0)
{
    QList<RegPartidoQuiniela> registros;
    QList<int> orden = orden7;
    if (orden.isEmpty()) {
        for (int n = 1; n <= 15; ++n)
            orden << n;
    }
    for (int n : orden)
        registros << partido(7, n);
    for (int n = 1; n <= 15; ++n)
        registros << partido(8, n);
    for (int n = 1; n <= cuantos9; ++n)
        registros << partido(9, n);
    writeRecords(archivoQuiniela(), registros);
}

void elegir(VentanaPrincipal &w, const QString &jornada)
{
    QComboBox &lista = *w.cuadroBase->Combo1;
    const int i = lista.findText(jornada);
    QVERIFY(i >= 0);
    lista.setCurrentIndex(i);
    emit lista.activated(i);
}

// Each match marked with one sign, match 1 with "1" and "X", both goals given.
void completarBase(VentanaPrincipal &w)
{
    PronosticoBase &b = w.base();
    for (int m = 0; m < 14; ++m)
        b.setMarcado(m, m % 3, true);
    b.setMarcado(0, 1, true);
    b.setGoles(QStringLiteral("1M"));
    w.QuinComp(0, 3);
}

const QString Terminado = QStringLiteral("Proceso terminado. Ya puede imprimir sus boletos");

// Matches 1 to 4 triples, the rest "1": 81 columns al directo.
void cuatroTriples(VentanaPrincipal &w)
{
    PronosticoBase &b = w.base();
    for (int m = 0; m < 14; ++m)
        for (int s = 0; s < 3; ++s)
            b.setMarcado(m, s, m < 4 || s == 0);
    b.setGoles(QStringLiteral("1M"));
    w.QuinComp(0, 3);
}

} // namespace

class TestQuinielasRapidas : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    std::unique_ptr<VentanaPrincipal> ventana(FakeUi &ui)
    {
        escribirJornadas();
        auto w = std::make_unique<VentanaPrincipal>();
        w->Cargar({});
        w->show();
        elegir(*w, "7");
        cuatroTriples(*w);
        w->GuardarComo();
        Q_UNUSED(ui);
        return w;
    }

    template <class V> V *abrir(VentanaPrincipal &w, int indice)
    {
        w.SSTab1->Command3[indice]->click();
        return w.findChild<V *>(QString(), Qt::FindDirectChildrenOnly);
    }

private slots:
    void init()
    {
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(rutaTemporada());
        for (const char *app : {Settings::kMainApp, Settings::kProgramApp})
            QFile::remove(Settings::filePath(QString::fromLatin1(app)));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
        Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Actualizar"),
                       QStringLiteral("NO"));
        RegTemporada t;
        t.Carpeta = Carpeta;
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
    }

    void tabla()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        w.Command25_Click();
        auto *t = w.findChild<VentanaTablaReducciones *>();
        QVERIFY(t && t->isVisible());
        w.Command25_Click();
        QCOMPARE(w.findChildren<VentanaTablaReducciones *>().size(), 1);
    }

    void muyReducida()
    {
        FakeUi ui;
        ui.saveFile(m_dir.filePath(QStringLiteral("muy.tqr")));
        auto w = ventana(ui);
        auto *v = abrir<VentanaMuyReducida>(*w, 1);
        QVERIFY(v);
        QVERIFY(w->estado().MuyReducidaAbierta);
        QVERIFY(v->Command1->isEnabled());
        v->Option1[1]->setChecked(true);
        QPointer<QWidget> abierta(v);
        v->Command1_Click();
        QVERIFY2(ui.texts().contains(Terminado), qPrintable(ui.texts().join('|')));
        QVERIFY(!w->estado().MuyReducidaAbierta);
        QCOMPARE(w->estado().NumColRed, 3);
        QVERIFY(w->estado().guardada());
    }

    void porcentajes()
    {
        FakeUi ui;
        ui.saveFile(m_dir.filePath(QStringLiteral("porc.tqr")));
        auto w = ventana(ui);
        auto *v = abrir<VentanaQuinielaPorcentajes>(*w, 2);
        QVERIFY(v);
        for (int m = 0; m < 4; ++m) {
            v->MSFlexGrid8->setText(m, 1, "50");
            v->MSFlexGrid8->setText(m, 2, "30");
            v->MSFlexGrid8->setText(m, 3, "20");
        }
        v->Text1->setText("8");
        v->sorteo = SorteoConSemilla(3);
        v->Command1_Click();
        QVERIFY2(ui.texts().contains(Terminado), qPrintable(ui.texts().join('|')));
        // A short run is reported and played as it is.
        QCOMPARE(w->estado().NumColCnd, w->estado().NumColPorcentajes);
        QCOMPARE(ui.texts().size() == 1, w->estado().NumColCnd == 8);
        QCOMPARE(w->estado().CombPorcentajes, quint8(1));
        QVERIFY(w->juegaCondicionada());
    }

    void basica()
    {
        FakeUi ui;
        ui.saveFile(m_dir.filePath(QStringLiteral("basica.tqr")));
        auto w = ventana(ui);
        auto *v = abrir<VentanaQuinielaBasica>(*w, 0);
        QVERIFY(v);
        QVERIFY(w->estado().BasicaAbierta);
        v->Text1->setText("16");
        v->Command1_Click();
        QVERIFY2(ui.texts().contains(Terminado), qPrintable(ui.texts().join('|')));
        QVERIFY(!w->estado().BasicaAbierta);
        QCOMPARE(w->estado().NumColCnd, 16);
        QVERIFY(w->juegaCondicionada());
    }
};

QTEST_MAIN(TestQuinielasRapidas)
#include "tst_quinielasrapidas.moc"
