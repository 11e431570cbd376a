#!/usr/bin/env bash
# qvmtool catalogue and update against real servers on 127.0.0.1: the
# catalogue comes over HTTP, the component from the HTTP or the FTP server
# row, and the update installed is byte for byte what the server offered.
# A second run finds nothing new; a component whose bytes differ from the
# catalogue's hash is refused and installs nothing.
set -euo pipefail
qvmtool=$1 python=$2 servers=$3
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" "$work/new" "$work/root/pub/qvl98" "$work/root/pub/dl"
chmod 700 "$XDG_RUNTIME_DIR"

# Starts a test server on the files below root/ and prints its port.
start_server() {
    "$python" "$servers/$1" "$work/root" >"$work/$1.port" 2>"$work/$1.err" &
    pids+=($!)
    for _ in $(seq 100); do
        if [ -s "$work/$1.port" ]; then head -1 "$work/$1.port"; return; fi
        sleep 0.05
    done
    fail "$1 did not start: $(cat "$work/$1.err")"
}
http_port=$(start_server httpserver.py)
ftp_port=$(start_server ftpserver.py)
server_url="http://127.0.0.1:$http_port/files"

head -c 300000 /dev/urandom >"$work/new/pc.qvm"
"$qvmtool" rar create "$work/root/pub/dl/pc_upd.qvu" --base "$work/new" pc.qvm
size=$(stat -c %s "$work/root/pub/dl/pc_upd.qvu")
write_catalogue() {  # the sha256 field of the component, possibly empty
    cat >"$work/root/pub/qvl98/update.ini" <<INI
server::Loopback HTTP::Here::http::none::no::127.0.0.1:$http_port::files/pub/dl/::::::
server::Loopback FTP::There::ftp::none::yes::127.0.0.1::pub/dl/::$ftp_port::user::secret
module::pc.qvm::0::PC::PC cheats::pc_upd.qvu::$size$1
end
INI
}
write_catalogue ""

out=$("$qvmtool" catalogue "$work/prog" --server-url "$server_url") || fail "catalogue: $out"
grep -q $'^component PC cheats\tPC\tpc_upd.qvu\t293 KB\t'"$size"'$' <<<"$out" || fail "rows: $out"
grep -q "secret" <<<"$out" && fail "the FTP password was printed: $out"

for server in "Loopback HTTP" "Loopback FTP"; do
    rm -rf "$work/prog" "$work/dl" && mkdir "$work/prog"
    "$qvmtool" clear-update-log
    out=$("$qvmtool" update "$work/prog" --server-url "$server_url" --server "$server" \
        --to "$work/dl") || fail "$server: $out"
    grep -q "^installed PC_UPD.QVU$" <<<"$out" || fail "$server installed nothing: $out"
    cmp -s "$work/prog/pc.qvm" "$work/new/pc.qvm" || fail "$server: the module differs"
done
out=$("$qvmtool" update "$work/prog" --server-url "$server_url" --to "$work/dl") ||
    fail "second run: $out"
grep -q "^nothing new$" <<<"$out" || fail "second run: $out"

rm -rf "$work/prog" "$work/dl" && mkdir "$work/prog"
"$qvmtool" clear-update-log
write_catalogue "::sha256:$(printf '0%.0s' $(seq 64))"
if out=$("$qvmtool" update "$work/prog" --server-url "$server_url" --to "$work/dl" 2>&1); then
    fail "a download with the wrong hash succeeded: $out"
fi
grep -q "^FAILED - PC cheats$" <<<"$out" || fail "wrong hash: $out"
[ ! -e "$work/prog/pc.qvm" ] || fail "a download with the wrong hash was installed"
echo ok
