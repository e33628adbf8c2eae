#include "platform/savefile.h"

#include "platform/error.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace {

SaveFaultHook *g_hook = nullptr;

constexpr char kNewSuffix[] = ".nuevo";
constexpr char kOldSuffix[] = ".anterior";
constexpr char kSavingSuffix[] = ".guardando";
constexpr char kJournalHeader[] = "corvanta-guardado";
constexpr char kPartHeader[] = "corvanta-parte";

bool allowStep()
{
    if (!g_hook || g_hook->allowStep())
        return true;
    // A refused step has no reason of the system's to report.
    errno = 0;
    return false;
}

std::filesystem::path nativo(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

QString mostrada(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString anterior(const QString &target)
{
    return target + QLatin1String(kOldSuffix);
}

QString marca(const QString &target)
{
    return target + QLatin1String(kSavingSuffix);
}

// Keeps the previous file under its ".anterior" name while the target stays in place: a hard
// link where the file system has them, else the file itself moves aside.
bool apartar(const QString &target)
{
    if (!allowStep())
        return false;
    std::error_code ec;
    std::filesystem::remove(nativo(anterior(target)), ec);
    std::filesystem::create_hard_link(nativo(target), nativo(anterior(target)), ec);
    if (!ec)
        return true;
    ec.clear();
    std::filesystem::rename(nativo(target), nativo(anterior(target)), ec);
    return !ec;
}

QByteArray leer(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool escribir(const QString &path, const QByteArray &datos)
{
    SaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && f.commit();
}

struct Entrada
{
    bool existia = false;
    QString ruta;
};

// The journal of the set whose first target is `primero`; empty when it is not one.
QList<Entrada> leerDiario(const QString &primero)
{
    const QList<QByteArray> lineas = leer(marca(primero)).split('\n');
    QList<Entrada> entradas;
    if (lineas.value(0) != kJournalHeader)
        return entradas;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QByteArray &l = lineas[i];
        if (l.isEmpty())
            continue;
        if (l.size() < 3 || (l[0] != '0' && l[0] != '1') || l[1] != '\t')
            return {};
        entradas.append({l[0] == '1', QString::fromUtf8(l.mid(2))});
    }
    if (entradas.isEmpty() || entradas[0].ruta != primero)
        return {};
    return entradas;
}

// Whether `target` carries the mark of the set whose first target is `primero`.
bool marcadoPor(const QString &target, const QString &primero)
{
    const QList<QByteArray> lineas = leer(marca(target)).split('\n');
    return lineas.value(0) == kPartHeader && QString::fromUtf8(lineas.value(1)) == primero;
}

[[noreturn]] void noSeRecupera(const QString &target)
{
    throw Error(QStringLiteral("No se pudo recuperar el archivo %1 de un guardado interrumpido.")
                    .arg(mostrada(target)));
}

// Puts every target of an unfinished set back as it was before the save, then drops the
// journal. A target without its mark was never touched: the marks are all written before the
// first file moves.
void deshacer(const QString &primero)
{
    const QList<Entrada> entradas = leerDiario(primero);
    if (entradas.isEmpty())
        noSeRecupera(primero);
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        const Entrada &e = entradas[i];
        if (i > 0 && !marcadoPor(e.ruta, primero))
            continue;
        bool ok = true;
        // A kept file that is a hard link of the target itself is already in place.
        if (QFileInfo::exists(anterior(e.ruta)))
            ok = replaceFile(anterior(e.ruta), e.ruta) && removeFile(anterior(e.ruta));
        else if (!e.existia)
            ok = removeFile(e.ruta);
        ok = ok && removeFile(e.ruta + QLatin1String(kNewSuffix));
        if (i > 0)
            ok = ok && removeFile(marca(e.ruta));
        if (!ok)
            noSeRecupera(e.ruta);
    }
    if (!removeFile(marca(primero)))
        noSeRecupera(primero);
}

} // namespace

