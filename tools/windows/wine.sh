# Running the Windows build under Wine, for the tests; sourced by bash scripts.
#   wine_prefix DIR   uses (and first makes) the Wine prefix DIR: a Windows of the tests' own,
#                     made once, with no dialogs offering to install Mono or Gecko, and with
#                     DIR.home as the home (HOME and the XDG folders)
#   wine_stop         ends the prefix's Wine server and every program still running in it.
#   wine_session      starts the prefix's Wine server and services, apart from the caller's output.
# Run as a program, it is the emulator the test programs for Windows run through:
#   bash wine.sh run DIR PROGRAM.exe [ARGUMENT...]   runs it in the prefix DIR with no display,
#                                                    prints its output once it has ended, and
#                                                    ends with its exit status
#   bash wine.sh make DIR                            makes the prefix DIR if it is missing
#   bash wine.sh stop DIR                            ends the prefix's Wine server
# Wine's own messages are off (WINEDEBUG=-all): they go to the programs' standard error, which
# the tests read.

wine_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
    # Neither .NET nor the HTML engine: the game uses neither, and installing them asks. Nor
    # the menu builder, which copies the prefix's Start menu, file types and icons into the
    # desktop's menus.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # A home of the prefix's own, beside it: whatever Wine or a program writes to the user's
    # folders stays there, never in the caller's home.
    export HOME=$WINEPREFIX.home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share \
        XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
    mkdir -p "$(dirname "$WINEPREFIX")" "$HOME"
    # Tests run in parallel: one makes the prefix while the others wait for it.
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.made" ]; then
            rm -rf "$WINEPREFIX"
            # Made without a display: Wine would otherwise open its windows on the caller's.
            DISPLAY= WAYLAND_DISPLAY= wineboot --init >/dev/null 2>&1 9>&-
            wineserver --wait 9>&-
            touch "$WINEPREFIX/.made"
        fi
    ) 9>"$WINEPREFIX.lock"
}

wine_stop() {
    wineserver --kill 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
}

# Starts the prefix's Wine server unless one runs, kept for a minute after its last program so
# that a run of tests shares one. The first program of a new server starts Wine's services,
# which keep its standard output and error open as long as they run: a program of nobody's
# starts them here.
wine_session() {
    (
        flock 9
        # Neither gets the lock: the services would hold it as long as they run.
        if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
            wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
        fi
    ) 9>"$WINEPREFIX.lock"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -e
    command=${1-} prefix=${2-}
    [ -n "$prefix" ] || { echo "usage: $0 run|make|stop PREFIX [PROGRAM ARGUMENT...]" >&2; exit 2; }
    shift 2
    # The suites run on Qt's offscreen platform, in the same locale as on Linux: Wine gets no
    # display either, so that nothing of theirs can open on the caller's screen.
    unset DISPLAY WAYLAND_DISPLAY LANGUAGE
    export LC_ALL=C.UTF-8 LANG=C.UTF-8
    wine_prefix "$prefix"
    case $command in
    run)
        wine_session
        # Whatever else Wine starts from the program lives on with its standard output and
        # error: they go to files, handed on once the program has ended.
        out=$(mktemp) err=$(mktemp)
        trap 'rm -f "$out" "$err"' EXIT
        status=0
        wine "$@" >"$out" 2>"$err" || status=$?
        cat "$out"
        cat "$err" >&2
        exit $status
        ;;
    make) ;;
    stop) wine_stop ;;
    *) echo "$0: no command '$command'" >&2; exit 2 ;;
    esac
fi
