#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <memory>

class QAction;
class QHelpEngine;
class QHelpIndexWidget;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QWindow;
struct QHelpLink;

// Shows the pages of the help file, qthelp:// addresses included, by asking the help engine for
// them; an address that leaves the help (there is none in the guide) is not followed.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine &engine, QWidget *parent);

    QVariant loadResource(int type, const QUrl &name) override;
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Pictures wider than the page are shown at its width, so none is cut.
    void fitPictures();
    // The part of the page asked for at the top of the view, the whole page laid out again
    // first: pictures fitted while the view was still laying a long page out leave the rest of
    // it blank, with no height to scroll to.
    void showPart();

    QHelpEngine &m_engine;
    QUrl m_page; // the page shown or being loaded
    // The part opened, kept at the top of the view until the player scrolls.
    QString m_part;
    QHash<QString, QSize> m_pictureSizes;
};

// The player's guide: contents, index (with a box to find a keyword in it) and search beside the
// page read, with Back, Forward and Print above. One at a time; it is deleted when closed, and
// the next one opens where the player left this one. The engine it reads outlives it, so the
// search index built in the background is never cut short by a window closing.
class HelpWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The help engine over `helpFile`, registered in a collection of the user's cache folder
    // (the installed file is read-only). Null, with a Spanish reason, when the file cannot be
    // read as a help file.
    static std::unique_ptr<QHelpEngine> openEngine(const QString &helpFile, QString *reason);
    // Deletes `engine` with the widgets it made for its windows, which it does not delete itself.
    static void closeEngine(QHelpEngine *engine);
    // Whether `engine` is still building its search index (a search until then finds less).
    static bool indexing(const QHelpEngine &engine);
    // What a player does to have the help back.
    static QString reinstallAdvice();

    HelpWindow(QHelpEngine &engine, QWidget *parent = nullptr);
    ~HelpWindow() override;

    // The window shown now, or null.
    static HelpWindow *current();

    // Shows the page (and the part of it) declared for `contextId`; false, showing nothing new,
    // when no page is.
    bool showContext(int contextId);
    void showPage(const QUrl &url);

    // The window that asked for the help last: closing the help gives it the focus back, to the
    // control that had it.
    void setAsker(QWidget *asker);
    // Places the help for the window that asks (see HelpRoom): a help the player never opened
    // where the last one was left, or, where that covers what the asker's player must reach, or
    // the first time, beside the asking window as far as the screen allows; an open help stays
    // where it is unless it covers what the player must reach there.
    void placeFor(QWidget *asker);
    // A job's progress window, the only one that can stop the job, shown while the help is: the
    // progress window stays above every window (JobProgress), and both answer the player while
    // the job's window keeps the rest of the program waiting. The help's own print waits
    // meanwhile. Once the job's window goes, the help is as free as the program's other windows.
    // The help's own print keeps its progress window so, without F1.
    void keepInSight(QWidget *job);
    bool keepsInSight(const QWidget *job) const { return job != nullptr && m_job == job; }
    // A modal window other than a job's, running as the help opens from it (a dialog, the
    // start's splash): the help answers the player beside it without being modal itself, and
    // stays free once it closes.
    void keepFreeOf(QWidget *modal);

    QHelpEngine &engine() { return *m_engine; }
    HelpBrowser *browser() const { return m_browser; }
    QTabWidget *tabs() const { return m_tabs; }
    QLineEdit *keywordBox() const { return m_keyword; }
    QAction *backAction() const { return m_back; }
    QAction *forwardAction() const { return m_forward; }
    QAction *printAction() const { return m_print; }
    // The title of the page shown, as its <title> gives it.
    QString pageTitle() const;

protected:
    void setVisible(bool visible) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    // Marks the page shown in the contents, its chapter opened.
    void followInContents(const QUrl &url);
    // A keyword of several pages: the player chooses one.
    void chooseTopic(const QList<QHelpLink> &found, const QString &keyword);
    void print();
    // The job kept in sight goes back to its owner.
    void releaseJob();
    // Counts the help the window it is kept free of's own, for the program alone.
    void followFree();
    void afterJob();
    void rememberPlace();
    // Pulls the frame back inside the screen part it was placed in, as the desktop frames it.
    void keepInside();
    // Divides the width between the contents and the page for the window's size.
    void shareWidth();

    QHelpEngine *m_engine;
    QTabWidget *m_tabs = nullptr;
    HelpBrowser *m_browser = nullptr;
    QLineEdit *m_keyword = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_print = nullptr;
    QPointer<QWidget> m_job;
    QPointer<QWidget> m_modal;
    // A modal window that blocked the help, raised once the window system shows it.
    QPointer<QWindow> m_raiseWhenShown;
    bool m_ownJob = false; // the job kept in sight is the help's own print
    bool m_printing = false;
    bool m_closeStopsPrint = false;
    // The screen's part the help was placed in, until the desktop has framed it.
    QRect m_keptInside;
    QElapsedTimer m_keptSince;
    QTimer m_keepInside;
    QSize m_placedSize;
    QPointer<QWidget> m_asker;
    QPointer<QWidget> m_askerFocus;
};
