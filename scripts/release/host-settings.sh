#!/usr/bin/env bash
# The settings a release made on the repository's host names itself by, from the host's own
# variables (GitHub Actions: GITHUB_SERVER_URL, GITHUB_REPOSITORY, GITHUB_REPOSITORY_OWNER):
#   scripts/release/host-settings.sh          the options for scripts/release.sh, one a line
#   scripts/release/host-settings.sh --site   the address of the repository's site, if known
# TUMBLEBET_HOMEPAGE_URL is the repository's page. TUMBLEBET_APPSTREAM_ID and
# TUMBLEBET_MAINTAINER are taken from the environment (the release workflow passes the
# repository's variables of those names); without them the id is io.github.<owner>.<name>
# in AppStream's form and the maintainer the build's default, with a warning.
set -euo pipefail
server=${GITHUB_SERVER_URL:?no GITHUB_SERVER_URL: run on the host of the repository}
repository=${GITHUB_REPOSITORY:?no GITHUB_REPOSITORY: run on the host of the repository}
owner=${GITHUB_REPOSITORY_OWNER:-${repository%%/*}}
name=${repository#*/}

warn() {
  echo "host-settings: warning: $*" >&2
  if [[ -n ${GITHUB_STEP_SUMMARY:-} ]]; then
    echo "**Warning:** $*" >>"$GITHUB_STEP_SUMMARY"
  fi
}

# One part of a reverse domain name: lower case, [a-z0-9_], not led by a digit.
id_part() {
  local part=${1,,}
  part=${part//[^a-z0-9_]/_}
  [[ $part != [0-9]* ]] || part=_$part
  echo "$part"
}

if [[ ${1:-} == --site ]]; then
  # GitHub Pages: the owner's site for a repository named after it, a folder of it otherwise.
  if [[ $server == https://github.com ]]; then
    if [[ ${name,,} == "${owner,,}.github.io" ]]; then
      echo "https://${owner,,}.github.io/"
    else
      echo "https://${owner,,}.github.io/$name/"
    fi
  fi
  exit 0
fi

printf '%s\n' -D "TUMBLEBET_HOMEPAGE_URL=$server/$repository"
id=${TUMBLEBET_APPSTREAM_ID:-io.github.$(id_part "$owner").$(id_part "$name")}
printf '%s\n' -D "TUMBLEBET_APPSTREAM_ID=$id"
if [[ -n ${TUMBLEBET_MAINTAINER:-} ]]; then
  printf '%s\n' -D "TUMBLEBET_MAINTAINER=$TUMBLEBET_MAINTAINER"
else
  warn "no TUMBLEBET_MAINTAINER variable in the repository's settings: the package names" \
       "the build's default maintainer"
fi
