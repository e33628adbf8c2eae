/*
 * Opens modal boxes and dialogs for real and answers them from inside their own event loops. A
 * test first queues a handler with whenModalOpens and then makes the blocking call; the handler
 * records what it sees in the test's locals and presses a button or key, and the test compares
 * those locals once the call returns. The order matters, because a handler queued after a blocking
 * call would come too late to end it. The save tests first lay out journals and file copies by
 * hand, then check both the wording of the boxes and the bytes left on disk. Handlers still
 * pending are counted in a member that cleanup() and the box watch share.
 */
#include "platform/bytedigest.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/messages.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/windowkeys.h"
#include "support/dialogoarchivo.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/testregistry.h"
#include "support/vigilantecajas.h"
#include "support/waits.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <utility>

// The desktop implementation, driven through its real widgets.
class TestDesktopDialogs : public QObject
{
    Q_OBJECT

    // Runs action on the next modal widget that opens, within the running test function:
    // cleanup() fails the test for an action still waiting and ends its wait.
    template <typename Action> void whenModalOpens(Action action)
    {
        // Counted before the first poll, so m_cajas sees a box as expected from this moment, even
        // if it opens before the timer fires.
        ++m_waiting;
        waitForModal(action, m_round);
    }

    // Polls by queuing itself again as a zero timer until a modal widget is active. The timers
    // fire inside the nested event loop that the blocking call runs, which is how a handler gets
    // control while the test function is stuck in that call.
    template <typename Action> void waitForModal(Action action, int round)
    {
        QTimer::singleShot(0, this, [this, action, round] {
            // Actions mostly hold references to the locals of the test that queued them. A poll
            // queued in round 4 that fires after cleanup() has moved to round 5 must return here,
            // or it would touch locals that are gone.
            if (round != m_round)
                return;
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) {
                waitForModal(action, round);
                return;
            }
            // Lowered before the action runs, because the action may queue the handler for the
            // next box: the count then goes 1, 0, 1 and ends at 0 only when the last handler has
            // started.
            --m_waiting;
            action(modal);
            // A handler that failed may leave its box open, with nothing more to answer it.
            if (QTest::currentTestFailed())
                VigilanteCajas::cerrarAbiertas();
        });
    }

    // Handlers queued and not yet started. m_round numbers the current test function or data row,
    // and a poll carries the number it was queued under.
    int m_waiting = 0;
    int m_round = 0;
    // A box no handler waits for fails the row by its text instead of waiting for an answer.
    VigilanteCajas m_cajas{[this] { return m_waiting > 0; }};

    // Takes the first descendant button whose text matches exactly, so accents count and a
    // mnemonic "&" in the text would prevent a match. Gives null when there is none.
    static QAbstractButton *buttonWithText(QWidget *box, const QString &text)
    {
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }

