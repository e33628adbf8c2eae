#include "platform/ui/printprogress.h"

#include "platform/error.h"
#include "platform/ui/haltedprinters.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/stoppedjobs.h"

#include <QApplication>
#include <QSet>
#include <algorithm>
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

// "Se enviaron a la impresora 2 de las 5 hojas".
QString sheetsSent(qint64 sent, qint64 sheets)
{
    if (sent == 1)
        return QStringLiteral("Se envió a la impresora 1 de las %1 hojas").arg(grouped(sheets));
    return QStringLiteral("Se enviaron a la impresora %1 de las %2 hojas")
        .arg(grouped(sent), grouped(sheets));
}

// "las otras 3 no se enviaron".
QString othersNotSent(qint64 others)
{
    return others == 1 ? QStringLiteral("la otra no se envió")
                       : QStringLiteral("las otras %1 no se enviaron").arg(grouped(others));
}

// What became of the sheets of a print sent one job a sheet that ended at sheet `taken` + 1,
// the print system having taken `taken` of `sheets`: "Se enviaron ... ; las otras ... ."
QString sheetsTold(qint64 taken, qint64 sheets)
{
    return sheetsSent(taken, sheets) + QStringLiteral("; ") + othersNotSent(sheets - taken) +
           QLatin1Char('.');
}

