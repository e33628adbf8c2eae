#include "platform/settings.h"

#include "platform/error.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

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
    // A hand-edited value with an unquoted comma comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void save(const QString &application, const QString &section, const QString &key,
          const QString &value)
{
    const QString path = filePath(application);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings store(path, QSettings::IniFormat);
    store.setValue(settingPath(section, key), value);
    store.sync();
    if (store.status() != QSettings::NoError)
        throw Error(QStringLiteral("No se pudo guardar la configuración en %1").arg(path));
}

void remove(const QString &application, const QString &section, const QString &key)
{
    QSettings store(filePath(application), QSettings::IniFormat);
    store.remove(settingPath(section, key));
    store.sync();
}

} // namespace Settings
