# SPDX-License-Identifier: GPL-3.0-or-later
# Included right after project() by the ARM64 toolchain (aarch64-linux-gnu.cmake): the window
# needs Debian's Qt for arm64 beside the machine's own, and without it configuring stops
# with one line that says what to do.
if((NOT DEFINED KELVAMOR_BUILD_GUI OR KELVAMOR_BUILD_GUI) AND
   NOT EXISTS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake)
  # The leading blank keeps CMake from breaking the line.
  message(FATAL_ERROR " Qt 6 for arm64 is missing: run scripts/install-deps arm64 (it adds the arm64 architecture to dpkg), or configure with -DKELVAMOR_BUILD_GUI=OFF for the batch tool alone")
endif()
