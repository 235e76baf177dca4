#!/usr/bin/env bash
# The mirror tools/fresh-root.sh makes its root from, read from apt sources of every shape a
# machine may have: only the binary source naming the release counts, whatever else is there.
# Usage: fresh_root_mirror_test.sh FRESH_ROOT_SH
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

main='http://deb.example.org/debian'
other='http://src.example.org/debian'
failed=0
# check NAME EXPECTED: runs --print-mirror on the sources written to $dir since the last case;
# EXPECTED is the URI it must print, or "skip" for status 77 with the reason on stderr.
check() {
    local name=$1 expected=$2 out err status=0
    out=$(bash "$script" --print-mirror "$dir" bookworm 2>"$work/err") || status=$?
    err=$(cat "$work/err")
    if [ "$expected" = skip ]; then
        if [ $status -eq 77 ] && [ -z "$out" ] && [[ $err == *"no binary (deb) source for bookworm"* ]]; then
            echo "ok      $name"
            return
        fi
    elif [ $status -eq 0 ] && [ "$out" = "$expected" ] && [ -z "$err" ]; then
        echo "ok      $name"
        return
    fi
    echo "FAILED  $name: status $status, printed '$out', said '$err'; wanted $expected"
    failed=1
}
# Each case starts from an empty /etc/apt of its own.
case_dir() { dir=$work/$1; mkdir -p "$dir/sources.list.d"; }

case_dir deb-and-deb-src-in-one-file
cat >"$dir/sources.list.d/debian.sources" <<SOURCES
Types: deb-src
URIs: $other
Suites: bookworm
Components: main

Types: deb
# a comment between fields
URIs: $main
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
check "a deb-src stanza before the deb one" "$main"

case_dir deb-src-file-listed-first
printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\n' "$other" \
    >"$dir/sources.list.d/debian-src.sources"
printf 'Types: deb\nURIs: %s\nSuites: bookworm\nComponents: main\n' "$main" \
    >"$dir/sources.list.d/debian.sources"
check "a deb-src file named before the deb one" "$main"

case_dir both-types-several-uris
printf 'Types: deb-src deb\nURIs: %s %s\nSuites: bookworm\n' "$main" "$other" \
    >"$dir/sources.list.d/debian.sources"
check "one stanza of both types and two URIs: the first" "$main"

case_dir one-line-format
cat >"$dir/sources.list" <<SOURCES
# deb $other bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $other bookworm main
deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] $other bookworm-security main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $main bookworm main # the archive
deb $other bookworm main
SOURCES
check "sources.list lines with options, comments and other suites" "$main"

case_dir sources-list-first
printf 'deb %s bookworm main\n' "$main" >"$dir/sources.list"
printf 'deb %s bookworm main\n' "$other" >"$dir/sources.list.d/a.list"
printf 'Types: deb\nURIs: %s\nSuites: bookworm\n' "$other" >"$dir/sources.list.d/b.sources"
check "sources.list before sources.list.d" "$main"

case_dir options-of-several-words
printf 'deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] %s bookworm main\n' \
    "$main" >"$dir/sources.list"
check "the one line, with options between spaced brackets" "$main"

# A local mirror, as a file: URI, and the other schemes debootstrap takes.
for uri in file:/srv/mirror/debian ftp://ftp.example.org/debian https://deb.example.org/debian; do
    case_dir scheme-${uri%%:*}-list
    printf 'deb %s bookworm main\n' "$uri" >"$dir/sources.list"
    check "a mirror at ${uri%%:*}:, one-line" "$uri"
    case_dir scheme-${uri%%:*}-sources
    printf 'Types: deb\nURIs: cdrom:/media/cdrom/ %s\nSuites: bookworm\n' "$uri" \
        >"$dir/sources.list.d/debian.sources"
    check "a mirror at ${uri%%:*}:, deb822" "$uri"
done

case_dir list-before-sources
printf 'deb %s bookworm main\n' "$main" >"$dir/sources.list.d/a.list"
printf 'Types: deb\nURIs: %s\nSuites: bookworm\n' "$other" >"$dir/sources.list.d/b.sources"
check "sources.list.d in the order of the names, either format" "$main"

