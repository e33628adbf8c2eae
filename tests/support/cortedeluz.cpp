/*
 * Simulates a power cut over a set of folders by keeping, beside the real files, a model of what
 * the disk would still hold. The constructor takes the folders' present state as durable, noted()
 * moves the model forward at each sync, and llega() or noted() triggers the cut at the armed
 * point. apagar() then removes or rewrites entries until the folders match the model and the
 * chosen kind of loss. Files are known by device and inode, not by name, so a renamed file keeps
 * its bytes. The public fields must be set before the save runs.
 */
#include "cortedeluz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool leer(const QString &ruta, QByteArray &bytes)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return true;
}

QStringList subcarpetas(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

CorteDeLuz::CorteDeLuz(QStringList carpetas, Pierde pierde)
    : m_carpetas(std::move(carpetas)), m_pierde(pierde)
{
    for (const QString &c : std::as_const(m_carpetas)) {
        // The keys are clean paths here and in every lookup, so "a/b/" and "a/b" name the same
        // folder.
        m_nombres.insert(QDir::cleanPath(c), nombresDe(c, &m_bytes, false));
        m_subcarpetas.insert(QDir::cleanPath(c), subcarpetas(c));
    }
}

QMap<QString, CorteDeLuz::Nodo>
CorteDeLuz::nombresDe(const QString &carpeta, QHash<Nodo, Contenido> *contenidos, bool soloNuevos)
{
    QMap<QString, Nodo> nombres;
    const QDir dir(carpeta);
    for (const QString &nombre : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString ruta = dir.filePath(nombre);
        struct stat st;
        // lstat() does not follow links, so a symbolic link, which QDir::Files can list, is
        // skipped and not recorded as its target.
        if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const Nodo nodo{st.st_dev, st.st_ino};
        nombres.insert(nombre, nodo);
        // With soloNuevos a known inode keeps its entry, and so the bytes of its last sync; an
        // unknown one gets its time and mode but empty bytes, since syncing a folder makes names
        // durable and not contents.
        if (contenidos && !(soloNuevos && contenidos->contains(nodo))) {
            Contenido c;
            // A new name whose file was never synced: its bytes are not on the disk.
            if (!soloNuevos && !leer(ruta, c.bytes))
                continue;
            c.segundos = st.st_mtim.tv_sec;
            c.nanos = st.st_mtim.tv_nsec;
            // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
            c.modo = st.st_mode & 07777;
            contenidos->insert(nodo, c);
        }
    }
    return nombres;
}

void CorteDeLuz::cortar()
{
    cortado = true;
    for (const QString &c : std::as_const(enteras)) {
        const QString carpeta = QDir::cleanPath(c);
        // Read at the moment of the cut, as later changes must not count. The bytes go to their
        // own table so that unsynced ones do not pass for synced in the other folders.
        m_enteras.insert(carpeta, nombresDe(carpeta, &m_bytesEnteros, false));
        m_subcarpetasEnteras.insert(carpeta, subcarpetas(carpeta));
    }
}

// With punto at 2, calls 0 and 1 pass and the third one cuts; puntosDados then stays at 3, because
// later calls return before the count.
bool CorteDeLuz::llega()
{
    if (cortado)
        return true;
    if (punto && puntosDados == *punto)
        cortar();
    ++puntosDados;
    return cortado;
}

qint64 CorteDeLuz::allowBytes(qint64 wanted)
{
    return llega() ? 0 : wanted;
}

bool CorteDeLuz::allowStep()
{
    return !llega();
}

void CorteDeLuz::noted(SaveEvent event, const QString &path)
{
    // What happens once the power is gone never reaches the disk.
    if (cortado || event != SaveEvent::Synced)
        return;
    // Compared before the count goes up, so 0 means the first sync. The cut waits until the end of
    // the method, after this sync is recorded.
    const bool ultima = sincronia && sincroniasDadas == *sincronia;
    ++sincroniasDadas;
    const QString ruta = QDir::cleanPath(path);
    struct stat st;
    Contenido c;
    // A tracked folder gets its list of names replaced. Any other path is taken as a file and
    // recorded by inode wherever it is, so its bytes are found again if it is later renamed into a
    // tracked folder.
    if (m_nombres.contains(ruta)) {
        m_nombres.insert(ruta, nombresDe(ruta, &m_bytes, true));
        m_subcarpetas.insert(ruta, subcarpetas(ruta));
    } else if (::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
               leer(ruta, c.bytes)) {
        c.segundos = st.st_mtim.tv_sec;
        c.nanos = st.st_mtim.tv_nsec;
        c.modo = st.st_mode & 07777;
        m_bytes.insert({st.st_dev, st.st_ino}, c);
    }
    // The sync itself reaches the disk; nothing after it does.
    if (ultima)
        cortar();
}

void CorteDeLuz::apagar()
{
    // A cut armed past the save's last write, step or sync comes once the save is over: what it
    // left unsynced is lost all the same.
    if (!cortado && !punto && !sincronia)
        return;
    if (!cortado)
        cortar();
    // What every file holds now, by file, and where each stands.
    QHash<Nodo, Contenido> ahora;
    QHash<QString, QMap<QString, Nodo>> nombresAhora;
    // Every folder is read before any is changed: a file moved between folders must still be found
    // by its inode after its present name is removed.
    for (const QString &c : std::as_const(m_carpetas))
        nombresAhora.insert(QDir::cleanPath(c), nombresDe(c, &ahora, false));
    const bool datosPerdidos = m_pierde == Pierde::Todo || m_pierde == Pierde::Datos;
    for (const QString &c : std::as_const(m_carpetas)) {
        const QString carpeta = QDir::cleanPath(c);
        const bool entera = m_enteras.contains(carpeta);
        // Datos keeps all names, so it has no subfolder to remove, except in a whole folder, which
        // follows its own snapshot.
        if (!entera && m_pierde == Pierde::Datos)
            continue;
        for (const QString &sub : subcarpetas(carpeta)) {
            if (!(entera ? m_subcarpetasEnteras : m_subcarpetas).value(carpeta).contains(sub))
                QVERIFY(QDir(carpeta + QLatin1Char('/') + sub).removeRecursively());
        }
    }
    for (const QString &c : std::as_const(m_carpetas)) {
        const QString carpeta = QDir::cleanPath(c);
        // Inside a folder whose name was lost: nothing of it is left.
        if (!QFileInfo(carpeta).isDir())
            continue;
        const bool entera = m_enteras.contains(carpeta);
        const QMap<QString, Nodo> &estan = nombresAhora.value(carpeta);
        QMap<QString, Nodo> quedan;
        // A whole folder takes the Nombres branch whatever the mode, and there gets the names of
        // its snapshot.
        switch (entera ? Pierde::Nombres : m_pierde) {
        case Pierde::Todo:
        case Pierde::Nombres:
            quedan = (entera ? m_enteras : m_nombres).value(carpeta);
            break;
        case Pierde::Datos:
            quedan = estan;
            break;
        case Pierde::NombresNuevos:
            // Only names both present now and synced before stay, with their present file. If a
            // and b were synced and the folder now holds a and c, a stays, c goes and b does not
            // come back.
            for (auto it = estan.cbegin(); it != estan.cend(); ++it) {
                if (m_nombres.value(carpeta).contains(it.key()))
                    quedan.insert(it.key(), it.value());
            }
            break;
        }
        const QDir dir(carpeta);
        for (auto it = estan.cbegin(); it != estan.cend(); ++it) {
            if (!quedan.contains(it.key()))
                QVERIFY(QFile::remove(dir.filePath(it.key())));
        }
        for (auto it = quedan.cbegin(); it != quedan.cend(); ++it) {
            const Nodo nodo = it.value();
            // Bytes never synced are not on the disk: the file is there, empty.
            Contenido queda;
            // The snapshot wins for a whole folder. Otherwise the last synced bytes are used when
            // data is lost or when no tracked folder holds the inode any more. An inode missing
            // from the table gives an empty Contenido with modo 0.
            if (entera)
                queda = m_bytesEnteros.value(nodo);
            else if (datosPerdidos || !ahora.contains(nodo))
                queda = m_bytes.value(nodo);
            else
                queda = ahora.value(nodo);
            const QString ruta = dir.filePath(it.key());
            const bool igual = estan.value(it.key(), Nodo{0, 0}) == nodo && ahora.contains(nodo) &&
                               ahora.value(nodo).bytes == queda.bytes &&
                               ahora.value(nodo).segundos == queda.segundos &&
                               ahora.value(nodo).nanos == queda.nanos;
            if (igual)
                continue;
            // A file of its own: names that shared one file on the disk no longer do, which no
            // reader tells apart.
            const QString nueva = ruta + QStringLiteral(".corte-de-luz");
            // Truncating the file in place would also change every other name that shares its
            // inode.
            QFile f(nueva);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(queda.bytes), queda.bytes.size());
            f.close();
            const struct timespec tiempos[2] = {{queda.segundos, queda.nanos},
                                                {queda.segundos, queda.nanos}};
            // Set after close(), because a later flush of the data would move the modification
            // time again.
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(nueva).constData(), tiempos, 0), 0);
            // A modo of 0 means nothing was recorded for the file; applying it would take away all
            // permissions.
            if (queda.modo)
                QCOMPARE(::chmod(QFile::encodeName(nueva).constData(), queda.modo), 0);
            QCOMPARE(
                ::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(ruta).constData()),
                0);
        }
    }
}
