#include "app/ui/dialogoopciones.h"
#include "common/combinacion.h"
#include "common/numberformat.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/grid.h"
#include "quick/ui/ventanaquinielabasica.h"
#include "quick/ui/ventanaquinielaporcentajes.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/principalsimulada.h"
#include "support/registrospena.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"
#include "syndicates/pena.h"
#include "syndicates/ui/ventanapena.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

using Basica = VentanaQuinielaBasica::Controles;
using Porcentajes = VentanaQuinielaPorcentajes::Controles;
using Opciones = DialogoOpciones::Controles;
using Pena = VentanaPena::Controles;

namespace {

const QString Etiqueta = QStringLiteral("Temporada 14/15");
constexpr qint64 Apuesta = 75; // the price of a bet when none is set, in cents

QString importe(qint64 centimos)
{
    return formatNumber(double(centimos) / 100, u"#,##0.00");
}

// What the box says of keys it refused as they were pressed, once for the run.
QStringList teclasRechazadas(const QString &teclas, const QString &queda)
{
    return queda == teclas ? QStringList() : QStringList{takesMessage(BoxKind::Amount)};
}

} // namespace

// The same keys typed into every box that takes money give the same amount, or the same
// refusal; a box adds only what is its own (the bets an amount pays for, the four characters
// and the single-precision price of the options box). The syndicate's boxes keep any amount to
// the cent, their fields holding its nearest float.
class TestCajasImporte : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // The rows every box is typed with.
    static void filas()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("queda");   // what the box takes of the keys
        QTest::addColumn<qint64>("centimos"); // the amount read; -1: refused
        QTest::addColumn<QString>("aviso");   // why it is refused
        // Why the options box, kept as a single-precision number, refuses an amount that reads.
        QTest::addColumn<QString>("avisoSimple");
        // The amount of the four characters the options box keeps; -1: refused with aviso.
        QTest::addColumn<qint64>("opciones");
        const QString noEs = QStringLiteral("\"%1\" no es un importe: escriba sólo cifras, con una "
                                            "coma o un punto antes de los céntimos.");
        const QString grande = QStringLiteral("El importe \"%1\" es demasiado grande para "
                                              "guardarlo con sus céntimos: quedaría en %2.");
        QTest::newRow("punto de miles") << "1.500"
                                        << "1.500" << 150000ll << QString() << QString() << 150ll;
        QTest::newRow("tres decimales")
            << "1,555"
            << "1,555" << -1ll << QStringLiteral("El importe \"1,555\" tiene más de dos decimales.")
            << QString() << 155ll;
        QTest::newRow("punto decimal") << "1.5"
                                       << "1.5" << 150ll << QString() << QString() << 150ll;
        QTest::newRow("coma decimal") << "1,5"
                                      << "1,5" << 150ll << QString() << QString() << 150ll;
        QTest::newRow("miles y céntimos")
            << "1.234,5"
            << "1.234,5" << 123450ll << QString() << QString() << 123ll;
        QTest::newRow("sólo céntimos") << ",75"
                                       << ",75" << 75ll << QString() << QString() << 75ll;
        QTest::newRow("euros") << "3"
                               << "3" << 300ll << QString() << QString() << 300ll;
        // Keys that are no part of an amount are refused as they are pressed.
        QTest::newRow("exponente") << "1e3"
                                   << "13" << 1300ll << QString() << QString() << 1300ll;
        QTest::newRow("negativo") << "-1"
                                  << "1" << 100ll << QString() << QString() << 100ll;
        // Not the thousand it would be without its last point.
        QTest::newRow("miles con un punto al final")
            << "1.000."
            << "1.000." << -1ll << noEs.arg("1.000.") << QString() << 100ll;
        QTest::newRow("más de lo que guarda un número simple")
            << "99.999.999.999"
            << "99.999.999.999" << 9999999999900ll << QString()
            << grande.arg("99.999.999.999", "99.999.997.952,00") << 9990ll;
        QTest::newRow("un céntimo que no cabe")
            << "1.000.000,01"
            << "1.000.000,01" << 100000001ll << QString()
            << grande.arg("1.000.000,01", "1.000.000,00") << 100ll;
    }

    VentanaPena *abrirPena(const QString &corto)
    {
        const QString carpeta = pena::CarpetaTemporadaPena(m_dir.path(), Etiqueta);
        const QString raiz = carpeta + u'/' + corto;
        // Every row starts from a new syndicate.
        for (const QString &archivo : {pena::ArchivoCabecera(raiz), pena::ArchivoJornadas(raiz),
                                       pena::ArchivoParticipes(raiz), pena::ArchivoImportes(raiz)})
            QFile::remove(archivo);
        pena::TextosCabecera t;
        t[0] = QStringLiteral("PEÑA ") + corto.toUpper();
        t[1] = corto;
        pena::CrearPena(raiz, pena::CabeceraDe(t, QStringLiteral("14-15")));
        writeRecords(pena::ArchivoParticipes(raiz), QList<RegParticipe>{socio("Ana", {{3, 2}})});
        return VentanaPena::abrir(raiz, pena::LeerCabecera(raiz),
                                  {nullptr, m_dir.path(), Etiqueta, {}, {}});
    }

