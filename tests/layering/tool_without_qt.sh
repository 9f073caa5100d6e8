#!/usr/bin/env bash
# nimbrel-tool links no Qt library, and a command without --pdf loads none while it runs.
# Usage: tool_without_qt.sh NIMBREL_TOOL
set -euo pipefail
tool=$1
libraries=$(ldd "$tool")
if grep -i 'libQt' <<<"$libraries"; then
  echo "FAIL: nimbrel-tool links Qt" >&2
  exit 1
fi
loaded=$(LD_DEBUG=files "$tool" help 2>&1 >/dev/null)
if grep -i 'file=libQt' <<<"$loaded" | head -3; then
  echo "FAIL: nimbrel-tool help loads Qt" >&2
  exit 1
fi
echo "nimbrel-tool loads no Qt library"
