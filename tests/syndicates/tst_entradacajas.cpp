#include "platform/ui/boxrule.h"
#include "platform/ui/buttonkeys.h"
#include "platform/ui/windowkeys.h"
#include "support/testregistry.h"
#include "support/vigilantecajas.h"
#include "ventanaseditables.h"

#include <QClipboard>
#include <QDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QtTest>
#include <algorithm>

namespace {

// The roads by which a text reaches a box without its keys.
enum class Via
{
    Compromiso,  // an input method commits the whole text at once
    TeclaMuerta, // a dead key or compose: each character shown composing, then committed
    Arrastre,    // dragged from another program and dropped
    BotonCentral // the X11 selection pasted with the middle button
};

const QStringList TextosRaros = {
    QStringLiteral("abc"),         QStringLiteral("1X2"),   QStringLiteral("12x9"),
    QStringLiteral("Jornada 10"),  QStringLiteral("-5,00"), QStringLiteral("\u00b410"),
    QStringLiteral("7\n"),         QStringLiteral("3"),     QStringLiteral("99999999999999"),
    QStringLiteral("\uff11\uff12")};

const char *const Ventanas[] = {"Comprobación de Aciertos",
                                "De Jornadas de Quinielas",
                                "De Jornadas de Liga",
                                "Jornadas de Quinielas",
                                "Quiniela por Porcentajes",
                                "Quin. Base",
                                "Condiciones: Sumas",
                                "Equipos",
                                "Calendario",
                                "Calendario: equipos",
                                "Peña: hoja de la jornada",
                                "Peña: hoja de una jornada cerrada",
                                "Peña: apostantes y cuotas",
                                "Quiniela Básica",
                                "Clasificación",
                                "Peña: datos"};

bool imprimible(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isPrint(); });
}

// A box ready for a text: focused, the caret after its text, as both roads find it.
void preparar(QWidget *destino, QLineEdit *caja)
{
    destino->setFocus();
    QCoreApplication::processEvents();
    if (caja != nullptr)
        caja->end(false);
}

