#pragma once

#include "platform/setstate.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// An installation's journal as its file holds it: the set, each file named relative to the
// folder the journal sits in, and the phase the set reached.
namespace diario {

struct Paso
{
    QString destino;
    QString nuevo;  // the new copy beside the target; after a swap, the old file
    QString aparte; // the old file linked or copied aside where no swap is possible
    QByteArray hashNuevo;
    QByteArray hashAnterior; // empty when the target did not exist
    QString origen;          // the staged file's name in the staging folder; "" when elsewhere
};

struct Diario
{
    QByteArray id; // "" in an earlier release's journal
    bool temporada = false;
    saveset::Phase fase = saveset::Phase::Staging;
    bool atras = false; // a failure is being undone: settled back, whatever the phase
    QStringList carpetas;
    QList<Paso> pasos;
};

// Before the point of no return, and while a failure is undone, a set goes back; past it, on.
saveset::Direction sentido(const Diario &d);

// How a recovery reaches the folder its journal sits in, and its parent, once opened: names
// relative to them are acted on through the open folders, wherever they are now mounted or
// copied, and told to the player by where they are now.
struct Base
{
    QString accion;      // the open journal folder, as a path through its descriptor
    QString accionPadre; // its parent, the same way
    QString vista;       // the journal folder's real path
    QString vistaPadre;
};

// The player's view of a path a recovery acts on.
QString mostrar(const QString &ruta, const Base &b);

// The journal's relative names turned into paths through the open folders.
void resolver(Diario &d, const Base &b);

// A path as the system takes it.
inline QByteArray nativa(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

// The journal in `texto`; nothing when it is not one.
std::optional<Diario> analizar(const QByteArray &texto);

// Writes the journal whole at `ruta`, naming what it acts on relative to its folder. False with
// the system's reason in `motivo` when it could not be written.
bool escribirDiario(const QString &ruta, const Diario &d, QString *motivo = nullptr);

} // namespace diario
