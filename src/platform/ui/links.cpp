/*
 * Checks that an address is of its kind, builds a QUrl from it and passes it to uiServices(),
 * whose answer is returned.
 */
#include "platform/ui/links.h"

#include "platform/ui/uiservices.h"

bool openMailLink(const QString &address)
{
    QString bare = address.trimmed();
    if (bare.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        bare = bare.mid(7);
    if (bare.isEmpty() || !bare.contains(QLatin1Char('@')))
        return false;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(bare);
    return url.isValid() && uiServices().openUrl(url);
}

bool openWebPage(const QString &address)
{
    // A bare host name gets http here, while a local path becomes a file URL, which the scheme
    // test refuses.
    QUrl url = QUrl::fromUserInput(address.trimmed());
    // Only web addresses: a setting must not turn this into opening a file.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    return uiServices().openUrl(url);
}
