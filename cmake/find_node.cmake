# KAVLO_NODE: the first Node.js on PATH that is new enough for the page's build and its test
# drivers, as their package.json names it among its engines, so that an older one from
# elsewhere ahead of Debian's is passed over rather than failing halfway through the build.
include_guard(GLOBAL)
file(READ ${PROJECT_SOURCE_DIR}/tests/web/package.json drivers_package)
string(JSON KAVLO_NODE_LEAST GET "${drivers_package}" engines node)
string(REGEX REPLACE "^>=" "" KAVLO_NODE_LEAST "${KAVLO_NODE_LEAST}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/web/package.json)
function(kavlo_node_is_new_enough result candidate)
    execute_process(COMMAND ${candidate} --version OUTPUT_VARIABLE version
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    string(REGEX REPLACE "^v" "" version "${version}")
    if(NOT status EQUAL 0 OR version VERSION_LESS KAVLO_NODE_LEAST)
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
find_program(KAVLO_NODE node VALIDATOR kavlo_node_is_new_enough)
if(NOT KAVLO_NODE)
    message(FATAL_ERROR "Kavlo's page needs Node.js ${KAVLO_NODE_LEAST} or newer: run scripts/setup")
endif()
