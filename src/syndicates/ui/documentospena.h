#pragma once

#include "platform/ui/previewwindow.h"

class ReportDocument;
class VentanaInformeApostante;
class VentanaInformePena;
class VentanaPena;

// The syndicates' printable documents, built from what their source windows show.
namespace DocumentosPena {

// The help pages of the syndicate's reports and of its jornada's sheet.
constexpr int AyudaPenas = 310;
constexpr int AyudaInformePena = 1541;
constexpr int AyudaInformeApostante = 1542;
constexpr int AyudaVistaApostantes = 1545;

// The previews' lasting names, which the window inspection lists and tests find them by.
inline constexpr ControlName<PreviewWindow> VistaInformePena{"Form52"};
inline constexpr ControlName<PreviewWindow> VistaApostantes{"Form49"};
inline constexpr ControlName<PreviewWindow> VistaJornada{"Form48"};

PreviewDescriptor DescriptorInformePena();
PreviewDescriptor DescriptorApostantes();
PreviewDescriptor DescriptorJornada();

// The season report, from Form38.
void ContenidoInformePena(ReportDocument &doc, const VentanaInformePena &informe);
// The member report, from Form39.
void ContenidoApostante(ReportDocument &doc, const VentanaInformeApostante &informe);
// The jornada sheet, from Form36's jornada view as it stands, saved or not.
void ContenidoJornada(ReportDocument &doc, const VentanaPena &pena);

} // namespace DocumentosPena
