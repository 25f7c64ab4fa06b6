// A program of the tests' own on the supplied entry point: it writes what ParamCount and
// ParamStr give, one line per index from -1 to ParamCount() + 1, "index hex-bytes", and the
// command line WinMain was given, "tail hex-bytes", and the application's title, "title
// hex-bytes", into the file that SCENIK_ARGUMENTS_FILE names, and exits with ParamCount().
#include "host/Forms.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void WriteHex(std::FILE* out, std::string_view bytes) {
    for (const char byte : bytes)
        std::fprintf(out, "%02x", static_cast<unsigned char>(byte));
    std::fprintf(out, "\n");
}

} // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const char* name = std::getenv("SCENIK_ARGUMENTS_FILE");
    std::FILE* out = name ? std::fopen(name, "w") : nullptr;
    if (!out)
        return -1;
    std::fprintf(out, "tail ");
    WriteHex(out, commandLine);
    std::fprintf(out, "title ");
    WriteHex(out, Application->Title().Bytes());
    for (int index = -1; index <= ParamCount() + 1; ++index) {
        std::fprintf(out, "%d ", index);
        WriteHex(out, ParamStr(index).Bytes());
    }
    std::fclose(out);
    return ParamCount();
}

#ifdef SCENIK_OWN_MAIN
// Built also as a program with a main() of its own, which hands the host no arguments.
int main() {
    char noCommandLine[] = "";
    return WinMain(nullptr, nullptr, noCommandLine, 0);
}
#endif
