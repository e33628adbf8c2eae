#pragma once

#include <QLatin1Char>
#include <QString>
#include <type_traits>

// A control's lasting objectName together with the control's type. A window declares one per
// control it names, and one for itself (its historic form name), and builds each through it; the
// window inspection lists that name and tests find the control or window by the same
// declaration, so the name is written once.
template <class T> struct ControlName
{
    const char *name;

    QString text() const { return QString::fromLatin1(name); }

    // Element `index` of a control array is named "<name>_<index>" ("Text3" gives "Text3_1").
    QString element(int index) const { return text() + QLatin1Char('_') + QString::number(index); }

    // A window's declared name is taken where its base class's is (a shared frame or panel
    // helper that names the window it builds), as a pointer to the window is.
    template <class Base>
    requires std::is_base_of_v<Base, T>
    constexpr operator ControlName<Base>() const { return {name}; }
};

// Gives `control` its lasting name; a control of another type than the one declared does not
// compile.
template <class T, class W> void setControlName(W *control, ControlName<T> name)
{
    static_assert(std::is_base_of_v<T, W>);
    control->setObjectName(name.text());
}

template <class T, class W> void setControlName(W *control, ControlName<T> name, int index)
{
    static_assert(std::is_base_of_v<T, W>);
    control->setObjectName(name.element(index));
}
