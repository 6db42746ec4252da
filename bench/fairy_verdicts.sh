#!/usr/bin/env bash
# Judges every move of a game the way Fairy-Stockfish's xiangqi rules do, for the
# end-of-game table of the board tests. Reads "NAME|FEN|MOVES[|...]" lines
# (coordinate moves as ours, ranks 0-9) and prints "NAME|FEN|MOVES|VERDICTS" with
# one letter per move: "." the game goes on, "R" Red has won, "B" Black has won,
# "D" drawn; comment lines pass through. The table is remade with
#   bench/fairy_verdicts.sh < tests/board/repetition_games.txt > /tmp/games &&
#     mv /tmp/games tests/board/repetition_games.txt
# Each move is searched alone ("searchmoves") from the position before it with
# the game's earlier moves: when the position after it ends the game (mate, or a
# repetition Fairy-Stockfish judges: the perpetual checker loses, else a draw) the
# principal variation is that one move and the score is mate for the winner or 0.
set -euo pipefail
fairy=${FAIRY_STOCKFISH:-/usr/games/fairy-stockfish}
[ -x "$fairy" ] || { echo "Fairy-Stockfish not found at $fairy" >&2; exit 1; }

coproc FSF { "$fairy"; }
trap 'echo quit >&"${FSF[1]}"' EXIT
send() { printf '%s\n' "$*" >&"${FSF[1]}"; }
send uci
send "setoption name UCI_Variant value xiangqi"

# Fairy-Stockfish numbers ranks 1-10; ours 0-9 ("a8a9" -> "a9a10").
fsf_move() { echo "${1:0:1}$((${1:1:1} + 1))${1:2:1}$((${1:3:1} + 1))"; }

# Prints the verdict letter of the last move of "$@" for a mover of colour $side.
judge_last() {
  local earlier=("${@:1:$#-1}") last=${!#} line info=""
  send ucinewgame
  send "position fen $fen - - 0 1 moves ${earlier[*]}"
  send "go depth 3 searchmoves $last"
  while read -r line <&"${FSF[0]}"; do
    case "$line" in
      "info depth"*" score "*) info=$line ;;
      bestmove*) break ;;
    esac
  done
  read -r kind value pv_rest <<<"$(sed -E 's/.* score (cp|mate) (-?[0-9]+).* pv (.*)/\1 \2 \3/' <<<"$info")"
  local winner=R loser=B
  [ "$side" = w ] || { winner=B; loser=R; }
  if [ "$pv_rest" != "$last" ]; then echo .
  elif [ "$kind" = mate ] && [ "$value" -gt 0 ]; then echo "$winner"
  elif [ "$kind" = mate ]; then echo "$loser"
  elif [ "$value" = 0 ]; then echo D
  else echo "?"; fi
}

while IFS= read -r line; do
  if [ -z "$line" ] || [ "${line:0:1}" = "#" ]; then
    echo "$line"
    continue
  fi
  IFS='|' read -r name fen moves _ <<<"$line"
  side=${fen##* }
  played=() verdicts=""
  for move in $moves; do
    played+=("$(fsf_move "$move")")
    verdicts+=$(judge_last "${played[@]}")
    [ "$side" = w ] && side=b || side=w
  done
  echo "$name|$fen|$moves|$verdicts"
done
