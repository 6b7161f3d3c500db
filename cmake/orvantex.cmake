# orv_module(NAME DEPS...) builds platform/NAME/*.cpp into the static library orv_NAME.
# Sources are globbed so that adding a file to a module needs no edit here.
function(orv_module name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()  # a module that has only headers so far
  endif()
  add_library(orv_${name} STATIC ${srcs})
  target_include_directories(orv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/platform/include)
  target_link_libraries(orv_${name} PUBLIC orv_api ${ARGN})
endfunction()

# orv_test(NAME LIBS...) builds tests/NAME/*.cpp into one GoogleTest executable test_NAME.
function(orv_test name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# orv_fuzz(NAME SOURCE LIBS...) builds a libFuzzer target fuzz_NAME (configure with ORV_FUZZ=ON and clang).
function(orv_fuzz name source)
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE ${ARGN})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# orv_program_library(NAME SOURCES...) builds a static library of a program (Orvantex, the demo,
# the desktop's programs). A program sees the runtime's public headers (orv_api) and the program
# folders from the project root; the runtime's libraries are linked through orv_runtime, which
# carries no include directories, so an internal header of the runtime does not compile here.
function(orv_program_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC orv_api orv_runtime)
endfunction()
