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
    : QDialog(parent), m_descriptor(descriptor), m_VP1(new ReportPreview(this)),
      m_Command3(new QPushButton(QStringLiteral("&Guardar PDF"), this)),
      m_Command2(new QPushButton(QStringLiteral("Ay&uda"), this)),
      m_Command1(new QPushButton(QStringLiteral("&Salir"), this))
{
    setObjectName(descriptor.objectName);
    setWindowTitle(descriptor.caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(descriptor.modal);
    setAttribute(Qt::WA_DeleteOnClose, !descriptor.modal);
    m_Command3->setObjectName(QStringLiteral("Command3"));
    m_Command2->setObjectName(QStringLiteral("Command2"));
    m_Command1->setObjectName(QStringLiteral("Command1"));
    setKeyRole(m_Command2, KeyRole::Help);
    setKeyRole(m_Command1, KeyRole::Escape);
    for (QPushButton *b : {m_Command3, m_Command2, m_Command1}) {
        b->setFont(QFont(QStringLiteral("Arial"), 9));
        b->setAutoDefault(false);
    }
    m_VP1->setBusyState(&m_busy);
    m_VP1->setDocument(&m_documento);
    resize(twipsToPixels(descriptor.window.width()), twipsToPixels(descriptor.window.height()));
    colocar();

    connect(m_Command3, &QPushButton::clicked, this, &VentanaVistaPrevia::Command3_Click);
    connect(m_Command2, &QPushButton::clicked, this, &VentanaVistaPrevia::Command2_Click);
    connect(m_Command1, &QPushButton::clicked, this, &VentanaVistaPrevia::Command1_Click);

    cargar(contenido);
}

VentanaVistaPrevia *VentanaVistaPrevia::abrir(const DescriptorVistaPrevia &descriptor,
                                              const Contenido &contenido, QWidget *parent)
{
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
                BusyGuard busy(m_busy);
                contenido(m_documento);
            },
            Messages::ErrorIcon::None);
    }
    // A build stopped midway is shown as far as it went.
    if (!m_documento.isEnded() && m_documento.pageCount() > 0)
        m_documento.endDoc();
    m_VP1->refresh();
}

void VentanaVistaPrevia::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    colocar();
}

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
    place(m_VP1, p.x(), p.y(), p.width(), p.height());
    const QSize &b = m_descriptor.button;
    place(m_Command3, m_descriptor.buttonsLeft, m_descriptor.buttonTops[0], b.width(), b.height());
    place(m_Command2, m_descriptor.buttonsLeft, m_descriptor.buttonTops[1], b.width(), b.height());
    place(m_Command1, m_descriptor.buttonsLeft, m_descriptor.buttonTops[2], b.width(), b.height());
}

void VentanaVistaPrevia::Command3_Click()
{
    if (m_busy.isBusy())
        return;
    runGuarded(
        this,
        [this] {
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
            EventPump pump;
            writeReportPdf(m_documento, path, [&pump](int, int) {
                pump();
                return false;
            });
        },
        Messages::ErrorIcon::None);
}

void VentanaVistaPrevia::Command2_Click()
{
    showHelp(this, m_descriptor.helpContext);
}

void VentanaVistaPrevia::Command1_Click()
{
    if (m_descriptor.modal)
        done(QDialog::Rejected);
    else
        close();
}
