// The process entry: the program's WinMain runs (its command line argument is empty: the
// arguments reach it through ParamCount and ParamStr), then the application object releases
// the forms it owns.
#include "../Forms.h"
#include "CommandLine.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

int main(int argc, char** argv) {
    KeepCommandLine(argc, argv);
    char commandLine[] = "";
    const int exitCode = WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
    Application->Finalize();
    return exitCode;
}
