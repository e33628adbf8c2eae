#pragma once

#include "platform/http.h"
#include "platform/ui/busy.h"

#include <QString>
#include <functional>

class QWidget;

// How an update window stops its download: closing it while the download runs (its close box,
// Escape, "&Salir") asks the download to stop, and the window closes once the job has undone
// what it brought.
class DescargaCancelable
{
public:
    explicit DescargaCancelable(QWidget &ventana) : m_ventana(ventana) {}

    bool enCurso() const { return m_ocupada.isBusy(); }
    BusyState &ocupada() { return m_ocupada; }
    // What the requests of the job watch.
    Http::Cancel *cancelacion() { return &m_cancelar; }
    bool pedida() const { return m_cancelar.requested(); }

    // Nothing while a job runs; otherwise trabajo, busy, then the closing asked for meanwhile.
    void ejecutar(const std::function<void()> &trabajo);
    // For the window's closing: while a job runs it asks it to stop and returns true, and the
    // window stays open until the job ends.
    bool retener();

    // The folder of the server's query page `consulta` names: "" when it names none, when the
    // query failed (after its message) or when cancelada() says the player stopped it.
    QString carpetaDelServidor(const QString &consulta, const std::function<bool()> &cancelada);

private:
    QWidget &m_ventana;
    BusyState m_ocupada;
    Http::Cancel m_cancelar;
    bool m_cerrarAlTerminar = false;
};
