# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The parts of Tovrik.exe, each with its licence, its notices, what of the build it
was linked from and where its source is: worked out from the linker's map, Qt's
source package and attribution records, and Debian's package database."""
import os
import re
from dataclasses import dataclass, field
from pathlib import Path

from attribution import applying_records, in_scope, is_code, read_records, record_notice
from licensing import debian, readme
from licensing.command import PackagingError
from linker_map import anchored, read_map
from qt_source import cached_qt_source, compiled_sources, included_closure, resource_files


@dataclass
class Component:
    title: str
    licence: str
    notices: list          # paths inside the licence folder
    linked: list           # file names of the linked archives and objects
    source: str
    patches: list = field(default_factory=list)   # file names of the patches applied to the source

    def source_line(self):
        return self.source + "".join(f", changed by {patch}" for patch in self.patches)


def spdx_ids(expression):
    return sorted({token for token in re.split(r"[\s()]+", expression)
                   if token and token not in ("OR", "AND", "WITH", "or", "and")})


def debian_package(path):
    package = debian.package_holding([os.path.realpath(path)])
    if package is None:
        raise PackagingError(f"{path} is linked into Tovrik.exe but belongs to no Debian package")
    return package, debian.fields(package, "Version", "source:Package", "source:Version")


@dataclass
class QtLink:
    """What the link took from the static Qt, and what of Qt's source that reaches."""
    prefix: Path
    source: object
    archives: dict       # archive -> members pulled from it
    objects: list
    compiled_in: dict    # archive or object -> the source files compiled into it
    reached_in: dict     # archive or object -> those files and all they include
    data_names: dict     # record id -> the names by which a file mentions its data
    records: list        # the attribution records that apply

    @property
    def attribution(self):
        return self.prefix / "attribution"

    def linked_by(self, record):
        """The Qt archives that carry a record's code or its data."""
        scope, names = record.scope(), self.data_names[record.id]
        return sorted({Path(path).name for path, files in self.reached_in.items()
                       if any(in_scope(p, scope) or self.source.mentions.get(p, set()) & names for p in files)})


def plan(args, version=""):
    """Every linked file and every applying record, each with its notices; version
    names Tovrik's source archive."""
    build = os.path.realpath(args.build)
    link = anchored(read_map(args.map), build)
    prefix = Path(args.qt).resolve()
    if not (prefix / "attribution").is_dir():
        raise PackagingError(f"{prefix / 'attribution'} is missing: this Qt was not built by tools/windows-qt.sh")

    def under(path, folder):
        return os.path.realpath(path).startswith(str(folder) + os.sep)

    everything = list(link.members) + link.objects
    ours = [path for path in everything if under(path, build)]
    others = [path for path in everything if not under(path, prefix) and not under(path, build)]
    qt = qt_link(prefix, Path(build), {archive: members for archive, members in link.members.items()
                                       if under(archive, prefix)},
                 [path for path in link.objects if under(path, prefix)])

    files = {}
    components = [Component(
        "Tovrik: the program's own code and pictures",
        "GPL-3.0-or-later; the animal pictures MIT",
        ["GPL-3.0-or-later.txt", "MIT.txt", "pictures.md"],
        sorted({Path(p).name for p in ours}),
        f"Tovrik-{version}-source.tar.gz")]
    components.append(qt_component(qt, files))
    components += record_components(qt, files)
    components += toolchain_components(others, files)
    return components, files, qt.records


def qt_link(prefix, build, archives, objects):
    source = cached_qt_source(prefix, build)
    inputs = dict(archives)
    inputs.update({path: {Path(path).name} for path in objects})
    compiled_in = {path: compiled_sources(source, [members]) for path, members in inputs.items()}
    reached_in = {path: included_closure(source, files) | resource_files(source, Path(path).name)
                  for path, files in compiled_in.items()}
    reached = set().union(*reached_in.values())
    all_records = read_records(prefix / "attribution")
    data_names = {record.id: set() if is_code(record, source) else record.data_names(source.files)
                  for record in all_records}
    qt = QtLink(prefix, source, archives, objects, compiled_in, reached_in, data_names,
                applying_records(all_records, source, reached, data_names))
    # Archives that carry code of a third party on their own must be covered by a record.
    for archive in archives:
        if Path(archive).name.startswith("libQt6Bundled"):
            if not any(any(in_scope(p, r.scope()) for p in compiled_in[archive]) for r in qt.records):
                raise PackagingError(f"no attribution record of Qt covers {Path(archive).name}")
    return qt


