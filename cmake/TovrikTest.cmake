# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# tovrik_add_test(<name> SOURCES ... LIBS ...): one QtTest program, run headless,
# with the test doubles of tests/support.
function(tovrik_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tovrik_testsupport Qt6::Test ${ARG_LIBS})
    if(WIN32)
        # A static Qt carries only the platforms it is told to.
        qt_import_plugins(${name} INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    # Wine hands a QT_ variable on to a Windows program only under a WINE prefix.
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;WINEQT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endfunction()
