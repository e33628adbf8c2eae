#pragma once

class QString;
class SingleInstance;

// False, after telling the user, when another instance of the program is already running, the
// data folder that holds the instance lock could not be created, or the lock could not be
// taken (the message names its path and why). Where the system can't tell whether a program
// uses the lock file, the player is asked, and on his word the file is set aside and the lock
// taken.
bool ComprobarInstanciaUnica(SingleInstance &instancia, const QString &rutaTrabajo);
