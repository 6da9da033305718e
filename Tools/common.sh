# Shared by ./run, ./test and the fuzzers. Sourced with the project's root as the working directory.

# install_missing_packages LIST...: installs the entries that this machine lacks.
install_missing_packages() {
  local package missing=() as_root=()
  while read -r package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
  done < <(grep -hvE '^(#|$)' "$@")
  ((${#missing[@]})) || return 0

  echo "Installing missing packages: ${missing[*]}"
  if ((EUID != 0)); then
    echo "This goes through sudo, which may ask for your password."
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build FOLDER [CMAKE OPTION...]
build() {
  local folder=$1
  shift
  install_missing_packages packages.txt
  [[ -f $folder/build.ninja ]] || cmake -S . -B "$folder" -G Ninja "$@"
  cmake --build "$folder" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}
