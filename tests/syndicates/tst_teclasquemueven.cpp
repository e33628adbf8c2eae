/*
 * Sends each of eighteen keys to each of thirteen windows, at every listed grid row and text box,
 * and checks that texts, button states and saved data come out unchanged. abrir() builds the case
 * for a window: its grid, rows, boxes, how to save and how to read what was saved. The test takes
 * a baseline first, presses the key place by place, saves again and compares. A second test
 * follows Tab out of the winning column and back. Both run with the two key filters that
 * initTestCase installs on the application.
 */
#include "platform/ui/buttonkeys.h"
#include "platform/ui/windowkeys.h"
#include "support/testregistry.h"
#include "ventanaseditables.h"

#include <QClipboard>
#include <QtTest>

namespace {

// Lists the states in findChildren order, so two lists can be compared as long as the window
// creates or deletes no button in between.
QList<bool> botones(const QWidget &ventana)
{
    QList<bool> estados;
    for (const QPushButton *b : ventana.findChildren<QPushButton *>())
        estados << b->isEnabled();
    return estados;
}

} // namespace

// Keys that move, copy or leave never change a cell, a button's state or what the window saves,
// on any row of its grid, the Pleno al 15 included. The program's key rules are installed as
// the program installs them.
class TestTeclasQueMueven : public QObject
{
    Q_OBJECT

    ButtonKeys m_botones;
    WindowKeys m_teclas;

private slots:
    void initTestCase()
    {
        qApp->installEventFilter(&m_botones);
        // Qt calls the filter installed last first, so m_teclas sees a key before m_botones does.
        // Swapping the two lines would change which rule gets the key.
        qApp->installEventFilter(&m_teclas);
    }

    void teclasQueMueven_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        const struct
        {
            const char *nombre;
            Qt::Key tecla;
            Qt::KeyboardModifiers modificadores;
        } teclas[] = {{"Tab", Qt::Key_Tab, {}},
                      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
                      {"Escape", Qt::Key_Escape, {}},
                      {"Enter", Qt::Key_Return, {}},
                      {"Enter del teclado numérico", Qt::Key_Enter, Qt::KeypadModifier},
                      {"arriba", Qt::Key_Up, {}},
                      {"abajo", Qt::Key_Down, {}},
                      {"izquierda", Qt::Key_Left, {}},
                      {"derecha", Qt::Key_Right, {}},
                      {"Inicio", Qt::Key_Home, {}},
                      {"Fin", Qt::Key_End, {}},
                      {"RePág", Qt::Key_PageUp, {}},
                      {"AvPág", Qt::Key_PageDown, {}},
                      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
                      {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                      {"Ctrl+Retroceso", Qt::Key_Backspace, Qt::ControlModifier},
                      {"Alt+X", Qt::Key_X, Qt::AltModifier},
                      {"Alt+1", Qt::Key_1, Qt::AltModifier}};
        for (const char *ventana :
             {"Comprobación de Aciertos", "De Jornadas de Quinielas", "De Jornadas de Liga",
              "Jornadas de Quinielas", "Quiniela por Porcentajes", "Quin. Base",
              "Condiciones: Sumas", "Equipos", "Calendario", "Calendario: equipos",
              "Peña: hoja de la jornada", "Peña: hoja de una jornada cerrada",
              "Peña: apostantes y cuotas"}) {
            // One row for each pair of window and key, 13 * 18 = 234 in all, so a failure names
            // both.
            for (const auto &t : teclas)
                QTest::addRow("%s, %s", ventana, t.nombre)
                    << QString::fromUtf8(ventana) << int(t.tecla) << int(t.modificadores);
        }
    }

