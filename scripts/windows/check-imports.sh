#!/usr/bin/env bash
# Checks that a Windows program runs alone: every DLL it imports comes with Windows, none
# with the compiler (libstdc++, libgcc, winpthread).
#   check-imports.sh <objdump> <program.exe>
set -euo pipefail
objdump=$1
program=$2

# The system DLLs a console program of ours may need; names are compared in lower case.
allowed='^(kernel32|kernelbase|user32|advapi32|gdi32|shell32|ole32|oleaut32|winmm|ws2_32|bcrypt|msvcrt|ucrtbase|ntdll|api-ms-win-[a-z0-9-]+)\.dll$'

dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
if [[ -z $dlls ]]; then
  echo "$program: no imported DLLs found; is it a Windows program?" >&2
  exit 1
fi
status=0
while read -r dll; do
  if [[ ${dll,,} =~ $allowed ]]; then
    echo "imports $dll"
  else
    echo "$program imports $dll, which does not come with Windows" >&2
    status=1
  fi
done <<<"$dlls"
exit "$status"
