#!/usr/bin/env bash
# Compiles the help topics into QUIRENDA.chm. The topics are kept in UTF-8;
# the help viewer reads the contents, the index and the topic titles in the
# help file's code page (Windows-1252 for Spanish), so every text file is
# staged in that code page first. The screenshots are taken from docs/ as
# they are now.
# Usage: compile-chm.sh <compile_chm> <help sources> <docs folder> <staging folder> <QUIRENDA.chm>
set -euo pipefail
compiler=$1 sources=$2 docs=$3 staging=$4 output=$5

rm -rf "$staging"
mkdir -p "$staging"
for file in "$sources"/*.htm "$sources"/*.hhc "$sources"/*.hhk; do
  target="$staging/$(basename "$file")"
  iconv -f UTF-8 -t WINDOWS-1252 "$file" >"$target.tmp" ||
    { echo "$file: a character that Windows-1252 lacks" >&2; exit 1; }
  sed 's/charset=utf-8/charset=windows-1252/' "$target.tmp" >"$target"
  rm "$target.tmp"
done
cp "$sources"/*.hhp "$sources"/*.css "$staging/"
cp "$docs"/*.png "$staging/"

cd "$staging"
"$compiler" QUIRENDA.hhp QUIRENDA.chm
mv QUIRENDA.chm "$output"
