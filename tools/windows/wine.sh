# Running the Windows build under Wine, for the tests; sourced by bash scripts.
#   wine_prefix DIR   uses (and first makes) the Wine prefix DIR: a Windows of the tests' own,
#                     made once, with no dialogs offering to install Mono or Gecko.
#   wine_stop         ends the prefix's Wine server and every program still running in it.
# Wine's own messages are off (WINEDEBUG=-all): they go to the programs' standard error, which
# the tests read.

wine_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
    # Neither .NET nor the HTML engine: the game uses neither, and installing them asks.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Tests run in parallel: one makes the prefix while the others wait for it.
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.made" ]; then
            rm -rf "$WINEPREFIX"
            # Made without a display: Wine would otherwise open its windows on the caller's.
            DISPLAY= WAYLAND_DISPLAY= wineboot --init >/dev/null 2>&1
            wineserver --wait
            touch "$WINEPREFIX/.made"
        fi
    ) 9>"$WINEPREFIX.lock"
}

wine_stop() {
    wineserver --kill 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
}
