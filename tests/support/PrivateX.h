// Child processes for tests, and an X server of a test's own (Xvfb), so that real input,
// a window manager or a program under test touch no other test on the shared display.
// Children are killed when the test process dies, and stopped when their object goes.
#pragma once

#include "tests/support/PollUntil.h"
#include "tests/support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ChildProcess {
public:
    // Starts `argv` (looked up in PATH) with `environment` added to this process's.
    // `keepFd` stays open in the child; its output goes to `logPath`, or to /dev/null.
    explicit ChildProcess(std::vector<std::string> argv,
                          std::vector<std::pair<std::string, std::string>> environment = {},
                          int keepFd = -1, const std::string& logPath = "") {
        const pid_t parent = getpid();
        FPid = fork();
        if (FPid != 0)
            return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const int null = open("/dev/null", O_RDWR);
        const int log =
            logPath.empty() ? null : open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(null, STDIN_FILENO);
        dup2(log >= 0 ? log : null, STDOUT_FILENO);
        dup2(log >= 0 ? log : null, STDERR_FILENO);
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != keepFd)
                close(fd);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (std::string& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return FPid; }
    bool Started() const { return FPid > 0; }

    // Waits up to `timeoutMs` for the child to end; true when it has, with its exit status.
    bool Wait(int timeoutMs, int* status = nullptr) {
        bool lost = false; // waitpid failed: the child is not ours to wait for
        const bool ended = PollUntil(
            [&] {
                if (FPid <= 0)
                    return true;
                int raw = 0;
                const pid_t done = waitpid(FPid, &raw, WNOHANG);
                if (done == FPid) {
                    FPid = 0;
                    FStatus = raw;
                    return true;
                }
                lost = done < 0;
                return lost;
            },
            timeoutMs, 10);
        if (!ended || lost)
            return false;
        if (status)
            *status = FStatus;
        return true;
    }

    // Asks the child to end (SIGTERM), and kills it if it does not.
    void Stop() {
        if (FPid <= 0)
            return;
        kill(FPid, SIGTERM);
        if (!Wait(3000)) {
            kill(FPid, SIGKILL);
            Wait(3000);
        }
    }

private:
    pid_t FPid = -1;
    int FStatus = 0;
};

class PrivateXServer {
public:
    explicit PrivateXServer(const std::string& screen = DefaultScreen()) {
        for (int attempt = 0; attempt < 20 && FName.empty(); ++attempt) {
            const int number = RandomDisplayNumber();
            FServer = std::make_unique<ChildProcess>(
                std::vector<std::string>{"Xvfb", DisplayName(number), "-screen", "0", screen,
                                         "-nolisten", "tcp", "-noreset"});
            if (FServer->Started() && AwaitXServer(number, FServer->Pid()))
                FName = DisplayName(number);
            else
                FServer.reset();
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // The display name, such as ":7"; empty when the server did not start.
    const std::string& Name() const { return FName; }
    // The server's process, for a test that takes the display away.
    pid_t Pid() const { return FServer ? FServer->Pid() : -1; }

private:
    std::unique_ptr<ChildProcess> FServer;
    std::string FName;
};
