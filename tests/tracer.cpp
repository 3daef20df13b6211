#include "tracer.hpp"

#include "child.hpp"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include <elf.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The entry point and `symbol`'s value as the file gives them (before the
// load base is added); 0 for a symbol that is not there.
bool read_elf(const std::string& path, const std::string& symbol, std::uint64_t& entry,
              std::uint64_t& value, std::string& error)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot be read: " + std::strerror(errno);
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(f), {}};
    Elf64_Ehdr eh;
    if (bytes.size() < sizeof eh || bytes.compare(0, SELFMAG, ELFMAG) != 0 ||
        bytes[EI_CLASS] != ELFCLASS64) {
        error = path + ": not a 64-bit ELF file";
        return false;
    }
    std::memcpy(&eh, bytes.data(), sizeof eh);
    entry = eh.e_entry;
    value = 0;
    const auto section = [&](std::size_t i) {
        Elf64_Shdr sh{};
        const std::size_t at = eh.e_shoff + i * sizeof sh;
        if (at + sizeof sh <= bytes.size())
            std::memcpy(&sh, bytes.data() + at, sizeof sh);
        return sh;
    };
    for (std::size_t i = 0; !symbol.empty() && i < eh.e_shnum; ++i) {
        const Elf64_Shdr sh = section(i);
        if (sh.sh_type != SHT_SYMTAB || sh.sh_entsize != sizeof(Elf64_Sym))
            continue;
        const Elf64_Shdr names = section(sh.sh_link);
        for (std::size_t at = sh.sh_offset; at + sizeof(Elf64_Sym) <= sh.sh_offset + sh.sh_size &&
                                            at + sizeof(Elf64_Sym) <= bytes.size();
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym s;
            std::memcpy(&s, bytes.data() + at, sizeof s);
            const std::size_t name = names.sh_offset + s.st_name;
            if (name < bytes.size() && symbol == bytes.c_str() + name && s.st_value != 0)
                value = s.st_value;
        }
    }
    return true;
}

// Where the kernel put the program's entry point: the load base is the
// difference from the file's.
std::uint64_t runtime_entry(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/auxv", std::ios::binary);
    Elf64_auxv_t a;
    while (f.read(reinterpret_cast<char*>(&a), sizeof a) && a.a_type != AT_NULL)
        if (a.a_type == AT_ENTRY)
            return a.a_un.a_val;
    return 0;
}

// Whether `bytes`, the start of an instruction, are a string instruction with a
// repeat prefix (REP, REPE or REPNE, before any REX prefix).
bool rep_string(unsigned bytes)
{
    const unsigned prefix = bytes & 0xFF;
    unsigned op = bytes >> 8 & 0xFF;
    if (prefix != 0xF3 && prefix != 0xF2)
        return false;
    if ((op & 0xF0) == 0x40) // REX
        op = bytes >> 16 & 0xFF;
    return (op >= 0xA4 && op <= 0xA7) || (op >= 0xAA && op <= 0xAF) || (op >= 0x6C && op <= 0x6F);
}

// Whether the process has a handler for `sig`, from the caught-signals mask
// that the kernel shows for it.
bool catches(pid_t pid, int sig)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("SigCgt:", 0) == 0)
            return std::stoull(line.substr(7), nullptr, 16) >> (sig - 1) & 1;
    return false;
}

// SIGCHLD blocked while the object lives: the one that each stop of the child
// sends stays pending until wait_for() takes it.
class sigchld_blocked {
public:
    sigchld_blocked()
    {
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGCHLD);
        sigprocmask(SIG_BLOCK, &s, &old_);
    }
    ~sigchld_blocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    sigchld_blocked(const sigchld_blocked&) = delete;
    sigchld_blocked& operator=(const sigchld_blocked&) = delete;

private:
    sigset_t old_{};
};

// Waits at most `seconds` for the child to stop or end: what waitpid gives,
// or 0 when it did neither in time.
pid_t wait_for(pid_t pid, int& status, int seconds)
{
    sigset_t chld;
    sigemptyset(&chld);
    sigaddset(&chld, SIGCHLD);
    const timespec limit{seconds, 0};
    for (;;) {
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got != 0)
            return got;
        if (sigtimedwait(&chld, nullptr, &limit) < 0 && errno == EAGAIN)
            return 0;
    }
}

} // namespace

