#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
#   ./play.sh              in this terminal
#   ./play.sh web [PORT]   in a browser: builds the browser build and serves it on
#                          127.0.0.1 only (port 8080 unless given), printing the address
set -euo pipefail
cd "$(dirname "$0")"
if [[ ${1:-} == web ]]; then
  port=${2:-8080}
  if [[ ! $port =~ ^[0-9]{1,5}$ ]] || ((port < 1 || port > 65535)); then
    echo "usage: ./play.sh web [PORT]   (PORT from 1 to 65535)" >&2
    exit 2
  fi
  scripts/web/build.sh
  echo
  echo "Tumblebet is served at http://127.0.0.1:$port/ (this machine only)."
  echo "Open that address in a browser; Ctrl+C here stops the server."
  exec scripts/web/serve.py build/web/site "$port"
fi
scripts/install-deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release
cd build/release
exec ./tumblebet
