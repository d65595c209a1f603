#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Wayland tests read from a screenshot (binary PPM, as grim and
ImageMagick write it) and from the compositor's window tree.

  screen.py pixels FILE X,Y...          "R G B" of each device pixel
  screen.py colours FILE X Y W H        how many colours the rectangle holds
  screen.py sharpness FILE X Y W H N    the rectangle's edge energy and its fine
                                        detail, after enlarging it N times
  screen.py views                       one line per window in sway's tree (stdin):
                                        pid fullscreen focused x y width height
                                        app_id title
"""
import json
import sys


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path} is no 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:]


def rgb(image, x, y):
    width, height, pixels = image
    if not (0 <= x < width and 0 <= y < height):
        raise SystemExit(f"({x},{y}) lies outside the {width}x{height} screenshot")
    offset = 3 * (y * width + x)
    return tuple(pixels[offset:offset + 3])


def grey_rectangle(image, x, y, width, height, enlarge):
    """Luminance (Rec. 601) of the rectangle, each pixel repeated enlarge times."""
    rows = []
    for row in range(y, y + height):
        line = []
        for column in range(x, x + width):
            r, g, b = rgb(image, column, row)
            line += [0.299 * r + 0.587 * g + 0.114 * b] * enlarge
        rows += [line] * enlarge
    return rows


def sharpness(rows):
    """Edge energy: the mean squared step to the right and downwards neighbour,
    which a blurred edge (the same step spread over more pixels) lowers. Fine
    detail: the mean distance of each pixel from the mean of its 2 x 2 block, which
    is 0 for a picture that was only enlarged from half the resolution."""
    height, width = len(rows), len(rows[0])
    steps = [(rows[y][x + 1] - rows[y][x]) ** 2 for y in range(height) for x in range(width - 1)]
    steps += [(rows[y + 1][x] - rows[y][x]) ** 2 for y in range(height - 1) for x in range(width)]
    detail, blocks = 0.0, 0
    for y in range(0, height - 1, 2):
        for x in range(0, width - 1, 2):
            block = (rows[y][x], rows[y][x + 1], rows[y + 1][x], rows[y + 1][x + 1])
            mean = sum(block) / 4
            detail += sum(abs(value - mean) for value in block) / 4
            blocks += 1
    return sum(steps) / len(steps), detail / blocks


def views(tree):
    """Every window of the tree, tiled or floating."""
    found, pending = [], [tree]
    while pending:
        node = pending.pop()
        if node.get("pid"):
            found.append(node)
        pending += node.get("nodes", []) + node.get("floating_nodes", [])
    return found


def main(command, *args):
    if command == "pixels":
        image = read_ppm(args[0])
        for point in args[1:]:
            x, y = (int(value) for value in point.split(","))
            print(*rgb(image, x, y))
    elif command == "colours":
        image = read_ppm(args[0])
        x, y, width, height = (int(value) for value in args[1:5])
        print(len({rgb(image, column, row) for row in range(y, y + height) for column in range(x, x + width)}))
    elif command == "sharpness":
        image = read_ppm(args[0])
        x, y, width, height, enlarge = (int(value) for value in args[1:6])
        energy, detail = sharpness(grey_rectangle(image, x, y, width, height, enlarge))
        print(f"{energy:.1f} {detail:.2f}")
    elif command == "views":
        for view in views(json.load(sys.stdin)):
            rect = view["rect"]
            app_id = view.get("app_id") or (view.get("window_properties") or {}).get("class") or "-"
            print(view["pid"], view.get("fullscreen_mode", 0), int(bool(view.get("focused"))),
                  rect["x"], rect["y"], rect["width"], rect["height"], app_id, view.get("name") or "")
    else:
        raise SystemExit(f"unknown command {command}")


if __name__ == "__main__":
    main(*sys.argv[1:])
