# Every third-party library the platform layer is built on. All come from Debian packages that
# tools/install-deps.sh installs. Targets are created only when the package is found, so a
# library folder that needs a missing package fails with a clear message at configure time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
find_package(benchmark QUIET)

pkg_check_modules(LUA52 QUIET IMPORTED_TARGET lua5.2-c++)
pkg_check_modules(BULLET QUIET IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY QUIET IMPORTED_TARGET epoxy)
pkg_check_modules(STB QUIET IMPORTED_TARGET stb)
pkg_check_modules(IMGUI QUIET IMPORTED_TARGET imgui)
pkg_check_modules(LIBZIP QUIET IMPORTED_TARGET libzip)
find_package(nlohmann_json 3 QUIET)
find_package(pugixml QUIET)
find_package(ZLIB QUIET)
find_package(CURL QUIET)
find_package(SDL2 QUIET)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
if(RECAST_INCLUDE_DIR)
  foreach(lib Recast Detour DetourCrowd DetourTileCache)
    find_library(${lib}_LIBRARY ${lib})
    if(${lib}_LIBRARY AND NOT TARGET recast::${lib})
      add_library(recast::${lib} UNKNOWN IMPORTED)
      set_target_properties(recast::${lib} PROPERTIES IMPORTED_LOCATION "${${lib}_LIBRARY}"
                            INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
    endif()
  endforeach()
endif()
