#!/usr/bin/env bash
# Runs every calsum command line that the README's and the manual page's examples show
# (code blocks only; lines for apt, cron, systemd or Windows do not start with calsum),
# in the order they stand, in a scratch directory per document that holds what the
# examples expect: the sample configuration as CALSUM.CFG, weekly.cfg and board.cfg, the
# example log opus.log and its gzip copy opus.log.1.gz. Each must end with status 0, or
# with the status its line gives ("# status N").
#   check_doc_examples.sh CALSUM SOURCE_DIR
set -u
calsum=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/bin"
ln -s "$calsum" "$scratch/bin/calsum"
# A pager is not needed to see the status; where none is installed, cat stands in.
command -v less >/dev/null || printf '#!/bin/sh\nexec cat\n' >"$scratch/bin/less"
chmod +x "$scratch/bin/"* 2>/dev/null
export PATH="$scratch/bin:$PATH" SOURCE_DATE_EPOCH=581504587 TZ=UTC

# The command lines of a Markdown file: inside fenced or indented code blocks.
readme_commands() {
    awk '/^```/ { fenced = !fenced; next }
         (fenced || /^    /) {
             line = $0; sub(/^ +/, "", line)
             if (line ~ /^calsum( |$)/ || line ~ /\| calsum /) print line
         }' "$1"
}

# The command lines of a manual page: inside .nf/.fi blocks, with roff's escapes undone.
manual_commands() {
    awk '/^\.nf/ { nofill = 1; next } /^\.fi/ { nofill = 0; next }
         nofill && ($0 ~ /^calsum( |$)/ || $0 ~ /\| calsum /) { print }' "$1" |
        sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/\\(dq/"/g'
}

failed=0
run_document() {
    local name=$1 commands=$2 dir expected status count=0
    dir="$scratch/$name"
    mkdir "$dir"
    for config in CALSUM.CFG weekly.cfg board.cfg; do
        cp "$source_dir/examples/CALSUM.CFG" "$dir/$config"
    done
    cp "$source_dir/examples/opus.log" "$dir/opus.log"
    gzip -nc "$dir/opus.log" >"$dir/opus.log.1.gz"
    while IFS= read -r command; do
        count=$((count + 1))
        expected=0
        [[ $command =~ \#\ status\ ([0-9]+) ]] && expected=${BASH_REMATCH[1]}
        (cd "$dir" && bash -o pipefail -c "$command" </dev/null >"$scratch/out" 2>&1)
        status=$?
        if [ "$status" -eq "$expected" ]; then
            echo "ok ($status): $command"
        else
            echo "FAILED: $command ended with status $status, not $expected:"
            sed 's/^/    /' "$scratch/out" | tail -n 20
            failed=1
        fi
    done <<<"$commands"
    if [ "$count" -lt 3 ]; then
        echo "FAILED: only $count command lines found in $name"
        failed=1
    fi
}

run_document README.md "$(readme_commands "$source_dir/README.md")"
run_document calsum.1 "$(manual_commands "$source_dir/docs/calsum.1")"
exit "$failed"
