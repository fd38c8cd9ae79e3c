#!/usr/bin/env bash
# Writes one seed a fixture table: u32 DBF size, u32 NSX size, DBF, NSX, SMT.
set -euo pipefail
fixtures=$1 out=$2
mkdir -p "$out"
for dbf in "$fixtures"/*.DBF; do
  base=${dbf%.DBF}
  name=$(basename "$base")
  [ "$name" = BIG ] && continue  # too large to mutate usefully
  nsx=$base.NSX smt=$base.SMT
  size() { if [ -f "$1" ]; then stat -c %s "$1"; else echo 0; fi; }
  le32() { printf "%08x" "$1" | sed 's/\(..\)\(..\)\(..\)\(..\)/\\x\4\\x\3\\x\2\\x\1/'; }
  { printf "$(le32 "$(size "$dbf")")"; printf "$(le32 "$(size "$nsx")")"
    cat "$dbf"; [ -f "$nsx" ] && cat "$nsx"; [ -f "$smt" ] && cat "$smt"; } > "$out/$name"
done
