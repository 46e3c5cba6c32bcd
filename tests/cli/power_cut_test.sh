#!/usr/bin/env bash
# A completed inbound run and a completed outbound run survive a power cut.
# The table folder and the result live on an ext4 file system on a loop
# device whose journal commits only when a program flushes (commit=600). Right
# after each run reports "Proceso finalizado", the device's bytes are copied
# as they stand, which is what a power cut would leave on the disk; the copy's
# journal is replayed and the copy must hold what the run wrote, with nothing
# else once the next conversion has started on it. Skipped (77)
# where no loop device can be set up (not root, no loop support).
# Usage: power_cut_test.sh ENLAZORA_CLI SAMPLE_BUILD_FOLDER SAMPLE_DOCUMENT
set -euo pipefail
cli=$1
samples=$2
document=$3

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "needs root for a loop device"
for tool in losetup mkfs.ext4 e2fsck mount umount; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
loop=""
cleanup() {
  for mounted in "$work"/cut*/; do umount "$mounted" 2>/dev/null || true; done
  umount "$work/disco" 2>/dev/null || true
  [ -n "$loop" ] && losetup -d "$loop" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

truncate -s 64M "$work/disco.img"
loop=$(losetup -f --show "$work/disco.img" 2>/dev/null) || skip "no loop device"
mkfs.ext4 -q "$loop"
mkdir "$work/disco"
mount -o commit=600 "$loop" "$work/disco" 2>/dev/null || skip "cannot mount ext4 here"

disk=$work/disco
export ENLAZORA_RELOJ="2025-09-01 08:00:00" LC_ALL=C.UTF-8
mkdir "$disk/HTEMP"
cp "$document" "$disk/instituto.xml"
cp "$samples/NIVELLARI.DBF" "$disk/NIVELLARI.DBF"
sed 's/Aula 1\./Sala /g' "$document" > "$disk/otro.xml"
"$cli" hacia-horalix "$disk/instituto.xml" --tablas "$disk/HTEMP" --niveles "$disk/NIVELLARI.DBF" > /dev/null
cp "$samples/SOLUC.DBF" "$disk/HTEMP/SOLUC.DBF"
sync -f "$disk"  # the old set and the result's earlier version, on the disk for good
echo "resultado anterior" > "$disk/ResultadoHoralixinstituto.xml"
sync -f "$disk"

# Runs a conversion, then cuts the power: copies the device as it stands.
run_and_cut() {
  local name=$1
  shift
  "$cli" "$@" | grep "Proceso finalizado" > /dev/null  # reads it all: no broken pipe for the warnings after it
  cp --sparse=always "$work/disco.img" "$work/$name.img"
}

# Replays the copy's journal, mounts it, and starts the next conversion on it,
# which removes what the cut left of the run's own files (its lock, its
# staging folder).
after_cut() {
  local name=$1
  e2fsck -fy "$work/$name.img" > /dev/null 2>&1 || [ $? -le 1 ]
  mkdir "$work/$name"
  mount -o loop "$work/$name.img" "$work/$name"
  "$cli" hacia-quirenda "$work/$name/otro.xml" --tablas "$work/$name/HTEMP" --resultado "$work/$name-siguiente.xml" \
    | grep "Proceso finalizado" > /dev/null  # reads it all: no broken pipe for the warnings after it
}

run_and_cut cut1 hacia-horalix "$disk/otro.xml" --tablas "$disk/HTEMP" --niveles "$disk/NIVELLARI.DBF"
run_and_cut cut2 hacia-quirenda "$disk/otro.xml" --tablas "$disk/HTEMP" --resultado "$disk/ResultadoHoralixinstituto.xml"

failed=0
after_cut cut1
if ! diff -r "$disk/HTEMP" "$work/cut1/HTEMP" > /dev/null; then
  echo "after the inbound run and a power cut the tables differ from those it wrote:"
  diff -rq "$disk/HTEMP" "$work/cut1/HTEMP" || true
  failed=1
fi
after_cut cut2
if ! cmp -s "$disk/ResultadoHoralixinstituto.xml" "$work/cut2/ResultadoHoralixinstituto.xml"; then
  echo "after the outbound run and a power cut the result is not the one it wrote:"
  head -c 200 "$work/cut2/ResultadoHoralixinstituto.xml"; echo
  failed=1
fi
if ! diff -r "$disk/HTEMP" "$work/cut2/HTEMP" > /dev/null; then
  echo "after the outbound run and a power cut the tables differ:"
  diff -rq "$disk/HTEMP" "$work/cut2/HTEMP" || true
  failed=1
fi
[ "$failed" = 0 ] && echo "both runs survived the power cut"
exit "$failed"
