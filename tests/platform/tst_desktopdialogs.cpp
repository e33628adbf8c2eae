#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
        ++m_waiting;
        waitForModal(action, m_round);
    }

    template <typename Action> void waitForModal(Action action, int round)
    {
        QTimer::singleShot(0, this, [this, action, round] {
            if (round != m_round)
                return;
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) {
                waitForModal(action, round);
                return;
            }
            --m_waiting;
            action(modal);
        });
    }

    int m_waiting = 0;
    int m_round = 0;

    static QAbstractButton *buttonWithText(QWidget *box, const QString &text)
    {
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }

private slots:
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
        QTest::newRow("yes/no, default no")
            << int(Buttons::YesNo) << int(Answer::No) << QStringList{"Sí", "No"} << "No"
            << "Sí" << int(Answer::Yes);
        QTest::newRow("yes/no/cancel, default cancel")
            << int(Buttons::YesNoCancel) << int(Answer::Cancel)
            << QStringList{"Sí", "No", "Cancelar"} << "Cancelar"
            << "No" << int(Answer::No);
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
        QStringList shown;
        QString shownDefault;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModalOpens([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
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
        shown.sort();
        texts.sort();
        QCOMPARE(shown, texts);
        QCOMPARE(shownDefault, expectedDefault);
        QCOMPARE(title, QString("Corvanta"));
        QCOMPARE(icon, QMessageBox::Question);
    }

    void helpButtonOpensHelpAndKeepsTheBox()
    {
        // the help file is absent, so Help explains that in a box of its own
        int helpBoxes = 0;
        whenModalOpens([&](QWidget *question) {
            buttonWithText(question, "Ayuda")->click();
            whenModalOpens([&, question](QWidget *explanation) {
                ++helpBoxes;
                QVERIFY(explanation != question);
                QVERIFY(qobject_cast<QMessageBox *>(explanation)->text().contains("Corvanta.chm"));
                buttonWithText(explanation, "Aceptar")->click();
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

        whenModalOpens([](QWidget *w) { buttonWithText(w, "Cancelar")->click(); });
        QCOMPARE(inputBox(nullptr, "Temporada", "", "algo"), QString());
    }
};

QTEST_MAIN(TestDesktopDialogs)
#include "tst_desktopdialogs.moc"