void installSaveFaultHook(SaveFaultHook *hook)
{
    g_hook = hook;
}

void noteSaveEvent(SaveEvent event, const QString &path)
{
    if (g_hook)
        g_hook->noted(event, path);
}

bool allowedSaveStep()
{
    return allowStep();
}

qint64 allowedSaveBytes(qint64 wanted)
{
    return g_hook ? std::clamp<qint64>(g_hook->allowBytes(wanted), 0, wanted) : wanted;
}

bool SaveFile::commit()
{
    // QSaveFile's commit does not look at the last flush of its buffer: a device that takes
    // only part of it would leave a file cut short in place of the previous one.
    if (m_failed || !flush() || !allowStep()) {
        // Cancelling words the error its own way; the caller reports the system's reason.
        const QString reason = errorString();
        cancelWriting();
        QSaveFile::commit();
        setErrorString(reason);
        return false;
    }
    return QSaveFile::commit();
}

qint64 SaveFile::writeData(const char *data, qint64 len)
{
    const qint64 allowed = allowedSaveBytes(len);
    if (allowed < len) {
        if (allowed > 0)
            QSaveFile::writeData(data, allowed);
        m_failed = true;
        setErrorString(qt_error_string(ENOSPC));
        return -1;
    }
    const qint64 written = QSaveFile::writeData(data, len);
    // A write the disk took only part of leaves no error on the device; errno has the reason.
    if (written >= 0 && written < len && error() == QFileDevice::NoError)
        setErrorString(qt_error_string(errno));
    return written;
}

bool replaceFile(const QString &from, const QString &to)
{
    if (!allowStep())
        return false;
    std::error_code ec;
    std::filesystem::rename(nativo(from), nativo(to), ec);
    if (!ec)
        noteSaveEvent(SaveEvent::Renamed, to);
    return !ec;
}

bool removeFile(const QString &path)
{
    if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
        return true;
    if (!allowStep())
        return false;
    if (!QFile::remove(path))
        return false;
    noteSaveEvent(SaveEvent::Removed, path);
    return true;
}

bool syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (ok)
        noteSaveEvent(SaveEvent::Synced, folder);
    return ok;
}

// ---------------------------------------------------------------- sets of files

FileSetSave::FileSetSave(QStringList targets)
    : m_targets(std::move(targets)), m_removed(std::size_t(m_targets.size()), false)
{
    Q_ASSERT(!m_targets.isEmpty());
    for (const QString &t : m_targets) {
        recover(t);
        // Left behind by a save that was done but not tidied.
        QFile::remove(anterior(t));
    }
}

FileSetSave::~FileSetSave()
{
    if (!m_done) {
        for (qsizetype i = 0; i < m_targets.size(); ++i)
            QFile::remove(staging(int(i)));
    }
}

QString FileSetSave::staging(int i) const
{
    return m_targets[i] + QLatin1String(kNewSuffix);
}

void FileSetSave::setRemoved(int i)
{
    m_removed[std::size_t(i)] = true;
}

