# Run by cpack on the staged files before it packs them: each file and folder takes the time
# that every build of the commit carries, so that the archive holds no time of this build.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
execute_process(COMMAND touch -h -d "@${CPACK_KAVLO_SOURCE_DATE_EPOCH}"
    "${CPACK_TEMPORARY_DIRECTORY}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
