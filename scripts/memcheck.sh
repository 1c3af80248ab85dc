#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scripted games under valgrind's memcheck: a random game typed from
# start-up to the win, a piloted game from "Pilotata" to the win, the rules
# window with its figures, and a short random-input soak. Fails on any
# memcheck error or definite leak.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh valgrind
cmake --preset memcheck >/dev/null
cmake --build --preset memcheck --target tst_guessboxes tst_secretentry tst_rules cifrella_soak

export QT_QPA_PLATFORM=offscreen
run() {
    echo "== $*"
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite --error-exitcode=1 \
        --suppressions=tests/valgrind.supp "$@" 2>&1 \
        | grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|Totals|every promise'
}
run build/memcheck/tests/tst_guessboxes aWholeGameIsPlayedWithDigitsAndEnterAlone
run build/memcheck/tests/tst_secretentry acceptedSecretStartsThePilotedGame
run build/memcheck/tests/tst_rules figuresShowTheMainWindowInThreeStates returnButtonHidesAndKeepsTheWindow
run build/memcheck/tests/cifrella_soak --seed 3 --events 2000