private slots:
    // Runs after each test function and each data row. The round moves on before the events are
    // processed, so a poll left over fires once and returns without queuing itself again. The
    // exchange zeroes the counter before the comparison can leave the function: with one handler
    // left it yields 1, fails this row, and the next row still starts from 0.
    void cleanup()
    {
        ++m_round;
        QCoreApplication::processEvents();
        QCOMPARE(std::exchange(m_waiting, 0), 0);
    }

    void messageBoxButtonsDefaultAndAnswer_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultAnswer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("expectedDefault");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        // In each row the button pressed differs from the default one, so an answer taken from the
        // default instead of the click would fail.
        QTest::newRow("yes/no, default no")
            << int(Buttons::YesNo) << int(Answer::No) << QStringList{"Sí", "No"} << "No"
            << "Sí" << int(Answer::Yes);
        QTest::newRow("yes/no/cancel, default cancel")
            << int(Buttons::YesNoCancel) << int(Answer::Cancel)
            << QStringList{"Sí", "No", "Cancelar"} << "Cancelar"
            << "No" << int(Answer::No);
        // Answer::Yes has no button in an OK/Cancel box. The row expects the default to fall on
        // "Aceptar" rather than the box being left without one.
        QTest::newRow("ok/cancel, default not offered")
            << int(Buttons::OkCancel) << int(Answer::Yes) << QStringList{"Aceptar", "Cancelar"}
            << "Aceptar"
            << "Cancelar" << int(Answer::Cancel);
    }

    void messageBoxButtonsDefaultAndAnswer()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultAnswer);
        QFETCH(QStringList, texts);
        QFETCH(QString, expectedDefault);
        QFETCH(QString, press);
        QFETCH(int, answer);
        // The handler fills these by reference, which holds because question() doesn't return
        // until the box has closed.
        QStringList shown;
        QString shownDefault;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModalOpens([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            // Inside a handler QVERIFY leaves only the lambda, not the test function. The box
            // would stay open and question() would go on blocking, so waitForModal looks for a
            // failure after each action.
            QVERIFY(box);
            for (QAbstractButton *b : box->buttons())
                shown << b->text();
            shownDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            title = box->windowTitle();
            icon = box->icon();
            buttonWithText(box, press)->click();
        });
        const Answer got =
            Messages::question(nullptr, "¿Seguro?", Buttons(buttons), Answer(defaultAnswer));
        QCOMPARE(int(got), answer);
        // Only the set of button texts counts, not the order in which the box lists them, so both
        // lists are sorted before comparing.
        shown.sort();
        texts.sort();
        QCOMPARE(shown, texts);
        QCOMPARE(shownDefault, expectedDefault);
        QCOMPARE(title, QString("Corvanta"));
        QCOMPARE(icon, QMessageBox::Question);
    }

    // A box opens with its default button focused, so Enter gives the default answer and
    // Escape the box's way out at once.
    // A save set that waits for a folder offers its way out in its own box, with Spanish
    // buttons: "Sí" puts the old bytes back where they are at hand, and the next box says what
    // that did and what it leaves.
    void waitOffersItsWayOutInItsBox()
    {
        const QString datos = RutaTrabajo();
        QVERIFY(QDir().mkpath(datos));
        const QString hist = datos + QStringLiteral("/Hist.rar");
        writeFile(hist, "nuevo");
        // The copy's name ends in the same id the journal carries. Hist.rar already holds the
        // bytes the journal gives as the new ones, so undoing the save has a visible effect:
        // "nuevo" becomes "viejo".
        writeFile(hist + QStringLiteral(".corvanta-anterior-00112233445566aa"), "viejo");
        // After the header, the id and the phase, the journal has one line per file: its state
        // before, the digest of what the save writes, and its name, separated by tabs. "-" stands
        // for a file that had nothing before. The test never creates TemporadaAusente, and that is
        // the folder the set waits for.
        writeFile(hist + QStringLiteral(".corvanta-guardando"),
                  "corvanta-conjunto\nid 00112233445566aa\nfase cambiando\n5@1.000000000\t" +
                      ByteDigest::of("nuevo") + "\tHist.rar\n-\t" + ByteDigest::of("nuevo") +
                      "\tTemporadaAusente/Jlig2.rar\n");
        QStringList shown;
        whenModalOpens([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            shown << box->text();
            // Queued before "Sí" is clicked, so the count is back at 1 when the second box opens
            // and the watch takes it as expected. The reference to shown is to the test's own
            // local, which outlives both handlers.
            whenModalOpens([&](QWidget *next) {
                auto *told = qobject_cast<QMessageBox *>(next);
                QVERIFY(told);
                shown << told->text();
                told->buttons().first()->click();
            });
            QAbstractButton *yes = buttonWithText(box, QStringLiteral("Sí"));
            QVERIFY(yes);
            yes->click();
        });
        // False even though the player answered "Sí": the old save is undone, but the guarded call
        // still counts as not completed.
        QVERIFY(!runGuarded(nullptr, [&] { FileSetSave::settle(hist); }));
        // Checked before shown is indexed; a missing box ends the test here instead of reading
        // past the list.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].contains(QLatin1String("Jlig2.rar")) &&
                     shown[0].contains(QStringLiteral("¿Quiere dejar ya como estaba")),
                 qPrintable(shown[0]));
        // The second box has to name both files: Hist.rar, which was put back, and Jlig2.rar,
        // whose folder is still absent.
        QVERIFY2(shown[1].contains(QLatin1String("Hist.rar")) &&
                     shown[1].contains(QLatin1String("Jlig2.rar")),
                 qPrintable(shown[1]));
        QCOMPARE(readFile(hist), QByteArray("viejo"));
        QVERIFY(!QFileInfo::exists(hist + QStringLiteral(".corvanta-guardando")));
        QVERIFY(QFileInfo::exists(datos + QStringLiteral("/corvanta-asentado-00112233445566aa")));
    }

    // A season download's copies of the player's own whose journal is not in this data folder
    // refuse a save with a true box that asks its own question; "Sí" moves them out of the way
    // (the one holding its file's bytes removed, the other kept aside whole), the next box says
    // so, and the save then writes.
    void downloadCopiesOfferTheirWayOut()
    {
        const QString datos = RutaTrabajo();
        const QString temporada = datos + QStringLiteral("/Temporada1516");
        // Starts from an empty folder, so no journal or copy already there can change which box
        // opens.
        QVERIFY(QDir(datos).removeRecursively());
        QVERIFY(QDir().mkpath(temporada));
        const QString jlig2 = temporada + QStringLiteral("/Jlig2.rar");
        writeFile(jlig2, "nuevo");
        // Both copies carry the same id, and no journal with that id is written. The ".nuevo-"
        // copy equals Jlig2.rar byte for byte, so it is the one that can be removed; the
        // ".anterior-" copy holds "viejo", found nowhere else, so it has to be kept.
        writeFile(temporada + QStringLiteral("/.Jlig2.rar.anterior-2233445566778899"), "viejo");
        writeFile(temporada + QStringLiteral("/.Jlig2.rar.nuevo-2233445566778899"), "nuevo");
        QStringList shown;
        whenModalOpens([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            shown << box->text();
            whenModalOpens([&](QWidget *next) {
                auto *told = qobject_cast<QMessageBox *>(next);
                QVERIFY(told);
                shown << told->text();
                told->buttons().first()->click();
            });
            QAbstractButton *yes = buttonWithText(box, QStringLiteral("Sí"));
            QVERIFY(yes);
            yes->click();
        });
        // Builds a new set on each call, writes the new bytes to the staging path of target 0 and
        // commits. It runs twice: refused while the copies are there, then again once they are out
        // of the way.
        const auto guardar = [&] {
            FileSetSave set({jlig2});
            writeFile(set.staging(0), "tarde");
            set.commit();
        };
        QVERIFY(!runGuarded(nullptr, guardar));
        QCOMPARE(shown.size(), 2);
        // The last condition tells this box from the one for a save that can be undone: here
        // nothing is put back, so the text must not promise the state before that save.
        QVERIFY2(
            shown[0].startsWith(QStringLiteral("No se ha guardado")) &&
                shown[0].contains(QStringLiteral("¿Quiere que Corvanta quite ya esas copias")) &&
                !shown[0].contains(QStringLiteral("como estaba antes de ese guardado")),
            qPrintable(shown[0]));
        QVERIFY2(shown[1].contains(QStringLiteral("ya nadie puede terminar")),
                 qPrintable(shown[1]));
        // Still "nuevo", not "tarde": answering "Sí" clears the copies but doesn't resume the
        // refused save. Only the second call writes.
        QCOMPARE(readFile(jlig2), QByteArray("nuevo"));
        QVERIFY(runGuarded(nullptr, guardar));
        QCOMPARE(readFile(jlig2), QByteArray("tarde"));
    }

    // A set that can't be followed (its journal names a file outside it), set aside with its
    // files mixed: Hist.rar it created and Jlig2.rar hold what it wrote, Jquin.rar what was
    // there. Each start says so in one box naming every file; "No" leaves them, and the next
    // start asks again; "Sí" puts the old bytes back (Jlig2.rar's from the set-aside folder,
    // Hist.rar gone), and the start after that opens no box.
    void mixedSetAsideAsksAtEveryStart()
    {
        const QString datos = RutaTrabajo();
        const QString temporada = datos + QStringLiteral("/Temporada1516");
        QVERIFY(QDir().mkpath(temporada));
        const QByteArray id = "00112233445566bb";
        const QString hist = datos + QStringLiteral("/Hist.rar");
        const QString jlig2 = temporada + QStringLiteral("/Jlig2.rar");
        const QString jquin = temporada + QStringLiteral("/Jquin.rar");
        writeFile(hist, "nuevo H");
        writeFile(jlig2, "nuevo L");
        writeFile(jlig2 + QStringLiteral(".corvanta-anterior-") + id, "viejo L");
        // The mark beside each season file repeats the set's id and points, relative to its own
        // folder, to the file that has the full journal beside it: from Temporada1516,
        // "../Hist.rar" is the one in the data folder.
        writeFile(jlig2 + QStringLiteral(".corvanta-guardando"),
                  "corvanta-marca\nid " + id + "\n../Hist.rar\n");
        writeFile(jquin, "viejo J");
        writeFile(jquin + QStringLiteral(".corvanta-guardando"),
                  "corvanta-marca\nid " + id + "\n../Hist.rar\n");
        // Builds one journal line. Empty old bytes mean the file didn't exist, so entry({}, "nuevo
        // H", "Hist.rar") gives "-", a tab, the digest of "nuevo H", a tab and the name. An
        // existing but empty file can't be expressed with this helper.
        const auto entry = [](const QByteArray &before, const QByteArray &after,
                              const QByteArray &name) {
            return (before.isEmpty() ? QByteArray("-")
                                     : "1@1.000000000#" + ByteDigest::of(before)) +
                   '\t' + ByteDigest::of(after) + '\t' + name + '\n';
        };
        writeFile(hist + QStringLiteral(".corvanta-guardando"),
                  "corvanta-conjunto\nid " + id + "\nfase cambiando\n" +
                      entry({}, "nuevo H", "Hist.rar") +
                      entry("viejo L", "nuevo L", "Temporada1516/Jlig2.rar") +
                      entry("viejo J", "nuevo J", "Temporada1516/Jquin.rar") +
                      "-\t-\t../fuera.rar\n");
        // Both folders are recovered before either is asked about. The two tellMixedSetsAside
        // calls must open one question between them, since a second one would find no handler for
        // it.
        const auto start = [&] {
            FileSetSave::recoverFolder(datos);
            FileSetSave::recoverFolder(temporada);
            FileSetSave::tellMixedSetsAside(datos);
            FileSetSave::tellMixedSetsAside(temporada);
        };
        QStringList shown;
        // "No" opens one box and "Sí" opens two, the question and the report of what was done,
        // which makes the three texts counted after the loop.
        for (const QString &press : {QStringLiteral("No"), QStringLiteral("Sí")}) {
            whenModalOpens([&, press](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                shown << box->text();
                if (press == QStringLiteral("Sí")) {
                    whenModalOpens([&](QWidget *next) {
                        auto *told = qobject_cast<QMessageBox *>(next);
                        QVERIFY(told);
                        shown << told->text();
                        told->buttons().first()->click();
                    });
                }
                QAbstractButton *button = buttonWithText(box, press);
                QVERIFY(button);
                button->click();
            });
            QVERIFY(runGuarded(nullptr, start));
            QCOMPARE(readFile(hist),
                     press == QStringLiteral("No") ? QByteArray("nuevo H") : QByteArray());
        }
        QCOMPARE(shown.size(), 3);
        for (const QString &asked : {shown[0], shown[1]}) {
            for (const char *file : {"Hist.rar", "Jlig2.rar", "Jquin.rar"})
                QVERIFY2(asked.contains(QLatin1String(file)), qPrintable(asked));
            QVERIFY2(asked.contains(QStringLiteral("¿Quiere dejar ya como estaba")) &&
                         asked.contains(QStringLiteral("(lo creó ese guardado)")),
                     qPrintable(asked));
        }
        QVERIFY2(shown[2].contains(QLatin1String("Jlig2.rar")), qPrintable(shown[2]));
        // An empty readFile result alone can't tell a missing file from an empty one, so the
        // absence of Hist.rar is checked separately.
        QVERIFY(!QFileInfo::exists(hist));
        QCOMPARE(readFile(jlig2), QByteArray("viejo L"));
        QCOMPARE(readFile(jquin), QByteArray("viejo J"));

        // Whole now: the next start opens no box.
        QStringList after;
        // whenModalOpens doesn't fit here: with no box to open, its handler would stay pending and
        // cleanup() would fail the test. This timer closes a box if one appears, so the call can't
        // hang, and keeps its text for the failure message.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                after << box->text();
                box->buttons().first()->click();
            }
        });
        closer.start(10);
        QVERIFY(runGuarded(nullptr, start));
        closer.stop();
        QVERIFY2(after.isEmpty(), qPrintable(after.join(u'\n')));
    }

    void messageBoxKeys_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultAnswer");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok, Enter")
            << int(Buttons::Ok) << int(Answer::Ok) << int(Qt::Key_Return) << int(Answer::Ok);
        QTest::newRow("ok, Escape")
            << int(Buttons::Ok) << int(Answer::Ok) << int(Qt::Key_Escape) << int(Answer::Ok);
        QTest::newRow("yes/no default no, Enter")
            << int(Buttons::YesNo) << int(Answer::No) << int(Qt::Key_Return) << int(Answer::No);
        QTest::newRow("yes/no default yes, Enter")
            << int(Buttons::YesNo) << int(Answer::Yes) << int(Qt::Key_Return) << int(Answer::Yes);
        // Default and expected answer differ, so a box that treated Escape like Enter would give
        // Yes and fail. With only an OK button, Escape can give nothing but Ok.
        QTest::newRow("yes/no default yes, Escape")
            << int(Buttons::YesNo) << int(Answer::Yes) << int(Qt::Key_Escape) << int(Answer::No);
        QTest::newRow("ok/cancel, Escape") << int(Buttons::OkCancel) << int(Answer::Ok)
                                           << int(Qt::Key_Escape) << int(Answer::Cancel);
        QTest::newRow("yes/no/cancel default no, Escape")
            << int(Buttons::YesNoCancel) << int(Answer::No) << int(Qt::Key_Escape)
            << int(Answer::Cancel);
    }

    void messageBoxKeys()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultAnswer);
        QFETCH(int, key);
        QFETCH(int, answer);
        bool defaultFocused = false;
        whenModalOpens([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            // Focus may arrive only after the window is activated, so the handler waits for it.
            // The key then goes to the focused widget, as a real key press would, and not to the
            // box itself.
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr, kLongWaitMs);
            defaultFocused = QApplication::focusWidget() == box->defaultButton();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        });
        const Answer got =
            Messages::question(nullptr, "¿Seguro?", Buttons(buttons), Answer(defaultAnswer));
        // Starts as false, so a handler that gave up before looking at the focus fails here too.
        QVERIFY(defaultFocused);
        QCOMPARE(int(got), answer);
    }

    void helpButtonOpensHelpAndKeepsTheBox_data()
    {
        QTest::addColumn<bool>("f1");
        QTest::newRow("Ayuda") << false;
        QTest::newRow("F1") << true;
    }
    void helpButtonOpensHelpAndKeepsTheBox()
    {
        QFETCH(bool, f1);
        WindowKeys keys;
        // F1 is handled by this application-wide filter. It must live until show() returns; Qt
        // removes it from the application when it is destroyed.
        qApp->installEventFilter(&keys);
        // the help file is absent, so Help explains that in a box of its own
        int helpBoxes = 0;
        whenModalOpens([&](QWidget *question) {
            if (f1)
                QTest::keyClick(question, Qt::Key_F1);
            else
                buttonWithText(question, "Ayuda")->click();
            // question is captured by value because it is a parameter of the outer handler, which
            // has returned by the time this one runs. helpBoxes belongs to the test function and
            // can stay a reference. Queuing after the key or click works only because that press
            // returns before the explanation starts its own loop.
            whenModalOpens([&, question](QWidget *explanation) {
                ++helpBoxes;
                QVERIFY(explanation != question);
                // The box's own "Ayuda": the box gives way to the help and shows again after.
                QVERIFY(!question->isVisible());
                QVERIFY(
                    qobject_cast<QMessageBox *>(explanation)->text().contains("no está instalada"));
                buttonWithText(explanation, "Aceptar")->click();
                // The question comes back as the active modal widget once the explanation closes.
                // Answering "No" while the default is Yes shows that the click made after the help
                // is what counts.
                whenModalOpens([](QWidget *again) { buttonWithText(again, "No")->click(); });
            });
        });
        const Answer got = Messages::show(nullptr, {"Se copiarán las condiciones", Icon::Question,
                                                    Buttons::YesNo, Answer::Yes, 100});
        QCOMPARE(got, Answer::No);
        QCOMPARE(helpBoxes, 1);
    }

    void inputBoxGivesTextOrEmptyOnCancel()
    {
        whenModalOpens([](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Corvanta"));
            dialog->findChild<QLineEdit *>()->setText("02/03");
            buttonWithText(dialog, "Aceptar")->click();
        });
        QCOMPARE(inputBox(nullptr, "Temporada"), QString("02/03"));

        // Cancelling must give an empty text and not the initial "algo", so a caller can't mistake
        // it for an accepted value.
        whenModalOpens([](QWidget *w) { buttonWithText(w, "Cancelar")->click(); });
        QCOMPARE(inputBox(nullptr, "Temporada", "", "algo"), QString());
    }

    // Qt's own parts of the file dialogs speak Spanish, and so does the filter of a dialog
    // that offers every file.
    void fileDialogsInSpanish()
    {
        // Installed before any dialog is built, since Qt's widgets take their texts when they are
        // created. The handlers find the parts by the object names of Qt's own file dialog, so a
        // native system dialog wouldn't serve.
        installQtTranslations();
        QString filter;
        QStringList headings;
        whenModalOpens([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            filter = dialog->findChild<QComboBox *>("fileTypeCombo")->currentText();
            const QAbstractItemModel *list = dialog->findChild<QTreeView *>("treeView")->model();
            for (int c = 0; c < 2; ++c)
                headings << list->headerData(c, Qt::Horizontal).toString();
            dialog->reject();
        });
        QCOMPARE(openFileDialog(nullptr, FileRequest{}), QString());
        QCOMPARE(filter, QString("Todos los archivos (*)"));
        QCOMPARE(headings, (QStringList{"Nombre", "Tamaño"}));

        whenModalOpens([&](QWidget *w) {
            filter = w->findChild<QComboBox *>("fileTypeCombo")->currentText();
            qobject_cast<QDialog *>(w)->reject();
        });
        QCOMPARE(chooseFolder(nullptr, QString()), QString());
        QCOMPARE(filter, QString("Directorios"));
    }

    // Each dialog lists the folder "Buscar en" names as soon as it shows, in the scene a
    // player's open in: the data folder below the hidden ~/.local/share, an earlier dialog shown.
    void fileDialogListsTheFolderItNames_data()
    {
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<QStringList>("entradas");
        // notas.txt is in the folder but in no expected list: the "*.nmp" filter hides it when
        // opening and saving, while folders stay visible. Choosing a folder drops Rayo.nmp as well
        // and leaves only "Peñas".
        QTest::newRow("abrir") << "abrir" << QStringList{"Peñas", "Rayo.nmp"};
        QTest::newRow("guardar") << "guardar" << QStringList{"Peñas", "Rayo.nmp"};
        QTest::newRow("carpeta") << "carpeta" << QStringList{"Peñas"};
    }
    void fileDialogListsTheFolderItNames()
    {
        QFETCH(QString, dialogo);
        QFETCH(QStringList, entradas);
        const EscenaJugador escena;
        const QString carpeta = carpetaConArchivos({"Peñas/", "Rayo.nmp", "notas.txt"});
        FakeUi ui;
        DialogoArchivoVisto visto;
        ui.fileDialog(mirarDialogoArchivo(visto));
        const FileRequest peticion{{}, "Peña de Corvanta (*.nmp)|*.nmp|", carpeta, {}};
        if (dialogo == "abrir")
            openFileDialog(nullptr, peticion);
        else if (dialogo == "guardar")
            saveFileDialog(nullptr, peticion);
        else
            chooseFolder(nullptr, "Carpeta");
        // The folder dialog isn't handed the request, yet its listing is checked against the same
        // folder as the other two.
        comprobarListado(visto, carpeta);
        QCOMPARE(visto.listadas, entradas);
    }

    // The type column names folders and files in Spanish, every column shows its widest entry
    // whole, and the dialog opens again at the size the player left it.
    void fileDialogTypesColumnsAndSize()
    {
        installQtTranslations();
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Temporada1516"));
        QFile archivo(dir.filePath("Jornada20.tqr"));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write(QByteArray(35000, 'x'));
        archivo.close();
        QStringList tipos;
        QStringList fechas;
        QStringList cortadas;
        QSize abierto;
        // Used for both openings. The size is read before any resize, so in the second run abierto
        // holds the size the dialog opened with. An invalid QSize means measure only.
        auto mirar = [&](QWidget *w, QSize nuevo) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            auto *vista = dialog->findChild<QTreeView *>("treeView");
            QVERIFY(vista);
            // The folder's entries are read on a thread of Qt's own.
            QTRY_COMPARE_WITH_TIMEOUT(vista->model()->rowCount(vista->rootIndex()), 2, kLongWaitMs);
            const QAbstractItemModel *m = vista->model();
            // Their details come later from the same thread.
            QTRY_VERIFY_WITH_TIMEOUT(
                !m->index(0, 3, vista->rootIndex()).data().toString().isEmpty() &&
                    !m->index(1, 3, vista->rootIndex()).data().toString().isEmpty(),
                kLongWaitMs);
            tipos.clear();
            for (int r = 0; r < 2; ++r) {
                tipos << m->index(r, 2, vista->rootIndex()).data().toString();
                fechas << m->index(r, 3, vista->rootIndex()).data().toString();
            }
            cortadas.clear();
            for (int c = 0; c < m->columnCount(vista->rootIndex()); ++c) {
                // A column needs the wider of its widest entry and its heading. The cast is needed
                // because QTreeView makes sizeHintForColumn protected, while it is public in
                // QAbstractItemView. A column 100 wide that needs 120 lands in cortadas under its
                // heading.
                const int necesita =
                    std::max(static_cast<const QAbstractItemView *>(vista)->sizeHintForColumn(c),
                             vista->header()->sectionSizeHint(c));
                if (vista->columnWidth(c) < necesita)
                    cortadas << m->headerData(c, Qt::Horizontal).toString();
            }
            abierto = dialog->size();
            if (nuevo.isValid())
                dialog->resize(nuevo);
            dialog->reject();
        };
        FileRequest peticion;
        peticion.folder = dir.path();
        whenModalOpens([&](QWidget *w) { mirar(w, QSize(820, 520)); });
        QCOMPARE(openFileDialog(nullptr, peticion), QString());
        tipos.sort();
        QCOMPARE(tipos, (QStringList{"Archivo tqr", "Carpeta"}));
        // Formatted with an explicit Spanish locale, so the expected text doesn't depend on the
        // machine's settings. The list also holds the folder's date, hence the search instead of a
        // comparison by row.
        const QString modificado =
            QLocale(QLocale::Spanish, QLocale::Spain)
                .toString(QFileInfo(archivo).lastModified(), QLocale::ShortFormat);
        QVERIFY2(fechas.contains(modificado), qPrintable(fechas.join(" | ")));
        QCOMPARE(cortadas, QStringList());
        // The size was left by the open dialog and is expected from the save dialog, so the two
        // kinds must share it.
        whenModalOpens([&](QWidget *w) { mirar(w, QSize()); });
        QCOMPARE(saveFileDialog(nullptr, peticion), QString());
        QCOMPARE(abierto, QSize(820, 520));
        QCOMPARE(cortadas, QStringList());
    }
};

CORVANTA_TEST_MAIN(TestDesktopDialogs)
#include "tst_desktopdialogs.moc"
