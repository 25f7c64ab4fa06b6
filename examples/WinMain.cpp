// The program: create the main form and run the message loop; an exception that escapes
// is shown in a box. Scenik::Main supplies main(), which calls this.
#include "Kolumna.h"

#include <scenik/host/Forms.h>

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        Application->Initialize();
        Application->CreateForm<TKolumna>(&Kolumna);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    } catch (...) {
        Exception unknown("");
        Application->ShowException(&unknown);
    }
    return 0;
}
