#pragma once

#include "geometriaboleto.h"

// The import window's print part, known to the calibration windows while the import window is
// loaded (the import window registers itself at the end of its load and withdraws at unload).
// Their "&Aceptar" hands it the geometry they computed.
class ImportacionAbierta
{
public:
    // The import window's replica targets that the paper window's "&Aceptar" chooses.
    enum class DestinoReplica
    {
        DorsoBoletos, // "En dorso de boletos oficiales"
        Folios        // "En folios o A4 (2 por página)"
    };

    virtual ~ImportacionAbierta() = default;
    virtual void recibirGeometria(const GeometriaBoleto &geometria) = 0;
    virtual void elegirDestinoReplica(DestinoReplica destino) { Q_UNUSED(destino); }
};

// The import window loaded, or nullptr (ImportarAbierto = 0).
ImportacionAbierta *importacionAbierta();
// Registers the loaded import window; nullptr at its unload.
void registrarImportacionAbierta(ImportacionAbierta *importacion);
