# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installed folder as an archive. `cmake --install <build> --prefix <dir>` lays
# the folder out (Tovrik with difficulty.txt beside it, the licences under LICENSES/,
# and what the platform's packages add); `cpack --config <build>/CPackConfig.cmake`
# packs the same folder into a .tar.gz on Linux, a .zip on Windows. What only one
# platform's packages need is in packaging/linux and packaging/windows.
include(GNUInstallDirs)
# The licences go with the program, which carries the pictures inside.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt
    DESTINATION LICENSES)
install(FILES ${PROJECT_SOURCE_DIR}/assets/LICENSES.md DESTINATION LICENSES RENAME pictures.md)

if(WIN32)
    # Windows players unpack a zip (one folder with Tovrik.exe and its file) or
    # run the installer.
    set(CPACK_GENERATOR ZIP)
    set(tovrik_package_system windows)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/NoticesAndInstaller.cmake)
else()
    set(CPACK_GENERATOR TGZ)
    set(tovrik_package_system ${CMAKE_SYSTEM_NAME})
    include(${CMAKE_CURRENT_LIST_DIR}/linux/PortableFolder.cmake)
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
