#pragma once

#include <QList>
#include <QString>
#include <utility>

// Per-user settings addressed by application, section and key, kept as one INI
// file per application under the user's config folder
// (<config>/Corvanta/<application>.ini). Keys and sections are stored exactly
// as given, non-ASCII characters included ("MaxJor1ª", "NPeña").
namespace Settings {

// The two applications the program keeps settings under.
inline constexpr char kMainApp[] = "Corvanta-07";
inline constexpr char kProgramApp[] = "Corvanta";

// The value stored, or defaultValue when the key is missing.
QString get(const QString &application, const QString &section, const QString &key,
            const QString &defaultValue = {});

// Stores the value at once; throws Error when the file cannot be written.
void save(const QString &application, const QString &section, const QString &key,
          const QString &value);
// Stores every (key, value) of the section together: all of them or, when the file cannot be
// written, none.
void save(const QString &application, const QString &section,
          const QList<std::pair<QString, QString>> &values);

// Removes the key; a missing key is not an error.
void remove(const QString &application, const QString &section, const QString &key);

// The INI file of an application.
QString filePath(const QString &application);

} // namespace Settings
