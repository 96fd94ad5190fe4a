# The desktop front-end: SDL2 window, OpenGL 3.3 renderer, Dear ImGui interface.
# Debian ships ImGui's SDL2 platform backend as a source; it is compiled here. The
# interface is drawn by the game's own renderer (src/front/UiGlRenderer).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(OpenGL REQUIRED)
set(IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
if(NOT EXISTS ${IMGUI_BACKENDS}/imgui_impl_sdl.cpp)
  message(FATAL_ERROR "ImGui backends not found in ${IMGUI_BACKENDS} (install libimgui-dev)")
endif()
add_library(ws_imgui_backends STATIC ${IMGUI_BACKENDS}/imgui_impl_sdl.cpp)
# The backend headers live with the library headers, the sources under doc/.
target_include_directories(ws_imgui_backends PUBLIC ${IMGUI_BACKENDS} /usr/include/imgui/backends)
target_link_libraries(ws_imgui_backends PUBLIC PkgConfig::IMGUI PkgConfig::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})

ws_layer(ws_front front)
# The ad overlay and the mini-map draw state kept by the services layer.
target_link_libraries(ws_front PUBLIC ws_engine ws_services ws_imgui_backends PkgConfig::PUGIXML)
target_include_directories(ws_front PRIVATE /usr/include/stb)
