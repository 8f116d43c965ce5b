# KAVLO_SOURCE_DATE_EPOCH: the time that every build of one commit carries, in seconds since
# 1970: SOURCE_DATE_EPOCH's where that is set, as Debian's reproducible builds set it, or else
# the commit's. A tarball has no git: `git archive` writes the commit's time into
# source_date.txt; a tarball made otherwise still carries the changelog's newest entry.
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
if(NOT KAVLO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/source_date.txt KAVLO_SOURCE_DATE_EPOCH
        REGEX "^[0-9]+$" LIMIT_COUNT 1)
endif()
if(NOT KAVLO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog newest_entry REGEX "^ -- "
        LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- [^>]*>  " "" newest_entry "${newest_entry}")
    execute_process(COMMAND date -u -d "${newest_entry}" +%s
        OUTPUT_VARIABLE KAVLO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT KAVLO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No time for this build's files: set SOURCE_DATE_EPOCH")
endif()
set_property(GLOBAL PROPERTY KAVLO_SOURCE_DATE_EPOCH ${KAVLO_SOURCE_DATE_EPOCH})
