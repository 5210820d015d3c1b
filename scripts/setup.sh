#!/usr/bin/env bash
# Installs the Debian packages the program's build needs, and with --tests also those the tests
# need (and the two locales they run under); does nothing when all are there.
set -euo pipefail
packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libsqlcipher-dev libssl-dev libzip-dev zlib1g-dev libpugixml-dev libsodium-dev mdbtools-dev
  fonts-liberation fonts-dejavu-core
)
test_locales=()
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    poppler-utils qpdf
    # Headless Writer: the tests open the DOCX and RTF documents in it and skip without it.
    libreoffice-writer-nogui
    locales
  )
  # The tests run under both of these machine locales.
  test_locales=(it_IT.UTF-8 en_US.UTF-8)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
missing_locales=()
available=$(locale -a 2>/dev/null || true)
for l in "${test_locales[@]+"${test_locales[@]}"}"; do
  # locale -a lists "it_IT.utf8" for "it_IT.UTF-8".
  grep -qix "${l%%.*}.utf8" <<<"$available" || missing_locales+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installo: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "Genero le localizzazioni: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    # Uncomment the line in /etc/locale.gen, or add it when the file lacks it.
    if grep -q "^# *$l UTF-8" /etc/locale.gen 2>/dev/null; then
      $SUDO sed -i "s/^# *$l UTF-8/$l UTF-8/" /etc/locale.gen
    elif ! grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  $SUDO locale-gen >/dev/null
fi
