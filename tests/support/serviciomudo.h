#pragma once

#include "support/serviciointermedio.h"

#include <QTemporaryDir>
#include <memory>

// A print service that takes every connection and answers nothing, so a print waits in its
// progress window, made the program's print service before the toolkit or the print system
// first look for printers. Its socket's path is short: under /tmp, whatever the temporary folder
// is. A test case starts it in initTestCase and stops it in cleanupTestCase.
class ServicioMudo
{
public:
    // False where its socket could not be made.
    bool iniciar();
    // The questions left waiting end with their connections, and the printer is freed at exit
    // once none is left: false where some still wait after a long while.
    bool parar();
    ServicioIntermedio &servicio() { return *m_servicio; }

private:
    std::unique_ptr<QTemporaryDir> m_carpeta;
    std::unique_ptr<ServicioIntermedio> m_servicio;
};
