# SPDX-License-Identifier: GPL-3.0-or-later
# The diagram picture: QtGui only, no widgets, so its tests run on the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_library(kelvamor_diagram STATIC
  ${CMAKE_CURRENT_LIST_DIR}/diagram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagram.h
)
add_library(kelvamor::diagram ALIAS kelvamor_diagram)
target_include_directories(kelvamor_diagram PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kelvamor_diagram PUBLIC Qt6::Gui)
target_link_libraries(kelvamor_diagram PRIVATE kelvamor_warnings)
