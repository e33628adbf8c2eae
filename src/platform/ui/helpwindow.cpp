#include "platform/ui/helpwindow.h"

#include "platform/folders.h"
#include "platform/ui/toplevel.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QPointer>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPointer<HelpWindow> shown;

const QString Scheme = QStringLiteral("qthelp");
// Which help file the collection holds, so another or a newer one is registered again.
const QString RegisteredKey = QStringLiteral("archivoAyuda");
constexpr const char *IndexingKey = "indexando";

const QString Damaged = QStringLiteral("El archivo de la ayuda de Corvanta está dañado y no se "
                                       "puede abrir.");

QString stampOf(const QFileInfo &file)
{
    return QStringLiteral("%1|%2|%3")
        .arg(file.absoluteFilePath())
        .arg(file.size())
        .arg(file.lastModified().toMSecsSinceEpoch());
}

QString cacheFault(const QString &folder)
{
    return QStringLiteral("No se pudo preparar la ayuda en la carpeta \"%1\". Compruebe que hay "
                          "espacio libre en el disco y que puede escribir en esa carpeta.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace

QString HelpWindow::reinstallAdvice()
{
    return QStringLiteral("Para recuperarla, vuelva a instalar Corvanta: si lo instaló con su "
                          "paquete, reinstale el paquete \"corvanta\"; si lo instaló desde sus "
                          "fuentes, repita la instalación.");
}

HelpBrowser::HelpBrowser(QHelpEngine &engine, QWidget *parent)
    : QTextBrowser(parent), m_engine(engine)
{
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // A page's pictures come by the addresses written in it, relative to it.
    const QUrl url = name.isRelative() && m_page.isValid() ? m_page.resolved(name) : name;
    if (url.scheme() == Scheme)
        return m_engine.fileData(url);
    return QTextBrowser::loadResource(type, url);
}

void HelpBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    const QUrl url = source().isValid() ? source().resolved(name) : name;
    if (url.scheme() != Scheme)
        return;
    // The browser learns its new address only once the page is in, after its pictures.
    m_page = url;
    QTextBrowser::doSetSource(url, type);
}

std::unique_ptr<QHelpEngine> HelpWindow::openEngine(const QString &helpFile, QString *reason)
{
    const QFileInfo file(helpFile);
    const QString nameSpace = QHelpEngineCore::namespaceName(helpFile);
    if (nameSpace.isEmpty()) {
        *reason = Damaged + QStringLiteral("\n\n") + reinstallAdvice();
        return nullptr;
    }
    const QString folder =
        joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                 QStringLiteral("corvanta"));
    if (!QDir().mkpath(folder)) {
        *reason = cacheFault(folder);
        return nullptr;
    }
    auto engine = std::make_unique<QHelpEngine>(joinPath(folder, QStringLiteral("ayuda.qhc")));
    engine->setReadOnly(false);
    if (!engine->setupData()) {
        // A collection left broken is only a cache: start it again.
        QFile::remove(engine->collectionFile());
        if (!engine->setupData()) {
            *reason = cacheFault(folder);
            return nullptr;
        }
    }
    bool registered = engine->documentationFileName(nameSpace) == file.absoluteFilePath() &&
                      engine->customValue(RegisteredKey).toString() == stampOf(file);
    if (!registered) {
        const QStringList old = engine->registeredDocumentations();
        for (const QString &ns : old)
            engine->unregisterDocumentation(ns);
        if (!engine->registerDocumentation(file.absoluteFilePath())) {
            *reason = Damaged + QStringLiteral("\n\n") + reinstallAdvice();
            return nullptr;
        }
        engine->setCustomValue(RegisteredKey, stampOf(file));
    }
    // The search index is built in the background, again only for a help file registered anew.
    engine->setProperty(IndexingKey, true);
    QObject::connect(engine->searchEngine(), &QHelpSearchEngine::indexingFinished, engine.get(),
                     [e = engine.get()] { e->setProperty(IndexingKey, false); });
    if (registered)
        engine->searchEngine()->scheduleIndexDocumentation();
    else
        engine->searchEngine()->reindexDocumentation();
    return engine;
}

bool HelpWindow::indexing(const QHelpEngine &engine)
{
    return engine.property(IndexingKey).toBool();
}

HelpWindow::HelpWindow(QHelpEngine &engine, QWidget *parent)
    : QMainWindow(parent), m_engine(&engine)
{
    setObjectName(QStringLiteral("VentanaAyuda"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ayuda de Corvanta"));

    auto *splitter = new QSplitter(this);
    m_tabs = new QTabWidget(splitter);
    m_tabs->setObjectName(QStringLiteral("pestanasAyuda"));
    m_browser = new HelpBrowser(*m_engine, splitter);
    m_browser->setObjectName(QStringLiteral("paginaAyuda"));
    // The pages link the guide's style sheet, which the rich-text engine does not fetch itself.
    m_browser->document()->setDefaultStyleSheet(QString::fromUtf8(
        m_engine->fileData(QUrl(QStringLiteral("qthelp://es.corvanta.ayuda/ayuda/estilo.css")))));

    QHelpContentWidget *contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("contenidoAyuda"));
    m_tabs->addTab(contents, QStringLiteral("Contenido"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showPage);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::followInContents);
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this,
            [this] { followInContents(m_browser->source()); });

    QHelpIndexWidget *index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("indiceAyuda"));
    m_tabs->addTab(index, QStringLiteral("Índice"));
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &link) { showPage(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &links) {
                if (!links.isEmpty())
                    showPage(links.first().url);
            });

    QHelpSearchEngine *searchEngine = m_engine->searchEngine();
    auto *searchPage = new QWidget;
    searchPage->setObjectName(QStringLiteral("busquedaAyuda"));
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    searchLayout->addWidget(searchEngine->queryWidget());
    searchLayout->addWidget(searchEngine->resultWidget(), 1);
    m_tabs->addTab(searchPage, QStringLiteral("Buscar"));
    connect(searchEngine->queryWidget(), &QHelpSearchQueryWidget::search, this,
            &HelpWindow::search);
    connect(searchEngine->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
            &HelpWindow::showPage);

    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    setCentralWidget(splitter);
    resize(920, 640);
    centerOnScreen(this);
    shown = this;
}

HelpWindow::~HelpWindow()
{
    // The engine's own widgets stay with the engine, for the next window.
    for (QWidget *own : std::initializer_list<QWidget *>{
             m_engine->contentWidget(), m_engine->indexWidget(),
             m_engine->searchEngine()->queryWidget(), m_engine->searchEngine()->resultWidget()})
        own->setParent(nullptr);
}

HelpWindow *HelpWindow::current()
{
    return shown;
}

bool HelpWindow::showContext(int contextId)
{
    const QList<QHelpLink> pages =
        m_engine->documentsForIdentifier(QStringLiteral("contexto-%1").arg(contextId));
    if (pages.isEmpty())
        return false;
    showPage(pages.first().url);
    return true;
}

void HelpWindow::followInContents(const QUrl &url)
{
    QHelpContentWidget *contents = m_engine->contentWidget();
    const QModelIndex at = contents->indexOf(url);
    if (!at.isValid())
        return;
    contents->setCurrentIndex(at);
    contents->scrollTo(at);
}

void HelpWindow::showPage(const QUrl &url)
{
    m_browser->setSource(url);
}

QString HelpWindow::pageTitle() const
{
    return m_browser->documentTitle();
}

void HelpWindow::search()
{
    QHelpSearchEngine *searchEngine = m_engine->searchEngine();
    searchEngine->search(searchEngine->queryWidget()->searchInput());
}
