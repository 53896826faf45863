# START from the CD image: its splash, the British flag, the level menu it launches, a copied
# level. Alone, because it checks what shows within START's and the menu's five-second timers.
add_test(NAME e2e.start_to_copied_level
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/start_e2e.sh ${TWK_CD_DIR} ${CMAKE_BINARY_DIR}/screenshots)
set_tests_properties(e2e.start_to_copied_level PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RUN_SERIAL TRUE)
