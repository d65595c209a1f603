# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Debian's archive for the scripts that fetch from it outside the system's own apt
# (a source package, a Debian root); sourced, not run. They use the archive the
# system already trusts, and leave the system's sources as they are.
#
# debian_mirror: prints the address of the first source that serves the system's
# own release (its codename, e.g. bookworm; not bookworm-security or -updates), read
# from the deb822 files in /etc/apt/sources.list.d and the one-line lists. Returns 1,
# saying why, if there is none.
debian_mirror() {
    local codename address
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    if [[ -z "$codename" ]]; then
        echo "/etc/os-release names no release codename, so no Debian archive can be chosen" >&2
        return 1
    fi
    address=$(
        shopt -s nullglob
        {
            # deb822: a stanza is a paragraph; take the URIs of one whose Suites name the release.
            awk -v codename="$codename" '
                function flush() {
                    if (uris != "" && types ~ /(^| )deb(-src)?( |$)/ && enabled !~ /^no$/ && (" " suites " ") ~ (" " codename " ")) {
                        split(uris, first, " "); print first[1]; found = 1; exit
                    }
                    uris = ""; suites = ""; types = ""; enabled = ""
                }
                FNR == 1 || /^[ \t]*$/ { flush() }
                /^[ \t]*$/ { next }
                /^#/ { next }
                tolower($1) == "uris:" { $1 = ""; uris = $0; sub(/^ +/, "", uris) }
                tolower($1) == "suites:" { $1 = ""; suites = $0; sub(/^ +/, "", suites) }
                tolower($1) == "types:" { $1 = ""; types = $0; sub(/^ +/, "", types) }
                tolower($1) == "enabled:" { enabled = tolower($2) }
                END { if (!found) flush() }
            ' /etc/apt/sources.list.d/*.sources
            # One-line lists: deb [options] URI SUITE COMPONENT...
            sed -e 's/#.*//' -e 's/\[[^]]*\]//' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
                awk -v codename="$codename" '($1 == "deb" || $1 == "deb-src") && $3 == codename { print $2; exit }'
        } | head -n 1
    )
    if [[ -z "$address" ]]; then
        echo "the system's apt sources name no archive for $codename (/etc/apt/sources.list.d/*.sources, /etc/apt/sources.list)" >&2
        return 1
    fi
    # Debian's archive keeps the same layout with or without a slash at the end.
    echo "${address%/}"
}

# private_apt DIR LINE...: an apt configuration of its own in DIR whose sources are
# the given sources.list lines; apt_private holds the options that select it. Its
# lists and downloads stay in DIR.
private_apt() {
    local dir=$1
    shift
    mkdir -p "$dir/lists/partial" "$dir/archives/partial"
    printf '%s\n' "$@" >"$dir/sources.list"
    # shellcheck disable=SC2034 # for the caller
    apt_private=(
        -o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=-"
        -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache::Archives=$dir/archives"
        -o "APT::Get::List-Cleanup=false"
        # The private folders belong to the caller, so apt's download user could not write them.
        -o "APT::Sandbox::User=$(id -un)"
    )
}
