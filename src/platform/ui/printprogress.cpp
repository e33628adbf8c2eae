#include "platform/ui/printprogress.h"

#include "platform/ui/jobprogress.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/stoppedjobs.h"

#include <QApplication>
#include <QSet>
#include <optional>

namespace {

// "#,##0" in the Spanish style: "1.296".
QString grouped(qint64 n)
{
    QString s = QString::number(n);
    for (qsizetype i = s.size() - 3; i > (s.startsWith(u'-') ? 1 : 0); i -= 3)
        s.insert(i, u'.');
    return s;
}

} // namespace

bool confirmLongPrint(QWidget *owner, qint64 pages, const QString &question)
{
    if (pages <= kPagesWithoutAsking)
        return true;
    return Messages::question(owner, question, Buttons::YesNo, Answer::Yes) == Answer::Yes;
}

bool confirmPages(QWidget *owner, qint64 pages)
{
    return confirmLongPrint(owner, pages,
                            QStringLiteral("Se van a imprimir ") + grouped(pages) +
                                QStringLiteral(" páginas. ¿Desea continuar?"));
}

PrintStop::~PrintStop()
{
    forgetPrintStop(this);
}

void PrintStop::page()
{
    if (m_progress) {
        if ((*m_progress)(++m_done))
            throw PrintStopped{};
    } else {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void PrintStop::setPages(qint64 pages)
{
    if (m_progress)
        m_progress->restart(QStringLiteral("Imprimiendo..."), pages);
}

bool PrintStop::confirmPages(QWidget *owner, qint64 pages)
{
    if (pages <= kPagesWithoutAsking)
        return true;
    if (!m_progress)
        return ::confirmPages(owner, pages);
    m_progress->suspend();
    // After "No" the print ends with its window still aside: it never flashes back.
    const bool yes = ::confirmPages(owner, pages);
    if (yes)
        m_progress->resume();
    return yes;
}

bool PrintStop::handOff(qint64 sent, qint64 total)
{
    if (!m_progress)
        return false;
    if (!m_handingOff) {
        m_progress->restart(QStringLiteral("Enviando el trabajo a la impresora..."), total);
        m_handingOff = true;
    }
    return (*m_progress)(sent);
}

bool printWithProgress(QWidget *owner, qint64 pages, const PrintBody &body)
{
    bool stopped = false;
    bool tooLate = false;
    QString uncertain;
    {
        // A progress window needs widgets, and none is shown while the application ends.
        const bool windows = qobject_cast<QApplication *>(QCoreApplication::instance()) &&
                             !QCoreApplication::closingDown();
        std::optional<JobProgress> progress;
        if (windows)
            progress.emplace(owner, QStringLiteral("Imprimiendo..."), pages);
        PrintStop stop(progress ? &*progress : nullptr);
        // The questions about the printer wait in the same window; without one they are bounded.
        std::optional<ServiceWatch> questions;
        if (progress)
            questions.emplace([&stop] { return (*stop.m_progress)(stop.m_done); });
        try {
            body(stop);
        } catch (const PrintStopped &) {
            stopped = true;
        } catch (const PrintNotStopped &) {
            tooLate = true;
        } catch (const PrintUncertain &u) {
            uncertain = u.message;
        }
    }
    if (stopped)
        Messages::information(owner, QStringLiteral("Impresión detenida."));
    if (tooLate)
        Messages::information(owner, QStringLiteral("No se pudo detener la impresión: el trabajo "
                                                    "ya se estaba imprimiendo."));
    if (!uncertain.isEmpty())
        Messages::information(owner, uncertain);
    // Said once in the program's life: what stands there stays until the player moves it.
    static QSet<QString> told;
    const QString problem = stoppedjobs::takeRecordProblem();
    if (!problem.isEmpty() && !told.contains(problem)) {
        told.insert(problem);
        Messages::information(owner, problem);
    }
    return !stopped;
}
