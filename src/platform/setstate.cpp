#include "platform/setstate.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <algorithm>

namespace saveset {

namespace {

Verdict waiting(int i, const QString &why)
{
    return {State::Waiting, i, why};
}

// The name of the file at the path `shown`.
QString nameOf(const QString &shown)
{
    return shown.mid(shown.lastIndexOf(QLatin1Char('/')) + 1);
}

// Why target `t`, named `name`, can't be settled in `direction`; "" when it can.
QString unsettled(const Target &t, const QString &name, Direction direction)
{
    if (!t.marked)
        return QStringLiteral("%1 no lleva la marca de este guardado: no es el archivo que se "
                              "estaba guardando")
            .arg(name);
    if (t.holds == Holds::Other)
        return QStringLiteral("%1 no tiene ni lo que había antes ni lo que se estaba guardando")
            .arg(name);
    if (direction == Direction::Back) {
        const bool oldGone = t.foundFile && t.holds != Holds::Old;
        if (oldGone && !t.keptOld)
            return t.holds == Holds::Nothing
                       ? QStringLiteral("%1 no está donde lo dejó el guardado").arg(name)
                       : QStringLiteral("no queda copia de lo que había en %1").arg(name);
    } else {
        const bool newMissing = t.writesFile && t.holds != Holds::New;
        if (newMissing && !t.stagedNew)
            return QStringLiteral("no queda copia de lo nuevo de %1").arg(name);
    }
    return {};
}

// Every target in reach and holding what the set wrote, each still marked or already tidied
// (the tidying takes a kept copy before its mark), and one tidied at least: the tidying only
// begins once the journal said "done", so the set is whole on the new side whatever its phase
// says now, as when that word was lost. Without a target tidied, a save that failed before its
// word was written goes back, as it told the player.
bool tidiedNew(const QList<Target> &targets)
{
    const auto tidied = [](const Target &t) { return !t.marked || (t.foundFile && !t.keptOld); };
    return std::all_of(targets.begin(), targets.end(),
                       [](const Target &t) {
                           return t.reachable && t.holds == Holds::New && (t.marked || !t.keptOld);
                       }) &&
           std::any_of(targets.begin(), targets.end(), tidied);
}

// Whether `t` shows that the set's switch had begun: it carries the set's mark and holds what the
// set wrote there, or nothing between its two renames, with the old bytes kept beside it. Only a
// switch leaves a target so. A file the set creates proves nothing by holding the new bytes: a
// journal naming a file that was there already would have it removed.
bool switchBegun(const Target &t)
{
    return t.reachable && t.marked && t.foundFile && t.keptOld &&
           (t.holds == Holds::New || t.holds == Holds::Nothing);
}

// The state of the set from its phase and targets, before its copies are looked at.
Verdict judged(Phase phase, const QList<Target> &targets, Direction direction)
{
    // A power cut may lose the journal's last change of phase: a set whose targets show the
    // switch had begun is met as switching, whatever its journal still says.
    if (phase == Phase::Staging && std::any_of(targets.begin(), targets.end(), switchBegun))
        phase = Phase::Switching;
    if (phase == Phase::Committed)
        return {State::Committed, -1, {}};
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const Target &t = targets[i];
        if (!t.reachable)
            return waiting(int(i), QStringLiteral("la carpeta de %1 no está disponible: %2")
                                       .arg(namedIn(targets, i), t.unreachableWhy));
    }
    if (phase == Phase::Staging) {
        // Nothing was touched yet: a target that does not hold what the set found is another
        // file than the set's (a folder found in place of its own), whose marks may lie hidden.
        // Its staged copies were all written before its journal, and each mark beside one: a
        // target with neither lies in another folder than the set's (a copy of it from before).
        for (qsizetype i = 0; i < targets.size(); ++i) {
            const Target &t = targets[i];
            if (t.holds != Holds::Old)
                return waiting(int(i), QStringLiteral("%1 no tiene lo que había cuando empezó el "
                                                      "guardado, que aún no lo había tocado")
                                           .arg(namedIn(targets, i)));
            if (!t.marked && t.writesFile && !t.stagedNew)
                return waiting(int(i), QStringLiteral("%1 no tiene al lado ni la marca ni la copia "
                                                      "nueva de este guardado: no es el archivo "
                                                      "que se estaba guardando")
                                           .arg(namedIn(targets, i)));
        }
        return {State::Staging, -1, {}};
    }
    if (direction == Direction::Back && tidiedNew(targets))
        return {State::Committed, -1, {}};
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const QString why = unsettled(targets[i], namedIn(targets, i), direction);
        if (!why.isEmpty())
            return waiting(int(i), why);
    }
    return {State::Switching, -1, {}};
}

} // namespace

Verdict classify(Phase phase, const QList<Target> &targets, Direction direction, bool foreign)
{
    if (foreign)
        return {State::Foreign, -1, QStringLiteral("lo dejó otro usuario del ordenador")};
    const Verdict v = judged(phase, targets, direction);
    if (v.state == State::Waiting)
        return v;
    // Settling or tidying takes every copy under the set's name: one holding what the set never
    // wrote shows a journal naming files that are not its own. A set with a folder away is not
    // given up so: the copies beside what can't be reached would be left without a journal.
    const bool allReached =
        std::all_of(targets.begin(), targets.end(), [](const Target &t) { return t.reachable; });
    for (qsizetype i = 0; allReached && i < targets.size(); ++i) {
        const Target &t = targets[i];
        if (!t.strayCopy.isEmpty())
            return {State::Unfollowed, int(i),
                    QStringLiteral("%1 no tiene el contenido que anotó la instalación")
                        .arg(nameOf(t.strayCopy))};
    }
    return v;
}

QString namedIn(const QList<Target> &targets, qsizetype i)
{
    const QString name = nameOf(targets[i].shown);
    for (qsizetype j = 0; j < targets.size(); ++j) {
        if (j != i && nameOf(targets[j].shown) == name)
            return targets[i].shown;
    }
    return name;
}

bool journalMayGo(const QList<Target> &targets)
{
    return std::all_of(targets.begin(), targets.end(), [](const Target &t) {
        return t.reachable && (t.holds == Holds::New ||
                               (t.holds == Holds::Old && t.sameBothSides) || t.besideJournal);
    });
}

QByteArray newSetId()
{
    const quint64 id = QRandomGenerator::system()->generate64();
    return QByteArray::number(id, 16).rightJustified(16, '0');
}

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray phaseWord(Phase phase)
{
    switch (phase) {
    case Phase::Staging:
        return QByteArrayLiteral("preparando");
    case Phase::Switching:
        return QByteArrayLiteral("cambiando");
    case Phase::Committed:
        return QByteArrayLiteral("hecho");
    }
    return {};
}

bool phaseFromWord(const QByteArray &word, Phase &phase)
{
    for (const Phase p : {Phase::Staging, Phase::Switching, Phase::Committed}) {
        if (word == phaseWord(p)) {
            phase = p;
            return true;
        }
    }
    return false;
}

} // namespace saveset