private slots:
    void initTestCase()
    {
        QDir().mkpath(joinPath(RutaTrabajo(), QStringLiteral("Temporada1415")));
        pena::CrearCarpetaPrivada(pena::CarpetaTemporadaPena(m_dir.path(), Etiqueta));
    }

    // Every box reads the price of a bet as it is left unset.
    void init() { QFile::remove(Settings::filePath(Settings::kMainApp)); }

    void cleanup() { cerrarTodo(); }

    // The wizards' price box keeps the keys as typed, the columns following; leaving it shows
    // the price of the columns the amount pays for, or empties both boxes of what is no amount.
    void asistentes_data() { filas(); }

    void asistentes()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, queda);
        QFETCH(qint64, centimos);
        QFETCH(QString, aviso);
        const QStringList tecla = teclasRechazadas(teclas, queda);
        for (const bool porcentajes : {false, true}) {
            FakeUi ui;
            PrincipalSimulada p;
            // Four triples and ten singles: 81 columns al directo.
            for (int m = 0; m < 14; ++m)
                for (int s = 0; s < 3; ++s)
                    p.pronostico.setMarcado(m, s, m < 4 || s == 0);
            p.estadoComb.setAlDirecto(81);
            p.estadoComb.setTriples(4);
            std::unique_ptr<QWidget> v;
            if (porcentajes)
                v.reset(new VentanaQuinielaPorcentajes(p));
            else
                v.reset(new VentanaQuinielaBasica(p));
            QLineEdit *columnas =
                control(*v, porcentajes ? Porcentajes::textoColumnas : Basica::textoColumnas);
            QLineEdit *caja =
                control(*v, porcentajes ? Porcentajes::textoImporte : Basica::textoImporte);
            v->show();
            QVERIFY(QTest::qWaitForWindowExposed(v.get(), kLongWaitMs));
            caja->setFocus();
            QTest::keyClicks(caja, teclas);
            QCOMPARE(caja->text(), queda);
            QTest::keyClick(caja, Qt::Key_Return);
            if (centimos < 0) {
                QCOMPARE(ui.texts(), tecla + QStringList{aviso});
                QCOMPARE(caja->text(), QString());
                QCOMPARE(columnas->text(), QString());
                continue;
            }
            const qint64 n = std::min(centimos / Apuesta, qint64(4782969));
            QCOMPARE(columnas->text(), QString::number(n));
            QCOMPARE(caja->text(), importe(n * Apuesta) + QString::fromUtf8(" €"));
            // Told only when the amount is not the price of the columns played.
            QCOMPARE(ui.texts().size(), tecla.size() + (n * Apuesta == centimos ? 0 : 1));
        }
    }

    // The options box keeps its first four characters, shows them and stores their amount.
    void opciones_data() { filas(); }

    void opciones()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, queda);
        QFETCH(QString, aviso);
        QFETCH(qint64, opciones);
        FakeUi ui;
        EstadoCombinacion estado;
        DialogoOpciones d(estado, QStringLiteral("Temporada1415"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d, kLongWaitMs));
        QLineEdit *caja = control(d, Opciones::textoPrecio);
        caja->selectAll();
        caja->setFocus();
        QTest::keyClicks(caja, teclas);
        QCOMPARE(caja->text(), queda.left(4));
        // The keys past the four are told beside the box, once.
        const QStringList limite =
            teclasRechazadas(teclas, queda) +
            (queda.size() > 4 ? QStringList{lengthMessage(4)} : QStringList());
        QCOMPARE(ui.texts(), limite);
        QTest::mouseClick(control(d, Opciones::botonAceptar), Qt::LeftButton);
        if (opciones < 0) {
            QCOMPARE(ui.texts(), limite + QStringList{aviso});
            QVERIFY(d.isVisible());
            QCOMPARE(PrecioApuesta(), 0.75);
            return;
        }
        QCOMPARE(ui.texts(), limite);
        QCOMPARE(std::llround(PrecioApuesta() * 100), opciones);
    }

    // A price pasted, dropped or committed by an input method with blanks around it, from a web
    // page or a spreadsheet, is the price: the blanks take none of the box's four characters.
    void opcionesPegado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("via");
        QTest::addColumn<qint64>("centimos");
        for (const auto &[nombre, via] :
             {std::pair{"Ctrl+V", 0}, std::pair{"soltar", 1}, std::pair{"método de entrada", 2}}) {
            QTest::addRow("espacio delante, %s", nombre) << " 1,25" << via << 125ll;
            QTest::addRow("espacios de una página web, %s", nombre)
                << QStringLiteral("\u00a02,50\u00a0") << via << 250ll;
            QTest::addRow("fila de una hoja de cálculo, %s", nombre) << "0,80\t\n" << via << 80ll;
        }
    }

    void opcionesPegado()
    {
        QFETCH(QString, texto);
        QFETCH(int, via);
        QFETCH(qint64, centimos);
        FakeUi ui;
        EstadoCombinacion estado;
        DialogoOpciones d(estado, QStringLiteral("Temporada1415"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d, kLongWaitMs));
        QLineEdit *caja = control(d, Opciones::textoPrecio);
        caja->clear();
        caja->setFocus();
        if (via == 0) {
            QGuiApplication::clipboard()->setText(texto);
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        } else if (via == 1) {
            QMimeData datos;
            datos.setText(texto);
            const QPoint centro = caja->rect().center();
            const Qt::DropActions acciones = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent entra(centro, acciones, &datos, Qt::LeftButton, {});
            QCoreApplication::sendEvent(caja, &entra);
            QDropEvent suelta(QPointF(centro), acciones, &datos, Qt::LeftButton, {});
            QCoreApplication::sendEvent(caja, &suelta);
        } else {
            QInputMethodEvent fin;
            fin.setCommitString(texto);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &fin);
        }
        QCoreApplication::processEvents();
        QTest::mouseClick(control(d, Opciones::botonAceptar), Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(std::llround(PrecioApuesta() * 100), centimos);
    }

    // What is typed over the price is undone by Ctrl+Z and by the menu's "Deshacer", back to the
    // price shown, as in any other box.
    void deshacerPrecio()
    {
        FakeUi ui;
        EstadoCombinacion estado;
        DialogoOpciones d(estado, QStringLiteral("Temporada1415"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d, kLongWaitMs));
        QLineEdit *caja = control(d, Opciones::textoPrecio);
        const QString antes = caja->text();
        QVERIFY(!antes.isEmpty());
        caja->selectAll();
        caja->setFocus();
        QTest::keyClicks(caja, " 1,25");
        QCOMPARE(caja->text(), QStringLiteral("1,25"));
        QTest::keyClick(caja, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(caja->text() != QStringLiteral("1,25"));
        for (int i = 0; i < 4 && caja->text() != antes && caja->isUndoAvailable(); ++i) {
            ui.menu(QStringLiteral("Deshacer"));
            const QPoint centro = caja->rect().center();
            QContextMenuEvent evento(QContextMenuEvent::Mouse, centro, caja->mapToGlobal(centro));
            QCoreApplication::sendEvent(caja, &evento);
        }
        QCOMPARE(caja->text(), antes);
    }

    // The stakes box enters the amount into the members' stakes, as the grid shows it.
    void cuotas_data() { filas(); }

    void cuotas()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, queda);
        QFETCH(qint64, centimos);
        QFETCH(QString, aviso);
        const QStringList tecla = teclasRechazadas(teclas, queda);
        FakeUi ui;
        VentanaPena *v = abrirPena(QStringLiteral("cuotas"));
        QApplication::setActiveWindow(v);
        pulsarBoton(v, Pena::botonCambiarVista);
        const QString ptc = pena::ArchivoParticipes(v->Nom);
        const QByteArray antes = readFile(ptc);
        control(v, Pena::listaApostantes)->setCurrentIndex(0);
        QLineEdit *caja = control(v, Pena::textoImporte);
        caja->setFocus();
        QTest::keyClicks(caja, teclas);
        QCOMPARE(caja->text(), queda);
        QTest::keyClicks(control(v, Pena::textoPrimeraJornada), "4");
        QTest::keyClicks(control(v, Pena::textoUltimaJornada), "4");
        pulsarBoton(v, Pena::botonIntroducir);
        if (centimos < 0) {
            QCOMPARE(ui.texts(), tecla + QStringList{aviso});
            QCOMPARE(readFile(ptc), antes);
            return;
        }
        QCOMPARE(ui.texts(), tecla);
        QCOMPARE(readRecords<RegParticipe>(ptc).at(0).Jugado[4], ImporteSimple(centimos));
        QCOMPARE(control(v, Pena::rejillaCuotas)->text(1, 4).trimmed(), importe(centimos));
    }

    // A row of a spreadsheet pasted over the stakes box's amount is refused whole: the amount it
    // had is the one entered, never the cells run together.
    void cuotasPegadas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<qint64>("centimos");
        QTest::addColumn<bool>("rechazo");
        QTest::newRow("dos celdas") << "0,80\t1,25"
                                    << "5" << 500ll << true;
        QTest::newRow("dos importes entre espacios") << " 0,80 1,25 "
                                                     << "5" << 500ll << true;
        QTest::newRow("miles con un espacio") << "1 234,56"
                                              << "1234,56" << 123456ll << false;
    }

    void cuotasPegadas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(qint64, centimos);
        QFETCH(bool, rechazo);
        FakeUi ui;
        VentanaPena *v = abrirPena(QStringLiteral("pegadas"));
        QApplication::setActiveWindow(v);
        pulsarBoton(v, Pena::botonCambiarVista);
        control(v, Pena::listaApostantes)->setCurrentIndex(0);
        QLineEdit *caja = control(v, Pena::textoImporte);
        caja->setFocus();
        QTest::keyClicks(caja, "5");
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(caja->text(), queda);
        const QStringList dicho =
            rechazo ? QStringList{takesMessage(BoxKind::Amount) +
                                  QStringLiteral(" El texto tiene más de un importe: no se ha "
                                                 "tomado.")}
                    : QStringList();
        QCOMPARE(ui.texts(), dicho);
        QTest::keyClicks(control(v, Pena::textoPrimeraJornada), "4");
        QTest::keyClicks(control(v, Pena::textoUltimaJornada), "4");
        pulsarBoton(v, Pena::botonIntroducir);
        QCOMPARE(ui.texts(), dicho);
        const QString ptc = pena::ArchivoParticipes(v->Nom);
        QCOMPARE(readRecords<RegParticipe>(ptc).at(0).Jugado[4], ImporteSimple(centimos));
    }

    // The sheet's money boxes, a prize and the expenses, are saved with the jornada.
    void hoja_data() { filas(); }

    void hoja()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, queda);
        QFETCH(qint64, centimos);
        QFETCH(QString, aviso);
        const QStringList tecla = teclasRechazadas(teclas, queda);
        for (const bool gastos : {false, true}) {
            FakeUi ui;
            VentanaPena *v =
                abrirPena(gastos ? QStringLiteral("gastos") : QStringLiteral("premio"));
            control(v, Pena::listaJornadas)->setCurrentIndex(2);
            control(v, Pena::textosAcertadas, 0)->setText(QStringLiteral("1"));
            QLineEdit *caja =
                gastos ? control(v, Pena::textoGastos) : control(v, Pena::textosPremios, 0);
            caja->clear();
            caja->setFocus();
            QTest::keyClicks(caja, teclas);
            QCOMPARE(caja->text(), queda);
            const QByteArray antes = readFile(pena::ArchivoJornadas(v->Nom));
            // Clicked as the player does: the box loses the focus first.
            QTest::mouseClick(control(v, Pena::botonGuardar), Qt::LeftButton);
            if (centimos < 0) {
                // Not told at every key, since the amount may be on its way; the save tells,
                // naming the box at fault.
                const QString caja =
                    gastos ? QStringLiteral("Gastos") : QStringLiteral("Cobra c/u (De 15)");
                QCOMPARE(ui.texts(), tecla + QStringList{"Error: " + caja + ": " + aviso});
                QCOMPARE(readFile(pena::ArchivoJornadas(v->Nom)), antes);
                cerrarTodo();
                continue;
            }
            QCOMPARE(ui.texts(), tecla);
            const RegJornadaPena r = pena::LeerJornada(v->Nom, 3);
            QCOMPARE(gastos ? r.Gastos : r.Premio[0], ImporteSimple(centimos));
            if (!gastos)
                QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), importe(centimos) + u' ');
            cerrarTodo();
        }
    }
};

CORVANTA_TEST_MAIN(TestCajasImporte)
#include "tst_cajasimporte.moc"
