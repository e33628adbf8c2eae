#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QWidget>

// Closes every window a test left open and deletes those that delete themselves on closing, so
// the next test starts with none.
inline void cerrarTodo()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The windows of type W shown now, in the order Qt lists them.
template <class W> QList<W *> ventanasVisibles()
{
    QList<W *> visibles;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = dynamic_cast<W *>(w); v != nullptr && v->isVisible())
            visibles << v;
    }
    return visibles;
}

// The window of type W shown now; nullptr when none is.
template <class W> W *ventanaVisible()
{
    const QList<W *> visibles = ventanasVisibles<W>();
    return visibles.isEmpty() ? nullptr : visibles.first();
}
