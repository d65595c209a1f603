# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DSOURCE=<file> -DDESTINATION=<file> -P CopyIfMissing.cmake
if(NOT EXISTS "${DESTINATION}")
    configure_file("${SOURCE}" "${DESTINATION}" COPYONLY)
endif()
