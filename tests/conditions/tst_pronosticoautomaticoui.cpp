// The automatic base forecast page, the weighting window, the two-team panel, the match
// history and the automatic percentages of the sums page, driven like the user does.

#include "common/oledate.h"
#include "common/recordfile.h"
#include "conditions/ui/paginasumas.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/graficopuestos.h"
#include "forecast/ui/pestanasbase.h"
#include "forecast/ui/ventanaponderacion.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/principalsimulada.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using Base = PestanasBase::Controles;
using Cuadro = CuadroBase::Controles;
using Ponderar = VentanaPonderacion::Controles;

namespace {

const QString AvisoListas =
    QStringLiteral("Debe seleccionar el número de Dobles y Triples que va a tener la combinación.");
const QString AvisoSinDivision = QStringLiteral(
    "El número de dobles y triples seleccionados sólo se generarán correctamente si en la "
    "quiniela no entran más que equipos de 1ª o 2ª División.");

// A main window for the tests: it hands out a season folder and name chosen by the test and
// records calls to QuinComp. The tests read quinComps to tell whether a generation went through or
// was refused.
class Principal : public PrincipalSimulada
{
public:
    QString ruta;
    QString textoTemporada = QStringLiteral("Temporada 15/16");
    QList<std::pair<int, int>> quinComps;
    QString rutaTemporada() const override { return ruta; }
    QString temporada() const override { return textoTemporada; }
    void QuinComp(int fila, int columna) override { quinComps.append({fila, columna}); }
};

// Builds a first-division club. Numbers are narrowed to a byte, so callers must keep them within 0
// to 255. The first `jornadas` entries of PosJornada get the same place; the rest keep their
// default.
RegEquipo club(const QString &nombre, int valoracion, int puntos, int jornadas = 0, int puesto = 1)
{
    RegEquipo r;
    r.Temporada = QStringLiteral("15/16");
    r.Equipo = nombre;
    r.Division = 1;
    r.Valoracion = quint8(valoracion);
    r.Puntos = quint8(puntos);
    r.Posicion = quint8(puesto);
    for (int e = 0; e < jornadas; ++e)
        r.PosJornada[e] = quint8(puesto);
    return r;
}

// Builds a league match of division 1. temporada defaults to the season used by club(), and
// historico passes another to build an older meeting.
RegPartidoLiga liga(int jornada, const QString &local, const QString &visitante, int g1, int g2,
                    QDate fecha, const char *temporada = "15/16")
{
    RegPartidoLiga p;
    p.Jornada = quint8(jornada);
    p.Marca = MarcaLiga;
    p.Division = 1;
    p.Temporada = QString::fromLatin1(temporada);
    p.Fecha = toOleDate(fecha);
    p.EquipoLocal = local;
    p.EquipoVisitante = visitante;
    p.GolesLocal = quint8(g1);
    p.GolesVisitante = quint8(g2);
    return p;
}

// Gives the marked signs of a row in the fixed order 1, X, 2, so a full row reads "1X2" and an
// unmarked one is empty.
QString signos(const PronosticoBase &base, int m)
{
    QString s;
    const char *const letras[] = {"1", "X", "2"};
    for (int k = 0; k < 3; ++k)
        if (base.marcado(m, k))
            s += QLatin1String(letras[k]);
    return s;
}

// The key is decoded as UTF-8 because names such as "MaxJor1ª" have a character outside ASCII. The
// number is stored as text.
void ajuste(const char *clave, int valor)
{
    Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QString::fromUtf8(clave),
                   QString::number(valor));
}

} // namespace

