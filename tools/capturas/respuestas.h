#pragma once

#include "platform/ui/uiservices.h"

#include <QStringList>
#include <deque>
#include <functional>

// The user's side of the walk-through: every box is answered at once and logged, so nothing
// waits for a person. Questions take the next queued answer, else their default button; file
// and folder dialogs take the next queued path, else they are cancelled; modal windows go to
// the next queued handler, which shows, drives and captures them.
class Respuestas : public UiServices
{
public:
    Respuestas();
    ~Respuestas() override;
    Respuestas(const Respuestas &) = delete;
    Respuestas &operator=(const Respuestas &) = delete;

    Respuestas &answer(Answer answer);
    Respuestas &path(const QString &path);
    // The handler of the next modal window, which must be the one named (its objectName).
    Respuestas &modal(const QString &ventana, std::function<int(QDialog &)> handler);

    // Replies still queued: the step did not ask what was expected. Empties the queues.
    QStringList sobrantes();

    // What the program asked that had no queued reply, in order; empty on a clean walk.
    QStringList sinRespuesta;

    Answer showMessage(QWidget *parent, const Message &message) override;
    QString openFileName(QWidget *parent, const FileRequest &request) override;
    QString saveFileName(QWidget *parent, const FileRequest &request) override;
    QString folderName(QWidget *parent, const QString &title) override;
    QString inputText(QWidget *parent, const InputRequest &request) override;
    int runModal(QDialog &dialog) override;
    QAction *runPopupMenu(QMenu &menu, const QPoint &globalPos) override;
    bool openUrl(const QUrl &url) override;

private:
    QString siguienteRuta(const QString &que);

    std::deque<Answer> m_answers;
    std::deque<QString> m_paths;
    std::deque<std::pair<QString, std::function<int(QDialog &)>>> m_modals;
    UiServices *m_previous;
};
