#include "platform/ui/helpwindow.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/helpplace.h"
#include "platform/settings.h"
#include "platform/ui/helpcontext.h"
#include "platform/ui/helpprint.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/toplevel.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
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
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextFrame>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

QPointer<HelpWindow> shown;

const QString Scheme = QStringLiteral("qthelp");
// Which help file the collection holds, so another or a newer one is registered again.
const QString RegisteredKey = QStringLiteral("archivoAyuda");
constexpr const char *IndexingKey = "indexando";

const QString WindowsSection = QStringLiteral("Ventanas");
const QString PlaceKey = QStringLiteral("Ayuda");
const QSize DefaultSize(920, 640);
// The smallest help that can still be read, its contents beside its page.
constexpr int NarrowestWidth = 400;
constexpr int ShortestHeight = 300;
// How long a help just placed is kept inside the screen as the desktop frames it.
constexpr int KeptInsideMs = 2000;

const QString Damaged = QStringLiteral("El archivo de la ayuda de Corvanta está dañado y no se "
                                       "puede abrir.");

QString withoutAccents(const QString &text)
{
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return plain;
}

// The letters of the Latin-1 range that read as `letter` once their accent is dropped, with it.
QString withAndWithoutAccent(QChar letter)
{
    QString letters(letter);
    for (char16_t code = 0xC0; code <= 0xFF; ++code) {
        const QChar accented(code);
        if (accented.isLetter() && withoutAccents(QString(accented)) == QString(letter))
            letters += accented;
    }
    return letters;
}

// The index's wildcard that takes each letter typed with or without its accent (ñ for n, ü for
// u), in either case. A sign of the wildcard's own typed stands for itself, or for any one
// character where it can't.
QString accentFreePattern(const QString &text)
{
    QString pattern = QStringLiteral("*");
    for (const QChar c : withoutAccents(text)) {
        const QString letters =
            c.isLetter() ? withAndWithoutAccent(c.toLower()) + withAndWithoutAccent(c.toUpper())
                         : QString();
        if (letters.size() > 2)
            pattern += QLatin1Char('[') + letters + QLatin1Char(']');
        else if (c == u'?')
            pattern += QStringLiteral("[?]");
        else if (c == u'[' || c == u']' || c == u'\\')
            pattern += QLatin1Char('?');
        else
            pattern += c;
    }
    return pattern + QLatin1Char('*');
}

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
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_part.clear(); });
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
    fitPictures();
    m_part = url.fragment();
    showPart();
}

void HelpBrowser::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    fitPictures();
    showPart();
}

void HelpBrowser::showEvent(QShowEvent *event)
{
    QTextBrowser::showEvent(event);
    showPart();
}

void HelpBrowser::showPart()
{
    if (m_part.isEmpty() || !isVisible())
        return;
    QTextDocument *page = document();
    page->markContentsDirty(0, page->characterCount());
    page->documentLayout()->documentSize();
    scrollToAnchor(m_part);
}

