#pragma once

#include "estadoprincipal.h"

// The main window's document commands.
class ComandosDocumento : public virtual EstadoPrincipal
{
public:
    virtual void Guardar() = 0;
    virtual void GuardarComo() = 0;
    virtual void Abrir() = 0;
    virtual void AbrirCombinacion(const QString &ruta) = 0;
    // "Nueva...": false when the user cancelled its save question.
    virtual bool Nueva() = 0;
    // "¿Desea guardar la Quiniela actual?" while the combination is complete and unsaved:
    // false when the caller must stop (Cancel).
    virtual bool PreguntarGuardar() = 0;
};
