# velsor_library(<name> DIRS <dir>... [LIBS <lib>...])
# Every .cpp in the listed folders (not their subfolders) belongs to the library, so a new file
# needs no edit here.
function(velsor_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  # Headers stay in the target so that AUTOMOC sees their Q_OBJECT classes.
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    # A folder whose code has not landed yet: nothing to build.
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  # A library of ours that has no code yet is simply not linked.
  set(libs)
  foreach(lib IN LISTS ARG_LIBS)
    if(lib MATCHES "^velsor_" AND NOT TARGET ${lib})
      continue()
    endif()
    list(APPEND libs ${lib})
  endforeach()
  target_link_libraries(${name} PUBLIC ${libs})
endfunction()

# velsor_test(<name> DIRS <dir>... LIBS <lib>...)
# One GoogleTest executable per folder of tests; each test runs as its own CTest entry.
function(velsor_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # Tests read the bundled resources beside the executable, the Word templates and the summary
  # manuals the build makes there among them: a test program built alone finds them too.
  foreach(made IN ITEMS velsor_resources velsor_templates velsor_manual)
    if(TARGET ${made})
      add_dependencies(${name} ${made})
    endif()
  endforeach()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} velsor_testsupport GTest::gtest GTest::gmock)
  # Every test runs twice, under an Italian and under an English machine locale ("Name.it_IT",
  # "Name.en_US", labels it_IT and en_US): a number read or written through the C library's
  # locale fails one of the two.
  foreach(loc IN ITEMS it_IT en_US)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_SUFFIX ".${loc}"
      # One variable only: a list here would be split into separate properties. The test main
      # picks the offscreen platform itself.
      PROPERTIES ENVIRONMENT "LC_ALL=${loc}.UTF-8" LABELS ${loc}
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
