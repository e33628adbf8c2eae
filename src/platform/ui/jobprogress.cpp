/*
 * Gives a job on the window thread a progress window and a way to stop it. The job calls
 * operator() between steps; once the job has run long enough, that call builds the window through
 * show(), and later calls move the bar. One flag, m_stop, joins the parts: the dialog and its
 * button set it, the event pump holds its address, and operator() hands it back to the job.
 * Nothing here ends the job itself, which must act on the returned true. The destructor takes the
 * window away.
 */
#include "platform/ui/jobprogress.h"

#include "platform/ui/helpcontext.h"
#include "platform/ui/keyroles.h"
#include "platform/ui/toplevel.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A job shorter than this never shows its window.
constexpr int ShowAfterMs = 300;
// The bar counts in thousandths of the job, since QProgressBar takes int while totals are qint64.
constexpr int BarSteps = 1000;
// The help page on a running job and its stop button.
constexpr int JobProgressHelp = 1504;

QPointer<QDialog> &current()
{
    // A QPointer goes null by itself when the window is deleted, so shown() never returns a dead
    // dialog.
    static QPointer<QDialog> window;
    return window;
}

// Every way of closing the window asks the job to stop; the job closes it when it ends.
class ProgressDialog : public QDialog
{
public:
    ProgressDialog(QWidget *owner, bool &stop) : QDialog(owner), m_stop(stop) {}

    // QDialog sends Escape here; leaving out the base call keeps the window up until the job ends.
    void reject() override { m_stop = true; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        m_stop = true;
        event->ignore();
    }

private:
    bool &m_stop;
};

} // namespace

JobProgress::JobProgress(QWidget *owner, const QString &text, qint64 total)
    : m_owner(owner), m_text(text), m_total(total), m_pump(&m_stop)
{
    m_clock.start();
}

JobProgress::~JobProgress()
{
    // Override cursors stack, so one is popped only if show() pushed one.
    if (m_pointer)
        QGuiApplication::restoreOverrideCursor();
    delete m_window.data();
}

bool JobProgress::operator()(qint64 done)
{
    if (!m_pump.due())
        return m_stop;
    if (!m_window && !m_suspended &&
        (m_clock.elapsed() >= ShowAfterMs || EventPump::checkWaiting()))
        show();
    // 250 steps of 2000 give 250 * 1000 / 2000 = 125. With no total the bar keeps its empty range
    // and just moves.
    if (m_bar && m_total > 0)
        m_bar->setValue(int(std::clamp<qint64>(done * BarSteps / m_total, 0, BarSteps)));
    return m_pump.flush();
}

// A stop already asked for stays in force across stages, as m_stop is not reset.
void JobProgress::restart(const QString &text, qint64 total)
{
    m_text = text;
    m_total = total;
    if (m_label)
        m_label->setText(text);
    if (m_bar) {
        m_bar->setRange(0, total > 0 ? BarSteps : 0);
        m_bar->setValue(0);
    }
}

void JobProgress::showStopping(const QString &text)
{
    if (m_stopping && text == m_text)
        return;
    m_stopping = true;
    m_text = text;
    // Before the window exists the text and m_stopping are only kept; show() applies them when it
    // builds it.
    if (!m_label)
        return;
    m_label->setWordWrap(true);
    m_label->setText(text);
    m_bar->setRange(0, 0);
    m_stopButton->setEnabled(false);
}

void JobProgress::suspend()
{
    m_suspended = true;
    if (m_window)
        m_window->hide();
}

void JobProgress::resume()
{
    // If no window was made before the pause, the next operator() call may make it.
    m_suspended = false;
    if (m_window) {
        m_window->show();
        if (m_owner)
            centerOnOwner(m_window, m_owner->window());
    }
}

QDialog *JobProgress::shown()
{
    return current().data();
}

void JobProgress::show()
{
    auto *w = new ProgressDialog(m_owner ? m_owner->window() : nullptr, m_stop);
    w->setObjectName(QStringLiteral("VentanaAvance"));
    w->setWindowTitle(QStringLiteral("Corvanta"));
    setHelpContext(w, JobProgressHelp);
    // Above every window, the help included whoever opened it: the only one that stops the job
    // is never under another.
    w->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                      Qt::WindowStaysOnTopHint);
    w->setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(w);
    m_label = new QLabel(m_text, w);
    setControlName(m_label, Controls::label);
    layout->addWidget(m_label);
    m_bar = new QProgressBar(w);
    setControlName(m_bar, Controls::bar);
    m_bar->setRange(0, m_total > 0 ? BarSteps : 0);
    m_bar->setMinimumWidth(320);
    layout->addWidget(m_bar);
    auto *stopButton = new QPushButton(QStringLiteral("&Detener"), w);
    m_stopButton = stopButton;
    setControlName(stopButton, Controls::stopButton);
    stopButton->setAutoDefault(false);
    setKeyRole(stopButton, KeyRole::Escape);
    QObject::connect(stopButton, &QPushButton::clicked, w, [this] { m_stop = true; });
    layout->addWidget(stopButton, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (m_stopping) {
        // Cleared first, or showStopping() would take the unchanged text for a repeat and return
        // early.
        m_stopping = false;
        showStopping(m_text);
    }
    // The stop button keeps the default pointer over the job's hourglass.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    m_pointer = true;
    m_window = w;
    current() = w;
    w->show();
    if (m_owner)
        centerOnOwner(w, m_owner->window());
}
