/*
 * Packs two goal characters into one letter as a base-4 number over the order "012M", and unpacks
 * it; both directions depend on that same order.
 */
#include "pleno.h"

namespace {

int goalIndex(const QString &goals)
{
    static const QString kGoals = QStringLiteral("012M");
    if (goals.size() != 1)
        return -1;
    return int(kGoals.indexOf(goals.front()));
}

} // namespace

QString CodigoGoles(const QString &local, const QString &visitante)
{
    const int h = goalIndex(local);
    const int a = goalIndex(visitante);
    if (h < 0 || a < 0)
        return {};
    return QString(QChar(u'A' + 4 * h + a));
}

QString GolesDeCodigo(const QString &codigo)
{
    static const QString kGoals = QStringLiteral("012M");
    if (codigo.size() != 1 || codigo.front() < u'A' || codigo.front() > u'P')
        return {};
    // "G" is 6: 6 / 4 = 1 and 6 % 4 = 2, giving "12".
    const int i = codigo.front().unicode() - u'A';
    return QString(kGoals[i / 4]) + kGoals[i % 4];
}
