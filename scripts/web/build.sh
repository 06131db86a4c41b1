#!/usr/bin/env bash
# Installs what the browser build needs, the page's npm packages (web/node_modules, from the
# pinned web/package-lock.json) among them, and builds the web preset into build/web.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh web
command -v npm >/dev/null 2>&1 || scripts/install-deps.sh npm
# npm ci again only when the lock file has changed since the last install.
if [[ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]]; then
  (cd web && npm ci --no-audit --no-fund)
fi
cmake --preset web >/dev/null
cmake --build --preset web