    void teclasQueMueven()
    {
        QFETCH(QString, ventana);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        FakeUi ui;
        // Ctrl+V with nothing to paste: a box stays as it was, and a grid takes no paste at all.
        // What a paste brings meets the box's rule, and its refusal is told (tst_entradacajas).
        QGuiApplication::clipboard()->clear();
        Entorno e;
        e.ui = &ui;
        Caso c = abrir(ventana, e);
        QVERIFY(c.mostrar());
        // Some cases save once before the baseline is read, so that the later save is compared
        // with the window's own output and not with the prepared file.
        if (c.guardar && c.guardarAntes)
            c.guardar();
        const QByteArray guardado = c.guardado();
        // The last row's cell must hold something, or a key that blanked it would go unnoticed.
        QVERIFY(!c.rejilla->text(c.filas.last(), c.columna).trimmed().isEmpty());
        // Messages given while opening and saving are left out; only those after this point are
        // judged.
        const int mensajes = ui.texts().size();
        // The grid on each row, then each box.
        QList<QPair<QWidget *, int>> lugares;
        // A place is a widget and a row. Boxes carry -1, which tells the loop not to move the
        // grid's current cell.
        for (int fila : std::as_const(c.filas))
            lugares.append({c.rejilla, fila});
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        // Boxes whose Enter does something of its own are passed over for both Enter keys, and
        // only for those.
        for (QLineEdit *caja : std::as_const(c.cajas)) {
            if (!enter || !c.cajasConEnterPropio.contains(caja))
                lugares.append({caja, -1});
        }
        for (const auto &[destino, fila] : std::as_const(lugares)) {
            if (!c.abierta())
                break; // Escape left the window
            destino->setFocus();
            if (fila >= 0)
                c.rejilla->setCurrentCell(fila, c.columna);
            // Read after focus and current cell are in place, so that whatever the move itself
            // changes is not blamed on the key.
            const QStringList antes = textos(c);
            const QList<bool> estados = botones(*c.ventana);
            QTest::keyClick(destino, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
            // This also runs just after Escape has closed the window, so the case's widgets must
            // outlive the close until this turn ends.
            QVERIFY2(textos(c) == antes, qPrintable(destino->objectName()));
            QVERIFY2(botones(*c.ventana) == estados, qPrintable(destino->objectName()));
        }
        if (c.guardar && c.abierta())
            c.guardar();
        // Compared even when Escape closed the window and no second save was made: leaving must
        // not alter the stored data either.
        QCOMPARE(c.guardado(), guardado);
        QStringList avisos = ui.texts().mid(mensajes);
        // Notices the case lists as expected are dropped; a single other message fails the row.
        avisos.removeIf([&c](const QString &aviso) { return c.avisosSabidos.contains(aviso); });
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(u'|')));
    }

    // Tab leaves the winning column for the control after it, as everywhere; the Pleno al 15
    // it passed stays as it was.
    void tabSaleDeLaColumnaGanadora()
    {
        FakeUi ui;
        Entorno e;
        Caso c = abrir(QStringLiteral("Comprobación de Aciertos"), e);
        QVERIFY(c.mostrar());
        QVERIFY(c.rejilla->hasFocus());
        c.rejilla->setCurrentCell(14, 1);
        // Looks for the control Tab should reach by walking the focus chain past those that are
        // disabled, hidden or take no Tab focus. The expected target so follows the window's
        // layout instead of a fixed name.
        QWidget *siguiente = c.rejilla->nextInFocusChain();
        while (!(siguiente->focusPolicy() & Qt::TabFocus) || !siguiente->isEnabled() ||
               !siguiente->isVisible())
            siguiente = siguiente->nextInFocusChain();
        QTest::keyClick(c.rejilla, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), siguiente);
        QCOMPARE(c.rejilla->text(14, 1), QStringLiteral("1 M"));
        // The way back is checked too: Shift+Tab from that control returns to the grid.
        QTest::keyClick(siguiente, Qt::Key_Backtab);
        QVERIFY(c.rejilla->hasFocus());
    }
};

CORVANTA_TEST_MAIN(TestTeclasQueMueven)
#include "tst_teclasquemueven.moc"
