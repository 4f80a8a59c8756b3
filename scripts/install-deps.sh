#!/usr/bin/env bash
# Installs the build tools a fresh Debian machine lacks; does nothing when all are present.
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v ninja >/dev/null || need+=(ninja-build)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
# jni.h for the game, javac and libjvm.so for the jvm suite: all three come with the headless JDK.
if ! ls /usr/lib/jvm/*/include/jni.h >/dev/null 2>&1 || ! command -v javac >/dev/null ||
  ! ls /usr/lib/jvm/*/lib/server/libjvm.so >/dev/null 2>&1; then
  need+=(openjdk-17-jdk-headless)
fi
command -v nm >/dev/null || need+=(binutils)
command -v pkg-config >/dev/null || need+=(pkg-config)
# The desktop renderer draws pictures of the scenes with Cairo.
[ -f /usr/include/cairo/cairo.h ] || need+=(libcairo2-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${need[@]}"
fi
