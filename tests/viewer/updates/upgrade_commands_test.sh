#!/usr/bin/env bash
# qvmtool catalogue and update: every failure ends with status 1 and a
# message, a wrong call with status 2; nothing is left half done.
set -euo pipefail
qvmtool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" "$work/prog" && chmod 700 "$XDG_RUNTIME_DIR"

# status, then the words the error must hold, then the command's arguments.
expect() {
    local status=$1 words=$2
    shift 2
    local got=0
    "$qvmtool" "$@" >"$work/out" 2>"$work/err" || got=$?
    [ "$got" = "$status" ] || fail "$* ended with $got, not $status: $(cat "$work/err")"
    grep -q -- "$words" "$work/err" || fail "$* did not say '$words': $(cat "$work/err")"
}

expect 2 "usage: qvmtool catalogue" catalogue "$work/prog"
expect 2 "usage: qvmtool update" update "$work/prog" --to "$work/dl"
expect 1 "must begin with http:// or https://" catalogue "$work/prog" --server-url ftp://127.0.0.1
expect 1 "must begin with http:// or https://" update "$work/prog" --server-url file:///etc --to "$work/dl"
expect 1 "no download folder" update "$work/prog" --server-url http://127.0.0.1:9
# A port nothing listens on: the client's reason, no download folder made.
expect 1 "qvmtool: " update "$work/prog" --server-url http://127.0.0.1:9 --to "$work/dl"
[ ! -e "$work/dl" ] || fail "a failed catalogue made the download folder"
echo ok
