#include "platform/settings.h"

#include "platform/error.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>

namespace Settings {

namespace {

// QSettings takes slashes and backslashes as group separators; sections and keys of the
// program never contain them, and a stray one must not reach another group.
QString plainName(QString name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name;
}

QString settingPath(const QString &section, const QString &key)
{
    return plainName(section) + QLatin1Char('/') + plainName(key);
}

// A setting as get() gives it back.
QString shown(const QVariant &value)
{
    // A hand-edited value with an unquoted comma comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QMap<QString, QString> allValues(QSettings &store)
{
    QMap<QString, QString> values;
    for (const QString &k : store.allKeys())
        values.insert(k, shown(store.value(k)));
    return values;
}

// What a settings file holds, read from a copy under a name never used before: QSettings
// trusts what it remembers of a file it has written.
QMap<QString, QString> written(const QString &path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QTemporaryFile copy(path + QStringLiteral(".XXXXXX"));
    if (!copy.open() || copy.write(source.readAll()) < 0 || !copy.flush())
        return {};
    copy.close();
    QSettings store(copy.fileName(), QSettings::IniFormat);
    if (store.status() != QSettings::NoError)
        return {};
    return allValues(store);
}

} // namespace

QString filePath(const QString &application)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvanta/") + application + QStringLiteral(".ini");
}

QString get(const QString &application, const QString &section, const QString &key,
            const QString &defaultValue)
{
    QSettings store(filePath(application), QSettings::IniFormat);
    const QVariant value = store.value(settingPath(section, key));
    if (!value.isValid())
        return defaultValue;
    return shown(value);
}

void save(const QString &application, const QString &section, const QString &key,
          const QString &value)
{
    save(application, section, {{key, value}});
}

void save(const QString &application, const QString &section,
          const QList<std::pair<QString, QString>> &values)
{
    const QString path = filePath(application);
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto fail = [&](const QString &reason = {}) {
        throw Error(withReason(
            QStringLiteral("No se pudo guardar la configuración en %1").arg(path), reason));
    };

    // QSettings replaces its file with one cut short, and reports success, when the device
    // takes only part of its last write. So it writes a copy beside the file, which is read
    // back before it takes the file's place.
    QMap<QString, QString> expected;
    {
        QSettings store(path, QSettings::IniFormat);
        expected = allValues(store);
    }
    for (const auto &[key, value] : values)
        expected.insert(settingPath(section, key), value);
    QByteArray current;
    {
        QFile file(path);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly))
                fail();
            current = file.readAll();
            if (file.error() != QFileDevice::NoError)
                fail();
        }
    }
    QTemporaryFile next(path + QStringLiteral(".XXXXXX"));
    if (!next.open() || next.write(current) != current.size() || !next.flush())
        fail(systemReason(next));
    next.close();
    {
        QSettings store(next.fileName(), QSettings::IniFormat);
        for (const auto &[key, value] : values)
            store.setValue(settingPath(section, key), value);
        store.sync();
        if (store.status() != QSettings::NoError)
            fail();
    }
    if (written(next.fileName()) != expected)
        fail();
    // The previous file's time must differ for QSettings to read the new one.
    const QDateTime before = QFileInfo(path).lastModified();
    if (before.isValid() && QFileInfo(next.fileName()).lastModified() <= before) {
        QFile touched(next.fileName());
        if (!touched.open(QIODevice::ReadWrite) ||
            !touched.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime))
            fail();
    }
    if (!replaceFile(next.fileName(), path))
        fail(systemReason(errno));
    next.setAutoRemove(false);
}

void remove(const QString &application, const QString &section, const QString &key)
{
    QSettings store(filePath(application), QSettings::IniFormat);
    store.remove(settingPath(section, key));
    store.sync();
}

} // namespace Settings
