#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The portable Linux folder: Tovrik with the Qt it was built against beside it.

What the folder carries is read from the files themselves, never from a list kept
by hand: the dynamic section of Tovrik and of the Qt plugins it loads names the
libraries each needs (objdump -p); every one that is not the system's (SYSTEM
below, each with its reason) is copied into lib/ under its soname and read in turn.
Tovrik's own RPATH ($ORIGIN/lib) makes the loader look there first for every
library of the process, and qt.conf points Qt at the folder's plugins alone.

Each bundled file belongs to a Debian package, whose copyright file is its notice
(LICENSES/debian/); LICENSES/README says which part is under which licence and
where its source is.

  portable.py bundle --folder DIR --qt-plugins DIR --template README.in --version V
  portable.py check --folder DIR
  portable.py pack --folder DIR --archive FILE.tar.gz
  portable.py sources --folder DIR

`check` fails when a file in the folder needs a symbol version above FLOOR, a library
that is neither in the folder nor the system's, or has no notice, and when the
player's guide (LIESMICH.txt) is missing, of another version or names a file that
the folder lacks. `sources` prints "package=version" for each Debian source package
that the release must carry because its licence is copyleft.
"""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tarfile
from pathlib import Path

# What the scripts of both platforms share, beside this script's folder.
sys.dont_write_bytecode = True
sys.path.insert(1, str(Path(__file__).resolve().parent.parent))

from licensing import command, debian, readme  # noqa: E402
from licensing.command import PackagingError  # noqa: E402

# The Qt plugins Tovrik loads: the X11 platform and its keyboard composition (dead
# keys); the Wayland platform (Qt 6.4 takes it first on a Wayland session) with its
# xdg-shell windows, the title bar it draws for the boxes where the compositor draws
# none, and the EGL client-buffer integration, without which Qt warns on every start
# although it draws into shared memory. Images are PNG, which Qt reads without a
# plugin; the window itself never draws with OpenGL.
PLUGINS = ["platforms/libqxcb.so", "platforminputcontexts/libcomposeplatforminputcontextplugin.so",
           "platforms/libqwayland-generic.so", "wayland-shell-integration/libxdg-shell.so",
           "wayland-decoration-client/libbradient.so",
           "wayland-graphics-integration-client/libqt-plugin-wayland-egl.so"]

# What stays the system's, by soname, and why. Every desktop has these, and each
# must be the system's own: it talks to the system's servers and drivers, or other
# system libraries in the same process share it and need its newest version.
SYSTEM = [
    (r"ld-linux-x86-64\.so\.2|lib(c|m|dl|pthread|rt|resolv)\.so\.[0-9]+",
     "glibc, the C library: it must match the system's loader and kernel interface"),
    (r"lib(stdc\+\+\.so\.6|gcc_s\.so\.1|gomp\.so\.1)",
     "GCC's run-time (libstdc++, libgcc_s, libgomp): one copy serves the whole process, "
     "and the system's is as new as its newest program needs"),
    (r"lib(EGL|GL|GLX|OpenGL|GLdispatch)\.so\.[0-9]+",
     "OpenGL and EGL: the dispatch to the system's graphics driver"),
    (r"lib(X11|X11-xcb|Xau|Xdmcp|ICE|SM|Xcursor|Xfixes|Xrender|Xi|Xext)\.so\.[0-9]+"
     r"|libxcb(-(composite|damage|dpms|dri2|dri3|glx|present|randr|record|render|res|screensaver|shape|shm"
     r"|sync|xf86dri|xfixes|xinerama|xinput|xkb|xtest|xv|xvmc))?\.so\.[0-9]+",
     "the X client libraries (X.org's libX11, libxcb and its extensions): they speak the "
     "protocol of the system's X server, and the graphics driver uses them too"),
    (r"lib(fontconfig\.so\.1|freetype\.so\.6|harfbuzz\.so\.0|png16\.so\.16)",
     "fontconfig, FreeType and HarfBuzz (with libpng, which FreeType needs): the "
     "system's fonts and their configuration"),
    (r"libwayland-(client|cursor|egl)\.so\.[0-9]+",
     "the Wayland client libraries (libwayland-client, -cursor, -egl): they speak the protocol "
     "of the system's compositor, and the graphics driver's EGL uses the same copies"),
    (r"libdbus-1\.so\.3", "D-Bus: the client of the system's and the session's bus"),
    (r"libglib-2\.0\.so\.0",
     "GLib: its main loop is shared with the system's HarfBuzz and input-method libraries"),
    (r"libz\.so\.1", "zlib: on every system, and used by its other libraries"),
]

# The symbol versions the folder may need at most: glibc 2.35 and GCC 12's libstdc++,
# the level of Ubuntu 22.04.
FLOOR = {"GLIBC": (2, 35), "GLIBCXX": (3, 4, 30), "CXXABI": (1, 3, 13)}

# The licence of each bundled Debian source package, as its copyright file states
# it, and whether that licence is copyleft (then the release carries its source).
LICENCES = {
    "qt6-base": ("LGPL-3.0-only (Qt also offers it under GPL-2.0-only and GPL-3.0-only); "
                 "parts under the licences its notice names", True),
    "qt6-wayland": ("LGPL-3.0-only (Qt also offers it under GPL-2.0-only and GPL-3.0-only); "
                    "parts under the licences its notice names", True),
    "icu": ("MIT-style: the permission notices of ICU and of the Unicode data it includes", False),
    "libb2": ("CC0-1.0", False),
    "md4c": ("MIT", False),
    "double-conversion": ("BSD-3-Clause", False),
    "libxkbcommon": ("MIT and MIT-style notices of its parts", False),
    "pcre2": ("BSD-3-Clause with the PCRE2 exception for binary library-like packages", False),
    "libzstd": ("BSD-3-Clause (zstd is offered under BSD-3-Clause or GPL-2.0-only; "
                "it is passed on under BSD-3-Clause)", False),
    "xcb-util": ("MIT", False),
    "xcb-util-image": ("MIT", False),
    "xcb-util-keysyms": ("MIT", False),
    "xcb-util-renderutil": ("MIT", False),
    "xcb-util-wm": ("MIT", False),
}

PROGRAM = "Tovrik"
GUIDE = "LIESMICH.txt"
QT_CONF = "[Paths]\nPrefix = .\nPlugins = plugins\n"
RUNTIME = """\
Qt's libraries and plugins that Tovrik uses, and the libraries they need that a
desktop may lack, lie beside it in lib/ and plugins/, each an unchanged copy of the
file in its Debian package. Each part below names its licence, its notices (the
Debian package's copyright file, in debian/), its files in this folder and where
its source is. Qt is used under the LGPL-3.0: its libraries are separate files,
which may be replaced by another build of the same Qt version.

@BUNDLED@

The folder leaves to the system what every desktop has and what must be the
system's own:
@SYSTEM@
"""


def system_reason(soname):
    for pattern, reason in SYSTEM:
        if re.fullmatch(pattern, soname):
            return reason
    return None


class Elf:
    """What the loader reads from one file: the libraries it needs, where it looks
    for them, and the symbol versions it needs from each."""

    def __init__(self, path):
        result = subprocess.run(["objdump", "-p", str(path)], capture_output=True, text=True)
        if result.returncode != 0:
            raise PackagingError(f"{path} is no ELF file objdump can read: {result.stderr.strip()}")
        self.needed, self.rpath, self.runpath, self.versions = [], None, None, []
        for line in result.stdout.splitlines():
            fields = line.split()
            if len(fields) == 2 and fields[0] == "NEEDED":
                self.needed.append(fields[1])
            elif len(fields) == 2 and fields[0] == "RPATH":
                self.rpath = fields[1]
            elif len(fields) == 2 and fields[0] == "RUNPATH":
                self.runpath = fields[1]
            elif len(fields) == 4 and fields[0].startswith("0x") and fields[1].startswith("0x"):
                self.versions.append(fields[3])


def is_elf(path):
    with open(path, "rb") as file:
        return file.read(4) == b"\x7fELF"


def elf_files(folder):
    return sorted(p for p in folder.rglob("*") if p.is_file() and not p.is_symlink() and is_elf(p))


def system_library_paths():
    """soname -> path of the 64-bit libraries the loader of this system knows."""
    paths = {}
    for line in subprocess.run(["ldconfig", "-p"], capture_output=True, text=True, check=True).stdout.splitlines():
        match = re.match(r"\s*(\S+) \((\S+)\) => (\S+)", line)
        if match and "x86-64" in match.group(2):
            paths.setdefault(match.group(1), match.group(3))
    return paths


def debian_package(path):
    """The binary package that holds path, with its source package and version."""
    candidates = [str(path), os.path.realpath(path)]
    # Since the merge of /usr, dpkg may know a library by either of its two paths.
    candidates += [c.replace("/usr/lib/", "/lib/", 1) for c in candidates if c.startswith("/usr/lib/")]
    package = debian.package_holding(candidates)
    if package is None:
        raise PackagingError(f"{path} belongs to no Debian package, so the folder could not carry its notice")
    source, source_version = debian.fields(package, "source:Package", "source:Version")
    return package, source, source_version


def bundle(args):
    folder, plugins = Path(args.folder), Path(args.qt_plugins)
    program = folder / PROGRAM
    rpath = Elf(program).rpath
    if rpath != "$ORIGIN/lib":
        raise PackagingError(f"{program} does not look into $ORIGIN/lib first (its RPATH is {rpath})")
    for stale in ("lib", "plugins"):
        shutil.rmtree(folder / stale, ignore_errors=True)
    library_paths = system_library_paths()
    origins = {}  # file in the folder -> the system file it is a copy of
    pending = [program]
    for plugin in PLUGINS:
        target = folder / "plugins" / plugin
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(plugins / plugin, target)
        origins[target] = plugins / plugin
        pending.append(target)
    (folder / "lib").mkdir(exist_ok=True)
    while pending:
        for soname in Elf(pending.pop()).needed:
            target = folder / "lib" / soname
            if system_reason(soname) or target.exists():
                continue
            if soname not in library_paths:
                raise PackagingError(f"{soname} is needed but not installed on this system")
            shutil.copyfile(library_paths[soname], target)
            origins[target] = Path(library_paths[soname])
            pending.append(target)
    for copied in origins:
        copied.chmod(0o644)
    (folder / "qt.conf").write_text(QT_CONF, encoding="utf-8")
    write_notices(folder, origins, args.template, args.version)


def write_notices(folder, origins, template, version):
    licences = folder / "LICENSES"
    notices = licences / "debian"
    shutil.rmtree(notices, ignore_errors=True)
    notices.mkdir(parents=True)
    parts = {}  # (source, version) -> {"packages": set, "files": list}
    for copied, original in sorted(origins.items()):
        package, source, source_version = debian_package(original)
        if source not in LICENCES:
            raise PackagingError(
                f"{copied.relative_to(folder)} comes from the source package {source}, whose licence is not in "
                f"LICENCES of {__file__}: read /usr/share/doc/{package}/copyright and add it")
        part = parts.setdefault((source, source_version), {"packages": set(), "files": []})
        part["packages"].add(package)
        part["files"].append(str(copied.relative_to(folder)))
        shutil.copyfile(debian.copyright_file(package), notices / f"{package}.copyright")
    blocks = []
    for (source, source_version), part in sorted(parts.items()):
        licence, copyleft = LICENCES[source]
        if copyleft:
            where = f"{source}_{source_version.split(':')[-1]}.dsc with its tarballs, released beside this archive"
        else:
            where = f"Debian's source package {source}, version {source_version}"
        blocks.append(readme.block(f"{source} {source_version}: Debian's {', '.join(sorted(part['packages']))}", [
            ("Licence", licence),
            ("Notices", ", ".join(f"debian/{p}.copyright" for p in sorted(part["packages"]))),
            ("Files", ", ".join(part["files"])),
            ("Source", where)]))
    system = "\n".join(f"- {reason}" for _, reason in SYSTEM)
    runtime = RUNTIME.replace("@BUNDLED@", "\n\n".join(blocks)).replace("@SYSTEM@", system)
    (licences / "README").write_text(
        readme.fill(template, {"@PROJECT_VERSION@": version, "@RUNTIME@\n": runtime}), encoding="utf-8")


def version_tuple(text):
    return tuple(int(part) for part in text.split("."))


def check(args):
    """Everything the loader and the licences ask of the folder."""
    folder = Path(args.folder)
    problems = []
    if not (folder / "qt.conf").is_file():
        problems.append("qt.conf is missing, so Qt would load the system's plugins")
    rpath = Elf(folder / PROGRAM).rpath
    if rpath != "$ORIGIN/lib":
        problems.append(f"{PROGRAM} does not look into $ORIGIN/lib first (RPATH {rpath})")
    bundled = {p.name for p in (folder / "lib").iterdir()} if (folder / "lib").is_dir() else set()
    for path in elf_files(folder):
        name = path.relative_to(folder)
        elf = Elf(path)
        if path.parent == folder / "lib" and system_reason(path.name):
            problems.append(f"{name} must stay the system's: {system_reason(path.name)}")
        if path != folder / PROGRAM and elf.runpath:
            # A RUNPATH of its own would hide Tovrik's RPATH from this file's loads.
            problems.append(f"{name} has the RUNPATH {elf.runpath}")
        for soname in elf.needed:
            if soname not in bundled and not system_reason(soname):
                problems.append(f"{name} needs {soname}, which is neither in lib/ nor the system's")
        for version in sorted(set(elf.versions)):
            kind, _, number = version.partition("_")
            if kind not in FLOOR or not re.fullmatch(r"[0-9]+(\.[0-9]+)*", number):
                if kind == "GLIBC":
                    problems.append(f"{name} needs {version}")
                continue
            if version_tuple(number) > FLOOR[kind]:
                floor = ".".join(map(str, FLOOR[kind]))
                problems.append(f"{name} needs {version}, above the floor {kind}_{floor}")
    problems += guide_problems(folder)
    readme_file = folder / "LICENSES" / "README"
    blocks = readme.blocks(readme_file.read_text(encoding="utf-8")) if readme_file.is_file() else []
    noticed = {}
    for block in blocks:
        for file in block.get("Files", []):
            noticed.setdefault(file, []).extend(block.get("Notices", []))
    for path in elf_files(folder):
        name = str(path.relative_to(folder))
        if name == PROGRAM:
            continue
        if name not in noticed:
            problems.append(f"{name} is in the folder, but LICENSES/README names no notice for it")
        for notice in noticed.get(name, []):
            file = folder / "LICENSES" / notice
            if not file.is_file() or file.stat().st_size == 0:
                problems.append(f"{name}: its notice LICENSES/{notice} is missing or empty")
    return problems


def guide_problems(folder):
    """LIESMICH.txt is the player's guide: it must be there, be this version's, and
    name only files that the folder holds."""
    guide = folder / GUIDE
    if not guide.is_file():
        return [f"{GUIDE} is missing, so the player finds no guide"]
    text = guide.read_text(encoding="utf-8")
    problems = []
    named = re.match(rf"{PROGRAM} (\S+) ", text)
    version = re.fullmatch(rf"{PROGRAM}-(.+)-linux-[^-]+", folder.name)
    if version and (not named or named.group(1) != version.group(1)):
        problems.append(f"{GUIDE} is for {PROGRAM} {named.group(1) if named else '(no version)'}, "
                        f"not {version.group(1)}")
    for path in sorted(set(re.findall(r"\./[\w.-]+|LICENSES/[\w.-]*|\bdifficulty\.txt", text))):
        if not (folder / path).exists():
            problems.append(f"{GUIDE} names {path}, which is not in the folder")
    return problems


def pack(args):
    """A .tar.gz of the folder that is the same for the same files: sorted, owned by
    root, dated by the newest file."""
    folder = Path(args.folder)
    members = [folder] + sorted(folder.rglob("*"))
    newest = max(int(p.lstat().st_mtime) for p in members)

    def normalised(info):
        info.uid = info.gid = 0
        info.uname = info.gname = ""
        info.mtime = newest
        return info

    with open(args.archive, "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", mtime=newest) as zipped, \
            tarfile.open(fileobj=zipped, mode="w", format=tarfile.PAX_FORMAT) as archive:
        for member in members:
            archive.add(member, arcname=str(member.relative_to(folder.parent)), recursive=False,
                        filter=normalised)


def sources(args):
    readme_file = Path(args.folder) / "LICENSES" / "README"
    for block in readme.blocks(readme_file.read_text(encoding="utf-8")):
        match = re.match(r"(\S+) (\S+): Debian's ", block["title"])
        if match and LICENCES.get(match.group(1), ("", False))[1]:
            print(f"{match.group(1)}={match.group(2)}")


def report(args):
    return command.report(check(args), f"portable folder {args.folder}: ")


FOLDER = {"--folder": "the portable folder"}

if __name__ == "__main__":
    sys.exit(command.run(__doc__.splitlines()[0], {
        "bundle": (bundle, FOLDER | {"--qt-plugins": "the plugins folder of the Qt built against",
                                     "--template": "the licence README's template", "--version": "Tovrik's version"}),
        "check": (report, FOLDER),
        "pack": (pack, FOLDER | {"--archive": "the .tar.gz to write"}),
        "sources": (sources, FOLDER),
    }, "portable.py"))
