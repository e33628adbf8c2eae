/*
 * Forks a child whose standard output comes back through a pipe, and ties its life to the
 * parent's. iniciar sets the pid and the read end, primeraLinea reads from it, and matar resets
 * both, so it can be called again.
 */
#include "hijoprueba.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the child: ends it when the process that forked it ends, and at once if that happened
// before this ran.
void conElPadre(pid_t padre)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The signal covers only a parent that dies after prctl; an earlier death shows as a changed
    // parent pid.
    if (::getppid() != padre)
        ::_exit(1);
}

} // namespace

bool HijoPrueba::iniciar(const std::function<void()> &cuerpo)
{
    matar();
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return false;
    // Taken before the fork, since getpid in the child gives the child's own number.
    const pid_t padre = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        conElPadre(padre);
        ::dup2(tubo[1], STDOUT_FILENO);
        ::close_range(STDERR_FILENO + 1, ~0U, 0);
        cuerpo();
        ::_exit(1);
    }
    ::close(tubo[1]);
    if (m_pid < 0) {
        ::close(tubo[0]);
        return false;
    }
    m_lectura = tubo[0];
    return true;
}

QByteArray HijoPrueba::primeraLinea()
{
    QByteArray salida;
    while (m_lectura >= 0 && !salida.contains('\n')) {
        char trozo[64];
        const ssize_t n = ::read(m_lectura, trozo, sizeof trozo);
        // A read of 0 means the child's end closed; an interrupted read is tried again.
        if (n > 0)
            salida.append(trozo, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    return salida;
}

void HijoPrueba::matar()
{
    if (m_lectura >= 0) {
        ::close(m_lectura);
        m_lectura = -1;
    }
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

void acabaConLaPrueba(QProcess &proceso)
{
    const pid_t padre = ::getpid();
    proceso.setChildProcessModifier([padre] { conElPadre(padre); });
}
