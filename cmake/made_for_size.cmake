# Code that runs once a scene, once a run or on a player's rare request is compiled for size in
# release builds (-Os): the title, map and editor scenes' building, the level editor, saves and the
# preference store, scripts and state dumps, board codes and the level text, the command lines.
# None of it is on the path of a frame or a shot, and each program is smaller for it. Everything
# else stays at the build's own level (the art painted at start-up at the -O2 of
# game/CMakeLists.txt). Before a file joins the list, compare bench/'s aim, shot and scene-load
# benchmarks with the build before: the record of a level and the settings' switches were tried
# here and left out, as they made the landing of a shot measurably slower.
set(bw_made_for_size
  game_scenes:
    game/scenes/editor_panels.cpp game/scenes/editor_scene.cpp game/scenes/game_settings.cpp
    game/scenes/map_journey.cpp game/scenes/map_scene.cpp game/scenes/save_notice.cpp
    game/scenes/scene_registry.cpp game/scenes/state_dump.cpp game/scenes/title_scene.cpp
  game_editor:
    game/editor/*.cpp
  game_frontend:
    game/frontend/author_boards.cpp game/frontend/title_scene_controller.cpp game/frontend/keyboard_focus.cpp
  game_progress:
    game/progress/save_merge.cpp game/progress/startup.cpp
  game_data_text:
    game/data/board_code.cpp game/data/board_link.cpp game/data/board_text.cpp game/data/level_text.cpp
    game/data/episodes.cpp
  game_art:
    game/art/tutorial_lessons.cpp
  game_bot:
    game/bot/replay_script.cpp
  engine_render:
    engine/render/png_writer.cpp engine/render/gl_util.cpp
  engine_audio:
    engine/audio/wav_writer.cpp
  engine_store:
    engine/store/*.cpp
  engine_host:
    engine/host/*.cpp
  engine_core:
    engine/core/file_io.cpp
  engine_platform:
    engine/platform/script.cpp engine/platform/script_recorder.cpp engine/platform/text_input.cpp
    engine/platform/window_fit.cpp
  bubblewall_cli_commands:
    app/cli/*.cpp
  bubblewall:
    app/shared/window_memory.cpp)

set(bw_size_target "")
foreach(item IN LISTS bw_made_for_size)
  if(item MATCHES "^(.*):$")
    set(bw_size_target ${CMAKE_MATCH_1})
    continue()
  endif()
  if(NOT TARGET ${bw_size_target})
    continue()  # a library this build leaves out (the browser build has no command-line tools)
  endif()
  file(GLOB bw_size_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${item})
  set_property(SOURCE ${bw_size_files} TARGET_DIRECTORY ${bw_size_target} APPEND PROPERTY COMPILE_OPTIONS
    $<$<CONFIG:Release>:-Os>)
endforeach()
