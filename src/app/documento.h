#pragma once

#include "common/regcombinacion.h"
#include "conditions/estadocondiciones.h"

#include <QString>
#include <array>
#include <optional>

// The combination document: the one-record ".tqr" with its column files ".cnd" and ".red",
// written from and read into the main window's state through the work files "Cmb.tmp" and
// "Red.tmp". Free of windows: the main window gathers its state into ContenidoCombinacion
// and shows what comes back. Failures throw Error with a Spanish description.
namespace Documento {

inline constexpr char ArchivoCnd[] = "Cmb.tmp";
inline constexpr char ArchivoRed[] = "Red.tmp";
inline constexpr char Extension[] = ".tqr";
inline constexpr int NumNiveles = 4; // reduced al 13, al 12, al 11, al 10

// What a document stores of the window besides the condition state. An empty optional is a
// count the status frame does not show.
struct ContenidoCombinacion
{
    QString nombre;  // as shown in the status frame
    QString jornada; // the text of the jornada list
    std::optional<double> alDirecto;
    std::optional<int> dobles;
    std::optional<int> triples;
    std::optional<qint64> condicionadas;
    std::array<std::optional<qint64>, NumNiveles> reducidas;
    std::array<std::array<bool, 3>, NumPartidos> marcas{}; // (match, sign "1", "X", "2")
    QString pleno15Base;                                   // home and away goal characters

    // The percentages combination of the quick windows.
    quint8 CombPorcentajes = 0;
    Tabla2<quint8, NumPartidos, 3> PorcentajesQP; // (match, sign)
    qint32 NumColPorcentajes = 0;

    // Records of the work files to copy beside the document.
    qint32 NumRegCnd = 0;
    qint32 NumRegRed = 0;

    bool operator==(const ContenidoCombinacion &) const = default;
};

// The price of one bet: the setting "Opciones"/"PrecioApu15", 0.75 when unset or unreadable.
double PrecioApuesta();

// The price of the combination: the first reduced count of at least 1, else the conditioned
// count, whatever set is played.
double PrecioCombinacion(double precioApuesta, std::optional<qint64> condicionadas,
                         const std::array<std::optional<qint64>, NumNiveles> &reducidas);

// The document's name: the last component of the path less its extension.
QString NombreDocumento(const QString &ruta);
// A path typed without the ".tqr" extension gets it.
QString ConExtension(const QString &ruta);

// ---------------------------------------------------------------- saving

// The record that a save writes over `anterior` (the record already in the file, or zeros).
// Throws Error when a value does not fit its field.
RegCombinacion RegistroDeCombinacion(RegCombinacion anterior, const ContenidoCombinacion &c,
                                     const EstadoCondiciones &condiciones);

// Writes the document and replaces its ".cnd" and ".red" from the first NumRegCnd and NumRegRed
// records of the work files in `rutaTrabajo`; a combination whose count is not shown has no
// such file after the save. Every new file is written completely beside its target first and
// renamed into place, the ".tqr" last, so a failure leaves the previous saved set as it was.
// Fields the save does not set carry over from the file, or start at zero with `desdeCero` (a
// document saved over another one with save as).
void Guardar(const QString &ruta, const ContenidoCombinacion &c,
             const EstadoCondiciones &condiciones, const QString &rutaTrabajo,
             bool desdeCero = false);

// ---------------------------------------------------------------- opening

// The record of a document that exists and holds exactly one sound record (see
// DefectoCombinacion); otherwise an Error with the message to show. Nothing is created.
RegCombinacion LeerDocumento(const QString &ruta);
// LeerDocumento, and the document's ".cnd" and ".red" read through: each a whole number of
// columns, every one of them sound, and holding played columns exactly when the document's
// stored count of that set is above 0. Changes nothing.
RegCombinacion ComprobarDocumento(const QString &ruta);

struct DocumentoAbierto
{
    ContenidoCombinacion contenido;
    qint32 NumColCnd = 0;
    qint32 NumColRed = 0;
    double precio = 0; // of the counts shown
    // The level of the stored reduced count, when its ".red" is there; none keeps the window's
    // level.
    std::optional<int> reduce;
    bool hayCondicionadas = false; // a stored conditioned count with its ".cnd"
    bool hayReducidas = false;     // the document has a ".red" file
};

// The condition state stored in the record, over the state the "new" command left, with its
// count refreshed. Throws Error, leaving `condiciones` unchanged, when the record holds a value
// out of range.
void CondicionesDesdeRegistro(const RegCombinacion &r, EstadoCondiciones &condiciones);

// Reads the document and replaces "Cmb.tmp" and "Red.tmp" by its ".cnd" and ".red" (a work file
// is removed when the document lacks that file). The counts shown are those of the column files:
// a stored count whose file is missing shows nothing. The condition state is loaded into
// `condiciones` and its count refreshed. Throws Error; a damaged document or column file, or
// one that disagrees with the other as ComprobarDocumento says, changes neither the work files
// nor `condiciones`, and after any other failure each work file is either as it was, removed or
// wholly replaced.
DocumentoAbierto Abrir(const QString &ruta, EstadoCondiciones &condiciones,
                       const QString &rutaTrabajo);

// ---------------------------------------------------------------- other commands

// The "new" command's files: "Cmb.tmp" goes, "Red.tmp" stays.
void BorrarTrabajo(const QString &rutaTrabajo);

// Interruptions, consecutive interruptions, pairs, trios and repetitions with their activation
// boxes, taken from another document's record; everything else stays. Refreshes the count.
// Throws Error, leaving `condiciones` unchanged, when a copied box is neither 0 nor 1.
void CopiarCondiciones(const RegCombinacion &origen, EstadoCondiciones &condiciones);

} // namespace Documento
