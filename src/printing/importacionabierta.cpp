/*
 * Holds one unowned pointer to the loaded import window; a later registration replaces it.
 */
#include "importacionabierta.h"

namespace {

ImportacionAbierta *g_abierta = nullptr;

} // namespace

ImportacionAbierta *importacionAbierta()
{
    return g_abierta;
}

void registrarImportacionAbierta(ImportacionAbierta *importacion)
{
    g_abierta = importacion;
}
