#!/usr/bin/env bash
# A private CUPS scheduler with one PDF printer queue, for the printing tests: its own
# configuration folder and socket under FOLDER, never the system's scheduler.
#
#   test-printer.sh start FOLDER   stops a scheduler left in FOLDER by an earlier run,
#                                  then starts a fresh one with the queue "ScolarPDF"
#                                  (the default), printing into FOLDER/out
#   test-printer.sh stop FOLDER    stops it
#
# Clients reach it with CUPS_SERVER=FOLDER/cups.sock.
set -euo pipefail

action=${1:-}
folder=${2:-}
[ -n "$action" ] && [ -n "$folder" ] || { echo "usage: $0 start|stop FOLDER" >&2; exit 2; }
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
pidfile="$folder/cupsd.pid"
socket="$folder/cups.sock"
queue=ScolarPDF

stop() {
  [ -f "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  # Only a scheduler of this folder: a reused process number is left alone.
  if [ -n "$pid" ] && grep -qF "$folder/etc/cupsd.conf" "/proc/$pid/cmdline" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$pidfile"
}

# The scheduler's programs are the system's, but for the PDF backend: that one reads
# its settings only from /etc/cups/cups-pdf.conf, so it runs in a mount namespace of
# its own where that file is this folder's. Where namespaces are not allowed it runs
# as installed, and the job's file is moved here from the folder it went to.
make_server_bin() {
  mkdir -p "$folder/bin/backend"
  local part
  for part in cgi-bin daemon driver filter monitor notifier; do
    [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$folder/bin/$part"
  done
  cat >"$folder/bin/backend/cups-pdf" <<'WRAP'
#!/bin/sh
real=/usr/lib/cups/backend/cups-pdf
[ $# -eq 0 ] && exec "$real"
conf="$CUPS_SERVERROOT/cups-pdf.conf"
if unshare -m true 2>/dev/null; then
  exec unshare -m sh -c 'conf=$1 real=$2; shift 2
    mount --bind "$conf" /etc/cups/cups-pdf.conf && exec "$real" "$@"' sh "$conf" "$real" "$@"
fi
"$real" "$@" || exit $?
out=$(sed -n 's/^Out //p' "$conf")
home=$(getent passwd "$2" | cut -d: -f6)
for file in "${home:-/nonexistent}/PDF/"*"-job_$1.pdf" /var/spool/cups-pdf/ANONYMOUS/*"-job_$1.pdf"; do
  [ -f "$file" ] && mv "$file" "$out/"
done
exit 0
WRAP
  chmod 0700 "$folder/bin/backend/cups-pdf"
}

start() {
  command -v cupsd >/dev/null || { echo "cupsd is not installed" >&2; exit 1; }
  [ -x /usr/lib/cups/backend/cups-pdf ] || { echo "printer-driver-cups-pdf is not installed" >&2; exit 1; }
  stop
  # A Unix socket's path has room for about a hundred characters.
  [ ${#socket} -le 100 ] || { echo "the folder's path is too long for the scheduler's socket: $socket" >&2; exit 1; }
  if [ "$(id -u)" -ne 0 ]; then
    # The PDF backend runs only as root; the suites then skip what needs the queue.
    rm -f "$socket"
    echo "the test printer needs root: printing through a queue is not tested"
    exit 0
  fi
  rm -rf "$folder/bin" "$folder/etc" "$folder/spool" "$folder/cache" "$folder/state" "$folder/tmp" "$folder/log" "$folder/out" "$socket"
  mkdir -p "$folder/etc/ppd" "$folder/spool/tmp" "$folder/cache" "$folder/state/certs" "$folder/log" "$folder/out"
  chmod 0755 "$folder" "$folder/etc" "$folder/out"
  chmod 1777 "$folder/spool/tmp"
  cat >"$folder/etc/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$folder/etc/cups-files.conf" <<CONF
ServerRoot $folder/etc
RequestRoot $folder/spool
TempDir $folder/spool/tmp
CacheDir $folder/cache
StateDir $folder/state
ErrorLog $folder/log/error_log
AccessLog $folder/log/access_log
PageLog $folder/log/page_log
ServerBin $folder/bin
DataDir /usr/share/cups
SystemGroup root
CONF
  make_server_bin
  cat >"$folder/etc/cups-pdf.conf" <<CONF
Out $folder/out
AnonDirName $folder/out
Spool $folder/spool/cups-pdf
Label 0
UserUMask 0022
Grp root
Log $folder/log
LogType 3
CONF
  setsid cupsd -f -c "$folder/etc/cupsd.conf" -s "$folder/etc/cups-files.conf" \
    </dev/null >"$folder/log/cupsd.out" 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done
  [ -S "$socket" ] || { echo "the test printer's scheduler did not start:" >&2; cat "$folder/log/"* >&2; stop; exit 1; }
  export CUPS_SERVER=$socket
  lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>&1 | { grep -v deprecated >&2 || true; }
  # Poppler's PostScript loses the text of the fonts; cairo's keeps it readable.
  lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
  lpadmin -d "$queue"
  echo "test printer $queue ready at $socket"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop FOLDER" >&2; exit 2 ;;
esac
