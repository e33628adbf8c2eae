#include "app/ui/dialogoopciones.h"
#include "common/combinacion.h"
#include "common/precioapuesta.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "syndicates/ventanaseditables.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDirIterator>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Every road by which a player puts a text in a box.
enum class Camino
{
    Teclas, // typed key by key
    CtrlV,
    MayusInsert,
    BotonCentral, // the X11 selection, pasted with the middle button
    MenuPegar,    // "Pegar" of the box's own menu
    Soltar,       // dropped from another program
    Metodo        // committed whole by an input method
};

const std::pair<const char *, Camino> Caminos[] = {{"teclas", Camino::Teclas},
                                                   {"Ctrl+V", Camino::CtrlV},
                                                   {"Mayús+Insert", Camino::MayusInsert},
                                                   {"botón central", Camino::BotonCentral},
                                                   {"menú Pegar", Camino::MenuPegar},
                                                   {"soltar", Camino::Soltar},
                                                   {"método de entrada", Camino::Metodo}};

const QString Opciones = QStringLiteral("Opciones");
const QString DatosPena = QStringLiteral("Peña: datos");
const QString Apostantes = QStringLiteral("Peña: apostantes y cuotas");

// A box of a window opened afresh, and how what it holds is kept.
struct Abierta
{
    EstadoCombinacion estado;
    std::optional<Caso> caso;
    QWidget *foco = nullptr; // the widget the keys go to: the box, or its drop-down
    QLineEdit *caja = nullptr;
    // Saves as the player does and reads back what the window shows of it once reopened; none
    // where the window keeps the value only while it is open.
    std::function<QString()> guardarYReabrir;
};

int indiceApostante(const QString &caja)
{
    if (caja == QStringLiteral("C. P."))
        return 3;
    if (caja == QStringLiteral("Tfnº"))
        return 5;
    if (caja == QStringLiteral("Tfnº Móvil"))
        return 6;
    return 9; // DNI/NIF
}

