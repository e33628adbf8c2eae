#pragma once

#include "platform/savefault.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>
#include <utility>

// A power cut in the middle of a save: at a chosen write or step the device stops for good, and
// apagar() then leaves the given folders as the disk would hold them after the cut, losing what
// the save wrote but did not sync. The seam tells it every sync (SaveEvent::Synced): a file's
// bytes, or a folder's names, are on the disk as they stood at their last sync, or as they
// stood when the cut was armed. What is lost:
// - Todo: every unsynced change, of bytes and of names alike;
// - Datos: the unsynced bytes only (a phase written in place), the renames kept;
// - Nombres: the unsynced renames, links and removals only, the bytes kept;
// - NombresNuevos: the names made since the last sync of their folder (a journal, a mark, a kept
//   copy), while a rename over a name that was there (a target switched) stays;
// the disk may have written back any of them in any order, and these are the extremes. A name
// on the disk whose file's bytes were never synced holds nothing: a file is written whole only
// where its own sync came before its folder's.
// Only regular files of the folders themselves are put back. A folder made below one of them
// whose name was lost (not synced in it) is lost with all it holds; one whose name stays is
// left as it stands.
class CorteDeLuz : public SaveFaultHook
{
public:
    enum class Pierde
    {
        Todo,
        Datos,
        Nombres,
        NombresNuevos,
    };

    // Takes what the folders hold now as on the disk for good.
    CorteDeLuz(QStringList carpetas, Pierde pierde);

    // The write or step (from 0, writes and steps counted together) where the power goes;
    // none counts them only.
    std::optional<int> punto;
    int puntosDados = 0;
    // Or the sync (from 0) right after which the power goes, before anything else reaches the
    // disk; none counts them only.
    std::optional<int> sincronia;
    int sincroniasDadas = 0;
    // Folders the disk happened to write back whole before the power went: they stand as they
    // did when it went, whatever was synced.
    QStringList enteras;
    bool cortado = false;

    qint64 allowBytes(qint64 wanted) override;
    bool allowStep() override;
    void noted(SaveEvent event, const QString &path) override;

    // The folders as the disk holds them after the cut, which comes at the end where the save
    // finished before its point; nothing where no point was armed.
    void apagar();

private:
    using Nodo = std::pair<dev_t, ino_t>;
    struct Contenido
    {
        QByteArray bytes;
        qint64 segundos = 0;
        long nanos = 0;
        uint modo = 0;
    };
    struct Actual
    {
        QMap<QString, Nodo> nombres;
    };
    bool llega();
    // The power goes: what the whole folders hold now is what the disk keeps of them.
    void cortar();
    QMap<QString, Nodo> nombresDe(const QString &carpeta, QHash<Nodo, Contenido> *contenidos,
                                  bool soloNuevos);

    QStringList m_carpetas;
    Pierde m_pierde;
    QHash<QString, QMap<QString, Nodo>> m_nombres; // the names on the disk, by folder
    QHash<QString, QStringList> m_subcarpetas;     // the folders' names on the disk, by folder
    QHash<Nodo, Contenido> m_bytes;                // the bytes on the disk, by file
    // The whole folders as the power found them: names, subfolders and bytes.
    QHash<QString, QMap<QString, Nodo>> m_enteras;
    QHash<QString, QStringList> m_subcarpetasEnteras;
    QHash<Nodo, Contenido> m_bytesEnteros;
};
