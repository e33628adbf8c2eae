#pragma once

#include "platform/ui/busy.h"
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
struct DescriptorVistaPrevia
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
// document its builder (Contenido) made when the window loaded, and the
// buttons "&Guardar PDF", "Ay&uda" and "&Salir". It opens maximised; its
// parts keep their design proportions when it is resized. The builder runs
// once, with the hourglass; an error it throws stops the build and is shown as
// "Error: " with no icon, the document keeping what was built.
class VentanaVistaPrevia : public QDialog
{
    Q_OBJECT
public:
    using Contenido = std::function<void(ReportDocument &)>;

    VentanaVistaPrevia(const DescriptorVistaPrevia &descriptor, Contenido contenido,
                       QWidget *parent = nullptr);

    // Shows the family member: a modal one is built, run and dropped before
    // this returns; a modeless one already open is only brought forward,
    // otherwise built and shown. Returns the window when it stays open.
    static VentanaVistaPrevia *abrir(const DescriptorVistaPrevia &descriptor,
                                     const Contenido &contenido, QWidget *parent);

    const ReportDocument &documento() const { return m_documento; }
    ReportPreview *vista() const { return m_vista; }
    const DescriptorVistaPrevia &descriptor() const { return m_descriptor; }
    bool ocupada() const { return m_busy.isBusy(); }

    void guardarPdf();
    void ayuda();
    void salir();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void cargar(const Contenido &contenido);
    void colocar();

    DescriptorVistaPrevia m_descriptor;
    ReportDocument m_documento;
    BusyState m_busy;
    ReportPreview *m_vista;
    QPushButton *m_botonGuardarPdf;
    QPushButton *m_botonAyuda;
    QPushButton *m_botonSalir;
};
