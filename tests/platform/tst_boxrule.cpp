#include "platform/ui/boxrule.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// The roads by which a whole text reaches a box.
enum class Via
{
    Pegar,        // Ctrl+V
    MenuPegar,    // "Pegar" of the box's menu
    Soltar,       // dropped from another program
    MetodoEntrada // an input method's commit
};

const std::pair<const char *, Via> Vias[] = {{"Ctrl+V", Via::Pegar},
                                             {"menú", Via::MenuPegar},
                                             {"soltar", Via::Soltar},
                                             {"método de entrada", Via::MetodoEntrada}};

// A drop from another program that offers a copy or a move, as file managers and editors do.
// Returns the drop's event as the box left it.
struct Soltado
{
    bool aceptado = false;
    Qt::DropAction accion = Qt::IgnoreAction;
};

Soltado soltar(QLineEdit &caja, const QString &texto,
               Qt::DropActions acciones = Qt::CopyAction | Qt::MoveAction)
{
    QMimeData datos;
    datos.setText(texto);
    const QPoint final(caja.width() - 3, caja.height() / 2);
    QDragEnterEvent entra(final, acciones, &datos, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&caja, &entra);
    QDragMoveEvent mueve(final, acciones, &datos, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&caja, &mueve);
    if (!entra.isAccepted() || !mueve.isAccepted())
        return {};
    QDropEvent suelta(QPointF(final), acciones, &datos, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&caja, &suelta);
    return {suelta.isAccepted(), suelta.dropAction()};
}

void llegar(QLineEdit &caja, const QString &texto, Via via, FakeUi &ui)
{
    caja.setFocus();
    caja.end(false);
    switch (via) {
    case Via::Pegar:
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(&caja, Qt::Key_V, Qt::ControlModifier);
        break;
    case Via::MenuPegar: {
        QGuiApplication::clipboard()->setText(texto);
        ui.menu(QStringLiteral("Pegar"));
        const QPoint centro = caja.rect().center();
        QContextMenuEvent evento(QContextMenuEvent::Mouse, centro, caja.mapToGlobal(centro));
        QCoreApplication::sendEvent(&caja, &evento);
        break;
    }
    case Via::Soltar:
        soltar(caja, texto);
        break;
    case Via::MetodoEntrada: {
        QInputMethodEvent fin;
        fin.setCommitString(texto);
        QCoreApplication::sendEvent(&caja, &fin);
        break;
    }
    }
    // What is said waits for the road to end.
    QCoreApplication::processEvents();
}

} // namespace