// What the player gets by typing the text's characters: in a grid each key; in a box the whole
// text, or nothing from the first character it refuses.
void teclear(QWidget *destino, QLineEdit *caja, const QString &texto, bool entera)
{
    if (entera && !imprimible(texto))
        return;
    const QString antes = caja != nullptr ? caja->text() : QString();
    for (const QChar c : texto) {
        if (!c.isPrint())
            continue;
        const QString previo = caja != nullptr ? caja->text() : QString();
        // Keys beyond ASCII (AltGr, ñ, a fullwidth digit) come with their text only.
        if (c.unicode() < 0x80) {
            QTest::keyClick(destino, char(c.unicode()));
        } else {
            QKeyEvent baja(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(destino, &baja);
            QKeyEvent sube(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(destino, &sube);
        }
        // A refusal is told once its key has been handled, as between two keys a player presses.
        QCoreApplication::processEvents();
        if (caja != nullptr && entera && caja->text() == previo) {
            if (caja->text() != antes) {
                caja->setText(antes);
                emit caja->textEdited(antes);
            }
            return;
        }
    }
}

void comprometer(QWidget *destino, const QString &texto, const QString &componiendo = {})
{
    if (!componiendo.isEmpty()) {
        QInputMethodEvent previo(componiendo, {});
        QCoreApplication::sendEvent(destino, &previo);
    }
    QInputMethodEvent fin;
    fin.setCommitString(texto);
    QCoreApplication::sendEvent(destino, &fin);
}

// Where a drop or a middle-button paste reaches a box: near its right edge, which in a narrow
// box is not always after its last character.
QPoint llegada(const QLineEdit *caja)
{
    return caja != nullptr ? QPoint(caja->width() - 3, caja->height() / 2) : QPoint();
}

// What a player gets without the road: keys in a grid and for a dead key, where characters
// arrive one by one; a paste (Ctrl+V) of the whole text in a box the road reaches. Where the window
// refuses the road (a box that takes no drop, a grid under the middle button), nothing.
void referencia(QWidget *destino, QLineEdit *caja, const QString &texto, Via via)
{
    if (caja == nullptr || via == Via::TeclaMuerta) {
        if (via == Via::Compromiso || via == Via::TeclaMuerta)
            teclear(destino, caja, texto, false);
        return;
    }
    if (via == Via::Arrastre && !caja->acceptDrops())
        return;
    // Pasted where the road's text lands.
    if (via == Via::Arrastre || via == Via::BotonCentral)
        caja->setCursorPosition(caja->cursorPositionAt(llegada(caja)));
    QGuiApplication::clipboard()->setText(texto);
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
}

// The same text by the road: the control must end as the reference left it.
void enviar(QWidget *destino, QLineEdit *caja, const QString &texto, Via via)
{
    const QPoint final = llegada(caja);
    switch (via) {
    case Via::Compromiso:
        comprometer(destino, texto);
        break;
    case Via::TeclaMuerta:
        // A dead key composes characters, never a line break.
        for (const QChar c : texto) {
            if (!c.isPrint())
                continue;
            comprometer(destino, QString(c), QString(c));
            QCoreApplication::processEvents();
        }
        break;
    case Via::Arrastre: {
        // Qt's drag only enters a widget that takes drops.
        if (caja == nullptr || !caja->acceptDrops())
            break;
        QMimeData datos;
        datos.setText(texto);
        const Qt::DropActions acciones = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent entra(final, acciones, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &entra);
        QDragMoveEvent mueve(final, acciones, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &mueve);
        QDropEvent suelta(QPointF(final), acciones, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &suelta);
        break;
    }
    case Via::BotonCentral:
        QGuiApplication::clipboard()->setText(texto, QClipboard::Selection);
        if (caja != nullptr) {
            QTest::mouseClick(caja, Qt::MiddleButton, {}, final);
        } else {
            auto *rejilla = static_cast<Grid *>(destino);
            const QRect celda = rejilla->visualItemRect(rejilla->currentItem());
            QTest::mouseClick(rejilla->viewport(), Qt::MiddleButton, {}, celda.center());
        }
        break;
    }
}

// The places of a window a text is sent to: the grid on each of its rows and each box shown.
QList<QPair<QWidget *, int>> lugares(const Caso &c)
{
    QList<QPair<QWidget *, int>> todos;
    for (int fila : c.filas)
        todos.append({c.rejilla, fila});
    // A hidden box takes nothing: neither the focus nor a click.
    for (QLineEdit *caja : c.cajas) {
        if (caja->isVisible())
            todos.append({caja, -1});
    }
    return todos;
}

// The roads a player takes into a box, each sent where Qt sends it: keys, Ctrl+V, Shift+Insert
// and input-method text to the widget that has the focus (a drop-down itself, for its text part).
enum class Camino
{
    Teclas,
    CtrlV,
    MayusInsert,
    Metodo,
    MenuPegar,
    Soltar
};

// The box of a row by what the player calls it: the widget that takes the focus and its text.
std::pair<QWidget *, QLineEdit *> cajaDe(QWidget *v, const QString &clave)
{
    using Datos = DialogoPena::Controles;
    if (clave == QStringLiteral("Jornada")) {
        QComboBox *lista = control(v, JornadasQuiniela::listaJornadas);
        return {lista, lista->lineEdit()};
    }
    if (clave == QStringLiteral("División")) {
        QComboBox *lista = control(v, VentanaClasificacion::Controles::listaDivisiones);
        return {lista, lista->lineEdit()};
    }
    QLineEdit *caja = nullptr;
    if (clave == QStringLiteral("Teléfono"))
        caja = control(v, Datos::textoTelefono);
    else if (clave == QStringLiteral("C.P."))
        caja = control(v, Datos::textoCodigoPostal);
    else if (clave == QStringLiteral("Columnas"))
        caja = control(v, Pena::textoColumnas);
    else if (clave == QStringLiteral("Acertadas"))
        caja = control(v, Pena::textosAcertadas, 0);
    else if (clave == QStringLiteral("Columnas básica"))
        caja = control(v, VentanaQuinielaBasica::Controles::textoColumnas);
    else if (clave == QStringLiteral("DNI"))
        caja = control(v, Pena::textosApostante, 9);
    else if (clave == QStringLiteral("Jornada inicial"))
        caja = control(v, Pena::textoPrimeraJornada);
    return {caja, caja};
}

void seguir(Camino camino, QWidget *foco, QLineEdit *caja, const QString &texto, FakeUi &ui)
{
    const qsizetype antes = ui.texts().size();
    switch (camino) {
    case Camino::Teclas:
        // A refusal is said beside the box, which keeps the focus for the keys that follow.
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
            QCoreApplication::processEvents();
            QVERIFY(foco->hasFocus());
        }
        return;
    case Camino::CtrlV:
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Camino::MayusInsert:
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Camino::Metodo: {
        QInputMethodEvent fin;
        fin.setCommitString(texto);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &fin);
        break;
    }
    case Camino::MenuPegar: {
        QGuiApplication::clipboard()->setText(texto);
        ui.menu(QStringLiteral("Pegar"));
        const QPoint centro = caja->rect().center();
        QContextMenuEvent evento(QContextMenuEvent::Mouse, centro, caja->mapToGlobal(centro));
        QCoreApplication::sendEvent(caja, &evento);
        break;
    }
    case Camino::Soltar: {
        // Dragged from another widget, which offers a copy or a move.
        QLineEdit origen;
        origen.setText(texto);
        QMimeData datos;
        datos.setText(origen.text());
        const QPoint centro = caja->rect().center();
        const Qt::DropActions acciones = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent entra(centro, acciones, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &entra);
        QDragMoveEvent mueve(centro, acciones, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &mueve);
        QDropEvent suelta(QPointF(centro), acciones, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &suelta);
        QCOMPARE(origen.text(), texto);
        break;
    }
    }
    QCoreApplication::processEvents();
    for (const FakeUi::Box &dicho : ui.boxes.mid(antes))
        QVERIFY2(dicho.notice, qPrintable(dicho.message.text));
}

