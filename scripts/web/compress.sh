#!/usr/bin/env bash
# Writes FILE.gz (gzip -9) and FILE.br (brotli, where Debian's brotli is installed) beside each
# FILE named, for servers that send a file's compressed form to browsers that accept it. No
# name or time goes into them, so the same file always gives the same bytes.
set -euo pipefail
for file in "$@"; do
  gzip -9 -n -c "$file" >"$file.gz"
  if command -v brotli >/dev/null 2>&1; then
    brotli -q 11 -f -o "$file.br" "$file"
  fi
done
