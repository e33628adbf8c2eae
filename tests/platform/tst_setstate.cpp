#include "platform/setstate.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace saveset;

Q_DECLARE_METATYPE(saveset::State)
Q_DECLARE_METATYPE(saveset::Phase)
Q_DECLARE_METATYPE(saveset::Direction)
Q_DECLARE_METATYPE(saveset::Target)

namespace {

// A target as a save left it: found a file, writes one, marked, in reach.
Target target(Holds holds, bool kept = false, bool staged = false)
{
    Target t;
    t.shown = QStringLiteral("Jlig2.rar");
    t.holds = holds;
    t.keptOld = kept;
    t.stagedNew = staged;
    return t;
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
        QTest::addColumn<int>("culprit");

        const Target oldOne = target(Holds::Old);
        const Target newKept = target(Holds::New, true);
        const Target between = target(Holds::Nothing, true);
        Target unmarked = newKept;
        unmarked.marked = false;
        Target away = oldOne;
        away.reachable = false;
        away.unreachableWhy = QStringLiteral("No existe el archivo o el directorio");
        Target created = target(Holds::New);
        created.foundFile = false;
        Target removed = target(Holds::New, true);
        removed.writesFile = false;

        QTest::newRow("staging, targets untouched")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, oldOne} << State::Staging
            << -1;
        QTest::newRow("staging, a folder away waits")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, away} << State::Waiting
            << 1;
        QTest::newRow("staging, a target that is not the one found")
            << Phase::Staging << Direction::Back << QList<Target>{oldOne, target(Holds::Nothing)}
            << State::Waiting << 1;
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
        QTest::newRow("staging behind, then other bytes at a target")
            << Phase::Staging << Direction::Back << QList<Target>{newKept, target(Holds::Other)}
            << State::Waiting << 1;
        QTest::newRow("switching, mixed but each with its copy")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, between, oldOne}
            << State::Switching << -1;
        QTest::newRow("switching, a new file the set created")
            << Phase::Switching << Direction::Back << QList<Target>{created, oldOne}
            << State::Switching << -1;
        QTest::newRow("switching, new bytes with no kept copy")
            << Phase::Switching << Direction::Back << QList<Target>{oldOne, target(Holds::New)}
            << State::Waiting << 1;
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
        QTest::newRow("switching, every target new, each with its copy and mark")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, newKept}
            << State::Switching << -1;
        QTest::newRow("switching, a target gone with no kept copy")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, target(Holds::Nothing)}
            << State::Waiting << 1;
        QTest::newRow("switching, a target without the set's mark")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, unmarked}
            << State::Waiting << 1;
        QTest::newRow("switching, other bytes at a target")
            << Phase::Switching << Direction::Back
            << QList<Target>{target(Holds::Other, true), oldOne} << State::Waiting << 0;
        QTest::newRow("switching, a folder away")
            << Phase::Switching << Direction::Back << QList<Target>{newKept, away} << State::Waiting
            << 1;
        QTest::newRow("forward, old with its new copy at hand")
            << Phase::Switching << Direction::Forward
            << QList<Target>{target(Holds::Old, false, true), target(Holds::New)}
            << State::Switching << -1;
        QTest::newRow("forward, old with no new copy")
            << Phase::Switching << Direction::Forward << QList<Target>{target(Holds::New), oldOne}
            << State::Waiting << 1;
        Target toRemove = oldOne;
        toRemove.writesFile = false;
        QTest::newRow("forward, a removal not made yet")
            << Phase::Switching << Direction::Forward << QList<Target>{toRemove} << State::Switching
            << -1;
        QTest::newRow("forward, a removal already made")
            << Phase::Switching << Direction::Forward << QList<Target>{removed} << State::Switching
            << -1;
        QTest::newRow("committed, a folder away still tidies what it reaches")
            << Phase::Committed << Direction::Back << QList<Target>{newKept, away}
            << State::Committed << -1;
    }

    void classify()
    {
        QFETCH(Phase, phase);
        QFETCH(Direction, direction);
        QFETCH(QList<Target>, targets);
        QFETCH(State, state);
        QFETCH(int, culprit);
        const Verdict v = saveset::classify(phase, targets, direction);
        QCOMPARE(v.state, state);
        QCOMPARE(v.target, culprit);
        if (state == State::Waiting)
            QVERIFY2(v.why.contains(targets[culprit].shown), qPrintable(v.why));
    }

    // Another user's set is never judged, whatever stands at its files.
    void anotherUsersSetIsLeft()
    {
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
        Phase unknown = Phase::Staging;
        QVERIFY(!phaseFromWord("terminado", unknown));
        const QByteArray a = newSetId();
        QCOMPARE(a.size(), 16);
        QVERIFY(a != newSetId());
        QCOMPARE(digestOf("abc"),
                 QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestSetState)
#include "tst_setstate.moc"
