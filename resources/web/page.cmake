# tessel_web_page(TARGET): the game's own web page beside a program built for the browser.
include_guard(GLOBAL)
set(TESSEL_WEB_SOURCE ${CMAKE_CURRENT_LIST_DIR})

# Beside the program TARGET (TARGET.js and TARGET.wasm, in its output folder) the page is made:
# index.html, the service worker sw.js, manifest.webmanifest and icons/, filled in with the
# program's name, its size and a digest of the build; Qt's sample page is taken away. The target
# tessel_web_page makes them, whenever the program or the page's sources change.
#   PICTURES: the folder of the icon pictures, ICON<size>.png (resources/pictures)
function(tessel_web_page target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PICTURES" "")
    if(NOT arg_PICTURES)
        set(arg_PICTURES ${TESSEL_WEB_SOURCE}/../pictures)
    endif()
    get_target_property(page ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT page)
        get_target_property(page ${target} BINARY_DIR)
    endif()
    get_target_property(program ${target} OUTPUT_NAME)
    if(NOT program)
        set(program ${target})
    endif()
    # The function the program's script defines to start it, from Qt 6.5 on: named after the
    # target, as Qt names it, unless the target names it itself.
    get_target_property(entry ${target} QT_WASM_EXPORT_NAME)
    if(NOT entry)
        string(MAKE_C_IDENTIFIER ${target} entry)
        string(APPEND entry _entry)
    endif()
    # The favicons, the touch icon and the manifest's: the sizes drawn for desktops.
    set(icon_sizes 16 32 128 256)
    set(icons "")
    foreach(size IN LISTS icon_sizes)
        list(APPEND icons ${arg_PICTURES}/ICON${size}.png)
    endforeach()
    set(templates ${TESSEL_WEB_SOURCE}/index.html.in ${TESSEL_WEB_SOURCE}/sw.js.in
                  ${TESSEL_WEB_SOURCE}/manifest.webmanifest.in)
    set(outputs ${page}/index.html ${page}/sw.js ${page}/manifest.webmanifest)
    foreach(size IN LISTS icon_sizes)
        list(APPEND outputs ${page}/icons/${size}.png)
    endforeach()
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DPROGRAM=${program} -DENTRY=${entry}
                "-DICON_SIZES=${icon_sizes}" -DPICTURES=${arg_PICTURES}
                -DSOURCE=${TESSEL_WEB_SOURCE} -P ${TESSEL_WEB_SOURCE}/make_page.cmake
        DEPENDS ${target} ${templates} ${icons} ${TESSEL_WEB_SOURCE}/make_page.cmake
        COMMENT "Making the web page of ${program} in ${page}"
        VERBATIM)
    add_custom_target(tessel_web_page ALL DEPENDS ${outputs})
endfunction()
