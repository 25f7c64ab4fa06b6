// Shell commands and files for the tests that build, install and package: a command's
// exit status and output, a path quoted for the shell, a file's whole text.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace shell {

struct Output {
    int status = -1;  // as pclose gives it: 0 when the command succeeded
    std::string text; // standard output and standard error
};

inline Output Run(const std::string& command) {
    Output output;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output.text += buffer;
        output.status = pclose(pipe);
    }
    return output;
}

inline std::string Quoted(const std::filesystem::path& path) {
    // Built up in place: GCC 12 sees a false -Wrestrict in "'" + path.string() + "'".
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace shell
