# Run by cpack on the staged files before it packs them: each file and folder takes the time
# that every build of the commit carries, and the modes that a package wants whatever the
# builder's umask (folders and programs 0755, other files 0644), so that the archive holds
# nothing of this build or of who built it.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
execute_process(
    COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" ( -type d -o -perm -u+x ) ! -type l
        -exec chmod 0755 {} +
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -type f ! -perm -u+x -exec chmod 0644 {} +
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND touch -h -d "@${CPACK_KAVLO_SOURCE_DATE_EPOCH}"
    "${CPACK_TEMPORARY_DIRECTORY}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
