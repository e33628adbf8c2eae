/*
 * Exercises the interface helpers (message boxes, file and text prompts, modal windows, menus,
 * links) with a scripted FakeUi in place of a person. A test queues what the user would do, calls
 * the helpers, and then reads back what the FakeUi recorded. Mistakes in the script itself have to
 * fail a test, so those cases run in a child process started from this same executable, and the
 * parent inspects its exit code and output. The other tests cover how runGuarded turns exceptions
 * into boxes, how the busy guards share one BusyState and the application's override cursor, and
 * how file filters are converted.
 */
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "platform/ui/busy.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/links.h"
#include "platform/ui/messages.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

class TestUiServices : public QObject
{
    Q_OBJECT
private slots:
    void queuedAnswersInOrderAndEveryBoxRecorded()
    {
        FakeUi ui;
        // One queue serves every kind of prompt, so the entries must stand in the order the calls
        // below ask for them: two questions, a file name, a text. The boxes that only inform take
        // nothing from it.
        ui.answer(Answer::No).answer(Answer::Cancel).openFile("/d/a.tqr").input("01/02");

        Messages::information(nullptr, "Proceso terminado.");
        QCOMPARE(Messages::question(nullptr, "¿Borrar?", Buttons::YesNo, Answer::No), Answer::No);
        // The default here is Yes and the queued entry is Cancel, so the result shows that the
        // queue decides and not the default button.
        QCOMPARE(Messages::question(nullptr, "¿Desea guardar la Quiniela actual?",
                                    Buttons::YesNoCancel, Answer::Yes),
                 Answer::Cancel);
        QCOMPARE(openFileDialog(nullptr, {"", "Quiniela de Corvanta (*.tqr)|*.tqr|", "", ""}),
                 QString("/d/a.tqr"));
        QCOMPARE(inputBox(nullptr, "Temporada"), QString("01/02"));
        // The queue is empty by now. A box with the question icon but only an Ok button still
        // needs no queued answer: the icon doesn't make it a question.
        Messages::show(nullptr, {"Proceso terminado.", Icon::Question, Buttons::Ok, Answer::Ok, 0});
        Messages::error(nullptr, "Archivo no encontrado");
        Messages::error(nullptr, "Disco lleno", Messages::ErrorIcon::None);

        // Only message boxes appear here, in the order shown; the file dialog and the text prompt,
        // which came between the third and fourth box, are recorded in lists of their own. Errors
        // carry the "Error: " prefix.
        QCOMPARE(ui.texts(),
                 QStringList({"Proceso terminado.", "¿Borrar?",
                              "¿Desea guardar la Quiniela actual?", "Proceso terminado.",
                              "Error: Archivo no encontrado", "Error: Disco lleno"}));
        QCOMPARE(ui.boxes[0].message.icon, Icon::Information);
        QCOMPARE(ui.boxes[1].message.icon, Icon::Question);
        QCOMPARE(ui.boxes[1].message.buttons, Buttons::YesNo);
        QCOMPARE(ui.boxes[1].message.defaultAnswer, Answer::No);
        QCOMPARE(ui.boxes[2].message.buttons, Buttons::YesNoCancel);
        QCOMPARE(ui.boxes[3].message.icon, Icon::Question);
        // An error shows the information icon unless the caller asks for none, as the last box
        // does.
        QCOMPARE(ui.boxes[4].message.icon, Icon::Information);
        QCOMPARE(ui.boxes[5].message.icon, Icon::None);
        QCOMPARE(ui.fileDialogs.size(), 1);
        QVERIFY(!ui.fileDialogs[0].save);
        QCOMPARE(ui.inputs[0].prompt, QString("Temporada"));
    }

    // The scenarios below must fail the test that runs them; they run in a
    // child process (see scriptingMistakesFailTheTest).
    void childScenario_data()
    {
        QTest::addColumn<int>("scenario");
        // These row names are also the tags the parent test passes on the command line, so a row
        // renamed here must be renamed there too.
        QTest::newRow("unqueued") << 0;
        QTest::newRow("wrongkind") << 1;
        QTest::newRow("leftover") << 2;
    }

    void childScenario()
    {
        // In an ordinary run the variable is absent and the rows are skipped; otherwise their
        // intended failures would count against the whole run.
        if (qEnvironmentVariableIsEmpty("CORVANTA_FAKEUI_CHILD"))
            QSKIP("runs only as a child of scriptingMistakesFailTheTest");
        QFETCH(int, scenario);
        FakeUi ui;
        if (scenario == 0) {
            // With nothing queued the call still returns, so the code under test goes on: it gets
            // Cancel, not the default Yes.
            const Answer a =
                Messages::question(nullptr, "¿Seguro?", Buttons::YesNoCancel, Answer::Yes);
            QCOMPARE(a, Answer::Cancel);
        } else if (scenario == 1) {
            // The queue isn't empty, but its next entry is of another kind. Yes/No has no Cancel,
            // so the answer falls back to No, again not the default.
            ui.saveFile("/d/x.pdf");
            QCOMPARE(Messages::question(nullptr, "¿Seguro?", Buttons::YesNo, Answer::Yes),
                     Answer::No);
        } else {
            // Nothing asks a question after this, so the body ends with the entry still queued,
            // and that alone must fail the test.
            ui.answer(Answer::Yes);
        }
    }