class TestPronosticoAutomaticoUi : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // m_principal is declared before m_ventana so that it outlives the window, whose widgets were
    // built with references to it. m_cuadro and m_pestanas are plain pointers to children of that
    // window, renewed by init for each test.
    std::unique_ptr<Principal> m_principal;
    std::unique_ptr<QWidget> m_ventana;
    CuadroBase *m_cuadro = nullptr;
    PestanasBase *m_pestanas = nullptr;

    // Match i is "L<i>" - "V<i>" of división 1, rows listed in `sinDivision` of "Otros Equipos".
    void jornada(const QList<int> &sinDivision = {})
    {
        // A row listed in sinDivision gets division 0, which the tests treat as a row the ratings
        // cannot settle.
        std::array<std::optional<PronosticoBase::Partido>, PronosticoBase::Filas> filas{};
        for (int i = 0; i < PronosticoBase::Filas; ++i)
            filas[i] =
                PronosticoBase::Partido{QStringLiteral("L%1").arg(i), QStringLiteral("V%1").arg(i),
                                        sinDivision.contains(i) ? 0 : 1};
        m_principal->base().setPartidos(filas);
    }

    // Home club i rated `margenes[i]` - 8 above its visitor (no points, no form), so the margins
    // are those given.
    void equipos(const QList<int> &margenes)
    {
        // Visitors are rated 50 and the page adds 8 for playing at home, so a margin of 31 needs
        // 31 - 8 + 50 = 73. The rating is a byte, which puts the lowest usable margin at -42.
        QList<RegEquipo> r;
        for (int i = 0; i < margenes.size(); ++i)
            r << club(QStringLiteral("L%1").arg(i), margenes[i] - 8 + 50, 0)
              << club(QStringLiteral("V%1").arg(i), 50, 0);
        writeRecords(joinPath(m_principal->ruta, ArchivoEquipos), r);
    }

