# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu. The programs and
# tests run on this machine under qemu-user, with the ARM64 libraries of the cross toolchain
# as the root of the dynamic loader's search:
#
#   cmake --preset aarch64 && cmake --build --preset aarch64 && ctest --preset aarch64
#
# long double is IEEE binary128 there, not the x87 format, so the calculation is built on
# SoftExtended (the top-level CMakeLists.txt chooses it).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(KELVAMOR_AARCH64_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${KELVAMOR_AARCH64_SYSROOT})
# Programs (Python, the emulator) are the build machine's; libraries, headers and CMake
# packages only the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest and gtest_discover_tests run target programs through this.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${KELVAMOR_AARCH64_SYSROOT})
