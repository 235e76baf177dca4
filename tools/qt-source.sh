# Sourced by tools/windows/qt.sh and tools/web/qt.sh: Debian's qt6-base source package of the
# host's Qt version, fetched through an apt of its own so that the machine's apt configuration
# is left as it is. Needs say() and fail() from the caller.

# fetch_qt_source VERSION APT_FOLDER DESTINATION: the .dsc and its files into DESTINATION.
fetch_qt_source() {
    local version=$1 apt=$2 destination=$3 tools_package=qt6-base-dev-tools
    rm -rf "$apt"
    mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/parts"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg signed=""
    [ -f "$keyring" ] && signed="[signed-by=$keyring] "
    # apt-cache policy lists under the installed version (***) each archive that has it:
    #     500 http://deb.debian.org/debian bookworm/main amd64 Packages
    apt-cache policy "$tools_package" | awk -v signed="$signed" '
        /^ +\*\*\* / { installed = 1; next }
        /^ +[^ ]+ [0-9]+$/ { installed = 0 }
        installed && $2 ~ /^(https?|ftp):/ {
            split($3, suite, "/")
            print "deb-src " signed $2 " " suite[1] " " suite[2]
        }' | sort -u >"$apt/sources.list"
    [ -s "$apt/sources.list" ] ||
        fail "no archive apt knows has $tools_package $version any more: upgrade it and run again"
    local apt_private=(-o "Dir::Etc::SourceList=$apt/sources.list"
        -o "Dir::Etc::SourceParts=$apt/parts" -o "Dir::State::Lists=$apt/lists"
        -o "Dir::Cache::Archives=$apt/archives" -o "Dir::Cache::pkgcache="
        -o "Dir::Cache::srcpkgcache=" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
    apt-get -qq "${apt_private[@]}" update >&2
    mkdir -p "$destination"
    (cd "$destination" && apt-get -qq "${apt_private[@]}" source --download-only \
        "qt6-base=$version") >&2
}
