#pragma once

#include "platform/eventpump.h"
#include "platform/ui/controlname.h"

#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// The window of a long job on the window thread: what runs, a bar of its progress and
// "&Detener". The job calls it between steps with the steps done; it lets events through at
// most every 20 ms and returns true once "&Detener" (or Escape, or the window's close box) asked
// the job to stop. The window shows once the job has run a moment, so a short job never flashes
// it, and it is application modal: nothing else starts while it shows.
class JobProgress
{
public:
    JobProgress(QWidget *owner, const QString &text, qint64 total);
    ~JobProgress();
    JobProgress(const JobProgress &) = delete;
    JobProgress &operator=(const JobProgress &) = delete;

    bool operator()(qint64 done);
    bool stopped() const { return m_stop; }
    // A later stage of the same job: a new caption and total, the bar at 0.
    void restart(const QString &text, qint64 total);
    // The job took the stop and is still winding up: `text` says what it waits for, "&Detener"
    // is greyed (it was heard) and the bar only shows the window is alive.
    void showStopping(const QString &text);
    // While the job asks the player a question, its window is hidden (and not shown), so the
    // question never stands over a "&Detener" it makes useless; after, it shows again.
    void suspend();
    void resume();

    // The window while it shows (objectName "VentanaAvance"), for tests.
    static QDialog *shown();

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controls
    {
        static constexpr ControlName<QLabel> label{"Label1"};
        static constexpr ControlName<QProgressBar> bar{"ProgressBar1"};
        static constexpr ControlName<QPushButton> stopButton{"Command1"};
    };

private:
    void show();

    QWidget *m_owner;
    QString m_text;
    qint64 m_total;
    bool m_stop = false;
    EventPump m_pump;
    QElapsedTimer m_clock;
    QPointer<QDialog> m_window;
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_stopButton = nullptr;
    bool m_stopping = false;
    bool m_pointer = false;
    bool m_suspended = false;
};
