/*
 * Serves the program's requests for messages, files, folders, text, menus and links with Qt's own
 * dialogs, worded in Spanish. uiServices() hands out the installed services, or a
 * DesktopUiServices built on first use. File and folder requests meet in runFileDialogWidget(),
 * which prepares the dialog, opens it and stores its size for the next one. To open it, that
 * function goes back through uiServices(), so whichever services are current run the dialog. A
 * cancelled file, folder or text request comes back as an empty string.
 */
#include "platform/error.h"
#include "platform/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/uiservices.h"
#include "platform/ui/windowkeys.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace {

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// The order counts: showMessage() takes the first answer as the default when the message prefers
// one its buttons do not offer.
QList<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    // Reached only by a value outside the enum; showMessage() calls first() on this list, so it
    // must not be empty.
    return {Answer::Ok};
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Qt names the kinds of entry in English ("Folder", "tqr File") whatever the language.
class SpanishFileTypes : public QFileIconProvider
{
public:
    // The root is tested before the folder because a root is a folder too. A link that leads
    // somewhere is named after its target, so only a broken one is called a shortcut. The suffix
    // is what follows the last point: "datos.tar.gz" gives "Archivo gz".
    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Unidad");
        if (info.isDir())
            return QStringLiteral("Carpeta");
        if (info.isSymLink() && !info.exists())
            return QStringLiteral("Acceso directo");
        if (info.suffix().isEmpty())
            return QStringLiteral("Archivo");
        return QStringLiteral("Archivo ") + info.suffix();
    }
};

// Qt writes the dates of the list in the desktop's language.
class SpanishDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Replaces only the shown text of the date column; every other column and role passes through.
    // The file model knows only its own indexes, so the proxy's index is mapped before the date is
    // asked for.
    QVariant data(const QModelIndex &index, int role) const override
    {
        constexpr int kDateColumn = 3;
        if (index.column() == kDateColumn && role == Qt::DisplayRole)
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel()))
                return QLocale(QLocale::Spanish, QLocale::Spain)
                    .toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

const QString kWindowsSection = QStringLiteral("Ventanas");
const QString kFileDialogSizeKey = QStringLiteral("DialogoArchivos");

// The size the player last left a file dialog at, else one that shows its columns whole.
QSize fileDialogSize()
{
    const QStringList parts =
        Settings::get(QString::fromLatin1(Settings::kMainApp), kWindowsSection, kFileDialogSizeKey)
            .split(QLatin1Char(','));
    bool widthOk = false;
    bool heightOk = false;
    // Anything but two whole numbers of at least 300 and 200 gives the default: "900,600" is used,
    // while "250,600", "900" and an empty setting are not.
    if (parts.size() == 2) {
        const QSize stored(parts.at(0).toInt(&widthOk), parts.at(1).toInt(&heightOk));
        if (widthOk && heightOk && stored.width() >= 300 && stored.height() >= 200)
            return stored;
    }
    return {760, 460};
}

// Writes the "width,height" form that fileDialogSize() splits, so the two must change together.
void rememberFileDialogSize(const QSize &size)
{
    try {
        Settings::save(QString::fromLatin1(Settings::kMainApp), kWindowsSection, kFileDialogSizeKey,
                       QStringLiteral("%1,%2").arg(size.width()).arg(size.height()));
    } catch (const Error &) {
        // Only the size of the next dialog is lost.
    }
}

