# Helpers shared by every folder's CMakeLists.txt.

# fp_include_root(<var> <name> <folders...>): a folder in the build tree that holds a link to each
# named folder of src/, so a target whose include root it is reaches those folders and nothing else
# of src/. The engine's libraries and tests see only src/engine this way, never the game's folders.
function(fp_include_root var name)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()
fp_include_root(FP_ENGINE_INCLUDE_ROOT engine engine)

# fp_library(<target> [DIRS <folders...>] [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# A static library from every .cpp in the calling folder (or in the sibling folders named by DIRS)
# and their subfolders. Public headers are included as "engine/<service>/<file>.h", from an include
# root that holds src/engine alone.
# Engine libraries are collected into the fp_engine interface target.
function(fp_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DIRS)
    set(dirs "")
    foreach(d ${ARG_DIRS})
      list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/../${d})
    endforeach()
  endif()
  set(sources "")
  foreach(d ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${FP_ENGINE_INCLUDE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY FP_ENGINE_LIBS ${target})
endfunction()

# fp_test(<target> [LIBS <targets...>] [ENV <VAR=value...>])
# A GoogleTest executable from every .cpp in the calling folder, registered with ctest.
# A test of tests/engine/ sees the engine's headers only and links the engine's fixtures, never
# the game library; every other test sees all of src/ and links the game's fixtures too.
function(fp_test target)
  cmake_parse_arguments(ARG "" "" "LIBS;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/engine(/|$)")
    target_include_directories(${target} PRIVATE ${FP_ENGINE_INCLUDE_ROOT} ${PROJECT_SOURCE_DIR}/tests)
    set(support fp_engine_test_support)
  else()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    set(support fp_test_support)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${support} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;FLAGPOINT_SOURCE_DIR=${PROJECT_SOURCE_DIR};${ARG_ENV}")
endfunction()

# fp_bench(<target> [LIBS <targets...>])
function(fp_bench target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    message(STATUS "Google Benchmark not found: ${target} is not built")
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# fp_require(<what> <condition...>): stop configuring with a clear message when a package is missing.
macro(fp_require what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${what} is missing: run tools/install-deps.sh")
  endif()
endmacro()

# Precompiled headers. Nearly every file of the game includes the engine's object, math and
# runtime headers and with them much of the standard library; parsing those is a large share of
# each compile. Two header sets are compiled once each: one for the libraries, programs,
# benchmarks and fuzzers, and one with GoogleTest added for the test programs and their fixtures.
# Every other target reuses one of them, so its files start from the parsed headers. Each file
# still includes what it uses: FP_PCH=OFF builds without them.
# The headers here are stable ones: changing one recompiles every file of the build.
set(FP_PCH_HEADERS
  <algorithm> <any> <array> <atomic> <cmath> <cstdint> <cstring> <deque> <functional> <map>
  <memory> <mutex> <optional> <set> <span> <sstream> <string> <string_view> <tuple>
  <type_traits> <unordered_map> <unordered_set> <utility> <variant> <vector>
  <engine/math/animation_curve.h> <engine/math/bounds.h> <engine/math/color.h>
  <engine/math/mathf.h> <engine/math/matrix4x4.h> <engine/math/quaternion.h> <engine/math/ray.h>
  <engine/math/rect.h> <engine/math/vector2.h> <engine/math/vector3.h> <engine/math/vector4.h>
  <engine/object/component.h> <engine/object/event.h> <engine/object/game_object.h>
  <engine/object/object.h> <engine/object/reflect.h> <engine/object/transform.h>
  <engine/runtime/routine.h> <engine/runtime/run_reset.h> <engine/runtime/std_function.h>
  <engine/runtime/time.h>)

# fp_precompile_headers(): gives every target of the folders added so far (src/, tests/ and the
# others below the root) one of the two shared header sets. Called once, after every folder is added.
function(fp_precompile_headers)
  if(NOT FP_PCH)
    return()
  endif()
  add_library(fp_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(fp_pch PRIVATE ${FP_ENGINE_INCLUDE_ROOT})
  target_precompile_headers(fp_pch PRIVATE ${FP_PCH_HEADERS})
  add_library(fp_pch_tests OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(fp_pch_tests PRIVATE ${FP_ENGINE_INCLUDE_ROOT})
  target_link_libraries(fp_pch_tests PRIVATE GTest::gtest)
  target_precompile_headers(fp_pch_tests PRIVATE ${FP_PCH_HEADERS} <gtest/gtest.h>)
  get_property(pending DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      if(dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
        set(host fp_pch_tests)
      else()
        set(host fp_pch)
      endif()
      set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${host})
    endforeach()
  endwhile()
endfunction()
