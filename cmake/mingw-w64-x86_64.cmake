# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, so that
# std::thread and friends work as on Linux). Used for the static Qt and for the game.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOVRIK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVRIK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVRIK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVRIK_MINGW_TRIPLET}-windres)

# Qt's host tools (moc, rcc, uic) come from the Linux Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "Qt installation whose host tools are run")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "CMake packages of that Qt")

set(CMAKE_FIND_ROOT_PATH /usr/${TOVRIK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The static Qt for Windows lies outside the MinGW root; let find_package see it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOVRIK_WINDOWS_QT)
if(TOVRIK_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${TOVRIK_WINDOWS_QT}")
    list(APPEND CMAKE_PREFIX_PATH "${TOVRIK_WINDOWS_QT}")
endif()
