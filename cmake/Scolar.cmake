# The program's units are built twice from the same sources: NAME for SCOLAR32 and
# NAME16 with SCOLAR16 defined, so every 16-bit difference sits in the unit concerned.
#
#   scolar_units(NAME [UNITS other-unit-folders...] [LIBS plain-libraries...])
#
# UNITS names other dual folders (linked as NAME or NAME16 to match); LIBS are
# ordinary targets such as the platform layers, linked to both.
function(scolar_units name)
  cmake_parse_arguments(U "" "" "UNITS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(suffix "" 16)
    set(target ${name}${suffix})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${U_LIBS})
    foreach(unit ${U_UNITS})
      target_link_libraries(${target} PUBLIC ${unit}${suffix})
    endforeach()
    if(suffix)
      target_compile_definitions(${target} PUBLIC SCOLAR16)
    endif()
  endforeach()
endfunction()

# A platform layer: one library from the .cpp files of its folder.
function(scolar_layer name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# The private printer of the tests (scripts/test-printer.sh): a CUPS scheduler of the
# build folder with one PDF queue, started before the suites that print and stopped
# after them. Those suites take turns on it, so that each finds its own pages.
set(SCOLAR_TEST_PRINTER_DIR ${PROJECT_BINARY_DIR}/test-printer)
function(scolar_test_printer)
  add_test(NAME test_printer_start
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-printer.sh start ${SCOLAR_TEST_PRINTER_DIR})
  add_test(NAME test_printer_stop
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-printer.sh stop ${SCOLAR_TEST_PRINTER_DIR})
  set_tests_properties(test_printer_start PROPERTIES FIXTURES_SETUP test_printer)
  set_tests_properties(test_printer_stop PROPERTIES FIXTURES_CLEANUP test_printer)
endfunction()

# A GoogleTest executable from the .cpp files of a tests folder, run by CTest.
# Widget tests need no display: Qt's offscreen platform and SDL's dummy audio.
# PRINTER: the suite prints through the private printer of the tests, whose folder
# it is given as SCOLAR_TEST_PRINTER_DIR.
function(scolar_test name)
  cmake_parse_arguments(T "PRINTER" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SCOLAR_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    SCOLAR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(printer)
  if(T_PRINTER)
    target_compile_definitions(${name} PRIVATE SCOLAR_TEST_PRINTER_DIR="${SCOLAR_TEST_PRINTER_DIR}")
    set(printer FIXTURES_REQUIRED test_printer RESOURCE_LOCK test_printer)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name}
    PROPERTIES ${printer} ENVIRONMENT QT_QPA_PLATFORM=offscreen
    DISCOVERY_TIMEOUT 60)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${PROJECT_SOURCE_DIR}/cmake/TestDefaults.cmake)
endfunction()

# A libFuzzer target over a reader of outside bytes, built only in the fuzz build
# (clang, SCOLAR_FUZZ=ON) and run by CTest there for SCOLAR_FUZZ_SECONDS, starting
# from the seed files in SEEDS. The random seed is fixed so that a run is repeatable;
# longer runs with other seeds are made by hand. Leaks are not looked for: the font and code page
# libraries keep caches for the whole run, which the leak checker would report.
#
#   scolar_fuzz(NAME SOURCES files... [LIBS libs...] [SEEDS folder])
function(scolar_fuzz name)
  if(NOT SCOLAR_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz ${name})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                   $<TARGET_FILE:${name}> -max_total_time=${SCOLAR_FUZZ_SECONDS}
                   -seed=1 -timeout=10 -rss_limit_mb=2048 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/
                   ${corpus} ${F_SEEDS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz
                       FIXTURES_REQUIRED ${name}-corpus TIMEOUT 900)
  add_test(NAME ${name}-corpus COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus})
  set_tests_properties(${name}-corpus PROPERTIES LABELS fuzz FIXTURES_SETUP ${name}-corpus)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt: each is one
# program, suite or benchmark of its own.
function(scolar_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