void HelpBrowser::fitPictures()
{
    QTextDocument *page = document();
    // The width a picture can take without a scroll bar across: the page's, less its margins
    // (the style sheet's body margin is the root frame's) and the paragraph's, a little to spare.
    const QTextFrameFormat body = page->rootFrame()->frameFormat();
    const qreal width = viewport()->width() - 2 * page->documentMargin() - body.leftMargin() -
                        body.rightMargin() - 2 * (body.padding() + body.border()) - 4;
    QTextCursor cursor(page);
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        const qreal room =
            width - block.blockFormat().leftMargin() - block.blockFormat().rightMargin();
        if (room < 50)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            QTextImageFormat picture = part.charFormat().toImageFormat();
            if (!picture.isValid())
                continue;
            auto known = m_pictureSizes.find(picture.name());
            if (known == m_pictureSizes.end()) {
                const QVariant data =
                    page->resource(QTextDocument::ImageResource, QUrl(picture.name()));
                QImage image = data.value<QImage>();
                if (image.isNull())
                    image = QImage::fromData(data.toByteArray());
                known = m_pictureSizes.insert(picture.name(), image.size());
            }
            const QSize natural = *known;
            if (natural.isEmpty())
                continue;
            const qreal shown = std::min<qreal>(natural.width(), std::floor(room));
            if (picture.width() == shown)
                continue;
            picture.setWidth(shown);
            picture.setHeight(natural.height() * shown / natural.width());
            cursor.setPosition(part.position());
            cursor.setPosition(part.position() + part.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }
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

    auto *bar = new QToolBar(QStringLiteral("Navegación"), this);
    bar->setObjectName(QStringLiteral("barraAyuda"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Atrás"));
    m_back->setObjectName(QStringLiteral("accionAtras"));
    m_back->setShortcut(QKeySequence::Back);
    m_back->setEnabled(false);
    m_forward =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("A&delante"));
    m_forward->setObjectName(QStringLiteral("accionAdelante"));
    m_forward->setShortcut(QKeySequence::Forward);
    m_forward->setEnabled(false);
    m_print =
        bar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&Imprimir"));
    m_print->setObjectName(QStringLiteral("accionImprimir"));
    m_print->setShortcut(QKeySequence::Print);
    addToolBar(Qt::TopToolBarArea, bar);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_print, &QAction::triggered, this, &HelpWindow::print);

    QHelpContentWidget *contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("contenidoAyuda"));
    m_tabs->addTab(contents, QStringLiteral("Contenido"));
    // One click opens a page, as a help viewer's contents do; Enter too.
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showPage);
    connect(contents, &QAbstractItemView::clicked, this, [this](const QModelIndex &at) {
        if (const QHelpContentItem *item = m_engine->contentModel()->contentItemAt(at))
            showPage(item->url());
    });
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::followInContents);
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this,
            [this] { followInContents(m_browser->source()); });

    QHelpIndexWidget *index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("indiceAyuda"));
    auto *indexPage = new QWidget;
    indexPage->setObjectName(QStringLiteral("paginaIndiceAyuda"));
    auto *indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    m_keyword = new QLineEdit(indexPage);
    m_keyword->setObjectName(QStringLiteral("palabraAyuda"));
    m_keyword->setClearButtonEnabled(true);
    auto *keywordLabel = new QLabel(QStringLiteral("&Escriba la palabra que busca:"), indexPage);
    keywordLabel->setBuddy(m_keyword);
    indexLayout->addWidget(keywordLabel);
    indexLayout->addWidget(m_keyword);
    indexLayout->addWidget(index, 1);
    m_tabs->addTab(indexPage, QStringLiteral("Índice"));
    connect(m_keyword, &QLineEdit::textChanged, this, [index](const QString &text) {
        if (text.contains(QLatin1Char('*'))) {
            index->filterIndices(text, text);
            return;
        }
        // As the search does, "pena" finds "peña" and "reduccion" "reducción".
        index->filterIndices(text, text.isEmpty() ? QString() : accentFreePattern(text));
        const QString typed = withoutAccents(text);
        QAbstractItemModel *entries = index->model();
        for (int row = 0; row < entries->rowCount(); ++row) {
            const QModelIndex entry = entries->index(row, 0);
            if (withoutAccents(entry.data().toString()).startsWith(typed, Qt::CaseInsensitive)) {
                index->setCurrentIndex(entry);
                index->scrollTo(entry, QAbstractItemView::PositionAtTop);
                break;
            }
        }
    });
    connect(m_keyword, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    m_keyword->installEventFilter(this);
    // The engine's index is shared: the last window may have left it filtered.
    index->filterIndices(QString());
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &link) { showPage(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this, &HelpWindow::chooseTopic);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this, indexPage](int) {
        if (m_tabs->currentWidget() == indexPage)
            m_keyword->setFocus();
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
    resize(DefaultSize);
    m_keepInside.setInterval(50);
    connect(&m_keepInside, &QTimer::timeout, this, &HelpWindow::keepInside);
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

void HelpWindow::closeEngine(QHelpEngine *engine)
{
    if (engine == nullptr)
        return;
    if (HelpWindow *open = shown; open && &open->engine() == engine)
        delete open;
    // The views first: they watch the engine's models.
    delete engine->contentWidget();
    delete engine->indexWidget();
    delete engine->searchEngine()->queryWidget();
    delete engine->searchEngine()->resultWidget();
    delete engine;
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

namespace {

// The deepest item of the contents that shows `page`: a chapter shows its first page too, and
// the page's own line is the one to mark.
QModelIndex deepestShowing(const QHelpContentModel &model, const QModelIndex &parent,
                           const QUrl &page)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex at = model.index(row, 0, parent);
        const QModelIndex below = deepestShowing(model, at, page);
        if (below.isValid())
            return below;
        const QHelpContentItem *item = model.contentItemAt(at);
        if (item && item->url().adjusted(QUrl::RemoveFragment) == page)
            return at;
    }
    return {};
}

} // namespace

