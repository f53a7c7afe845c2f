# Shell functions for hearing the clock: a private PulseAudio server whose
# only output is a null sink named "rec", so what Wine plays can be recorded
# from rec.monitor. Source it; it runs nothing by itself.

# Starts the server in a fresh private runtime folder (mode 700, as PulseAudio
# insists), makes rec the default sink and exports XDG_RUNTIME_DIR and
# PULSE_SERVER, so Wine and parec started afterwards use it. Sets
# sound_runtime_dir. Says why and returns 1 when it could not be started.
start_sound_server() {
    sound_runtime_dir=$(mktemp -d "${TMPDIR:-/tmp}/tafeltempo-sound.XXXXXX") || return 1
    chmod 700 "$sound_runtime_dir"
    export XDG_RUNTIME_DIR="$sound_runtime_dir"
    export PULSE_SERVER="unix:$sound_runtime_dir/pulse/native"
    # No user configuration or cookie from the host: this server stands alone.
    export PULSE_COOKIE="$sound_runtime_dir/cookie"
    # Above the compilers and test programs around it, where the system lets
    # it: a starved server records gaps that were never in the sound.
    if ! pulseaudio -D -n --high-priority=yes --realtime=yes --exit-idle-time=-1 --disallow-exit --log-target=file:"$sound_runtime_dir/pulse.log" \
        --load="module-null-sink sink_name=rec" --load="module-native-protocol-unix auth-anonymous=1" \
        2>/dev/null; then
        echo "pulseaudio did not start (see $sound_runtime_dir/pulse.log)" >&2
        return 1
    fi
    tries=0
    until pactl set-default-sink rec 2>/dev/null; do
        tries=$((tries + 1))
        if [ $tries -ge 100 ]; then
            echo "pulseaudio does not answer on $PULSE_SERVER" >&2
            return 1
        fi
        sleep 0.05
    done
}

# Stops the server started above and removes its runtime folder.
stop_sound_server() {
    [ -n "${sound_runtime_dir:-}" ] || return 0
    pulseaudio -k 2>/dev/null
    tries=0
    while [ -e "$sound_runtime_dir/pulse/pid" ] && [ $tries -lt 40 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    rm -rf "$sound_runtime_dir"
    sound_runtime_dir=""
}
