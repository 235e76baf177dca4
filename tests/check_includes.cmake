# Fails when a layer includes what it may not. The layers and what each may include:
#   core/          the standard library and core
#   tools/pictures the standard library and its own headers (it draws with no library at all)
#   tools/solver   the standard library and core
#   platform/      the standard library, Qt, the windowing systems' client headers (xcb, Windows),
#                  the POSIX calls that catch standard error and watch the connection as Qt
#                  starts, and platform; never the puzzle (core), the field's view or the windows
#   view/          the standard library, core, platform, view and the pictures' drawing; Qt only
#                  through platform
#   ui/            everything below it, Qt, and the headers generated from its window descriptions
# Dependencies point one way, so each layer can be read, tested and changed knowing only the
# ones beneath it. Run as cmake -DSOURCE_DIR=... -P check_includes.cmake.
set(standard "<[a-z_0-9]+>")
set(qt "<Q[A-Za-z0-9]*>|<Qt[A-Za-z]+/[A-Za-z0-9_]+>")
set(rules
    "core|${standard}|\"core/[a-z_]+\\.h\""
    "tools/pictures|${standard}|\"[a-z_]+\\.h\""
    "tools/solver|${standard}|\"core/[a-z_]+\\.h\"|\"tools/solver/[a-z_]+\\.h\""
    "platform|${standard}|${qt}|<xcb/[a-z_]+\\.h>|<windows\\.h>|<(dirent|fcntl|poll|unistd|sys/mman|sys/stat)\\.h>|\"platform/[a-z_]+\\.h\""
    "view|${standard}|\"(core|platform|view|tools/pictures)/[a-z_]+\\.h\""
    "ui|${standard}|${qt}|\"(core|platform|view|ui)/[a-z_]+\\.h\"|\"ui_[a-z_]+\\.h\"")

set(bad "")
set(checked 0)
foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" allowed "${rule}")
    list(POP_FRONT allowed folder)
    list(JOIN allowed "|" pattern)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    if(NOT sources)
        message(FATAL_ERROR "no sources found in ${SOURCE_DIR}/${folder}")
    endif()
    foreach(source IN LISTS sources)
        math(EXPR checked "${checked} + 1")
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            string(REGEX MATCH "[<\"][^>\"]*[>\"]" target "${line}")
            if(NOT target MATCHES "^(${pattern})$")
                file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
                string(APPEND bad "\n  ${where}: ${target} (${folder}/ may not include it)")
            endif()
        endforeach()
    endforeach()
endforeach()
if(bad)
    message(FATAL_ERROR "Includes across the layers' rules:${bad}")
endif()
message(STATUS "${checked} files of the layers include only what their layer may")
