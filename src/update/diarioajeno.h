#pragma once

#include "textodiario.h"

#include <QString>

// A journal that is not this installation's to settle: another user's, running or cut, or
// another copy's of the program sharing the data folder.
namespace diario {

// While an installation acts on a program folder it holds a shared lock on the folder itself,
// so that another user starting the program from it can tell a running installation from a
// cut one without being able to read its journal. It goes with its holder, however that ends.
class CerrojoDeCarpeta
{
public:
    explicit CerrojoDeCarpeta(const QString &carpeta);
    ~CerrojoDeCarpeta();
    CerrojoDeCarpeta(const CerrojoDeCarpeta &) = delete;
    CerrojoDeCarpeta &operator=(const CerrojoDeCarpeta &) = delete;

    static bool sostenido(const QString &carpeta);

private:
    int m_fd;
};

// Another user's journal in the program folder `carpeta` is that user's set, running or cut:
// nothing of it is touched, and the player is told whose it is.
void siEsDeOtroUsuario(const QString &carpeta, const QString &rutaDiario);

// The folder of the copy of the program whose update an earlier release's journal `d`, left in
// the shared staging folder, is; "" when it is none's (whether that folder still exists or not).
QString carpetaDeOtraCopia(const Diario &d);

// Refuses an installation that would write its journal at `rutaDiario`, where one is still
// pending: says whose it is and what the player can do about it, then `fin`. Another copy's,
// of a folder that no longer exists, is an InstalacionEnEspera offering to keep it apart.
[[noreturn]] void pendienteEnSuSitio(bool enPrograma, const QString &rutaDiario,
                                     const QString &fin);

} // namespace diario
