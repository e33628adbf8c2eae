// The program's guide opened at a part of a page (a tab's, a menu's): the part's heading is in
// the visible part of the page the first time the help opens there, beside a window as large as
// the main window, whatever the screen.

#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "support/ayuda.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"

#include <QDir>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

namespace {

// "N#part" of every page's contexts, with the page.
QList<std::pair<QString, QString>> partesDeLaGuia()
{
    static const QRegularExpression contextos(
        QStringLiteral("<meta name=\"contextos\" content=\"([^\"]*)\">"));
    QList<std::pair<QString, QString>> partes;
    const QDir paginas(QStringLiteral(CORVANTA_AYUDA_PAGINAS));
    for (const QString &nombre : paginas.entryList({"*.html"}, QDir::Files, QDir::Name)) {
        QFile f(paginas.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QRegularExpressionMatch m = contextos.match(QString::fromUtf8(f.readAll()));
        for (const QString &c : m.captured(1).split(u' ', Qt::SkipEmptyParts))
            if (c.contains(u'#'))
                partes.append({c, nombre});
    }
    return partes;
}

} // namespace

class TestAyudaSecciones : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useHelpFile(QStringLiteral(CORVANTA_AYUDA_QCH)); }

    void cleanup() { cerrarTodo(); }

    void parteALaVista_data()
    {
        QTest::addColumn<int>("contexto");
        QTest::addColumn<QString>("parte");
        const auto partes = partesDeLaGuia();
        QVERIFY(partes.size() > 20);
        for (const auto &[c, pagina] : partes) {
            const QStringList n = c.split(u'#');
            QTest::addRow("%s %s", qPrintable(pagina), qPrintable(c)) << n[0].toInt() << n[1];
        }
    }

    void parteALaVista()
    {
        QFETCH(int, contexto);
        QFETCH(QString, parte);
        FakeUi ui;
        Settings::remove(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Ventanas"),
                         QStringLiteral("Ayuda"));
        // The main window's size, centred as the program opens it.
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget principal;
        principal.resize(std::min(767, pantalla.width() - 40),
                         std::min(640, pantalla.height() - 60));
        principal.move(pantalla.center() - principal.rect().center());
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal, kLongWaitMs));
        showHelp(&principal, contexto);
        HelpWindow *w = HelpWindow::current();
        QVERIFY(w && w->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(w, kLongWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(w->browser()->source().fragment(), parte);
        const QString fuera = parteFueraDeLaVista(*w->browser());
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera));
        QVERIFY(ui.boxes.isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestAyudaSecciones)
#include "tst_ayudasecciones.moc"
