// An Xvfb of a test's own, so a program started by the test is the only client on it:
// its windows can be found without guessing, and no other test's windows cover them.
#pragma once

#include "tests/support/XWindowTools.h"
#include "tests/support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// Starts Xvfb on a randomly numbered display, waits for it to answer and opens one connection to
// it. The object owns both the process and the connection and ends them in its destructor.
extern char** environ;

class PrivateXServer {
public:
    PrivateXServer() {
        // A number may already be in use, so a failed start is cleaned up and another is tried, up
        // to 20 times. FName is set only on success, which also ends the loop.
        for (int attempt = 0; attempt < 20 && FName.empty(); ++attempt) {
            const int number = RandomDisplayNumber();
            const std::string name = DisplayName(number);
            if (Spawn(name) && AwaitXServer(number, FPid))
                FName = name;
            else
                Stop();
        }
        if (!FName.empty())
            FConnection = xtools::Connect(FName);
    }

    ~PrivateXServer() {
        // The connection is closed while its server is still running.
        xtools::Close(FConnection);
        Stop();
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // False when no server came up or when the connection failed.
    bool Ready() const { return FConnection != nullptr; }
    const std::string& Name() const { return FName; } // the DISPLAY value, ":N"
    xtools::Connection* Connection() const { return FConnection; }

private:
    bool Spawn(const std::string& name) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string display = name;
        char program[] = "Xvfb";
        char screen[] = "-screen";
        char zero[] = "0";
        std::string size = DefaultScreen();
        char noTcp[] = "-nolisten";
        char tcp[] = "tcp";
        char noReset[] = "-noreset";
        char* argv[] = {program, display.data(), screen, zero, size.data(), noTcp,
                        tcp,     noReset,        nullptr};
        const int failed = posix_spawnp(&FPid, "Xvfb", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // After a failed spawn the pid's content is unspecified, so it is reset before Stop can
        // use it.
        if (failed != 0)
            FPid = -1;
        return FPid > 0;
    }

    void Stop() {
        // The check matters because kill with pid -1 would signal every process this one may
        // signal. Waiting without a time limit reaps the child, so no zombie is left.
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
        FPid = -1;
    }

    pid_t FPid = -1;
    std::string FName;
    xtools::Connection* FConnection = nullptr;
};
