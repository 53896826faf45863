# The copy dialog of the English level menu, driven as a user would: two levels copied into a
# temporary drive and compared. It waits on the screen, not on time, so it runs beside others.
add_test(NAME e2e.copy_two_levels COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/copy_e2e.sh ${TWK_CD_DIR})
set_tests_properties(e2e.copy_two_levels PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
