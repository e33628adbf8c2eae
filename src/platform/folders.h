#pragma once

#include <QString>

// The folders the program works in. Paths use "/" and never end with one.

// Special-folder numbers the program asks for.
inline constexpr int kFolderDesktop = 0;
inline constexpr int kFolderDocuments = 5;
inline constexpr int kFolderAppData = 26;
inline constexpr int kFolderLocalAppData = 28;

// The path of a special folder by its classic number (26 is the user's data
// folder), or "" for a number without a counterpart here.
QString specialFolder(int id);

// The data folder: specialFolder(26) + "/Corvanta". Not created here.
QString RutaTrabajo();

// Whether `path` names something inside the data folder (not the folder itself).
bool inDataFolder(const QString &path);

// The folder of the running program file.
QString programFolder();

// Joins two path pieces with exactly one "/".
QString joinPath(const QString &folder, const QString &name);
