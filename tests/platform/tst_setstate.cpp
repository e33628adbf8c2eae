/*
 * Checks by table how an unfinished save of several files is judged from its journal's phase and
 * direction and from what stands at each target. The targets are built in memory: target() gives a
 * base one, the _data slots change single fields of it and pair each list with the expected
 * outcome, and the slot of the same name runs the row. Neighbouring rows often differ in one
 * field, so together they mark where one verdict turns into another. The remaining slots cover
 * what needs no table: a set of another user, the words for the phases, the ids and the digest.
 */
#include "platform/setstate.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace saveset;

// QFETCH and addColumn move these types through Qt's metatype system. The macro has to stand
// outside any namespace, hence the qualified names in spite of the using directive.
Q_DECLARE_METATYPE(saveset::State)
Q_DECLARE_METATYPE(saveset::Phase)
Q_DECLARE_METATYPE(saveset::Direction)
Q_DECLARE_METATYPE(saveset::Target)

namespace {

// A target as a save left it: found a file, writes one, marked, in reach.
Target target(Holds holds, bool kept = false, bool staged = false)
{
    // Only four fields are set. The others keep the defaults of Target, so changing a default
    // there changes what the rows below mean.
    Target t;
    // The targets of a classify row share this name, so a reason that contains it doesn't tell
    // which target is meant; the culprit index does.
    t.shown = QStringLiteral("Jlig2.rar");
    t.holds = holds;
    t.keptOld = kept;
    t.stagedNew = staged;
    return t;
}

// A data folder whose path alone would fill a line of a box.
QString longDataFolder()
{
    // No slash at the end: callers add their own, and reasonNamesTheFileOnce counts this exact
    // text within a reason.
    return QStringLiteral(
        "/home/jugador/.local/share/Corvanta/datos de la peña del barrio/Corvanta");
}

} // namespace

