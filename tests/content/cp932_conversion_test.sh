#!/bin/sh
# cp932_conversion_test.sh CONVERTER: the text conversion of the content build turns
# UTF-8 with LF into CP932 with CR LF, line by line, and refuses what CP932 cannot hold.
set -eu
converter=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

expect_bytes() {  # NAME INPUT-PRINTF EXPECTED-HEX
  printf "$2" > "$dir/$1.in"
  sh "$converter" "$dir/$1.in" "$dir/$1.out"
  actual=$(od -An -tx1 -v "$dir/$1.out" | tr -d ' \n')
  if [ "$actual" != "$3" ]; then
    echo "$1: expected $3, got $actual"
    exit 1
  fi
}

expect_bytes kana 'あ[l]\n' '82a05b6c5d0d0a'
expect_bytes two_lines 'a\nb\n' '610d0a620d0a'
expect_bytes crlf_source 'a\r\nb\r\n' '610d0a620d0a'
expect_bytes blank_line 'a\n\nb\n' '610d0a0d0a620d0a'
# A last line without its line feed keeps its carriage return, as a list file needs.
expect_bytes last_line_open 'a\nb' '610d0a620d'
expect_bytes full_width_digits '１２ｇ\n' '8250825182870d0a'

# A character CP932 lacks fails the conversion and leaves no output file.
printf 'ok \360\237\220\237\n' > "$dir/emoji.in"
if sh "$converter" "$dir/emoji.in" "$dir/emoji.out" 2>/dev/null; then
  echo "emoji: converted although CP932 has no such character"
  exit 1
fi
if [ -e "$dir/emoji.out" ] || [ -e "$dir/emoji.out.part" ]; then
  echo "emoji: a failed conversion left a file behind"
  exit 1
fi
echo "all conversions as expected"
