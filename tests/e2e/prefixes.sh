# The scenarios' two Wine prefixes, each made once per build tree and again when
# its set-up changes. Sourced by run.sh, and by make test to make them while the
# Windows tree is built; runs nothing by itself. Needs root and build set.

# Makes the prefix $1 unless its stamp holds this set-up's checksum ($2);
# the rest are make_wine_prefix.sh's options.
ensure_prefix() {
    prefix=$1
    sum=$2
    shift 2
    if [ ! -f "$prefix/.e2e-ready" ] || [ "$(cat "$prefix/.e2e-ready")" != "$sum" ]; then
        "$root/tests/make_wine_prefix.sh" "$prefix" "$@" || return 1
        printf '%s\n' "$sum" >"$prefix/.e2e-ready"
    fi
}

# A prefix as a new user has it: no player registered for any sound.
plain_prefix() {
    export WINEPREFIX="$build/plain-prefix"
    ensure_prefix "$WINEPREFIX" "$(cksum <"$root/tests/make_wine_prefix.sh")"
}

# The prefix with the stand-ins registered (by path: the programs may still be
# being built); the stamp holds the checksum of the set-up, so a changed
# registration remakes it.
stand_ins_prefix() {
    export WINEPREFIX="$build/e2e-prefix"
    ensure_prefix "$WINEPREFIX" "$(cat "$root/tests/make_wine_prefix.sh" "$root/tests/e2e/stand_ins.reg.in" | cksum)" \
        --stand-ins "$build/e2e_player.exe" "$build/e2e_shell_standin.exe"
}
