# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu, the window with
# Debian's own Qt for arm64 installed beside the machine's (multiarch: its libraries in
# /usr/lib/aarch64-linux-gnu, its moc, uic and rcc the machine's). The programs and tests run
# here under qemu-user, with the multiarch ARM64 libraries as the dynamic loader's:
#
#   cmake --preset aarch64 && cmake --build --preset aarch64 && ctest --preset aarch64
#
# long double is IEEE binary128 there, not the x87 format, so the calculation is built on
# SoftExtended (the top-level CMakeLists.txt chooses it).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch: the target's libraries, headers and CMake packages are in the machine's own
# tree under the target's triplet (/usr/lib/aarch64-linux-gnu, /usr/include/aarch64-linux-gnu),
# so the root of every search is / and the triplet keeps out the machine's own libraries.
# The cross compiler's C and C++ runtime (/usr/aarch64-linux-gnu) is found by the compiler.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /)
# Programs (Python, the emulator) are the build machine's; libraries, headers and CMake
# packages only the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (which Qt's packages ask for xkbcommon and the like) reads the target's .pc files
# only, and the arch-independent ones.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# Debian's Qt for arm64 is not a cross-built Qt: its CMake packages name the machine's
# /usr/lib/qt6/libexec/moc, uic and rcc (qt6-base-dev-tools, Multi-Arch: foreign) and want
# no QT_HOST_PATH. Whether it is there at all is checked right after project(), before Qt's
# own pages of messages (aarch64-linux-gnu-qt.cmake).
set(CMAKE_PROJECT_kelvamor_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu-qt.cmake)

# CTest and gtest_discover_tests run target programs through this. With libc6:arm64 (which
# Qt for arm64 brings) the ARM64 dynamic loader is /lib/ld-linux-aarch64.so.1, which finds Qt
# and the C++ runtime in /lib/aarch64-linux-gnu, and Qt its plugins in
# /usr/lib/aarch64-linux-gnu/qt6/plugins; a build without the window may have only the cross
# toolchain's own copy of the C and C++ runtime.
if(EXISTS /lib/ld-linux-aarch64.so.1)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
endif()
