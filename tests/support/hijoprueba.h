#pragma once

#include <QByteArray>
#include <QProcess>
#include <functional>
#include <sys/types.h>

// A helper process a test starts (a copy of itself, forked), tied to the test: killed and waited
// for when the object goes, so a row that fails and returns early leaves nothing running, and
// killed by the system when the test process itself dies (PR_SET_PDEATHSIG). The child holds
// only a pipe to the parent as its standard output, and its standard error: no descriptor of the
// test's own locks or files stays open in it.
class HijoPrueba
{
public:
    HijoPrueba() = default;
    ~HijoPrueba() { matar(); }
    HijoPrueba(const HijoPrueba &) = delete;
    HijoPrueba &operator=(const HijoPrueba &) = delete;

    // Forks a child that runs `cuerpo`, then ends (_exit(1) when `cuerpo` returns). False when
    // it could not be started.
    bool iniciar(const std::function<void()> &cuerpo);
    // What the child wrote, up to and including its first line, or all it wrote before ending.
    QByteArray primeraLinea();
    void matar();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_lectura = -1;
};

// For a helper started with QProcess from the test's own program: the child dies with the test.
// QProcess's own destructor kills it when a failing row returns early.
void acabaConLaPrueba(QProcess &proceso);