struct Recorrido
{
    QList<QStringList> textos; // every cell and box after each text in each place
    QStringList avisos;
    QByteArray guardado;
};

// Sends every odd text to every place of a fresh window, by the road or (without one) as the
// reference for that road.
Recorrido recorrer(const QString &ventana, std::optional<Via> via, Via lugaresDe, FakeUi &ui)
{
    Recorrido r;
    Entorno e;
    e.ui = &ui;
    Caso c = abrir(ventana, e);
    if (!c.mostrar())
        return r;
    if (ventana == QStringLiteral("Peña: apostantes y cuotas")) {
        // Ana's stake in jornada 2 is replaced when the boxes still make an entry that takes it.
        c.guardar = [v = c.ventana.data(), &ui] {
            const QString primera = control(v, Pena::textoPrimeraJornada)->text();
            const QString ultima = control(v, Pena::textoUltimaJornada)->text();
            const auto cifras = [](const QString &t) {
                return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
            };
            if (cifras(primera) && cifras(ultima) &&
                pena::ComprobarCuotas(true, control(v, Pena::textoImporte)->text(), primera,
                                      ultima) == pena::FalloCuotas::Ninguno &&
                pena::ValorJornada(primera) <= 2 && pena::ValorJornada(ultima) >= 2)
                ui.answer(Answer::Yes);
            pulsarBoton(v, Pena::botonIntroducir);
        };
    }
    const int mensajes = int(ui.texts().size());
    const QList<QPair<QWidget *, int>> todos = lugares(c);
    for (const QString &texto : TextosRaros) {
        for (int i = 0; i < todos.size() && c.abierta(); ++i) {
            QWidget *destino = todos[i].first;
            auto *caja = qobject_cast<QLineEdit *>(destino);
            preparar(destino, caja);
            if (todos[i].second >= 0)
                c.rejilla->setCurrentCell(todos[i].second, c.columna);
            if (via)
                enviar(destino, caja, texto, *via);
            else
                referencia(destino, caja, texto, lugaresDe);
            QCoreApplication::processEvents();
            r.textos << textos(c);
        }
    }
    if (c.guardar && c.abierta())
        c.guardar();
    r.avisos = ui.texts().mid(mensajes);
    r.guardado = c.guardado();
    return r;
}

} // namespace

