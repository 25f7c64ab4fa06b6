# The fuzz targets (tests/fuzz) with libFuzzer: SCENIK_FUZZ=ON, in a build of their own with
# clang (scripts/fuzz). Everything is then built with coverage for the fuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer; only the targets link libFuzzer itself. The normal test
# build replays their corpora without libFuzzer (tests/fuzz/ReplayMain.cpp).
option(SCENIK_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(SCENIK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "SCENIK_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
