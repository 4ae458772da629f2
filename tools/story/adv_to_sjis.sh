#!/bin/sh
# Converts one conversation script from its UTF-8 source (LF line ends) into
# the form the game reads: Shift-JIS (code page 932) with CR LF line ends.
# Fails, leaving no output, when a character has no Shift-JIS form.
# usage: adv_to_sjis.sh SOURCE.txt OUTPUT.csv
set -eu
source=$1
output=$2
mkdir -p "$(dirname "$output")"
tr -d '\r' < "$source" > "$output.lf"
iconv -f UTF-8 -t CP932 "$output.lf" > "$output.sjis" || { rm -f "$output.lf" "$output.sjis"; exit 1; }
sed 's/$/\r/' "$output.sjis" > "$output.tmp"
rm -f "$output.lf" "$output.sjis"
mv "$output.tmp" "$output"
