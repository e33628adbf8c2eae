/*
 * Runs the open and save dialog functions against a scripted FakeUi and checks the folder each
 * request starts in. Answers are queued beforehand and used up one per dialog, while
 * ui.fileDialogs records the requests, so an index in the checks is the position of the call.
 * init() deletes the main settings file, so no test starts from a folder remembered in another.
 */
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/dialogs.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// File dialogs start where the user last found that kind of file, else in the documents folder,
// never in the program's folder.
class TestDialogFolders : public QObject
{
    Q_OBJECT

    const QString Quiniela = QStringLiteral("Quiniela de Corvanta (*.tqr)|*.tqr|");
    const QString Texto = QStringLiteral("Texto (*.txt);;Todos (*.*)");

private slots:
    void init()
    {
        QFile::remove(Settings::filePath(Settings::kMainApp));
        QDir().mkpath(specialFolder(kFolderDocuments));
    }

    void documentsFirstThenTheLastFolderOfThatKind()
    {
        QTemporaryDir otra;
        const QString documentos = specialFolder(kFolderDocuments);
        FakeUi ui;
        // Five answers for the five calls below, in this order; the empty path stands for a
        // cancelled dialog. The last check needs the folder of b.TXT to be remembered for Texto,
        // although its extension is in capitals.
        ui.saveFile(otra.filePath("a.tqr")).openFile("").openFile(otra.filePath("b.TXT"));
        ui.openFile(otra.filePath("c.tqr")).saveFile(otra.filePath("d.txt"));

        QCOMPARE(saveFileDialog(nullptr, FileRequest{{}, Quiniela, {}, {}}),
                 otra.filePath("a.tqr"));
        QCOMPARE(ui.fileDialogs[0].request.folder, documentos);
        QVERIFY(ui.fileDialogs[0].save);

        // Cancelled: nothing is remembered. Another kind of file starts in the documents.
        QCOMPARE(openFileDialog(nullptr, FileRequest{{}, Texto, {}, {}}), QString());
        QCOMPARE(ui.fileDialogs[1].request.folder, documentos);
        // Accepted this time: it still starts in the documents, but its answer sets the Texto
        // folder that the save at the end starts from.
        openFileDialog(nullptr, FileRequest{{}, Texto, {}, {}});
        QCOMPARE(ui.fileDialogs[2].request.folder, documentos);

        // Open and save share the folder of their kind.
        openFileDialog(nullptr, FileRequest{{}, Quiniela, {}, {}});
        QCOMPARE(ui.fileDialogs[3].request.folder, otra.path());
        saveFileDialog(nullptr, FileRequest{{}, Texto, {}, {}});
        QCOMPARE(ui.fileDialogs[4].request.folder, otra.path());
    }

    void aFolderGivenOrGoneIsHonoured()
    {
        const QString documentos = specialFolder(kFolderDocuments);
        QString borrada;
        {
            // Destroyed at the closing brace, which deletes the folder just remembered; only the
            // path kept in borrada outlives it.
            QTemporaryDir temporal;
            borrada = temporal.path();
            FakeUi ui;
            ui.openFile(temporal.filePath("x.tqr"));
            openFileDialog(nullptr, FileRequest{{}, Quiniela, {}, {}});
        }
        QVERIFY(!QFileInfo::exists(borrada));
        QCOMPARE(startFolder(Quiniela), documentos);

        FakeUi ui;
        ui.openFile("");
        // A folder given in the request wins over both the remembered one and the documents.
        openFileDialog(nullptr, FileRequest{{}, Quiniela, QStringLiteral("/tmp"), {}});
        QCOMPARE(ui.fileDialogs[0].request.folder, QStringLiteral("/tmp"));
    }
};

CORVANTA_TEST_MAIN(TestDialogFolders)
#include "tst_dialogfolders.moc"
