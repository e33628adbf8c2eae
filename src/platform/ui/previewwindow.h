#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "platform/ui/reportdocument.h"

#include <QDialog>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>

class QPushButton;
class ReportPreview;

// What tells one report preview window from another: caption, objectName,
// help context, modality and the design sizes of its parts, in twips.
struct PreviewDescriptor
{
    QString caption;
    QString objectName;
    int helpContext = 0;
    bool modal = false;
    QSize window;                    // design size of the window
    QRect preview;                   // place and size of the preview pane
    int buttonsLeft = 0;             // the three buttons, stacked
    std::array<int, 3> buttonTops{}; // "&Guardar PDF", "Ay&uda", "&Salir"
    QSize button;
};

// A window of the report preview family: the preview pane "VP1" with the
// document its builder (Builder) made when the window loaded, and the
// buttons "&Guardar PDF", "Ay&uda" and "&Salir". It opens maximised; its
// parts keep their design proportions when it is resized. The builder runs
// once, with the hourglass; an error it throws stops the build and is shown as
// "Error: " with no icon, the document keeping what was built.
class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    using Builder = std::function<void(ReportDocument &)>;

    PreviewWindow(const PreviewDescriptor &descriptor, Builder builder, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    // The preview pane's own are ReportPreview::Controls.
    struct Controls
    {
        static constexpr ControlName<QPushButton> savePdfButton{"Command3"};
        static constexpr ControlName<QPushButton> helpButton{"Command2"};
        static constexpr ControlName<QPushButton> quitButton{"Command1"};
    };

    // Shows the family member: a modal one is built, run and dropped before
    // this returns; a modeless one already open is only brought forward,
    // otherwise built and shown. Returns the window when it stays open.
    static PreviewWindow *display(const PreviewDescriptor &descriptor, const Builder &builder,
                                  QWidget *parent);

    const ReportDocument &document() const { return m_document; }
    ReportPreview *preview() const { return m_preview; }
    const PreviewDescriptor &descriptor() const { return m_descriptor; }
    bool isBusy() const { return m_busy.isBusy(); }

    void savePdf();
    void help();
    void quit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(const Builder &builder);
    void placeParts();

    PreviewDescriptor m_descriptor;
    ReportDocument m_document;
    BusyState m_busy;
    ReportPreview *m_preview;
    QPushButton *m_savePdfButton;
    QPushButton *m_helpButton;
    QPushButton *m_quitButton;
};
