#include "betfiles/ficherooficial.h"
#include "betfiles/ui/ventanaarchivojson.h"
#include "platform/ui/windowkeys.h"
#include "support/fakeui.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QList<RegBoleto> boletos(const QStringList &plenos)
{
    QList<RegBoleto> l;
    for (const QString &p : plenos) {
        RegBoleto b;
        b.seqBoleto = qint32(l.size() + 1);
        b.combinacion = QStringLiteral(".1=1,X,2,1,1,1,X,X,2,2,1,X,1,1:") + p;
        b.importe = 75;
        b.numApuestas = 1;
        b.tipoSorteo = 1;
        b.metodo = 1;
        l.append(b);
    }
    return l;
}

void escribirOficial(const QString &ruta, const QStringList &plenos, qint32 receptor = 1234)
{
    const QList<RegBoleto> b = boletos(plenos);
    RegCabecera c = FicheroOficial::CabeceraNueva(2015, 38, receptor, b, 75);
    FicheroOficial::Escribir(ruta, FicheroOficial::Bytes(*FicheroOficial::Documento(c, b)));
}

void escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TstVentanaArchivoJson : public QObject
{
    Q_OBJECT

private slots:
    void cancelar();
    void noJson();
    void sinCabecera();
    void plenoUnico_data();
    void plenoUnico();
    void guardarDosVeces();
    void receptorDeNueveCifras();
    void anioDeTresCifras();
    void imprimeTrasGuardar();
    void teclas();

private:
    QTemporaryDir m_dir;
};

void TstVentanaArchivoJson::cancelar()
{
    FakeUi ui;
    ui.openFile(QString());
    QVERIFY(!VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(ui.boxes.isEmpty());
}

void TstVentanaArchivoJson::noJson()
{
    const QString ruta = m_dir.filePath("texto.json");
    escribir(ruta, "hola");
    FakeUi ui;
    ui.openFile(ruta);
    QVERIFY(!VentanaArchivoJson::Abrir(nullptr));
    QCOMPARE(ui.texts().size(), 1);
    QVERIFY2(ui.texts()[0].startsWith("Error: Expected either { or [ at character 1"),
             qPrintable(ui.texts()[0]));
}

void TstVentanaArchivoJson::sinCabecera()
{
    const QString ruta = m_dir.filePath("otro.json");
    escribir(ruta, R"({"a":1})");
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    QCOMPARE(ui.texts(), QStringList{"Posiblemente este archivo no tenga formato JSON."});
    QCOMPARE(v->Text1[3]->text(), QString());
    QCOMPARE(v->Text1[1]->text(), QString());
    QCOMPARE(v->Text1[0]->text(), QStringLiteral("0"));
    QCOMPARE(v->Label3[7]->text(), QStringLiteral(" 0"));
    QCOMPARE(v->Label3[8]->text(), QStringLiteral(" 0"));
    QCOMPARE(v->Label3[0]->text(), QStringLiteral(" 0,00"));
}

void TstVentanaArchivoJson::plenoUnico_data()
{
    QTest::addColumn<QStringList>("plenos");
    QTest::addColumn<QString>("respuesta");
    QTest::newRow("same") << QStringList{"2-M", "2-M", "2-M"} << "SI";
    QTest::newRow("one differs") << QStringList{"2-M", "0-0", "2-M"} << "NO";
}

void TstVentanaArchivoJson::plenoUnico()
{
    QFETCH(QStringList, plenos);
    QFETCH(QString, respuesta);
    const QString ruta = m_dir.filePath("plenos.json");
    escribirOficial(ruta, plenos);
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    QVERIFY(ui.boxes.isEmpty());
    QCOMPARE(v->Label3[1]->text(), respuesta);
    QCOMPARE(v->Text1[3]->text(), QStringLiteral("038"));
    QCOMPARE(v->Text1[1]->text(), QStringLiteral("2015"));
    QCOMPARE(v->Label3[7]->text(), QStringLiteral(" %1").arg(plenos.size()));
}

void TstVentanaArchivoJson::guardarDosVeces()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("guardar.json");
    escribirOficial(ruta, {"1-1", "1-1"});
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    const QString hashAntes = v->Label3[6]->text().trimmed();
    v->Command3->click();
    QVERIFY(v->Text1[3]->isEnabled());
    v->Text1[3]->setText(QStringLiteral("7"));
    v->Text1[0]->setText(QStringLiteral("00042"));
    v->Command4->click();
    v->Command4->click();
    QCOMPARE(ui.texts().count("Modificación realizada"), 2);
    QVERIFY(!v->Text1[3]->isEnabled());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"guardar.json"});
    FicheroOficial::Lectura l;
    QVERIFY(FicheroOficial::LeerArchivo(ruta, l));
    QCOMPARE(l.cabecera.idSorteo, QStringLiteral("2015/007"));
    QCOMPARE(l.cabecera.idReceptor, 42);
    QCOMPARE(l.boletos.size(), 2);
    QVERIFY(l.cabecera.hash != hashAntes);
    QCOMPARE(v->Label3[6]->text(), l.cabecera.hash);
}

