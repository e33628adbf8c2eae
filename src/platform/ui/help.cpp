#include "platform/ui/help.h"

#include "platform/folders.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QHelpEngine>
#include <QPointer>
#include <QWidget>

namespace {

const QString HelpFileName = QStringLiteral("Corvanta.qch");
// Where the installation puts it, from the program folder (lib/corvanta to share/corvanta).
const QString InstalledHelp = QStringLiteral("../../share/corvanta/") + HelpFileName;

QString &chosenHelpFile()
{
    static QString chosen;
    return chosen;
}

// One engine for the program's run, over one help file: it indexes in the background once, and
// nothing stops it half-way but the program's end.
struct SharedEngine
{
    QString file;
    QPointer<QHelpEngine> engine;
};

SharedEngine &sharedEngine()
{
    static SharedEngine shared;
    return shared;
}

// The engine and the widgets it made go while the application is still whole: they are not
// the application's children, and nothing else deletes them.
void closeSharedEngine()
{
    HelpWindow::closeEngine(sharedEngine().engine);
}

QHelpEngine *engineFor(const QString &file, QString *reason)
{
    SharedEngine &shared = sharedEngine();
    if (shared.engine && shared.file == file)
        return shared.engine;
    HelpWindow::closeEngine(shared.engine);
    std::unique_ptr<QHelpEngine> engine = HelpWindow::openEngine(file, reason);
    if (!engine)
        return nullptr;
    static const bool closedAtExit = [] {
        qAddPostRoutine(closeSharedEngine);
        return true;
    }();
    Q_UNUSED(closedAtExit);
    shared.file = file;
    shared.engine = engine.release();
    return shared.engine;
}

HelpWindow *openHelp(QWidget *parent, int contextId, bool modal)
{
    HelpWindow *w = HelpWindow::current();
    // The window of a job under way is the only one that can stop it: it stays above the help.
    QWidget *job = JobProgress::shown();
    if (job && !job->isVisible())
        job = nullptr;
    if (!w) {
        const QString file = helpFilePath();
        if (file.isEmpty()) {
            Messages::information(parent, QStringLiteral("La ayuda de Corvanta no está instalada: "
                                                         "falta su archivo junto al programa.") +
                                              QStringLiteral("\n\n") +
                                              HelpWindow::reinstallAdvice());
            return nullptr;
        }
        QString reason;
        QHelpEngine *engine = engineFor(file, &reason);
        if (!engine) {
            Messages::information(parent, reason);
            return nullptr;
        }
        w = new HelpWindow(*engine);
        if (contextId == 0)
            contextId = kHelpGettingStarted;
    }
    if (job)
        w->keepInSight(job);
    w->placeFor(parent);
    w->setAsker(parent);
    if (contextId != 0 && !w->showContext(contextId))
        w->showContext(kHelpGettingStarted);

    // Only a message box that waits for the help has it modal. Opened while another window is
    // modal, the help is free of it instead, and stays free once that window closes (the start's
    // splash, a dialog).
    QWidget *running = QApplication::activeModalWidget();
    Qt::WindowModality wanted = w->windowModality();
    if (running != w)
        wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (w->windowModality() != wanted) {
        w->hide();
        w->setWindowModality(wanted);
    }
    if (wanted == Qt::NonModal && running && running != w && running != job)
        w->keepFreeOf(running);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace

QString helpFilePath()
{
    if (!chosenHelpFile().isEmpty())
        return QFileInfo(chosenHelpFile()).isFile() ? chosenHelpFile() : QString();
    for (const QString &candidate :
         {joinPath(programFolder(), HelpFileName), joinPath(programFolder(), InstalledHelp)}) {
        const QFileInfo info(candidate);
        if (info.isFile())
            return info.canonicalFilePath();
    }
    return {};
}

void useHelpFile(const QString &path)
{
    chosenHelpFile() = path;
}

void showHelp(QWidget *parent, int contextId)
{
    openHelp(parent, contextId, false);
}

void showHelpAndWait(QWidget *parent, int contextId)
{
    HelpWindow *w = openHelp(parent, contextId, true);
    if (!w)
        return;
    QEventLoop closed;
    QObject::connect(w, &QObject::destroyed, &closed, &QEventLoop::quit);
    closed.exec();
}
