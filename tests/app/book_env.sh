# Sourced by the app tests. Gives a run of the book its own content server on a free
# loopback port and a content folder whose first scene points at it, so that tests can run
# side by side.
#   start_book_env TAVRO_BINARY [SERVER_OPTION...]
#                                 sets $content (the content folder to pass with --content),
#                                 $server_port and $work (a scratch folder); stops the
#                                 server and removes the folder on exit. The options go to
#                                 the server (its faults, tools/content-server/server_options.h)
#   fail MESSAGE...               prints FAIL and the message, then the last lines of the
#                                 run's log in $out when a test has set it, and exits 1
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

start_book_env() {
    local server
    server="$(dirname "$1")/../tools/content-server/content-server"
    work=$(mktemp -d)
    "$server" --port 0 --dir "$repo_root/content/server" --prefix /download/ --prefix /stream/ \
        "${@:2}" >"$work/server.out" 2>&1 &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
    for _ in $(seq 100); do
        grep -q '^listening on ' "$work/server.out" && break
        sleep 0.05
    done
    server_port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/server.out")
    [ -n "$server_port" ] || { echo "FAIL: the content server did not start: $(cat "$work/server.out")"; exit 1; }

    content="$work/content"
    mkdir -p "$content/scenes"
    for entry in "$repo_root"/content/*; do
        [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$content/"
    done
    for scene in "$repo_root"/content/scenes/*; do
        [ "$(basename "$scene")" = Init.json ] || ln -s "$scene" "$content/scenes/"
    done
    sed "s#//127.0.0.1:8765/#//127.0.0.1:$server_port/#g" "$repo_root/content/scenes/Init.json" \
        >"$content/scenes/Init.json"
}

out=""
fail() {
    echo "FAIL: $*"
    [ -z "$out" ] || printf 'The run ended with:\n%s\n' "$(tail -n 25 <<<"$out")"
    exit 1
}
