#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// A set whose journal was damaged or emptied by hand, known only by its hidden copies.
namespace diario {

// What such a set left: the targets beside which copies carrying its id stand, judged by what
// they hold, since the journal's digests are lost. A target holding what the staging folder
// holds for it is new; one holding what a copy of the set holds (and not that) is old.
struct ConjuntoDanado
{
    QByteArray id;
    bool temporada = false;
    QStringList nuevos;
    QStringList viejos;
    QStringList otros;                 // neither: a later install's, or the staged bytes are gone
    QStringList copias;                // the set's hidden copies, the running user's plain files
    QMap<QString, QByteArray> huellas; // by file name, the digest of what the set staged
    QString anotados;                  // where those are kept while the set stands mixed
};

// The id and kind left in the text of a damaged journal, where its lines survived.
QByteArray idDeLoQueQueda(const QByteArray &texto);

// The set `id` (where "", the one set whose copies stand there, if only one) in the program
// folder `programa` (searched below) or beside the season's files in `datos` and the folders
// right below it, judged against what `staging` holds. Nothing where no copy of it is found.
std::optional<ConjuntoDanado> buscarConjuntoDanado(const QByteArray &id, const QString &staging,
                                                   const QString &programa, const QString &datos);

// Keeps the digests of what the set staged, so that it can still be judged once the staging
// folder is emptied. False where they could not be kept.
bool anotarNuevos(const ConjuntoDanado &c);

// Where its files stand half old and half new, the words told at every start: its kind, every
// file named once, and the program's own way to make them whole; "" where they don't.
QString mezclaDanada(const ConjuntoDanado &c);

// Once its files stand whole on one side (a later install made them whole), each judged, its
// copies go. True when nothing of it is left.
bool asentarDanado(const ConjuntoDanado &c);

} // namespace diario
