// The help: the build's checks of the pages, and the help window over a small guide of test
// pages (tests/data/ayuda): the page of a context, one window, F1, modal owners, search, and the
// message of a broken installation.

#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/reportpreview.h"
#include "platform/ui/windowkeys.h"
#include "support/ayuda.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/midjobcheck.h"
#include "support/pdfwords.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpContentWidget>
#include <QHelpIndexWidget>
#include <QHelpSearchQueryWidget>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A page as the guide's pages are written; `cabecera` replaces the meta tags when given.
QByteArray pagina(const QString &titulo, const QString &contextos, const QString &cuerpo,
                  const QString &cabecera = {})
{
    const QString metas =
        !cabecera.isNull()
            ? cabecera
            : QStringLiteral("<title>%1</title>\n<meta name=\"contextos\" content=\"%2\">\n"
                             "<meta name=\"seccion\" content=\"Peñas\">\n"
                             "<meta name=\"orden\" content=\"10\">\n"
                             "<meta name=\"palabras\" content=\"peña; apostantes\">\n")
                  .arg(titulo, contextos);
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "%1<link rel=\"stylesheet\" href=\"estilo.css\">\n</head>\n<body>\n"
                          "<h1>%2</h1>\n%3\n</body>\n</html>\n")
        .arg(metas, titulo, cuerpo)
        .toUtf8();
}

bool escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

HelpWindow *abierta()
{
    HelpWindow *w = HelpWindow::current();
    return w && w->isVisible() ? w : nullptr;
}

void pulsar(HelpWindow &w, QAction *accion)
{
    auto *boton = qobject_cast<QToolButton *>(
        w.findChild<QToolBar *>(QStringLiteral("barraAyuda"))->widgetForAction(accion));
    QVERIFY(boton);
    QTest::mouseClick(boton, Qt::LeftButton);
}

void pestana(HelpWindow &w, const QString &texto)
{
    QTabBar *barra = w.tabs()->tabBar();
    for (int i = 0; i < barra->count(); ++i)
        if (barra->tabText(i) == texto)
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
}

QString sinAcentos(const QString &texto)
{
    QString llano;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            llano += c;
    return llano;
}

QStringList filas(const QAbstractItemModel &modelo)
{
    QStringList textos;
    for (int i = 0; i < modelo.rowCount(); ++i)
        textos << modelo.index(i, 0).data().toString();
    return textos;
}

} // namespace

class TestAyuda : public QObject
{
    Q_OBJECT

    WindowKeys m_teclas;

private slots:
    void initTestCase()
    {
        qApp->installEventFilter(&m_teclas);
        useHelpFile(QStringLiteral(CORVANTA_AYUDA_PRUEBA));
    }

    void cleanup()
    {
        cerrarTodo();
        useHelpFile(QStringLiteral(CORVANTA_AYUDA_PRUEBA));
    }

