#pragma once

#include "condreport/datosinforme.h"
#include "platform/ui/previewwindow.h"

#include <functional>

class EstadoPrincipal;
class ReportDocument;
class QWidget;

// Form47, "Corvanta [Condiciones]": the two-page summary of the open combination (its base
// forecast with the share of each sign among the played columns, the played count and price,
// and every condition limit chosen), previewed and saved as PDF.
namespace InformeCondiciones {

// The preview's lasting name, which the window inspection lists and tests find it by.
inline constexpr ControlName<PreviewWindow> Vista{"Form47"};

PreviewDescriptor descriptor();

// What the report reads, taken from the main window's models.
DatosInforme Datos(EstadoPrincipal &principal);

// Called with each table's title just before the table is ended, while its cells can be read.
using AntesDeCerrar = std::function<void(const QString &tabla, ReportDocument &doc)>;

// Builds the whole document. An error stops the build where it is (a table left open, the
// document not ended); an error while the general data are read is shown on parent at once
// and the build goes on with what was counted.
void Contenido(ReportDocument &doc, const DatosInforme &datos, QWidget *parent,
               const AntesDeCerrar &antes = {});

// Shows the report, not modal: built from the state of this moment, or, while it is open,
// only brought forward unchanged.
PreviewWindow *Mostrar(EstadoPrincipal &principal, QWidget *parent = nullptr);

} // namespace InformeCondiciones
