/*
 * Checks the window where the signs of a pool jornada are entered, from the keys typed to the
 * signs stored. Each test writes two pool jornadas into a temporary folder, opens the window on a
 * jornada number and works on the grid, where rows 0 to 13 take one sign and row 14 takes the two
 * scores of the pleno. A save has to reach two files that must agree: the sign in each match
 * record and the fifteen-character column of the jornada. FakeUi collects the messages, so the
 * tests can tell a refused save from an accepted one.
 */
#include "common/recordfile.h"
#include "platform/ui/grid.h"
#include "season/registros.h"
#include "season/ui/ventanaresultadosquiniela.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ResultadosQuiniela = VentanaResultadosQuiniela::Controles;

namespace {

const QString Temporada = QStringLiteral("14/15");
const QString MensajeSignos =
    QStringLiteral("Tiene que introducir todos los signos de la Quiniela.");

// Pools jornadas 4 and 5 just composed (no sign known); signos, when given, are stored for 5.
void escribirArchivos(const QString &carpeta, const QString &signos = {})
{
    QList<RegPartidoQuiniela> jquin;
    for (int jornada : {4, 5}) {
        for (int p = 1; p <= 15; ++p) {
            RegPartidoQuiniela r;
            r.Jornada = quint8(jornada);
            r.Marca = u"14";
            // Days in the OLE count: jornada 5 gets 45005, which the window shows as 20/03/23.
            r.Fecha = 45000 + jornada;
            r.Partido = quint8(p);
            r.Temporada = Temporada;
            r.EquipoLocal = QStringLiteral("Local%1").arg(p);
            r.EquipoVisitante = QStringLiteral("Visitante%1").arg(p);
            // Character p - 1 belongs to match p. Without signos the sign is never assigned, and
            // it reads back as null.
            if (jornada == 5 && !signos.isEmpty())
                r.Signo = signos.mid(p - 1, 1);
            jquin.append(r);
        }
    }
    writeRecords(carpeta + "/" + ArchivoQuiniela, jquin);
    QList<RegJornada> jornadas;
    for (int jornada : {4, 5}) {
        RegJornada r;
        r.Temporada = Temporada;
        r.Jornada = qint16(jornada);
        r.Columna = QString(15, QLatin1Char(' '));
        jornadas.append(r);
    }
    writeRecords(carpeta + "/" + ArchivoJornadas, jornadas);
}

// Gives an empty string when the jornada has no record, which differs from the fifteen blanks of a
// jornada with no signs yet.
QString columnaGuardada(const QString &carpeta, int jornada)
{
    for (const RegJornada &r : readRecords<RegJornada>(carpeta + "/" + ArchivoJornadas))
        if (r.Jornada == jornada)
            return r.Columna.text();
    return {};
}

Grid *rejilla(const VentanaResultadosQuiniela &w)
{
    return control(w, ResultadosQuiniela::rejillaResultados);
}

QComboBox *listaJornadas(const VentanaResultadosQuiniela &w)
{
    return control(w, ResultadosQuiniela::listaJornadas);
}

// Column 3 holds the result; columns 1 and 2 hold the home and away teams.
QString resultado(const VentanaResultadosQuiniela &w, int fila)
{
    return rejilla(w)->text(fila, 3);
}

// The press goes to the viewport because the rectangle of a cell is in viewport coordinates.
void pulsarCelda(VentanaResultadosQuiniela &w, int fila, int columna, Qt::MouseButton boton)
{
    const QRect r = rejilla(w)->visualRect(rejilla(w)->model()->index(fila, columna));
    QTest::mousePress(rejilla(w)->viewport(), boton, {}, r.center());
}

} // namespace

class TestVentanaResultadosQuiniela : public QObject
{
    Q_OBJECT

private slots:
    void jornadaNuevaPideTodosLosSignos()
    {
        QTemporaryDir dir;
        escribirArchivos(dir.path());
        FakeUi ui;
        VentanaResultadosQuiniela w(dir.path(), Temporada, QStringLiteral("5"));
        w.show();
        QCOMPARE(listaJornadas(w)->count(), 2);
        QCOMPARE(listaJornadas(w)->currentText(), QStringLiteral("5"));
        QCOMPARE(rejilla(w)->text(0, 1).trimmed(), QStringLiteral("Local1"));
        QCOMPARE(control(w, ResultadosQuiniela::etiquetaFecha)->text(), QStringLiteral("20/03/23"));
        QCOMPARE(resultado(w, 0), QString());
        // The pleno without scores shows a dash, where the other rows are simply empty.
        QCOMPARE(resultado(w, 14), QStringLiteral("-"));

        control(w, ResultadosQuiniela::botonGuardar)->click();
        QCOMPARE(ui.texts(), QStringList{MensajeSignos});

        // The a is ignored and doesn't move the cursor, so these fifteen keys give fourteen signs
        // for rows 0 to 13: the 1 after it lands in row 3. Lower case x is stored as X. With only
        // the pleno missing, the next save is refused with a different message.
        QTest::keyClicks(rejilla(w), QStringLiteral("1x2a1X21X21X21X"));
        QCOMPARE(resultado(w, 1), QStringLiteral("X"));
        QCOMPARE(resultado(w, 3), QStringLiteral("1"));
        QCOMPARE(rejilla(w)->currentRow(), 14);
        control(w, ResultadosQuiniela::botonGuardar)->click();
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY(ui.texts().last().startsWith(QStringLiteral("El pleno al 15 hay que")));

        // a third goal key starts over
        QTest::keyClick(rejilla(w), Qt::Key_Delete);
        QTest::keyClicks(rejilla(w), QStringLiteral("120m"));
        QCOMPARE(resultado(w, 14), QStringLiteral("M"));
        QTest::keyClick(rejilla(w), Qt::Key_Backspace);
        // A lone M is one score; the pleno needs two, so the entry is typed again as 2M before
        // saving.
        QTest::keyClicks(rejilla(w), QStringLiteral("2m"));
        QCOMPARE(resultado(w, 14), QStringLiteral("2M"));
        control(w, ResultadosQuiniela::botonGuardar)->click();
        QCOMPARE(ui.texts().size(), 2);

        // The pleno has to fit in one character, so 2M is stored as L after the fourteen signs.
        QCOMPARE(columnaGuardada(dir.path(), 5), QStringLiteral("1X21X21X21X21XL"));
        QCOMPARE(columnaGuardada(dir.path(), 4), QString(15, QLatin1Char(' ')));
        const auto jquin = readRecords<RegPartidoQuiniela>(dir.path() + "/" + ArchivoQuiniela);
        // 15 skips the matches of jornada 4: index 16 is match 2 of jornada 5 and index 29 its
        // pleno. Index 1, match 2 of jornada 4, still has no sign.
        QCOMPARE(jquin[15 + 1].Signo.text(), QStringLiteral("X"));
        QCOMPARE(jquin[15 + 14].Signo.text(), QStringLiteral("L"));
        QVERIFY(jquin[1].Signo.isNull());
    }

