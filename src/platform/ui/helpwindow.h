#pragma once

#include <QMainWindow>
#include <QTextBrowser>
#include <QUrl>
#include <memory>

class QHelpEngine;
class QTabWidget;

// Shows the pages of the help file, qthelp:// addresses included, by asking the help engine for
// them; an address that leaves the help (there is none in the guide) is not followed.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine &engine, QWidget *parent);

    QVariant loadResource(int type, const QUrl &name) override;
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    QHelpEngine &m_engine;
    QUrl m_page; // the page shown or being loaded
};

// The player's guide: contents, index and search beside the page read. One at a time; it is
// deleted when closed. The engine it reads outlives it, so the search index built in the
// background is never cut short by a window closing.
class HelpWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The help engine over `helpFile`, registered in a collection of the user's cache folder
    // (the installed file is read-only). Null, with a Spanish reason, when the file cannot be
    // read as a help file.
    static std::unique_ptr<QHelpEngine> openEngine(const QString &helpFile, QString *reason);
    // Whether `engine` is still building its search index (a search until then finds less).
    static bool indexing(const QHelpEngine &engine);
    // What a player does to have the help back.
    static QString reinstallAdvice();

    HelpWindow(QHelpEngine &engine, QWidget *parent = nullptr);
    ~HelpWindow() override;

    // The window shown now, or null.
    static HelpWindow *current();

    // Shows the page declared for `contextId`; false, showing nothing new, when no page is.
    bool showContext(int contextId);
    void showPage(const QUrl &url);

    QHelpEngine &engine() { return *m_engine; }
    HelpBrowser *browser() const { return m_browser; }
    QTabWidget *tabs() const { return m_tabs; }
    // The title of the page shown, as its <title> gives it.
    QString pageTitle() const;

private:
    void search();
    // Marks the page shown in the contents, its chapter opened.
    void followInContents(const QUrl &url);

    QHelpEngine *m_engine;
    QTabWidget *m_tabs = nullptr;
    HelpBrowser *m_browser = nullptr;
};
