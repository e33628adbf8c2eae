/*
 * Shows a report in a maximized preview window, with buttons to save it as PDF, open its help and
 * leave. As the window is constructed, the preview is given the window's own document and busy
 * state, then the caller's `contenido` draws into that document, all before abrir() shows the
 * window. Saving writes the same document without building it again. Building and saving both mark
 * the shared busy state. The descriptor's modal flag decides how the window runs, how it closes
 * and who destroys it.
 */
#include "platform/ui/ventanavistaprevia.h"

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

VentanaVistaPrevia::VentanaVistaPrevia(const DescriptorVistaPrevia &descriptor, Contenido contenido,
                                       QWidget *parent)
    : QDialog(parent), m_descriptor(descriptor), m_vista(new ReportPreview(this)),
      m_botonGuardarPdf(new QPushButton(QStringLiteral("&Guardar PDF"), this)),
      m_botonAyuda(new QPushButton(QStringLiteral("Ay&uda"), this)),
      m_botonSalir(new QPushButton(QStringLiteral("&Salir"), this))
{
    setObjectName(descriptor.objectName);
    setWindowTitle(descriptor.caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(descriptor.modal);
    // A modeless window, made with new in abrir(), deletes itself as it closes; a modal one is a
    // local variable there and must not.
    setAttribute(Qt::WA_DeleteOnClose, !descriptor.modal);
    m_botonGuardarPdf->setObjectName(QStringLiteral("Command3"));
    m_botonAyuda->setObjectName(QStringLiteral("Command2"));
    m_botonSalir->setObjectName(QStringLiteral("Command1"));
    setKeyRole(m_botonAyuda, KeyRole::Help);
    setKeyRole(m_botonSalir, KeyRole::Escape);
    for (QPushButton *b : {m_botonGuardarPdf, m_botonAyuda, m_botonSalir}) {
        b->setFont(QFont(QStringLiteral("Arial"), 9));
        // Otherwise Enter in the dialog would press one of these buttons.
        b->setAutoDefault(false);
    }
    m_vista->setBusyState(&m_busy);
    m_vista->setDocument(&m_documento);
    resize(twipsToPixels(descriptor.window.width()), twipsToPixels(descriptor.window.height()));
    // Qt holds back the resize event of a hidden widget until it is shown, so the controls are
    // placed here by hand.
    colocar();

    connect(m_botonGuardarPdf, &QPushButton::clicked, this, &VentanaVistaPrevia::guardarPdf);
    connect(m_botonAyuda, &QPushButton::clicked, this, &VentanaVistaPrevia::ayuda);
    connect(m_botonSalir, &QPushButton::clicked, this, &VentanaVistaPrevia::salir);

    cargar(contenido);
}

VentanaVistaPrevia *VentanaVistaPrevia::abrir(const DescriptorVistaPrevia &descriptor,
                                              const Contenido &contenido, QWidget *parent)
{
    // One modeless window per object name: a second request brings the open one forward and
    // returns it, with its document as it was, and `contenido` is not called.
    if (!descriptor.modal) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *open = qobject_cast<VentanaVistaPrevia *>(w);
            if (open && open->objectName() == descriptor.objectName) {
                open->showMaximized();
                open->raise();
                open->activateWindow();
                return open;
            }
        }
        auto *window = new VentanaVistaPrevia(descriptor, contenido, parent);
        window->showMaximized();
        return window;
    }
    VentanaVistaPrevia window(descriptor, contenido, parent);
    // Only the state is set, since runModal() does the showing. The window is gone when this
    // returns, hence the nullptr.
    window.setWindowState(Qt::WindowMaximized);
    runModal(window);
    return nullptr;
}

void VentanaVistaPrevia::cargar(const Contenido &contenido)
{
    if (contenido) {
        runGuarded(
            this,
            [&] {
                // Lives only inside the lambda, so the busy mark is dropped before the refresh
                // below.
                BusyGuard busy(m_busy);
                contenido(m_documento);
            },
            Messages::ErrorIcon::None);
    }
    // A build stopped midway is shown as far as it went.
    if (!m_documento.isEnded() && m_documento.pageCount() > 0)
        m_documento.endDoc();
    m_vista->refresh();
}

void VentanaVistaPrevia::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    colocar();
}

// Stretches the descriptor's layout to the window's present size, each axis by its own factor. At
// 15 twips a pixel, a design 9000 twips wide is 600 pixels; in a window 1200 wide sx is 2, so a
// control at 1500 twips goes from x = 100 to 200. The minimum of 1 keeps a design size of zero
// from dividing by zero.
void VentanaVistaPrevia::colocar()
{
    const QSize design(std::max(1, twipsToPixels(m_descriptor.window.width())),
                       std::max(1, twipsToPixels(m_descriptor.window.height())));
    const double sx = double(width()) / design.width();
    const double sy = double(height()) / design.height();
    auto place = [&](QWidget *w, int x, int y, int cx, int cy) {
        const QRect r = rectTwips(x, y, cx, cy);
        w->setGeometry(int(r.x() * sx), int(r.y() * sy), int(r.width() * sx), int(r.height() * sy));
    };
    const QRect &p = m_descriptor.preview;
    place(m_vista, p.x(), p.y(), p.width(), p.height());
    const QSize &b = m_descriptor.button;
    place(m_botonGuardarPdf, m_descriptor.buttonsLeft, m_descriptor.buttonTops[0], b.width(),
          b.height());
    place(m_botonAyuda, m_descriptor.buttonsLeft, m_descriptor.buttonTops[1], b.width(),
          b.height());
    place(m_botonSalir, m_descriptor.buttonsLeft, m_descriptor.buttonTops[2], b.width(),
          b.height());
}

void VentanaVistaPrevia::guardarPdf()
{
    // A click that arrives during a build or an earlier save is dropped, not queued.
    if (m_busy.isBusy())
        return;
    runGuarded(
        this,
        [this] {
            // Taken before the file dialog opens, so it also covers the time spent there and in
            // the overwrite question.
            BusyGuard busy(m_busy);
            FileRequest request;
            request.filter = QStringLiteral("Archivo PDF (*.pdf)|*.pdf|");
            const QString path = saveFileDialog(this, request);
            if (path.isEmpty())
                return;
            // Only an existing file is asked about, and any answer but Yes leaves without writing.
            const QFileInfo target(path);
            if (target.exists() && !target.isDir() &&
                Messages::question(this,
                                   QStringLiteral("Ese archivo ya existe, ¿desea sobrescribirlo?"),
                                   Buttons::YesNo, Answer::Yes) != Answer::Yes)
                return;
            EventPump pump;
            writeReportPdf(m_documento, path, [&pump](int, int) {
                pump();
                return false;
            });
        },
        Messages::ErrorIcon::None);
}

void VentanaVistaPrevia::ayuda()
{
    showHelp(this, m_descriptor.helpContext);
}

// A modal window ends its runModal() with Rejected; a modeless one closes, which also deletes it.
void VentanaVistaPrevia::salir()
{
    if (m_descriptor.modal)
        done(QDialog::Rejected);
    else
        close();
}
