#!/usr/bin/env bash
# Installs what the browser build needs, the page's npm packages (web/node_modules, from the
# pinned web/package-lock.json) among them, and builds the web preset into build/web.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh web
scripts/npm-ci.sh web
cmake --preset web >/dev/null
cmake --build --preset web