void FileSetSave::commit()
{
    const QString &primero = m_targets[0];
    QByteArray diario = QByteArray(kJournalHeader) + '\n';
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const QFileInfo destino(m_targets[i]);
        if ((destino.exists() && !destino.isFile()) ||
            (!m_removed[std::size_t(i)] && !QFileInfo::exists(staging(int(i))))) {
            throw Error(
                QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(m_targets[i])));
        }
        diario += (QFileInfo::exists(m_targets[i]) ? "1\t" : "0\t") + m_targets[i].toUtf8() + '\n';
    }
    // Each step names the file it failed on, and the system's reason; the first failure stops
    // the save.
    QString fallido;
    QString motivo;
    auto paso = [&](bool ok, const QString &ruta) {
        if (!ok && fallido.isEmpty()) {
            fallido = ruta;
            motivo = systemReason(errno);
        }
        return fallido.isEmpty();
    };
    const QByteArray parte = QByteArray(kPartHeader) + '\n' + primero.toUtf8() + '\n';
    paso(escribir(marca(primero), diario), primero);
    for (qsizetype i = 1; i < m_targets.size() && fallido.isEmpty(); ++i)
        paso(escribir(marca(m_targets[i]), parte), m_targets[i]);
    for (qsizetype i = 0; i < m_targets.size() && fallido.isEmpty(); ++i) {
        const QString &t = m_targets[i];
        if (QFileInfo::exists(t) && !paso(apartar(t), t))
            break;
        if (m_removed[std::size_t(i)])
            paso(removeFile(t), t);
        else
            paso(replaceFile(staging(int(i)), t), t);
    }
    // The save is done once the journal is gone.
    if (fallido.isEmpty())
        paso(removeFile(marca(primero)), primero);
    if (!fallido.isEmpty()) {
        rollBack();
        throw Error(withReason(
            QStringLiteral("No se pudo guardar el archivo %1.").arg(mostrada(fallido)), motivo));
    }
    m_done = true;
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        removeFile(anterior(m_targets[i]));
        if (i > 0)
            removeFile(marca(m_targets[i]));
    }
}

void FileSetSave::rollBack()
{
    try {
        if (QFileInfo::exists(marca(m_targets[0])))
            deshacer(m_targets[0]);
    } catch (const Error &) {
        // The device refuses even that: the next recover() puts the files back.
    }
}

void FileSetSave::recover(const QString &target)
{
    const QString m = marca(target);
    if (!QFileInfo::exists(m))
        return;
    const QList<QByteArray> lineas = leer(m).split('\n');
    if (lineas.value(0) == kJournalHeader) {
        deshacer(target);
        return;
    }
    if (lineas.value(0) != kPartHeader)
        return;
    const QString primero = QString::fromUtf8(lineas.value(1));
    const QList<Entrada> entradas =
        QFileInfo::exists(marca(primero)) ? leerDiario(primero) : QList<Entrada>();
    const bool pendiente = std::any_of(entradas.begin(), entradas.end(),
                                       [&](const Entrada &e) { return e.ruta == target; });
    if (pendiente) {
        deshacer(primero);
        return;
    }
    // Its set was finished or put back; only the tidying was cut short.
    if (!removeFile(anterior(target)) || !removeFile(target + QLatin1String(kNewSuffix)) ||
        !removeFile(m))
        noSeRecupera(target);
}

void FileSetSave::recoverFolder(const QString &folder, bool subfolders)
{
    const auto recorrido =
        subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags;
    const auto conSufijo = [&](const char *sufijo) {
        QStringList rutas;
        QDirIterator it(folder, {QLatin1Char('*') + QLatin1String(sufijo)},
                        QDir::Files | QDir::Hidden | QDir::System, recorrido);
        while (it.hasNext())
            rutas.append(it.next());
        return rutas;
    };
    const qsizetype largo = qsizetype(std::size(kSavingSuffix)) - 1;
    for (const QString &m : conSufijo(kSavingSuffix)) {
        // Recovering one set may already have tidied the mark of another target.
        if (QFileInfo::exists(m))
            recover(m.chopped(largo));
    }
    // A staged file is only used while its set commits, and a kept one while it is pending:
    // with no mark beside its target, neither will be. A target that is missing while its kept
    // file is there was moved aside by a replacement of some other kind, cut short: its files
    // stay, the kept one may be the only copy.
    for (const char *sufijo : {kNewSuffix, kOldSuffix}) {
        for (const QString &resto : conSufijo(sufijo)) {
            const QString target = resto.chopped(qsizetype(std::strlen(sufijo)));
            if (!QFileInfo::exists(marca(target)) &&
                (QFileInfo::exists(target) || !QFileInfo::exists(anterior(target))))
                removeFile(resto);
        }
    }
}
