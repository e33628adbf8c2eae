/*
 * Keeps a help number and a sight rank on any widget as dynamic properties, so no widget needs a
 * class of its own; the getters read an unset property as 0 or None.
 */
#include "platform/ui/helpcontext.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *kHelpContext = "contextoAyuda";
constexpr const char *kInSightOfHelp = "aLaVistaDeLaAyuda";

} // namespace

void setHelpContext(QWidget *widget, int contextId)
{
    widget->setProperty(kHelpContext, contextId);
}

int declaredHelpContext(const QWidget *widget)
{
    const QVariant declared = widget->property(kHelpContext);
    return declared.isValid() ? declared.toInt() : 0;
}

int helpContext(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant declared = w->property(kHelpContext);
        // A declared 0 ends the climb too, so a widget can shut out its parents' number.
        if (declared.isValid())
            return declared.toInt();
    }
    return 0;
}

void keepInSightOfHelp(QWidget *widget, HelpSight sight)
{
    widget->setProperty(kInSightOfHelp, int(sight));
}

HelpSight keptInSightOfHelp(const QWidget *widget)
{
    const QVariant sight = widget->property(kInSightOfHelp);
    return sight.isValid() ? HelpSight(sight.toInt()) : HelpSight::None;
}
