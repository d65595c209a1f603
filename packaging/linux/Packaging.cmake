# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Linux: the AppStream metadata that software centres read, under the same id as
# the desktop entry, and the licence folder's guide.
configure_file(${CMAKE_CURRENT_LIST_DIR}/io.github.tovrik.Tovrik.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/io.github.tovrik.Tovrik.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/io.github.tovrik.Tovrik.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${CMAKE_CURRENT_LIST_DIR}/LICENSES-README.in ${CMAKE_BINARY_DIR}/LICENSES-README @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/LICENSES-README DESTINATION LICENSES RENAME README)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/CC0-1.0.txt DESTINATION LICENSES)
