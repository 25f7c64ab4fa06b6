// ParamCount and ParamStr over an arbitrary argv: the fuzzer's bytes split at each NUL
// into arguments (empty ones, ill-formed UTF-8, very long ones), the first byte's low bit
// choosing an argv with no program name at all (argc 0, as execve allows). Each argument
// reads back as iconv converts it (TextOracle.h), ParamStr(0) is the executable's path,
// and every other index gives "".
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/TextOracle.h"

#include "host/SysUtils.h"
#include "host/qt/CommandLine.h"

#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string ExecutablePath() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TextOracle oracle;
    FUZZ_CHECK(oracle.Ready(), "glibc has no UTF-8 or CP1250 converter");
    const bool noProgramName = size > 0 && (data[0] & 1);
    std::vector<std::string> words{"program"};
    for (std::size_t at = size > 0 ? 1 : 0; at < size;) {
        std::size_t end = at;
        while (end < size && data[end] != 0)
            ++end;
        words.emplace_back(reinterpret_cast<const char*>(data + at), end - at);
        at = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = noProgramName ? 0 : static_cast<int>(words.size());
    scenik::host::KeepCommandLine(argc, noProgramName ? argv.data() + words.size() : argv.data());

    const int count = noProgramName ? 0 : static_cast<int>(words.size()) - 1;
    FUZZ_CHECK(scenik::host::ParamCount() == count,
               std::to_string(scenik::host::ParamCount()) + " for " + std::to_string(count));
    for (int i = 1; i <= count; ++i) {
        const std::string expected = oracle.ToAnsi(words[static_cast<std::size_t>(i)]);
        FUZZ_CHECK(scenik::host::ParamStr(i).Bytes() == expected, "argument " + std::to_string(i));
        FUZZ_CHECK(scenik::host::ParamStr(i).Bytes() == expected,
                   "argument " + std::to_string(i) + " the second time");
    }
    FUZZ_CHECK(scenik::host::ParamStr(0).Bytes() == oracle.ToAnsi(ExecutablePath()),
               "the program's path");
    for (const int outside : {-1, count + 1, count + 2, INT_MIN, INT_MAX})
        FUZZ_CHECK(scenik::host::ParamStr(outside).Bytes().empty(),
                   "index " + std::to_string(outside));
    return 0;
}
