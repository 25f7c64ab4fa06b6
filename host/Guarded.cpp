// The error box for an exception that escapes a handler (see internal/Guarded.h).
#include "internal/Guarded.h"

#include "Forms.h"

namespace scenik::host {

void ShowCurrentException() noexcept {
    try {
        // With no exception being handled, this would call std::terminate.
        throw;
    } catch (const Exception& exception) {
        Application->ShowException(&exception);
    } catch (...) {
        const Exception unnamed("");
        Application->ShowException(&unnamed);
    }
}

} // namespace scenik::host
