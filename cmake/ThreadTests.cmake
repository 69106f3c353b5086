# The ThreadSanitizer run (scripts/test.sh --tsan) builds only the test
# programs whose cases run threads, and runs only the tests labelled
# "threads". The label is the one thing to set: every program whose tests get
# it through gtest_discover_tests(... PROPERTIES ... LABELS threads) -- game_test's
# LABELS threads does that -- is added to the global list
# PET_THREAD_TEST_TARGETS, and the target thread_tests (defined once every
# folder is read, in the top-level CMakeLists.txt) builds exactly that list.
# Include this after GoogleTest: it wraps that module's gtest_discover_tests.
function(gtest_discover_tests target)
  cmake_parse_arguments(D "" "" "PROPERTIES" ${ARGN})
  if("LABELS" IN_LIST D_PROPERTIES AND "threads" IN_LIST D_PROPERTIES)
    set_property(GLOBAL APPEND PROPERTY PET_THREAD_TEST_TARGETS ${target})
  endif()
  _gtest_discover_tests(${target} ${ARGN})
endfunction()

function(game_thread_tests_target)
  get_property(targets GLOBAL PROPERTY PET_THREAD_TEST_TARGETS)
  add_custom_target(thread_tests)
  if(targets)
    list(REMOVE_DUPLICATES targets)
    add_dependencies(thread_tests ${targets})
  endif()
endfunction()