void abrir(Abierta &a, Entorno &e, const QString &ventana, const QString &caja)
{
    if (ventana == Opciones) {
        auto *d = new DialogoOpciones(a.estado, QStringLiteral("Temporada1415"));
        a.caso.emplace();
        a.caso->ventana = d;
        a.caja = control(d, DialogoOpciones::Controles::textoPrecio);
        a.guardarYReabrir = [d, &a] {
            QTest::mouseClick(control(d, DialogoOpciones::Controles::botonAceptar), Qt::LeftButton);
            DialogoOpciones otra(a.estado, QStringLiteral("Temporada1415"));
            return control(otra, DialogoOpciones::Controles::textoPrecio)->text();
        };
    } else if (ventana == QStringLiteral("Equipos")) {
        // A season whose league has not started: its team names are still to be typed.
        const QString carpeta = QStringLiteral("Temporada2526");
        QDir(e.dir.path()).mkdir(carpeta);
        escribirLiga(QDir(e.dir.path()).filePath(carpeta));
        QFile::remove(joinPath(QDir(e.dir.path()).filePath(carpeta), ArchivoLiga));
        Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("NEq2"),
                       QStringLiteral("20"));
        auto *v = new VentanaEquipos(e.dir.path(), carpeta);
        a.caso.emplace();
        a.caso->ventana = v;
        a.caja = control(v, Equipos::textosNombre, 1); // 2ª División, still empty
        // Enter stores the team; the reopened window lists it.
        a.guardarYReabrir = [v, ruta = e.dir.path(), carpeta] {
            QLineEdit *nombre = control(v, Equipos::textosNombre, 1);
            nombre->setFocus();
            QTest::keyClick(nombre, Qt::Key_Return);
            VentanaEquipos otra(ruta, carpeta);
            Grid *lista = control(otra, Equipos::rejillasEquipos, 1);
            return lista->rows() == 1 ? lista->text(0, 0) : QStringLiteral("(sin equipo)");
        };
    } else {
        a.caso.emplace(::abrir(ventana, e));
        QWidget *v = a.caso->ventana.data();
        using Datos = DialogoPena::Controles;
        if (caja == QStringLiteral("Jornada")) {
            auto *lista = control(v, JornadasQuiniela::listaJornadas);
            a.foco = lista;
            a.caja = lista->lineEdit();
        } else if (caja == QStringLiteral("Fecha")) {
            a.caja = ventana == QStringLiteral("Calendario")
                         ? control(v, Calendario::textoFecha)
                         : control(v, JornadasQuiniela::textoFecha);
        } else if (caja == QStringLiteral("Jornada de Liga")) {
            a.caja = control(v, JornadasQuiniela::textosJornadaLiga, 0);
        } else if (caja == QStringLiteral("Columnas")) {
            a.caja = control(v, VentanaQuinielaBasica::Controles::textoColumnas);
        } else if (ventana == DatosPena) {
            a.caja = control(v, caja == QStringLiteral("C.P.") ? Datos::textoCodigoPostal
                                                               : Datos::textoTelefono);
            const int campo = caja == QStringLiteral("C.P.") ? 3 : 6;
            a.guardarYReabrir = [v, campo, &e] {
                pena::CrearCarpetaPrivada(
                    pena::CarpetaTemporadaPena(e.dir.path(), QStringLiteral("Temporada 14/15")));
                control(v, Datos::textoNombre)->setText(QStringLiteral("Peña Prueba"));
                control(v, Datos::textoNombreReducido)->setText(QStringLiteral("prueba"));
                pulsarBoton(v, Datos::botonAceptar);
                QDirIterator cabeceras(e.dir.path(), {QStringLiteral("prueba.nmp")}, QDir::Files,
                                       QDirIterator::Subdirectories);
                if (!cabeceras.hasNext())
                    return QStringLiteral("(no se creó la peña: %1)").arg(e.ui->texts().join(u'|'));
                const QString raiz = cabeceras.next().chopped(4);
                return pena::TextosDe(pena::LeerCabecera(raiz))[size_t(campo)];
            };
        } else {
            Q_ASSERT(ventana == Apostantes);
            auto *pena = static_cast<VentanaPena *>(v);
            const int indice = indiceApostante(caja);
            a.caja = control(v, Pena::textosApostante, indice);
            a.guardarYReabrir = [pena, indice] {
                control(pena, Pena::textosApostante, 0)->setText(QStringLiteral("Zoe"));
                pulsarBoton(pena, Pena::botonAnadir);
                const QList<RegParticipe> participes = pena::AbrirParticipes(pena->Nom);
                const int i = pena::BuscarApostante(participes, QStringLiteral("Zoe"));
                if (i < 0)
                    return QStringLiteral("(no se añadió el apostante)");
                return pena::TextosDe(participes[i])[size_t(indice)];
            };
        }
    }
    if (a.foco == nullptr)
        a.foco = a.caja;
}

// Where a text lands: the box's caret, at the end of what it holds.
QPoint cursor(QLineEdit *caja)
{
    const QPoint centro = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    // A caret at the right edge of a box aligned right is half outside it.
    return {std::min(centro.x(), caja->width() - 1), centro.y()};
}

