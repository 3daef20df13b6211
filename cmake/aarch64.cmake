# Cross-compiling for 64-bit Arm with Debian's g++-aarch64-linux-gnu. The
# programs, the tests among them, run under qemu-aarch64. The tests need
# Debian's arm64 GoogleTest and Google Benchmark (dpkg --add-architecture
# arm64), which bring the arm64 C and C++ libraries that they run with.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
