# Shared by the two commands: installs the Debian packages the program, its tests and its tools need.
# shellcheck shell=bash

VELLACOR_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libqt6sql6-sqlite
    libzip-dev mdbtools-dev mdbtools libxlsxwriter-dev libcpp-httplib-dev
    libsqlite3-dev sqlite3 xvfb xauth fonts-dejavu fonts-liberation
    qt6-translations-l10n valgrind poppler-utils chromium chromium-driver faketime
    # ODBC: the driver manager and its configuration library, Qt's ODBC driver, and the drivers of Access files
    # (MDB Tools) and of database servers (FreeTDS), which register themselves in /etc/odbcinst.ini.
    unixodbc-dev odbcinst libqt6sql6-odbc odbc-mdbtools tdsodbc
)

vellacor_install_packages() {
    local missing=()
    local p
    for p in "${VELLACOR_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

vellacor_jobs() {
    nproc 2>/dev/null || echo 2
}
