# Run by CPack before and after it packs the staged files, so that the zip and the installer
# built from one commit are the same bytes wherever and whenever they are built. Before: every
# staged file and folder gets the time of the source (SOURCE_DATE_EPOCH, the commit's time) and
# plain modes.
# After: the zip is written again with its files in sorted order, which CPack leaves to the
# order the file system lists them in, and with their modification times alone.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(STATUS "No SOURCE_DATE_EPOCH: the packed files keep the times of the build")
    return()
endif()

if(NOT DEFINED CPACK_PACKAGE_FILES)
    # The modes too, whatever the builder's umask.
    execute_process(COMMAND chmod -R u=rwX,go=rX ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH}
                            {} + COMMAND_ERROR_IS_FATAL ANY)
    return()
endif()

if(CPACK_GENERATOR STREQUAL "ZIP")
    # The zip's one top folder, as CPack staged it for the zip.
    get_filename_component(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY} DIRECTORY)
    file(GLOB_RECURSE files RELATIVE ${staged} ${staged}/${CPACK_PACKAGE_FILE_NAME}/*)
    list(SORT files)
    string(REPLACE ";" "\n" file_list "${files}")
    set(listed ${staged}/files.txt)
    file(WRITE ${listed} "${file_list}\n")
    # Info-ZIP's zip with no extra fields (-X): the archiver CPack uses adds each file's access
    # and change times, which no build can fix. The zip keeps local times: UTC's, whatever the
    # builder's zone.
    set(ENV{TZ} UTC)
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        file(REMOVE ${package})
        execute_process(COMMAND zip -q -X -D ${package} -@ INPUT_FILE ${listed}
                        WORKING_DIRECTORY ${staged} RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${package} not written again in sorted order")
        endif()
    endforeach()
endif()