def qt_component(qt, files):
    """Qt's own code: the licences its compiled files name, and Debian's copyright."""
    compiled = set().union(*qt.compiled_in.values())
    licences = sorted({licence for path in compiled if path in qt.source.licences
                       for licence in spdx_ids(qt.source.licences[path])
                       if not licence.startswith("LicenseRef-Qt-Commercial")})
    notices = []
    for licence in licences:
        text = qt.attribution / "LICENSES" / f"{licence}.txt"
        if not text.is_file():
            raise PackagingError(f"Qt's compiled files name {licence}, but {text} is missing")
        files[f"qt/{licence}.txt"] = text.read_text(encoding="utf-8", errors="replace")
        notices.append(f"qt/{licence}.txt")
    files["qt/debian-copyright.txt"] = (qt.attribution / "debian" / "copyright").read_text(encoding="utf-8")
    notices.append("qt/debian-copyright.txt")
    return Component(
        f"Qt {qt.source.version.split('+')[0]}: the modules and plugins linked in",
        ", ".join(licences) + ", as each compiled file names them"
        " (Tovrik takes the GPL-3.0 where a file offers a choice)",
        notices,
        sorted({Path(p).name for p in list(qt.archives) + qt.objects}),
        f"{qt.source.package}_{qt.source.version}.dsc with its tarballs (Debian's source package)",
        [patch.name for patch in sorted((qt.prefix / "source").glob("*.patch"))])


def record_components(qt, files):
    """One part per applying attribution record, with the notice made from it."""
    components = []
    for record in qt.records:
        files[record.notice] = record_notice(record, qt.attribution, qt.source)
        data = record.data
        components.append(Component(
            f"{data.get('Name', record.id)} {data.get('Version', '')}".strip() + f", in Qt (record \"{record.id}\")",
            data.get("LicenseId") or data.get("License", "see the notice"),
            [record.notice],
            qt.linked_by(record),
            f"Qt's source package, {', '.join(record.scope())}"))
    return components


def toolchain_components(paths, files):
    """The toolchain's pieces, one part per Debian copyright file."""
    by_notice = {}
    for path in paths:
        package, (version, source_package, source_version) = debian_package(path)
        copyright_file = debian.copyright_file(package).resolve()
        if not copyright_file.is_file():
            raise PackagingError(f"{package} has no copyright file at {copyright_file}")
        entry = by_notice.setdefault(copyright_file, {"packages": set(), "paths": set(),
                                                      "source": f"{source_package} {source_version or version}"})
        entry["packages"].add(f"{package} {version}")
        entry["paths"].add(Path(path).name)
    components = []
    for copyright_file, entry in sorted(by_notice.items()):
        text = copyright_file.read_text(encoding="utf-8", errors="replace")
        name = f"toolchain/{copyright_file.parent.name}.txt"
        files[name] = text
        components.append(Component(
            f"{', '.join(sorted(entry['packages']))}: the compiler's run-time linked in",
            toolchain_licence(text), [name], sorted(entry["paths"]),
            f"Debian's source package {entry['source']}"))
    return components


def toolchain_licence(text):
    if text.startswith("Format:"):
        return "; ".join(sorted(set(re.findall(r"^License: *(\S.*?)\s*$", text, re.M))))
    if "GCC RUNTIME LIBRARY EXCEPTION" in text.upper():
        return "GPL-3.0-or-later WITH GCC-exception-3.1, and others named in the notice"
    return "named in the notice"


def readme_text(components, template, version, freetype_linked):
    blocks = [readme.block(c.title, [("Licence", c.licence), ("Notices", ", ".join(c.notices)),
                                     ("Linked", ", ".join(c.linked) if c.linked else None), ("Source", c.source_line())])
              for c in components]
    credit = ""
    if freetype_linked:
        credit = ("Portions of this software are copyright © The FreeType Project\n"
                  "(www.freetype.org). All rights reserved.\n")
    return readme.fill(template, {"@PROJECT_VERSION@": version, "@FREETYPE_CREDIT@": credit,
                                  "@COMPONENTS@": "\n\n".join(blocks)})
