#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The control of `owner` whose objectName is `name` (its historic name, e.g. "Command38" or
// "Text3_1"). A missing control ends the test program: the window was built differently from
// what the test expects, and every later step would only fail less clearly.
template <class T> T *control(const QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QString::fromLatin1(name));
    if (found == nullptr)
        qFatal("no %s named %s in %s", T::staticMetaObject.className(), name,
               qPrintable(owner.objectName()));
    return found;
}

template <class T> T *control(const QObject *owner, const char *name)
{
    return control<T>(*owner, name);
}