// The same where the fate of sheet `taken` + 1 is not known.
QString sheetsAround(qint64 taken, qint64 sheets)
{
    QString told = QStringLiteral("La impresión se detuvo en la hoja %1 de %2")
                       .arg(grouped(taken + 1), grouped(sheets));
    if (taken == 1)
        told += QStringLiteral("; la anterior se envió a la impresora");
    else if (taken > 1)
        told +=
            QStringLiteral("; las %1 anteriores se enviaron a la impresora").arg(grouped(taken));
    const qint64 after = sheets - taken - 1;
    if (after == 1)
        told += QStringLiteral("; la siguiente no se envió");
    else if (after > 1)
        told += QStringLiteral("; las %1 siguientes no se enviaron").arg(grouped(after));
    return told + QLatin1Char('.');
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

void PrintStop::stopping(bool asking, qint64 remainingMs)
{
    if (!m_progress)
        return;
    const qint64 seconds = std::max<qint64>(1, (remainingMs + 999) / 1000);
    const QString text =
        asking ? QStringLiteral("Deteniendo la impresión: se pregunta al servicio de impresión "
                                "si el trabajo se detuvo a tiempo. Se esperará su respuesta %1 s "
                                "como mucho.")
               : QStringLiteral("Deteniendo la impresión: se cancela el trabajo en el servicio "
                                "de impresión. Se esperará su respuesta %1 s como mucho.");
    m_progress->showStopping(text.arg(seconds));
    (*m_progress)(m_done);
}

bool PrintStop::handOff(qint64 sent, qint64 total)
{
    if (!m_progress)
        return false;
    QString caption = QStringLiteral("Enviando el trabajo a la impresora...");
    if (!m_halt.isEmpty())
        caption += QLatin1Char(' ') + m_halt;
    if (!m_handingOff || caption != m_caption) {
        m_progress->restart(caption, total);
        m_caption = caption;
        m_handingOff = true;
    }
    return (*m_progress)(sent);
}

bool printWithProgress(QWidget *owner, qint64 pages, const PrintBody &body)
{
    bool stopped = false;
    // What a stop once the order to print was sent says of the job it follows.
    QString followed;
    bool tooLate = false;
    QString uncertain;
    // A print of one job a sheet: the sheets in all and those the print system took.
    qint64 sheets = 0;
    qint64 taken = 0;
    // What keeps the printer from printing what it took.
    QString halt;
    // The jobs the print system took, and their printer.
    std::vector<TakenJob> jobs;
    QString printer;
    // Printers that stopped, since the program started, with jobs of an earlier print waiting.
    QStringList haltedBefore;
    {
        // A progress window needs widgets, and none is shown while the application ends.
        const bool windows = qobject_cast<QApplication *>(QCoreApplication::instance()) &&
                             !QCoreApplication::closingDown();
        std::optional<JobProgress> progress;
        if (windows) {
            progress.emplace(owner, QStringLiteral("Imprimiendo..."), pages);
            haltedBefore = haltedPrintersNow();
        }
        PrintStop stop(progress ? &*progress : nullptr);
        // The questions about the printer wait in the same window; without one they are bounded.
        std::optional<ServiceWatch> questions;
        if (progress)
            questions.emplace([&stop] { return (*stop.m_progress)(stop.m_done); });
        try {
            body(stop);
        } catch (const PrintStopped &s) {
            stopped = true;
            followed = s.followed;
        } catch (const PrintNotStopped &) {
            tooLate = true;
        } catch (const PrintUncertain &u) {
            uncertain = u.message;
        } catch (const Error &error) {
            followJobs(stop.m_printer, stop.m_sheets, stop.m_jobs);
            // The sheets sent before it print all the same.
            if (stop.m_sheets > 1 && stop.m_taken > 0)
                throw Error(error.description() + QLatin1Char(' ') +
                            sheetsTold(stop.m_taken, stop.m_sheets));
            throw;
        }
        sheets = stop.m_sheets;
        taken = stop.m_taken;
        halt = stop.m_halt;
        jobs = stop.m_jobs;
        printer = stop.m_printer;
    }
    const bool several = sheets > 1;
    if (tooLate && several && taken < sheets) {
        // The stop came too late for one sheet, in time for those after it.
        tooLate = false;
        stopped = true;
    }
    if (stopped && !followed.isEmpty())
        Messages::information(
            owner, several ? sheetsAround(taken, sheets) + QLatin1Char(' ') + followed : followed);
    else if (stopped)
        Messages::information(owner, several && taken > 0 ? QStringLiteral("Impresión detenida. ") +
                                                                sheetsTold(taken, sheets)
                                                          : QStringLiteral("Impresión detenida."));
    if (tooLate)
        Messages::information(
            owner, several ? QStringLiteral("No se pudo detener la impresión: ya se habían "
                                            "enviado a la impresora las %1 hojas.")
                                 .arg(grouped(sheets))
                           : QStringLiteral("No se pudo detener la impresión: el trabajo ya se "
                                            "estaba imprimiendo."));
    if (!uncertain.isEmpty())
        Messages::information(owner,
                              several ? sheetsAround(taken, sheets) + QLatin1Char(' ') + uncertain
                                      : uncertain);
    // What the print system did with the jobs by now, in its words: those it ended are told, and
    // only those still waiting are said to wait.
    const JobEnds ends = jobs.empty() ? JobEnds{} : lookAtJobs(jobs);
    if (const QString ended = endsText(printer, sheets, ends); !ended.isEmpty())
        Messages::information(owner, ended);
    if (!halt.isEmpty() && ends.waiting > 0) {
        QString wait = QStringLiteral(" El trabajo espera en su cola.");
        if (several && ends.waiting == taken)
            wait = QStringLiteral(" Las hojas enviadas esperan en su cola.");
        else if (several && ends.waiting == 1)
            wait = QStringLiteral(" Una de las hojas enviadas espera en su cola.");
        else if (several)
            wait = QStringLiteral(" %1 de las hojas enviadas esperan en su cola.")
                       .arg(grouped(ends.waiting));
        Messages::information(owner, halt + wait);
    }
    followJobs(printer, sheets, ends.open, !halt.isEmpty());
    for (const QString &text : std::as_const(haltedBefore)) {
        if (halt.isEmpty() || !text.startsWith(QStringLiteral("La impresora %1 ").arg(printer)))
            Messages::information(owner, text);
    }
    // Said once in the program's life: what stands there stays until the player moves it.
    static QSet<QString> told;
    const QString problem = stoppedjobs::takeRecordProblem();
    if (!problem.isEmpty() && !told.contains(problem)) {
        told.insert(problem);
        Messages::information(owner, problem);
    }
    return !stopped;
}
