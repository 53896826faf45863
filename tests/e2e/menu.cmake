# The English level menu from the CD image: splash, a game, two levels, their descriptions.
add_test(NAME e2e.menu_game_and_level
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_e2e.sh ${TWK_CD_DIR} ${CMAKE_BINARY_DIR}/screenshots)
set_tests_properties(e2e.menu_game_and_level PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
