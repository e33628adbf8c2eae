#pragma once

class SingleInstance;

// False, after telling the user, when another instance of the program is already running.
bool ComprobarInstanciaUnica(const SingleInstance &instancia);