private slots:
    void init()
    {
        m_principal = std::make_unique<Principal>();
        m_principal->ruta = joinPath(m_dir.path(), QStringLiteral("Temporada1516"));
        // m_dir lasts as long as the test object, so the season folder is emptied here; otherwise
        // a test would read the teams or league file of an earlier one. This also removes the
        // folder that informacion leaves in place of the league file.
        QDir(m_principal->ruta).removeRecursively();
        QDir().mkpath(m_principal->ruta);
        m_ventana = std::make_unique<QWidget>();
        m_cuadro = new CuadroBase(m_principal->base(), m_ventana.get());
        m_pestanas = new PestanasBase(*m_principal, *m_cuadro, m_ventana.get());
        m_pestanas->setGeometry(rectTwips(4800, 0, 6600, 7750));
        m_pestanas->disponer();
        m_ventana->resize(twipsToPixels(11500), twipsToPixels(8000));
        m_ventana->show();
        // Tab 1 holds the automatic forecast; informacion and historico switch to tab 0.
        m_pestanas->setCurrentIndex(1);
        jornada();
    }
    void cleanup()
    {
        // The window goes first: its widgets refer to objects owned by m_principal.
        m_ventana.reset();
        m_principal.reset();
    }

    void estadoInicial()
    {
        QVERIFY(control(*m_pestanas, Base::opcionesLimites, 0)->isChecked());
        for (QWidget *w : {static_cast<QWidget *>(control(*m_pestanas, Base::listasLimites, 0)),
                           static_cast<QWidget *>(control(*m_pestanas, Base::listasLimites, 1)),
                           static_cast<QWidget *>(control(*m_pestanas, Base::listaSorpresas)),
                           static_cast<QWidget *>(control(*m_pestanas, Base::etiquetasLimites, 2))})
            QVERIFY(!w->isEnabled());
        QCOMPARE(control(*m_pestanas, Base::listaSorpresas)->count(), 0);
        QVERIFY(!control(*m_pestanas, Base::casillaPonderar)->isChecked());
        QCOMPARE(control(*m_pestanas, Base::botonGenerarAutomatico)->text(),
                 QStringLiteral("&Generar automáticamente"));
        control(*m_pestanas, Base::opcionesLimites, 1)->click();
        QVERIFY(control(*m_pestanas, Base::listasLimites, 0)->isEnabled() &&
                control(*m_pestanas, Base::listaSorpresas)->isEnabled());
        control(*m_pestanas, Base::listasLimites, 0)->setCurrentIndex(3);
        control(*m_pestanas, Base::opcionesLimites, 0)->click();
        // Going back to no limits also drops the pick made before, leaving index -1.
        QCOMPARE(control(*m_pestanas, Base::listasLimites, 0)->currentIndex(), -1);
        QVERIFY(!control(*m_pestanas, Base::etiquetasLimites, 0)->isEnabled());
    }

    void listaSorpresas()
    {
        control(*m_pestanas, Base::opcionesLimites, 1)->click();
        auto elegir = [&](int i, int valor) {
            // QComboBox does not emit activated when code changes the index, so the page's
            // response to a user's pick is called by hand in the next line.
            control(*m_pestanas, Base::listasLimites, i)->setCurrentIndex(valor);
            m_pestanas->elegirLimite(i);
        };
        elegir(0, 4);
        QCOMPARE(control(*m_pestanas, Base::listaSorpresas)->count(), 4); // 0..3
        QVERIFY(control(*m_pestanas, Base::listaSorpresas)->isEnabled());
        elegir(1, 12); // 4 + 12 > 14: doubles become 2
        QCOMPARE(control(*m_pestanas, Base::listasLimites, 0)->currentText(), QStringLiteral("2"));
        // With 2 doubles and 12 triples a single entry is left, so there is no choice to make: the
        // list is disabled and shows nothing.
        QCOMPARE(control(*m_pestanas, Base::listaSorpresas)->count(), 1);
        QVERIFY(!control(*m_pestanas, Base::listaSorpresas)->isEnabled());
        QVERIFY(!control(*m_pestanas, Base::etiquetasLimites, 2)->isEnabled());
        QCOMPARE(control(*m_pestanas, Base::listaSorpresas)->currentIndex(), -1);
    }

    // "Sorpresas" takes only ASCII digits, and a number past what the limits allow is refused
    // at "Generar automáticamente" with the range, the base left as it was.
    void sorpresasEscritas_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("letras") << QStringLiteral("abc") << QString() << QString();
        QTest::newRow("cifras anchas") << QStringLiteral("１２") << QString() << QString();
        QTest::newRow("por encima del máximo")
            << QStringLiteral("9") << QStringLiteral("9")
            << QStringLiteral("El número de Sorpresas tiene que estar entre 0 y 3: \"9\" no lo "
                              "es.");
    }
    void sorpresasEscritas()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        QFETCH(QString, mensaje);
        FakeUi ui;
        // The X on match 0 is a marker: finding it intact after the click shows that the refused
        // generation did not touch the base.
        m_principal->base().setMarcado(0, 1, true);
        control(*m_pestanas, Base::opcionesLimites, 1)->click();
        control(*m_pestanas, Base::listasLimites, 0)->setCurrentIndex(4);
        m_pestanas->elegirLimite(0);
        QComboBox *sorpresas = control(*m_pestanas, Base::listaSorpresas);
        QCOMPARE(sorpresas->count(), 4); // 0..3
        for (const QChar c : tecleado)   // fullwidth digits are no key of QTest's table
            QTest::sendKeyEvent(QTest::Click, sorpresas->lineEdit(), Qt::Key_unknown, QString(c),
                                {});
        // The box must drop letters and fullwidth digits as they are typed, while 9 is accepted
        // here and refused later, at generation.
        QCOMPARE(sorpresas->currentText(), queda);
        // Rows with no message are about the typing itself and end before the button.
        if (mensaje.isEmpty())
            return;
        control(*m_pestanas, Base::botonGenerarAutomatico)->click();
        QCOMPARE(ui.texts(), QStringList{mensaje});
        QCOMPARE(signos(m_principal->base(), 0), QStringLiteral("X"));
        QVERIFY(m_principal->quinComps.isEmpty());
    }

    void conLimitesSinListas()
    {
        FakeUi ui;
        m_principal->base().setMarcado(0, 1, true);
        // Limits are on but neither list has a pick, so the click must stop at the warning.
        control(*m_pestanas, Base::opcionesLimites, 1)->click();
        control(*m_pestanas, Base::botonGenerarAutomatico)->click();
        QCOMPARE(ui.texts(), QStringList{AvisoListas});
        QCOMPARE(signos(m_principal->base(), 0), QStringLiteral("X"));
        QVERIFY(m_principal->quinComps.isEmpty());
    }

    void sinLimites()
    {
        FakeUi ui;
        jornada({5});
        equipos({31, 30, 12, 11, -11, 0, -12, -30, -31, 40, 40, 40, 40, 40});
        // Step 3 is enabled and the combination marked as saved beforehand, so that the checks
        // below can see generation turn both off.
        m_principal->estado().setPasoHabilitado(3, true);
        m_principal->estado().setGuardada(true);
        int sorteos = 0;
        // sorteo replaces the random draw: 1 selects the X, and the counter shows it is called
        // once, for row 5, the row without a division.
        m_pestanas->sorteo = [&] { return ++sorteos, 1; };
        control(*m_pestanas, Base::botonGenerarAutomatico)->click();
        QVERIFY(ui.texts().isEmpty()); // no message for "Otros Equipos" here
        QCOMPARE(sorteos, 1);
        // The bands run as follows: above 30 "1", 12 to 30 "1X", -11 to 11 "1X2", -30 to -12 "X2",
        // below -30 "2". Margins sit on both sides of each edge, so 30 gives "1X" and 31 gives
        // "1". Row 5 has its X from the draw, not from its margin of 0.
        const QStringList esperado{"1", "1X", "1X", "1X2", "1X2", "X", "X2", "X2", "2"};
        for (int i = 0; i < esperado.size(); ++i)
            QCOMPARE(signos(m_principal->base(), i), esperado[i]);
        const EstadoCombinacion &e = m_principal->estado();
        QVERIFY(e.pasoHabilitado(1) && e.pasoHabilitado(2) && !e.pasoHabilitado(3));
        QVERIFY(!e.guardada());
        QVERIFY(e.CambiosQB);
        QCOMPARE(m_principal->quinComps.size(), 1);
    }

    void conLimites()
    {
        FakeUi ui;
        jornada({0});
        // Rows with the smallest margins, sign ignored, get the widest forecasts. Margin 1 in row
        // 13 takes a triple and 2, 3, -4 and 5 take the four doubles; larger ones get a single
        // sign, "2" when negative. Row 0 has the smallest margin of the lot, 0, and so uses up one
        // of the two triples though its sign comes from the draw.
        equipos({0, 40, -39, 38, -37, 36, 35, -34, 33, 5, -4, 3, 2, 1});
        control(*m_pestanas, Base::opcionesLimites, 1)->click();
        control(*m_pestanas, Base::listasLimites, 0)->setCurrentIndex(4);
        m_pestanas->elegirLimite(0);
        control(*m_pestanas, Base::listasLimites, 1)->setCurrentIndex(2);
        m_pestanas->elegirLimite(1);
        m_pestanas->sorteo = [] { return 0; };
        control(*m_pestanas, Base::botonGenerarAutomatico)->click();
        QCOMPARE(ui.texts(), QStringList{AvisoSinDivision});
        const QStringList esperado{"1", "1", "2",  "1",  "2",  "1",  "1",
                                   "2", "1", "1X", "X2", "1X", "1X", "1X2"};
        QStringList obtenido;
        for (int i = 0; i < 14; ++i)
            obtenido << signos(m_principal->base(), i);
        // Row 0 keeps its random "1", so only the smallest margin's row is left for a triple.
        QCOMPARE(obtenido, esperado);
    }

    void ponderacionCerradaEnSeguida()
    {
        FakeUi ui;
        equipos(QList<int>(14, 20));
        control(*m_pestanas, Base::casillaPonderar)->setChecked(true);
        QStringList nombres;
        // Registered before the click, since the weighting window opens during it.
        ui.modal([&](QDialog &d) {
            auto &v = static_cast<VentanaPonderacion &>(d);
            nombres << control(v, Ponderar::etiquetaPartido)->text()
                    << control(v, Ponderar::etiquetasEquipos, 0)->text()
                    << control(v, Ponderar::etiquetasEquipos, 1)->text();
            // QVERIFY returns with no value on failure, which would not compile in a handler that
            // returns int; the inner void lambda takes that return.
            [&] {
                QVERIFY(!control(v, Ponderar::botonAnterior)->isEnabled() &&
                        control(v, Ponderar::botonSiguiente)->isEnabled());
            }();
            // Ticked boxes that are never stored give no weight.
            control(v, Ponderar::casillas, 0)->setChecked(true);
            control(v, Ponderar::casillas, 0)->setChecked(false);
            control(v, Ponderar::botonTerminar)->click();
            return d.result();
        });
        control(*m_pestanas, Base::botonGenerarAutomatico)->click();
        QCOMPARE(ui.modals, QStringList{Ponderar::ventana.text()});
        QCOMPARE(nombres, (QStringList{"1", " L0 ", " V0"}));
        // A margin of 20 with no weight lies in the 12 to 30 band.
        for (int i = 0; i < 14; ++i)
            QCOMPARE(signos(m_principal->base(), i), QStringLiteral("1X"));
    }

    void ponderacionCambiaElMargen()
    {
        FakeUi ui;
        equipos(QList<int>(14, 20));
        control(*m_pestanas, Base::casillaPonderar)->setChecked(true);
        ui.modal([&](QDialog &d) {
            auto &v = static_cast<VentanaPonderacion &>(d);
            control(v, Ponderar::casillas, 5)->click(); // +8 at home: 28
            control(v, Ponderar::botonSiguiente)->click();
            control(v, Ponderar::casillas, 0)->click(); // -6 at home: 14
            control(v, Ponderar::casillas, 1)->click(); // -12: 8
            // Match 2 is still on screen when the window is closed, so closing must store its
            // boxes too. -6 alone would leave 14 and "1X"; both boxes bring 8 and "1X2".
            v.close();
            return d.result();
        });
        control(*m_pestanas, Base::botonGenerarAutomatico)->click();
        QCOMPARE(signos(m_principal->base(), 0), QStringLiteral("1X"));
        QCOMPARE(signos(m_principal->base(), 1), QStringLiteral("1X2"));
        QCOMPARE(signos(m_principal->base(), 2), QStringLiteral("1X"));
    }

    void ventanaPonderacion()
    {
        // The braces set the weights to 0; the window writes its results into these two arrays.
        Ponderaciones local{}, visitante{};
        {
            VentanaPonderacion v(m_principal->base(), local, visitante);
            QCOMPARE(v.windowTitle(), QStringLiteral("Corvanta [Ponderar equipos]"));
            // The first call brings up match 1, so two presses after it reach match 3.
            v.siguiente();
            control(v, Ponderar::botonSiguiente)->click();
            control(v, Ponderar::botonSiguiente)->click();
            QCOMPARE(control(v, Ponderar::etiquetaPartido)->text(), QStringLiteral("3"));
            // Boxes 0 and 4 take 6 each from the home team and box 11 adds 8 to the visitor, which
            // gives the -12 and 8 expected below.
            control(v, Ponderar::casillas, 0)->click();
            control(v, Ponderar::casillas, 4)->click();
            control(v, Ponderar::casillas, 11)->click();
            // Twins untick each other.
            control(v, Ponderar::casillas, 8)->click();
            control(v, Ponderar::casillas, 2)->click();
            QVERIFY(!control(v, Ponderar::casillas, 8)->isChecked());
            control(v, Ponderar::casillas, 8)->click();
            QVERIFY(!control(v, Ponderar::casillas, 2)->isChecked());
            control(v, Ponderar::casillas, 8)->click(); // off again
            // Leaving a match stores its weights; index 2 is match 3.
            control(v, Ponderar::botonSiguiente)->click();
            QCOMPARE(local[2], -12);
            QCOMPARE(visitante[2], 8);
            // Back to match 3: its boxes as left; changing them recomputes.
            pulsarBoton(v, Ponderar::botonAnterior);
            QVERIFY(control(v, Ponderar::casillas, 0)->isChecked() &&
                    control(v, Ponderar::casillas, 11)->isChecked());
            // Unticking box 4 must give -6. The sum is built again from the boxes, and not added
            // to the -12 stored on the first visit.
            control(v, Ponderar::casillas, 4)->click();
            control(v, Ponderar::botonUltimo)->click();
            QCOMPARE(local[2], -6);
            QCOMPARE(control(v, Ponderar::etiquetaPartido)->text(), QStringLiteral("14"));
            QVERIFY(!control(v, Ponderar::botonSiguiente)->isEnabled() &&
                    control(v, Ponderar::botonAnterior)->isEnabled());
            control(v, Ponderar::botonPrimero)->click();
            QCOMPARE(control(v, Ponderar::etiquetaPartido)->text(), QStringLiteral("1"));
            QVERIFY(!control(v, Ponderar::botonAnterior)->isEnabled() &&
                    control(v, Ponderar::botonSiguiente)->isEnabled());
            // Box 6 takes 6 from the visitor, and finishing stores the match in view as moving on
            // does.
            control(v, Ponderar::casillas, 6)->click();
            control(v, Ponderar::botonTerminar)->click();
            QCOMPARE(visitante[0], -6);
        }
        // A new opening starts unticked.
        VentanaPonderacion v(m_principal->base(), local, visitante);
        // The arrays still hold the weights of the first window, but the boxes must not be filled
        // from them.
        v.siguiente();
        for (int k = 0; k < VentanaPonderacion::Casillas; ++k)
            QVERIFY(!control(v, Ponderar::casillas, k)->isChecked());
    }

    void informacion()
    {
        ajuste("NEq1", 20);
        ajuste("MaxJor1ª", 3);
        // Points and places differ for both clubs, so a cell filled with the wrong one shows up:
        // V0 has 4 points and place 9.
        writeRecords(joinPath(m_principal->ruta, ArchivoEquipos),
                     QList<RegEquipo>{club("L0", 10, 7, 3, 2), club("V0", 10, 4, 3, 9)});
        writeRecords(joinPath(m_principal->ruta, ArchivoLiga),
                     QList<RegPartidoLiga>{liga(3, "L0", "V0", 1, 0, QDate(2015, 9, 12)),
                                           liga(2, "X", "V0", 2, 2, QDate(2015, 9, 5))});
        m_pestanas->setCurrentIndex(0);
        m_pestanas->Info("L0", "V0", 1);
        QCOMPARE(control(*m_pestanas, Base::rejillaClasificacion)->text(2, 1),
                 QStringLiteral("L0"));
        QCOMPARE(control(*m_pestanas, Base::rejillaClasificacion)->text(3, 2), QStringLiteral("4"));
        QCOMPARE(control(*m_pestanas, Base::etiquetaLocal)->text(), QStringLiteral("L0"));
        QCOMPARE(control(*m_pestanas, Base::etiquetaVisitante)->text(), QStringLiteral("V0"));
        QVERIFY(m_pestanas->grafico->local[1].visible && !m_pestanas->grafico->local[2].visible);
        QCOMPARE(control(*m_pestanas, Base::rejillaUltimos)->text(0, 0), QStringLiteral("3"));
        QVERIFY(control(*m_pestanas, Base::rejillaUltimos)->text(0, 5).isEmpty());
        QCOMPARE(control(*m_pestanas, Base::rejillaUltimos)->text(1, 5).trimmed(),
                 QStringLiteral("X"));
        QCOMPARE(control(*m_pestanas, Base::etiquetaManual)->text().left(20),
                 QStringLiteral("Realice la Quiniela "));
        QCOMPARE(control(*m_pestanas, Base::etiquetaUltimos)->text(),
                 QStringLiteral("Últimos partidos jugados"));

        // A row of "Otros Equipos": lines hidden, legend kept, no last matches.
        m_pestanas->Info("L0", "V0", 0);
        QVERIFY(!m_pestanas->grafico->local[1].visible);
        QCOMPARE(control(*m_pestanas, Base::etiquetaLocal)->text(), QStringLiteral("L0"));
        QVERIFY(control(*m_pestanas, Base::rejillaUltimos)->text(0, 0).isEmpty());
        QCOMPARE(control(*m_pestanas, Base::rejillaClasificacion)->text(2, 1),
                 QStringLiteral("L0"));

        // A row without teams.
        m_pestanas->Info({}, {}, 0);
        QVERIFY(control(*m_pestanas, Base::rejillaClasificacion)->text(2, 1).isEmpty());

        // An unreadable file: the error goes up and the panel is left empty.
        m_pestanas->Info("L0", "V0", 1);
        // The panel was filled by the call above, so the emptiness checked below is the work of
        // the failed call. Removing the file is not enough, since other tests here run without a
        // league file and get no error; a folder of that name cannot be read.
        QFile::remove(joinPath(m_principal->ruta, ArchivoLiga));
        QDir(m_principal->ruta).mkdir(ArchivoLiga);
        QVERIFY_THROWS_EXCEPTION(Error, m_pestanas->Info("L0", "V0", 1));
        QVERIFY(control(*m_pestanas, Base::rejillaClasificacion)->text(2, 1).isEmpty());
        QVERIFY(!m_pestanas->grafico->local[1].visible);
    }

    void historico()
    {
        FakeUi ui;
        ajuste("MaxJor1ª", 3);
        QDir().mkpath(RutaTrabajo());
        // Four meetings of the pair are on file and two are expected in the list. The 9-9 in the
        // history is of the current season, and round 4 is past the 3 in MaxJor1ª; neither is
        // shown.
        writeRecords(joinPath(RutaTrabajo(), ArchivoHistorico),
                     QList<RegPartidoLiga>{liga(5, "V1", "L1", 0, 2, QDate(2014, 1, 5), "13/14"),
                                           liga(1, "L1", "V1", 9, 9, QDate(2015, 8, 23))});
        writeRecords(joinPath(m_principal->ruta, ArchivoLiga),
                     QList<RegPartidoLiga>{liga(3, "L1", "V1", 1, 0, QDate(2015, 9, 12)),
                                           liga(4, "V1", "L1", 0, 0, QDate(2015, 9, 19))});
        m_pestanas->setCurrentIndex(0);
        m_ventana->activateWindow();
        // hasFocus is false in a window that is not active, so the check on rejillaBase further
        // down depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_ventana.get(), kLongWaitMs));
        Grid &g = *control(*m_pestanas, Base::rejillaEnfrentamientos);
        const int boton = pixelsToTwips(control(*m_pestanas, Base::botonHistorico)->y());

        // The row selected in the base chooses the pair of teams: row 1 is L1 and V1.
        control(*m_cuadro, Cuadro::rejillaBase)->setCurrentRow(1);
        control(*m_pestanas, Base::botonHistorico)->click();
        QVERIFY(g.isVisible());
        QCOMPARE(g.rows(), 3);
        QCOMPARE(g.text(1, 0), QStringLiteral("12/09/15"));
        QCOMPARE(g.text(2, 1).trimmed(), QStringLiteral("V1"));
        // 252 twips of heading plus one row height per meeting; the lower edge stays 200 twips
        // above the button, so the grid grows upwards.
        const int alto = 252 + 2 * g.rowHeightTwips(0);
        QCOMPARE(g.height(), twipsToPixels(alto));
        QCOMPARE(g.y(), twipsToPixels(boton - alto - 200));
        QVERIFY(control(*m_cuadro, Cuadro::rejillaBase)->hasFocus());

        // No meeting: the heading only.
        control(*m_cuadro, Cuadro::rejillaBase)->setCurrentRow(2);
        control(*m_pestanas, Base::botonHistorico)->click();
        // The rows of the previous pair must be gone.
        QCOMPARE(g.rows(), 1);
        QCOMPARE(g.height(), twipsToPixels(252));
        QVERIFY(ui.texts().isEmpty());
    }

    void porcentajesAutomaticos()
    {
        using Sumas = PaginaSumas::Controles;
        FakeUi ui;
        jornada({3});
        ajuste("MaxJor1ª", 1);
        PestanasCondiciones condiciones(*m_principal, m_principal->ocupacion);
        condiciones.disponer();
        PaginaSumas &p = *condiciones.paginaSumas;
        const Grid &rejilla = *control(p, Sumas::rejillaPorcentajes);
        // Missing files: H 5, A 0.
        pulsarBoton(p, Sumas::botonPorcentajesAutomaticos);
        QCOMPARE(rejilla.text(0, 1), QStringLiteral("100"));
        // Row 3 has no division and gets set figures, where H 5 and A 0 would give 100 as in row
        // 0.
        QCOMPARE(rejilla.text(3, 1), QStringLiteral("50"));
        QCOMPARE(rejilla.text(3, 3), QStringLiteral("20"));
        // H = 0.5*20 + 17 + 3*3 + 0 + 5 = 41 (half even), A = 0.5*10 + 20 + 0 + 0 = 25.
        writeRecords(joinPath(m_principal->ruta, ArchivoEquipos),
                     QList<RegEquipo>{club("L0", 17, 20), club("V0", 20, 10)});
        writeRecords(joinPath(m_principal->ruta, ArchivoLiga),
                     QList<RegPartidoLiga>{liga(1, "L0", "Z", 1, 0, QDate(2015, 8, 23))});
        // Pressing again reads the files just written; the page does not hold on to the first
        // result.
        pulsarBoton(p, Sumas::botonPorcentajesAutomaticos);
        // p1 = 62 (62.12), pX = 33 (76 / 2.3 = 33.04), "1" = 67 / 100 * 62 = 41.54.
        QCOMPARE(rejilla.text(0, 1), QStringLiteral("42"));
        QCOMPARE(rejilla.text(0, 2), QStringLiteral("33"));
        // 42 and 33 leave 25 for the "2", so the row still adds up to 100.
        QCOMPARE(rejilla.text(0, 3), QStringLiteral("25"));
        // The grid has a column ahead of the signs, so its column 3 is sign 2 in PorcSignos.
        QCOMPARE(int(m_principal->condiciones().PorcSignos(0, 2)), 25);
        QVERIFY(!control(p, Sumas::etiquetasSumas, 4)->text().isEmpty());
        QVERIFY(ui.texts().isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestPronosticoAutomaticoUi)
#include "tst_pronosticoautomaticoui.moc"
