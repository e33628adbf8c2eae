#pragma once

#include <QByteArray>
#include <QString>

class LoopbackServer;
class QWidget;

// The player stopping a download a window runs, each way the window must answer alike: its
// "&Salir", Escape, or closing the window.

// The column "como" and one row for each way.
void addDownloadStopRows();

// `server` sends `stallAfter` bytes of `body` for `path` and then hangs with the connection open;
// as the request arrives, the player stops the download the way `como` names, `exitButton`
// being the objectName of the window's "&Salir".
void stopDownloadWhenRequested(LoopbackServer &server, const QString &path, const QByteArray &body,
                               qint64 stallAfter, QWidget &window, const char *exitButton,
                               const QString &como);
