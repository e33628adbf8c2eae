#include "syndicates/ordennombres.h"

#include <QCollator>
#include <QLocale>

namespace pena {

bool AntesEnNombre(const QString &a, const QString &b)
{
    // Building a collator costs far more than a comparison, and sorts compare often.
    thread_local const QCollator orden = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int c = orden.compare(a, b);
    return c != 0 ? c < 0 : a < b;
}

} // namespace pena
