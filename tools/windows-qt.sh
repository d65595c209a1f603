#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds, once per machine, the static Qt for 64-bit Windows that the Windows build
# links: Debian's own qtbase source (the version of the Linux build's Qt), cross-built
# with MinGW-w64 and the Linux Qt's host tools. Prints the install prefix on stdout.
# A prefix whose stamp matches this recipe is reused as it is.
#
#   TOVRIK_WINDOWS_CACHE   where the toolchain lives (default ~/.cache/tovrik-windows)
#   CMAKE_BUILD_PARALLEL_LEVEL   how many jobs build it (default: one per core)
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
cache=${TOVRIK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tovrik-windows}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

log() { echo "windows-qt: $*" >&2; }
# phase NAME: logs the end of the phase before, with its time, and the start of NAME.
phase_started=$SECONDS
phase() {
    log "$1 (the step before took $((SECONDS - phase_started)) s)"
    phase_started=$SECONDS
}

"$project/tools/install-deps.sh" --windows >&2

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)   # e.g. 6.4.2+dfsg-10
upstream=${qt_version%%+*}
features=(
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
    # OpenGL and the dynamic GL switch go together, or the Windows plugin fails to build.
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
    # Debian's repack leaves out the Wintab headers the tablet support needs.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_static_runtime=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    # Only what the game and its tests use: a window with buttons, a slider, labels
    # and message boxes, PNG pictures, the Windows platform and style, the offscreen
    # platform (which needs FreeType) and accessibility. Text is drawn as before:
    # HarfBuzz kerns it, and DirectWrite draws it on a scaled screen (Direct2D stays
    # for that; only Direct2D 1.1 goes, which would build the Windows platform a
    # second time as a plugin of its own). The main window, tool and menu bars stay
    # (Qt 6.4's compatibility file includes them), and so do the spin box, tab bar,
    # list, tree and table views, which the Windows style draws without asking
    # whether they were built.
    -DFEATURE_direct2d1_1=OFF
    -DFEATURE_xmlstream=OFF -DFEATURE_proxymodel=OFF -DFEATURE_stringlistmodel=OFF
    -DFEATURE_filesystemwatcher=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_commandlineparser=OFF
    -DFEATURE_gestures=OFF
    -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF -DFEATURE_cssparser=OFF -DFEATURE_movie=OFF
    -DFEATURE_systemtrayicon=OFF -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_standarditemmodel=OFF -DFEATURE_filesystemmodel=OFF
    -DFEATURE_style_stylesheet=OFF -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF
    -DFEATURE_treewidget=OFF -DFEATURE_columnview=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_completer=OFF
    -DFEATURE_commandlinkbutton=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_textedit=OFF -DFEATURE_splashscreen=OFF -DFEATURE_splitter=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_combobox=OFF
    -DFEATURE_toolbox=OFF -DFEATURE_dockwidget=OFF -DFEATURE_mdiarea=OFF -DFEATURE_statusbar=OFF
    -DFEATURE_progressbar=OFF -DFEATURE_dial=OFF -DFEATURE_scroller=OFF -DFEATURE_graphicsview=OFF
    -DFEATURE_sizegrip=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_progressdialog=OFF
    -DFEATURE_inputdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF
)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -1)
# The prefix also keeps the source package and Qt's licence notices, which the Windows
# packages hand on; a prefix made without them is made anew.
# Qt 6.4 does not build every reduced set of features as it is; our patch to
# its source goes with the source package wherever that is handed on.
patch_file=$project/tools/windows-qt-reduced.patch
recipe=$(printf '%s\n' "qtbase $qt_version" "$compiler" "${features[@]}" "kept: source, attribution" \
    "$(sha256sum "$project/cmake/mingw-w64-x86_64.cmake" | cut -d' ' -f1)" \
    "patched: $(sha256sum "$patch_file" | cut -d' ' -f1)")
key=$(printf '%s' "$recipe" | sha256sum | cut -c1-12)
prefix="$cache/qt-$upstream-mingw-static-$key"

if [[ -f "$prefix/.complete" ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
work="$cache/work-$key"
rm -rf "$work"
mkdir -p "$work"

# The source comes through a private apt configuration; the system's sources stay as
# they are.
phase "fetching qt6-base $qt_version source"
# shellcheck source=debian-archive.sh
source "$project/tools/debian-archive.sh"
mirror=$(debian_mirror)
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
private_apt "$work/apt" \
    "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $codename main"
apt-get "${apt_private[@]}" -qq update >&2
(cd "$work" && apt-get "${apt_private[@]}" -qq source "qt6-base=$qt_version" >&2)
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "qt6-base-*")

# Kept for the packages, which must hand them on: the exact source package, and
# Qt's attribution records with the licence files they name.
mkdir -p "$work/kept/source"
mv "$work"/*.dsc "$work"/*.tar.* "$work/kept/source/"
cp "$patch_file" "$work/kept/source/"
patch --quiet -d "$source_dir" -p1 <"$patch_file"
python3 "$project/packaging/windows/attribution.py" keep --source "$source_dir" --target "$work/kept/attribution"

phase "configuring (static, x86_64-w64-mingw32)"
cmake -G Ninja -S "$source_dir" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    "${features[@]}" >"$work/configure.log" 2>&1 ||
    { tail -40 "$work/configure.log" >&2; exit 1; }

phase "building with $jobs jobs"
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }
phase "installing"
cmake --install "$work/build" >"$work/install.log" 2>&1 ||
    { tail -40 "$work/install.log" >&2; exit 1; }

mv "$work/kept/source" "$work/kept/attribution" "$prefix/"
printf '%s\n' "$recipe" >"$prefix/.complete"
rm -rf "$work"
phase "done: $prefix"
echo "$prefix"
