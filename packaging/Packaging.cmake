# What `cmake --install` puts under the prefix so the game is a desktop program:
# the binary, its menu entry, its icons in the hicolor theme and its AppStream
# metadata; and the Debian package that scripts/package.sh makes from the same.
include(GNUInstallDirs)
set(WS_APP_ID org.wildscope.wildscope)
set(WS_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# A Debian package puts a game's binary in games/ (scripts/package.sh says so).
set(WS_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the game's binary goes under the prefix")
install(TARGETS wildscope RUNTIME DESTINATION ${WS_INSTALL_BINDIR})
install(FILES ${WS_PACKAGING_DIR}/${WS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WS_PACKAGING_DIR}/${WS_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

string(TIMESTAMP WS_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${WS_PACKAGING_DIR}/${WS_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${WS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${WS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, and the changelog and copyright a Debian package carries, gzipped
# reproducibly (no name, no time stamp) as Debian's tools expect.
set(WS_DOC_FILES)
foreach(pair "wildscope.6|man/man6" "changelog|doc/wildscope")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 where)
  set(gz ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${gz}
                     COMMAND gzip -9nc ${WS_PACKAGING_DIR}/${name} > ${gz}
                     DEPENDS ${WS_PACKAGING_DIR}/${name} COMMENT "Compressing ${name}")
  list(APPEND WS_DOC_FILES ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_DATADIR}/${where})
endforeach()
add_custom_target(ws_docs ALL DEPENDS ${WS_DOC_FILES})
install(FILES ${WS_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wildscope)

# The PNG icons are painted at build time from the same shapes as the SVG.
add_executable(ws_icon_painter ${WS_PACKAGING_DIR}/IconPainter.cpp)
target_compile_options(ws_icon_painter PRIVATE ${WS_WARNINGS})
target_include_directories(ws_icon_painter PRIVATE /usr/include/stb)
target_link_libraries(ws_icon_painter PRIVATE stb)
set(WS_ICON_FILES)
foreach(size 16 32 48 64 128 256 512)
  set(png ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}/${WS_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}
                     COMMAND ws_icon_painter ${size} ${png}
                     DEPENDS ws_icon_painter COMMENT "Painting the ${size}px icon")
  list(APPEND WS_ICON_FILES ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(ws_icons ALL DEPENDS ${WS_ICON_FILES})

set(CPACK_PACKAGE_NAME wildscope)
set(CPACK_PACKAGE_VENDOR "Wild Scope developers")
set(CPACK_PACKAGE_CONTACT "Wild Scope developers <developers@wildscope.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person hunting game with a scoped rifle")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick a mode and a level, then hunt deer, zebras, boars and predators through a\n\
scoped rifle in grassland, savanna, wetland and autumn landscapes, or clear\n\
poachers' camps in thirty missions. Cleared levels pay gold that buys, equips\n\
and upgrades rifles and shotguns. Plays with mouse and keyboard or a gamepad.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps declares the libraries the binary links (SDL2, SQLite, pugixml,
# GL); the GL driver it needs at run time is not a link dependency, so it is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri | libgl1")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
