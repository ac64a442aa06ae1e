# One static library per source folder. Component classes register themselves from static
# initialisers, so every game library is linked whole into the programs that use it.
# Without SOURCES the folder's .cpp files are the library, so new files need no CMake edit.
function(pr_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY PR_GAME_LIBRARIES ${name})
endfunction()

# Link every game library, whole, into a program (the game, tests, benchmarks).
function(pr_link_game target)
  get_property(libs GLOBAL PROPERTY PR_GAME_LIBRARIES)
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${libs} -Wl,--no-whole-archive ${libs})
endfunction()

# A GoogleTest program linked against the whole game, registered with CTest.
# Tests run from the build tree with the source and generated asset roots.
function(pr_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  pr_link_game(${name})
  target_link_libraries(${name} PRIVATE pr_test_support GTest::gtest ${ARG_LIBS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "PARKRESCUE_ASSETS=${PR_SOURCE_ASSETS}:${PR_GENERATED_ASSETS}")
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
