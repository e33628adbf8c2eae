#pragma once

#include "common/estadoprincipal.h"
#include "platform/ui/previewwindow.h"

#include <functional>

class EstadoCombinacion;
class ReportDocument;

// Form50, "Corvanta [Visor de Quinielas]": every played column of the open, saved combination
// as a preview of slip tables, five to a band and four bands to a page, with PDF export.
namespace VisorQuinielas {

// The preview's lasting name, which the window inspection lists and tests find it by.
inline constexpr ControlName<PreviewWindow> Vista{"Form50"};

PreviewDescriptor descriptor();

// Builds the whole document from the jornada the main window shows and the played set the
// document's Juega names (read when the title is placed, so a document that cannot be read
// leaves the page with its title). nuevaPagina runs after each new page.
void Contenido(ReportDocument &doc, const DatosJornada &jornada, const EstadoCombinacion &estado,
               const std::function<void()> &nuevaPagina = {});

// Shows the window, not modal; one already open is only brought forward.
PreviewWindow *Mostrar(EstadoPrincipal &principal, QWidget *parent = nullptr);

} // namespace VisorQuinielas