// The import window writes receptors of up to nine digits; the box's five-character limit is for
// typing and must not cut one read from the file.
void TstVentanaArchivoJson::receptorDeNueveCifras()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("receptor.json");
    escribirOficial(ruta, {"1-1", "2-M"}, 123456789);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    QCOMPARE(v->Text1[0]->text(), QStringLiteral("123456789"));
    v->Command3->click();
    v->Command4->click();
    QCOMPARE(ui.texts().last(), QStringLiteral("Modificación realizada"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
    f.close();

    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> otra(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(otra);
    QCOMPARE(otra->Text1[0]->text(), QStringLiteral("123456789"));
}

void TstVentanaArchivoJson::anioDeTresCifras()
{
    const QString ruta = m_dir.filePath("anio.json");
    escribirOficial(ruta, {"1-1"});
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    FakeUi ui;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    v->Text1[1]->setText(QStringLiteral("201"));
    v->Command4->click();
    QCOMPARE(ui.texts().last(),
             QStringLiteral("El Año introducido no es correcto, debe tener cuatro cifras."));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
}

void TstVentanaArchivoJson::imprimeTrasGuardar()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("imprimir.json");
    escribirOficial(ruta, {"1-1"});
    FakeUi ui;
    RecordingSurface superficie;
    ui.openFile(ruta);
    std::unique_ptr<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    v->Text1[3]->setText(QStringLiteral("9"));
    v->Command4->click();
    v->Command1->click();
    QCOMPARE(superficie.sent.size(), 1);
    QStringList textos;
    for (const PrintOp &op : RecordingSurface::texts(superficie.sent[0]))
        textos.append(op.text);
    QCOMPARE(textos.size(), 14);
    QCOMPARE(textos[0], QStringLiteral("JORNADA  "));
    QCOMPARE(textos[1], QStringLiteral("9"));
    QCOMPARE(textos[7], v->Label3[6]->text());
    QCOMPARE(textos[12], QStringLiteral("IMPORTE  "));
    QCOMPARE(textos[13], QStringLiteral(" 0,75"));
    const auto ops = RecordingSurface::texts(superficie.sent[0]);
    QCOMPARE(ops[0].from, QPointF(1500, 1500));
    QVERIFY(ops[1].font.bold);
}

// F1 presses "Ay&uda" and Escape leaves by "&Salir", from whichever control has the focus.
void TstVentanaArchivoJson::teclas()
{
    const QString ruta = m_dir.filePath("teclas.json");
    escribirOficial(ruta, {"1-1"});
    FakeUi ui;
    ui.openFile(ruta);
    WindowKeys teclasVentana;
    qApp->installEventFilter(&teclasVentana);
    QPointer<VentanaArchivoJson> v(VentanaArchivoJson::Abrir(nullptr));
    QVERIFY(v);
    QTRY_VERIFY(v->isVisible());
    QTest::keyClick(v->Text1[0], Qt::Key_F1);
    QCOMPARE(ui.texts().size(), 1);
    QVERIFY(ui.texts().first().contains(QStringLiteral("Corvanta.chm")));
    QTest::keyClick(v->Text1[0], Qt::Key_Escape);
    QCOMPARE(ui.texts().size(), 1);
    QTRY_VERIFY(!v || !v->isVisible());
    delete v.data();
}

CORVANTA_TEST_MAIN(TstVentanaArchivoJson)
#include "tst_ventanaarchivojson.moc"
