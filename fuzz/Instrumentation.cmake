# Included by the top-level CMakeLists.txt before any library is defined, so that the engine and
# the game are built with the coverage instrumentation libFuzzer steers by and with the
# sanitizers that turn silent memory errors and undefined behaviour into findings.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TESSALY_BUILD_FUZZERS needs clang (libFuzzer), e.g. "
                        "CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz "
                        "-DTESSALY_BUILD_FUZZERS=ON -DTESSALY_BUILD_TESTS=OFF "
                        "-DTESSALY_BUILD_BENCHMARKS=OFF")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
