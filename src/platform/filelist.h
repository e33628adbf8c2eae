#pragma once

#include <QString>
#include <QStringList>

// `files`, paths as the player is shown them, named for a box: each file once, each folder once
// after the names of its files ("Hist.rar, en la carpeta /…/Corvanta; Jlig2.rar y Jquin.rar, en
// la carpeta /…/Corvanta/Temporada1516").
QString namedByFolder(const QStringList &files);
