#pragma once

#include <QObject>
#include <functional>

class QWidget;

// While it lives, a box that waits for the player's answer (a message box, an input box, a file
// dialog) and that the running test doesn't drive fails the test by name, "caja inesperada: " and
// the box's text, and is closed by its way out: the row fails at once rather than sit on a box
// nobody answers until the function's time limit. A box is driven when `esperada` holds as it
// shows (a handler of the test waits for the next one) or when a FakeUi runs it.
// Every test program with widgets runs its class under one that expects nothing; a test that
// answers boxes of its own keeps one more alive, whose `esperada` says when: a box passes when
// any living watcher expects it, and only the first one fails the row and closes the box.
class VigilanteCajas : public QObject
{
public:
    explicit VigilanteCajas(std::function<bool()> esperada = {});
    ~VigilanteCajas() override;
    VigilanteCajas(const VigilanteCajas &) = delete;
    VigilanteCajas &operator=(const VigilanteCajas &) = delete;

    // Marks `caja` as driven by the test before it shows.
    static void conducida(QWidget *caja);
    // Closes every such box still open: a handler that failed may leave the one it took.
    static void cerrarAbiertas();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::function<bool()> m_esperada;
};
