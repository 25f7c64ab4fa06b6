// Reads the fuzzer's bytes as numbers; past the end every read gives 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

    bool Empty() const { return FAt >= FSize; }
    std::size_t Left() const { return Empty() ? 0 : FSize - FAt; }

    std::uint8_t Byte() { return Empty() ? 0 : FData[FAt++]; }
    // `bytes` bytes, little-endian.
    std::uint64_t Number(int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(Byte()) << (8 * i);
        return value;
    }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Number(2)); }
    std::uint32_t Dword() { return static_cast<std::uint32_t>(Number(4)); }
    // Up to the next NUL byte (taken) or the end.
    std::string Text() {
        std::string text;
        while (!Empty()) {
            const char c = static_cast<char>(Byte());
            if (c == '\0')
                break;
            text += c;
        }
        return text;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FAt = 0;
};
