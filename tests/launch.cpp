/*
 * Starts the built program, or any argv a test gives, as a child set up from a launch: its
 * standard descriptors, signals, working directory and environment. It then collects everything
 * the child writes to its output and error pipes, and its wait status. A child that fails before
 * exec exits 126, and a failed exec gives 127. Failures in the parent are reported in
 * outcome::failure.
 */
#include "launch.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "child.hpp"

std::vector<std::string> command()
{
    std::vector<std::string> argv;
    // Splits TRELK_RUNNER at whitespace; an empty runner adds no words, so the program itself is
    // argv[0].
    std::istringstream words(TRELK_RUNNER);
    for (std::string w; words >> w;)
        argv.push_back(w);
    argv.emplace_back(TRELK_EXE);
    return argv;
}

namespace {

std::string drain(int fd)
{
    std::string s;
    char buf[4096];
    ssize_t n;
    // Reads until end of file, retrying interrupted reads; any other read error ends the text
    // there.
    while ((n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            s.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return s;
}

} // namespace

outcome run(const launch& l)
{
    outcome o;
    // Held until run returns, so an ignored SIGCHLD cannot have the child reaped before waitpid
    // finds it.
    const sigchld_default waiting;
    int out[2], err[2], in[2];
    if (!waiting.set() || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
        pipe2(in, O_CLOEXEC) != 0) {
        o.failure = std::string("setting up: ") + std::strerror(errno);
        return o;
    }
    // made before the fork, so that the child allocates nothing
    std::vector<char*> argv;
    argv.reserve(l.argv.size() + 1);
    for (const auto& s : l.argv)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // standard input is empty: its writer is gone once the program runs
        const int stdout_fd = l.out == launch::capture ? out[1] :
                              l.out == launch::closed  ? -1 :
                                                         l.out;
        if (!set_standard(l.stdin_closed ? -1 : in[0], stdout_fd, err[1]) || !reset_signals() ||
            (l.ignore_sigpipe && signal(SIGPIPE, SIG_IGN) == SIG_ERR) ||
            (l.cwd && chdir(l.cwd) != 0))
            _exit(126);
        char* no_env[] = {nullptr};
        execve(argv[0], argv.data(), l.empty_env ? no_env : environ);
        _exit(127);
    }
    // The parent closes each write end so that drain sees end of file once the child is done. It
    // also closes both ends of the input pipe, so the child reads end of file at once.
    for (int fd : {in[0], in[1], out[1], err[1]})
        close(fd);
    if (pid < 0) {
        o.failure = std::string("fork: ") + std::strerror(errno);
        close(out[0]);
        close(err[0]);
        return o;
    }
    o.out = drain(out[0]);
    o.err = drain(err[0]);
    pid_t waited;
    while ((waited = waitpid(pid, &o.status, 0)) < 0 && errno == EINTR) { }
    // When waitpid fails, waited is -1 and status holds nothing from the child.
    if (waited != pid)
        o.failure = std::string("waitpid: ") + std::strerror(errno);
    return o;
}

bool exited(const outcome& o, int code)
{
    return WIFEXITED(o.status) && WEXITSTATUS(o.status) == code;
}