    void scriptingMistakesFailTheTest_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("expected");
        // The expected texts are searched for literally in the child's output, so they depend on
        // both the FakeUi's wording and the question asked in childScenario.
        QTest::newRow("unqueued") << "unqueued"
                                  << "FakeUi: question \"¿Seguro?\" asked, but nothing is queued";
        QTest::newRow("wrongkind") << "wrongkind"
                                   << "FakeUi: question \"¿Seguro?\" asked, but the next "
                                      "queued entry is a save-file name";
        QTest::newRow("leftover") << "leftover"
                                  << "FakeUi: 1 queued entry never used, the first being an answer";
    }

    void scriptingMistakesFailTheTest()
    {
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable is set in a copy of the environment, so the child inherits everything else
        // and childScenario stays skipped in this process.
        env.insert("CORVANTA_FAKEUI_CHILD", "1");
        child.setProcessEnvironment(env);
        // Qt Test reads "function:tag" as a single data row, for example "childScenario:leftover",
        // so each child runs one mistake and its output can't be confused with another's.
        child.start(QCoreApplication::applicationFilePath(),
                    testregistry::selfArguments() + QStringList{"childScenario:" + tag});
        QVERIFY(child.waitForFinished(kLongWaitMs));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // A child that skipped the row would exit with 0 and be caught here. The next check then
        // makes sure that it failed for the expected reason and not for some other one.
        QVERIFY2(child.exitCode() != 0, qPrintable(out));
        QVERIFY2(out.contains("FAIL!") && out.contains(expected), qPrintable(out));
    }

    void errorBoundaryShowsDescriptionAndRestoresPointer()
    {
        FakeUi ui;
        QWidget window;
        BusyState busy;
        // The guard lives inside the handler, so the exception's unwinding destroys it and ends
        // the busy state. The checks at the end rely on this: no busy flag and no override cursor
        // may outlast a handler that throws.
        QVERIFY(!runGuarded(&window, [&] {
            BusyGuard guard(busy);
            throw Error("No se pudo abrir el archivo Jquin.rar");
        }));
        // Standard exceptions are caught as well as the program's own Error, with what() as the
        // text. The false result tells the caller that the handler didn't finish.
        QVERIFY(!runGuarded(
            &window, [] { throw std::runtime_error("bad thing"); }, Messages::ErrorIcon::None));
        QVERIFY(runGuarded(&window, [] {}));

        QCOMPARE(ui.texts(),
                 QStringList({"Error: No se pudo abrir el archivo Jquin.rar", "Error: bad thing"}));
        QCOMPARE(ui.boxes[0].message.icon, Icon::Information);
        QCOMPARE(ui.boxes[1].message.icon, Icon::None);
        QVERIFY(!busy.isBusy());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A save that set aside a set cut short it couldn't prove tells the player once, after the
    // save, in the window the handler ran for.
    void aSetSetAsideIsToldOnce()
    {
        FakeUi ui;
        QWidget window;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("semana.tqr"));
        // The kept file, the link and the journal, all named after the target, together imitate a
        // save that was interrupted. They must exist before FileSetSave is built for that target.
        QFile kept(target + QStringLiteral(".corvanta-anterior"));
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("old") == 3);
        kept.close();
        // A link at the staged name: a set the program can't follow.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("otro")),
                            target + QStringLiteral(".corvanta-nuevo")));
        QFile journal(target + QStringLiteral(".corvanta-guardando"));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.write("corvanta-guardado\n1\tsemana.tqr\n");
        // QFile buffers what it writes; closing puts the journal's bytes on disk before the save
        // looks for them.
        journal.close();

        QVERIFY(runGuarded(&window, [&] {
            // The new content goes to the staging path and is committed there first; set.commit()
            // comes last, once the file is complete. Any failed step throws before it, and
            // runGuarded would return false.
            FileSetSave set({target});
            SaveFile f(set.staging(0));
            if (!f.open(QIODevice::WriteOnly) || f.write("new") != 3 || !f.commit())
                throw Error(QStringLiteral("no se escribió"));
            set.commit();
        }));
        // A second guarded run that does nothing would show the notice again if it were still
        // pending; the single box counted below proves that it was dropped after being told.
        QVERIFY(runGuarded(&window, [] {}));

        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(ui.boxes[0].message.icon, Icon::Information);
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("corvanta-apartado-*")}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        // The notice has to name both the file being saved and the folder where the old pieces now
        // are, so that the player can find them.
        QVERIFY2(ui.texts().first().contains(QDir::toNativeSeparators(target)) &&
                     ui.texts().first().contains(aside.first()),
                 qPrintable(ui.texts().first()));
    }

    void busyGuardNestsAndIdleGuardLendsTheWindow()
    {
        BusyState busy;
        {
            BusyGuard outer(busy);
            QVERIFY(busy.isBusy());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                BusyGuard inner(busy);
                // One IdleGuard suspends the whole nest, here two BusyGuards deep. Being declared
                // last it is destroyed first, so the busy state is back before the inner guard
                // lets go of its own level.
                IdleGuard idle(busy);
                QVERIFY(!busy.isBusy());
                QVERIFY(!QGuiApplication::overrideCursor());
            }
            QVERIFY(busy.isBusy());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!busy.isBusy());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A job with its own pointers is busy without the application-wide hourglass, also when
    // guarded handlers nest in it or lend the window out.
    void busyGuardWithOwnPointers()
    {
        BusyState busy;
        {
            BusyGuard job(busy, BusyGuard::Look::OwnPointers);
            QVERIFY(busy.isBusy());
            QVERIFY(!QGuiApplication::overrideCursor());
            {
                // An ordinary guard would show the hourglass by itself, but nested in a job with
                // its own pointers it leaves the cursor alone.
                BusyGuard inner(busy);
                QVERIFY(!QGuiApplication::overrideCursor());
                IdleGuard idle(busy);
                QVERIFY(!busy.isBusy());
                {
                    // While the window is lent out, a new guard counts as the outermost one and
                    // shows the hourglass, even though the suspended job does without it. Its end
                    // must remove the cursor again.
                    BusyGuard handler(busy);
                    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
                }
                QVERIFY(!QGuiApplication::overrideCursor());
            }
            QVERIFY(busy.isBusy());
            QVERIFY(!QGuiApplication::overrideCursor());
        }
        QVERIFY(!busy.isBusy());
    }

    void modalWindowAndPopupMenuAreDriven()
    {
        FakeUi ui;
        QDialog dialog;
        dialog.setObjectName("Form5");
        auto *buttons =
            new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        // A button box only emits accepted(); without this connection the click on Ok would leave
        // the dialog's result unchanged.
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QMenu menu;
        menu.setObjectName("mnuAg");
        QAction *replace = menu.addAction("Agregar &sustituyendo");
        bool triggered = false;
        connect(replace, &QAction::triggered, this, [&] { triggered = true; });

        // The callback plays the user: its click reaches accept(), which sets the result that it
        // then returns and runModal hands on. The menu entry is matched without the "&" that marks
        // the shortcut letter in the action's text.
        ui.modal([](QDialog &d) {
              d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
              return d.result();
          })
            .menu("Agregar sustituyendo")
            .menu("");
        QCOMPARE(runModal(dialog), int(QDialog::Accepted));
        QCOMPARE(runPopupMenu(menu, {}), replace);
        QVERIFY(triggered);
        // A menu left without a choice gives null, so a caller must check the action before using
        // it.
        QCOMPARE(runPopupMenu(menu, {}), nullptr);
        QCOMPARE(ui.modals, QStringList{"Form5"});
    }

    void linksOpenOnlyTheirKind()
    {
        FakeUi ui;
        QVERIFY(openMailLink("soporte@example.com"));
        QVERIFY(openWebPage("www.example.com/corvanta"));
        // Local paths and file addresses are refused as web pages, and text that isn't an address
        // is refused as mail. Refused links are never opened, so only two addresses are recorded.
        QVERIFY(!openWebPage("/etc/passwd"));
        QVERIFY(!openWebPage("file:///etc/passwd"));
        QVERIFY(!openMailLink("no es un correo"));
        QCOMPARE(ui.openedUrls.size(), 2);
        QCOMPARE(ui.openedUrls[0].toString(), QString("mailto:soporte@example.com"));
        // The page was given without a scheme, and http is supplied for it.
        QCOMPARE(ui.openedUrls[1].scheme(), QString("http"));
        QCOMPARE(ui.openedUrls[1].host(), QString("www.example.com"));
    }

    void classicFilterConverted_data()
    {
        QTest::addColumn<QString>("classic");
        QTest::addColumn<QString>("qt");
        // The classic form alternates descriptions and patterns between bars. The pattern is added
        // in parentheses only if the description lacks it, as in the next row, where the closing
        // bar is also missing.
        QTest::newRow("one") << "Quiniela de Corvanta (*.tqr)|*.tqr|"
                             << "Quiniela de Corvanta (*.tqr)";
        QTest::newRow("bare description") << "Archivo ASCII|*.txt"
                                          << "Archivo ASCII (*.txt)";
        QTest::newRow("two") << "Texto (*.txt)|*.txt|Todos|*.*|"
                             << "Texto (*.txt);;Todos (*.*)";
        QTest::newRow("none") << ""
                              << "Todos los archivos (*)";
        // Text without a bar is taken to be in Qt's form already and passes through unchanged.
        QTest::newRow("qt form kept") << "PDF (*.pdf)"
                                      << "PDF (*.pdf)";
    }

    void classicFilterConverted()
    {
        QFETCH(QString, classic);
        QFETCH(QString, qt);
        QCOMPARE(qtFileFilter(classic), qt);
    }
};

CORVANTA_TEST_MAIN(TestUiServices)
#include "tst_uiservices.moc"
