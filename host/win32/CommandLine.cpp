// ParamCount and ParamStr: the process's command line as the system splits it.
#include "../SysUtils.h"

#include "System.h"
#include "Text.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace scenik::host {

namespace {

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The words after the program's own, split by the system's rules (CommandLineToArgvW).
// The C runtime's split for main() differs on a few lines: quotes inside the program's
// name, text right after a quoted program name, and a doubled quote inside a quoted word.
const std::vector<std::wstring>& Arguments() {
    static const std::vector<std::wstring> arguments = [] {
        std::vector<std::wstring> words;
        int count = 0;
        if (LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count)) {
            words.assign(list + (count > 0 ? 1 : 0), list + count);
            LocalFree(list);
        }
        return words;
    }();
    return arguments;
}

} // namespace

int ParamCount() {
    return static_cast<int>(Arguments().size());
}

AnsiString ParamStr(int Index) {
    if (Index == 0)
        return FromWide(ProgramPath());
    if (Index < 0 || Index > ParamCount())
        return AnsiString();
    return FromWide(Arguments()[static_cast<std::size_t>(Index - 1)]);
}

} // namespace scenik::host