// Whether an unfinished set may be settled, and which way, from what its journal says and what
// stands at its targets: a file is the set's only by its mark and its bytes.
class TestSetState : public QObject
{
    Q_OBJECT
private slots:
    void classify_data()
    {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QList<Target>>("targets");
        QTest::addColumn<State>("state");
        // Index in targets of the one the verdict blames, counted from 0, or -1 when it blames
        // none.
        QTest::addColumn<int>("culprit");

        // The three stands of a switch: not begun, done with the old bytes kept aside, and cut
        // between the two renames, when nothing is in place but the kept copy.
        const Target oldOne = target(Holds::Old);
        const Target newKept = target(Holds::New, true);
        const Target between = target(Holds::Nothing, true);
        Target unmarked = newKept;
        unmarked.marked = false;
        // It still says Holds::Old, so the rows that wait on it do so for its reach alone.
        Target away = oldOne;
        away.reachable = false;
        away.unreachableWhy = QStringLiteral("No existe el archivo o el directorio");
        // The set found no file here, so there are no old bytes to keep and a missing kept copy is
        // no fault.
        Target created = target(Holds::New);
        created.foundFile = false;
        // For a target that writes no file, Holds::New means that the removal has been made.
        Target removed = target(Holds::New, true);
        removed.writesFile = false;

        QTest::newRow("staging, targets untouched")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, oldOne} << State::Staging
            << -1;
        QTest::newRow("staging, a folder away waits")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, away} << State::Waiting
            << 1;
        // Nothing in place and no kept copy: not a target between its renames, so the phase isn't
        // taken to be behind.
        QTest::newRow("staging, a target that is not the one found")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, target(Holds::Nothing)}
            << State::Waiting << 1;
        // While staging, a staged copy stands in for the mark. Without either, as in the row after
        // this one, nothing ties the target to the set and it waits.
        Target bare = oldOne;
        bare.marked = false;
        Target stagedOnly = bare;
        stagedOnly.stagedNew = true;
        QTest::newRow("staging, a mark not written yet beside a staged copy")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, stagedOnly}
            << State::Staging << -1;
        QTest::newRow("staging, neither mark nor staged copy")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, bare} << State::Waiting
            << 1;
        // A power cut kept the renames of the switch and lost the phase written before them.
        QTest::newRow("staging behind, a target switched with its kept copy")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, newKept}
            << State::Switching << -1;
        // The phase says Staging, but the kept copy beside an empty place shows that a rename was
        // made, so the verdict is Switching.
        QTest::newRow("staging behind, a target between its renames")
            << Phase::Staging << Direction::Back << QList<Target>{between, oldOne}
            << State::Switching << -1;
        QTest::newRow("staging, the new bytes where the set creates a file")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, created} << State::Waiting
            << 1;
        // Only a file the set found can have been switched: a copy beside one it creates was
        // not made by it.
        Target createdBesideCopy = created;
        createdBesideCopy.keptOld = true;
        QTest::newRow("staging, a created file with a copy beside it shows no switch")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, createdBesideCopy}
            << State::Waiting << 1;
        QTest::newRow("staging behind, new bytes without the mark wait")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, unmarked}
            << State::Waiting << 1;
        // Target 0 shows that the switch had begun, yet that doesn't excuse target 1: bytes that
        // are neither old nor new stop the whole set.
        QTest::newRow("staging behind, then other bytes at a target")
            << Phase::Staging << Direction::Back << QList<Target>{newKept, target(Holds::Other)}
            << State::Waiting << 1;
        QTest::newRow("switching, mixed but each with its copy")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, between, oldOne}
            << State::Switching << -1;
        QTest::newRow("switching, a new file the set created")
            << Phase::Switching << Direction::Back << QList<Target>{created, oldOne}
            << State::Switching << -1;
        // Unlike the created file above, this target found a file, so going back needs its old
        // bytes, and no copy holds them.
        QTest::newRow("switching, new bytes with no kept copy")
            << Phase::Switching << Direction::Back << QList<Target>{oldOne, target(Holds::New)}
            << State::Waiting << 1;
        // With neither mark nor kept copy this target would stop a mixed set. Here every target
        // holds the new bytes and some copies are already gone, which happens only after the save
        // was done, so the verdict is Committed although the journal still says Switching.
        Target tidied = target(Holds::New);
        tidied.marked = false;
        QTest::newRow("switching, every target new, its done lost after the tidying began")
            << Phase::Switching << Direction::Back
            << QList<Target>{target(Holds::New), tidied, newKept} << State::Committed << -1;
        Target createdTidied = created;
        createdTidied.marked = false;
        QTest::newRow("switching, every target new, a created file's mark tidied")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, createdTidied}
            << State::Committed << -1;
        // A created file holding the new bytes with its mark is as a switch leaves it, not as
        // the tidying does: the save never said it was done.
        QTest::newRow("switching, every target new, a created file still marked")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, created}
            << State::Switching << -1;
        // All new, but no copy or mark is missing, so nothing shows that the tidying began: the
        // set is still one to take back.
        QTest::newRow("switching, every target new, each with its copy and mark")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, newKept}
            << State::Switching << -1;
        QTest::newRow("switching, a target gone with no kept copy")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, target(Holds::Nothing)}
            << State::Waiting << 1;
        // A missing mark counts as tidied only where the kept copy is gone too. Here the copy
        // remains, so the target waits even though both hold the new bytes.
        QTest::newRow("switching, a target without the set's mark")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, unmarked}
            << State::Waiting << 1;
        QTest::newRow("switching, other bytes at a target")
            << Phase::Switching << Direction::Back
            << QList<Target>{target(Holds::Other, true), oldOne} << State::Waiting << 0;
        QTest::newRow("switching, a folder away")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, away} << State::Waiting
            << 1;
        // Going forward turns the needs round: an old target needs its staged copy, and a new one
        // no longer needs a kept copy.
        QTest::newRow("forward, old with its new copy at hand")
            << Phase::Switching << Direction::Forward
            << QList<Target>{target(Holds::Old, false, true), target(Holds::New)}
            << State::Switching << -1;
        QTest::newRow("forward, old with no new copy")
            << Phase::Switching << Direction::Forward << QList<Target>{target(Holds::New), oldOne}
            << State::Waiting << 1;
        // A removal has no bytes to put in place, so it can go forward without a staged copy.
        Target toRemove = oldOne;
        toRemove.writesFile = false;
        QTest::newRow("forward, a removal not made yet")
            << Phase::Switching << Direction::Forward << QList<Target>{toRemove} << State::Switching
            << -1;
        QTest::newRow("forward, a removal already made")
            << Phase::Switching << Direction::Forward << QList<Target>{removed} << State::Switching
            << -1;
        // The same targets wait while switching. Once committed there is nothing left to decide,
        // so a folder away blames no target.
        QTest::newRow("committed, a folder away still tidies what it reaches")
            << Phase::Committed << Direction::Back << QList<Target>{newKept, away}
            << State::Committed << -1;
        // A copy under the set's name holding what it never wrote: its journal is not followed,
        // unless the set waits, or a folder of it is away and keeps its copies.
        Target stray = target(Holds::New);
        // The reason is expected to begin with the file name of this path, without its folders;
        // classify() spells that name out, so a stray row with another path needs its check
        // changed too.
        stray.strayCopy = QStringLiteral("/datos/Temporada1516/.Jlig2.rar.nuevo-0123abcd");
        QTest::newRow("committed, a stray copy")
            << Phase::Committed << Direction::Forward << QList<Target>{oldOne, stray}
            << State::Unfollowed << 1;
        QTest::newRow("committed, a stray copy with a folder away")
            << Phase::Committed << Direction::Forward << QList<Target>{away, stray}
            << State::Committed << -1;
        // Waiting is settled before stray copies: target 1, old with no staged copy, is blamed
        // although the stray stands first.
        QTest::newRow("switching, a stray copy while a target waits")
            << Phase::Switching << Direction::Forward << QList<Target>{stray, oldOne}
            << State::Waiting << 1;
        QTest::newRow("staging, a stray copy")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, stray} << State::Waiting
            << 1;
        // The row above waits because its stray target holds new bytes during staging. With the
        // old bytes there is nothing to wait for, and the stray copy itself decides.
        Target strayOld = oldOne;
        strayOld.strayCopy = stray.strayCopy;
        QTest::newRow("staging, a stray copy beside an untouched target")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, strayOld}
            << State::Unfollowed << 1;
    }

    void classify()
    {
        QFETCH(Phase, phase);
        QFETCH(Direction, direction);
        QFETCH(QList<Target>, targets);
        QFETCH(State, state);
        QFETCH(int, culprit);
        // The slot hides the function of the same name, so the call must be qualified. The
        // arguments go phase, targets, direction, not in the order of the columns.
        const Verdict v = saveset::classify(phase, targets, direction);
        QCOMPARE(v.state, state);
        QCOMPARE(v.target, culprit);
        // A row that expects Waiting must name a culprit: with -1 this would index outside the
        // list.
        if (state == State::Waiting)
            QVERIFY2(v.why.contains(targets[culprit].shown), qPrintable(v.why));
        if (state == State::Unfollowed)
            QVERIFY2(v.why.startsWith(QStringLiteral(".Jlig2.rar.nuevo-0123abcd no tiene")),
                     qPrintable(v.why));
    }

    // A reason follows the set's files named with their folders: it names its file by name, by
    // its whole path only where another of the set's files has that name.
    void reasonNamesTheFileOnce_data()
    {
        // Each row gives two paths, and the second belongs to the target that gets the blame.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("named");
        const QString data = longDataFolder();
        QTest::newRow("a long data folder")
            << QStringList{data + QStringLiteral("/Hist.rar"),
                           data + QStringLiteral("/Temporada1516/Jlig2.rar")}
            << QStringLiteral("Jlig2.rar");
        QTest::newRow("two files of one name")
            << QStringList{data + QStringLiteral("/Jlig2.rar"),
                           data + QStringLiteral("/Temporada1516/Jlig2.rar")}
            << data + QStringLiteral("/Temporada1516/Jlig2.rar");
    }

    void reasonNamesTheFileOnce()
    {
        QFETCH(QStringList, shown);
        QFETCH(QString, named);
        for (const Holds holds : {Holds::Other, Holds::Nothing}) {
            // The first target can be taken back, so the reason has to be about the second,
            // whichever of the two stands it has.
            QList<Target> targets{target(Holds::New, true), target(holds)};
            targets[0].shown = shown[0];
            targets[1].shown = shown[1];
            const Verdict v = saveset::classify(Phase::Switching, targets, Direction::Back);
            QCOMPARE(v.state, State::Waiting);
            // The space after the name matters: it shows that the name ends there. The folder may
            // then appear once, as part of a whole path, or not at all when the bare name is
            // enough.
            QVERIFY2(v.why.startsWith(named + QLatin1Char(' ')), qPrintable(v.why));
            QCOMPARE(v.why.count(longDataFolder()), named.contains(longDataFolder()) ? 1 : 0);
        }
    }

    // A committed set's journal goes once every target is in reach and is known as the set's:
    // by what it holds, or by lying beside the journal, whose folder hides nothing of the set.
    void journalMayGo_data()
    {
        QTest::addColumn<QList<Target>>("targets");
        QTest::addColumn<bool>("goes");
        // Bytes the set doesn't know, let through only because the target lies beside the journal.
        Target beside = target(Holds::Other);
        beside.besideJournal = true;
        // Old bytes that equal the new ones, so the target counts as saved.
        Target same = target(Holds::Old);
        same.sameBothSides = true;
        // New bytes and beside the journal, yet out of reach: neither of the other two grounds
        // makes up for that.
        Target away = target(Holds::New);
        away.reachable = false;
        away.besideJournal = true;
        QTest::newRow("every target new")
            << QList<Target>{target(Holds::New), target(Holds::New)} << true;
        QTest::newRow("saved again beside the journal")
            << QList<Target>{beside, target(Holds::New)} << true;
        QTest::newRow("the old bytes, which are the new ones")
            << QList<Target>{target(Holds::New), same} << true;
        QTest::newRow("other bytes elsewhere")
            << QList<Target>{target(Holds::New), target(Holds::Other)} << false;
        QTest::newRow("nothing elsewhere")
            << QList<Target>{target(Holds::New), target(Holds::Nothing)} << false;
        QTest::newRow("old bytes elsewhere")
            << QList<Target>{target(Holds::New), target(Holds::Old)} << false;
        QTest::newRow("a folder away") << QList<Target>{target(Holds::New), away} << false;
    }

    void journalMayGo()
    {
        QFETCH(QList<Target>, targets);
        QFETCH(bool, goes);
        QCOMPARE(saveset::journalMayGo(targets), goes);
    }

    // Another user's set is never judged, whatever stands at its files.
    void anotherUsersSetIsLeft()
    {
        // The last argument marks the set as another user's. The target holds other bytes, which
        // would make a set of one's own wait.
        const Verdict v =
            saveset::classify(Phase::Switching, {target(Holds::Other)}, Direction::Back, true);
        QCOMPARE(v.state, State::Foreign);
        QVERIFY(!v.why.isEmpty());
    }

    void phasesAndIds()
    {
        for (const Phase p : {Phase::Staging, Phase::Switching, Phase::Committed}) {
            Phase back = Phase::Committed;
            QVERIFY(phaseFromWord(phaseWord(p), back));
            QCOMPARE(back, p);
        }
        // A word that is no phase must be refused through the return value.
        Phase unknown = Phase::Staging;
        QVERIFY(!phaseFromWord("terminado", unknown));
        const QByteArray a = newSetId();
        QCOMPARE(a.size(), 16);
        QVERIFY(a != newSetId());
        // The well-known SHA-256 of "abc" in lowercase hex, which fixes both the algorithm and the
        // form of the text.
        QCOMPARE(digestOf("abc"),
                 QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestSetState)
#include "tst_setstate.moc"