// Spanish type names and dates, the size of last time, and the columns after the name as wide
// as what they show; then the dialog goes to `folder`, selecting `fileName` there.
int runFileDialogWidget(QFileDialog &dialog, const QString &folder, const QString &fileName = {})
{
    // The dialog is the proxy's parent and deletes it. A dialog does not own its icon provider, so
    // that one is static and outlives them all.
    dialog.setProxyModel(new SpanishDates(&dialog));
    static SpanishFileTypes types;
    dialog.setIconProvider(&types);
    // Found by the object name Qt gives the detailed list; where there is none, the columns are
    // left as they are.
    if (auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = list->header();
        // The last column would otherwise take the spare width too, which is meant for the name in
        // column 0.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < header->count(); ++c)
            header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // The remembered size may be smaller than this dialog needs, so each side grows to its
    // minimum: 300 wide with a minimum of 420 opens at 420.
    dialog.resize(fileDialogSize().expandedTo(dialog.minimumSizeHint()));
    // Centred on the program's main window, as its other dialogs are, also when a panel docked
    // at its side or a window of its own asks: Qt would centre it on that one.
    const QWidget *owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    // Climbs from window to parent window until one has no parent: a dialog asked for by a panel
    // inside a secondary window ends at the main window.
    while (owner && owner->parentWidget())
        owner = owner->parentWidget()->window();
    if (owner && owner->isVisible())
        centerOnOwner(&dialog, owner);
    else
        centerOnScreen(&dialog);
    // Only once its views list through the proxy: sent to its folder before, a dialog that takes
    // up Qt's own settings left by an earlier one loses its place in the list and lists the root
    // of the disks instead, while "Buscar en" still names the folder.
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // A bare file name is looked up in the dialog's current folder, so this has to follow
    // setDirectory().
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // Through the services, where a test drives the desktop's own dialog.
    const int result = uiServices().runModal(dialog);
    // Stored whatever the result, so a size set before cancelling is kept as well.
    rememberFileDialogSize(dialog.size());
    return result;
}

class DesktopUiServices : public UiServices
{
public:
    // Shows the box until it gives an answer and returns that answer, never the help button. Each
    // button is paired with its Answer as it is added, so the click is matched by pointer and not
    // by its text.
    Answer showMessage(QWidget *parent, const Message &message) override
    {
        QMessageBox box(boxIcon(message.icon), QString::fromLatin1(Messages::kTitle), message.text,
                        QMessageBox::NoButton, parent);
        const QList<Answer> answers = answersOf(message.buttons);
        QList<QPair<QAbstractButton *, Answer>> pressed;
        for (Answer a : answers) {
            // Added as a standard button so that setDefaultButton() can find it below by its
            // standard value; only its text is then replaced.
            QAbstractButton *button = box.addButton(standardButton(a));
            button->setText(buttonText(a));
            pressed.append({button, a});
        }
        const Answer preferred =
            answers.contains(message.defaultAnswer) ? message.defaultAnswer : answers.first();
        box.setDefaultButton(standardButton(preferred));
        QAbstractButton *help = nullptr;
        // A help context of 0 means the message has no help, and the box gets no such button.
        if (message.helpContext != 0) {
            help = box.addButton(QStringLiteral("Ayuda"), QMessageBox::HelpRole);
            setKeyRole(help, KeyRole::Help);
        }

        // Pressing the help button ends exec() without an answer, so the same box is shown again
        // once the help is done.
        for (;;) {
            box.exec();
            QAbstractButton *clicked = box.clickedButton();
            if (help && clicked == help) {
                showHelpAndWait(parent, message.helpContext);
                continue;
            }
            for (const auto &[button, answer] : pressed) {
                if (button == clicked)
                    return answer;
            }
            // Closed without a button: the box's way out.
            if (answers.contains(Answer::Cancel))
                return Answer::Cancel;
            // A yes/no box closed this way counts as No; with neither Cancel nor No there is only
            // Ok left to return.
            return answers.contains(Answer::No) ? Answer::No : Answer::Ok;
        }
    }

    QString openFileName(QWidget *parent, const FileRequest &request) override
    {
        return runFileDialog(parent, request, false);
    }

    QString saveFileName(QWidget *parent, const FileRequest &request) override
    {
        return runFileDialog(parent, request, true);
    }

    // With no filter to go by, it starts in the folder remembered for filters of every file, and
    // does not store the one chosen.
    QString folderName(QWidget *parent, const QString &title) override
    {
        QFileDialog dialog(parent, title);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        spanishLabels(dialog, QStringLiteral("Elegir"));
        if (runFileDialogWidget(dialog, startFolder(QString())) != QDialog::Accepted ||
            dialog.selectedFiles().isEmpty())
            return {};
        QString folder = dialog.selectedFiles().constFirst();
        // Gives the folder without a final slash, "/datos/" as "/datos"; the size test keeps the
        // root "/" from becoming empty.
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        return folder;
    }

    // Cancelling and accepting an empty box both give an empty text, so a caller testing isEmpty()
    // cannot tell them apart.
    QString inputText(QWidget *parent, const InputRequest &request) override
    {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(request.title.isEmpty() ? QString::fromLatin1(Messages::kTitle)
                                                      : request.title);
        dialog.setLabelText(request.prompt);
        dialog.setTextValue(request.defaultText);
        dialog.setOkButtonText(QStringLiteral("Aceptar"));
        dialog.setCancelButtonText(QStringLiteral("Cancelar"));
        declareCancel(dialog);
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    }

    // This and runPopupMenu() call exec() themselves: the free functions of the same names come
    // back here through uiServices(), so calling those would never end.
    int runModal(QDialog &dialog) override { return dialog.exec(); }

    QAction *runPopupMenu(QMenu &menu, const QPoint &globalPos) override
    {
        return menu.exec(globalPos);
    }

    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

private:
    // Qt's own dialog speaks English unless its translations are installed.
    static void spanishLabels(QFileDialog &dialog, const QString &accept)
    {
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
        dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
        dialog.setLabelText(QFileDialog::Accept, accept);
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
        declareCancel(dialog);
    }

    // Escape presses Qt's own "Cancelar" as it does the way out of every window of the program.
    static void declareCancel(QDialog &dialog)
    {
        // The button is looked up among the dialog's children; without a button box, or a Cancel
        // in it, nothing is declared.
        if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
            if (QAbstractButton *cancel = buttons->button(QDialogButtonBox::Cancel))
                setKeyRole(cancel, KeyRole::Escape);
    }

    static QString runFileDialog(QWidget *parent, const FileRequest &request, bool save)
    {
        QString caption = request.caption;
        if (caption.isEmpty())
            caption = save ? QStringLiteral("Guardar como") : QStringLiteral("Abrir");
        QFileDialog dialog(parent, caption, QString(), qtFileFilter(request.filter));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts a name that does not exist yet; opening insists on a file that does.
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The dialog asks nothing about overwriting: an existing file's path is returned like a
        // new one's.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        spanishLabels(dialog, save ? QStringLiteral("Guardar") : QStringLiteral("Abrir"));
        if (runFileDialogWidget(dialog, request.folder, request.fileName) != QDialog::Accepted ||
            dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    static QString buttonText(Answer answer)
    {
        switch (answer) {
        case Answer::Ok:
            return QStringLiteral("Aceptar");
        case Answer::Cancel:
            return QStringLiteral("Cancelar");
        case Answer::Yes:
            return QStringLiteral("Sí");
        case Answer::No:
            return QStringLiteral("No");
        }
        return {};
    }
};

DesktopUiServices &desktopServices()
{
    static DesktopUiServices services;
    return services;
}

// Null stands for the desktop's own services.
UiServices *current = nullptr;
quint64 asked = 0;

} // namespace

// Counts each time the services are fetched, not each dialog: a file opened through the desktop's
// services adds one for openFileName() and another for the runModal() inside it.
UiServices &uiServices()
{
    ++asked;
    return current ? *current : desktopServices();
}

quint64 uiServicesAsked()
{
    return asked;
}

// Takes no ownership: the services must outlive their time installed. The caller gets back what
// was there before, to install again afterwards; null brings back the desktop's.
UiServices *installUiServices(UiServices *services)
{
    UiServices *previous = current;
    current = services;
    return previous;
}