trace_result trace(const std::string& program, const std::string& symbol,
                   const trace_limits& limits)
{
    trace_result t;
    std::uint64_t entry = 0, value = 0;
    if (!read_elf(program, symbol, entry, value, t.error))
        return t;
    if (!symbol.empty() && value == 0) {
        t.error = program + ": no symbol " + symbol;
        return t;
    }

    // The child reports a failure before exec through this pipe; exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        t.error = std::string("pipe: ") + std::strerror(errno);
        return t;
    }
    const sigchld_default waiting;
    if (!waiting.set()) {
        t.error = std::string("sigaction: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return t;
    }
    const sigchld_blocked blocked;
    const pid_t pid = fork();
    if (pid == 0) {
        // a known start: its standard descriptors on /dev/null, no signal blocked or ignored
        const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
        int why[2] = {0, 0};
        if (null < 0 || !set_standard(null, null, null) || !reset_signals())
            why[0] = 2;
        else if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            why[0] = 1;
        else
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        why[1] = errno;
        [[maybe_unused]] const auto n = write(report[1], why, sizeof why);
        _exit(127);
    }
    close(report[1]);
    int why[2] = {0, 0};
    const ssize_t got = read(report[0], why, sizeof why);
    close(report[0]);
    if (pid < 0 || got > 0) {
        if (got > 0 && why[0] == 1)
            t.refused = true;
        t.error = std::string(pid < 0     ? "fork" :
                              why[0] == 1 ? "ptrace" :
                              why[0] == 2 ? "setting up the child" :
                                            "exec") +
                  ": " + std::strerror(pid < 0 ? errno : why[1]);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
        return t;
    }

    // From here on every way out kills the child and reaps it.
    const auto give_up = [&t, pid](std::string why) {
        t.error = std::move(why);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return t;
    };
    const auto wait_step = [&](int& status) {
        const pid_t waited = wait_for(pid, status, limits.seconds_in_one_step);
        if (waited == 0)
            return std::to_string(limits.seconds_in_one_step) +
                   " s without an instruction completing: the program blocks";
        return waited == pid ? std::string() : std::string("waitpid: ") + std::strerror(errno);
    };

    // Stopped by the exec's SIGTRAP, before the new program's first instruction.
    int status;
    if (const std::string e = wait_step(status); !e.empty())
        return give_up(e);
    if (!WIFSTOPPED(status)) { // it has ended, and waitpid reaped it
        // A system-call filter that kills what calls ptrace (or exec) does so
        // with SIGSYS: the host's refusal, before the program ran at all.
        t.refused = WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS;
        t.error = t.refused ? "killed by SIGSYS before exec, as a system-call filter kills" :
                              "the program did not stop after exec (wait status " +
                                  std::to_string(status) + ")";
        return t;
    }
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_EXITKILL);
    const std::uint64_t start = runtime_entry(pid);
    if (start == 0)
        return give_up("no entry point in the program's auxiliary vector");
    const std::uint64_t watch = value ? start - entry + value : 0;

    trace_counts& c = t.counts;
    int signal = 0;
    long steps = 0;
    for (;;) {
        // The instruction about to run, and what it would count as.
        user_regs_struct regs;
        if (ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0)
            return give_up(std::string("PTRACE_GETREGS: ") + std::strerror(errno));
        errno = 0;
        const long word = ptrace(PTRACE_PEEKTEXT, pid, regs.rip, nullptr);
        const unsigned bytes = errno == 0 ? static_cast<unsigned>(word) : 0;
        const auto retired = [&] {
            ++c.instructions;
            c.reached += regs.rip == watch;
            c.cpuid += (bytes & 0xFFFF) == 0xA20F;
            if ((bytes & 0xFFFF) == 0x050F)
                c.syscalls.push_back(static_cast<long>(regs.rax));
        };
        // A step that hands a caught signal on stops at the handler's entry
        // with nothing run; one that hands on an ignored signal runs an instruction.
        const bool to_handler = signal != 0 && catches(pid, signal);

        // Each step runs one instruction at most (or one repetition of one).
        if (steps++ == limits.steps)
            return give_up("gave up after " + std::to_string(limits.steps) +
                           " steps: the program runs far longer than any real run");
        ptrace(PTRACE_SINGLESTEP, pid, nullptr, signal);
        if (const std::string e = wait_step(status); !e.empty())
            return give_up(e);
        if (WIFEXITED(status)) { // the last instruction ran and ended the process
            retired();
            break;
        }
        if (WIFSIGNALED(status))
            break;
        // A signal other than the step's own trap stopped the process before
        // the instruction ran (or as it faulted); it is handed on with the next step.
        signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
        if (signal != 0 || to_handler)
            continue;
        // A string instruction with a repeat prefix stops after each repetition
        // at the same address; it is one instruction, counted when it is done.
        if (rep_string(bytes)) {
            user_regs_struct now;
            if (ptrace(PTRACE_GETREGS, pid, nullptr, &now) != 0)
                return give_up(std::string("PTRACE_GETREGS: ") + std::strerror(errno));
            if (now.rip == regs.rip)
                continue;
        }
        retired();
    }
    c.status = status;
    return t;
}
