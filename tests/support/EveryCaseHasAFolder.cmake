# Fails when a test program holds a case that no folder's filter selects: such a case would never
# run under CTest. Run with -DPROGRAM=<test program> -DCLAIMED=<gtest filter of every folder>.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=-${CLAIMED}"
  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status})")
endif()
string(STRIP "${listed}" listed)
if(listed)
  message(FATAL_ERROR "Cases in no test folder's filter (name their suite in a TEST line of the "
                      "folder's sources):\n${listed}")
endif()
