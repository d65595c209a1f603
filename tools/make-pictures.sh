#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Regenerates every picture in assets/pictures/ from its sources:
#  - the eight animal cards and the small squirrel: 3D animal emoji from a pinned npm
#    package, each set on a background of its own;
#  - the cover: a plain light grey;
#  - the logo and the program icon: the drawings in assets/source/; the icon also as
#    the Windows icon file, drawn anew at each of its sizes.
# The cards and the logo also come for dense screens, at twice their size, named
# with "@2x"; the logo at the size it is drawn at on the window, so that it is drawn
# without scaling.
#
# Needs npm, dwebp, convert, rsvg-convert and the DejaVu Sans Bold font, which
# tools/install-deps.sh --pictures installs (as root, or with sudo). The emoji package comes through npm (its cache is used
# when it has the package already) and is checked against a pinned checksum.
#
# The output does not depend on when or where it is made: running it twice gives
# byte-identical files.
set -euo pipefail

readonly emoji_package=@lobehub/fluent-emoji-3d
readonly emoji_version=1.1.0
readonly emoji_tarball_sha256=c1bb7eee7de090205a232518a9ab4adb3df458bfbe8a1f78232991194c8b2e58

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly root
readonly pictures=$root/assets/pictures
readonly drawings=$root/assets/source

# Each card: picture name, emoji code point(s), background gradient top, middle and
# bottom, a glow behind the animal and the animal's shadow (both r,g,b,opacity).
readonly cards=(
    "eichhoernchenKlein2 1f43f-fe0f #d8f08e #8cc452 #3e7d2b 255,255,228,0.65 20,60,10,0.40"
    "SchimpanseKlein     1f412      #55663f #2a3620 #0d120a 225,240,175,0.45 0,0,0,0.60"
    "elephantKlein       1f418      #b3d68f #93b45f #b98550 255,246,212,0.60 70,40,10,0.40"
    "FuchsKlein          1f98a      #0f1d52 #2b58ad #86aee3 205,228,255,0.40 5,15,50,0.55"
    "eisvogelKlein       1f426      #f8f7b0 #cfe36a #86b232 255,255,238,0.65 60,80,0,0.35"
    "SchildkroeteKlein   1f422      #aaf3ef #40d0d8 #0a7c9c 235,255,255,0.55 0,60,80,0.45"
    "TigerKlein          1f405      #86c48c #3f8c64 #164534 228,255,218,0.45 0,35,20,0.50"
    "SchwanKleinNEU      1f9a2      #262e44 #10141e #000000 135,155,215,0.40 0,0,0,0.80"
)

# Writes the image that the convert arguments build as 8-bit RGBA PNG without the
# chunks that would make two runs differ (times, names) or that readers treat unevenly.
# Rows are filtered as suits each best (png_filter 5), or all by their left
# neighbour (1), which decodes in about half the time for a few per cent more bytes.
write_png() {
    local out=$1
    shift
    convert "$@" -strip \
        -define png:exclude-chunks=date,time,tEXt,zTXt,iTXt,bKGD,pHYs,gAMA,cHRM,sRGB,iCCP \
        -define png:compression-level=9 -define "png:compression-filter=${png_filter:-5}" \
        -define png:compression-strategy=1 "PNG32:$out"
}

fetch_emoji() {
    local work=$1
    (cd "$work" && npm pack --silent --prefer-offline "$emoji_package@$emoji_version" >/dev/null)
    local tarball=$work/lobehub-fluent-emoji-3d-$emoji_version.tgz
    echo "$emoji_tarball_sha256  $tarball" | sha256sum --check --quiet -
    local members=() card code
    for card in "${cards[@]}"; do
        read -r _ code _ <<<"$card"
        members+=("package/assets/$code.webp")
    done
    tar -xzf "$tarball" -C "$work" "${members[@]}"
}

# make_card SIZE EMOJI_PNG TOP MIDDLE BOTTOM GLOW SHADOW OUT: the animal, large and
# centred with a soft shadow, over a vertical gradient lit from the middle.
make_card() {
    local size=$1 animal=$2 top=$3 middle=$4 bottom=$5 glow=$6 shadow=$7 out=$8
    local upper=$((size / 2)) lower=$((size - size / 2))
    local width=$((size * 86 / 100)) height=$((size * 80 / 100)) blur=$((size / 28)) drop=$((size / 32))
    # The glow fades into its own colour made transparent, not into transparent black,
    # which would grey the background between the centre and the corners.
    write_png "$out" \
        \( -size "${size}x$upper" "gradient:$top-$middle" \) \
        \( -size "${size}x$lower" "gradient:$middle-$bottom" \) -append \
        \( -size "${size}x$size" "radial-gradient:rgba($glow)-rgba(${glow%,*},0)" \) -compose over -composite \
        \( "$animal" -trim +repage -filter Lanczos -resize "${width}x$height" \
           \( +clone -background "rgba($shadow)" -shadow "100x$blur+0+$drop" \) \
           +swap -background none -compose over -layers merge +repage \) \
        -gravity center -compose over -composite -alpha off
}

main() {
    "$root/tools/install-deps.sh" --pictures
    # One thread, so that every run adds up its pixels in the same order.
    export MAGICK_THREAD_LIMIT=1
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT

    fetch_emoji "$work"
    local card name code top middle bottom glow shadow animal
    for card in "${cards[@]}"; do
        read -r name code top middle bottom glow shadow <<<"$card"
        animal=$work/$code.png
        dwebp -quiet "$work/package/assets/$code.webp" -o "$animal"
        make_card 200 "$animal" "$top" "$middle" "$bottom" "$glow" "$shadow" "$pictures/$name.png"
        make_card 400 "$animal" "$top" "$middle" "$bottom" "$glow" "$shadow" "$pictures/$name@2x.png"
        # The first animal also has its own smaller rendering (for the face Image1).
        if [[ $name == eichhoernchenKlein2 ]]; then
            make_card 150 "$animal" "$top" "$middle" "$bottom" "$glow" "$shadow" "$pictures/${name}_150.png"
            make_card 300 "$animal" "$top" "$middle" "$bottom" "$glow" "$shadow" "$pictures/${name}_150@2x.png"
        fi
    done

    write_png "$pictures/grau.png" -size 200x200 'xc:rgb(216,216,216)' -alpha off

    # The logo's box is 198 x 187; fitted, the drawing fills 198 x 185 of it.
    rsvg-convert --width 198 --height 185 "$drawings/SiegelLogo2.svg" -o "$work/logo.png"
    rsvg-convert --width 396 --height 370 "$drawings/SiegelLogo2.svg" -o "$work/logo@2x.png"
    # The logo is decoded before the first frame; the cards only after it.
    png_filter=1 write_png "$pictures/SiegelLogo2.png" "$work/logo.png"
    png_filter=1 write_png "$pictures/SiegelLogo2@2x.png" "$work/logo@2x.png"
    rsvg-convert --width 256 --height 256 "$drawings/tovrik-icon.svg" -o "$work/icon.png"
    write_png "$pictures/tovrik-icon.png" "$work/icon.png"
    local size sizes=()
    for size in 16 24 32 48 64 256; do
        rsvg-convert --width "$size" --height "$size" "$drawings/tovrik-icon.svg" -o "$work/icon$size.png"
        sizes+=("$work/icon$size.png")
    done
    convert "${sizes[@]}" -strip "$pictures/tovrik-icon.ico"

    (cd "$pictures" && sha256sum -- *.png *.ico)
}

main "$@"
