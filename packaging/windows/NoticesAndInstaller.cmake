# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Windows: the licence notices of everything linked into Tovrik.exe, made after
# each link from the linker's map and the static Qt's attribution records and
# source package (notices.py), and the installer (target `setup`).
get_filename_component(tovrik_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
if(NOT IS_DIRECTORY "${tovrik_qt_prefix}/attribution" OR NOT IS_DIRECTORY "${tovrik_qt_prefix}/source")
    message(FATAL_ERROR "The Qt in ${tovrik_qt_prefix} keeps no attribution records or source package, "
        "so the packages could not carry its notices: build it with tools/windows-qt.sh.")
endif()
find_program(TOVRIK_PYTHON python3 REQUIRED)

set(tovrik_map ${CMAKE_BINARY_DIR}/Tovrik.map)
target_link_options(Tovrik PRIVATE "LINKER:-Map=${tovrik_map}")
set(tovrik_notices ${CMAKE_BINARY_DIR}/notices)
set(tovrik_notices_arguments --map ${tovrik_map} --qt ${tovrik_qt_prefix} --build ${CMAKE_BINARY_DIR})
set(TOVRIK_NOTICES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/notices.py)
file(GLOB tovrik_notices_modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.py
    ${CMAKE_CURRENT_LIST_DIR}/../licensing/*.py)
add_custom_command(OUTPUT ${tovrik_notices}/README
    COMMAND ${TOVRIK_PYTHON} ${TOVRIK_NOTICES_SCRIPT} generate ${tovrik_notices_arguments}
        --template ${CMAKE_CURRENT_LIST_DIR}/LICENSES-README.in --version ${PROJECT_VERSION}
        --out ${tovrik_notices}
    DEPENDS Tovrik ${tovrik_notices_modules} ${CMAKE_CURRENT_LIST_DIR}/LICENSES-README.in
    COMMENT "Licence notices of what Tovrik.exe links"
    VERBATIM)
add_custom_target(tovrik_notices ALL DEPENDS ${tovrik_notices}/README)
install(DIRECTORY ${tovrik_notices}/ DESTINATION LICENSES)

# The installer holds the same folder as the zip.
find_program(TOVRIK_MAKENSIS makensis)
set(tovrik_setup ${CMAKE_BINARY_DIR}/Tovrik-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}-setup.exe)
set(tovrik_setup_stage ${CMAKE_BINARY_DIR}/setup-stage)
if(TOVRIK_MAKENSIS)
    # What makes an installer but its version, its folder and its file; the
    # installer's test makes other versions with it.
    set(tovrik_makensis_command ${TOVRIK_MAKENSIS} -V2 -INPUTCHARSET UTF8
        -DICON=${PROJECT_SOURCE_DIR}/assets/pictures/tovrik-icon.ico
        -DLICENCE=${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
    set(TOVRIK_INSTALLER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Tovrik.nsi)
    add_custom_command(OUTPUT ${tovrik_setup}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${tovrik_setup_stage}
        COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${tovrik_setup_stage} --strip
        COMMAND ${tovrik_makensis_command} -DVERSION=${PROJECT_VERSION} -DSTAGE=${tovrik_setup_stage}
            -DOUTFILE=${tovrik_setup} ${TOVRIK_INSTALLER_SCRIPT}
        DEPENDS Tovrik tovrik_notices ${tovrik_notices}/README ${TOVRIK_INSTALLER_SCRIPT}
        COMMENT "The installer ${tovrik_setup}"
        VERBATIM)
    add_custom_target(setup DEPENDS ${tovrik_setup})
else()
    add_custom_target(setup
        COMMAND ${CMAKE_COMMAND} -E echo "makensis is missing: tools/install-deps.sh --windows installs it."
        COMMAND ${CMAKE_COMMAND} -E false)
endif()
