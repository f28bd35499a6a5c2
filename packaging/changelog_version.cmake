# SPDX-License-Identifier: GPL-3.0-or-later
# The newest entry of debian/changelog must be the project's version: dpkg-buildpackage takes
# the package's version from it, CMake everything else (the programs' --version, the man
# pages, the AppStream release), and the two must not drift apart.
#
# Included by packaging/CMakeLists.txt, which checks at configure time; or run by itself:
#   cmake -DKELVAMOR_SOURCE_DIR=<tree> -P packaging/changelog_version.cmake
# which reads the version from <tree>/CMakeLists.txt's project() (scripts/package does so
# before it builds anything). Either way a mismatch ends with one line that says what to do.

# The version of the newest entry of `changelog`, in `out`; an empty text and `problem` set
# when the file is missing or its first line is no entry's heading.
function(kelvamor_changelog_version changelog out problem)
  set(${out} "" PARENT_SCOPE)
  set(${problem} "" PARENT_SCOPE)
  if(NOT EXISTS "${changelog}")
    set(${problem} "debian/changelog is missing: it gives the Debian package its version"
        PARENT_SCOPE)
    return()
  endif()
  file(STRINGS "${changelog}" heading LIMIT_COUNT 1)
  # "kelvamor (1.2.0) unstable; urgency=medium": package, version, distributions, options.
  if(NOT heading MATCHES "^[a-z0-9][a-z0-9.+-]+ \\(([^ ()]+)\\) [^;]+;")
    set(${problem}
        "debian/changelog does not start with an entry's heading such as 'kelvamor (1.2.0) unstable; urgency=medium': ${heading}"
        PARENT_SCOPE)
    return()
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Stops with one line when the newest entry of `changelog` is not `version`.
function(kelvamor_check_changelog changelog version)
  kelvamor_changelog_version("${changelog}" newest problem)
  if(NOT problem AND NOT newest STREQUAL version)
    # A native package's version is the project's own, with no epoch and no Debian
    # revision: anything else in the heading differs from project() all the same.
    if(newest VERSION_GREATER version)
      set(problem
          "debian/changelog's newest entry is ${newest}, but project() in CMakeLists.txt says ${version}: raise the project's version to ${newest}, or take that entry out")
    else()
      set(problem "debian/changelog has no entry for ${version}: add one (dch -v ${version}, or by hand)")
    endif()
  endif()
  if(problem)
    # The leading blank keeps CMake from breaking the line.
    message(FATAL_ERROR " ${problem}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT KELVAMOR_SOURCE_DIR)
    message(FATAL_ERROR " usage: cmake -DKELVAMOR_SOURCE_DIR=<tree> -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  file(READ "${KELVAMOR_SOURCE_DIR}/CMakeLists.txt" top)
  if(NOT top MATCHES "project\\([a-z]+[ \n]+VERSION[ \n]+([0-9.]+)")
    message(FATAL_ERROR " ${KELVAMOR_SOURCE_DIR}/CMakeLists.txt has no project(... VERSION x.y.z ...)")
  endif()
  kelvamor_check_changelog("${KELVAMOR_SOURCE_DIR}/debian/changelog" "${CMAKE_MATCH_1}")
endif()
