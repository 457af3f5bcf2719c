#!/usr/bin/env bash
# The completion offers each command's options as its --help lists them, the commands on the
# first word, and files of the formats each option takes.
# usage: completion-test.sh PROGRAM COMPLETION_SCRIPT
set -euo pipefail
program=$(realpath "$1")
script=$(realpath "$2")
bash_completion=/usr/share/bash-completion/bash_completion
[ -f "$bash_completion" ] || { echo "FAILED: bash-completion is missing (tools/run-tests.sh installs it)"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir map
touch genome.fa genome.fna.gz genes.gff3 reads.BAM notes.txt

# What TAB offers after the words given, the last being the one typed so far; sorted, one a line.
completions() {
  bash --norc --noprofile -c '
    source "$1"; source "$2"; shift 2
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _strandelia
    printf "%s\n" "${COMPREPLY[@]}"' completions "$bash_completion" "$script" "$@" |
    sed '/^$/d' | sort
}
long_options() {
  "$program" "$@" --help | sed -n 's/^  \(-[-a-z]*, \)\{0,1\}\(--[-a-z]*\).*/\2/p' | sort
}

failures=0
expect() {
  local what=$1 expected=$2
  shift 2
  local got
  got=$(completions "$@")
  if [ -z "$expected" ]; then
    echo "FAILED: $what: nothing is expected"
    failures=$((failures + 1))
  elif [ "$got" = "$expected" ]; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    diff <(echo "$expected") <(echo "$got") | sed 's/^/  /' || true
    failures=$((failures + 1))
  fi
}
registered=$(bash --norc --noprofile -c 'source "$1"; source "$2"; complete -p strandelia' \
  registered "$bash_completion" "$script" 2>&1 || true)
if [ "$registered" = "complete -F _strandelia strandelia" ]; then
  echo "ok: the script completes strandelia"
else
  echo "FAILED: the script does not complete strandelia: ${registered:-nothing}"
  failures=$((failures + 1))
fi
expect "strandelia --<TAB> lists --help's options" "$(long_options)" strandelia --
expect "strandelia new-map --<TAB> lists its --help's options" "$(long_options new-map)" \
  strandelia new-map --
expect "strandelia add-track --<TAB> lists its --help's options" "$(long_options add-track)" \
  strandelia add-track --
expect "the first word is a command or a map folder" "$(printf '%s\n' add-track map new-map)" \
  strandelia ''
expect "--fasta takes genomes and folders" "$(printf '%s\n' genes.gff3 genome.fa genome.fna.gz map)" \
  strandelia new-map map --fasta ''
expect "add-track takes a map folder, then a file it converts" "$(printf '%s\n' map)" \
  strandelia add-track ''
expect "add-track's file is of a format it reads, in any letter case" \
  "$(printf '%s\n' genes.gff3 map reads.BAM)" strandelia add-track map ''
expect "--kind takes the track kinds" "$(printf '%s\n' posn)" strandelia add-track map reads.BAM \
  --kind p
echo "$failures failed"
[ "$failures" -eq 0 ]