// The rule of each kind of box on its value, and text from elsewhere arriving as a player
// expects: a copy, cleaned of what doesn't count, or refused whole and said once.
class TestBoxRule : public QObject
{
    Q_OBJECT

private slots:
    void valores_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("estado");
        const auto fila = [](const char *nombre, BoxKind tipo, const QString &texto,
                             QValidator::State estado) {
            QTest::newRow(nombre) << int(tipo) << texto << int(estado);
        };
        using S = QValidator::State;
        fila("importe", BoxKind::Amount, "2.000,00", S::Acceptable);
        fila("importe con euros", BoxKind::Amount, "3 €", S::Acceptable);
        fila("importe a medias", BoxKind::Amount, "1,", S::Intermediate);
        fila("miles a medias", BoxKind::Amount, "1.234,", S::Intermediate);
        // Not the thousands it would be without its last point: the window says it is no amount.
        fila("miles con un punto al final", BoxKind::Amount, "1.234.", S::Acceptable);
        // The window reads it and says why it is no amount.
        fila("importe que no lo es", BoxKind::Amount, "1e3", S::Acceptable);
        fila("importe en dos líneas", BoxKind::Amount, "1\n2", S::Invalid);
        fila("signos", BoxKind::Sign, "1xX2", S::Acceptable);
        fila("signo que no lo es", BoxKind::Sign, "13", S::Invalid);
        fila("nombre", BoxKind::Name, QStringLiteral("Peña Ñandú, 2ª"), S::Acceptable);
        fila("nombre en dos líneas", BoxKind::Name, "Ana\nBeto", S::Invalid);
        fila("nombre con tabulador", BoxKind::Name, "Ana\tBeto", S::Invalid);
        fila("nombre corto", BoxKind::ShortName, "PenaAbc", S::Acceptable);
        fila("nombre corto con cifra", BoxKind::ShortName, "Pena1", S::Invalid);
        fila("nombre corto con eñe", BoxKind::ShortName, QStringLiteral("Peña"), S::Invalid);
        fila("nombre corto con espacio", BoxKind::ShortName, "Pe na", S::Invalid);
        fila("cifras anchas", BoxKind::Digits, QStringLiteral("\uff11"), S::Invalid);
        fila("teléfono con espacios", BoxKind::Telephone, "612 345", S::Invalid);
        fila("documento con punto", BoxKind::Document, "12.345", S::Invalid);
        fila("división a medias", BoxKind::Division, "2", S::Intermediate);
        fila("división", BoxKind::Division, QStringLiteral("2ª"), S::Acceptable);
        fila("tercera división", BoxKind::Division, "3", S::Invalid);
    }

    void valores()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(int, estado);
        const BoxRule regla{BoxKind(tipo)};
        int pos = int(texto.size());
        QCOMPARE(int(regla.validate(texto, pos)), estado);
    }

    // An amount on its way is kept while typed, and leaving the box reads it as it stands.
    void importeAMedias()
    {
        QLineEdit caja;
        setBoxRule(caja, BoxKind::Amount);
        QSignalSpy terminada(&caja, &QLineEdit::editingFinished);
        caja.show();
        caja.setFocus();
        QTest::keyClicks(&caja, "12,");
        QCOMPARE(caja.text(), QStringLiteral("12,"));
        QVERIFY(!caja.hasAcceptableInput());
        QTest::keyClick(&caja, Qt::Key_Return);
        QCOMPARE(caja.text(), QStringLiteral("12"));
        QCOMPARE(terminada.size(), 1);
    }

    void llegaComoSeEspera_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("llega");
        QTest::addColumn<int>("via");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<QString>("aviso");
        struct Caso
        {
            const char *nombre;
            BoxKind tipo;
            int limite;
            QString antes, llega, despues, aviso;
        };
        const QString limite3 =
            QStringLiteral("Esta casilla admite como máximo 3 caracteres. Ha quedado fuera: «45».");
        const QString dosImportes =
            takesMessage(BoxKind::Amount) +
            QStringLiteral(" El texto tiene más de un importe: no se ha tomado.");
        const Caso casos[] = {
            {"teléfono con espacios",
             BoxKind::Telephone,
             32767,
             "",
             "612 345 678",
             "612345678",
             {}},
            // A telephone is written with blanks, not with points: a point is no digit.
            {"teléfono con puntos y guiones", BoxKind::Telephone, 32767, "", "612.34-56", "6123456",
             takesMessage(BoxKind::Telephone) + QStringLiteral(" No se han tomado: «.» y «-».")},
            // Only at the start is a "+" the country code's.
            {"más dentro de un teléfono", BoxKind::Telephone, 32767, "6", "+34 612", "634612",
             takesMessage(BoxKind::Telephone) + QStringLiteral(" No se ha tomado: «+».")},
            {"teléfono internacional", BoxKind::Telephone, 32767, "", "+1 202 555 0143",
             "2025550143",
             QStringLiteral("Esta casilla guarda el teléfono sin el prefijo internacional: «+1» "
                            "ha quedado fuera.")},
            {"cifras entre espacios", BoxKind::Digits, 32767, "", " 12 ", "12", {}},
            {"cifras de una página web",
             BoxKind::Digits,
             32767,
             "",
             QStringLiteral("\u00a012\t"),
             "12",
             {}},
            {"cifras tras un salto de línea", BoxKind::Digits, 32767, "", "\n2", "2", {}},
            // A character that shows nothing on its own is named in words.
            {"cifras con un carácter de control", BoxKind::Digits, 32767, "",
             QStringLiteral("1\u00012"), "12",
             takesMessage(BoxKind::Digits) +
                 QStringLiteral(" No se ha tomado: un carácter de control (U+0001).")},
            {"nombre lleno y un blanco de braille", BoxKind::Name, 3, "Ana",
             QStringLiteral("\u2800"), "Ana",
             lengthMessage(3) +
                 QStringLiteral(" Ha quedado fuera: un carácter invisible (U+2800).")},
            {"cifras entre muchas letras", BoxKind::Digits, 32767, "", "abcdefghijk1", "1",
             takesMessage(BoxKind::Digits) +
                 QStringLiteral(" No se han tomado: «a», «b», «c», «d», «e», «f», «g», «h» y "
                                "otros.")},
            {"cifras con un blanco de braille", BoxKind::Digits, 32767, "",
             QStringLiteral("1\u28002"), "12",
             takesMessage(BoxKind::Digits) +
                 QStringLiteral(" No se ha tomado: un carácter invisible (U+2800).")},
            {"documento con puntos", BoxKind::Document, 9, "", "12.345.678-Z", "12345678Z", {}},
            {"importe de una hoja de cálculo",
             BoxKind::Amount,
             32767,
             "",
             "2.000,00\n",
             "2.000,00",
             {}},
            {"importe de una hoja de Windows",
             BoxKind::Amount,
             32767,
             "",
             "2.000,00\r\n",
             "2.000,00",
             {}},
            {"dos importes", BoxKind::Amount, 32767, "7", "1\n2", "7",
             takesMessage(BoxKind::Amount) +
                 QStringLiteral(" El texto tiene varias líneas: no se ha tomado.")},
            // Two cells of a spreadsheet row: joined, they would read as one wrong amount.
            {"dos celdas de una hoja de cálculo", BoxKind::Amount, 32767, "7", "0,80\t1,25", "7",
             dosImportes},
            {"dos importes separados por un espacio", BoxKind::Amount, 32767, "", "0,80 1,25", "",
             dosImportes},
            {"céntimos y otro importe", BoxKind::Amount, 32767, "", "0,80 125", "", dosImportes},
            {"dos importes sin céntimos", BoxKind::Amount, 32767, "", "10\t20", "", dosImportes},
            {"cifras que no son grupos de miles", BoxKind::Amount, 32767, "", "1 234 5678", "",
             dosImportes},
            {"dos importes con punto de miles", BoxKind::Amount, 32767, "", "1.000 2.000", "",
             dosImportes},
            // Pasted after the amount the box holds, as the same cells would run together.
            {"importe tras otro", BoxKind::Amount, 32767, "0,80", "1,25", "0,80",
             takesMessage(BoxKind::Amount) +
                 QStringLiteral(" Junto a lo que ya tiene la casilla, el texto sería otro importe: "
                                "no se ha tomado.")},
            {"céntimos tras un importe", BoxKind::Amount, 32767, "1.000", ",50", "1.000,50", {}},
            {"miles tras sus primeras cifras",
             BoxKind::Amount,
             32767,
             "1",
             " 234,56",
             "1234,56",
             {}},
            {"miles y céntimos con un espacio",
             BoxKind::Amount,
             32767,
             "",
             "1 234,56",
             "1234,56",
             {}},
            {"miles separados por espacios",
             BoxKind::Amount,
             32767,
             "",
             QStringLiteral("\u00a012 345\u202f678,90 "),
             "12345678,90",
             {}},
            {"miles con espacio y punto", BoxKind::Amount, 32767, "", "1 234.567", "1234.567", {}},
            {"espacios junto a la coma", BoxKind::Amount, 32767, "", "1 , 25", "1,25", {}},
            {"nombre tras otro",
             BoxKind::Name,
             32767,
             "Ana",
             QStringLiteral(" María\n"),
             QStringLiteral("Ana María"),
             {}},
            // As the same keys typed would leave it.
            {"cifras con una letra", BoxKind::Digits, 32767, "5", "12x9", "5129",
             takesMessage(BoxKind::Digits) + QStringLiteral(" No se ha tomado: «x».")},
            {"división",
             BoxKind::Division,
             32767,
             "",
             QStringLiteral(" 2ª "),
             QStringLiteral("2ª"),
             {}},
            {"más de lo que cabe", BoxKind::Digits, 3, "", "12345", "123", limite3},
            // Taken at once, what fits of it, the rest named.
            {"cien mil cifras", BoxKind::Digits, 32767, "", QString(100000, u'7'),
             QString(32767, u'7'),
             lengthMessage(32767) +
                 QStringLiteral(" Ha quedado fuera: «%1…».").arg(QString(40, u'7'))},
            // Blanks around a value never use up a short box's limit.
            {"importe entre espacios en una caja corta",
             BoxKind::Amount,
             4,
             "",
             " 1,25",
             "1,25",
             {}},
            {"importe de una página web en una caja corta",
             BoxKind::Amount,
             4,
             "",
             QStringLiteral("\u00a02,50\u00a0"),
             "2,50",
             {}},
            {"código postal entre espacios", BoxKind::Name, 5, "", " 28001", "28001", {}},
            // A letter and its accent sent apart, as some systems copy them: one letter.
            {"nombre con el acento aparte",
             BoxKind::Name,
             4,
             "",
             QStringLiteral("Jose\u0301"),
             QStringLiteral("José"),
             {}},
            {"espacios al final de un nombre", BoxKind::Name, 32767, "", "Ana  ", "Ana", {}},
            {"teléfono con espacios en una caja corta",
             BoxKind::Telephone,
             9,
             "",
             QStringLiteral(" 612\u00a0345 678 "),
             "612345678",
             {}},
            {"código postal con espacios", BoxKind::PostalCode, 5, "", "28 001 ", "28001", {}},
            {"nombre con espacios de sobra",
             BoxKind::Name,
             9,
             "",
             QStringLiteral(" Ana \u00a0 María "),
             QStringLiteral("Ana María"),
             {}},
        };
        for (const Caso &c : casos) {
            for (const auto &[nombre, via] : Vias)
                QTest::addRow("%s, %s", c.nombre, nombre)
                    << int(c.tipo) << c.limite << c.antes << c.llega << int(via) << c.despues
                    << c.aviso;
        }
    }

    void llegaComoSeEspera()
    {
        QFETCH(int, tipo);
        QFETCH(int, limite);
        QFETCH(QString, antes);
        QFETCH(QString, llega);
        QFETCH(int, via);
        QFETCH(QString, despues);
        QFETCH(QString, aviso);
        FakeUi ui;
        QWidget ventana;
        auto *caja = new QLineEdit(&ventana);
        caja->setMaxLength(limite);
        caja->setText(antes);
        setBoxRule(*caja, BoxKind(tipo));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        llegar(*caja, llega, Via(via), ui);
        QCOMPARE(caja->text(), despues);
        QCOMPARE(ui.texts(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
    }

    // The other program is told a copy was made, never a move, whether the box took the text or
    // refused it: a move would delete its text. A program that offers only a move is refused.
    void soltarEsCopiar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("acciones");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<bool>("aceptado");
        const int ambas = int(Qt::CopyAction | Qt::MoveAction);
        QTest::newRow("tomado") << "12" << ambas << "12" << true;
        QTest::newRow("rechazado en parte") << "1X" << ambas << "1" << true;
        QTest::newRow("sólo copia") << "12" << int(Qt::CopyAction) << "12" << true;
        QTest::newRow("sólo mover") << "12" << int(Qt::MoveAction) << "" << false;
    }

    void soltarEsCopiar()
    {
        QFETCH(QString, texto);
        QFETCH(int, acciones);
        QFETCH(QString, despues);
        QFETCH(bool, aceptado);
        FakeUi ui;
        QLineEdit caja;
        setBoxRule(caja, BoxKind::Digits);
        caja.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caja, kLongWaitMs));
        const Soltado s = soltar(caja, texto, Qt::DropActions(acciones));
        QCoreApplication::processEvents();
        QCOMPARE(s.aceptado, aceptado);
        QCOMPARE(s.accion, aceptado ? Qt::CopyAction : Qt::IgnoreAction);
        QCOMPARE(caja.text(), despues);
    }

    // Keys pressed on at the box's limit, or refused by its rule, are told once, not a message a
    // key; a key that changes the box starts a new run.
    void teclasRechazadasUnaVez_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("rechazo");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("límite") << int(BoxKind::Digits) << QString()
                                << QStringLiteral("Esta casilla admite como máximo 2 caracteres.");
        QTest::newRow("regla") << int(BoxKind::Sign) << QStringLiteral("Sólo 1, X o 2.")
                               << QStringLiteral("Sólo 1, X o 2.");
    }

    void teclasRechazadasUnaVez()
    {
        QFETCH(int, tipo);
        QFETCH(QString, rechazo);
        QFETCH(QString, aviso);
        FakeUi ui;
        QLineEdit caja;
        caja.setMaxLength(2);
        setBoxRule(caja, BoxKind(tipo), rechazo);
        caja.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caja, kLongWaitMs));
        caja.setFocus();
        const QString tecleado = rechazo.isEmpty() ? QStringLiteral("12") : QStringLiteral("1");
        const QString pulsado = rechazo.isEmpty() ? QStringLiteral("3") : QStringLiteral("7");
        QTest::keyClicks(&caja, tecleado);
        for (int i = 0; i < 5; ++i) {
            QTest::keyClicks(&caja, pulsado);
            QCoreApplication::processEvents();
        }
        QCOMPARE(caja.text(), tecleado);
        QCOMPARE(ui.texts(), QStringList{aviso});
        QTest::keyClick(&caja, Qt::Key_Backspace);
        QTest::keyClicks(&caja, QStringLiteral("2"));
        QTest::keyClicks(&caja, pulsado);
        QTest::keyClicks(&caja, pulsado);
        QCoreApplication::processEvents();
        QCOMPARE(ui.texts(), (QStringList{aviso, aviso}));
    }

    // A typed key the rule drops is told as a pasted text is, with what the box takes; keys that
    // change the box start a new run. A telephone or a document typed with separators comes
    // without them, as it does pasted.
    void teclasComoPegado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<int>("avisos");
        QTest::newRow("columnas con comas") << int(BoxKind::Digits) << 32767 << "1,5,5"
                                            << "155" << 2;
        QTest::newRow("exponente") << int(BoxKind::Digits) << 32767 << "1e3"
                                   << "13" << 1;
        QTest::newRow("jornada con letra") << int(BoxKind::Jornada) << 2 << "x"
                                           << "" << 1;
        QTest::newRow("teléfono con espacios") << int(BoxKind::Telephone) << 32767 << "612 345 678"
                                               << "612345678" << 0;
        QTest::newRow("teléfono con espacio delante")
            << int(BoxKind::Telephone) << 9 << " 612 345 678"
            << "612345678" << 0;
        QTest::newRow("teléfono con miles") << int(BoxKind::Telephone) << 9 << "1.000"
                                            << "1000" << 1;
        QTest::newRow("importe con espacio delante") << int(BoxKind::Amount) << 4 << " 1,25"
                                                     << "1,25" << 0;
        QTest::newRow("código postal con espacio delante")
            << int(BoxKind::PostalCode) << 5 << " 28001"
            << "28001" << 0;
        QTest::newRow("documento con puntos") << int(BoxKind::Document) << 9 << "12.345.678-Z"
                                              << "12345678Z" << 0;
    }

    void teclasComoPegado()
    {
        QFETCH(int, tipo);
        QFETCH(int, limite);
        QFETCH(QString, teclas);
        QFETCH(QString, despues);
        QFETCH(int, avisos);
        FakeUi ui;
        QLineEdit caja;
        caja.setMaxLength(limite);
        setBoxRule(caja, BoxKind(tipo));
        caja.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caja, kLongWaitMs));
        caja.setFocus();
        for (const QChar c : teclas) {
            QTest::keyClick(&caja, char(c.unicode()));
            QCoreApplication::processEvents();
        }
        QCOMPARE(caja.text(), despues);
        QCOMPARE(ui.texts(), QStringList(avisos, takesMessage(BoxKind(tipo))));
    }

    // A refused key is said in a balloon beside the box that leaves it the focus: the keys typed
    // after it still land, no box waits for an answer, and a run of refused keys is said once.
    // A key that moves the caret starts a new run.
    void avisoDejaLasTeclas()
    {
        QWidget ventana;
        auto *caja = new QLineEdit(&ventana);
        caja->setMaxLength(3);
        setBoxRule(*caja, BoxKind::Jornada);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana, kLongWaitMs));
        caja->setFocus();
        // A box that waited for an answer would take the keys: closed and noted, it fails.
        bool modal = false;
        QTimer cierre;
        QObject::connect(&cierre, &QTimer::timeout, [&modal] {
            if (QWidget *caja = QApplication::activeModalWidget()) {
                modal = true;
                caja->close();
            }
        });
        cierre.start(20);
        QTest::keyClicks(caja, " 1x ");
        QCoreApplication::processEvents();
        auto *aviso = ventana.findChild<QLabel *>(QStringLiteral("avisoCaja"));
        QVERIFY(aviso != nullptr);
        QVERIFY(aviso->isVisible());
        QCOMPARE(aviso->text(), takesMessage(BoxKind::Jornada));
        QTest::keyClicks(caja, "2 ");
        QCOMPARE(caja->text(), QStringLiteral("12"));
        QVERIFY(!modal);
        QCOMPARE(QApplication::focusWidget(), caja);
        QCOMPARE(QApplication::activeWindow(), &ventana);

        FakeUi ui;
        QTest::keyClicks(caja, "344");
        QCOMPARE(ui.texts(), QStringList{lengthMessage(3)});
        QVERIFY(ui.boxes.constFirst().notice);
        QTest::keyClick(caja, Qt::Key_Left);
        QTest::keyClicks(caja, "55");
        QCOMPARE(caja->text(), QStringLiteral("123"));
        QCOMPARE(ui.texts(), (QStringList{lengthMessage(3), lengthMessage(3)}));
    }

    // The balloon fits what it says: a short message after a long one leaves no empty lines.
    void globoAjustado()
    {
        QWidget ventana;
        auto *caja = new QLineEdit(&ventana);
        setBoxRule(*caja, BoxKind::Telephone);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana, kLongWaitMs));
        caja->setFocus();
        const auto alto = [&](const QString &texto) {
            caja->clear();
            QGuiApplication::clipboard()->setText(texto);
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            const auto *aviso = ventana.findChild<QLabel *>(QStringLiteral("avisoCaja"));
            return aviso != nullptr && aviso->isVisible() ? aviso->height() : -1;
        };
        const int corto = alto(QStringLiteral("+34 612"));
        QVERIFY(corto > 0);
        QVERIFY(alto(QStringLiteral("+34 612.34-56 x")) > corto);
        QCOMPARE(alto(QStringLiteral("+34 612")), corto);
    }

    // An amount left on its way is the amount it reads on leaving the box; what reads as none
    // stays as typed, for the window to tell.
    void importeAlSalir_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("despues");
        QTest::newRow("coma") << "12,"
                              << "12";
        QTest::newRow("punto") << "12."
                               << "12";
        QTest::newRow("miles y coma") << "1.000,"
                                      << "1.000";
        QTest::newRow("miles y punto") << "1.000."
                                       << "1.000.";
    }

    void importeAlSalir()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, despues);
        QWidget ventana;
        auto *caja = new QLineEdit(&ventana);
        auto *otra = new QLineEdit(&ventana);
        otra->move(0, 40);
        setBoxRule(*caja, BoxKind::Amount);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana, kLongWaitMs));
        caja->setFocus();
        QTest::keyClicks(caja, teclas);
        QCOMPARE(caja->text(), teclas);
        QTest::mouseClick(otra, Qt::LeftButton);
        QVERIFY(otra->hasFocus());
        QCOMPARE(caja->text(), despues);
    }

    // Ctrl+V, Shift+Insert and an input method's text reach a drop-down, not its text part: they
    // meet the part's rule and cleaning as its menu's "Pegar" does, each road's message naming
    // only what that road left out.
    void listaComoCaja_data()
    {
        QTest::addColumn<int>("via");
        QTest::newRow("Ctrl+V") << 0;
        QTest::newRow("Mayús+Insert") << 1;
        QTest::newRow("método de entrada") << 2;
        QTest::newRow("menú") << 3;
    }

    void listaComoCaja()
    {
        QFETCH(int, via);
        FakeUi ui;
        QComboBox lista;
        lista.setEditable(true);
        lista.setInsertPolicy(QComboBox::NoInsert);
        lista.addItems({QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("45")});
        lista.lineEdit()->setMaxLength(2);
        setBoxRule(lista, BoxKind::Jornada);
        lista.show();
        QVERIFY(QTest::qWaitForWindowActive(&lista, kLongWaitMs));
        lista.setFocus();
        const auto llega = [&](const QString &texto) {
            lista.lineEdit()->clear();
            QGuiApplication::clipboard()->setText(texto);
            switch (via) {
            case 0:
                QTest::keyClick(&lista, Qt::Key_V, Qt::ControlModifier);
                break;
            case 1:
                QTest::keyClick(&lista, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case 2: {
                QInputMethodEvent fin;
                fin.setCommitString(texto);
                QCoreApplication::sendEvent(&lista, &fin);
                break;
            }
            default:
                llegar(*lista.lineEdit(), texto, Via::MenuPegar, ui);
            }
            QCoreApplication::processEvents();
        };
        llega(QStringLiteral(" 12 "));
        QCOMPARE(lista.currentText(), QStringLiteral("12"));
        QCOMPARE(ui.texts(), QStringList());
        llega(QStringLiteral("1x"));
        QCOMPARE(lista.currentText(), QStringLiteral("1"));
        const QString letra =
            takesMessage(BoxKind::Jornada) + QStringLiteral(" No se ha tomado: «x».");
        QCOMPARE(ui.texts(), QStringList{letra});
        llega(QStringLiteral("123"));
        llega(QStringLiteral("4567"));
        QCOMPARE(lista.currentText(), QStringLiteral("45"));
        const QString limite = lengthMessage(2) + QStringLiteral(" Ha quedado fuera: «%1».");
        QCOMPARE(ui.texts(), (QStringList{letra, limite.arg("3"), limite.arg("67")}));
    }

    // The text part of an editable drop-down has the program's menu, whose "Pegar" goes through
    // the rule.
    void menuDeLaLista()
    {
        FakeUi ui;
        QComboBox lista;
        lista.setEditable(true);
        lista.addItems({QStringLiteral("1ª"), QStringLiteral("2ª"), {}});
        setBoxRule(lista, BoxKind::Division);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista, kLongWaitMs));
        // Qt's own menu would run a loop of its own: closed from it, the test fails.
        QTimer cierre;
        QObject::connect(&cierre, &QTimer::timeout, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
        cierre.start(50);
        const QStringList entradas{"Deshacer", "Rehacer",  "Cortar",          "Copiar",
                                   "Pegar",    "Eliminar", "Seleccionar todo"};
        lista.lineEdit()->clear();
        llegar(*lista.lineEdit(), QStringLiteral("3ª"), Via::MenuPegar, ui);
        QCOMPARE(ui.menus, QList<QStringList>{entradas});
        QCOMPARE(lista.currentText(), QString());
        QCOMPARE(ui.texts(), QStringList{takesMessage(BoxKind::Division) +
                                         QStringLiteral(" No se han tomado: «3» y «ª».")});
        // Anywhere else on the drop-down, its arrow included.
        ui.menu(QString());
        const QPoint flecha(lista.width() - 4, lista.height() / 2);
        QContextMenuEvent evento(QContextMenuEvent::Mouse, flecha, lista.mapToGlobal(flecha));
        QCoreApplication::sendEvent(&lista, &evento);
        QCOMPARE(ui.menus, (QList<QStringList>{entradas, entradas}));
    }
};

CORVANTA_TEST_MAIN(TestBoxRule)
#include "tst_boxrule.moc"