    // The build stops on a page that does not say what it is, on a number of two pages and on a
    // link or picture that leads nowhere, naming the page and the fault.
    void paginasConFallos_data()
    {
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("fallo");
        const QString bien = QStringLiteral("<p>Texto.</p>");
        QTest::newRow("correcta") << QString::fromUtf8(pagina("Peñas", "1501", bien)) << QString();
        QTest::newRow("sin título")
            << QString::fromUtf8(
                   pagina("Peñas", "", bien,
                          QStringLiteral("<meta name=\"contextos\" content=\"1501\">"
                                         "<meta name=\"seccion\" content=\"Peñas\">")))
            << QStringLiteral("otra.html: has no <title>");
        QTest::newRow("sin contextos")
            << QString::fromUtf8(
                   pagina("Peñas", "", bien,
                          QStringLiteral("<title>Peñas</title>"
                                         "<meta name=\"seccion\" content=\"Peñas\">")))
            << QStringLiteral("otra.html: has no <meta name=\"contextos\">");
        QTest::newRow("sin sección")
            << QString::fromUtf8(pagina("Peñas", "", bien,
                                        QStringLiteral("<title>Peñas</title><meta "
                                                       "name=\"contextos\" content=\"1501\">")))
            << QStringLiteral("otra.html: has no <meta name=\"seccion\">");
        QTest::newRow("sección ajena")
            << QString::fromUtf8(pagina(
                   "Peñas", "", bien,
                   QStringLiteral("<title>Peñas</title><meta name=\"contextos\" "
                                  "content=\"1501\"><meta name=\"seccion\" content=\"Otras\">")))
            << QStringLiteral("otra.html: section \"Otras\" is not one of");
        QTest::newRow("contexto de dos páginas")
            << QString::fromUtf8(pagina("Peñas", "1501 40", bien))
            << QStringLiteral("context 40 is also on");
        QTest::newRow("enlace roto")
            << QString::fromUtf8(
                   pagina("Peñas", "1501", QStringLiteral("<a href=\"nada.html\">x</a>")))
            << QStringLiteral("otra.html: link \"nada.html\" leads to nothing");
        QTest::newRow("ancla ausente")
            << QString::fromUtf8(
                   pagina("Peñas", "1501", QStringLiteral("<a href=\"base.html#nada\">x</a>")))
            << QStringLiteral(
                   "otra.html: link \"base.html#nada\": base.html has no anchor \"nada\"");
        QTest::newRow("parte ausente")
            << QString::fromUtf8(pagina("Peñas", "1501 1502#nada", bien))
            << QStringLiteral("otra.html: context 1502 opens anchor \"nada\", which the page "
                              "does not have");
        QTest::newRow("imagen ausente")
            << QString::fromUtf8(pagina(
                   "Peñas", "1501", QStringLiteral("<img src=\"capturas/nada.png\" alt=\"x\">")))
            << QStringLiteral("otra.html: picture \"capturas/nada.png\" leads to nothing");
        QTest::newRow("dirección externa")
            << QString::fromUtf8(pagina("Peñas", "1501",
                                        QStringLiteral("<a href=\"https://example.com/\">x</a>")))
            << QStringLiteral("otra.html: link \"https://example.com/\" leaves the help");
    }

