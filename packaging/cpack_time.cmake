# Read by cpack as it starts: its archives, the Debian package's and the ZIP's, and makensis
# take their times from SOURCE_DATE_EPOCH, here the commit's unless the builder set one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_KAVLO_SOURCE_DATE_EPOCH}")
endif()
if(CPACK_GENERATOR MATCHES "NSIS")
    include(${CMAKE_CURRENT_LIST_DIR}/nsis_commands.cmake)
endif()
