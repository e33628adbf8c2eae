#pragma once

class QString;
class SingleInstance;

// False, after telling the user, when another instance of the program is already running or
// the data folder that holds the instance lock could not be created.
bool ComprobarInstanciaUnica(const SingleInstance &instancia, const QString &rutaTrabajo);
