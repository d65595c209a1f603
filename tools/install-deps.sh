#!/usr/bin/env bash
# Installs the Debian packages the game needs to build (and, with --test, to be tested).
set -euo pipefail

packages=(g++ make cmake qt6-base-dev libgl-dev fonts-dejavu-core)
if [[ "${1:-}" == "--test" ]]; then
    # A virtual X display and the tools that drive and read it; clang for the fuzzer.
    packages+=(xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
