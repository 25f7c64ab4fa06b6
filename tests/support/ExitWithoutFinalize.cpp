// A program of the tests' own that starts the application and ends with exit(0) from the
// middle of its work, without Application->Finalize(): it must still exit with 0.
#include "host/Forms.h"

#include <cstdlib>

int main() {
    Application->Initialize();
    std::exit(0);
}