void HelpWindow::followInContents(const QUrl &url)
{
    QHelpContentWidget *contents = m_engine->contentWidget();
    const QModelIndex at =
        deepestShowing(*m_engine->contentModel(), {}, url.adjusted(QUrl::RemoveFragment));
    if (!at.isValid())
        return;
    for (QModelIndex up = at.parent(); up.isValid(); up = up.parent())
        contents->expand(up);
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

void HelpWindow::chooseTopic(const QList<QHelpLink> &found, const QString &keyword)
{
    // One choice a page: a keyword can name a page and a part of it.
    QList<QHelpLink> links;
    for (const QHelpLink &link : found) {
        const QUrl page = link.url.adjusted(QUrl::RemoveFragment);
        const auto same = std::find_if(links.begin(), links.end(), [&](const QHelpLink &l) {
            return l.url.adjusted(QUrl::RemoveFragment) == page;
        });
        if (same == links.end())
            links << link;
        else if (same->url.fragment().isEmpty())
            *same = link; // the part is nearer what the player looks for
    }
    if (links.size() == 1) {
        showPage(links.first().url);
        return;
    }
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("TemasAyuda"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Temas encontrados"));
    dialog->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(dialog);
    auto *list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("listaTemas"));
    auto *label = new QLabel(
        QStringLiteral("«%1» aparece en varios temas. &Elija el que quiere ver:").arg(keyword),
        dialog);
    label->setBuddy(list);
    for (const QHelpLink &link : links) {
        auto *item =
            new QListWidgetItem(link.title.isEmpty() ? link.url.fileName() : link.title, list);
        item->setData(Qt::UserRole, link.url);
    }
    list->setCurrentRow(0);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QStringLiteral("&Mostrar"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("botonMostrar"));
    buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("botonCancelar"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(list, &QListWidget::itemActivated, dialog, &QDialog::accept);
    connect(dialog, &QDialog::accepted, this, [this, list] {
        if (const QListWidgetItem *item = list->currentItem())
            showPage(item->data(Qt::UserRole).toUrl());
    });
    dialog->resize(360, 240);
    dialog->open();
    list->setFocus();
}

void HelpWindow::print()
{
    if (m_printing)
        return;
    // The print's progress window is the help's own, and the print reads the page shown: closed
    // meanwhile, the help stops the print and only hides, and goes once the print has ended.
    m_printing = true;
    m_closeStopsPrint = false;
    m_print->setEnabled(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    printHelpPage(this, *m_browser->document(), m_browser);
    m_printing = false;
    setAttribute(Qt::WA_DeleteOnClose, true);
    m_print->setEnabled(m_job == nullptr);
    if (isHidden())
        deleteLater();
}

void HelpWindow::keepInSight(QWidget *job)
{
    if (keepsInSight(job))
        return;
    m_job = job;
    // A print started from here would wait inside the job's own.
    m_print->setEnabled(false);
    connect(job, &QObject::destroyed, this, &HelpWindow::afterJob);
    QWidget *owner = job->parentWidget() ? job->parentWidget()->window() : nullptr;
    m_ownJob = owner == this;
    winId();
    job->winId();
    // The help's own job's window was told the window system as the help's as it showed; the
    // program no longer counts it the help's, which would block the help.
    if (m_ownJob)
        job->windowHandle()->setTransientParent(nullptr);
    followFree();
}

void HelpWindow::keepFreeOf(QWidget *modal)
{
    if (modal == nullptr || modal == m_modal || modal == m_job)
        return;
    m_modal = modal;
    winId();
    modal->winId();
    followFree();
}

void HelpWindow::followFree()
{
    // Counted the modal window's own, the help is free of it while it stays modal over the rest
    // of the program, without being modal itself. Said once the help shows, so the window system
    // never hears it: the help stays a window of its own there, under whatever the player
    // clicks.
    QWidget *free = m_job ? m_job.data() : m_modal.data();
    if (free && isVisible() && windowHandle())
        windowHandle()->setTransientParent(free->windowHandle());
}

void HelpWindow::setVisible(bool visible)
{
    if (visible && !isVisible() && windowHandle())
        windowHandle()->setTransientParent(nullptr);
    QMainWindow::setVisible(visible);
    if (visible)
        followFree();
}

void HelpWindow::releaseJob()
{
    QWidget *job = m_job;
    m_job = nullptr;
    m_modal = nullptr;
    if (windowHandle())
        windowHandle()->setTransientParent(nullptr);
    if (!job)
        return;
    disconnect(job, &QObject::destroyed, this, nullptr);
    if (m_ownJob)
        job->windowHandle()->setTransientParent(windowHandle());
    m_print->setEnabled(!m_printing);
}

void HelpWindow::afterJob()
{
    m_print->setEnabled(!m_printing);
}

void HelpWindow::setAsker(QWidget *asker)
{
    QWidget *window = asker ? asker->window() : QApplication::activeWindow();
    if (window == this || window == nullptr)
        return;
    m_asker = window;
    m_askerFocus = window->focusWidget();
}

namespace {

// The frame the desktop draws around `window`.
QMargins frameOf(const QWidget *window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QRect onScreen(const QWidget *control)
{
    return {control->mapToGlobal(QPoint(0, 0)), control->size()};
}

// A control the player reads or works: a visible widget with no visible widget inside it.
bool shows(const QWidget *control)
{
    const QList<QWidget *> inside = control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return std::none_of(inside.begin(), inside.end(),
                        [](const QWidget *w) { return w->isVisible() && !w->isWindow(); });
}

} // namespace

void HelpWindow::placeFor(QWidget *asker)
{
    QWidget *window = asker ? asker->window() : nullptr;
    if (window == this)
        return;
    if (window && !window->isVisible())
        window = nullptr;
    // Asked from a job's window, the help stands beside the window the job runs over.
    if (window && window == m_job && window->parentWidget() &&
        window->parentWidget()->window() != this)
        window = window->parentWidget()->window();
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    // The frame the desktop draws around the help: its own once shown, else that of a window
    // framed as it will be (a maximized one has no borders).
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && window) {
        frame = frameOf(window);
        for (const QWidget *top : QApplication::topLevelWidgets())
            if (top != this && top->isVisible() && !top->isMaximized() &&
                top->windowType() == Qt::Window && !frameOf(top).isNull())
                frame = frameOf(top);
    }
    const QRect area = screen ? screen->availableGeometry() : QRect();

    HelpRoom room;
    room.screen = area;
    room.wanted = DefaultSize.grownBy(frame);
    room.smallest = QSize(NarrowestWidth, ShortestHeight).grownBy(frame);
    if (window)
        room.asker = window->frameGeometry();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == this || !top->isVisible() || top->isMinimized() ||
            top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
            continue;
        // The job's window is where the player stops it.
        if (top == m_job) {
            room.keepFirst << top->frameGeometry();
            continue;
        }
        if (top != window)
            room.windows << top->frameGeometry();
        for (const QWidget *control : top->findChildren<QWidget *>()) {
            if (!control->isVisible() || control->window() != top)
                continue;
            const QRect at = onScreen(control);
            const HelpSight sight = keptInSightOfHelp(control);
            // The asking window's buttons: how the player goes on, or out, once he has read.
            if (sight == HelpSight::First ||
                (top == window && (qobject_cast<const QPushButton *>(control) ||
                                   qobject_cast<const QToolButton *>(control))))
                room.keepFirst << at;
            else if (sight == HelpSight::Then)
                room.keepThen << at;
            else if (top == window && shows(control))
                room.askerControls << at;
        }
    }
    const auto coversNone = [&](const QRect &place) {
        return std::none_of(room.keepFirst.begin(), room.keepFirst.end(),
                            [&](const QRect &r) { return r.intersects(place); });
    };

    if (isVisible()) {
        // Open, the help stays where the player has it while it leaves his way on clear.
        if (coversNone(frameGeometry()) || !window)
            return;
    } else {
        const QStringList stored =
            Settings::get(QString::fromLatin1(Settings::kMainApp), WindowsSection, PlaceKey)
                .split(QLatin1Char(','));
        bool ok[4] = {};
        QRect place;
        if (stored.size() == 4)
            place = QRect(stored[0].toInt(&ok[0]), stored[1].toInt(&ok[1]), stored[2].toInt(&ok[2]),
                          stored[3].toInt(&ok[3]));
        // Only where a screen still shows its caption, and at a size that can be read.
        const QScreen *at = QGuiApplication::screenAt(place.topLeft() + QPoint(40, 10));
        if (ok[0] && ok[1] && ok[2] && ok[3] && at && place.width() >= 300 &&
            place.height() >= 200) {
            // Whole on that screen, frame and all.
            const QRect inside = at->availableGeometry().marginsRemoved(frame);
            place.setSize(place.size().boundedTo(inside.size()));
            place.moveLeft(std::clamp(place.left(), inside.left() - frame.left(),
                                      inside.right() + 1 - frame.left() - place.width()));
            place.moveTop(std::clamp(place.top(), inside.top() - frame.top(),
                                     inside.bottom() + 1 - frame.top() - place.height()));
            const QRect framed(place.topLeft(), place.size().grownBy(frame));
            if (coversNone(framed) || !window) {
                resize(place.size());
                move(place.topLeft());
                shareWidth();
                m_keptInside = at->availableGeometry();
                m_placedSize = size();
                m_keptSince.start();
                m_keepInside.start();
                return;
            }
        }
    }
    if (!window || !screen) {
        centerOnScreen(this);
        return;
    }
    const QRect place = helpPlace(room);
    resize(place.size().shrunkBy(frame));
    move(place.topLeft());
    shareWidth();
    m_keptInside = area;
    m_placedSize = size();
    m_keptSince.start();
    m_keepInside.start();
}

void HelpWindow::shareWidth()
{
    // The page gets what the contents don't need: they take at most two fifths.
    if (auto *splitter = qobject_cast<QSplitter *>(centralWidget())) {
        const int contents = std::min(260, width() * 2 / 5);
        splitter->setSizes({contents, width() - contents});
    }
}

void HelpWindow::rememberPlace()
{
    if (isMinimized() || isMaximized() || isFullScreen())
        return;
    try {
        Settings::save(
            QString::fromLatin1(Settings::kMainApp), WindowsSection, PlaceKey,
            QStringLiteral("%1,%2,%3,%4").arg(pos().x()).arg(pos().y()).arg(width()).arg(height()));
    } catch (const Error &) {
        // Only where the next help window opens is lost.
    }
}

void HelpWindow::closeEvent(QCloseEvent *event)
{
    rememberPlace();
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Closed while its own print runs: the print stops, its window saying what it waits on.
    if (m_printing) {
        m_closeStopsPrint = true;
        if (m_job && m_ownJob)
            m_job->close();
    }
    releaseJob();
    // The window manager gives the activation to whichever window it likes once this one goes;
    // the player was in the window that asked.
    if (QWidget *asker = m_asker; asker && asker->isVisible()) {
        const QPointer<QWidget> focus = m_askerFocus;
        const auto giveBack = [asker, focus] {
            asker->raise();
            asker->activateWindow();
            if (focus && focus->isVisible() && focus->window() == asker)
                focus->setFocus(Qt::ActiveWindowFocusReason);
        };
        giveBack();
        QTimer::singleShot(0, asker, giveBack);
    }
}

void HelpWindow::keepInside()
{
    // The frame the desktop drew, once known, may be larger than the one it was placed by (a
    // resizable window gets a border a fixed one has not), and the desktop may frame and place
    // it in more than one step: pulled back inside the screen for a moment after it was placed.
    if (m_keptInside.isNull())
        return;
    // Resized by anyone else, it stands where it was put.
    if (size() != m_placedSize) {
        m_keptInside = QRect();
        m_keepInside.stop();
        return;
    }
    if (m_keptSince.hasExpired(KeptInsideMs)) {
        m_keptInside = QRect();
        m_keepInside.stop();
    }
    if (!isVisible() || !windowHandle() || windowHandle()->frameMargins().isNull())
        return;
    const QRect area = m_keptInside.isNull() ? screen()->availableGeometry() : m_keptInside;
    const QRect frame = frameGeometry();
    if (area.contains(frame))
        return;
    const QSize over(std::max(0, frame.width() - area.width()),
                     std::max(0, frame.height() - area.height()));
    m_placedSize = size() - over;
    resize(m_placedSize);
    QRect inside(frame.topLeft(), frame.size() - over);
    inside.moveLeft(std::clamp(inside.left(), area.left(), area.right() + 1 - inside.width()));
    inside.moveTop(std::clamp(inside.top(), area.top(), area.bottom() + 1 - inside.height()));
    move(inside.topLeft());
}

bool HelpWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        keepInside();
    // A box the program asks from another window, modal, shows above the help, which a window
    // manager may leave over it, active as it was.
    if (event->type() == QEvent::WindowBlocked) {
        QWidget *blocker = QApplication::activeModalWidget();
        if (blocker && blocker != this && blocker->windowHandle()) {
            m_raiseWhenShown = blocker->windowHandle();
            m_raiseWhenShown->installEventFilter(this);
        }
    }
    // The help's own print shows its progress window, modal: the help stays free of it, so its
    // close box still answers.
    if (event->type() == QEvent::WindowBlocked && m_printing && !m_job) {
        // Closed, the help hides and stops its print instead.
        QWidget *job = JobProgress::shown();
        if (job && job->parentWidget() == this) {
            if (m_closeStopsPrint)
                job->close();
            else
                keepInSight(job);
        }
    }
    return QMainWindow::event(event);
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the help, as it closes a dialog: nothing in it is lost.
    if (event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Up and down in the keyword box move in the index below it, as in a help viewer.
bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_raiseWhenShown && event->type() == QEvent::Expose &&
        m_raiseWhenShown->isExposed()) {
        m_raiseWhenShown->removeEventFilter(this);
        m_raiseWhenShown->raise();
        m_raiseWhenShown->requestActivate();
        m_raiseWhenShown = nullptr;
        return false;
    }
    if (watched == m_keyword && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(m_engine->indexWidget(), event);
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
