#pragma once

#include <QString>
#include <functional>

class EstadoCombinacion;

// What the update windows need of the program around them.
struct ContextoActualizacion
{
    QString rutaTrabajo;                       // the data folder
    QString carpetaPrograma;                   // the folder of the program and of its updater
    QString carpetaTemporada;                  // the current season folder's full path
    EstadoCombinacion *estado = nullptr;       // for DatosActualizados
    std::function<void()> activarComprobacion; // re-arms the main window's version check
};

// Ends the program at once, running no closing handler (the hand-over to the updater and a
// declined licence). Tests install their own hook; the previous one is returned.
namespace SalidaPrograma {
void terminar();
std::function<void()> instalar(std::function<void()> salida);
} // namespace SalidaPrograma

// The updater's file in the program folder.
QString RutaActualizador(const QString &carpetaPrograma);