// Text that reaches a box or a grid by an input method, a dead key, a drop or the middle button
// meets the box's rule once, as a paste does, or the grid's keys: each window ends with the same
// cells and boxes, shows the same messages and saves the same bytes as by that reference, and a
// road the window refuses changes nothing. A closed syndicate jornada keeps its files whatever
// arrives.
class TestEntradaCajas : public QObject
{
    Q_OBJECT

    ButtonKeys m_botones;
    WindowKeys m_teclas;

private slots:
    void initTestCase()
    {
        qApp->installEventFilter(&m_botones);
        qApp->installEventFilter(&m_teclas);
    }

    void comoTeclas_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("via");
        const std::pair<const char *, Via> vias[] = {{"método de entrada", Via::Compromiso},
                                                     {"tecla muerta", Via::TeclaMuerta},
                                                     {"arrastre", Via::Arrastre},
                                                     {"botón central", Via::BotonCentral}};
        for (const char *ventana : Ventanas) {
            for (const auto &[nombre, via] : vias)
                QTest::addRow("%s, %s", ventana, nombre) << QString::fromUtf8(ventana) << int(via);
        }
    }

    void comoTeclas()
    {
        QFETCH(QString, ventana);
        QFETCH(int, via);
        const Via v = Via(via);
        if (v == Via::BotonCentral && !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("This display has no selection to paste");
        FakeUi ui;
        const Recorrido tecleado = recorrer(ventana, std::nullopt, v, ui);
        QVERIFY(!tecleado.textos.isEmpty());
        const Recorrido llegado = recorrer(ventana, v, v, ui);
        QCOMPARE(llegado.textos.size(), tecleado.textos.size());
        for (int i = 0; i < llegado.textos.size(); ++i)
            QVERIFY2(llegado.textos[i] == tecleado.textos[i],
                     qPrintable(QString::number(i) + ": " + llegado.textos[i].join('|') + " / " +
                                tecleado.textos[i].join('|') + " / " + tecleado.avisos.join('|')));
        QCOMPARE(llegado.avisos, tecleado.avisos);
        QCOMPARE(llegado.guardado, tecleado.guardado);
    }

    // Nothing that arrives changes a closed jornada: its files stay as they were.
    void jornadaCerrada_data()
    {
        QTest::addColumn<int>("via");
        QTest::newRow("método de entrada") << int(Via::Compromiso);
        QTest::newRow("tecla muerta") << int(Via::TeclaMuerta);
        QTest::newRow("arrastre") << int(Via::Arrastre);
        QTest::newRow("botón central") << int(Via::BotonCentral);
    }

    void jornadaCerrada()
    {
        QFETCH(int, via);
        if (Via(via) == Via::BotonCentral && !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("This display has no selection to paste");
        FakeUi ui;
        Entorno e;
        e.ui = &ui;
        Caso c = abrir(QStringLiteral("Peña: hoja de una jornada cerrada"), e);
        QVERIFY(c.mostrar());
        const QByteArray antes = c.guardado();
        auto *columnas = control(c.ventana.data(), Pena::textoColumnas);
        const QString cuantas = columnas->text();
        for (const QString &texto : TextosRaros) {
            preparar(columnas, columnas);
            enviar(columnas, columnas, texto, Via(via));
            QCOMPARE(columnas->text(), cuantas);
        }
        const QString cerrada =
            QStringLiteral("La Jornada está cerrada, tiene que abrirla si desea modificar datos.");
        // Told as a typed key is, where the road reaches the box.
        if (Via(via) != Via::Arrastre || columnas->acceptDrops())
            QVERIFY(ui.texts().contains(cerrada));
        c.guardar();
        QCOMPARE(c.guardado(), antes);
    }

    // A jornada range whose box holds no number is refused naming the box, and no stake is
    // written: "Jornada 10" is neither jornada 0 nor 10.
    void rangoSinNumero_data()
    {
        QTest::addColumn<QString>("primera");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<QString>("aviso");
        const auto aviso = [](const char *cual, const QString &texto) {
            return QStringLiteral("La Jornada %1 tiene que ser un número: \"%2\" no lo es.")
                .arg(QLatin1String(cual), texto);
        };
        QTest::newRow("Jornada 10 a 12") << "Jornada 10"
                                         << "12" << aviso("inicial", QStringLiteral("Jornada 10"));
        QTest::newRow("tecla muerta")
            << QStringLiteral("\u00b410") << "12" << aviso("inicial", QStringLiteral("\u00b410"));
        QTest::newRow("final con una letra") << "1"
                                             << "12x9" << aviso("final", QStringLiteral("12x9"));
    }

    void rangoSinNumero()
    {
        QFETCH(QString, primera);
        QFETCH(QString, ultima);
        QFETCH(QString, aviso);
        FakeUi ui;
        Entorno e;
        e.ui = &ui;
        Caso c = abrir(QStringLiteral("Peña: apostantes y cuotas"), e);
        QVERIFY(c.mostrar());
        const QByteArray antes = c.guardado();
        QWidget *v = c.ventana.data();
        control(v, Pena::textoImporte)->setText(QStringLiteral("3,00"));
        control(v, Pena::textoPrimeraJornada)->setText(primera);
        control(v, Pena::textoUltimaJornada)->setText(ultima);
        pulsarBoton(v, Pena::botonIntroducir);
        QCOMPARE(ui.texts(), QStringList{aviso});
        QCOMPARE(c.guardado(), antes);
        QCOMPARE(control(v, Pena::textoPrimeraJornada)->text(), primera);
    }

    // Every road a player takes into a box of the windows meets the same cleaning and rule: blanks
    // never count, a telephone or a postal code comes clean, a drop-down takes Ctrl+V,
    // Shift+Insert and input-method text as its menu's "Pegar" does, and a refusal is said once
    // for a run of keys, beside the box, which keeps the focus.
    void cadaCamino_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("camino");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<int>("avisos");
        const std::pair<const char *, Camino> pegados[] = {{"Ctrl+V", Camino::CtrlV},
                                                           {"Mayús+Insert", Camino::MayusInsert},
                                                           {"método de entrada", Camino::Metodo},
                                                           {"menú Pegar", Camino::MenuPegar}};
        for (const auto &[nombre, camino] : pegados) {
            QTest::addRow("Jornada entre espacios, %s", nombre)
                << "Jornadas de Quinielas"
                << "Jornada" << QString() << int(camino) << " 5 "
                << "5" << 0;
            QTest::addRow("Jornada con una letra, %s", nombre)
                << "Jornadas de Quinielas"
                << "Jornada" << QString() << int(camino) << "5x"
                << "5" << 1;
            QTest::addRow("División entre espacios, %s", nombre)
                << "Clasificación"
                << "División" << QString() << int(camino) << QStringLiteral(" 2ª ")
                << QStringLiteral("2ª") << 0;
        }
        QTest::newRow("Jornada con una letra, teclas")
            << "Jornadas de Quinielas"
            << "Jornada" << QString() << int(Camino::Teclas) << "x" << QString() << 1;
        const std::pair<const char *, Camino> todos[] = {{"teclas", Camino::Teclas},
                                                         {"Ctrl+V", Camino::CtrlV},
                                                         {"Mayús+Insert", Camino::MayusInsert},
                                                         {"método de entrada", Camino::Metodo},
                                                         {"menú Pegar", Camino::MenuPegar},
                                                         {"soltar", Camino::Soltar}};
        for (const auto &[nombre, camino] : todos) {
            QTest::addRow("Teléfono de la peña, %s", nombre)
                << "Peña: datos"
                << "Teléfono" << QString() << int(camino) << " 612 345 678"
                << "612345678" << 0;
            QTest::addRow("C.P. de la peña, %s", nombre)
                << "Peña: datos"
                << "C.P." << QString() << int(camino) << " 28001"
                << "28001" << 0;
            QTest::addRow("Teléfono de la peña con una coma, %s", nombre)
                << "Peña: datos"
                << "Teléfono" << QString() << int(camino) << "1,5"
                << "15" << 1;
        }
        for (const auto &[nombre, camino] :
             {std::pair{"soltar", Camino::Soltar}, std::pair{"menú Pegar", Camino::MenuPegar}})
            QTest::addRow("columnas de una hoja de cálculo, %s", nombre)
                << "Quiniela Básica"
                << "Columnas básica" << QString() << int(camino) << QStringLiteral("\u00a012\t\n")
                << "12" << 0;
        // Typed keys a box drops are told; a key that changes the box starts a new run.
        QTest::newRow("columnas con comas")
            << "Peña: hoja de la jornada"
            << "Columnas" << QString() << int(Camino::Teclas) << "1,5,5"
            << "155" << 2;
        QTest::newRow("aciertos con miles y decimales")
            << "Peña: hoja de la jornada"
            << "Acertadas" << QString() << int(Camino::Teclas) << "1.000,5"
            << "10005" << 2;
        QTest::newRow("rango con exponente")
            << "Peña: apostantes y cuotas"
            << "Jornada inicial" << QString() << int(Camino::Teclas) << "1e3"
            << "13" << 1;
        QTest::newRow("DNI lleno") << "Peña: apostantes y cuotas"
                                   << "DNI"
                                   << "12345678Z" << int(Camino::Teclas) << "11111"
                                   << "12345678Z" << 1;
        QTest::newRow("once nueves en las columnas")
            << "Quiniela Básica"
            << "Columnas básica" << QString() << int(Camino::Teclas) << "99999999999"
            << "4782969" << 1;
    }

    void cadaCamino()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, caja);
        QFETCH(QString, antes);
        QFETCH(int, camino);
        QFETCH(QString, texto);
        QFETCH(QString, despues);
        QFETCH(int, avisos);
        FakeUi ui;
        Entorno e;
        e.ui = &ui;
        Caso c = abrir(ventana, e);
        QVERIFY(c.mostrar());
        // A window shown without taking the focus gets it as the player clicks on it.
        c.ventana->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), c.ventana.data(), kLongWaitMs);
        const auto [foco, texto_] = cajaDe(c.ventana, caja);
        QVERIFY(foco != nullptr);
        foco->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(foco->hasFocus(), kLongWaitMs);
        // What the window does on the focus entering (a box selecting its text) is done.
        QCoreApplication::processEvents();
        texto_->setText(antes);
        texto_->end(false);
        const qsizetype dichos = ui.texts().size();
        seguir(Camino(camino), foco, texto_, texto, ui);
        QCOMPARE(texto_->text(), despues);
        QCOMPARE(ui.texts().mid(dichos).size(), avisos);
    }

    // A box's menu is the program's: its edits go through the box's rule, as its keys do, and a
    // read-only box offers none.
    void menuDeLaCaja_data()
    {
        QTest::addColumn<QString>("ventana");
        for (const char *ventana : Ventanas)
            QTest::newRow(ventana) << QString::fromUtf8(ventana);
    }

    void menuDeLaCaja()
    {
        QFETCH(QString, ventana);
        FakeUi ui;
        Entorno e;
        e.ui = &ui;
        Caso c = abrir(ventana, e);
        QVERIFY(c.mostrar());
        // Qt's own menu would run a loop of its own: closed from it, it fails the row.
        QTimer cierre;
        QObject::connect(&cierre, &QTimer::timeout, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
        cierre.start(50);
        for (QLineEdit *caja : std::as_const(c.cajas)) {
            if (caja->contextMenuPolicy() != Qt::CustomContextMenu)
                continue;
            const auto menus = ui.menus.size();
            ui.menu(QString());
            const QPoint centro = caja->rect().center();
            QContextMenuEvent evento(QContextMenuEvent::Mouse, centro, caja->mapToGlobal(centro));
            QCoreApplication::sendEvent(caja, &evento);
            QCOMPARE(ui.menus.size(), menus + 1);
            const QStringList entradas =
                caja->isReadOnly()
                    ? QStringList{"Copiar", "Seleccionar todo"}
                    : QStringList{"Deshacer", "Rehacer",  "Cortar",          "Copiar",
                                  "Pegar",    "Eliminar", "Seleccionar todo"};
            QCOMPARE(ui.menus.last(), entradas);
        }
    }

    // Escape with a box's menu open closes the menu, not the dialog under it; the next Escape is
    // the dialog's.
    void escapeCierraSoloElMenu()
    {
        Entorno e;
        Caso c = abrir(QStringLiteral("Peña: datos"), e);
        QVERIFY(c.mostrar());
        QLineEdit *caja = control(c.ventana.data(), DialogoPena::Controles::textoCodigoPostal);
        caja->setFocus();
        QStringList entradas;
        QTimer escape;
        QObject::connect(&escape, &QTimer::timeout, [&entradas] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            for (const QAction *accion : menu->actions()) {
                if (!accion->isSeparator())
                    entradas << accion->text().remove(u'&');
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        escape.start(20);
        const QPoint centro = caja->rect().center();
        QContextMenuEvent evento(QContextMenuEvent::Mouse, centro, caja->mapToGlobal(centro));
        QCoreApplication::sendEvent(caja, &evento);
        escape.stop();
        QCOMPARE(entradas, (QStringList{"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar",
                                        "Eliminar", "Seleccionar todo"}));
        QVERIFY(c.abierta());
        QTest::keyClick(caja, Qt::Key_Escape);
        QVERIFY(!c.abierta());
    }

    // A drop from another program is taken as a copy by every box, whether the box takes the
    // text or refuses it, and a program that offers only a move is refused: either way the
    // other program keeps its text.
    void soltarEsCopiar_data() { menuDeLaCaja_data(); }

    void soltarEsCopiar()
    {
        QFETCH(QString, ventana);
        FakeUi ui;
        Entorno e;
        e.ui = &ui;
        Caso c = abrir(ventana, e);
        QVERIFY(c.mostrar());
        for (QLineEdit *caja : std::as_const(c.cajas)) {
            if (!caja->isVisible() || !caja->acceptDrops())
                continue;
            for (const Qt::DropActions acciones :
                 {Qt::DropActions(Qt::MoveAction), Qt::CopyAction | Qt::MoveAction}) {
                for (const QString &texto : {QStringLiteral("12"), QStringLiteral("abc")}) {
                    const QString antes = caja->text();
                    QMimeData datos;
                    datos.setText(texto);
                    const QPoint centro = caja->rect().center();
                    QDragEnterEvent entra(centro, acciones, &datos, Qt::LeftButton, {});
                    QCoreApplication::sendEvent(caja, &entra);
                    const QByteArray nombre = caja->objectName().toUtf8();
                    QVERIFY2(!entra.isAccepted() || entra.dropAction() == Qt::CopyAction,
                             nombre.constData());
                    if (!entra.isAccepted()) {
                        QCOMPARE(caja->text(), antes);
                        continue;
                    }
                    QDropEvent suelta(QPointF(centro), acciones, &datos, Qt::LeftButton, {});
                    QCoreApplication::sendEvent(caja, &suelta);
                    QVERIFY2(!suelta.isAccepted() || suelta.dropAction() == Qt::CopyAction,
                             nombre.constData());
                    QCoreApplication::processEvents();
                }
            }
        }
    }

    // No digit box takes a fullwidth digit, by keys or by any road: only ASCII 0-9 are digits.
    void cifrasAnchas_data() { menuDeLaCaja_data(); }

    void cifrasAnchas()
    {
        QFETCH(QString, ventana);
        FakeUi ui;
        Entorno e;
        e.ui = &ui;
        Caso c = abrir(ventana, e);
        QVERIFY(c.mostrar());
        const QString anchas = QStringLiteral("\uff11\uff12");
        for (QLineEdit *caja : std::as_const(c.cajas)) {
            const BoxRule *regla = boxRule(*caja);
            if (!caja->isVisible() || regla == nullptr ||
                (regla->kind() != BoxKind::Digits && regla->kind() != BoxKind::Jornada))
                continue;
            const QString antes = caja->text();
            preparar(caja, caja);
            comprometer(caja, anchas);
            QGuiApplication::clipboard()->setText(anchas);
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(caja->text(), antes);
        }
    }

    // Spanish text arrives whole in every name box, typed (AltGr and Shift give their characters
    // as text), composed by a dead key, or committed by an input method.
    void nombresIntactos_data() { menuDeLaCaja_data(); }

    void nombresIntactos()
    {
        QFETCH(QString, ventana);
        FakeUi ui;
        Entorno e;
        e.ui = &ui;
        Caso c = abrir(ventana, e);
        QVERIFY(c.mostrar());
        for (QLineEdit *caja : std::as_const(c.cajas)) {
            const BoxRule *regla = boxRule(*caja);
            if (!caja->isVisible() || caja->isReadOnly() || regla == nullptr ||
                regla->kind() != BoxKind::Name)
                continue;
            caja->clear();
            preparar(caja, caja);
            teclear(caja, caja, QStringLiteral("ñ€@"), false);
            comprometer(caja, QStringLiteral("\u00e1"), QStringLiteral("\u00b4"));
            comprometer(caja, QStringLiteral("Ñü"));
            QCOMPARE(caja->text(), QStringLiteral("ñ€@áÑü").left(caja->maxLength()));
        }
    }

    // The file and input dialogs take free text under no rule of ours: their keys paste.
    void dialogosDeTextoLibre()
    {
        QInputDialog dialogo;
        dialogo.setTextValue(QString());
        VigilanteCajas::conducida(&dialogo);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo, kLongWaitMs));
        auto *caja = dialogo.findChild<QLineEdit *>();
        QVERIFY(caja != nullptr);
        caja->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("Peña: 12x9"));
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(caja->text(), QStringLiteral("Peña: 12x9"));
    }

    // Every button of a window underlines one letter at most: the one its Alt key presses.
    void unaLetraPorBoton_data() { menuDeLaCaja_data(); }

    void unaLetraPorBoton()
    {
        QFETCH(QString, ventana);
        FakeUi ui;
        Entorno e;
        e.ui = &ui;
        Caso c = abrir(ventana, e);
        for (const QAbstractButton *b : c.ventana->findChildren<QAbstractButton *>()) {
            QString texto = b->text();
            texto.replace(QStringLiteral("&&"), QString());
            QVERIFY2(texto.count(u'&') <= 1, qPrintable(b->text()));
        }
    }
};

CORVANTA_TEST_MAIN(TestEntradaCajas)
#include "tst_entradacajas.moc"