case_dir disabled
printf 'Types: deb\nURIs: %s\nSuites: bookworm\n' "$other" >"$dir/sources.list.d/a.sources.disabled"
printf 'deb %s bookworm main\n' "$other" >"$dir/sources.list.d/a.list.save"
printf 'Types: deb\nEnabled: No\nURIs: %s\nSuites: bookworm\n' "$other" >"$dir/sources.list.d/a.sources"
printf 'Types: deb\nURIs: %s\nSuites: bookworm\n' "$main" >"$dir/sources.list.d/debian.sources"
check "files apt ignores, and a disabled stanza ending its file" "$main"

case_dir continuation-lines
printf 'Types: deb\nURIs:\n %s\n %s\nSuites: bookworm-updates\n bookworm\n' "$main" "$other" \
    >"$dir/sources.list.d/debian.sources"
check "fields continued on following lines" "$main"

case_dir continued-with-tabs-and-comments
printf 'Types: deb\nURIs:\n# the mirror close by\n\t%s\nSuites:\n\tbookworm\n' "$main" \
    >"$dir/sources.list.d/debian.sources"
check "fields continued after a tab, with a comment among the lines" "$main"

# Every word apt reads as false turns a stanza off, in any case.
for enabled in no No false off disable without; do
    case_dir enabled-$enabled
    printf 'Types: deb\nURIs: %s\nSuites: bookworm\nEnabled: %s\n\n' "$other" "$enabled" \
        >"$dir/sources.list.d/debian.sources"
    printf 'Types: deb\nURIs: %s\nSuites: bookworm\n' "$main" >>"$dir/sources.list.d/debian.sources"
    check "a stanza of Enabled: $enabled passed over" "$main"
done

case_dir field-names-in-any-case
printf 'types:\tdeb\nENABLED: yes\nuris: %s\nsuites:\tbookworm-updates\tbookworm\ncomponents: main contrib\n' \
    "$main" >"$dir/sources.list.d/debian.sources"
check "field names in any case, Enabled: yes, tabs between words" "$main"

case_dir blank-line-of-spaces
printf 'Types: deb\nURIs: %s\nSuites: bookworm\n  \t\nTypes: deb-src\nURIs: %s\nSuites: bookworm\n' \
    "$main" "$other" >"$dir/sources.list.d/debian.sources"
check "a line of blanks ends a stanza" "$main"

case_dir inline-key
cat >"$dir/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEY865UxYJKwYBBAHaRw8BAQdAd7Z0srwuhlB6JKFkcf4HU4SSS/xcRfwEQWzr
 -----END PGP PUBLIC KEY BLOCK-----
Suites: bookworm
Components: main
SOURCES
check "a key written into Signed-By, over lines of its own" "$main"

case_dir unusable-uris
cat >"$dir/sources.list" <<SOURCES
#deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1 with firmware 20240210-11:28]/ bookworm contrib main
deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1 with firmware 20240210-11:28]/ bookworm contrib main
deb cdrom:/media/cdrom/ bookworm main
deb mirror+file:/etc/apt/mirrors/debian.list bookworm main
deb tor+http://debianmirror.example.onion/debian bookworm main
SOURCES
printf 'Types: deb\nURIs: mirror+file:/etc/apt/mirrors/debian.list %s\nSuites: bookworm\n' "$main" \
    >"$dir/sources.list.d/debian.sources"
check "cdrom:, mirror+file: and tor+ sources passed over for the next URI" "$main"

case_dir no-release
printf 'Types: deb\nURIs: %s\nSuites: bookworm-security bookworm-backports\n\n' "$other" \
    >"$dir/sources.list.d/debian.sources"
printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\n' "$other" >"$dir/sources.list.d/src.sources"
printf 'deb-src %s bookworm main\ndeb %s trixie main\n' "$other" "$other" >"$dir/sources.list"
check "no binary source of the release: skipped" skip

case_dir nothing
check "no sources at all: skipped" skip

exit $failed
