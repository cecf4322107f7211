#!/usr/bin/env bash
# Creates one load-test account: signs up e-mail $2 on server $1, creates its record with CreateUser,
# and prints the id token (nothing when a step failed). Run many at once: Argon2id makes each
# sign-up slow on purpose.
set -euo pipefail
base=$1
email=$2
answer=$(curl -sf -H 'Content-Type: application/json' \
  -d "{\"email\":\"$email\",\"password\":\"load-test-password\"}" "$base/v1/accounts/signUp") || exit 0
token=$(sed -n 's/.*"idToken":"\([^"]*\)".*/\1/p' <<<"$answer")
[[ -n $token ]] || exit 0
record='{"level":3,"coins":250,"selectedSkin":1,"selectedUnit":0,"selectedMap":0,"defaultSkin":1,"skins":[0,1],"units":[0],"maps":[0],"ads":true,"notification":true,"tutorial":false}'
created=$(curl -sf -H 'Content-Type: application/json' -H "Authorization: Bearer $token" \
  -d "{\"data\":$record}" "$base/v1/functions/CreateUser") || exit 0
[[ $created == '{"result":{"code":1}}' ]] && echo "$token"
exit 0
