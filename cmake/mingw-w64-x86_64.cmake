# Construction croisée de natavia.exe (Windows x86_64) depuis Linux avec mingw-w64,
# variante « posix » des fils (std::thread, std::mutex), exécution C/C++ liée en statique.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NATAVIA_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${NATAVIA_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NATAVIA_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NATAVIA_TRIPLET}-windres)
set(CMAKE_ASM_COMPILER ${NATAVIA_TRIPLET}-gcc-posix)

set(CMAKE_FIND_ROOT_PATH /usr/${NATAVIA_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config ne doit voir que les bibliothèques construites pour Windows.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${NATAVIA_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Aucune DLL d'exécution à livrer (libstdc++, libgcc, winpthread) : seules celles de
# libgcrypt, chargées dynamiquement (LGPL), accompagnent le programme.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest lance les tests construits pour Windows sous Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine.sh")
