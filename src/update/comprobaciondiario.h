#pragma once

#include "textodiario.h"

#include <QString>
#include <functional>
#include <optional>

// Why a journal found at the next start may not name `ruta`, a file it replaces or, when
// `carpeta`, a folder it made; "" when it may. Worded to follow the journal: "nombra ...".
using LugarDelDiario = std::function<QString(const QString &ruta, bool carpeta)>;

// That reason for a path that is not a plain file or passes through a link.
QString NombraEnlace(const QString &ruta);

// Where a journal found at a start may act, and whether it is the running user's to follow.
namespace diario {

// The journal's name in `carpeta`: hidden in a program folder, as it was in the staging folder.
QString rutaDelDiario(const QString &carpeta, const QString &staging);

bool hayEntrada(const QString &ruta);
bool esCarpeta(const QString &ruta);

// Whether a journal's temporary file is beside it (SaveFile's names).
bool hayTemporal(const QString &rutaDiario);

QString noEsSoloSuya(const QString &que, const QString &ruta);

// Why the staging folder can't hold a journal to trust: it must be a real folder of the running
// user that nobody else can write. "" when it can.
QString comprobarCarpeta(const QString &staging);

// The journal's bytes, read only when it is a file of the running user that nobody else can
// write; otherwise why not.
QString leerDiarioPropio(int carpeta, const QString &ruta, QByteArray &texto);

// A record set aside in the open folder `carpeta`, read only where it is a plain file of the
// running user of at most 1 MiB; nothing where it isn't, or doesn't read as a record. Its mode
// is not asked: it may have been set aside for being open to the group.
std::optional<Diario> leerApartado(int carpeta, const QString &ruta);

// The journal's folder and its parent, held open for the whole recovery.
struct CarpetasAbiertas
{
    int carpeta = -1;
    int padre = -1;
    Base base;

    explicit CarpetasAbiertas(const QString &ruta);
    ~CarpetasAbiertas();
    CarpetasAbiertas(const CarpetasAbiertas &) = delete;
    CarpetasAbiertas &operator=(const CarpetasAbiertas &) = delete;
};

// Why the journal `d` names something it may not; "" when all of it is in place. Its own
// copies beside the targets must be plain files where they exist. A target `lejos` says is
// out of reach now is neither looked at nor touched, and is checked once it is back.
QString comprobarLugares(const Diario &d, const LugarDelDiario &fueraDeLugar, const Base &b,
                         const QStringList &lejos);

// A journal of another installation's program folder that no longer exists, whose hidden
// copies (named by the set's own id, holding bytes the set knows) lie at the same places in
// `programa`: that folder moved after the cut. Before the first target is switched, or once
// every one is, there may be no hidden copy: then every target must hold bytes the set knows.
// Its names are re-rooted there.
void reubicar(Diario &d, const std::function<bool(const QString &ruta)> &deOtra,
              const QString &programa);

} // namespace diario
