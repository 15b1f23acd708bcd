# The Windows programs as one folder that runs wherever it is copied (a
# portable copy: setting.ini beside the executables), laid out by
# "cmake --install". scripts/windows.sh adds Qt's and the compiler's libraries,
# zips the folder and makes the installer (qx418.nsi) from it.
set(programs qx418-cli)
if(QX418_BUILD_UI)
    list(PREPEND programs qx418)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION .)
install(DIRECTORY ${QX418_DIST_DIR}/ DESTINATION .)
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/guide/ DESTINATION guide)
install(FILES ${QX418_WINDOWS_ICON} DESTINATION .)
