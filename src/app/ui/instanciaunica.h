#pragma once

class QString;
class SingleInstance;

// False, after telling the user, when another instance of the program is already running, the
// data folder that holds the instance lock could not be created, or the lock could not be
// taken (the message names its path and why).
bool ComprobarInstanciaUnica(const SingleInstance &instancia, const QString &rutaTrabajo);
