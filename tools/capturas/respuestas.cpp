/*
 * Stands in for the user while the program runs unattended: for its own lifetime it is the
 * installed UI service, answering questions, path choosers and modal windows from three separate
 * queues, each used first in, first out. The caller queues replies before the action that needs
 * them. A question, path or window with no matching reply gets a default, an empty path or a
 * rejection and is noted in sinRespuesta, while sobrantes() reports replies nobody asked for.
 */
#include "respuestas.h"

#include <QDialog>
#include <QTextStream>

namespace {

void anotar(const QString &linea)
{
    QTextStream(stderr) << linea << '\n';
}

bool esPregunta(Buttons b)
{
    return b != Buttons::Ok;
}

// The message's own default counts only if its box has that button; otherwise the affirmative one
// wins, so YesNo with a default of Cancel gives Yes.
Answer porDefecto(const Message &m)
{
    const Answer d = m.defaultAnswer;
    switch (m.buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return d == Answer::Cancel ? d : Answer::Ok;
    case Buttons::YesNo:
        return d == Answer::No ? d : Answer::Yes;
    case Buttons::YesNoCancel:
        return d == Answer::No || d == Answer::Cancel ? d : Answer::Yes;
    }
    return Answer::Ok;
}

} // namespace

Respuestas::Respuestas() : m_previous(installUiServices(this)) {}

Respuestas::~Respuestas()
{
    // Puts back what the constructor replaced, so nested instances must be destroyed in reverse
    // order of creation.
    installUiServices(m_previous);
}

Respuestas &Respuestas::answer(Answer answer)
{
    m_answers.push_back(answer);
    return *this;
}

Respuestas &Respuestas::path(const QString &path)
{
    m_paths.push_back(path);
    return *this;
}

Respuestas &Respuestas::modal(const QString &ventana, std::function<int(QDialog &)> handler)
{
    m_modals.emplace_back(ventana, std::move(handler));
    return *this;
}

// Also empties the queues, so one step's leftovers cannot answer the next; a second call returns
// nothing. sinRespuesta is left for the caller to clear.
QStringList Respuestas::sobrantes()
{
    QStringList s;
    for (Answer a : m_answers)
        s << QStringLiteral("respuesta %1").arg(int(a));
    for (const QString &p : m_paths)
        s << p;
    for (const auto &m : m_modals)
        s << m.first;
    m_answers.clear();
    m_paths.clear();
    m_modals.clear();
    return s;
}

Answer Respuestas::showMessage(QWidget *, const Message &message)
{
    Answer a = Answer::Ok;
    // An Ok-only box takes nothing from the queue; an answer meant for it would go to the next
    // real question.
    if (esPregunta(message.buttons)) {
        if (!m_answers.empty()) {
            a = m_answers.front();
            m_answers.pop_front();
        } else {
            a = porDefecto(message);
            sinRespuesta << message.text;
        }
    }
    anotar(QStringLiteral("caja: ") + message.text);
    return a;
}

QString Respuestas::siguienteRuta(const QString &que)
{
    if (m_paths.empty()) {
        sinRespuesta << que;
        anotar(QStringLiteral("cancelado: ") + que);
        return {};
    }
    QString p = m_paths.front();
    m_paths.pop_front();
    anotar(que + QStringLiteral(": ") + p);
    return p;
}

QString Respuestas::openFileName(QWidget *, const FileRequest &request)
{
    return siguienteRuta(QStringLiteral("abrir ") + request.caption);
}

QString Respuestas::saveFileName(QWidget *, const FileRequest &request)
{
    return siguienteRuta(QStringLiteral("guardar ") + request.caption);
}

QString Respuestas::folderName(QWidget *, const QString &title)
{
    return siguienteRuta(QStringLiteral("carpeta ") + title);
}

QString Respuestas::inputText(QWidget *, const InputRequest &request)
{
    anotar(QStringLiteral("entrada: ") + request.prompt);
    return request.defaultText;
}

int Respuestas::runModal(QDialog &dialog)
{
    // Only the front entry is compared, so windows must open in the order queued; on a mismatch it
    // stays queued.
    if (m_modals.empty() || m_modals.front().first != dialog.objectName()) {
        sinRespuesta << dialog.objectName();
        anotar(QStringLiteral("ventana sin respuesta: ") + dialog.objectName());
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a window opened inside the handler meets the next
    // entry.
    auto handler = std::move(m_modals.front().second);
    m_modals.pop_front();
    anotar(QStringLiteral("ventana: ") + dialog.objectName());
    return handler(dialog);
}

QAction *Respuestas::runPopupMenu(QMenu &, const QPoint &)
{
    return nullptr;
}

bool Respuestas::openUrl(const QUrl &url)
{
    anotar(QStringLiteral("dirección: ") + url.toString());
    return false;
}
