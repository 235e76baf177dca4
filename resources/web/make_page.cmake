# Makes the web page in PAGE for the program PROGRAM (PROGRAM.js, PROGRAM.wasm there, started by
# the function ENTRY of its script on Qt 6.5 and later, by Qt 6.4's loader before): the
# templates of SOURCE filled in, the icons of PICTURES (ICON<size>.png, ICON_SIZES) copied in.
# Run by tessel_web_page (page.cmake) as cmake -P.
cmake_minimum_required(VERSION 3.25)

set(TESSEL_WEB_PROGRAM ${PROGRAM})
set(TESSEL_WEB_ENTRY ${ENTRY})
set(TESSEL_WEB_TITLE "Двухслойные пятнашки")
set(TESSEL_WEB_SHORT_NAME "Пятнашки")
set(TESSEL_WEB_DESCRIPTION "Пятнашки на поле из двух слоёв: плитка скользит на соседнее место или на то же место другого слоя.")
# The dark green of the field's frame, for the browser's bar and the installed app's splash.
set(TESSEL_WEB_THEME "#26361d")
# Behind the game: the grey Qt 6.4 clears its screen with (0.2 of full in each colour).
set(TESSEL_WEB_BACKGROUND "#333333")
# Room for the largest window the game opens, About (487 by 233) with its frame.
set(TESSEL_WEB_SCREEN_WIDTH 520)
set(TESSEL_WEB_SCREEN_HEIGHT 400)

foreach(file ${PROGRAM}.js ${PROGRAM}.wasm qtloader.js)
    if(NOT EXISTS ${PAGE}/${file})
        message(FATAL_ERROR "The web page needs ${PAGE}/${file}, which the build did not make")
    endif()
endforeach()
file(SIZE ${PAGE}/${PROGRAM}.wasm TESSEL_WEB_WASM_SIZE)

# The icons, under names of their sizes.
file(MAKE_DIRECTORY ${PAGE}/icons)
set(icon_files "")
set(manifest_icons "")
foreach(size IN LISTS ICON_SIZES)
    file(COPY_FILE ${PICTURES}/ICON${size}.png ${PAGE}/icons/${size}.png ONLY_IF_DIFFERENT)
    list(APPEND icon_files icons/${size}.png)
    if(size GREATER_EQUAL 128)
        list(APPEND manifest_icons
             "{\"src\": \"icons/${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\"}")
    endif()
endforeach()
list(JOIN manifest_icons ", " TESSEL_WEB_MANIFEST_ICONS)

# What the service worker keeps: the page (under both names a browser asks for it), Qt's loader,
# the program, the manifest and the icons.
set(files ./ index.html qtloader.js ${PROGRAM}.js ${PROGRAM}.wasm manifest.webmanifest
          ${icon_files})
list(TRANSFORM files PREPEND "\"")
list(TRANSFORM files APPEND "\"")
list(JOIN files ", " TESSEL_WEB_FILES)

# The cache is named after everything it holds, so that any new build gets a cache of its own.
set(digests "")
foreach(file ${PROGRAM}.js ${PROGRAM}.wasm qtloader.js ${icon_files})
    file(SHA256 ${PAGE}/${file} digest)
    string(APPEND digests "${digest} ${file}\n")
endforeach()
foreach(template index.html.in sw.js.in manifest.webmanifest.in make_page.cmake)
    file(SHA256 ${SOURCE}/${template} digest)
    string(APPEND digests "${digest} ${template}\n")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 16 digest)
set(TESSEL_WEB_CACHE_PREFIX "${PROGRAM}-")
set(TESSEL_WEB_CACHE "${TESSEL_WEB_CACHE_PREFIX}${digest}")

# configure_file fills a placeholder without a value in empty, without a word.
foreach(template index.html.in sw.js.in manifest.webmanifest.in)
    file(READ ${SOURCE}/${template} text)
    string(REGEX MATCHALL "@[A-Z_]+@" placeholders "${text}")
    foreach(placeholder IN LISTS placeholders)
        string(REPLACE "@" "" variable ${placeholder})
        if(NOT DEFINED ${variable})
            message(FATAL_ERROR "Nothing to fill ${placeholder} of ${template} with")
        endif()
    endforeach()
endforeach()
configure_file(${SOURCE}/index.html.in ${PAGE}/index.html @ONLY)
configure_file(${SOURCE}/sw.js.in ${PAGE}/sw.js @ONLY)
configure_file(${SOURCE}/manifest.webmanifest.in ${PAGE}/manifest.webmanifest @ONLY)
# Qt's sample page and its picture: this page replaces them.
file(REMOVE ${PAGE}/${PROGRAM}.html ${PAGE}/qtlogo.svg)
