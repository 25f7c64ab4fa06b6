// The program: two views, the first the main form. Both are shown; closing the first ends
// the program, closing the second hides it.
#include "Scena.h"

#include <scenik/host/Forms.h>

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        Application->Initialize();
        Application->CreateForm<TWidokZPrzodu>(&WidokZPrzodu);
        Application->CreateForm<TWidokZGory>(&WidokZGory);
        WidokZGory->Show();
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    } catch (...) {
        Exception unknown("");
        Application->ShowException(&unknown);
    }
    return 0;
}
