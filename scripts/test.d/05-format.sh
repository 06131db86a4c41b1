#!/usr/bin/env bash
# The code's layout: every C++ file of the tree exactly as clang-format writes it with the
# repository's .clang-format. Names each file that is not, with the first places it differs,
# and the command that fixes them. CLANG_FORMAT names another clang-format than the one on PATH.
set -euo pipefail
cd "$(dirname "$0")/../.."
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "FAILED: no $clang_format (Debian: clang-format)" >&2
  exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests tools fuzz bench \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

unformatted=()
checked=0
for file in "${files[@]}"; do
  [[ -f $file ]] || continue
  checked=$((checked + 1))
  if ! report=$("$clang_format" --dry-run -Werror "$file" 2>&1); then
    unformatted+=("$file")
    echo "--- $file" >&2
    head -n 9 <<<"$report" >&2
  fi
done

version=$("$clang_format" --version)
if ((${#unformatted[@]})); then
  echo "FAILED: ${#unformatted[@]} of $checked files are not as $version writes them:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "Fix them with: $clang_format -i ${unformatted[*]}" >&2
  exit 1
fi
echo "all $checked C++ files are as $version writes them"
