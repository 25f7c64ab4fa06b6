// The process entry: the program's WinMain runs with the command line it ignores,
// then the application object releases the forms it owns.
#include "../Forms.h"

#include <QCoreApplication>

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

int main(int, char**) {
    char commandLine[] = "";
    const int exitCode = WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
    Application->Finalize();
    return exitCode;
}
