# KAVLO_SOURCE_DATE_EPOCH: the time that every build of one commit carries, in seconds since
# 1970: SOURCE_DATE_EPOCH's where that is set, as Debian's reproducible builds set it, or else
# the commit's (0 outside a git checkout).
set(KAVLO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(KAVLO_SOURCE_DATE_EPOCH STREQUAL "")
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE KAVLO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    # A commit or checkout moves HEAD, and with it the time: the build configures again.
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --absolute-git-dir
        OUTPUT_VARIABLE git_folder OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${git_folder}/logs/HEAD")
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            "${git_folder}/logs/HEAD")
    endif()
endif()
if(KAVLO_SOURCE_DATE_EPOCH STREQUAL "")
    set(KAVLO_SOURCE_DATE_EPOCH 0)
endif()
set_property(GLOBAL PROPERTY KAVLO_SOURCE_DATE_EPOCH ${KAVLO_SOURCE_DATE_EPOCH})
