#pragma once

#include "platform/ui/previewwindow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

class Grid;
class ReportDocument;

// The syndicates' printable documents, built from what their source windows show. The windows
// hand over their texts, so that the documents know nothing of the windows.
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

// A season report's window as it stands: the syndicate's (Form38) or a member's (Form39).
struct DatosInforme
{
    QString pena;   // the syndicate's name
    QString titulo; // the first title line, ending in the season
    // The member report's own: the member's name and the DNI line.
    QString apostante;
    QString dni;
    QList<std::pair<QString, QString>> resumen; // each summary row's caption and value
    QList<QStringList> jornadas;                // the jornada grid's rows under its heading
};

// The syndicate window's jornada view (Form36) as it stands, saved or not.
struct DatosHoja
{
    QString nombre;    // the syndicate's name
    QString temporada; // its "Temporada aa-aa"
    QString jornada;   // the jornada list's text
    QString fecha;
    QString columnas;
    QString importe;
    QString apostantes;
    std::array<QString, 6> acertadas; // the columns with 15 - k hits
    std::array<QString, 6> premios;   // and the prize of one of them
    QString totalCobrado;
    QString gastos;
    QString aRepartir;
    quint32 colorARepartir = 0;        // the amount's text colour as BGR
    QList<QStringList> apostantesHoja; // the members' rows: name, played, share, won
};

// The rows of `grid` under its heading row, the first `columnas` cells of each.
QList<QStringList> filasBajoCabecera(const Grid &grid, int columnas);

// The season report, from Form38.
void ContenidoInformePena(ReportDocument &doc, const DatosInforme &informe);
// The member report, from Form39.
void ContenidoApostante(ReportDocument &doc, const DatosInforme &informe);
// The jornada sheet, from Form36's jornada view.
void ContenidoJornada(ReportDocument &doc, const DatosHoja &hoja);

} // namespace DocumentosPena
