/*
 * Shows a report in a window with a preview pane and three buttons. display() either brings
 * forward an open modeless window or makes a new one, whose constructor wires the parts and then
 * runs the builder into m_document. The preview pane and the window share that document and
 * m_busy, which marks a build or a save in progress. Every resize sends the parts through
 * placeParts(), which scales them from the design sizes in the descriptor.
 */
#include "platform/ui/previewwindow.h"

#include "platform/eventpump.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportoutput.h"
#include "platform/ui/reportpreview.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>

namespace {

// The help page on report previews in general.
constexpr int ReportPreviewHelp = 1505;

} // namespace

PreviewWindow::PreviewWindow(const PreviewDescriptor &descriptor, Builder builder, QWidget *parent)
    : QDialog(parent), m_descriptor(descriptor), m_preview(new ReportPreview(this)),
      m_savePdfButton(new QPushButton(QStringLiteral("&Guardar PDF"), this)),
      m_helpButton(new QPushButton(QStringLiteral("Ay&uda"), this)),
      m_quitButton(new QPushButton(QStringLiteral("&Salir"), this))
{
    setObjectName(descriptor.objectName);
    setWindowTitle(descriptor.caption);
    // A report without a page of its own opens the page on previews in general.
    setHelpContext(this, descriptor.helpContext != 0 ? descriptor.helpContext : ReportPreviewHelp);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(descriptor.modal);
    // A modeless window is made with new and frees itself on closing; a modal one lives on the
    // stack of display() and must not delete itself.
    setAttribute(Qt::WA_DeleteOnClose, !descriptor.modal);
    setControlName(m_savePdfButton, Controls::savePdfButton);
    setControlName(m_helpButton, Controls::helpButton);
    setControlName(m_quitButton, Controls::quitButton);
    setKeyRole(m_helpButton, KeyRole::Help);
    setKeyRole(m_quitButton, KeyRole::Escape);
    for (QPushButton *b : {m_savePdfButton, m_helpButton, m_quitButton}) {
        b->setFont(QFont(QStringLiteral("Arial"), 9));
        // Keeps Enter from pressing a button merely because it is the dialog's first.
        b->setAutoDefault(false);
    }
    m_preview->setBusyState(&m_busy);
    m_preview->setDocument(&m_document);
    resize(twipsToPixels(descriptor.window.width()), twipsToPixels(descriptor.window.height()));
    placeParts();

    connect(m_savePdfButton, &QPushButton::clicked, this, &PreviewWindow::savePdf);
    connect(m_helpButton, &QPushButton::clicked, this, &PreviewWindow::help);
    connect(m_quitButton, &QPushButton::clicked, this, &PreviewWindow::quit);

    // Comes last, so the preview already has its document and busy state when the builder runs.
    build(builder);
}

PreviewWindow *PreviewWindow::display(const PreviewDescriptor &descriptor, const Builder &builder,
                                      QWidget *parent)
{
    // Open windows are matched by objectName alone, so each report needs its own. A match keeps
    // the document it has: the builder is not run again and the new descriptor is not used.
    if (!descriptor.modal) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *open = qobject_cast<PreviewWindow *>(w);
            if (open && open->objectName() == descriptor.objectName) {
                open->showMaximized();
                open->raise();
                open->activateWindow();
                return open;
            }
        }
        auto *window = new PreviewWindow(descriptor, builder, parent);
        window->showMaximized();
        return window;
    }
    // The constructor builds the whole report before the window is shown, and the window is gone
    // on return, hence the null.
    PreviewWindow window(descriptor, builder, parent);
    window.setWindowState(Qt::WindowMaximized);
    runModal(window);
    return nullptr;
}

void PreviewWindow::build(const Builder &builder)
{
    if (builder) {
        runGuarded(
            this,
            [&] {
                // Lives inside the guarded call, so an error thrown by the builder also ends the
                // busy state.
                BusyGuard busy(m_busy);
                builder(m_document);
            },
            Messages::ErrorIcon::None);
    }
    // A build stopped midway is shown as far as it went.
    if (!m_document.isEnded() && m_document.pageCount() > 0)
        m_document.endDoc();
    // The pane was given the document while it was still empty, so it has to read it again now.
    m_preview->refresh();
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeParts();
}

void PreviewWindow::placeParts()
{
    // At least 1 pixel, so a descriptor without a window size does not divide by zero below.
    const QSize design(std::max(1, twipsToPixels(m_descriptor.window.width())),
                       std::max(1, twipsToPixels(m_descriptor.window.height())));
    // A window 1200 pixels wide with a design width of 800 gives sx = 1.5, so a part at x 100 and
    // 200 wide goes to x 150 and is 300 wide. Width and height scale separately, so the
    // proportions of a part may change.
    const double sx = double(width()) / design.width();
    const double sy = double(height()) / design.height();
    auto place = [&](QWidget *w, int x, int y, int cx, int cy) {
        // Twips become pixels first and are scaled after; int() then drops the fraction.
        const QRect r = rectTwips(x, y, cx, cy);
        w->setGeometry(int(r.x() * sx), int(r.y() * sy), int(r.width() * sx), int(r.height() * sy));
    };
    const QRect &p = m_descriptor.preview;
    place(m_preview, p.x(), p.y(), p.width(), p.height());
    const QSize &b = m_descriptor.button;
    place(m_savePdfButton, m_descriptor.buttonsLeft, m_descriptor.buttonTops[0], b.width(),
          b.height());
    place(m_helpButton, m_descriptor.buttonsLeft, m_descriptor.buttonTops[1], b.width(),
          b.height());
    place(m_quitButton, m_descriptor.buttonsLeft, m_descriptor.buttonTops[2], b.width(),
          b.height());
}

void PreviewWindow::savePdf()
{
    // Events let through during a build or a save could bring another click here.
    if (m_busy.isBusy())
        return;
    runGuarded(
        this,
        [this] {
            // Held from the file dialog to the last page, and released on each early return.
            BusyGuard busy(m_busy);
            FileRequest request;
            request.filter = QStringLiteral("Archivo PDF (*.pdf)|*.pdf|");
            const QString path = saveFileDialog(this, request);
            if (path.isEmpty())
                return;
            const QFileInfo target(path);
            if (target.exists() && !target.isDir() &&
                Messages::question(this,
                                   QStringLiteral("Ese archivo ya existe, ¿desea sobrescribirlo?"),
                                   Buttons::YesNo, Answer::Yes) != Answer::Yes)
                return;
            // Lets events through each time the writer calls back, so the window stays alive
            // during a long report.
            EventPump pump;
            writeReportPdf(m_document, path, [&pump](int, int) {
                pump();
                return false;
            });
        },
        Messages::ErrorIcon::None);
}

void PreviewWindow::help()
{
    showHelp(this, helpContext(this));
}

void PreviewWindow::quit()
{
    // done() ends the modal run with a result; close() is what sets off the deletion of a modeless
    // window.
    if (m_descriptor.modal)
        done(QDialog::Rejected);
    else
        close();
}
