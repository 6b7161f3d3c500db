#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building, running and testing Orvantex.
# Quick when everything is present: it asks apt only for missing packages.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config python3
      libfreetype-dev libpng-dev zlib1g-dev libx11-dev libxext-dev libxfixes-dev
      libgtest-dev libbenchmark-dev
      xfonts-base xfonts-75dpi xfonts-100dpi fonts-liberation
      xvfb xdotool xclip xauth attr zip qpdf
      desktop-file-utils dpkg-dev groff-base strace)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
