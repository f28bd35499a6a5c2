# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix, the
# variant with POSIX threads, which std::thread and std::mutex need). The programs are linked
# statically, so each .exe runs on its own, without MinGW's DLLs beside it. They and the tests
# run on this machine under Wine (wine64), through cmake/wine-run:
#
#   cmake --preset mingw64 && cmake --build --preset mingw64 && ctest --preset mingw64
#
# MinGW's long double is the x87 extended format, so the calculation runs on the x87 unit as
# on x86-64 Linux (the top-level CMakeLists.txt checks it at compile time).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELVAMOR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELVAMOR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVAMOR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVAMOR_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KELVAMOR_MINGW_TRIPLET})
# Programs (Python, Wine) are the build machine's; libraries, headers and CMake packages only
# the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static: libstdc++, libgcc and winpthread go into the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest and gtest_discover_tests run target programs through this: wine64 with a Wine prefix
# of the build directory's own (never the user's ~/.wine), made on first use.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine)
# Tests are listed when CTest starts, not at the end of each link, where a cold start of
# Wine on a busy machine can exceed gtest_discover_tests' five seconds.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
