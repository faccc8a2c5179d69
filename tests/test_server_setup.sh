#!/usr/bin/env bash
# scripts/server-setup on a server root of the test's own: after it, a
# Firebird server started from that root serves the catalog under its alias
# to the catalog user over the loopback address, with the database function
# loaded from the server's UDR folder, and the catalog folder's tolvik.server
# names it. A second run keeps the office's data.
#
#   test_server_setup.sh SCRIPT MODULE CATALOG_GDB CLIENT_ROOT ENGINE_DIR SERVER
set -euo pipefail
script="$1" module="$2" catalog_gdb="$3" client_root="$4" engine="$5" server="$6"
key='<Mpvrtoyxa374kcuqbzjnLKPoatvmu'

tmp="$(mktemp -d /tmp/marvenic-server-setup-XXXXXX)"
server_pid=""
watchdogs=()
cleanup() {
  for w in "${watchdogs[@]}"; do kill "$w" 2>/dev/null || true; done
  if [ -n "$server_pid" ]; then kill -9 "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$tmp/server.log" ] && cat "$tmp/server.log" >&2; exit 1; }

# A free port of the loopback address.
port=""
for _ in $(seq 1 50); do
  candidate=$((20000 + RANDOM % 40000))
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
done
[ -n "$port" ] || fail "no free port"

# A server root laid out like Debian's, in the temporary folder.
root="$tmp/root"
mkdir -p "$root/plugins" "$root/intl" "$tmp/system" "$tmp/data" "$tmp/lock" "$tmp/catalog"
ln -s "$engine"/plugins/*.so "$root/plugins/"
ln -s "$engine/firebird.msg" "$root/firebird.msg"
cp "$(readlink -f "$engine/intl/libfbintl.so")" "$root/intl/"
cp "$engine/intl/fbintl.conf" "$root/intl/"
cat >"$root/firebird.conf" <<EOF
ServerMode = Super
RemoteServicePort = $port
RemoteBindAddress = localhost
SecurityDatabase = $tmp/system/security3.fdb
DatabaseAccess = Restrict $tmp/data;$tmp/system
UdfAccess = None
EOF
cat >"$root/plugins.conf" <<EOF
Plugin = UDR {
	Module = \$(dir_plugins)/udr_engine
	Config = UDR_config
}
Config = UDR_config {
	path = $root/plugins/udr
}
EOF
printf '# aliases\nsecurity.db = %s\n' "$tmp/system/security3.fdb" >"$root/databases.conf"
export FIREBIRD_LOCK="$tmp/lock"
echo "CREATE DATABASE '$tmp/system/security3.fdb'; COMMIT;" >"$tmp/security.sql"
FIREBIRD="$root" isql-fb -q -b -user SYSDBA -i "$tmp/security.sql" >"$tmp/isql.log" 2>&1 \
  || fail "security database: $(cat "$tmp/isql.log")"
cp "$catalog_gdb" "$tmp/catalog/tolvik.gdb"

setup() {
  FB_ROOT="$root" FB_SECURITY_DB="$tmp/system/security3.fdb" FB_DATA_DIR="$tmp/data" \
    FB_OWNER="$(id -un)" FB_SERVICE=none \
    "$script" --module "$module" --catalog "$tmp/catalog" --alias office-catalog --host 127.0.0.1 --listen 127.0.0.1 "$@"
}
setup || fail "server-setup failed"

[ -f "$root/plugins/udr/libsuperselect.so" ] || fail "the module is not in the UDR folder"
grep -q "^office-catalog = $tmp/data/office-catalog.fdb\$" "$root/databases.conf" || fail "no alias: $(cat "$root/databases.conf")"
grep -q '^RemoteBindAddress = 127.0.0.1$' "$root/firebird.conf" || fail "listening address not set"
grep -q '^#RemoteBindAddress = localhost$' "$root/firebird.conf" || fail "old listening address still active"
location="$(grep -v '^#' "$tmp/catalog/tolvik.server" | head -n 1)"
[ "$location" = "127.0.0.1/$port:office-catalog" ] || fail "tolvik.server names '$location'"

start_server() {
  FIREBIRD="$root" "$server" >>"$tmp/server.log" 2>&1 &
  server_pid=$!
  # Should this script be killed, the server still ends after a while.
  (
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep 240 &
    nap=$!
    wait "$nap"
    kill -9 "$server_pid" 2>/dev/null
  ) >/dev/null 2>&1 &
  watchdogs+=($!)
}
start_server

# Asks the server as the catalog user, through the program's client root.
ask() {
  FIREBIRD="$client_root" isql-fb -q -b -user Tolvik -password kelmo "$location" 2>&1 <<<"$1"
}
for _ in $(seq 1 150); do
  kill -0 "$server_pid" 2>/dev/null || fail "the server ended"
  if ask "SELECT 1 FROM RDB\$DATABASE;" >/dev/null; then break; fi
  sleep 0.2
done

answer="$(ask "SET LIST ON; SELECT COUNT(*) AS NAMED FROM Companies WHERE SUPERSELECT(XML, 'name', '$key') <> '';
  SELECT MON\$REMOTE_PROTOCOL AS PROTOCOL FROM MON\$ATTACHMENTS WHERE MON\$ATTACHMENT_ID = CURRENT_CONNECTION;
  INSERT INTO NOTES (CompanyID, Note) VALUES (-7, 'office'); COMMIT;")" || fail "query: $answer"
named="$(sed -n -E 's/^NAMED +([0-9]+)$/\1/p' <<<"$answer")"
[ -n "$named" ] && [ "$named" -gt 0 ] || fail "no names through SUPERSELECT: $answer"
grep -q '^PROTOCOL *TCPv4' <<<"$answer" || fail "not over TCP: $answer"

# Again, with the server stopped as the script expects: the user is reset,
# the database with its note kept.
kill -9 "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""
setup >/dev/null || fail "second run failed"
[ "$(grep -c '^office-catalog = ' "$root/databases.conf")" -eq 1 ] || fail "alias written twice"
start_server
for _ in $(seq 1 150); do
  if answer="$(ask "SET LIST ON; SELECT Note AS KEPT FROM NOTES WHERE CompanyID = -7;")"; then break; fi
  sleep 0.2
done
grep -q 'office' <<<"$answer" || fail "the note is gone: $answer"
echo "server-setup: ok ($named named companies, note kept)"
