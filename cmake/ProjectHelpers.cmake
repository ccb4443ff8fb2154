# Shared build settings for every target of the project.

set(STOCHASTICA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)
if(STOCHASTICA_WERROR)
  list(APPEND STOCHASTICA_WARNINGS -Werror)
endif()

if(STOCHASTICA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# stochastica_target_defaults(<target>): warnings for our own code. With
# STOCHASTICA_KEEP_WARNINGS each compile keeps its warnings beside its object
# file (tools/keep-warnings.sh), where the test command looks for them: one
# build tree then serves both the run command, which never stops on a
# warning, and the test command, which fails on any, with the same compile
# commands, so neither rebuilds what the other built.
function(stochastica_target_defaults target)
  target_compile_options(${target} PRIVATE ${STOCHASTICA_WARNINGS})
  if(STOCHASTICA_KEEP_WARNINGS)
    set_target_properties(${target} PROPERTIES
      C_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/tools/keep-warnings.sh
      CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/tools/keep-warnings.sh)
  endif()
endfunction()

# stochastica_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A subsystem library with its public headers under <folder>/include.
function(stochastica_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  stochastica_target_defaults(${name})
endfunction()

# stochastica_test(<name> SOURCES ... [DEPS ...])
# A GoogleTest executable whose cases are registered with CTest one by one.
# STOCHASTICA_TEST_OUTPUT_DIR is the test's folder in the build tree, for
# pictures it writes for a person to look at.
function(stochastica_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    STOCHASTICA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    STOCHASTICA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    STOCHASTICA_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  stochastica_target_defaults(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
endfunction()

# stochastica_benchmark(<name> SOURCES ... [DEPS ...])
function(stochastica_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  stochastica_target_defaults(${name})
endfunction()
