#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

// What the desktop's file dialog showed when it first showed: the folder "Buscar en" names,
// the entries it listed and those that folder holds for the dialog's file type.
struct DialogoArchivoVisto
{
    QString buscarEn;
    QStringList listadas;
    QStringList enLaCarpeta;
};

// A FakeUi::fileDialog handler: waits for the dialog to list its folder, notes what it shows in
// `visto` and cancels it.
std::function<int(QDialog &)> mirarDialogoArchivo(DialogoArchivoVisto &visto);

// Fails the running test unless the dialog named `carpeta` and listed what it holds, something.
void comprobarListado(const DialogoArchivoVisto &visto, const QString &carpeta);

// A folder of the data folder holding `nombres` (one ending in "/" is a folder), where the
// next file dialog for each of their kinds, and for every file, starts.
QString carpetaConArchivos(const QStringList &nombres);

// The scene a player's file dialogs open in, while it lives: the data folder below a hidden
// folder (~/.local/share), and the settings Qt's dialog keeps of the last one shown, as any
// earlier dialog of the session leaves them.
class EscenaJugador
{
public:
    EscenaJugador();
    ~EscenaJugador();
    EscenaJugador(const EscenaJugador &) = delete;
    EscenaJugador &operator=(const EscenaJugador &) = delete;

private:
    QByteArray m_antes;
};
