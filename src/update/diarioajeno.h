#pragma once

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

// Why an installation can't write its journal at `rutaDiario`, where one is still pending:
// whose it is, and what the player can do about it.
QString pendienteEnSuSitio(bool enPrograma, const QString &rutaDiario);

} // namespace diario
