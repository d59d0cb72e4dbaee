#include "platform/process/DetachedProcess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kalmora::platform {

bool StartDetachedWithInput(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    // Everything the child needs is prepared before fork: after it, only
    // async-signal-safe calls.
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> store;
    store.push_back(path);
    for (const QString &a : arguments)
        store.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &s : store)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // A grandchild runs the program, so it is nobody's zombie and outlives us.
        const pid_t g = fork();
        if (g != 0)
            _exit(g < 0 ? 1 : 0);
        setsid();
        if (dup2(fds[0], STDIN_FILENO) < 0)
            _exit(127);
        execv(path.constData(), argv.data());
        _exit(127);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ok) {
        // A child that is already gone must not end us with SIGPIPE.
        sigset_t pipeSet, oldSet;
        sigemptyset(&pipeSet);
        sigaddset(&pipeSet, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
        qsizetype written = 0;
        while (written < input.size()) {
            const ssize_t n = write(fds[1], input.constData() + written, size_t(input.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = false;
                break;
            }
            written += n;
        }
        if (!ok && errno == EPIPE) {
            const timespec zero{0, 0};
            sigtimedwait(&pipeSet, nullptr, &zero);
        }
        pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
    }
    close(fds[1]);
    return ok;
}

} // namespace kalmora::platform
