#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# tools/release.sh [FOLDER]: builds every artefact of a release from the committed
# tree into FOLDER (default dist/Tovrik-<version>):
#   Tovrik-<version>-linux-x86_64.tar.gz        the portable folder for Linux, with its Qt
#   Tovrik-<version>-windows-x86_64.zip         the portable folder for Windows
#   Tovrik-<version>-windows-x86_64-setup.exe   the Windows installer
#   Tovrik-<version>-source.tar.gz              the tree at this commit (git archive)
#   qt6-base_<version>.dsc and its tarballs     the source of the Qt inside Tovrik.exe and
#                                               beside the Linux Tovrik (and of any other
#                                               copyleft library the Linux folder carries)
#   windows-qt-reduced.patch                    the changes made to that source for Windows
#   SHA256SUMS                                  the checksums of all of them
# The version is the one in CMake's project().
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
fail() {
    echo "release: $*" >&2
    exit 1
}

# The source archive must be the source of the binaries built beside it.
[[ -z "$(git status --porcelain)" ]] \
    || fail "the tree has changes that are not committed; commit them first, so that the source archive matches the programs"

tools/install-deps.sh --windows

echo "--- Linux"
rm -rf build-release
cmake --workflow --preset release
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build-release/CPackConfig.cmake)
[[ -n "$version" ]] || fail "no version in build-release/CPackConfig.cmake"
out=${1:-dist/Tovrik-$version}
rm -rf "$out"
mkdir -p "$out"
cmake --build build-release --target portable >/dev/null
portable=build-release/portable/Tovrik-$version-linux-x86_64
cp build-release/Tovrik-"$version"-linux-x86_64.tar.gz "$out/"

echo "--- Windows"
TOVRIK_WINDOWS_QT=$(tools/windows-qt.sh)
export TOVRIK_WINDOWS_QT
rm -rf build-windows-release
cmake --workflow --preset windows-release
(cd build-windows-release && cpack -G ZIP -B "$PWD/packages" >/dev/null)
cp build-windows-release/packages/Tovrik-"$version"-windows-x86_64.zip \
    build-windows-release/Tovrik-"$version"-windows-x86_64-setup.exe "$out/"

echo "--- Source"
git archive --format=tar.gz --prefix="Tovrik-$version/" -o "$out/Tovrik-$version-source.tar.gz" HEAD
# The exact Debian source package that the Windows program's Qt was built from, and
# the patch applied to it.
cp "$TOVRIK_WINDOWS_QT"/source/* "$out/"
# The source packages of the copyleft libraries in the Linux folder, through a private
# apt configuration; the same Qt as the Windows one is there already.
# shellcheck source=debian-archive.sh
source tools/debian-archive.sh
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources_apt=$(mktemp -d)
trap 'rm -rf "$sources_apt"' EXIT
for package in $(python3 packaging/linux/portable.py sources --folder "$portable"); do
    name=${package%%=*} package_version=${package#*=}
    [[ -f "$out/${name}_${package_version#*:}.dsc" ]] && continue
    if [[ -z "${apt_private[*]:-}" ]]; then
        mirror=$(debian_mirror)
        private_apt "$sources_apt/apt" \
            "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $codename main" \
            "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $codename-updates main"
        apt-get "${apt_private[@]}" -qq update
    fi
    (cd "$sources_apt" && apt-get "${apt_private[@]}" -qq source --download-only "$package") \
        || fail "cannot fetch the source package $package"
done
find "$sources_apt" -maxdepth 1 -type f -exec cp {} "$out/" \;

sums=$(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort | xargs sha256sum)
printf '%s\n' "$sums" >"$out/SHA256SUMS"
if ! git describe --exact-match --tags HEAD 2>/dev/null | grep -qx "v$version"; then
    echo "release: note: HEAD carries no tag v$version; tag the commit these files were made from." >&2
fi
echo "--- Release $version in $out:"
ls -l "$out"
