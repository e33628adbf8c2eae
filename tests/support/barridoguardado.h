#pragma once

#include "platform/savefault.h"

#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Drives the save seam: counts the bytes and steps of a save, or makes it fail after `bytes`
// bytes or at step `paso` (from 0). A persistent fault fails everything after it too, as a
// device that died; otherwise only that one write or step fails. `alFallar` runs when the
// fault is reached (the kill test stops the process there instead).
class FalloGuardado : public SaveFaultHook
{
public:
    qint64 bytesEscritos = 0;
    int pasosDados = 0;
    std::vector<qint64> escrituras; // the size of every write let through
    std::optional<qint64> bytes;
    std::optional<int> paso;
    bool persistente = false;
    bool alcanzado = false;
    // The step at `paso` still happens once `alFallar` has run (which then arms a kill of its own).
    bool pasoSigue = false;
    std::function<void()> alFallar;

    qint64 allowBytes(qint64 wanted) override;
    bool allowStep() override;
};

// A place to fail a save at: after `n` bytes, or at step `n`.
struct PuntoDeFallo
{
    bool porBytes = false;
    qint64 n = 0;
    QString nombre() const;
    // Sets `fallo` to fail there.
    void aplicar(FalloGuardado &fallo) const;
};

// Where to fail a save that `cuenta` counted through: the first, middle and last byte of every
// write (a write cannot tell other places apart), then every step.
QList<PuntoDeFallo> puntosDeFallo(const FalloGuardado &cuenta);

// The fault of a child process that a test kills where a save is cut: after `n` bytes when
// `modo` is "bytes", else at step `n`, it prints "parado" for the parent and waits there for good.
// With `modo` "renombre" step `n` happens, and the kernel kills the child at the rename after
// it: for a SaveFile's commit, as the new bytes stand under their tagged name; nothing is printed.
FalloGuardado paradaDefinitiva(const QString &modo, qint64 n);

// From the call on, the kernel kills this process (SIGSYS, no core file) as it renames a file.
// False where the filter could not be installed.
bool matarAlRenombrar();

// The child's side of a kill test: runs `operar` under paradaDefinitiva(modo, n). A failure is
// printed to standard error (exit code 2); a run that got past the fault point prints
// "terminado".
int operarHastaLaParada(const QString &modo, qint64 n, const std::function<void()> &operar);

// The parent's side: reads the child's first line ("parado" or "terminado"), then kills it
// where it stands and waits for it. Returns that line; for a child the kernel killed, nothing.
QByteArray matarAlPararse(QProcess &hijo);

// Installs a hook for the length of a scope.
class ConFallo
{
public:
    explicit ConFallo(SaveFaultHook &hook) { installSaveFaultHook(&hook); }
    ~ConFallo() { installSaveFaultHook(nullptr); }
    ConFallo(const ConFallo &) = delete;
    ConFallo &operator=(const ConFallo &) = delete;
};

// The files of a store, byte for byte (a missing file has no value), and what its own reader
// makes of them.
struct FotoGuardado
{
    QMap<QString, std::optional<QByteArray>> archivos;
    QString leido;
    bool operator==(const FotoGuardado &) const = default;
};

// Fails one save at every write it makes (at its first byte, in its middle and at its last
// byte: a write cannot tell other places apart) and at every step it takes, once as a single
// failing write and once as a device that dies there, starting each time from the same saved
// state. A save that throws must leave the previous state (raw bytes untouched by a single
// failure, and after the reader ran in any case); a save that reports success must leave the
// new one. After a failure the same save without faults goes through. Stops at the first
// mismatch with a Qt Test failure.
struct BarridoGuardado
{
    QStringList archivos;
    std::function<void()> preparar; // the previous saved state, from scratch (run once)
    std::function<void()> guardar;  // the save under test, throwing Error on failure
    std::function<QString()> leer;  // the store read back through its own reader

    FotoGuardado foto() const;
    void ejecutar() const;
    // Bytes and steps of the save measured by the last ejecutar().
    mutable qint64 bytesMedidos = 0;
    mutable int pasosMedidos = 0;
};
