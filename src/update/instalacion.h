#pragma once

#include "update/instalacionpaquete.h"
#include "update/recuperacioninstalacion.h"
#include "update/regversion.h"
#include "update/rutasactualizacion.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// The updater's work: installing a staged release into the program folder, all of it or none,
// then starting the release's patch program or the main program again. Everything it does to
// the world outside its folders goes through EntornoInstalacion, so tests run it in-process.

inline constexpr char ErrorProgramaEnUso[] = "Error. Por favor, realice de nuevo el proceso.";
inline constexpr char NadaInstalado[] =
    "La actualización no ha instalado ningún archivo: no se encontró ninguno nuevo que instalar.";

struct EntornoInstalacion
{
    QString carpetaPrograma;
    QString rutaTrabajo;
    // When set, only a release whose hash list carries a valid signature by this key (base64)
    // is installed or run; otherwise a hash list, when staged, is checked unsigned.
    QByteArray clavePublica;
    // Waits the given milliseconds.
    std::function<void(int)> esperar;
    // True while the main program runs; empty probes its single-instance lock.
    std::function<bool()> programaEnUso;
    // Starts a program by absolute path, without arguments, in the given working folder.
    std::function<bool(const QString &programa, const QString &carpeta)> iniciar;
    // Shows an information message.
    std::function<void(const QString &)> avisar;
    // Swaps each file in with renameat2(RENAME_EXCHANGE) where the file system has it; tests
    // turn it off to take the path of file systems without it.
    bool intercambioAtomico = true;
};

// One file of the first pass: taken from the staging folder and put in place.
struct PasoInstalacion
{
    QString archivo;          // the record's Archivo
    QString origen;           // absolute path in the staging folder
    QString destino;          // absolute path it is installed at
    bool crearCarpeta;        // its folder is a subfolder of the program folder, made when missing
    bool esProgramaPrincipal; // it replaces the main program
};

struct PlanInstalacion
{
    QList<PasoInstalacion> pasos; // file order
    QString parche;               // the patch program to start, absolute; "" for none
    QString archivoParche;        // its record's Archivo
};

// The plan for a list read from `carpetaStaging` (record 1 skipped). Records whose file is not
// staged are left out; a record breaking a name rule throws ListaNoValidaError and a target
// that would land outside the program folder (or the data folder for "MisDoc") throws Error.
PlanInstalacion PlanificarInstalacion(const QList<RegVersion> &lista, const QString &carpetaStaging,
                                      const QString &carpetaPrograma, const QString &rutaTrabajo);

// Checks every staged file of the plan against the release's hash list; an archive's unpacked
// file must also be what the checked archive holds. Throws Error on any mismatch.
void VerificarPlan(const PlanInstalacion &plan, const QString &carpetaStaging,
                   const QHash<QString, QByteArray> &hashes);

// True while the main program holds its lock "Corvanta.lock" in the data folder.
bool ProgramaPrincipalEnUso(const QString &rutaTrabajo);

// False when the main program file at `ruta` can be replaced: it is missing or the program is
// not running. Otherwise tries again up to 10 more times 2 s apart; true when still in use.
bool EsperarArchivoLibre(const QString &ruta, const EntornoInstalacion &entorno);

enum class ResultadoInstalacion
{
    Instalada,     // installed (or nothing to install) and the program or patch started
    ProgramaEnUso, // nothing installed, the main program still running
    Fallida,       // nothing installed, or installed but nothing could be started; list kept
};

// The whole run after the start delay, under the staging folder's lock (CerrojoInstalacion)
// from before anything in the folder is looked at until the list is deleted: while a download
// or another installer holds it, nothing is touched and the run ends Fallida with "Error: Hay
// otra instalación de Corvanta en curso. ...". Then an interrupted installation finished or
// undone (RecuperarInstalacion), the plan, checks, the wait for the main program, the
// installation as one transaction that survives a crash (InstalarArchivos), the start of the
// patch or main program, 6 s, and the list deleted. A system package's installation is refused
// before anything is installed. Messages go to entorno.avisar.
ResultadoInstalacion Instalar(const EntornoInstalacion &entorno);
