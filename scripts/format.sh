#!/usr/bin/env bash
# Formats every C++ file; with --check, changes nothing and fails if a file needs it.
set -euo pipefail
cd "$(dirname "$0")/.."

action=(-i)
[[ ${1-} != --check ]] || action=(--dry-run --Werror)
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 clang-format "${action[@]}"
