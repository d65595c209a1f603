# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The portable folder as an archive. `cmake --install <build> --prefix <dir>` lays
# the folder out (Tovrik with difficulty.txt beside it, the desktop entry and the
# icon under share/); `cpack --config <build>/CPackConfig.cmake` packs the same
# folder into a .tar.gz.
if(WIN32)
    # Windows players unpack a zip: one folder with Tovrik.exe and its file.
    set(CPACK_GENERATOR ZIP)
    set(tovrik_package_system windows)
else()
    set(CPACK_GENERATOR TGZ)
    set(tovrik_package_system ${CMAKE_SYSTEM_NAME})
endif()
set(CPACK_PACKAGE_NAME Tovrik)
set(CPACK_PACKAGE_VENDOR Tovrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "Tovrik-${PROJECT_VERSION}-${tovrik_package_system}-${CMAKE_SYSTEM_PROCESSOR}")
# One folder at the top, so unpacking never spills files into the current directory.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
