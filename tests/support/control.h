#pragma once

#include "platform/ui/controlname.h"

#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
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

// The control a window declares as `name` (one of its `Controles`), of the declared type.
template <class T> T *control(const QObject &owner, ControlName<T> name)
{
    return control<T>(owner, name.name);
}

template <class T> T *control(const QObject *owner, ControlName<T> name)
{
    return control<T>(*owner, name.name);
}

// Element `index` of the control array a window declares as `name`.
template <class T> T *control(const QObject &owner, ControlName<T> name, int index)
{
    return control<T>(owner, qPrintable(name.element(index)));
}

template <class T> T *control(const QObject *owner, ControlName<T> name, int index)
{
    return control<T>(*owner, name, index);
}

// Presses the button `name` of `owner` as a player does, who can't press one that is disabled.
inline void pulsarBoton(const QObject &owner, const char *name)
{
    QPushButton *b = control<QPushButton>(owner, name);
    QVERIFY2(b->isEnabled(), name);
    b->click();
}

inline void pulsarBoton(const QObject *owner, const char *name)
{
    pulsarBoton(*owner, name);
}

inline void pulsarBoton(const QObject &owner, ControlName<QPushButton> name)
{
    pulsarBoton(owner, name.name);
}

inline void pulsarBoton(const QObject *owner, ControlName<QPushButton> name)
{
    pulsarBoton(*owner, name.name);
}

// Presses element `index` of the button array `name` of `owner`, as pulsarBoton does.
inline void pulsarBoton(const QObject &owner, ControlName<QPushButton> name, int index)
{
    pulsarBoton(owner, qPrintable(name.element(index)));
}

inline void pulsarBoton(const QObject *owner, ControlName<QPushButton> name, int index)
{
    pulsarBoton(*owner, name, index);
}

// Clicks the option `name` of `owner` with the mouse, as a player does, who can't click one that
// is disabled.
inline void clicEnOpcion(const QObject &owner, ControlName<QRadioButton> name)
{
    QRadioButton *opcion = control(owner, name);
    QVERIFY2(opcion->isEnabled(), name.name);
    QTest::mouseClick(opcion, Qt::LeftButton);
}

inline void clicEnOpcion(const QObject *owner, ControlName<QRadioButton> name)
{
    clicEnOpcion(*owner, name);
}

// One tick of a window's timer, as its interval running out gives it, without waiting for it.
inline void disparar(QTimer *temporizador)
{
    QVERIFY(QMetaObject::invokeMethod(temporizador, "timeout"));
}

// Where a player clicks on `part` of a scroll bar (an arrow, the page area, the thumb) as it is
// drawn now.
inline QPoint scrollBarPartCenter(const QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}
