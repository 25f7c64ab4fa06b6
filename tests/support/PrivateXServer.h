// An Xvfb of a test's own, so a program started by the test is the only client on it:
// its windows can be found without guessing, and no other test's windows cover them.
#pragma once

#include "tests/support/XWindowTools.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

class PrivateXServer {
public:
    PrivateXServer() {
        int displayPipe[2];
        if (pipe2(displayPipe, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, displayPipe[1], 3);
        char program[] = "Xvfb";
        char displayFd[] = "-displayfd";
        char three[] = "3";
        char screen[] = "-screen";
        char zero[] = "0";
        char size[] = "1280x1024x24";
        char noTcp[] = "-nolisten";
        char tcp[] = "tcp";
        char* argv[] = {program, displayFd, three, screen, zero, size, noTcp, tcp, nullptr};
        const int failed = posix_spawnp(&FPid, "Xvfb", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(displayPipe[1]);
        if (failed != 0) {
            FPid = -1;
            close(displayPipe[0]);
            return;
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd wait{displayPipe[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) > 0 && read(displayPipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(displayPipe[0]);
        if (number.empty())
            return;
        FName = ":" + number;
        FConnection = xtools::Connect(FName);
    }

    ~PrivateXServer() {
        xtools::Close(FConnection);
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool Ready() const { return FConnection != nullptr; }
    const std::string& Name() const { return FName; } // the DISPLAY value, ":N"
    xtools::Connection* Connection() const { return FConnection; }

private:
    pid_t FPid = -1;
    std::string FName;
    xtools::Connection* FConnection = nullptr;
};
