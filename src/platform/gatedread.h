#pragma once
// Reading a data file of a set (a document's, the season's, a syndicate's): the one way past the
// save layer's gate, which every reader outside the layer calls before it looks at the file
// (whether it is there, its size, its bytes). Whatever a cut save or a season download left of
// the file's set is settled, or told, first, whoever wrote the pieces. Above FileSetSave, which
// knows nothing of it; DataFile stays below both.
#include <QString>

void passReadGate(const QString &path);
