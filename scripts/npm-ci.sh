#!/usr/bin/env bash
# Installs the npm packages a folder of the tree pins (its package-lock.json) into its
# node_modules, npm itself first where it is missing; again only when the lock file has
# changed since the last install.
#   scripts/npm-ci.sh <folder, from the top of the tree>
set -euo pipefail
folder=${1:?usage: scripts/npm-ci.sh <folder>}
cd "$(dirname "$0")/.."
command -v npm >/dev/null 2>&1 || scripts/install-deps.sh npm
if [[ ! $folder/node_modules/.package-lock.json -nt $folder/package-lock.json ]]; then
  (cd "$folder" && npm ci --no-audit --no-fund)
fi
