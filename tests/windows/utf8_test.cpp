// UTF-8 texts as the forms' Windows-1250 bytes and back, on the Win32 host.
#include "tests/support/Utf8Checks.h"
