#include "platform/ui/help.h"

#include "platform/folders.h"
#include "platform/ui/messages.h"

#include <QFileInfo>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *kHelpContext = "contextoAyuda";

} // namespace

QString helpFilePath()
{
    return joinPath(programFolder(), QStringLiteral("Corvanta.chm"));
}

void showHelp(QWidget *parent, int contextId)
{
    Q_UNUSED(contextId);
    const QString path = helpFilePath();
    if (!QFileInfo(path).isFile()) {
        Messages::information(parent, QStringLiteral("No se encuentra el archivo de ayuda "
                                                     "\"Corvanta.chm\" en la carpeta del "
                                                     "programa."));
        return;
    }
    if (!uiServices().openUrl(QUrl::fromLocalFile(path)))
        Messages::information(parent, QStringLiteral("No se pudo abrir el archivo de ayuda "
                                                     "\"Corvanta.chm\". Compruebe que hay un "
                                                     "programa para abrir archivos de ayuda."));
}

void setHelpContext(QWidget *widget, int contextId)
{
    widget->setProperty(kHelpContext, contextId);
}

int helpContext(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant declared = w->property(kHelpContext);
        if (declared.isValid())
            return declared.toInt();
    }
    return 0;
}
