// A program run by a test in a process of its own: chosen environment, captured
// standard error, and a bounded wait for its exit (it is killed if it does not end).
#pragma once

#include "tests/support/PollUntil.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

extern char** environ;

class CapturedProcess {
public:
    // The current environment with `set` applied; an empty value removes the variable.
    // The variables named in `setEmpty` are there with the empty string as their value.
    static std::vector<std::string> Environment(const std::map<std::string, std::string>& set,
                                                const std::set<std::string>& setEmpty = {}) {
        std::vector<std::string> result;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (!set.contains(name) && !setEmpty.contains(name))
                result.push_back(text);
        }
        for (const auto& [name, value] : set)
            if (!value.empty() && !setEmpty.contains(name))
                result.push_back(name + "=" + value);
        for (const std::string& name : setEmpty)
            result.push_back(name + "=");
        return result;
    }

    CapturedProcess(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment) {
        int errPipe[2];
        if (pipe2(errPipe, O_CLOEXEC) != 0) {
            FError = std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        const int failed =
            posix_spawn(&FPid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(errPipe[1]);
        FErrFd = errPipe[0];
        fcntl(FErrFd, F_SETFL, O_NONBLOCK);
        if (failed != 0) {
            FError = std::string("cannot start ") + program + ": " + std::strerror(failed);
            FPid = -1;
        }
    }

    ~CapturedProcess() {
        if (Running()) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        if (FErrFd >= 0)
            close(FErrFd);
    }
    CapturedProcess(const CapturedProcess&) = delete;
    CapturedProcess& operator=(const CapturedProcess&) = delete;

    bool Started() const { return FPid > 0; }
    const std::string& Error() const { return FError; }
    int Pid() const { return FPid; }

    // Whether the process still runs; reaps it once it has ended.
    bool Running() {
        DrainStderr();
        if (FPid <= 0 || FStatus)
            return false;
        int status = 0;
        if (waitpid(FPid, &status, WNOHANG) == FPid) {
            FStatus = status;
            DrainStderr();
            return false;
        }
        return true;
    }

    // The exit code once the process has ended by itself within `timeoutMs`; empty when
    // it ran on (it is then killed) or ended by a signal.
    std::optional<int> WaitForExit(int timeoutMs) {
        PollUntil([&] { return !Running(); }, timeoutMs, 10);
        if (Running()) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
            FPid = -1;
            return std::nullopt;
        }
        if (!FStatus || !WIFEXITED(*FStatus))
            return std::nullopt;
        return WEXITSTATUS(*FStatus);
    }

    // How the process ended, for failure messages.
    std::string Ending() const {
        if (!FStatus)
            return "still running or killed after the timeout";
        if (WIFSIGNALED(*FStatus))
            return std::string("killed by signal ") + strsignal(WTERMSIG(*FStatus));
        return "exit code " + std::to_string(WEXITSTATUS(*FStatus));
    }

    const std::string& Stderr() {
        DrainStderr();
        return FStderr;
    }

private:
    void DrainStderr() {
        if (FErrFd < 0)
            return;
        char buffer[4096];
        ssize_t got;
        while ((got = read(FErrFd, buffer, sizeof buffer)) > 0)
            FStderr.append(buffer, static_cast<std::size_t>(got));
    }

    pid_t FPid = -1;
    int FErrFd = -1;
    std::optional<int> FStatus;
    std::string FStderr;
    std::string FError;
};