    // Signs typed after a click land in the row clicked and move down from it.
    void signosTecleadosEnLaFilaPulsada()
    {
        QTemporaryDir dir;
        escribirArchivos(dir.path());
        FakeUi ui;
        VentanaResultadosQuiniela w(dir.path(), Temporada, QStringLiteral("5"));
        w.show();
        // Row 4 takes X, row 5 takes 2 and the cursor ends in row 6, with row 3 left empty.
        teclearEnCelda(*rejilla(w), 4, 3, QStringLiteral("x2"));
        QCOMPARE(resultado(w, 3) + '|' + resultado(w, 4) + '|' + resultado(w, 5),
                 QStringLiteral("|X|2"));
        QCOMPARE(rejilla(w)->currentRow(), 6);
    }

    void plenoCargadoSeGuardaIgual()
    {
        QTemporaryDir dir;
        escribirArchivos(dir.path(), QStringLiteral("1111111111XXXXH"));
        FakeUi ui;
        VentanaResultadosQuiniela w(dir.path(), Temporada, QStringLiteral("5"));
        w.show();
        // A loaded H is shown as 1-M, with a dash that typed scores such as 2M don't have. Saving
        // must read this form as well and turn it back into H.
        QCOMPARE(resultado(w, 14), QStringLiteral("1-M"));
        control(w, ResultadosQuiniela::botonGuardar)->click();
        QVERIFY(ui.texts().isEmpty());
        QCOMPARE(columnaGuardada(dir.path(), 5), QStringLiteral("1111111111XXXXH"));
    }

    void eliminarEnUnEquipoQuitaElResultadoDeLaFila()
    {
        QTemporaryDir dir;
        escribirArchivos(dir.path(), QStringLiteral("1111111111XXXXH"));
        FakeUi ui;
        VentanaResultadosQuiniela w(dir.path(), Temporada, QStringLiteral("5"));
        w.show();
        ui.menu(ResultadosQuiniela::accionEliminar.text());
        // The click is on the home team, not on the result, yet the result of that row is what
        // goes. It becomes a blank, not an empty string, and saving must treat that as a missing
        // sign too.
        pulsarCelda(w, 2, 1, Qt::RightButton);
        QCOMPARE(resultado(w, 2), QStringLiteral(" "));
        QCOMPARE(resultado(w, 3), QStringLiteral("1"));
        control(w, ResultadosQuiniela::botonGuardar)->click();
        QCOMPARE(ui.texts(), QStringList{MensajeSignos});
    }

    void sinJornadaElegida()
    {
        QTemporaryDir dir;
        escribirArchivos(dir.path());
        FakeUi ui;
        // Jornada 9 isn't in the file, so nothing is selected, and a save must ask for a jornada
        // before it looks at any signs.
        VentanaResultadosQuiniela w(dir.path(), Temporada, QStringLiteral("9"));
        w.show();
        QCOMPARE(listaJornadas(w)->currentIndex(), -1);
        control(w, ResultadosQuiniela::botonGuardar)->click();
        QCOMPARE(ui.texts(),
                 QStringList{QStringLiteral("Tiene que seleccionar la Jornada de Quinielas.")});

        // choosing a jornada from the list loads it
        listaJornadas(w)->setCurrentIndex(0);
        // Changing the index from code doesn't emit activated, so the test emits it to stand for
        // the player's choice.
        emit listaJornadas(w)->activated(0);
        QCOMPARE(rejilla(w)->text(14, 2).trimmed(), QStringLiteral("Visitante15"));

        QSignalSpy soltar(&w, &VentanaResultadosQuiniela::soltarBoton);
        control(w, ResultadosQuiniela::botonSalir)->click();
        QCOMPARE(soltar.size(), 1);
        // Leaving emits the signal once, with the number 12, and hides the window.
        QCOMPARE(soltar.at(0).at(0).toInt(), 12);
        QVERIFY(!w.isVisible());
    }
};

CORVANTA_TEST_MAIN(TestVentanaResultadosQuiniela)
#include "tst_ventanaresultadosquiniela.moc"
