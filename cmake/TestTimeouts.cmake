# Every test has a timeout, so a fault that makes a walk loop forever fails
# its test instead of hanging the suite.
#
# vz_default_test_timeouts() at the top of a directory's CMakeLists.txt gives
# every add_test of that directory that sets no TIMEOUT of its own the
# default, once the directory has been read. gtest_discover_tests finds its
# tests at build time, so its calls pass PROPERTIES TIMEOUT ${VZ_TEST_TIMEOUT}
# themselves. The test test_timeouts fails on any test left without one.
include_guard(GLOBAL)

set(VZ_TEST_TIMEOUT 60 CACHE STRING "Seconds a test may run when it sets no timeout of its own")

function(vz_default_test_timeouts)
  cmake_language(DEFER CALL _vz_apply_default_test_timeouts)
endfunction()

function(_vz_apply_default_test_timeouts)
  get_directory_property(tests TESTS)
  foreach(t IN LISTS tests)
    get_test_property(${t} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${t} PROPERTIES TIMEOUT ${VZ_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()
