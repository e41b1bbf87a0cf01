#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server tests, reached only through a Unix socket in
# its own temporary folder (no TCP port): pg_cluster.sh start|halt|resume|stop STATE_DIR.
# halt stops the server dead (immediate mode, as a crash would); resume starts it again.
# start writes STATE_DIR/pg.uri (a postgresql:// URI) and STATE_DIR/pg.where (the folder).
# PostgreSQL refuses to run as root, so under root (CI) the cluster runs as nobody.
set -euo pipefail
action=$1 state=$2
bin=$(find /usr/lib/postgresql -maxdepth 2 -name bin -type d 2> /dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "pg_cluster.sh: PostgreSQL is not installed" >&2; exit 1; }
as=()
[ "$(id -u)" -ne 0 ] || as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)

case $action in
  start)
    bash "${BASH_SOURCE[0]}" stop "$state" || true
    mkdir -p "$state"
    where=$(mktemp -d /tmp/brumblox-pg.XXXXXX)
    echo "$where" > "$state/pg.where"
    [ ${#as[@]} -eq 0 ] || chown nobody:nogroup "$where"
    cd "$where"
    "${as[@]}" "$bin/initdb" -D "$where/data" -U brumblox --auth=trust -E UTF8 --no-locale \
      > "$where/initdb.log"
    "${as[@]}" "$bin/pg_ctl" -D "$where/data" -l "$where/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories='$where' -c fsync=off" start > /dev/null
    echo "postgresql://brumblox@/postgres?host=$where" > "$state/pg.uri"
    ;;
  halt)
    where=$(cat "$state/pg.where")
    cd "$where" && "${as[@]}" "$bin/pg_ctl" -D "$where/data" -m immediate -w stop > /dev/null
    ;;
  resume)
    where=$(cat "$state/pg.where")
    cd "$where" && "${as[@]}" "$bin/pg_ctl" -D "$where/data" -l "$where/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories='$where' -c fsync=off" start > /dev/null
    ;;
  stop)
    [ -f "$state/pg.where" ] || exit 0
    where=$(cat "$state/pg.where")
    if [ -d "$where/data" ]; then
      (cd "$where" && "${as[@]}" "$bin/pg_ctl" -D "$where/data" -m immediate -w stop > /dev/null) || true
    fi
    rm -rf "$where" "$state/pg.where" "$state/pg.uri"
    ;;
esac
