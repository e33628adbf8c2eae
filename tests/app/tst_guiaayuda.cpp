// The program's guide as built from docs/ayuda: every help number the sources pass has its page,
// every page is in the contents, every link and picture resolves, every page fits the help
// window as it first opens, and the searches a player makes find their pages. (Each window's F1
// and help button: the window inspection.)

#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "support/ayuda.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QDir>
#include <QDirIterator>
#include <QHelpLink>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

namespace {

// The help numbers the sources pass, as written there: the constants named for them and the
// numbers given to showHelp, setHelpContext, a help button, a box's help or a menu; with the
// files that use each. Numbers kept in tables (the quick combinations') are met by the window
// inspection, which presses every window's help.
QMap<int, QStringList> contextosDelCodigo()
{
    static const QRegularExpression usos[] = {
        QRegularExpression(
            QStringLiteral("constexpr\\s+int\\s+(?:k?Ayuda|kHelp)\\w*\\s*=\\s*(\\d+)")),
        QRegularExpression(QStringLiteral(
            "\\b(?:showHelp|showHelpAndWait|setHelpContext)\\s*\\([^;]*?,\\s*(\\d+)\\s*\\)")),
        // The fourth argument of a help button: (panel, name, caption, number, ...).
        QRegularExpression(
            QStringLiteral("\\bbotonAyuda\\s*\\(\\s*\\w+\\s*,\\s*[^,]+,\\s*[^,]+,\\s*(\\d+)")),
        QRegularExpression(QStringLiteral("\\bhelpContext\\s*=\\s*(\\d+)")),
        QRegularExpression(QStringLiteral("\\{\\s*m\\.menu\\w+\\s*,\\s*(\\d+)\\s*\\}")),
        QRegularExpression(QStringLiteral("PropiedadAyuda\\s*,\\s*(\\d+)")),
    };
    QMap<int, QStringList> contextos;
    QDirIterator it(QStringLiteral(CORVANTA_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (const QRegularExpression &uso : usos)
            for (const QRegularExpressionMatch &m : uso.globalMatch(texto))
                if (m.captured(1).toInt() != 0) // a box without help
                    contextos[m.captured(1).toInt()]
                        << QDir(QStringLiteral(CORVANTA_SOURCE_DIR)).relativeFilePath(ruta);
    }
    return contextos;
}

} // namespace

class TestGuiaAyuda : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QHelpEngine> m_motor;

private slots:
    void initTestCase()
    {
        QVERIFY(!QDir(QStringLiteral(CORVANTA_AYUDA_PAGINAS)).entryList({"*.html"}).isEmpty());
        m_motor = motorAyuda(QStringLiteral(CORVANTA_AYUDA_QCH), m_dir.path());
        QVERIFY(m_motor);
    }

    void cadaContextoTienePagina()
    {
        const QMap<int, QStringList> contextos = contextosDelCodigo();
        QVERIFY(contextos.contains(kHelpGettingStarted) && contextos.contains(kHelpGlossary));
        QVERIFY(contextos.size() > 20);
        QStringList sinPagina;
        for (auto it = contextos.cbegin(); it != contextos.cend(); ++it)
            if (m_motor->documentsForIdentifier(QStringLiteral("contexto-%1").arg(it.key()))
                    .isEmpty())
                sinPagina << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value().join(", "));
        QVERIFY2(sinPagina.isEmpty(), qPrintable(sinPagina.join('\n')));
    }

    void cadaPaginaEnElContenido()
    {
        const QSet<QString> contenido = paginasDelContenido(*m_motor);
        QStringList fuera;
        for (const QUrl &pagina : paginasAyuda(*m_motor))
            if (!contenido.contains(pagina.fileName()))
                fuera << pagina.fileName();
        QVERIFY(!contenido.isEmpty());
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join('\n')));
    }

    void enlacesYCapturas() { QCOMPARE(enlacesRotos(*m_motor), QStringList()); }

    // A picture or a table wider than the page is cut, with a scroll bar under it; the help
    // draws a picture scaled by its width attribute without smoothing, so it must fit as it is.
    void cadaPaginaCabeEnLaVentana()
    {
        HelpWindow ventana(*m_motor);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        HelpBrowser &pagina = *ventana.browser();
        QStringList anchas;
        int conImagen = 0;
        for (const QUrl &url : paginasAyuda(*m_motor)) {
            ventana.showPage(url);
            QCoreApplication::processEvents();
            QCOMPARE(pagina.source(), url);
            if (pagina.toHtml().contains(QStringLiteral("<img")))
                ++conImagen;
            const int ancho = qCeil(pagina.document()->size().width());
            if (ancho > pagina.viewport()->width() || pagina.horizontalScrollBar()->maximum() > 0)
                anchas << QStringLiteral("%1: %2 px en %3 px")
                              .arg(url.fileName())
                              .arg(ancho)
                              .arg(pagina.viewport()->width());
        }
        QVERIFY(conImagen > 0);
        QVERIFY2(anchas.isEmpty(), qPrintable(anchas.join('\n')));
    }

    // A word of the index that names an entry of the glossary leads to the entry, not to the
    // glossary's top.
    void palabraDelGlosarioEnSuEntrada_data()
    {
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("entrada");
        QTest::newRow("Pleno al 15") << QStringLiteral("Pleno al 15") << QStringLiteral("pleno");
        QTest::newRow("peña") << QStringLiteral("peña") << QStringLiteral("pena");
        QTest::newRow("base") << QStringLiteral("quiniela base") << QStringLiteral("base");
    }

    void palabraDelGlosarioEnSuEntrada()
    {
        QFETCH(QString, palabra);
        QFETCH(QString, entrada);
        QStringList destinos;
        for (const QHelpLink &l : m_motor->documentsForKeyword(palabra))
            destinos << l.url.fileName() + QLatin1Char('#') + l.url.fragment();
        QVERIFY2(destinos.contains(QStringLiteral("glosario.html#") + entrada),
                 qPrintable(destinos.join(' ')));
    }

    void busqueda_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("reducción") << QStringLiteral("reducción");
        QTest::newRow("peña") << QStringLiteral("peña");
        QTest::newRow("Pleno al 15") << QStringLiteral("Pleno al 15");
    }

    // Each finds the glossary, which explains it, among its pages.
    void busqueda()
    {
        QFETCH(QString, texto);
        static const bool indexada = indexarAyuda(*m_motor);
        QVERIFY(indexada);
        const QList<QHelpLink> glosario =
            m_motor->documentsForIdentifier(QStringLiteral("contexto-%1").arg(kHelpGlossary));
        QVERIFY(!glosario.isEmpty());
        const QStringList encontradas = buscarEnAyuda(*m_motor, texto);
        QVERIFY2(encontradas.contains(glosario.first().url.fileName()),
                 qPrintable(encontradas.join(' ')));
    }
};

CORVANTA_TEST_MAIN(TestGuiaAyuda)
#include "tst_guiaayuda.moc"
