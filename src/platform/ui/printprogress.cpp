#include "platform/ui/printprogress.h"

#include "platform/ui/jobprogress.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/stoppedjobs.h"

#include <QSet>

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

bool printWithProgress(QWidget *owner, qint64 pages,
                       const std::function<void(const std::function<void()> &page)> &body)
{
    bool stopped = false;
    bool tooLate = false;
    {
        JobProgress progress(owner, QStringLiteral("Imprimiendo..."), pages);
        bool handingOff = false;
        const HandOffWatch watch([&](qint64 sent, qint64 total) {
            if (!handingOff) {
                progress.restart(QStringLiteral("Enviando el trabajo a la impresora..."), total);
                handingOff = true;
            }
            return progress(sent);
        });
        qint64 done = 0;
        const ServiceWatch questions([&] { return progress(done); });
        try {
            body([&] {
                if (progress(++done))
                    throw PrintStopped{};
            });
        } catch (const PrintStopped &) {
            stopped = true;
        } catch (const PrintNotStopped &) {
            tooLate = true;
        }
    }
    if (stopped)
        Messages::information(owner, QStringLiteral("Impresión detenida."));
    if (tooLate)
        Messages::information(owner, QStringLiteral("No se pudo detener la impresión: el trabajo "
                                                    "ya se estaba imprimiendo."));
    // Said once in the program's life: what stands there stays until the player moves it.
    static QSet<QString> told;
    const QString problem = stoppedjobs::takeRecordProblem();
    if (!problem.isEmpty() && !told.contains(problem)) {
        told.insert(problem);
        Messages::information(owner, problem);
    }
    return !stopped;
}

bool printWithStop(QWidget *owner, const std::function<void()> &body)
{
    return printWithProgress(owner, 1, [&body](const std::function<void()> &) { body(); });
}
