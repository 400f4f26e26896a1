#!/usr/bin/env bash
# The bash completion of keltra-cli, sourced into this shell and asked to
# complete words as bash would (COMP_WORDS / COMP_CWORD -> COMPREPLY).
# usage: check-completion.sh COMPLETION-FILE KELTRA-CLI
set -uo pipefail
completion=$(realpath "$1") cli=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=/dev/null
source "$completion"
failures=0

# complete "EXPECTED" WORD...: the last word is the one being completed.
complete_words() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _keltra_cli
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: '$*' completes to '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

cd "$tmp" || exit 1
mkdir radios
touch a.dpg b.DPG notes.txt radios/c.dpg
export KELTRA_CPS_PORTS=/dev/pts/7:/dev/pts/9

all='--help --version apply backups clone diff doctor export help import info move ports read report save show sort write'
complete_words "$all" keltra-cli ''
complete_words 'save show sort' keltra-cli s
complete_words 'apply backups clone diff doctor export help import info move ports read report save show sort write' keltra-cli help ''
complete_words '--lang' keltra-cli show a.dpg --l
complete_words 'en zh' keltra-cli show a.dpg --lang ''
complete_words 'zh' keltra-cli report a.dpg --lang z
complete_words '/dev/pts/7 /dev/pts/9' keltra-cli write --port /dev/pts/
complete_words '/dev/pts/9' keltra-cli clone --port /dev/pts/7 --port /dev/pts/9
complete_words 'a.dpg b.DPG radios' keltra-cli info ''
complete_words 'radios/c.dpg' keltra-cli show radios/
complete_words 'a.dpg b.DPG notes.txt radios' keltra-cli apply a.dpg ''
complete_words 'a.dpg b.DPG notes.txt radios' keltra-cli save a.dpg -o ''
complete_words 'a.dpg b.DPG radios' keltra-cli apply a.dpg notes.txt -o new.dpg ''
# -o FILE before the positional arguments is no positional argument.
complete_words 'a.dpg b.DPG radios' keltra-cli apply -o new.dpg ''
complete_words 'a.dpg b.DPG notes.txt radios' keltra-cli apply -o new.dpg a.dpg ''
complete_words 'a.dpg b.DPG notes.txt radios' keltra-cli import -o new.dpg a.dpg ''
complete_words 'a.dpg b.DPG radios' keltra-cli move -o new.dpg ''
complete_words '--help --password --radio-id --replace -o' keltra-cli apply a.dpg -o new.dpg -
complete_words 'a.dpg b.DPG notes.txt radios' keltra-cli import a.dpg ''
complete_words 'common show' keltra-cli export a.dpg --channels --format ''
complete_words 'a.dpg b.DPG radios' keltra-cli export --format common ''
complete_words '' keltra-cli info --password ''
complete_words '' keltra-cli ports ''
complete_words 'a.dpg b.DPG radios' keltra-cli move --channel ''
complete_words '' keltra-cli move a.dpg --channel ''
complete_words '' keltra-cli move a.dpg --call 3 ''
complete_words 'a.dpg b.DPG notes.txt radios' keltra-cli move a.dpg --call 3 1 -o ''
complete_words 'rx-frequency' keltra-cli sort a.dpg --channels-by ''
complete_words 'call-id' keltra-cli sort a.dpg --calls-by c
complete_words 'a.dpg b.DPG radios' keltra-cli sort --channels-by rx-frequency ''
complete_words 'a.dpg b.DPG notes.txt radios' keltra-cli clone a.dpg --all --radio-ids ''
complete_words 'a.dpg b.DPG notes.txt radios' keltra-cli clone a.dpg --all --log ''
complete_words '' keltra-cli clone a.dpg --all --radio-id-start ''
complete_words '--radio-id-start --radio-ids' keltra-cli clone a.dpg --radio-id

# Each command offers exactly the options its usage names, and --help
# (help itself takes a command name, checked above).
"$cli" >/dev/null 2>"$tmp/usage"
grep -q 'keltra-cli info' "$tmp/usage" || { echo "FAIL: $cli printed no usage"; failures=$((failures + 1)); }
while read -r command; do
  options=$( (grep -E "^ *(usage: *)?keltra-cli +$command( |$)" "$tmp/usage" |
    grep -Eo '(^|[][ |])--?[a-z][a-z-]*' | sed 's/^[][ |]//'; echo --help) | LC_ALL=C sort -u | paste -sd ' ')
  complete_words "$options" keltra-cli "$command" -
done < <(grep -Eo '^ *(usage: *)?keltra-cli +[a-z]+' "$tmp/usage" | awk '{print $NF}' | grep -vx help | sort -u)

if [ "$failures" -eq 0 ]; then echo "bash completion: all checks passed"; fi
exit $((failures > 0))