void enviar(Camino camino, QLineEdit *caja, QWidget *foco, const QString &texto, FakeUi &ui)
{
    switch (camino) {
    case Camino::Teclas:
        for (const QChar c : texto) {
            // A key beyond ASCII (a no-break space is AltGr+Space) comes with its text only.
            if (c.unicode() < 0x80) {
                QTest::keyClick(foco, char(c.unicode()));
            } else {
                QKeyEvent baja(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(foco, &baja);
                QKeyEvent sube(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(foco, &sube);
            }
        }
        break;
    case Camino::CtrlV:
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(foco, Qt::Key_V, Qt::ControlModifier);
        break;
    case Camino::MayusInsert:
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(foco, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Camino::BotonCentral:
        QGuiApplication::clipboard()->setText(texto, QClipboard::Selection);
        QTest::mouseClick(caja, Qt::MiddleButton, {}, cursor(caja));
        break;
    case Camino::MenuPegar: {
        QGuiApplication::clipboard()->setText(texto);
        ui.menu(QStringLiteral("Pegar"));
        const QPoint centro = caja->rect().center();
        QContextMenuEvent evento(QContextMenuEvent::Mouse, centro, caja->mapToGlobal(centro));
        QCoreApplication::sendEvent(caja, &evento);
        break;
    }
    case Camino::Soltar: {
        QMimeData datos;
        datos.setText(texto);
        const QPoint aqui = cursor(caja);
        const Qt::DropActions acciones = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent entra(aqui, acciones, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &entra);
        QDragMoveEvent mueve(aqui, acciones, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &mueve);
        QDropEvent suelta(QPointF(aqui), acciones, &datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(caja, &suelta);
        break;
    }
    case Camino::Metodo: {
        QInputMethodEvent fin;
        fin.setCommitString(texto);
        QCoreApplication::sendEvent(foco, &fin);
        break;
    }
    }
    QCoreApplication::processEvents();
}

// A window manager on a loaded machine may hand the activation back to a window of an earlier
// road a moment later: asked again until the box holds the focus.
bool enfocar(QWidget *ventana, QWidget *foco)
{
    if (!foco->hasFocus()) {
        ventana->activateWindow();
        foco->setFocus();
    }
    return foco->hasFocus();
}

} // namespace

// What the player puts in a box ends the same by every road, typed key by key or arriving whole:
// every kind of space, what shows nothing, thousands points and zeros are cleaned alike and none
// takes a character of the box's limit; a refused key takes no place; what a box refuses is said
// beside it, never in a box that takes the keys, and a text that arrived whole is told all it
// lost. The value saved and shown again on reopening is the value the box showed.
class TestCaminosCajas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QDir().mkpath(joinPath(RutaTrabajo(), QStringLiteral("Temporada1415"))); }

    // The price of a bet as it is left unset.
    void init() { QFile::remove(Settings::filePath(Settings::kMainApp)); }

    void cleanup() { cerrarTodo(); }

    void mismoFinPorCadaCamino_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<bool>("rechazo"); // part of the text is refused, and said
        // What a text arriving whole is told names: each thing it lost, and why.
        QTest::addColumn<QStringList>("nombra");
        const QString nbsp = QStringLiteral("\u00a0");
        const auto fila = [](const QString &ventana, const char *caja, const char *cual,
                             const QString &texto, const QString &queda, bool rechazo = false,
                             const QStringList &nombra = {}) {
            QTest::addRow("%s, %s: %s", qPrintable(ventana), caja, cual)
                << ventana << QString::fromUtf8(caja) << texto << queda << rechazo << nombra;
        };
        // Four characters: a blank never takes one.
        fila(Opciones, "Precio", "espacio delante", " 1,25", "1,25");
        fila(Opciones, "Precio", "espacio detrás", "1,25 ", "1,25");
        fila(Opciones, "Precio", "espacio dentro", "1 ,25", "1,25");
        fila(Opciones, "Precio", "espacios de una página web", nbsp + "0,80" + nbsp, "0,80");
        // Every kind of space is a blank, and what can't be seen is no character at all.
        fila(Opciones, "Precio", "espacio fino", QStringLiteral("\u20091,25"), "1,25");
        fila(Opciones, "Precio", "espacio estrecho de no separación", QStringLiteral("0,80\u202f"),
             "0,80");
        fila(Opciones, "Precio", "espacio de anchura cero", QStringLiteral("1,\u200b25"), "1,25");
        fila(Opciones, "Precio", "marca de orden de bytes", QStringLiteral("\ufeff0,80"), "0,80");
        // A refused key takes no place: the "5" after it still fits.
        fila(Opciones, "Precio", "letra", " 1,2a5", "1,25", true, {"«a»"});
        fila(Opciones, "Precio", "dos comas", "1,,25", "1,25", true, {"«,»"});
        for (const QString &ventana : {DatosPena, Apostantes}) {
            const char *cp = ventana == DatosPena ? "C.P." : "C. P.";
            fila(ventana, cp, "espacio delante", " 28001", "28001");
            fila(ventana, cp, "espacio detrás", "28001 ", "28001");
            fila(ventana, cp, "espacio dentro", "28 001", "28001");
            fila(ventana, cp, "espacio de una página web", "28" + nbsp + "001", "28001");
            fila(ventana, cp, "cero delante", "01001", "01001");
            fila(ventana, cp, "punto de miles", "28.001", "28001", true);
            fila(ventana, cp, "espacio de anchura cero", QStringLiteral("28\u200b001"), "28001");
            // Refused and cut: both told.
            fila(ventana, cp, "rechazo y recorte", "12.345.678-Z", "12345", true,
                 {"«.»", "«-»", "«Z»", "«678»"});
        }
        for (const char *tfno : {"Tfnº", "Tfnº Móvil"}) {
            fila(Apostantes, tfno, "espacios", " 612 345 678 ", "612345678");
            fila(Apostantes, tfno, "espacios de una página web",
                 "612" + nbsp + "345" + nbsp + "678", "612345678");
            fila(Apostantes, tfno, "coma decimal", "1,5", "15", true);
            fila(Apostantes, tfno, "punto de miles", "1.000", "1000", true);
            fila(Apostantes, tfno, "espacios estrechos de no separación",
                 QStringLiteral("612\u202f345\u202f678"), "612345678");
        }
        // Nine digits: the blanks of a telephone never take one, and the field holds no
        // country code.
        for (const auto &[ventana, tfno] :
             {std::pair{DatosPena, "Teléfono"}, std::pair{Apostantes, "Tfnº"},
              std::pair{Apostantes, "Tfnº Móvil"}}) {
            fila(ventana, tfno, "prefijo internacional", "+34 612 345 678", "612345678", true,
                 {"«+34»"});
            fila(ventana, tfno, "prefijo internacional junto", "+34612345678", "612345678", true,
                 {"«+34»"});
            fila(ventana, tfno, "más cifras de las que caben", "6123456789", "612345678", true,
                 {"«9»"});
        }
        fila(DatosPena, "Teléfono", "espacios", " 612 345 678", "612345678");
        fila(DatosPena, "Teléfono", "coma decimal", "1,5", "15", true);
        fila(Apostantes, "DNI/NIF", "espacio delante", " 12345678Z", "12345678Z");
        fila(Apostantes, "DNI/NIF", "puntos y guion", "12.345.678-Z", "12345678Z");
        fila(Apostantes, "DNI/NIF", "espacios", "12 345 678 Z ", "12345678Z");
        fila(Apostantes, "DNI/NIF", "coma", "12345,678Z", "12345678Z", true);
        const QString jornadas = QStringLiteral("Jornadas de Quinielas");
        fila(jornadas, "Jornada", "espacios alrededor", " 12 ", "12");
        fila(jornadas, "Jornada", "espacio dentro", "1 2", "12");
        fila(jornadas, "Jornada de Liga", "espacios alrededor", " 12 ", "12");
        fila(jornadas, "Jornada de Liga", "espacio de una página web", nbsp + "7", "7");
        for (const QString &ventana : {jornadas, QStringLiteral("Calendario")}) {
            fila(ventana, "Fecha", "espacios alrededor", " 12/05/26 ", "12/05/26");
            fila(ventana, "Fecha", "espacio dentro", "12 /05/26", "12/05/26");
        }
        fila(QStringLiteral("Equipos"), "Equipo", "espacios de sobra", " Real  Madrid ",
             "Real Madrid");
        fila(QStringLiteral("Equipos"), "Equipo", "espacio de una página web",
             "Real" + nbsp + "Madrid" + nbsp, "Real Madrid");
        const QString basica = QStringLiteral("Quiniela Básica");
        fila(basica, "Columnas", "dos ceros", "00", "");
        fila(basica, "Columnas", "tres ceros", "000", "");
        fila(basica, "Columnas", "ceros delante", "0012", "12");
        fila(basica, "Columnas", "punto de miles", " 1.000", "1000", true);
    }

    void mismoFinPorCadaCamino()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(bool, rechazo);
        QFETCH(QStringList, nombra);
        for (const auto &[nombre, camino] : Caminos) {
            if (camino == Camino::BotonCentral &&
                !QGuiApplication::clipboard()->supportsSelection())
                continue;
            const QByteArray via = nombre;
            FakeUi ui;
            Entorno e;
            e.ui = &ui;
            Abierta a;
            abrir(a, e, ventana, caja);
            QVERIFY2(a.caso->mostrar(), via);
            QTRY_VERIFY2_WITH_TIMEOUT(enfocar(a.caso->ventana, a.foco), via, kLongWaitMs);
            a.caja->clear();
            QCoreApplication::processEvents();
            QTRY_VERIFY2_WITH_TIMEOUT(enfocar(a.caso->ventana, a.foco), via, kLongWaitMs);
            const qsizetype antes = ui.boxes.size();
            enviar(camino, a.caja, a.foco, texto, ui);
            // The keys after a refusal reached the box: it kept the focus, and no box waited.
            QVERIFY2(a.foco->hasFocus(), via);
            const QList<FakeUi::Box> dichos = ui.boxes.mid(antes);
            QVERIFY2(dichos.isEmpty() != rechazo, via);
            for (const FakeUi::Box &dicho : dichos)
                QVERIFY2(dicho.notice, qPrintable(dicho.message.text));
            if (camino != Camino::Teclas) {
                QCOMPARE(dichos.size(), qsizetype(rechazo));
                for (const QString &parte : nombra)
                    QVERIFY2(dichos.constFirst().message.text.contains(parte),
                             qPrintable(via + ": " + dichos.constFirst().message.text));
            }
            // Leaving the box ends the road.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(a.caja->text() == queda, qPrintable(via + ": " + a.caja->text()));
            if (a.guardarYReabrir) {
                const QString guardado = a.guardarYReabrir();
                if (ventana == Opciones) {
                    // The price is kept as a number, "0,80" as 0,8: the same amount.
                    const qint64 centimos = QString(queda).remove(u',').toLongLong();
                    QCOMPARE(std::llround(PrecioApuesta() * 100), centimos);
                    QCOMPARE(std::llround(QString(guardado).replace(u',', u'.').toDouble() * 100),
                             centimos);
                } else {
                    QVERIFY2(guardado == queda, qPrintable(via + ": " + guardado));
                }
            }
            cerrarTodo();
        }
    }

    // Undo takes back one road's arrival at a time: a text pasted after typing goes alone.
    void deshacerUnCaminoCadaVez_data()
    {
        QTest::addColumn<int>("camino");
        for (const auto &[nombre, camino] : Caminos) {
            if (camino != Camino::Teclas)
                QTest::newRow(nombre) << int(camino);
        }
    }

    void deshacerUnCaminoCadaVez()
    {
        QFETCH(int, camino);
        if (Camino(camino) == Camino::BotonCentral &&
            !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("Este escritorio no tiene selección que pegar con el botón central.");
        FakeUi ui;
        Entorno e;
        e.ui = &ui;
        Caso caso = ::abrir(Apostantes, e);
        QVERIFY(caso.mostrar());
        QLineEdit *caja = control(caso.ventana.data(), Pena::textoImporte);
        QTRY_VERIFY_WITH_TIMEOUT(enfocar(caso.ventana, caja), kLongWaitMs);
        caja->clear();
        QTest::keyClicks(caja, "0,75");
        QTest::keyClicks(caja, "2");
        enviar(Camino(camino), caja, caja, QStringLiteral("5"), ui);
        QCOMPARE(caja->text(), QStringLiteral("0,7525"));
        QTest::keyClick(caja, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(caja->text(), QStringLiteral("0,752"));
        QTest::keyClick(caja, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(caja->text(), QStringLiteral("0,7525"));
    }
};

CORVANTA_TEST_MAIN(TestCaminosCajas)
#include "tst_caminoscajas.moc"
