// The process entry: the program's WinMain runs with the command line after the program's
// own name, as Windows hands it over, then the application object releases its forms.
#include "../Forms.h"

namespace {

// The command line without its first word, the program, which may be quoted.
LPSTR ArgumentsOf(LPSTR commandLine) {
    char* at = commandLine;
    if (*at == '"') {
        ++at;
        while (*at && *at != '"')
            ++at;
        if (*at == '"')
            ++at;
    } else {
        while (*at && *at != ' ' && *at != '\t')
            ++at;
    }
    while (*at == ' ' || *at == '\t')
        ++at;
    return at;
}

} // namespace

int main() {
    const int exitCode =
        WinMain(GetModuleHandleW(nullptr), nullptr, ArgumentsOf(GetCommandLineA()), SW_SHOWDEFAULT);
    Application->Finalize();
    return exitCode;
}
