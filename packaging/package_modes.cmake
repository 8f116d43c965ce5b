# Run by cpack on the packages it made, before it copies them out: a Debian package is an ar
# archive whose members (debian-binary, control.tar.*, data.tar.*) cpack writes to files first,
# and ar keeps each file's mode, which the builder's umask gave. Each member takes 0644, as
# dpkg-deb gives them, so that the package's bytes do not depend on who built it.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" size)
    set(header 8)  # after "!<arch>\n"
    while(header LESS size)
        # name 16, time 12, owner 6, group 6, mode 8, size 10, end 2
        math(EXPR mode_at "${header} + 40")
        math(EXPR size_at "${header} + 48")
        file(READ "${package}" member_size OFFSET ${size_at} LIMIT 10)
        string(STRIP "${member_size}" member_size)
        execute_process(
            COMMAND printf "100644  "
            COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        # Members start on even offsets.
        math(EXPR header "${header} + 60 + ${member_size} + (${member_size} % 2)")
    endwhile()
endforeach()
