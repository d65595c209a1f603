# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Linux: the desktop menu entry, its icon and the script that puts them into the
# player's own menu with the folder's path; the AppStream metadata that software
# centres read, under the same id as the desktop entry; the licence folder's guide;
# the player's short German guide; and the portable folder.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/io.github.tovrik.Tovrik.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pictures/tovrik-icon.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
    RENAME tovrik.png)
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/add-to-menu.sh DESTINATION .)
configure_file(${CMAKE_CURRENT_LIST_DIR}/io.github.tovrik.Tovrik.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/io.github.tovrik.Tovrik.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/io.github.tovrik.Tovrik.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(RUNTIME "Tovrik links Qt 6 and the C++ run-time of the system it runs on; this folder holds
no copy of them. On Debian their notices are in /usr/share/doc/libqt6core6,
libqt6gui6, libqt6widgets6 and libstdc++6, each in its file \"copyright\".")
configure_file(${CMAKE_CURRENT_LIST_DIR}/LICENSES-README.in ${CMAKE_BINARY_DIR}/LICENSES-README @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/LICENSES-README DESTINATION LICENSES RENAME README)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/CC0-1.0.txt DESTINATION LICENSES)
# The player's first read: how to start, the menu entry, why the folder must stay
# writable, where the licences are.
configure_file(${CMAKE_CURRENT_LIST_DIR}/LIESMICH.txt.in ${CMAKE_BINARY_DIR}/LIESMICH.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/LIESMICH.txt DESTINATION .)

# The installed program looks into lib/ beside itself first, for every library of
# the process: an RPATH, unlike a RUNPATH, also serves the libraries that Qt's own
# libraries and plugins need. Where lib/ does not exist (a folder that uses the
# system's Qt) the system's libraries are found as usual.
# Built with it too: a build-tree RPATH that the install step rewrites would be
# CMake's padding, a row of empty entries, which the loader reads as the working
# directory, whatever folder the program is started from.
set_target_properties(Tovrik PROPERTIES INSTALL_RPATH "$ORIGIN/lib" BUILD_WITH_INSTALL_RPATH ON)
target_link_options(Tovrik PRIVATE LINKER:--disable-new-dtags)

# The portable folder, what a Linux player downloads: the installed folder with the
# Qt this build uses beside the program (portable.py), packed as
# Tovrik-<version>-linux-x86_64.tar.gz. `cmake --build <build> --target portable`.
find_program(TOVRIK_PYTHON python3)
set(tovrik_portable_name Tovrik-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(tovrik_portable_folder ${CMAKE_BINARY_DIR}/portable/${tovrik_portable_name})
set(TOVRIK_PORTABLE_ARCHIVE ${CMAKE_BINARY_DIR}/${tovrik_portable_name}.tar.gz)
set(TOVRIK_PORTABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/portable.py)
if(TOVRIK_PYTHON)
    add_custom_target(portable
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/portable
        COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${tovrik_portable_folder} --strip
        COMMAND ${TOVRIK_PYTHON} ${TOVRIK_PORTABLE_SCRIPT} bundle --folder ${tovrik_portable_folder}
            --qt-plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}
            --template ${CMAKE_CURRENT_LIST_DIR}/LICENSES-README.in --version ${PROJECT_VERSION}
        COMMAND ${TOVRIK_PYTHON} ${TOVRIK_PORTABLE_SCRIPT} check --folder ${tovrik_portable_folder}
        COMMAND ${TOVRIK_PYTHON} ${TOVRIK_PORTABLE_SCRIPT} pack --folder ${tovrik_portable_folder}
            --archive ${TOVRIK_PORTABLE_ARCHIVE}
        COMMENT "The portable folder ${TOVRIK_PORTABLE_ARCHIVE}"
        VERBATIM)
    add_dependencies(portable Tovrik)
else()
    add_custom_target(portable
        COMMAND ${CMAKE_COMMAND} -E echo "python3 is missing: tools/install-deps.sh --test installs it."
        COMMAND ${CMAKE_COMMAND} -E false)
endif()
