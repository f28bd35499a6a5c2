# SPDX-License-Identifier: GPL-3.0-or-later
# kelvamor_runnable(<target> <out-var>): a path that runs <target> on the build machine, for
# tests that start a program themselves (from a shell script, Python or std::system), where
# CTest's CMAKE_CROSSCOMPILING_EMULATOR does not reach. That is the program itself, or, when
# cross-compiling, a small script beside it that runs it through the emulator
# (qemu-aarch64 -L / for the aarch64 preset, cmake/aarch64-linux-gnu.cmake).
function(kelvamor_runnable target out_var)
  if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out_var} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  set(command "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR ITEMS "$<TARGET_FILE:${target}>")
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND command "'${word}' ")
  endforeach()
  set(wrapper "${CMAKE_CURRENT_BINARY_DIR}/${target}.emulated")
  file(GENERATE OUTPUT "${wrapper}"
       CONTENT "#!/bin/sh\nexec ${command}\"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  set(${out_var} "${wrapper}" PARENT_SCOPE)
endfunction()
