# The layers, lowest first. A folder's layer is its first folder under the source root (or under
# tests/ for a test folder). Arrows point down only; tools/ may use every layer.
set(PR_LAYERS engine framework gameplay meta services promotion app tools)

# The layer of a folder: its first path component below `root`.
function(pr_layer_of dir root out)
  file(RELATIVE_PATH rel "${root}" "${dir}")
  string(REGEX MATCH "^[^/]+" layer "${rel}")
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Precompiled headers for what nearly every source includes: the standard library and fmt for
# everyone, plus the engine's core basics above engine/math. Two small owner targets build them
# once; the libraries and test programs reuse their artifacts.
set(PR_PCH_BASE_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdlib> <functional> <map> <memory> <optional> <set>
  <string> <string_view> <unordered_map> <unordered_set> <utility> <vector> <fmt/format.h>)
set(PR_PCH_CORE_HEADERS ${PR_PCH_BASE_HEADERS}
  [["engine/core/GameObject.h"]] [["engine/core/MonoBehaviour.h"]] [["engine/core/Transform.h"]]
  [["engine/core/Log.h"]] [["engine/core/Time.h"]])

option(PR_PCH "Use precompiled headers" ON)

function(pr_make_pch_owner name)
  set(stub "${CMAKE_BINARY_DIR}/pch/${name}.cpp")
  if(NOT EXISTS "${stub}")
    file(WRITE "${stub}" "// Owner of a shared precompiled header.\n")
  endif()
  add_library(${name} STATIC "${stub}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

if(PR_PCH)
  pr_make_pch_owner(pr_pch_base fmt::fmt)
  target_precompile_headers(pr_pch_base PRIVATE ${PR_PCH_BASE_HEADERS})
  pr_make_pch_owner(pr_pch_core fmt::fmt nlohmann_json::nlohmann_json)
  target_precompile_headers(pr_pch_core PRIVATE ${PR_PCH_CORE_HEADERS})
endif()

# Batch builds: each target's sources are compiled in batches of PR_BATCH_SIZE files joined into
# one translation unit, so the headers are parsed once per batch instead of once per file. It pays
# on a clean build (scripts/test turns it on); an edit-and-rebuild loop is quicker without it.
option(PR_BATCH_BUILD "Compile each target's sources in batches (faster clean builds)" OFF)
set(PR_BATCH_SIZE 8 CACHE STRING "Sources compiled together as one unit in a batch build")
if(PR_BATCH_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${PR_BATCH_SIZE})
  # A batch includes its sources, so GCC takes a class that a source's own header declares and
  # that holds a source-local type for a header's class: the warning says nothing here.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
# Sources whose file-local helpers (anonymous namespaces, statics) share a name with another
# source's in the same target: both compile alone, so that no batching pairs them. A batch build that fails with "redefinition of" or an ambiguous
# call in a file's own helper names the file to add here (or rename the helper).
set(PR_BATCH_ALONE
  bench/game/EveryLevelBench.cpp
  bench/game/GameBench.cpp
  engine/input/Input.cpp
  engine/input/InputSystem.cpp
  engine/input/TouchAreaInput.cpp
  engine/input/VirtualJoystick.cpp
  engine/physics/ShapeFactory.cpp
  engine/physics/VehicleBody.cpp
  engine/platform/AndroidServices.cpp
  engine/platform/Display.cpp
  engine/platform/InstalledPackages.cpp
  engine/ui/ScrollRect.cpp
  engine/ui/Scrollbar.cpp
  engine/ui/Slider.cpp
  meta/daily/CoinItem.cpp
  meta/daily/DayItem.cpp
  tests/engine/prefs/PlayerPrefsCorruptionTest.cpp
  tests/engine/prefs/PlayerPrefsValuesTest.cpp
  tests/engine/render/DrawList2DTest.cpp
  tests/engine/render/GLRendererTest.cpp
  tests/engine/render/NullRendererTest.cpp
  tests/framework/widget/OrvixUITweenTest.cpp
  tests/framework/widget/SceneSearchUITweenTest.cpp
  tools/assetgen/SoundEffects.cpp
  tools/assetgen/SoundLoops.cpp
  tools/assetgen/Synth.cpp
  tools/assetgen/UiIconPainter.cpp
  tools/assetgen/UiSpritePainter.cpp
  tools/prefabgen/CarCabinWriter.cpp
  tools/prefabgen/LevelWriter.cpp
  tools/prefabgen/PersonStates.cpp
  tools/prefabgen/RescueFittings.cpp
  tools/prefabgen/TownMap.cpp
  tools/prefabgen/TownWriter.cpp)

# Marks the PR_BATCH_ALONE sources; called once, after every folder (a source's properties belong
# to the folder whose target lists it, which is the source's own folder here).
function(pr_batch_alone)
  foreach(file IN LISTS PR_BATCH_ALONE)
    # Folders this configuration leaves out (no benchmarks, no tests) have no properties to set.
    if((file MATCHES "^bench/" AND NOT (PR_BUILD_BENCH AND benchmark_FOUND))
       OR (file MATCHES "^tests/" AND NOT PR_BUILD_TESTS))
      continue()
    endif()
    get_filename_component(dir "${CMAKE_SOURCE_DIR}/${file}" DIRECTORY)
    set_source_files_properties("${CMAKE_SOURCE_DIR}/${file}" DIRECTORY "${dir}"
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# Reuse the shared precompiled header `owner` in `target`.
function(pr_use_pch target owner)
  if(PR_PCH)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

# One static library per source folder, made of every .cpp file in the folder (new files need no
# CMake edit; EXCLUDE names files that belong to a program, like a tool's main). DEPS are the
# libraries the folder's includes need; scripts/check_layers checks them against the includes.
# Component classes register themselves from static initialisers, so every game library is linked
# whole into the programs that use it. Libraries under tools/ are not game libraries.
function(pr_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE;DEPS" ${ARGN})
  if(ARG_SOURCES OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pr_library(${name}): list no sources; the folder's .cpp files are the library "
                        "(EXCLUDE names a program's own files)")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pr_layer_of(${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR} layer)
  if(name STREQUAL "engine_math" OR layer STREQUAL "tools")
    pr_use_pch(${name} pr_pch_base)
  else()
    pr_use_pch(${name} pr_pch_core)
  endif()
  if(NOT layer STREQUAL "tools")
    set_property(GLOBAL APPEND PROPERTY PR_GAME_LIBRARIES ${name})
    set_property(GLOBAL APPEND PROPERTY PR_GAME_LIBRARIES_${layer} ${name})
  endif()
endfunction()

# The game libraries of `layer` and every layer below it (all of them for a layer not in the list).
function(pr_layer_libraries layer out)
  list(FIND PR_LAYERS "${layer}" top)
  if(top LESS 0)
    get_property(libs GLOBAL PROPERTY PR_GAME_LIBRARIES)
    set(${out} ${libs} PARENT_SCOPE)
    return()
  endif()
  set(libs "")
  foreach(i RANGE ${top})
    list(GET PR_LAYERS ${i} below)
    get_property(some GLOBAL PROPERTY PR_GAME_LIBRARIES_${below})
    list(APPEND libs ${some})
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

function(pr_link_whole target)
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${ARGN} -Wl,--no-whole-archive ${ARGN})
endfunction()

# Link every game library, whole, into a program (the game, benchmarks).
function(pr_link_game target)
  get_property(libs GLOBAL PROPERTY PR_GAME_LIBRARIES)
  pr_link_whole(${target} ${libs})
endfunction()

# Tests. One GoogleTest program per layer (tests_engine, tests_framework, ...) links the game's
# libraries once; each test folder adds its sources to its layer's program and gets its own CTest
# entries: one per test case, named "<folder>/<Suite>.<Case>" (tests/engine/physics ->
# "engine/physics/RigidbodyTest.Falls"), discovered through a gtest filter of the folder's suites
# and labelled with the layer and the folder. SLOW lists gtest patterns of the folder's cases that
# need a window or run long: they are labelled "slow" as well.
set(PR_TESTS_ROOT "${CMAKE_SOURCE_DIR}/tests")

# The program a test folder's cases are built into.
function(pr_test_program out)
  pr_layer_of(${CMAKE_CURRENT_SOURCE_DIR} ${PR_TESTS_ROOT} layer)
  set(${out} tests_${layer} PARENT_SCOPE)
endfunction()

function(pr_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;SLOW" ${ARGN})
  file(RELATIVE_PATH folder ${PR_TESTS_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  pr_layer_of(${CMAKE_CURRENT_SOURCE_DIR} ${PR_TESTS_ROOT} layer)
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  pr_layer_libraries(${layer} libs)
  target_link_libraries(${name} PRIVATE ${libs})
  target_link_libraries(${name} PUBLIC GTest::gtest ${ARG_LIBS})
  pr_use_pch(${name} pr_pch_test)

  # The folder's suites, read from its sources: TEST(Suite, ...), TEST_F, TEST_P, TYPED_TEST...
  set(suites "")
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(STRINGS "${path}" lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\\(")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*[A-Z_]+[ \t]*\\([ \t]*([A-Za-z_0-9]+)")
        list(APPEND suites ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  if(NOT suites)
    message(FATAL_ERROR "pr_test(${name}): no TEST, TEST_F or TEST_P found in the sources of tests/${folder}")
  endif()
  foreach(suite IN LISTS suites)
    get_property(owner GLOBAL PROPERTY PR_TEST_SUITE_${layer}_${suite})
    if(owner AND NOT owner STREQUAL folder)
      message(FATAL_ERROR "Test suite ${suite} is in tests/${owner} and tests/${folder}, which share the "
                          "program tests_${layer}: rename one so each folder's filter selects its own cases")
    endif()
    set_property(GLOBAL PROPERTY PR_TEST_SUITE_${layer}_${suite} ${folder})
  endforeach()

  get_property(layers GLOBAL PROPERTY PR_TEST_LAYERS)
  if(NOT layer IN_LIST layers)
    set_property(GLOBAL APPEND PROPERTY PR_TEST_LAYERS ${layer})
  endif()
  set_property(GLOBAL APPEND PROPERTY PR_TEST_FOLDERS_${layer} ${folder})
  set_property(GLOBAL APPEND PROPERTY PR_TEST_OBJECTS_${layer} ${name})
  set_property(GLOBAL PROPERTY PR_TEST_SUITES_${folder} ${suites})
  set_property(GLOBAL PROPERTY PR_TEST_SLOW_${folder} ${ARG_SLOW})
endfunction()

# A gtest filter that selects every case of `suites` (plain, parameterised and typed).
function(pr_suites_filter suites out)
  set(patterns "")
  foreach(suite IN LISTS suites)
    list(APPEND patterns "${suite}.*" "*/${suite}.*" "${suite}/*")
  endforeach()
  list(JOIN patterns ":" filter)
  set(${out} "${filter}" PARENT_SCOPE)
endfunction()

# Discovers the cases of `program` that `filter` selects, named "<folder>/<Suite>.<Case>", and
# labels them. gtest_discover_tests flattens a list in its PROPERTIES, so the labels are set by a
# CTest script that runs after the discovered cases are defined.
function(pr_discover_cases program folder filter labels)
  get_property(count GLOBAL PROPERTY PR_TEST_DISCOVERIES)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY PR_TEST_DISCOVERIES ${count})
  set(cases pr_cases_${count})
  gtest_discover_tests(${program} TEST_PREFIX "${folder}/" TEST_FILTER "${filter}" TEST_LIST ${cases}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "PARKRESCUE_ASSETS=${PR_SOURCE_ASSETS}:${PR_GENERATED_ASSETS}")
  # Slow cases start first (see pr_order_tests).
  set(cost "")
  if("slow" IN_LIST labels)
    set(cost " COST 50")
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY PR_TEST_LABEL_SCRIPT
    "if(${cases})\n  set_tests_properties(\${${cases}} PROPERTIES LABELS \"${labels}\"${cost})\nendif()\n")
endfunction()

# Makes the layer programs and their CTest entries; called once, after every test folder.
function(pr_test_programs)
  get_property(layers GLOBAL PROPERTY PR_TEST_LAYERS)
  foreach(layer IN LISTS layers)
    set(program tests_${layer})
    get_property(objects GLOBAL PROPERTY PR_TEST_OBJECTS_${layer})
    get_property(folders GLOBAL PROPERTY PR_TEST_FOLDERS_${layer})
    add_executable(${program} ${PR_TESTS_ROOT}/support/TestMain.cpp)
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR})
    # Every game library, whole: tests load the shipped scenes and templates, whose components
    # come from every layer (the include rules are checked by scripts/check_layers).
    get_property(libs GLOBAL PROPERTY PR_GAME_LIBRARIES)
    pr_link_whole(${program} ${libs})
    target_link_libraries(${program} PRIVATE pr_test_support GTest::gtest ${objects})
    pr_use_pch(${program} pr_pch_test)
    set(claimed "")
    foreach(folder IN LISTS folders)
      get_property(suites GLOBAL PROPERTY PR_TEST_SUITES_${folder})
      get_property(slow GLOBAL PROPERTY PR_TEST_SLOW_${folder})
      list(APPEND claimed ${suites})
      pr_suites_filter("${suites}" filter)
      if(slow)
        list(JOIN slow ":" slow_filter)
        pr_discover_cases(${program} ${folder} "${slow_filter}" "${layer};${folder};slow")
        string(APPEND filter "-${slow_filter}")
      endif()
      pr_discover_cases(${program} ${folder} "${filter}" "${layer};${folder}")
    endforeach()
    # The suites are read from the sources' text; a case none of the filters selects fails here.
    pr_suites_filter("${claimed}" claimed_filter)
    add_test(NAME ${layer}/EveryCaseHasAFolder
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DCLAIMED=${claimed_filter}
              -P ${PR_TESTS_ROOT}/support/EveryCaseHasAFolder.cmake)
    set_tests_properties(${layer}/EveryCaseHasAFolder PROPERTIES LABELS "${layer}")
  endforeach()
  get_property(script GLOBAL PROPERTY PR_TEST_LABEL_SCRIPT)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/pr_test_labels.cmake "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/pr_test_labels.cmake)
endfunction()

# A parallel CTest run ends when its longest test does, and a clean build has no times from an
# earlier run to order by: tests labelled slow (program runs, the levels) get a cost so that they
# start first and the many short cases fill in around them. The window runs are left to the end:
# their software GL, started beside the flood of short cases, ran three times slower and past its
# time limits. The discovered cases get their cost in pr_discover_cases; a folder that adds tests
# of its own calls this at its end (a test's properties are set in its own folder).
function(pr_order_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    get_test_property(${test} COST cost)
    if(cost)
      # A cost the folder gave its longest runs stands.
    elseif("window" IN_LIST labels)
      # Last, as above.
    elseif("slow" IN_LIST labels)
      set_tests_properties(${test} PROPERTIES COST 100)
    endif()
  endforeach()
endfunction()

# Add every sub-folder of the current folder that has a CMakeLists.txt.
function(pr_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
