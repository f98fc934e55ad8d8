# Choosing, loading and saving files, and the Load, Convert and Save commands. Included by
# ui/CMakeLists.txt: the pure parts join pixmora_ui_logic (built and tested everywhere), the
# Win32 parts join pixmora_ui.
target_sources(pixmora_ui_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/path_parts.h ${CMAKE_CURRENT_LIST_DIR}/path_parts.cc
  ${CMAKE_CURRENT_LIST_DIR}/main_commands.h ${CMAKE_CURRENT_LIST_DIR}/main_commands.cc
)
if(WIN32)
  target_sources(pixmora_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/file_choice-win32.h ${CMAKE_CURRENT_LIST_DIR}/file_choice-win32.cc
  )
endif()

if(PIXMORA_TESTS)
  set(file_choice_tests ${PROJECT_SOURCE_DIR}/tests/file_choice)

  add_executable(file_choice_logic_test
    ${file_choice_tests}/path_parts_test.cc
    ${file_choice_tests}/main_commands_test.cc
  )
  target_link_libraries(file_choice_logic_test PRIVATE pixmora_ui_logic pixmora_test_main)
  add_test(NAME file_choice_logic_test COMMAND file_choice_logic_test)

  if(WIN32)
    # The save's file work on a real Windows file system (Wine's, under ctest's emulator).
    add_executable(write_whole_file_test ${file_choice_tests}/write_whole_file_test.cc)
    target_link_libraries(write_whole_file_test PRIVATE pixmora_ui pixmora_test_support
      pixmora_test_main)
    add_test(NAME write_whole_file_test COMMAND write_whole_file_test)

    # The commands through the real file dialogs, in pixmora.exe under Xvfb.
    add_executable(file_commands_ui_test ${file_choice_tests}/file_commands_ui_test.cc)
    target_link_libraries(file_commands_ui_test PRIVATE pixmora_test_support pixmora_test_main)
    target_compile_definitions(file_commands_ui_test PRIVATE UNICODE _UNICODE
      PIXMORA_SAMPLE_BMP="${PROJECT_SOURCE_DIR}/samples/ascii8x8.bmp")
    add_dependencies(file_commands_ui_test pixmora pixmora-convert)
    pixmora_add_ui_test(file_commands_ui_test)
  endif()
endif()