    void paginasConFallos()
    {
        QFETCH(QString, otra);
        QFETCH(QString, fallo);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("paginas")));
        const QString paginas = dir.filePath(QStringLiteral("paginas"));
        QVERIFY(escribir(paginas + QStringLiteral("/base.html"),
                         pagina(QStringLiteral("Base"), QStringLiteral("40"),
                                QStringLiteral("<p id=\"arriba\">Base.</p>"
                                               "<img src=\"capturas/01-base.png\" alt=\"\">"))));
        QVERIFY(escribir(paginas + QStringLiteral("/otra.html"), otra.toUtf8()));
        QProcess herramienta;
        herramienta.start(QStringLiteral(CORVANTA_AYUDA_HERRAMIENTA),
                          {paginas, QStringLiteral(CORVANTA_SOURCE_DIR "/docs/capturas"),
                           QStringLiteral(CORVANTA_SOURCE_DIR "/resources/ayuda/estilo.css"),
                           dir.filePath(QStringLiteral("salida"))});
        QVERIFY(herramienta.waitForFinished(kLongWaitMs));
        const QString errores = QString::fromUtf8(herramienta.readAllStandardError());
        const QString proyecto = dir.filePath(QStringLiteral("salida/corvanta.qhp"));
        if (fallo.isEmpty()) {
            QCOMPARE(herramienta.exitCode(), 0);
            QFile qhp(proyecto);
            QVERIFY(qhp.open(QIODevice::ReadOnly));
            const QString xml = QString::fromUtf8(qhp.readAll());
            QVERIFY(xml.contains(QStringLiteral("id=\"contexto-1501\" ref=\"otra.html\"")));
            QVERIFY(xml.contains(QStringLiteral("<keyword name=\"peña\" ref=\"otra.html\"/>")));
            QVERIFY(xml.contains(QStringLiteral("<file>capturas/01-base.png</file>")));
        } else {
            QCOMPARE(herramienta.exitCode(), 1);
            QVERIFY2(errores.contains(fallo), qPrintable(errores));
            QVERIFY(!QFileInfo::exists(proyecto));
        }
    }

    // The contents list the sections in the guide's order, each page under its own, and every
    // page, link and picture of the built help is served.
    void contenidoYEnlaces()
    {
        QTemporaryDir dir;
        auto motor = motorAyuda(QStringLiteral(CORVANTA_AYUDA_PRUEBA), dir.path());
        QVERIFY(motor);
        QCOMPARE(paginasAyuda(*motor).size(), 3);
        QCOMPARE(paginasDelContenido(*motor),
                 (QSet<QString>{"inicio-guia.html", "glosario.html", "prueba-ventana.html"}));
        QHelpContentModel *contenido = motor->contentModel();
        QStringList secciones;
        for (int i = 0; i < contenido->rowCount(); ++i)
            secciones << contenido->data(contenido->index(i, 0), Qt::DisplayRole).toString();
        QCOMPARE(secciones, (QStringList{"Primeros pasos", "Opciones y programa", "Glosario"}));
        QCOMPARE(enlacesRotos(*motor), QStringList());
    }

    // Each number opens its page in the one help window, raised when asked again; a number
    // without a page, or none, opens the getting-started guide.
    void abreLaPaginaDelContexto()
    {
        FakeUi ui;
        QWidget dueno;
        dueno.show();
        showHelp(&dueno, 40);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w, kLongWaitMs));
        QCOMPARE(w->windowTitle(), QStringLiteral("Ayuda de Corvanta"));
        QStringList pestanas;
        for (int i = 0; i < w->tabs()->count(); ++i)
            pestanas << w->tabs()->tabText(i);
        QCOMPARE(pestanas, (QStringList{"Contenido", "Índice", "Buscar"}));
        QCOMPARE(w->pageTitle(), QStringLiteral("Ventana de prueba"));
        QVERIFY(w->browser()->toPlainText().contains(QStringLiteral("comprobar la ventana")));

        showHelp(&dueno, 1500);
        QCOMPARE(abierta(), w);
        QCOMPARE(w->pageTitle(), QStringLiteral("Ventana de prueba"));
        showHelp(&dueno, kHelpGlossary);
        QCOMPARE(abierta(), w);
        QCOMPARE(w->pageTitle(), QStringLiteral("Glosario"));
        // The contents mark the page shown, once the engine has read them.
        QTRY_COMPARE_WITH_TIMEOUT(w->engine().contentWidget()->currentIndex().data().toString(),
                                  QStringLiteral("Glosario"), kLongWaitMs);
        showHelp(&dueno, 0);
        QCOMPARE(w->pageTitle(), QStringLiteral("Glosario"));
        showHelp(&dueno, 777);
        QCOMPARE(w->pageTitle(), QStringLiteral("Guía de iniciación"));
        const QWidgetList ventanas = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(ventanas.begin(), ventanas.end(),
                               [](QWidget *t) { return qobject_cast<HelpWindow *>(t) != nullptr; }),
                 1);

        // A link followed, and the picture of the page it leads to, from the engine.
        QTest::mouseClick(w->tabs()->tabBar(), Qt::LeftButton, {},
                          w->tabs()->tabBar()->tabRect(0).center());
        w->browser()->setSource(QUrl(QStringLiteral("glosario.html#reduccion")));
        QCOMPARE(w->pageTitle(), QStringLiteral("Glosario"));
        // The page's picture and style sheet, by the addresses written in it.
        w->showContext(kHelpGettingStarted);
        QTextDocument *documento = w->browser()->document();
        const QVariant imagen = documento->resource(QTextDocument::ImageResource,
                                                    QUrl(QStringLiteral("capturas/01-base.png")));
        QVERIFY(!QImage::fromData(imagen.toByteArray()).isNull() ||
                !imagen.value<QImage>().isNull());
        QTextCursor titulo(documento);
        titulo.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(titulo.charFormat().foreground().color(), QColor(0x1f, 0x3f, 0x77));
        QVERIFY(ui.boxes.isEmpty());
    }

    // F1 opens the page of the focus's window, and in the help window keeps the page it shows.
    void f1()
    {
        FakeUi ui;
        QDialog ventana;
        ventana.setWindowTitle(QStringLiteral("Ventana de prueba"));
        setHelpContext(&ventana, 40);
        auto *caja = new QLineEdit(&ventana);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_F1);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QCOMPARE(w->pageTitle(), ventana.windowTitle());
        w->showContext(kHelpGlossary);
        QTest::keyClick(w->browser(), Qt::Key_F1);
        QCOMPARE(abierta(), w);
        QCOMPARE(w->pageTitle(), QStringLiteral("Glosario"));
    }

    // A tab clicked is where the player is: F1 opens its part, though the keyboard was outside
    // the tabs.
    void pestanaPulsada()
    {
        FakeUi ui;
        QDialog ventana;
        setHelpContext(&ventana, 40);
        auto *pestanas = new QTabWidget(&ventana);
        auto *uno = new QWidget;
        new QLineEdit(uno);
        auto *dos = new QWidget;
        auto *caja = new QLineEdit(dos);
        pestanas->addTab(uno, QStringLiteral("Uno"));
        pestanas->addTab(dos, QStringLiteral("Dos"));
        setHelpContext(dos, 3);
        auto *fuera = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
        auto *disposicion = new QVBoxLayout(&ventana);
        disposicion->addWidget(pestanas);
        disposicion->addWidget(fuera);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        ventana.activateWindow();
        fuera->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), fuera, kLongWaitMs);
        QTabBar *barra = pestanas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
        QCOMPARE(pestanas->currentWidget(), dos);
        QCOMPARE(QApplication::focusWidget(), caja);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QCOMPARE(w->pageTitle(), QStringLiteral("Glosario"));
        QCOMPARE(w->browser()->source().fragment(), QStringLiteral("pleno"));
    }

    // Asked from a modal window, the help is not modal: it answers the player beside it, and
    // the window stays the one that holds the rest of the program.
    void sobreUnaVentanaModal()
    {
        FakeUi ui;
        QWidget principal;
        principal.show();
        showHelp(&principal, kHelpGlossary);
        QVERIFY(abierta());
        QCOMPARE(abierta()->windowModality(), Qt::NonModal);
        QDialog dialogo(&principal);
        auto *ayuda = new QPushButton(QStringLiteral("Ay&uda"), &dialogo);
        connect(ayuda, &QPushButton::clicked, &dialogo, [&] { showHelp(&dialogo, 40); });
        dialogo.setWindowModality(Qt::ApplicationModal);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo, kLongWaitMs));
        QTest::mouseClick(ayuda, Qt::LeftButton);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QCOMPARE(w->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), &dialogo);
        QCOMPARE(w->pageTitle(), QStringLiteral("Ventana de prueba"));
        // A click through the window system, which never reaches a window a modal one blocks.
        QTabBar *barra = w->tabs()->tabBar();
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                          barra->mapTo(w, barra->tabRect(1).center()));
        QCOMPARE(w->tabs()->currentIndex(), 1);
    }

    // The search finds the page of the words typed, accents and all.
    void busqueda_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("reducción")
            << QStringLiteral("reducción") << QStringLiteral("glosario.html");
        QTest::newRow("peña") << QStringLiteral("peña") << QStringLiteral("glosario.html");
        QTest::newRow("Pleno al 15")
            << QStringLiteral("Pleno al 15") << QStringLiteral("glosario.html");
    }

    void busqueda()
    {
        QFETCH(QString, texto);
        QFETCH(QString, pagina);
        FakeUi ui;
        showHelp(nullptr, kHelpGettingStarted);
        HelpWindow *w = abierta();
        QVERIFY(w);
        // The help is indexed once, in the background, from its first opening.
        QVERIFY(QTest::qWaitFor([w] { return !HelpWindow::indexing(w->engine()); }, kLongWaitMs));
        QTest::mouseClick(w->tabs()->tabBar(), Qt::LeftButton, {},
                          w->tabs()->tabBar()->tabRect(2).center());
        auto *caja = w->engine().searchEngine()->queryWidget()->findChild<QLineEdit *>();
        QVERIFY(caja);
        QSignalSpy hecho(w->engine().searchEngine(), &QHelpSearchEngine::searchingFinished);
        caja->clear(); // the box keeps the last search, as the index does
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(c), {});
        QTest::keyClick(caja, Qt::Key_Return);
        QVERIFY(hecho.wait(kLongWaitMs));
        QStringList encontradas;
        QHelpSearchEngine *busqueda = w->engine().searchEngine();
        for (const QHelpSearchResult &r : busqueda->searchResults(0, busqueda->searchResultCount()))
            encontradas << r.url().fileName();
        QVERIFY2(encontradas.contains(pagina), qPrintable(encontradas.join(' ')));
    }

    // Without the help file, or with a broken one, a message says so and how to have it back.
    void sinAyudaInstalada_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("dice");
        QTest::newRow("falta") << QByteArray() << QStringLiteral("no está instalada");
        QTest::newRow("dañada") << QByteArray("no es una ayuda") << QStringLiteral("dañado");
    }

    void sinAyudaInstalada()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, dice);
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("Corvanta.qch"));
        if (!contenido.isNull())
            QVERIFY(escribir(archivo, contenido));
        useHelpFile(archivo);
        FakeUi ui;
        showHelp(nullptr, 40);
        QVERIFY(!abierta());
        QCOMPARE(ui.boxes.size(), 1);
        const QString texto = ui.boxes[0].message.text;
        QVERIFY2(texto.contains(dice), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("reinstale el paquete \"corvanta\"")),
                 qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral(".chm")));
    }

    // The box over the index keeps the entries with the word typed, the one that starts with it
    // chosen; Enter opens its page or, for a word on several pages, offers them to choose from.
    // A word that names a part of a page opens that part.
    void indicePorPalabra_data()
    {
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QStringList>("temas");
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("ancla");
        QTest::newRow("una página") << QStringLiteral("empez") << QStringList()
                                    << QStringLiteral("Guía de iniciación") << QString();
        // As the search, without the accents a word has: at the glossary's entry.
        QTest::newRow("sin tilde") << QStringLiteral("pena") << QStringList()
                                   << QStringLiteral("Glosario") << QStringLiteral("pena");
        QTest::newRow("sin acento") << QStringLiteral("reduccion") << QStringList()
                                    << QStringLiteral("Glosario") << QStringLiteral("reduccion");
        QTest::newRow("varias páginas: la otra")
            << QStringLiteral("Pleno al 15")
            << QStringList{QStringLiteral("Glosario"), QStringLiteral("Ventana de prueba")}
            << QStringLiteral("Ventana de prueba") << QString();
        QTest::newRow("varias páginas: la parte de una")
            << QStringLiteral("Pleno al 15")
            << QStringList{QStringLiteral("Glosario"), QStringLiteral("Ventana de prueba")}
            << QStringLiteral("Glosario") << QStringLiteral("pleno");
    }

    void indicePorPalabra()
    {
        QFETCH(QString, palabra);
        QFETCH(QStringList, temas);
        QFETCH(QString, elegido);
        QFETCH(QString, ancla);
        FakeUi ui;
        QWidget dueno;
        dueno.show();
        showHelp(&dueno, kHelpGlossary);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w, kLongWaitMs));
        QHelpIndexModel *indice = w->engine().indexModel();
        QVERIFY(QTest::qWaitFor(
            [indice] { return !indice->isCreatingIndex() && indice->rowCount() > 0; },
            kLongWaitMs));
        const int todas = indice->rowCount();
        pestana(*w, QStringLiteral("Índice"));
        QCOMPARE(QApplication::focusWidget(), w->keywordBox());
        QTest::keyClicks(w->keywordBox(), palabra);
        const QStringList quedan = filas(*indice);
        QVERIFY2(!quedan.isEmpty() && quedan.size() < todas, qPrintable(quedan.join('|')));
        for (const QString &entrada : quedan)
            QVERIFY2(sinAcentos(entrada).contains(palabra, Qt::CaseInsensitive),
                     qPrintable(entrada));
        QVERIFY(sinAcentos(w->engine().indexWidget()->currentIndex().data().toString())
                    .startsWith(palabra, Qt::CaseInsensitive));

        QTest::keyClick(w->keywordBox(), Qt::Key_Return);
        auto *eleccion = w->findChild<QDialog *>(QStringLiteral("TemasAyuda"));
        if (temas.isEmpty()) {
            QVERIFY(!eleccion);
            QCOMPARE(w->pageTitle(), elegido);
        } else {
            QVERIFY(eleccion);
            QVERIFY(QTest::qWaitForWindowExposed(eleccion, kLongWaitMs));
            QCOMPARE(w->pageTitle(), QStringLiteral("Glosario")); // nothing until chosen
            auto *lista = eleccion->findChild<QListWidget *>(QStringLiteral("listaTemas"));
            QStringList ofrecidos;
            for (int i = 0; i < lista->count(); ++i)
                ofrecidos << lista->item(i)->text();
            ofrecidos.sort();
            QCOMPARE(ofrecidos, temas);
            const QList<QListWidgetItem *> elegida = lista->findItems(elegido, Qt::MatchExactly);
            QCOMPARE(elegida.size(), 1);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualItemRect(elegida.first()).center());
            QTest::mouseClick(eleccion->findChild<QPushButton *>(QStringLiteral("botonMostrar")),
                              Qt::LeftButton);
            QCOMPARE(w->pageTitle(), elegido);
        }
        QCOMPARE(w->browser()->source().fragment(), ancla);
        w->keywordBox()->clear();
        QCOMPARE(indice->rowCount(), todas);
    }

    // A number declared for a part of a page opens the page there.
    void contextoDeUnaParte()
    {
        FakeUi ui;
        showHelp(nullptr, 3);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QCOMPARE(w->pageTitle(), QStringLiteral("Glosario"));
        QCOMPARE(w->browser()->source().fragment(), QStringLiteral("pleno"));
    }

    // One click on a line of the contents opens its page; a chapter's line opens its first
    // page, whose own line is then marked inside the chapter opened.
    void contenidoDeUnClic()
    {
        FakeUi ui;
        showHelp(nullptr, 40);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w, kLongWaitMs));
        QHelpContentWidget *contenido = w->engine().contentWidget();
        QHelpContentModel *modelo = w->engine().contentModel();
        QVERIFY(QTest::qWaitFor(
            [modelo] { return !modelo->isCreatingContents() && modelo->rowCount() == 3; },
            kLongWaitMs));
        const QModelIndex capitulo = modelo->index(2, 0);
        QCOMPARE(capitulo.data().toString(), QStringLiteral("Glosario"));
        contenido->collapseAll();
        QTest::mouseClick(contenido->viewport(), Qt::LeftButton, {},
                          contenido->visualRect(capitulo).center());
        QCOMPARE(w->pageTitle(), QStringLiteral("Glosario"));
        QCOMPARE(contenido->currentIndex().parent(), capitulo);
        QVERIFY(contenido->isExpanded(capitulo));
    }

    // Back and Forward walk the pages read, in order, each as far as there is a page.
    void atrasYAdelante()
    {
        FakeUi ui;
        QWidget dueno;
        dueno.show();
        showHelp(&dueno, 40);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QVERIFY(!w->backAction()->isEnabled() && !w->forwardAction()->isEnabled());
        showHelp(&dueno, kHelpGlossary);
        showHelp(&dueno, kHelpGettingStarted);
        const auto donde = [w] { return w->pageTitle(); };
        pulsar(*w, w->backAction());
        QCOMPARE(donde(), QStringLiteral("Glosario"));
        pulsar(*w, w->backAction());
        QCOMPARE(donde(), QStringLiteral("Ventana de prueba"));
        QVERIFY(!w->backAction()->isEnabled());
        pulsar(*w, w->forwardAction());
        QCOMPARE(donde(), QStringLiteral("Glosario"));
        QVERIFY(w->backAction()->isEnabled() && w->forwardAction()->isEnabled());
        pulsar(*w, w->forwardAction());
        QCOMPARE(donde(), QStringLiteral("Guía de iniciación"));
        QVERIFY(!w->forwardAction()->isEnabled());
    }

    // Closing the help gives the keyboard back to the window that asked, at the control the
    // player was in, not to the window that owns it.
    void elFocoVuelveAQuienPregunto_data()
    {
        QTest::addColumn<Qt::WindowType>("tipo");
        QTest::newRow("ventana") << Qt::Window;
        QTest::newRow("panel acoplado") << Qt::Tool;
    }

    void elFocoVuelveAQuienPregunto()
    {
        QFETCH(Qt::WindowType, tipo);
        FakeUi ui;
        QWidget principal;
        auto *jornada = new QLineEdit(&principal);
        principal.setGeometry(40, 40, 300, 200);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal, kLongWaitMs));
        jornada->setFocus();
        QWidget pregunta(&principal, tipo);
        pregunta.setWindowTitle(QStringLiteral("Ventana de prueba"));
        setHelpContext(&pregunta, 40);
        new QLineEdit(&pregunta);
        auto *caja = new QLineEdit(&pregunta);
        caja->move(0, 40);
        pregunta.setGeometry(360, 40, 200, 120);
        pregunta.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pregunta, kLongWaitMs));
        pregunta.activateWindow();
        caja->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), caja, kLongWaitMs);
        QTest::keyClick(caja, Qt::Key_F1);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), w, kLongWaitMs);
        QTest::keyClick(w->browser(), Qt::Key_Down);
        w->close();
        // What the closing set going has run once a timer started after it fires, and the
        // offscreen screen answers the activations it asked for with the next events: then the
        // keyboard is where it is going to stay. (A wait for a focus that never comes back would
        // run into the function's own time limit instead of failing here.)
        bool asentado = false;
        QTimer::singleShot(0, this, [&asentado] { asentado = true; });
        QTRY_VERIFY_WITH_TIMEOUT(asentado && !HelpWindow::current(), kLongWaitMs);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &pregunta);
        QCOMPARE(QApplication::focusWidget(), caja);
    }

    // The first help window stands beside the main window, within the screen and leaving part
    // of it in sight; the next one opens where the player left the last.
    void lugarYTamano()
    {
        FakeUi ui;
        Settings::remove(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Ventanas"),
                         QStringLiteral("Ayuda"));
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget principal;
        principal.setGeometry(pantalla.left(), pantalla.top(), pantalla.width() * 3 / 5,
                              pantalla.height() * 3 / 4);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal, kLongWaitMs));
        showHelp(&principal, 40);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w, kLongWaitMs));
        const QRect ayuda = w->frameGeometry();
        QVERIFY2(pantalla.contains(ayuda), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(ayuda.x())
                                                          .arg(ayuda.y())
                                                          .arg(ayuda.width())
                                                          .arg(ayuda.height())));
        QVERIFY(!ayuda.contains(principal.frameGeometry()));
        QVERIFY(ayuda.left() > principal.frameGeometry().left());

        w->setGeometry(pantalla.left() + 30, pantalla.top() + 60, 500, 400);
        const QPoint dejada = w->pos();
        w->close();
        QTRY_VERIFY_WITH_TIMEOUT(!HelpWindow::current(), kLongWaitMs);
        showHelp(&principal, 40);
        w = abierta();
        QVERIFY(w);
        QCOMPARE(w->size(), QSize(500, 400));
        QCOMPARE(w->pos(), dejada);
    }

    // "Imprimir" prints the page read through the program's printer, with the print's progress
    // window and its "Detener".
    void imprimir()
    {
        FakeUi ui;
        showHelp(nullptr, 40);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QTemporaryDir dir;
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(dir.filePath(QStringLiteral("ayuda.pdf")));
        setReportPrinterStep([&] { return &impresora; });
        bool conDetener = false;
        const MidJobCheck enMedio(
            [] { return JobProgress::shown() != nullptr; },
            [&] {
                conDetener =
                    control(*JobProgress::shown(), JobProgress::Controls::stopButton)->isVisible();
            });
        pulsar(*w, w->printAction());
        setReportPrinterStep({});
        QVERIFY(enMedio.ran());
        QVERIFY(conDetener);
        QVERIFY2(ui.boxes.isEmpty(), qPrintable(ui.texts().join('\n')));
        int paginas = 0;
        const QList<Word> palabras = pdfWords(impresora.outputFileName(), &paginas);
        QCOMPARE(paginas, 1);
        QVERIFY(!find(palabras, QStringLiteral("comprobar")).isEmpty());
    }

    // A picture wider than the page shows at the page's width, in proportion, with no scroll
    // bar across; in a page wide enough, at its own size.
    void lasCapturasCabenEnLaPagina()
    {
        FakeUi ui;
        showHelp(nullptr, kHelpGettingStarted);
        HelpWindow *w = abierta();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w, kLongWaitMs));
        const auto captura = [w] {
            for (QTextBlock b = w->browser()->document()->begin(); b.isValid(); b = b.next())
                for (auto f = b.begin(); !f.atEnd(); ++f)
                    if (f.fragment().charFormat().isImageFormat())
                        return f.fragment().charFormat().toImageFormat();
            return QTextImageFormat();
        };
        QVERIFY(captura().isValid());
        const QVariant recurso = w->browser()->document()->resource(QTextDocument::ImageResource,
                                                                    QUrl(captura().name()));
        const QSize propio = recurso.typeId() == QMetaType::QByteArray
                                 ? QImage::fromData(recurso.toByteArray()).size()
                             : recurso.typeId() == QMetaType::QPixmap
                                 ? recurso.value<QPixmap>().size()
                                 : recurso.value<QImage>().size();
        QVERIFY(!propio.isEmpty());
        // A little narrower than the picture, so only the picture could need the scroll bar.
        w->resize(w->width() - w->browser()->viewport()->width() + propio.width() - 60, 480);
        QTRY_VERIFY_WITH_TIMEOUT(w->browser()->viewport()->width() < propio.width(), kLongWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(w->browser()->horizontalScrollBar()->maximum(), 0, kLongWaitMs);
        QVERIFY(captura().width() < w->browser()->viewport()->width());
        QCOMPARE(qRound(captura().height()),
                 qRound(captura().width() * propio.height() / propio.width()));
        w->resize(1400, 900);
        QTRY_COMPARE_WITH_TIMEOUT(captura().width(), double(propio.width()), kLongWaitMs);
    }
};

CORVANTA_TEST_MAIN(TestAyuda)
#include "tst_ayuda.moc"
